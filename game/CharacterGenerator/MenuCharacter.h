#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/Data/LevelData.h"

namespace game {

// Chooses who presents a level on the menu: a woman on odd and a man on even normal levels,
// the bonus character on bonus levels, and the suited host, recoloured per level, on VIP
// levels unless a 3D painting object takes the stage.
class MenuCharacter : public ds::Component {
public:
    // The scene object that holds the menu's 3D painting objects.
    static constexpr const char* kModelsObject = "3D painting models menu screen";

    ds::Ref<ds::GameObject> maleCharacter;
    ds::Ref<ds::GameObject> femaleCharacter;
    ds::Ref<ds::GameObject> bonusCharacter;
    ds::Ref<ds::GameObject> crazyCoolCharacter;

    void SetCharacter(int level, LevelType levelType);

private:
    ds::Routine ShowCrazyCoolUnlessModelShown();
};

}  // namespace game
