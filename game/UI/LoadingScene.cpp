#include "game/UI/LoadingScene.h"

#include "engine/Core/Engine.h"
#include "engine/UI/Text.h"
#include "game/Data/ProgressHelper.h"
#include "game/Localization/Localization.h"
#include "game/Managers/NotificationManager.h"
#include "game/Support/RemoteConfigHelper.h"

namespace game {

void LoadingScene::Start() {
    Localize();
    NotificationManager::Instance().Setup();
    // Joining also answers at once when readiness has already passed.
    remoteReady = RemoteConfigHelper::JoinRemoteReady([this](bool) { LoadFirstScene(); });
}

void LoadingScene::Localize() {
    if (ds::Text* t = loadingText.get())
        t->text = Localization::Instance().GetString("load.loading");
}

void LoadingScene::LoadFirstScene() {
    // Readiness can be announced twice; only the first counts.
    if (didLoadFirstScene)
        return;
    didLoadFirstScene = true;
    ds::Engine::Instance().LoadScene(ProgressHelper::Instance().CurrentLevel() != 0 ? "MenuScene"
                                                                                    : "MainScene");
}

}  // namespace game
