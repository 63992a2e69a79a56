/*
 * Owns a scene's root objects and finds, adds, detaches and removes them. Raw pointers handed out
 * stay owned by the scene.
 */
#include "engine/Core/Scene.h"

#include "engine/Core/GameObject.h"

#include <algorithm>

namespace ds {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> result;
    result.reserve(roots.size());
    for (const auto& r : roots) result.push_back(r.get());
    return result;
}

GameObject* Scene::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    const auto slash = path.find('/');
    // For "Canvas/Panel/Button" the root must be named "Canvas", and "Panel/Button" goes to its
    // FindChild. If that fails, later roots with the same name are tried.
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->name() != first || root->IsDestroyed())
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (GameObject* found = root->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> object) {
    object->ownerScene = this;
    roots.push_back(std::move(object));
    return *roots.back();
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& object) {
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == &object; });
    if (it == roots.end())
        return nullptr;
    // Ownership moves out before the erase, which would otherwise delete the object.
    auto owned = std::move(*it);
    roots.erase(it);
    return owned;
}

void Scene::RemoveDestroyedRoots() {
    std::erase_if(roots, [](const auto& r) { return r->IsDestroyed(); });
    // Runs after destroyed roots are gone, so only surviving trees are cleaned.
    for (auto& r : roots) r->RemoveDestroyedChildren();
}

}  // namespace ds
