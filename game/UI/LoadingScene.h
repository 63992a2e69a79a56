#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"

namespace ds {
class Text;
}

namespace game {

// The start-up scene's controller: shows the loading text, sets up the daily notifications and
// opens the first real scene once the remote values are ready (or have timed out): the game
// scene for a player who has never finished a level, else the menu.
class LoadingScene : public ds::Component {
public:
    ds::Ref<ds::Text> loadingText;

    void LoadFirstScene();
    void Localize();
    bool DidLoadFirstScene() const { return didLoadFirstScene; }

protected:
    void Start() override;

private:
    bool didLoadFirstScene = false;
    ds::Subscription remoteReady;
};

}  // namespace game
