/*
 * Switches between two ready-made figures by turning objects on and off; nothing is created here.
 * Start makes the first draw and sets the clock, Update repeats the draw, and GenerateMale adds a
 * weighted choice of beard.
 */
#include "game/CharacterGenerator/CharacterGenerator.h"

#include "engine/Core/Random.h"
#include "engine/Core/Time.h"

namespace game {

void CharacterGenerator::Start() {
    GenerateCharacter();
    nextSwitch = ds::Time::GameTime() + 1.0;
}

void CharacterGenerator::Update() {
    // A repeating call with a period of one second, for as long as the object is active.
    while (ds::Time::GameTime() >= nextSwitch) {
        // Stepping from the due time rather than from now keeps the beat. If the switch was due at
        // 5.0 and the time is 7.2, three draws run and the next is due at 8.0.
        nextSwitch += 1.0;
        GenerateCharacter();
    }
}

void CharacterGenerator::GenerateCharacter() {
    // The draw is 0 to 99, so 51 of the 100 values give the woman.
    const int r = ds::Random::Range(0, 100);
    if (r <= 50)
        GenerateFemale();
    else
        GenerateMale();
}

void CharacterGenerator::GenerateFemale() {
    if (ds::GameObject* f = characterFemale.get())
        f->SetActive(true);
    if (ds::GameObject* m = characterMale.get())
        m->SetActive(false);
}

void CharacterGenerator::GenerateMale() {
    if (ds::GameObject* m = characterMale.get())
        m->SetActive(true);
    if (ds::GameObject* f = characterFemale.get())
        f->SetActive(false);
    // Hides the beard of an earlier draw, which would otherwise show together with the new one.
    SetActiveAll(BeardStyles, false);
    if (ds::GameObject* beard = ReturnRandomFromWeightedList(BeardStyles))
        beard->SetActive(true);
}

ds::GameObject* CharacterGenerator::ReturnRandomFromWeightedList(
    const std::vector<WeightedObject>& list) {
    long long total = 0;
    for (const WeightedObject& entry : list) total += entry.weight;
    // Two entries of weight 10 draw from 0 to 19: the first wins 0 to 10, the second 11 to 19. If
    // all weights are zero the draw is 0 and the first entry wins.
    const long long r = total > 0 ? ds::Random::Range(0, static_cast<int>(total)) : 0;
    long long running = 0;
    for (const WeightedObject& entry : list) {
        running += entry.weight;
        if (running >= r)
            return entry.object.get();
    }
    return nullptr;
}

void CharacterGenerator::SetActiveAll(const std::vector<WeightedObject>& list, bool active) {
    for (const WeightedObject& entry : list) {
        if (ds::GameObject* o = entry.object.get())
            o->SetActive(active);
    }
}

}  // namespace game
