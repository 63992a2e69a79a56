#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ds {

class GameObject;

// A tree of objects loaded as one; owns its root objects.
class Scene {
public:
    explicit Scene(std::string name) : sceneName(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return sceneName; }
    std::vector<GameObject*> RootObjects() const;
    // Finds an object by name or path ("Canvas/Panel/Button") from the roots, or null.
    GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class Engine;

    GameObject& AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> DetachRoot(GameObject& object);
    void RemoveDestroyedRoots();

    std::string sceneName;
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace ds
