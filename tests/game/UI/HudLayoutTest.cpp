#include "game/UI/HudFactory.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Platform/StorageHealth.h"
#include "engine/Render/TextRenderer.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/Data/ProgressHelper.h"
#include "game/Localization/Localization.h"
#include "game/UI/ArtworkUI.h"
#include "game/UI/ExitAppPopup.h"
#include "game/UI/GUIManager.h"
#include "game/UI/LevelCompleteDialog.h"
#include "game/UI/StorageNotice.h"
#include "tests/engine/Render/RenderTestContext.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

struct ScreenCase {
    int width;
    int height;
    const char* language;
};

// A text as the player sees it: where its letters are drawn and whether they fit its box.
struct SeenText {
    std::string path;
    std::string text;
    ds::Rect ink;
    glm::vec2 laidOut{0.0f};
    glm::vec2 box{0.0f};
};

std::string PathOf(const ds::GameObject& o) {
    std::string path = o.name();
    for (const ds::GameObject* p = o.parent(); p != nullptr; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

ds::Rect ScreenBox(const ds::RectTransform& rt) {
    const auto c = rt.ScreenCorners();
    ds::Rect r = ds::Rect::FromCorners(c[0], c[0]);
    for (const glm::vec2& p : c) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

// Sets the text the way the interface renderer does and returns where its letters go.
SeenText Look(ds::TextRenderer& renderer, const ds::Text& t, const ds::RectTransform& rt) {
    const ds::Rect box = ScreenBox(rt);
    const auto corners = rt.ScreenCorners();
    const float scale = glm::length(corners[1] - corners[0]) / std::max(rt.rect().Size().x, 1e-6f);
    ds::TextStyle style;
    style.size = t.fontSize * scale;
    style.bold = t.bold;
    const int h = static_cast<int>(t.alignment) % 3;
    style.align = h == 0   ? ds::TextAlign::Left
                  : h == 1 ? ds::TextAlign::Center
                           : ds::TextAlign::Right;
    style.wrapWidth = t.wrap ? box.Size().x : 0.0f;
    style.lineSpacing = t.lineSpacing;
    style.shrinkToFit = t.shrinkToFit;
    style.size = renderer.FittedSize(t.text, style, box);
    const ds::TextLayout layout = renderer.Layout(t.text, style, box.Size().x);
    // Placed as the renderer places it: lines aligned across the box, the block aligned in it.
    const int v = static_cast<int>(t.alignment) / 3;
    const float top = v == 0   ? box.max.y
                      : v == 1 ? box.min.y + (box.Size().y + layout.size.y) * 0.5f
                               : box.min.y + layout.size.y;
    SeenText seen{PathOf(t.gameObject()), t.text, {}, layout.size, box.Size()};
    bool first = true;
    for (const ds::PlacedGlyph& g : layout.glyphs) {
        const ds::Rect r = g.rect.Translated({box.min.x, top});
        seen.ink = first ? r
                         : ds::Rect::FromCorners(glm::min(seen.ink.min, r.min),
                                                 glm::max(seen.ink.max, r.max));
        first = false;
    }
    return seen;
}

// A button a player can press, and where.
struct SeenButton {
    std::string path;
    ds::Rect box;
};

// Everything shown now on every canvas: the texts (without the drop shadows that copy a
// label) and the buttons.
struct Screenful {
    std::vector<SeenText> texts;
    std::vector<SeenButton> buttons;
};

Screenful VisibleNow(ds::TextRenderer& renderer) {
    Screenful seen;
    const std::function<void(const ds::GameObject&, float)> walk = [&](const ds::GameObject& o,
                                                                       float alpha) {
        for (const ds::GameObject* child : o.children()) {
            if (!child->activeSelf())
                continue;
            float a = alpha;
            if (auto* group = child->GetComponent<ds::CanvasGroup>(); group && group->enabled())
                a *= group->alpha;
            const auto* rt = child->GetComponent<ds::RectTransform>();
            const auto* text = child->GetComponent<ds::Text>();
            const std::string& name = child->name();
            const bool shadow = name.size() > 6 && name.ends_with("Shadow");
            if (rt && text && text->enabled() && !text->text.empty() && !shadow &&
                text->color.a * a > 0.05f)
                seen.texts.push_back(Look(renderer, *text, *rt));
            if (const auto* button = child->GetComponent<ds::Button>();
                rt && button && button->enabled() && a > 0.05f)
                seen.buttons.push_back({PathOf(*child), ScreenBox(*rt)});
            walk(*child, a);
        }
    };
    for (ds::Canvas* canvas : ds::Canvas::All()) {
        canvas->Rebuild();
        walk(canvas->gameObject(), 1.0f);
    }
    return seen;
}

bool Overlap(const ds::Rect& a, const ds::Rect& b, float slack) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > slack &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > slack;
}

std::string Describe(const ds::Rect& r) {
    return "(" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + ")-(" +
           std::to_string(int(r.max.x)) + "," + std::to_string(int(r.max.y)) + ")";
}

class HudLayoutTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        ASSERT_NE(ds::test::SharedRenderContext().text, nullptr) << "no offscreen context";
        std::string pattern = (fs::temp_directory_path() / "hud-layout-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ProgressHelper::DestroyInstance();
        ds::PreferenceStore::OpenInstance(folder / "prefs.sqlite");
        language = Localization::Instance().CurrentLanguageId();
        Localization::Instance().SetCurrentLanguageId(GetParam().language);
        ds::Screen::SetSize(GetParam().width, GetParam().height);
        loop.engine().AddSystem(std::make_unique<ds::EventSystem>());
        hud = HudFactory::Create([this](ds::GameObject& holder) {
            artwork = &ArtworkUI::Create(holder);
            holder.AddComponent<ArtworkDialogAdapter<ArtworkUI>>().view = artwork;
        });
        loop.Step();
    }
    void TearDown() override {
        ExitAppPopup::PauseSession = nullptr;
        ExitAppPopup::ResumeSession = nullptr;
        ds::StorageHealth::Reset();
        Localization::Instance().SetCurrentLanguageId(language);
        ds::Screen::SetSize(540, 960);
        ProgressHelper::DestroyInstance();
        fs::remove_all(folder);
    }
    std::string Loc(const std::string& key) { return Localization::Instance().GetString(key); }
    std::string WithGoal(const std::string& key, int goal) {
        std::string s = Loc(key);
        if (const auto at = s.find("{0}"); at != std::string::npos)
            s.replace(at, 3, std::to_string(goal));
        return s;
    }
    ds::Text& TextAt(ds::GameObject& root, const std::string& path) {
        ds::GameObject* o = root.FindChild(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<ds::Text>();
    }

    // What a player sees now: every text within the screen, in its box, and clear of the others.
    void ExpectReadable(const std::string& state) {
        SCOPED_TRACE(state);
        const ds::Rect screen = ds::Rect::FromCorners(
            {0.0f, 0.0f}, {float(ds::Screen::Width()), float(ds::Screen::Height())});
        const Screenful now = VisibleNow(*ds::test::SharedRenderContext().text);
        const std::vector<SeenText>& texts = now.texts;
        EXPECT_FALSE(texts.empty());
        for (const SeenText& t : texts) {
            EXPECT_TRUE(t.laidOut.x <= t.box.x + 1.0f && t.laidOut.y <= t.box.y + 1.0f)
                << t.path << " \"" << t.text << "\" needs " << t.laidOut.x << "x" << t.laidOut.y
                << " in a box of " << t.box.x << "x" << t.box.y;
            EXPECT_TRUE(t.ink.min.x >= -1.0f && t.ink.min.y >= -1.0f &&
                        t.ink.max.x <= screen.max.x + 1.0f && t.ink.max.y <= screen.max.y + 1.0f)
                << t.path << " \"" << t.text << "\" is cut off at " << Describe(t.ink);
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                // A few pixels of touching bounding boxes are letters side by side, not overlap.
                EXPECT_FALSE(Overlap(texts[i].ink, texts[j].ink, 3.0f))
                    << texts[i].path << " \"" << texts[i].text << "\" " << Describe(texts[i].ink)
                    << " overlaps " << texts[j].path << " \"" << texts[j].text << "\" "
                    << Describe(texts[j].ink);
            }
        }
        // Buttons are whole on the screen, and no text but their own lies over them; a button
        // filling the screen ("tap anywhere") is a backdrop, not a place.
        const float screenArea = screen.Size().x * screen.Size().y;
        for (const SeenButton& b : now.buttons) {
            if (b.box.Size().x * b.box.Size().y > 0.5f * screenArea)
                continue;
            EXPECT_TRUE(b.box.min.x >= -1.0f && b.box.min.y >= -1.0f &&
                        b.box.max.x <= screen.max.x + 1.0f && b.box.max.y <= screen.max.y + 1.0f)
                << b.path << " is cut off at " << Describe(b.box);
            for (const SeenText& t : texts) {
                if (t.path.starts_with(b.path + "/"))
                    continue;
                EXPECT_FALSE(Overlap(b.box, t.ink, 3.0f))
                    << "\"" << t.text << "\" (" << t.path << ") " << Describe(t.ink)
                    << " lies over " << b.path << " " << Describe(b.box);
            }
        }
    }

    fs::path folder;
    std::string language;
    ds::TestLoop loop;
    HudRefs hud;
    ArtworkUI* artwork = nullptr;
};

// The level as it starts (a long level name, the goal, a storage notice along the top), near
// its end (the last-loops prompt and the extra-loops offer), the level-complete dialog, the
// unlock popup with the longest names and message, and the exit popup.
TEST_P(HudLayoutTest, EveryScreenOfTheLevelIsReadable) {
    StorageNotice::Create();
    ds::StorageHealth::Report(ds::StorageProblem::ReadOnly, "test");
    hud.LevelText->text = Loc("game.crazyCoolLevel");
    hud.textCurrentLoops->text = "10";
    hud.textLoopsToMake->text = "12";
    hud.TutorialTextObject->text = WithGoal("game.tutorial.makeXLoops", 12);
    hud.TutorialArrowObject->SetActive(false);
    hud.AddLoopsForRVButton->SetActive(false);
    hud.SkipLoopsForRVButton->SetActive(false);
    loop.Step();
    ExpectReadable("play");

    hud.TutorialTextObject->text = WithGoal("game.tutorial.swipeToSwingAndMakeXLoops", 12);
    hud.TutorialArrowObject->SetActive(true);
    loop.Step();
    ExpectReadable("tutorial");
    // The rest without the notice, which would move the popups' contents down.
    ds::StorageHealth::Reset();

    hud.TutorialTextObject->gameObject().SetActive(false);
    hud.TutorialArrowObject->SetActive(false);
    hud.FastForwardButton->SetActive(false);
    hud.AddLoopsForRVButton->SetActive(true);
    hud.CompleteLoopsText->text = Loc("game.completeLoops");
    hud.gui->PlayLastLoops(3);
    loop.StepSeconds(0.6);
    ExpectReadable("last loops");

    hud.gui->ShowLevelCompleteDialog(nullptr, CanvasShape::Normal, [] {});
    loop.StepSeconds(1.0);
    ExpectReadable("level complete");

    for (const char* name : {"unlockItem.TangerineDream", "unlockItem.MidnightBlue"}) {
        hud.NewItemText->text = Loc("congratulations.newThicknessUnlocked");
        hud.UnlockItemName->text = Loc(name);
        TextAt(*hud.NewItemCanvas, "Congratulations/Title Container").text =
            Loc("congratulations.title");
        TextAt(*hud.NewItemCanvas, "Congratulations/Tap To Continue").text =
            Loc("congratulations.tapToContinue");
        hud.NewItemCanvas->SetActive(true);
        loop.StepSeconds(0.5);
        ExpectReadable(std::string("unlock ") + name);
    }

    hud.NewItemCanvas->SetActive(false);
    hud.ExitPopup->gameObject().SetActive(true);
    loop.StepSeconds(0.5);
    ExpectReadable("exit");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, HudLayoutTest, ::testing::ValuesIn([] {
        std::vector<ScreenCase> cases;
        for (auto [w, h] : {std::pair{540, 960}, {390, 900}, {720, 1000}, {1280, 720}})
            for (const char* language : {"en", "de", "ru", "ja"}) cases.push_back({w, h, language});
        return cases;
    }()),
    [](const auto& c) {
        return std::to_string(c.param.width) + "x" + std::to_string(c.param.height) + "_" +
               c.param.language;
    });

}  // namespace
}  // namespace game
