#pragma once

#include <functional>
#include <string>

namespace ds {

class GameObject;
class Scene;

// Scenes by name, loaded one at a time; the static face of the engine's scene handling.
class SceneManager {
public:
    static void RegisterScene(const std::string& name, std::function<void()> builder);
    // Replaces the active scene at the end of the current frame.
    static void LoadScene(const std::string& name);
    static Scene& ActiveScene();
    // Keeps an object (with its whole root) alive across scene loads.
    static void DontDestroyOnLoad(GameObject& object);
};

}  // namespace ds
