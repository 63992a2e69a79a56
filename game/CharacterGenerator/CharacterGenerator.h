#pragma once

#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace game {

// One choice of a weighted draw: its name, the object it stands for and its weight.
struct WeightedObject {
    std::string name;
    ds::Ref<ds::GameObject> object;
    int weight = 10;
};

// Shows a random passer-by, drawn again every second: a woman, or a man with a weighted beard.
class CharacterGenerator : public ds::Component {
public:
    ds::Ref<ds::GameObject> characterMale;
    ds::Ref<ds::GameObject> characterFemale;
    std::vector<WeightedObject> BeardStyles;

    void GenerateCharacter();
    void GenerateMale();
    void GenerateFemale();
    // The first entry whose running weight sum reaches a draw from 0..total - 1 (so the first
    // entry also wins a draw equal to its weight); null for an empty list.
    static ds::GameObject* ReturnRandomFromWeightedList(const std::vector<WeightedObject>& list);
    static void SetActiveAll(const std::vector<WeightedObject>& list, bool active);

protected:
    void Start() override;
    void Update() override;

private:
    double nextSwitch = 0.0;
};

}  // namespace game
