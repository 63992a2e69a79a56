/*
 * Builds the chooser panel in code and connects its parts to a ChooserUI component. Register hands
 * Build to MenuPanels. Build adds the ChooserUI first, because the helpers for the agents, bucket,
 * hole buckets and colour row each store what they create in its fields. Tap handlers reach it
 * through a Ref and do nothing once it is gone. Arrange later finds the widgets by name, so a name
 * changed where a widget is created must be changed there too.
 */
#include "game/UI/ChooserMenu/ChooserLayout.h"

#include <optional>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/UI/ButtonSoundPlayer.h"
#include "game/UI/ChooserMenu/BucketColumn.h"
#include "game/UI/ChooserMenu/ChooserArt.h"
#include "game/UI/ChooserMenu/ChooserUI.h"
#include "game/UI/ChooserMenu/ColorPick.h"
#include "game/UI/ChooserMenu/MulticolorBucket.h"
#include "game/UI/ChooserMenu/MulticolorPick.h"
#include "game/UI/HudStyle.h"
#include "game/UI/HudWidgets.h"
#include "game/UI/Menu.h"
#include "game/UI/MenuPanels.h"
#include "game/UI/RoundedSprite.h"
#include "game/UI/SoftShapes.h"
#include "game/UI/UITextures.h"

namespace game {

namespace {

using glm::vec2;

// Swatch side and multicolour tile size. Both heights stay below the 250 of the row's content,
// whose tray cuts off what sticks out.
constexpr float kSwatch = 150.0f;
constexpr vec2 kTile{250.0f, 160.0f};

std::string Text(const char* key) {
    return Localization::Instance().GetString(key);
}

// A transparent button over a bucket layer, so a tap there picks the layer to paint next.
void ColumnTap(ds::GameObject& bucket, const char* name, vec2 size, vec2 position,
               std::function<void()> onTap) {
    // The image has alpha 0: it is there to give the button an area to hit, not to be seen.
    ds::UIImage& area =
        ds::UIFactory::CreateImage(bucket, name, {0.5f, 0.5f}, size, {1, 1, 1, 0}, position);
    ds::Button& button = area.gameObject().AddComponent<ds::Button>();
    button.pressedTint = ds::Color::White();
    HudWidgets::KeepSubscription(button, button.onClick.Subscribe(std::move(onTap)));
}

// Creates two dialogs at the same place and of the same size, the normal agent's and the host's,
// and stores both in the ChooserUI. Only the normal agent's container is returned.
ds::GameObject& AgentDialog(ds::GameObject& panel, ChooserUI& ui) {
    ds::GameObject& agent =
        ds::UIFactory::CreateRect(panel, "AgentContainer", {0.5f, 0.78f}, {900, 250}).gameObject();
    ds::UIImage& face = ds::UIFactory::CreateImage(agent, "AgentImage", {0.5f, 0.5f}, {230, 230},
                                                   {1.0f, 0.85f, 0.79f, 1.0f}, {-320, 0});
    face.raycastTarget = false;
    ds::GameObject& bubble = HudWidgets::Panel(agent, "Bubble", {0.5f, 0.5f}, {560, 230},
                                               HudStyle::Card(), {120, 0}, 60);
    ds::UIImage& canvas = ds::UIFactory::CreateImage(bubble, "NextLevelCanvas", {0.5f, 0.5f},
                                                     {130, 165}, ds::Color::White(), {-170, 0});
    canvas.preserveAspect = true;
    canvas.raycastTarget = false;
    // Makes one paint circle at `x` from the bubble's centre. The circles at 10 and 150 are 110
    // wide, which leaves a gap of 30 between them.
    auto paint = [&](const char* name, float x) -> ds::UIImage& {
        ds::UIImage& p = ds::UIFactory::CreateImage(bubble, name, {0.5f, 0.5f}, {110, 110},
                                                    ds::Color::White(), {x, 0});
        p.raycastTarget = false;
        p.preserveAspect = true;
        LazySprite::Icon(p, "circle", [] { return ProceduralSprites::Circle(128); });
        return p;
    };
    ui.NextLevelPaint1 = &paint("NextLevelPaint1", 10);
    ui.NextLevelPaint2 = &paint("NextLevelPaint2", 150);
    ui.NextLevelCanvas = &canvas;
    ui.agentImage = &face;
    ui.agentContainer = &agent;

    // The host of crazy-cool levels and their title.
    ds::GameObject& vip =
        ds::UIFactory::CreateRect(panel, "VipAgentContainer", {0.5f, 0.78f}, {900, 250})
            .gameObject();
    ds::UIImage& host = ds::UIFactory::CreateImage(vip, "VipAgentImage", {0.5f, 0.5f}, {230, 230},
                                                   HudStyle::Lilac(), {-320, 0});
    host.raycastTarget = false;
    // Without textures the host stays a plain lilac box.
    if (UITextures::Available()) {
        host.sprite = ProceduralSprites::Sprite("chooser:agent-male",
                                                [] { return ChooserArt::Agent(256, false); });
        // The portrait brings its own colours, so the lilac has to give way to white or it would
        // tint the face.
        host.color = ds::Color::White();
    }
    ds::GameObject& ribbon =
        HudWidgets::Panel(vip, "Bubble", {0.5f, 0.5f}, {560, 170}, HudStyle::Lilac(), {120, 0}, 60);
    HudWidgets::Label(ribbon, "Text", Text("game.crazyCoolLevel"), 64, {0.5f, 0.5f}, {520, 150},
                      ds::Color::White(), {0, 0});
    ui.vipAgentContainer = &vip;
    return agent;
}

void Bucket(ds::GameObject& panel, ChooserUI& ui) {
    ds::GameObject& bucket =
        ds::UIFactory::CreateRect(panel, "BucketContainer", {0.5f, 0.52f}, {380, 440}).gameObject();
    // Holds until Arrange runs, which sets a scale of its own and does not multiply this one.
    bucket.transform().SetLocalScale({1.2f, 1.2f, 1.0f});
    ds::UIImage& can = ds::UIFactory::CreateImage(bucket, "Can", {0.5f, 0.5f}, {380, 440},
                                                  {0.85f, 0.87f, 0.92f, 1.0f});
    can.raycastTarget = false;
    LazySprite::Icon(can, "chooser:can", [] { return ChooserArt::Can(380, 440); });
    // The single layer spans y from -192 to 48. The two half layers below split that span at -72,
    // so one colour or two fill the same part of the can.
    ui.bucketColorSingle = &BucketColumn::Create(bucket, "BucketColorSingle", {300, 240}, {0, -72});
    ui.bucketColorDoubleBottom =
        &BucketColumn::Create(bucket, "BucketColorDoubleBottom", {300, 120}, {0, -132});
    ui.bucketColorDoubleTop =
        &BucketColumn::Create(bucket, "BucketColorDoubleTop", {300, 120}, {0, -12});
    // The handlers share a Ref and not the reference `ui`, since a tap comes long after this
    // function has returned.
    ds::Ref<ChooserUI> owner(&ui);
    // Column 0 is the bottom layer and column 1 the top one. The tap areas run from -205 to -65
    // and from -65 to 75, so they reach a little past the layers, touch each other and do not
    // overlap.
    ColumnTap(bucket, "BottomColumnTap", {320, 140}, {0, -135}, [owner] {
        if (ChooserUI* u = owner.get())
            u->SetSelectedColumn(0);
    });
    ColumnTap(bucket, "TopColumnTap", {320, 140}, {0, 5}, [owner] {
        if (ChooserUI* u = owner.get())
            u->SetSelectedColumn(1);
    });
    ui.bucketContainer = &bucket;
}

void HoleBuckets(ds::GameObject& panel, ChooserUI& ui) {
    ds::GameObject& row =
        ds::UIFactory::CreateRect(panel, "MultiholeBucketsContainer", {0.5f, 0.52f}, {900, 520})
            .gameObject();
    // Three columns take 3 × 230 + 2 × 70 = 830 of the 900 width, and two rows take 510 of the 520
    // height. More than six buckets would outgrow the container.
    auto& grid = row.AddComponent<ds::GridLayoutGroup>();
    grid.cellSize = {230, 230};
    grid.spacing = {70, 50};
    grid.columnCount = 3;
    grid.childAlignment = ds::TextAnchor::MiddleCenter;
    // The same index is used for kBucketHoles, buckets and bucketSprites, so the three must keep
    // the same order and length.
    for (std::size_t i = 0; i < ChooserUI::kBucketHoles.size(); ++i) {
        const int holes = ChooserUI::kBucketHoles[i];
        ui.buckets[i] =
            &MulticolorBucket::Create(row, "bucket" + std::to_string(holes), holes, 200);
        // The hole count is part of the sprite's key, so buckets with different counts do not
        // share one picture.
        if (UITextures::Available())
            ui.bucketSprites[i] =
                ProceduralSprites::Sprite("chooser:hole-bucket:" + std::to_string(holes),
                                          [holes] { return ChooserArt::HoleBucket(200, holes); });
    }
    ui.multiholeBucketsContainer = &row;
}

void Row(ds::GameObject& panel, ChooserUI& ui) {
    // A dark tray, so white and pale swatches stand out as well as dark ones.
    ds::GameObject& root =
        HudWidgets::Panel(panel, "ColorsRootContainer", {0.5f, 0.0f}, {1000, 270},
                          {0.27f, 0.28f, 0.38f, 1.0f}, {0, 470}, 60);
    // Cuts off swatches that are scrolled past the edge of the tray.
    root.AddComponent<ds::RectMask>();
    ds::RectTransform& content =
        ds::UIFactory::CreateRect(root, "ColorsContainer", {0.0f, 0.5f}, {1000, 250});
    // Anchor and pivot both sit on the left edge, so a content wider than the tray grows to the
    // right and starts with its first swatch in view.
    content.pivot = {0.0f, 0.5f};
    content.SetAnchoredPosition({0, 0});
    auto& layout = content.gameObject().AddComponent<ds::HorizontalLayoutGroup>();
    layout.childAlignment = ds::TextAnchor::MiddleCenter;
    layout.paddingLeft = layout.paddingRight = 40;
    auto& scroll = root.AddComponent<ds::ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = true;
    scroll.vertical = false;
    ui.colorsRootContainer = &root;
    ui.colorsContainer = &content.gameObject();
    // Creates nothing yet: the row stays empty until this function is called with a parent and a
    // name for each swatch.
    ui.colorTemplate = [](ds::GameObject& parent, const std::string& name) {
        ColorPick::Create(parent, name, kSwatch);
    };
    ui.multicolorsContainer = MulticolorPick::Tile(kTile.x, kTile.y);
}

// Tablets get a smaller bucket and agent; landscape screens the pictures on the left and the
// title, row and Play on the right.
void Arrange(ds::GameObject& panel, bool landscape) {
    // Moves and scales one child of the panel by name, and skips a name that is not there. Without
    // a position only the scale changes, and the anchors from creation stay.
    auto place = [&](const char* name, std::optional<vec2> position, float scale) {
        ds::GameObject* o = panel.FindChild(name);
        if (o == nullptr)
            return;
        if (position) {
            auto* rect = o->GetComponent<ds::RectTransform>();
            // Positions are offsets from the panel's centre, while the widgets were made with
            // other anchors, such as the top edge for the title. The anchors must therefore be
            // centred before the position is set.
            rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
            rect->SetAnchoredPosition(*position);
        }
        o->transform().SetLocalScale({scale, scale, 1.0f});
        // A panel's shadow is its sibling and follows it.
        if (ds::GameObject* shadow = panel.FindChild(std::string(name) + "Shadow");
            shadow && position) {
            auto* rect = shadow->GetComponent<ds::RectTransform>();
            rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
            // The shadow's drop shrinks with the panel. The colour tray at (430, 40) with scale
            // 0.9 gets its shadow at (430, 31).
            rect->SetAnchoredPosition(*position + vec2(0, -10 * scale));
            shadow->transform().SetLocalScale({scale, scale, 1.0f});
        }
    };
    // In portrait the places from Build are right already, so only the scales are set.
    if (!landscape) {
        place("BucketContainer", std::nullopt, 1.0f);
        place("AgentContainer", std::nullopt, 0.85f);
        place("VipAgentContainer", std::nullopt, 0.85f);
        return;
    }
    place("Title", vec2{400, 270}, 1.0f);
    place("AgentContainer", vec2{-520, 250}, 0.8f);
    place("VipAgentContainer", vec2{-520, 250}, 0.8f);
    // The bucket and the hole buckets take nearly the same place on the left. The hole buckets are
    // scaled down further because their container is 900 wide and not 380.
    place("BucketContainer", vec2{-520, -150}, 1.0f);
    place("MultiholeBucketsContainer", vec2{-520, -170}, 0.75f);
    place("ColorsRootContainer", vec2{430, 40}, 0.9f);
    place("PlayButton", vec2{430, -250}, 1.0f);
}

}  // namespace

void ChooserLayout::Register() {
    MenuPanels::Register(MenuPanels::Chooser, &ChooserLayout::Build);
}

void ChooserLayout::Build(ds::GameObject& panel, const MenuPanelHost& host) {
    // The backdrop catches the pointer, so the menu behind stays untouched.
    panel.AddComponent<ds::UIImage>().color = {0.99f, 0.93f, 0.88f, 1.0f};
    auto& ui = panel.AddComponent<ChooserUI>();
    ui.menu = host.menu;
    // The host may come without a menu. Then services is null and the sprites further down are not
    // copied.
    ui.services = host.menu != nullptr ? host.menu->services : nullptr;
    // Starts out empty; its text is set later through selectColorText.
    ds::Text& title = HudWidgets::Label(panel, "Title", "", 64, {0.5f, 1.0f}, {900, 130},
                                        HudStyle::Coral(), {0, -200}, false);
    ui.selectColorText = &title;
    AgentDialog(panel, ui);
    Bucket(panel, ui);
    HoleBuckets(panel, ui);
    Row(panel, ui);
    ds::Button& play = HudWidgets::PillButton(panel, "PlayButton", Text("menu.play"), {0.5f, 0.0f},
                                              {600, 180}, HudStyle::Coral(), {0, 220});
    play.gameObject().AddComponent<ButtonSoundPlayer>();
    // As with the bucket's tap areas, the handler holds a Ref, so a click after the ChooserUI is
    // gone does nothing.
    ds::Ref<ChooserUI> owner(&ui);
    HudWidgets::KeepSubscription(play, play.onClick.Subscribe([owner] {
        if (ChooserUI* u = owner.get())
            u->StartGame();
    }));
    ui.nextButton = &play;

    SoftShapes::CloseButton(panel, {-90, -200}, host.close);

    // The menu's sprites must be copied before the painted substitute below is considered. In the
    // reverse order an empty menu sprite would overwrite it.
    if (Menu* menu = host.menu) {
        ui.canvasSprites = menu->canvasSprites;
        ui.paintColorCircleStroke = menu->paintColorCircleStroke;
        ui.paintColorCircleNoStroke = menu->paintColorCircleNoStroke;
        ui.adNotReadyTemplate = menu->adNotReadyPopup;
    }
    if (UITextures::Available()) {
        ui.femaleSprite = ProceduralSprites::Sprite("chooser:agent-female",
                                                    [] { return ChooserArt::Agent(256, true); });
        // Uses the same key as the host's portrait in AgentDialog, so both places must go on
        // painting the same picture.
        ui.maleSprite = ProceduralSprites::Sprite("chooser:agent-male",
                                                  [] { return ChooserArt::Agent(256, false); });
        // Painted only if the menu supplied no stroked circle.
        if (!ui.paintColorCircleStroke)
            ui.paintColorCircleStroke = ProceduralSprites::Sprite(
                "chooser:stroked-disc", [] { return ChooserArt::StrokedDisc(128); });
    }
    // Capturing the panel by reference works because the function is stored in a component of that
    // same panel. The first flag is ignored; only landscape decides the arrangement.
    ui.arrange = [&panel](bool, bool landscape) { Arrange(panel, landscape); };
}

}  // namespace game
