/*
 * Hides all four presenters, then picks one from the level type. Bonus and normal figures appear
 * at once, while the VIP host is recoloured first and left to a routine that looks at the 3D
 * models a frame later.
 */
#include "game/CharacterGenerator/MenuCharacter.h"

#include "engine/Core/Log.h"
#include "game/CharacterGenerator/RandomMaterialColors.h"

namespace game {

void MenuCharacter::SetCharacter(int level, LevelType levelType) {
    // Cancels a host check still waiting from an earlier call, which could otherwise show the host
    // beside the newly chosen figure.
    StopAllRoutines();
    for (ds::Ref<ds::GameObject>* c :
         {&maleCharacter, &femaleCharacter, &bonusCharacter, &crazyCoolCharacter}) {
        if (ds::GameObject* o = c->get())
            o->SetActive(false);
    }
    switch (levelType) {
        case LevelType::CrazyCool:
            if (ds::GameObject* vip = crazyCoolCharacter.get()) {
                if (auto* colors = vip->GetComponent<RandomMaterialColors>())
                    colors->RandomColors(level);
            }
            StartRoutine(ShowCrazyCoolUnlessModelShown());
            break;
        case LevelType::Bonus:
            if (ds::GameObject* o = bonusCharacter.get())
                o->SetActive(true);
            break;
        default: {
            // Testing against 0 also treats negative odd levels as odd, since -1 % 2 is -1.
            ds::GameObject* o = level % 2 != 0 ? femaleCharacter.get() : maleCharacter.get();
            if (o != nullptr)
                o->SetActive(true);
        }
    }
}

ds::Routine MenuCharacter::ShowCrazyCoolUnlessModelShown() {
    // Models switched on or off later in the same frame are counted.
    co_await ds::NextFrame();
    ds::GameObject* models = ds::GameObject::Find(kModelsObject);
    if (models == nullptr)
        co_return;
    ds::Log::Info("NOT NULL");
    bool modelShown = false;
    for (ds::GameObject* child : models->children()) {
        if (!child->activeSelf()) {
            ds::Log::Info("not active");
            continue;
        }
        ds::Log::Info("THIS IS 3D!!!");
        modelShown = true;
        break;
    }
    if (ds::GameObject* vip = crazyCoolCharacter.get())
        vip->SetActive(!modelShown);
}

}  // namespace game
