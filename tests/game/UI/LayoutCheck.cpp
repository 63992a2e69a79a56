/*
 * Measures what the canvases show at this moment and reports every text or button that a player
 * could not read or reach. A ScreenSetting first puts size, insets, banner height and language
 * into process-wide state. ExpectReadable then has VisibleNow walk the canvases, where Look sets
 * each text again to find its glyphs, and compares the resulting rectangles with each other and
 * with the uncovered area. All rectangles are in screen pixels with y running upwards. The checks
 * are non-fatal expectations, so one call can list several faults.
 */
#include "tests/game/UI/LayoutCheck.h"

#include <algorithm>
#include <functional>

#include "engine/Core/GameObject.h"
#include "engine/Render/TextRenderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/Localization/Localization.h"
#include "game/Support/BackgroundController.h"
#include "game/UI/StorageNotice.h"
#include "tests/engine/Render/RenderTestContext.h"

namespace game::test {

namespace {

// A text as the player sees it: where its letters are drawn and whether they fit its box.
struct SeenText {
    std::string path;
    std::string text;
    // The rectangle around all placed glyphs, in screen pixels; it can be smaller than the box or
    // reach outside it.
    ds::Rect ink;
    // The size the layout took, compared with the box to tell whether the text fits.
    glm::vec2 laidOut{0.0f};
    glm::vec2 box{0.0f};
    // The letters' size in pixels once shrunk to fit.
    float size = 0.0f;
};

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

// Builds the path from the topmost parent down, such as "Canvas/Panel/Label". ExpectReadable
// matches on these names to recognise the banner, the notice and a button's own label.
std::string PathOf(const ds::GameObject& o) {
    std::string path = o.name();
    for (const ds::GameObject* p = o.parent(); p != nullptr; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// Encloses all four corners, so a rotated element gives an upright box larger than itself.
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
    // Pixels per local unit: a rect 900 units wide drawn 325 pixels wide gives 0.361, which turns
    // a font size of 40 into about 14.4. The lower bound avoids dividing by zero for a rect
    // without width.
    const float scale = glm::length(corners[1] - corners[0]) / std::max(rt.rect().Size().x, 1e-6f);
    ds::TextStyle style;
    style.size = t.fontSize * scale;
    style.bold = t.bold;
    // Alignment values run row by row, three to a row: the remainder gives left, centre or right,
    // and the quotient further down gives top, middle or bottom. Value 5 is thus right and middle.
    // Reordering the enum would break both.
    const int h = static_cast<int>(t.alignment) % 3;
    style.align = h == 0   ? ds::TextAlign::Left
                  : h == 1 ? ds::TextAlign::Center
                           : ds::TextAlign::Right;
    style.wrapWidth = t.wrap ? box.Size().x : 0.0f;
    style.lineSpacing = t.lineSpacing;
    style.shrinkToFit = t.shrinkToFit;
    // The fitted size has to replace the nominal one before the layout is made, or the measured
    // extent and the reported size would belong to letters larger than those drawn.
    style.size = renderer.FittedSize(t.text, style, box);
    const ds::TextLayout layout = renderer.Layout(t.text, style, box.Size().x);
    // Placed as the renderer places it: lines aligned across the box, the block aligned in it.
    const int v = static_cast<int>(t.alignment) / 3;
    // The y of the block's upper edge, from which the glyphs are placed. In the middle case a box
    // from 100 to 160 with a layout 40 high gives 100 + (60 + 40) / 2 = 150, leaving 10 above and
    // below.
    const float top = v == 0   ? box.max.y
                      : v == 1 ? box.min.y + (box.Size().y + layout.size.y) * 0.5f
                               : box.min.y + layout.size.y;
    SeenText seen{PathOf(t.gameObject()), t.text, {}, layout.size, box.Size(), style.size};
    // The first glyph replaces the starting rectangle instead of being merged with it, since
    // merging would stretch the ink to wherever that rectangle lies.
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

// Collects texts and buttons depth first, carrying the product of the group alphas down each
// branch.
Screenful VisibleNow(ds::TextRenderer& renderer) {
    Screenful seen;
    const std::function<void(const ds::GameObject&, float)> walk = [&](const ds::GameObject& o,
                                                                       float alpha) {
        for (const ds::GameObject* child : o.children()) {
            // Skipping an inactive child skips its whole subtree too.
            if (!child->activeSelf())
                continue;
            // Nested groups multiply: 0.5 inside 0.08 gives 0.04, which is below the 0.05 limit
            // and counts as invisible. A text's own colour alpha is applied to that text alone and
            // not handed down to its children.
            float a = alpha;
            if (auto* group = child->GetComponent<ds::CanvasGroup>(); group && group->enabled())
                a *= group->alpha;
            const auto* rt = child->GetComponent<ds::RectTransform>();
            const auto* text = child->GetComponent<ds::Text>();
            const std::string& name = child->name();
            // The length test keeps an object named just "Shadow" in the list; only a longer name
            // with that ending is taken for a copy of a label.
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
        // Rebuilding comes before the walk so that the corners read there follow the current
        // screen size and texts.
        canvas->Rebuild();
        walk(canvas->gameObject(), 1.0f);
    }
    return seen;
}

// Both axes must overlap by more than the slack. With a slack of 3, boxes sharing an area 10 wide
// and 2 high do not count as overlapping.
bool Overlap(const ds::Rect& a, const ds::Rect& b, float slack) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > slack &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > slack;
}

// Allows one pixel on each side: a left edge at -0.8 still passes against 0, one at -1.5 does not.
bool Inside(const ds::Rect& inner, const ds::Rect& outer) {
    return inner.min.x >= outer.min.x - 1.0f && inner.min.y >= outer.min.y - 1.0f &&
           inner.max.x <= outer.max.x + 1.0f && inner.max.y <= outer.max.y + 1.0f;
}

std::string Describe(const ds::Rect& r) {
    return "(" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + ")-(" +
           std::to_string(int(r.max.x)) + "," + std::to_string(int(r.max.y)) + ")";
}

}  // namespace

std::vector<ScreenCase> EveryScreen() {
    std::vector<ScreenCase> cases;
    // Three covers, four sizes and four languages make 48 cases. The first pair names the element
    // type for the bare brace lists after it.
    for (Cover cover : {Cover::None, Cover::Banner, Cover::Device})
        for (auto [w, h] : {std::pair{540, 960}, {390, 900}, {720, 1000}, {1280, 720}})
            for (const char* language : {"en", "de", "ru", "ja"})
                cases.push_back({w, h, language, cover});
    return cases;
}

void PrintTo(const ScreenCase& c, std::ostream* out) {
    // Indexed by the value of Cover, so the entries must keep the order of that enum.
    static const char* const names[] = {"", " banner", " device"};
    *out << c.width << "x" << c.height << " " << c.language << names[static_cast<int>(c.cover)];
}

// Gives names such as "390x900_de_banner". GoogleTest accepts only letters, digits and underscores
// here, which is why this does not reuse the spaced form of PrintTo.
std::string ScreenCaseName(const ::testing::TestParamInfo<ScreenCase>& info) {
    const ScreenCase& c = info.param;
    static const char* const names[] = {"", "_banner", "_device"};
    return std::to_string(c.width) + "x" + std::to_string(c.height) + "_" + c.language +
           names[static_cast<int>(c.cover)];
}

// Only a width above the height picks the landscape set, so a square screen gets the portrait one.
ds::ScreenInsets ScreenSetting::InsetsFor(int width, int height) {
    // A notch and a gesture bar: along the top and bottom of a portrait screen, and on both
    // sides of a landscape one.
    if (width > height)
        return {72, 0, 72, 30};
    return {0, 64, 0, 40};
}

// The initializer saves the language in use before the body switches it, which is what lets the
// destructor bring it back.
ScreenSetting::ScreenSetting(const ScreenCase& c)
    : language(Localization::Instance().CurrentLanguageId()) {
    Localization::Instance().SetCurrentLanguageId(c.language);
    ds::Screen::SetSize(c.width, c.height);
    // Cases without a device set empty insets explicitly, so none are left from an earlier
    // setting.
    ds::Screen::SetSafeInsets(c.cover == Cover::Device ? InsetsFor(c.width, c.height)
                                                       : ds::ScreenInsets{});
    BackgroundController::backgroundLastHeight = c.cover == Cover::None ? 0 : kCoveredBanner;
}

// Only the language returns to its earlier value. Banner, insets and size go to fixed defaults, so
// a setting nested in another would not give the outer one its screen back.
ScreenSetting::~ScreenSetting() {
    BackgroundController::backgroundLastHeight = 0;
    ds::Screen::SetSafeInsets({});
    ds::Screen::SetSize(540, 960);
    Localization::Instance().SetCurrentLanguageId(language);
}

// Returns 0 for a text whose object has no RectTransform.
float DrawnPixels(const ds::Text& text) {
    const auto* rt = text.gameObject().GetComponent<ds::RectTransform>();
    return rt != nullptr ? Look(*ds::test::SharedRenderContext().text, text, *rt).size : 0.0f;
}

void ExpectReadable(const std::string& state) {
    SCOPED_TRACE(state);
    const float width = static_cast<float>(ds::Screen::Width());
    const float height = static_cast<float>(ds::Screen::Height());
    const ds::Rect screen = ds::Rect::FromCorners({0.0f, 0.0f}, {width, height});
    // What nothing covers: inside the device's insets, above the banner and the strip of its
    // backdrop that shows above it, below the storage notice (screen y runs upwards).
    const ds::ScreenInsets in = ds::Screen::SafeInsets();
    const ds::Rect safe = ds::Rect::FromCorners({float(in.left), float(in.bottom)},
                                                {width - float(in.right), height - float(in.top)});
    const int banner = BackgroundController::backgroundLastHeight;
    // A banner of 50 reaches 60 with its backdrop strip. On a portrait device with a bottom inset
    // of 40, the open area therefore starts at the larger value, 60.
    const float bannerTop = banner > 0 ? float(banner) + 10.0f : 0.0f;
    const ds::Rect open = ds::Rect::FromCorners(
        {safe.min.x, std::max(safe.min.y, bannerTop)},
        {safe.max.x, std::min(safe.max.y, height - StorageNotice::CoveredTopPixels())});
    const auto covering = [](const std::string& path) {
        return path.find("BannerCanvas/") != std::string::npos ||
               path.starts_with("StorageNotice/");
    };

    const Screenful now = VisibleNow(*ds::test::SharedRenderContext().text);
    const std::vector<SeenText>& texts = now.texts;
    // Without this, a screen showing no text would pass the text loops below unnoticed.
    EXPECT_FALSE(texts.empty());
    for (const SeenText& t : texts) {
        EXPECT_TRUE(t.laidOut.x <= t.box.x + 1.0f && t.laidOut.y <= t.box.y + 1.0f)
            << t.path << " \"" << t.text << "\" needs " << t.laidOut.x << "x" << t.laidOut.y
            << " in a box of " << t.box.x << "x" << t.box.y;
        // Applies to the banner's and notice's labels as well; they are exempt only from the
        // open-area check that follows.
        EXPECT_TRUE(Inside(t.ink, screen))
            << t.path << " \"" << t.text << "\" is cut off at " << Describe(t.ink);
        if (covering(t.path))
            continue;
        EXPECT_TRUE(Inside(t.ink, open)) << t.path << " \"" << t.text << "\" " << Describe(t.ink)
                                         << " is covered: only " << Describe(open) << " is open";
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
    // Buttons are whole on the open part of the screen, and no text but their own lies over
    // them; a button filling the screen ("tap anywhere") is a backdrop, not a place.
    const float screenArea = screen.Size().x * screen.Size().y;
    for (const SeenButton& b : now.buttons) {
        // On 540x960 the limit is 259200 square pixels, so a button of 540x500 is skipped and one
        // of 400x120 is checked.
        if (b.box.Size().x * b.box.Size().y > 0.5f * screenArea)
            continue;
        EXPECT_TRUE(Inside(b.box, open)) << b.path << " " << Describe(b.box) << " is cut off: only "
                                         << Describe(open) << " is open";
        for (const SeenText& t : texts) {
            // The slash confines the match to children of this button: "Canvas/Start" must not
            // claim a label under "Canvas/StartOver".
            if (t.path.starts_with(b.path + "/"))
                continue;
            EXPECT_FALSE(Overlap(b.box, t.ink, 3.0f))
                << "\"" << t.text << "\" (" << t.path << ") " << Describe(t.ink) << " lies over "
                << b.path << " " << Describe(b.box);
        }
    }
}

}  // namespace game::test
