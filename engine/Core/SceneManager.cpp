/*
 * Forwards scene registration, loading and lookup to the engine singleton and holds no scene state
 * itself, so callers of these functions need not include Engine.h.
 */
#include "engine/Core/SceneManager.h"

#include "engine/Core/Engine.h"

namespace ds {

void SceneManager::RegisterScene(const std::string& name, std::function<void()> builder) {
    Engine::Instance().RegisterScene(name, std::move(builder));
}
void SceneManager::LoadScene(const std::string& name) {
    Engine::Instance().LoadScene(name);
}
Scene& SceneManager::ActiveScene() {
    return Engine::Instance().ActiveScene();
}
void SceneManager::DontDestroyOnLoad(GameObject& object) {
    Engine::Instance().DontDestroyOnLoad(object);
}

}  // namespace ds
