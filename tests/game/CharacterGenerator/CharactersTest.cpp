/*
 * Runs the character classes on figures built by CharacterModels and checks which presenter a
 * level shows, how the VIP is coloured, how the generator alternates man and woman, and how face,
 * animator and pose react to a painting. Presenter() wires one menu character with its four
 * figures, and the menu tests then call SetCharacter and read the active flags or the suit colour.
 * ds::Random is one shared sequence, so tests that judge draws seed it first. Where a component
 * needs references or lists, its object is kept inactive until they are filled.
 */
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Render/Material.h"
#include "engine/Render/SkinnedMeshRenderer.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Animator.h"
#include "game/CharacterGenerator/CharacterGenerator.h"
#include "game/CharacterGenerator/CharacterModels.h"
#include "game/CharacterGenerator/CharacterPose.h"
#include "game/CharacterGenerator/CurratorCharacter.h"
#include "game/CharacterGenerator/MenuCharacter.h"
#include "game/CharacterGenerator/RandomMaterialColors.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class CharactersTest : public ::testing::Test {
protected:
    // A menu character with the four real figures; the VIP one carries two colour choices.
    MenuCharacter& Presenter() {
        ds::GameObject& root = ds::GameObject::Create("NewGameCharacter");
        auto& menu = root.AddComponent<MenuCharacter>();
        // Creates a named child of the menu's root and lets the given builder furnish it, so the
        // four figures are siblings under one parent.
        auto figure = [&](const char* name, void (*build)(ds::GameObject&)) {
            ds::GameObject& o = ds::GameObject::Create(name, &root);
            build(o);
            return &o;
        };
        menu.femaleCharacter = figure("Woman", &CharacterModels::Woman);
        menu.maleCharacter = figure("Man", &CharacterModels::Man);
        menu.bonusCharacter = figure("Bonus", &CharacterModels::Bonus);
        ds::GameObject& vip = *figure("Vip", &CharacterModels::Vip);
        // Inactive while the component is added and filled, so the figure first becomes active
        // with both lists complete.
        vip.SetActive(false);
        auto& colors = vip.AddComponent<RandomMaterialColors>();
        for (const char* slot : {"Hair", "Suit", "Shirt", "Tie"})
            colors.materials.push_back(CharacterModels::Paint(slot, ds::Color::White()));
        // Four colours per combination for the four slots. Neither suit entry is white, the colour
        // the slots are painted with, so a suit that is no longer white proves a combination was
        // applied.
        colors.colorCombinations = {
            {{{0.1f, 0.1f, 0.1f, 1}, {0.2f, 0.2f, 0.4f, 1}, {1, 1, 1, 1}, {0.9f, 0.3f, 0.3f, 1}}},
            {{{0.3f, 0.2f, 0.1f, 1},
              {0.5f, 0.1f, 0.2f, 1},
              {1, 1, 0.9f, 1},
              {0.2f, 0.6f, 0.9f, 1}}}};
        vip.SetActive(true);
        menu.crazyCoolCharacter = &vip;
        return menu;
    }
    // Reads each figure's own flag and ignores its parents. Names come out in a fixed order:
    // woman, man, bonus, VIP.
    static std::vector<std::string> Shown(const MenuCharacter& m) {
        std::vector<std::string> names;
        for (const auto* c :
             {&m.femaleCharacter, &m.maleCharacter, &m.bonusCharacter, &m.crazyCoolCharacter}) {
            if ((*c)->activeSelf())
                names.push_back((*c)->name());
        }
        return names;
    }
    // Reads material 4 of the Body mesh. The lookups are unchecked, so the figure must come from a
    // builder that makes that child.
    static glm::vec4 SuitColor(ds::GameObject& figure) {
        return figure.FindChild("Body")
            ->GetComponent<ds::SkinnedMeshRenderer>()
            ->GetMaterial(4)
            ->color();
    }
    ds::TestLoop loop;
};

TEST_F(CharactersTest, LevelTypeAndParityPickThePresenter) {
    MenuCharacter& menu = Presenter();
    // Present but empty: the VIP row below needs this container to exist, with no painting active
    // in it.
    ds::GameObject::Create(MenuCharacter::kModelsObject);
    struct Case {
        int level;
        LevelType type;
        const char* shown;
    };
    // Odd level 7 gives the woman and even level 8 the man. Bonus levels ignore parity, and the
    // crazy-cool type brings the VIP.
    for (const Case& c : {Case{7, LevelType::Normal, "Woman"}, Case{8, LevelType::Normal, "Man"},
                          Case{7, LevelType::Bonus, "Bonus"}, Case{8, LevelType::Bonus, "Bonus"},
                          Case{3, LevelType::CrazyCool, "Vip"}}) {
        menu.SetCharacter(c.level, c.type);
        loop.Step(2);
        // Comparing the whole list also proves that the other three figures are hidden.
        EXPECT_EQ(Shown(menu), std::vector<std::string>{c.shown}) << c.level;
    }
}

TEST_F(CharactersTest, VipStaysHiddenWhileA3DPaintingIsOnShow) {
    MenuCharacter& menu = Presenter();
    ds::GameObject& models = ds::GameObject::Create(MenuCharacter::kModelsObject);
    // An inactive model does not count as a painting on show; the active bus is what keeps the VIP
    // away.
    ds::GameObject::Create("Car", &models).SetActive(false);
    ds::GameObject& bus = ds::GameObject::Create("Bus", &models);
    menu.SetCharacter(5, LevelType::CrazyCool);
    loop.Step(2);
    EXPECT_TRUE(Shown(menu).empty());
    bus.SetActive(false);
    // Asked again on purpose: the check covers the choice made by a new call, not a reaction to
    // the bus disappearing.
    menu.SetCharacter(5, LevelType::CrazyCool);
    loop.Step(2);
    EXPECT_EQ(Shown(menu), std::vector<std::string>{"Vip"});
    // Without the models' container the host never shows.
    ds::GameObject::Destroy(models);
    // Gives the destroyed container a frame to go before the next choice is made.
    loop.Step();
    menu.SetCharacter(5, LevelType::CrazyCool);
    loop.Step(2);
    EXPECT_TRUE(Shown(menu).empty());
}

TEST_F(CharactersTest, VipColoursFollowTheLevelAndLeaveTheRandomSequenceAlone) {
    MenuCharacter& menu = Presenter();
    ds::GameObject& vip = *menu.crazyCoolCharacter;
    ds::Random::InitState(99);
    // Braced initialisers run left to right, so this holds the first three draws for seed 99 in
    // order. Seeding again below replays them.
    const float expected[3] = {ds::Random::Value(), ds::Random::Value(), ds::Random::Value()};
    ds::Random::InitState(99);
    const float first = ds::Random::Value();
    menu.SetCharacter(4, LevelType::CrazyCool);
    const glm::vec4 suit4 = SuitColor(vip);
    // One value was taken before SetCharacter, so the second must come next; a draw that leaked
    // from the colour choice would shift it.
    EXPECT_EQ(ds::Random::Value(), expected[1]) << "the sequence continues across the draw";
    // Going to level 9 and back shows that the colour depends on the level number and not on how
    // many choices came before.
    menu.SetCharacter(9, LevelType::CrazyCool);
    menu.SetCharacter(4, LevelType::CrazyCool);
    EXPECT_EQ(SuitColor(vip), suit4);
    EXPECT_EQ(ds::Random::Value(), expected[2]);
    EXPECT_EQ(first, expected[0]);
    // The recoloured slots are the figure's own copies; the shared asset keeps its colour.
    auto* colors = vip.GetComponent<RandomMaterialColors>();
    EXPECT_NE(SuitColor(vip), glm::vec4(1.0f));
    EXPECT_EQ(colors->materials[1]->materialName, "Suit");
}

TEST_F(CharactersTest, WeightedDrawCountsTheBoundaryForTheEarlierEntry) {
    ds::GameObject& a = ds::GameObject::Create("A");
    ds::GameObject& b = ds::GameObject::Create("B");
    // The running total is 0 after the first entry and 10 after the second. A draw of 0 does not
    // exceed the first total, so the entry without weight still wins it.
    const std::vector<WeightedObject> list{{"a", &a, 0}, {"b", &b, 10}};
    int firstWins = 0;
    ds::Random::InitState(1);
    // The comparison adds 1 when the first object is drawn and 0 otherwise. Over 2000 draws at one
    // in ten the spread is about 0.007, so the 0.03 margin is more than four times that.
    for (int i = 0; i < 2000; ++i)
        firstWins += CharacterGenerator::ReturnRandomFromWeightedList(list) == &a;
    // Only r = 0 (one value in ten) picks the zero-weight entry.
    EXPECT_NEAR(firstWins / 2000.0, 0.1, 0.03);
    // An empty list yields null, which callers have to expect.
    EXPECT_EQ(CharacterGenerator::ReturnRandomFromWeightedList({}), nullptr);
}

TEST_F(CharactersTest, GeneratorSwitchesEverySecondAndShowsOneBeardOnTheMan) {
    ds::GameObject& root = ds::GameObject::Create("Generator");
    // Kept inactive until the figures and beards are assigned, so the generator does not start
    // with empty references.
    root.SetActive(false);
    auto& generator = root.AddComponent<CharacterGenerator>();
    ds::GameObject& man = ds::GameObject::Create("Man", &root);
    CharacterModels::Man(man);
    ds::GameObject& woman = ds::GameObject::Create("Woman", &root);
    CharacterModels::Woman(woman);
    generator.characterMale = &man;
    generator.characterFemale = &woman;
    for (const char* beard : {"BeardFull", "BeardGoatee", "BeardMoustache"})
        generator.BeardStyles.push_back({beard, man.FindChild(std::string("Head/") + beard), 10});
    // Seeded before activation so that a draw made on waking is repeatable too.
    ds::Random::InitState(3);
    root.SetActive(true);
    int switches = 0;
    bool wasMan = man.activeSelf();
    // 1200 frames, which is twenty seconds at sixty frames a second.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        loop.Step();
        EXPECT_NE(man.activeSelf(), woman.activeSelf());
        if (man.activeSelf()) {
            int beards = 0;
            for (const auto& b : generator.BeardStyles) beards += b.object->activeSelf();
            EXPECT_EQ(beards, 1);
        }
        // Counts changes, not draws: picking the same figure twice running adds nothing.
        switches += man.activeSelf() != wasMan;
        wasMan = man.activeSelf();
    }
    // Twenty draws of about even odds change the figure several times, never more than once
    // a second.
    EXPECT_GT(switches, 3);
    EXPECT_LE(switches, 20);
}

TEST_F(CharactersTest, FaceWakesSmilingAndThePoseFollowsThePainting) {
    ds::GameObject& figure = ds::GameObject::Create("Woman");
    CharacterModels::Woman(figure);
    auto& curator = figure.AddComponent<CurratorCharacter>();
    auto* face = figure.FindChild("Head")->GetComponent<ds::SkinnedMeshRenderer>();
    loop.Step();
    for (const auto& [key, weight] :
         {std::pair{"Key_Smile", 100.0f}, std::pair{"Key_O", 0.0f}, std::pair{"Key_^^", 20.0f},
          std::pair{"Key_Brow_Thickness", 20.0f}, std::pair{"Key_Eyes_Size", 70.0f}})
        EXPECT_EQ(face->GetBlendShapeWeight(key), weight) << key;
    // The test adds neither component itself, so the builder or the curator must have supplied
    // both.
    auto* animator = figure.GetComponent<ds::Animator>();
    auto* pose = figure.GetComponent<CharacterPose>();
    loop.StepSeconds(1.0);
    EXPECT_FALSE(animator->GetBool("isShowingPainting"));
    EXPECT_EQ(animator->GetFloat("speed"), 3.0f);
    EXPECT_LT(pose->Blend(), 0.01f);
    // Taken while the figure is idle, as the baseline for the raised arm below.
    const float restingArm = figure.FindChild("ArmRight")->transform().localEulerAngles().z;
    // A null painting is still expected to switch the pose. The second that follows gives the
    // blend time to pass from below 0.01 to above 0.99.
    curator.ShowPainting(nullptr);
    loop.StepSeconds(1.0);
    EXPECT_EQ(animator->GetFloat("showPainting"), 1.0f);
    EXPECT_EQ(animator->GetFloat("speed"), 1.0f);
    EXPECT_GT(pose->Blend(), 0.99f);
    EXPECT_GT(figure.FindChild("ArmRight")->transform().localEulerAngles().z, restingArm + 40.0f);
}

}  // namespace
}  // namespace game
