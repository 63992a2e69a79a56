/*
 * Builds the staged preparation screen in code: it makes the widgets under one root object and
 * hands references to them to a ChooserUiV2 component, which runs the stages. Register files Build
 * under the ChooserV2 panel; Build adds the screen component first, because nearly every later
 * step stores into it or captures it in a callback. Input flows back through those callbacks:
 * presses on the hold area, Next clicks, skin picks and hole sizes each call one method of the
 * screen. Small components on the widgets handle fading, the breathing hints and the lift above
 * the banner. The bottom stack is entered in both BannerLift and LandscapeDock, which share the
 * work by screen shape. A host without a menu is allowed and leaves out the set piece, services,
 * popup and canvas sprites.
 */
#include "game/UI/ChooserMenu/ChooserUiV2View.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/PointerListener.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Animation/TriggeredRoutine.h"
#include "game/Data/LevelData.h"
#include "game/Data/ProgressHelper.h"
#include "game/Localization/Localization.h"
#include "game/Support/BackgroundController.h"
#include "game/UI/BlackOverlay.h"
#include "game/UI/ButtonSoundPlayer.h"
#include "game/UI/ChooserMenu/BucketItemsUI.h"
#include "game/UI/ChooserMenu/ChooserArt.h"
#include "game/UI/ChooserMenu/ChooserUiV2.h"
#include "game/UI/ChooserMenu/ColorPickV2.h"
#include "game/UI/ChooserMenu/HoleSizeScript.h"
#include "game/UI/ChooserMenu/LevelPreparation.h"
#include "game/UI/ChooserMenu/PreparationDebugCommands.h"
#include "game/UI/ChooserMenu/ProgressDot.h"
#include "game/UI/HudStyle.h"
#include "game/UI/HudWidgets.h"
#include "game/UI/LandscapeDock.h"
#include "game/UI/Menu.h"
#include "game/UI/MenuPanels.h"
#include "game/UI/RoundedSprite.h"
#include "game/UI/SoftShapes.h"
#include "game/UI/Store/StoreCells.h"
#include "game/UI/Store/StoreItemObject.h"
#include "game/Utils/AspectRatio.h"

namespace game {

namespace {

using glm::vec2;

// Edge length handed to each colour swatch, in canvas units; it has to stay below kRowHeight, the
// height of the card and viewport that hold the swatches.
constexpr float kSwatch = 150.0f;
constexpr float kRowHeight = 230.0f;

// Looks the key up while the widget is being built and passes the result on as plain text. The
// type is written ds::Text throughout, which keeps it apart from this function.
std::string Text(const char* key) {
    return Localization::Instance().GetString(key);
}

// Fades its subtree out on the animator's "FadeOut" and back in whenever it is shown again.
class FadeOutOnTrigger : public TriggeredRoutine {
public:
    FadeOutOnTrigger() : TriggeredRoutine("FadeOut") {}

protected:
    void Awake() override {
        // The group is made here rather than expected on the object, so any object can take this
        // component without preparation.
        group = &gameObject().AddComponent<ds::CanvasGroup>();
        TriggeredRoutine::Awake();
    }
    void OnEnable() override {
        // Undoes the last fade, so a card that was faded out is visible and clickable the next
        // time it is enabled. The check covers an enable that comes before Awake has made the
        // group.
        if (group) {
            group->alpha = 1.0f;
            group->blocksRaycasts = true;
        }
    }

    ds::Routine Play() override {
        // Clicks are cut off before the first faded frame, so a card on its way out can't take
        // another pick.
        group->blocksRaycasts = false;
        for (float e = 0.0f; e < 0.25f; e += ds::Time::DeltaTime()) {
            group->alpha = 1.0f - e / 0.25f;
            co_await ds::NextFrame();
        }
        // The loop ends before it reaches zero, so the last value is set by hand. With frames of
        // 0.1 s the alpha goes 1, 0.6, 0.2 and the loop stops; without this line the card would
        // stay faintly visible.
        group->alpha = 0.0f;
    }

private:
    ds::CanvasGroup* group = nullptr;
};

// A hint that breathes while waiting and squeezes while the finger holds ("Tap").
class HoldHint : public ds::Component {
protected:
    void Awake() override {
        // The animator is looked up once, here, so it must be on the object before this component
        // is added. Without one the hint still breathes but never squeezes.
        if (auto* animator = gameObject().GetComponent<ds::Animator>())
            animator->OnBool("Tap", [this](bool tap) { holding = tap; });
    }
    void Update() override {
        // Breathing swings between 0.95 and 1.05 about every 1.26 s (2π / 5), and holding pins the
        // scale at 0.9, below that range, so the two states look different. Unscaled time keeps
        // the hint moving when game time is slowed or stopped. The scale is written every frame,
        // so a scale set on this object from elsewhere doesn't last.
        const float s =
            holding ? 0.9f
                    : 1.0f + 0.05f * static_cast<float>(std::sin(ds::Time::UnscaledTime() * 5.0));
        transform().SetLocalScale({s, s, 1.0f});
    }

private:
    bool holding = false;
};

// Slides the agent's card up and away on "move" (the can leaves the table).
class AgentMove : public TriggeredRoutine {
public:
    AgentMove() : TriggeredRoutine("move") {}

protected:
    // Brings the card back to full opacity after an earlier fade. The group is looked up, not
    // created, so the object must be given a CanvasGroup by whoever builds it.
    void OnEnable() override {
        if (auto* group = gameObject().GetComponent<ds::CanvasGroup>())
            group->alpha = 1.0f;
    }

    // Only the opacity changes, over 0.3 s; the card's position is left alone. Without a group the
    // loop is skipped and the routine ends at once. The last line sets the exact zero that the
    // loop doesn't reach.
    ds::Routine Play() override {
        auto* group = gameObject().GetComponent<ds::CanvasGroup>();
        for (float e = 0.0f; e < 0.3f && group; e += ds::Time::DeltaTime()) {
            group->alpha = 1.0f - e / 0.3f;
            co_await ds::NextFrame();
        }
        if (group)
            group->alpha = 0.0f;
    }
};

// Keeps the bottom stack clear of the banner ad on portrait screens: the Next buttons rise by
// what the banner covers of them, the cards and titles above only once the gap between them
// is used up. Landscape screens place the stack with the LandscapeDock instead.
class BannerLift : public ds::Component {
public:
    // The Next buttons' lower edge above the screen's bottom, and the free gap above them,
    // both in canvas units.
    float lowestEdge = 95.0f;
    // A bottom card starts at 360 and the top of a Next button is at 170 + 75 = 245, a gap of 115.
    // A slack of 100 therefore leaves 15 units between them once the cards begin to rise too.
    float slack = 100.0f;

    // Takes the widget's position at this moment as its resting place, so call it while the widget
    // stands at its portrait position. Objects without a RectTransform are passed over.
    void Add(ds::GameObject& o, bool lowest) {
        if (auto* rect = o.GetComponent<ds::RectTransform>())
            entries.push_back({rect, rect->anchoredPosition(), lowest});
    }

protected:
    void LateUpdate() override {
        // In landscape nothing is written, not even the resting positions, so this component
        // doesn't pull against the LandscapeDock.
        if (AspectRatio::GetAspectRatio() > 1.0f)
            return;
        float lift = 0.0f;
        const ds::Canvas* canvas = gameObject().GetComponentInParent<ds::Canvas>();
        // The banner height and the 26 units of margin are in screen pixels, so their sum is
        // divided by the canvas scale before it is compared with lowestEdge. Example: a banner of
        // 190 at scale 1 gives 216 - 95 = 121, so the Next buttons rise by 121 and the cards and
        // titles by 121 - 100 = 21. With no banner the lift is 0 and everything returns to its
        // resting place.
        const int banner = BackgroundController::backgroundLastHeight;
        if (canvas && banner > 0 && canvas->ScaleFactor() > 0.0f)
            lift = std::max(
                0.0f, (static_cast<float>(banner) + 26.0f) / canvas->ScaleFactor() - lowestEdge);
        // Only a widget that is off its place moves: moving one lays the canvas out again.
        for (const Entry& e : entries)
            if (ds::RectTransform* rect = e.rect.get()) {
                // The target is worked out from the stored resting place, not from the current
                // position, so the lift doesn't add up from frame to frame.
                const glm::vec2 at =
                    e.base + glm::vec2(0.0f, e.lowest ? lift : std::max(0.0f, lift - slack));
                if (rect->anchoredPosition() != at)
                    rect->SetAnchoredPosition(at);
            }
    }

private:
    struct Entry {
        // A Ref, checked on each use, so an entry whose widget is gone is skipped.
        ds::Ref<ds::RectTransform> rect;
        glm::vec2 base{0.0f};
        bool lowest = false;
    };
    std::vector<Entry> entries;
};

// A rounded card with its soft shadow inside one object, so that hiding it hides both; content
// goes on the returned object, over the card.
ds::GameObject& Card(ds::GameObject& parent, const std::string& name, vec2 anchor, vec2 size,
                     ds::Color color, vec2 position, float radius) {
    ds::GameObject& o =
        ds::UIFactory::CreateRect(parent, name, anchor, size, position).gameObject();
    HudWidgets::Panel(o, "Face", {0.5f, 0.5f}, size, color, {0, 0}, radius);
    return o;
}

ds::Animator& Animated(ds::GameObject& o) {
    return o.AddComponent<ds::Animator>();
}

ds::GameObject& Title(ds::GameObject& root, const std::string& name, const std::string& text,
                      vec2 anchor, vec2 position, ds::Ref<ds::Text>* label = nullptr) {
    // The radius of 65 is half the height of 130, which gives the pill fully round ends.
    ds::GameObject& pill = Card(root, name, anchor, {860, 130}, HudStyle::Pill(), position, 65);
    ds::Text& t = HudWidgets::Label(pill, "Text", text, 68, {0.5f, 0.5f}, {820, 120},
                                    HudStyle::Ink(), {0, 0}, false);
    t.bold = true;
    // Optional way out for callers that need to change the text later; the colour title uses it.
    if (label)
        *label = &t;
    return pill;
}

ds::GameObject& NextButton(ds::GameObject& root, const std::string& name,
                           std::function<void()> onClick) {
    ds::Button& b = SoftShapes::RaisedButton(root, name, Text("levelPrep.next"), {0.5f, 0.0f},
                                             {460, 150}, HudStyle::Coral(), {0, 170});
    // The label is found by its child name, \"Text\". If there is no such child the button keeps
    // its own text style and still works.
    if (auto* label = b.gameObject().FindChild("Text"))
        if (auto* t = label->GetComponent<ds::Text>()) {
            t->fontSize = 72;
            t->bold = true;
        }
    b.gameObject().AddComponent<ButtonSoundPlayer>();
    Animated(b.gameObject());
    // The subscription is kept with the button here, while the hold area and the hole sizes keep
    // theirs with the screen.
    HudWidgets::KeepSubscription(b, b.onClick.Subscribe(std::move(onClick)));
    return b.gameObject();
}

// A card along the bottom with a sideways-scrolling row; returns the row.
ds::GameObject& ScrollRow(ds::GameObject& card, float height) {
    ds::RectTransform& view =
        ds::UIFactory::CreateRect(card, "Viewport", {0.5f, 0.5f}, {960, height});
    view.gameObject().AddComponent<ds::RectMask>();
    // Fully transparent: the image is there to give a drag between the items something to hit.
    view.gameObject().AddComponent<ds::UIImage>().color = {1, 1, 1, 0};
    ds::RectTransform& content =
        ds::UIFactory::CreateRect(view.gameObject(), "Content", {0.0f, 0.5f}, {960, height});
    // With both anchor and pivot on the left edge, the row starts at the viewport's left side and
    // extra width goes to the right, where scrolling can reach it.
    content.pivot = {0.0f, 0.5f};
    content.SetAnchoredPosition({0.0f, 0.0f});
    auto& row = content.gameObject().AddComponent<ds::HorizontalLayoutGroup>();
    row.childAlignment = ds::TextAnchor::MiddleLeft;
    // With 150-unit swatches at this spacing, four need 60 + 4 × 150 + 3 × 54 = 822 of the 960
    // units, and five need 1026, so the fifth is where scrolling begins to matter.
    row.paddingLeft = row.paddingRight = 30.0f;
    row.spacing = 54.0f;
    auto& scroll = view.gameObject().AddComponent<ds::ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = true;
    scroll.vertical = false;
    return content.gameObject();
}

ds::GameObject& BottomCard(ds::GameObject& root, const std::string& name, float height) {
    // Adding half the height to 360 keeps the lower edge at 360 for every card: a height of 230
    // puts the centre at 475, one of 380 at 550. BannerLift's slack depends on that fixed edge.
    ds::GameObject& card =
        Card(root, name, {0.5f, 0.0f}, {1000, height}, HudStyle::Card(), {0, 360 + height / 2}, 48);
    Animated(card);
    card.AddComponent<FadeOutOnTrigger>();
    return card;
}

// A ring that pulses where the finger should hold.
ds::GameObject& TouchHint(ds::GameObject& root, const std::string& name, vec2 position) {
    ds::GameObject& o =
        ds::UIFactory::CreateRect(root, name, {0.5f, 0.5f}, {170, 170}, position).gameObject();
    // The ring and the dot are children, so the hint's scale moves them together. Build looks the
    // ring up by the name \"InfinityImage\", so the name must match there.
    ds::UIImage& ring =
        ds::UIFactory::CreateImage(o, "InfinityImage", {0.5f, 0.5f}, {170, 170}, {1, 1, 1, 0.9f});
    LazySprite::Icon(ring, "prep:ring", [] { return ChooserArt::Ring(128, 0.14f); });
    // Neither picture catches the pointer, so a press right on the hint goes through to the hold
    // area below it.
    ring.raycastTarget = false;
    ds::UIImage& dot =
        ds::UIFactory::CreateImage(o, "Finger", {0.5f, 0.5f}, {70, 70}, {1, 1, 1, 0.95f});
    LazySprite::Rounded(dot, {70, 70}, 35);
    dot.raycastTarget = false;
    // The animator must come before HoldHint, which looks for it in its Awake.
    Animated(o);
    o.AddComponent<HoldHint>();
    return o;
}

// The skin list on the store's cells: owned skins and the ones a video claims. A pick hangs the
// skin in the set piece and, in improved mode, moves on by itself.
void SkinList(ds::GameObject& card, ds::GameObject& row, ChooserUiV2& screen,
              LevelPreparation* prep, Menu* menu) {
    // The list sits on the card while its cells go into the scrolling row. Both menu and prep may
    // be null: without a menu there is no popup and no coin or floor refresh, and without a set
    // piece a placed skin changes nothing there.
    auto& items = card.AddComponent<BucketItemsUI>();
    items.ItemsPanel = &row;
    items.ItemTemplate = &StoreCells::ItemCell;
    items.UnlockFxTemplate = &StoreCells::UnlockFx;
    items.RootUIObject = &screen.gameObject();
    if (menu && menu->adNotReadyPopup)
        items.AdNotReadyTemplate = menu->adNotReadyPopup;
    items.currentLocation = "prelevel-bucket";
    // The callback holds a Ref instead of the raw pointer and checks it when it runs, so a skin
    // placed after the set piece is gone does nothing.
    ds::Ref<LevelPreparation> set(prep);
    items.onSkinPlaced = [set] {
        if (LevelPreparation* p = set.get())
            p->SetPaintingObject();
    };
    // The screen is captured by reference, which relies on the list living under the screen's own
    // root object.
    items.onPlayerChoice = [&screen](const std::string& name) { screen.ChooseItemWithDelay(name); };
    if (menu) {
        items.updateMenuCoins = [menu] { menu->UpdateCoinsText(); };
        items.updateMenuFloor = [menu] { menu->UpdateFloor(); };
    }
}

}  // namespace

void ChooserUiV2View::Register() {
    PreparationDebugCommands::Register();
    // The panel callback drops the reference Build returns; that result is for callers that build
    // the screen directly.
    MenuPanels::Register(
        MenuPanels::ChooserV2,
        [](ds::GameObject& panel, const MenuPanelHost& host) { Build(panel, host); });
}

ChooserUiV2& ChooserUiV2View::Build(ds::GameObject& root, const MenuPanelHost& host) {
    auto& screen = root.AddComponent<ChooserUiV2>();
    Menu* menu = host.menu;
    // The set piece component sits on the menu's preparation camera object. A missing menu, camera
    // or component each ends in a null prep, which the code below accepts.
    LevelPreparation* prep =
        menu && menu->CameraLevelPreperationPhase
            ? menu->CameraLevelPreperationPhase->GetComponent<LevelPreparation>()
            : nullptr;
    screen.levelPreparation = prep;
    screen.services = menu ? menu->services : nullptr;
    if (menu) {
        screen.blackOverlay = menu->blackOverlay;
        screen.levelPreparationCamera = menu->CameraLevelPreperationPhase;
        if (menu->adNotReadyPopup)
            screen.adNotReadyTemplate = menu->adNotReadyPopup;
    }

    // The press-and-hold area: everything not covered by a widget.
    ds::GameObject& input = ds::UIFactory::CreateStretched(root, "HoldArea").gameObject();
    // Transparent, but still a target for the pointer. The area is made before the other widgets
    // so that they lie over it and get their own clicks; made last, it would cover them.
    input.AddComponent<ds::UIImage>().color = {1, 1, 1, 0};
    auto& press = input.AddComponent<ds::PointerListener>();
    HudWidgets::KeepSubscription(
        screen, press.onDown.Subscribe(
                    [&screen](const ds::PointerEventData& e) { screen.OnPointerDown(e); }));
    HudWidgets::KeepSubscription(
        screen,
        press.onUp.Subscribe([&screen](const ds::PointerEventData& e) { screen.OnPointerUp(e); }));

    // Step markers and the slider at the top.
    ds::GameObject& steps =
        ds::UIFactory::CreateRect(root, "ProgressDots", {0.5f, 1.0f}, {520, 80}, {0, -200})
            .gameObject();
    // The line is 420 long and so runs from the centre of the first marker to the centre of the
    // last: the markers stand at -210, -70, 70 and 210. It is made first so that the markers are
    // drawn over it.
    SoftShapes::Bar(steps, "Line", {420, 10}, {1, 1, 1, 0.9f}, {0, 0});
    ProgressDot* dots[4] = {};
    for (int i = 0; i < 4; ++i)
        dots[i] = &ProgressDot::Create(steps, "ProgressDot" + std::to_string(i), {0.5f, 0.5f}, 64,
                                       {-210.0f + 140.0f * i, 0.0f});
    screen.progressDot = dots[0];
    screen.progressDot1 = dots[1];
    screen.progressDot2 = dots[2];
    screen.progressDot3 = dots[3];

    ds::GameObject& slider =
        Card(root, "ProgressSlider", {0.5f, 1.0f}, {720, 56}, HudStyle::Pill(), {0, -300}, 28);
    // Starts clear and empty, so nothing shows inside the bar until the screen gives it a colour
    // and an amount. At 696 by 36 it leaves a rim of 12 at the ends and 10 above and below.
    ds::UIImage& fill =
        ds::UIFactory::CreateImage(slider, "Fill", {0.5f, 0.5f}, {696, 36}, {1, 1, 1, 0});
    LazySprite::Rounded(fill, {696, 36}, 18);
    fill.filled = true;
    fill.fillMethod = ds::UIImage::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    fill.raycastTarget = false;
    screen.progressSlider = &slider;
    screen.progressFillImage = &fill;

    // The agent asks for the next level's colours.
    ds::GameObject& agent =
        ds::UIFactory::CreateRect(root, "AgentContainer", {0.5f, 1.0f}, {960, 240}, {0, -470})
            .gameObject();
    // AgentMove fades this group and doesn't create one, so without it the card would stay in
    // view.
    agent.AddComponent<ds::CanvasGroup>();
    Animated(agent);
    agent.AddComponent<AgentMove>();
    ds::UIImage& face = ds::UIFactory::CreateImage(agent, "AgentImage", {0.0f, 0.5f}, {200, 200},
                                                   ds::Color::White(), {120, 0});
    face.raycastTarget = false;
    ds::GameObject& bubble =
        Card(agent, "AgentBubble", {0.0f, 0.5f}, {360, 200}, HudStyle::Card(), {430, 0}, 40);
    ds::UIImage& canvas = ds::UIFactory::CreateImage(bubble, "NextLevelCanvas", {0.5f, 0.5f},
                                                     {110, 140}, ds::Color::White(), {-70, 0});
    canvas.raycastTarget = false;
    LazySprite::Rounded(canvas, {110, 140}, 10);
    ds::UIImage& paint1 = ds::UIFactory::CreateImage(bubble, "NextLevelPaint1", {0.5f, 0.5f},
                                                     {80, 80}, ds::Color::White(), {50, 30});
    ds::UIImage& paint2 = ds::UIFactory::CreateImage(bubble, "NextLevelPaint2", {0.5f, 0.5f},
                                                     {80, 80}, ds::Color::White(), {95, -30});
    for (ds::UIImage* p : {&paint1, &paint2}) {
        LazySprite::Rounded(*p, {80, 80}, 40);
        p->raycastTarget = false;
    }
    // An empty holder at the agent's position, with no picture of its own.
    ds::GameObject& vip =
        ds::UIFactory::CreateRect(root, "VipAgentContainer", {0.5f, 1.0f}, {10, 10}, {0, -470})
            .gameObject();
    screen.agentContainer = &agent;
    screen.vipAgentContainer = &vip;
    screen.agentBubble = &bubble;
    screen.agentImage = &face;
    screen.NextLevelCanvas = &canvas;
    screen.NextLevelPaint1 = &paint1;
    screen.NextLevelPaint2 = &paint2;
    if (menu) {
        // Without a menu these sprites stay unset, and the canvas in the bubble keeps the plain
        // rounded shape given above.
        screen.canvasSprites = menu->canvasSprites;
        screen.paintColorCircleStroke = menu->paintColorCircleStroke;
        screen.paintColorCircleNoStroke = menu->paintColorCircleNoStroke;
    }
    // An odd level number is asked by the woman, an even one by the man. The pictures are made
    // once a graphics context is up, so the face is chosen here rather than by sprite.
    const auto level = ProgressHelper::Instance().GetCurrentLevel();
    // Level 7 gives the woman and level 8 the man; with no current level row it is the woman. This
    // is decided once per build. The picture lambda takes the flag by value because it can run
    // after Build has returned.
    const bool female = !level || level->levelNumber % 2 != 0;
    LazySprite::Icon(face, female ? "prep:agent-female" : "prep:agent-male",
                     [female] { return ChooserArt::Agent(256, female); });

    // Stage 1: colours.
    ds::GameObject& colours = BottomCard(root, "ColorsRootContainer", kRowHeight);
    screen.colorsRootContainer = &colours;
    screen.colorsContainer = &ScrollRow(colours, kRowHeight);
    screen.colorTemplate = [](ds::GameObject& parent) -> ColorPickV2& {
        // The name takes the number of children already in the row, so the first swatch in an
        // empty row is ColorPick0.
        return ColorPickV2::Create(parent, "ColorPick" + std::to_string(parent.ChildCount()),
                                   kSwatch);
    };
    ds::Ref<ds::Text> colourTitle;
    screen.selectColorTextContainer =
        &Title(root, "SelectColorTextContainer", Text("colorselect.title.selectColor"),
               {0.5f, 0.0f}, {0, 360 + kRowHeight + 95}, &colourTitle);
    // Read only after Title has run, since Title fills the Ref through its pointer.
    screen.selectColorText = colourTitle;
    screen.selectColorNextButton = &NextButton(
        root, "SelectColorNextButton", [&screen] { screen.OnSelectColorNextButtonPressed(); });

    // Stage 2: hold to pour.
    // Anchored a quarter in from the left: the drill stage moves it to (270, -300), the middle
    // of the screen, beside the drill.
    ds::GameObject& hold =
        Title(root, "PressAndHoldText", Text("levelPrep.pressAndHold"), {0.25f, 0.5f}, {270, -560});
    // On a canvas 1080 units wide the anchor lies at 270 and the offset adds 270, which puts the
    // pill's centre at 540, the middle. The animator again goes on before HoldHint.
    Animated(hold);
    hold.AddComponent<HoldHint>();
    screen.pressAndHoldText = &hold;
    ds::GameObject& pourHint = TouchHint(root, "TutorialInfinity", {0, -330});
    screen.tutorialInfinity = &pourHint;
    // The ring is handed over separately from the whole hint, so the screen can reach it without
    // the finger dot.
    screen.infinityImage = pourHint.FindChild("InfinityImage");

    // Stage 3: skins.
    ds::GameObject& skins = BottomCard(root, "SkinsContainerRoot", 380);
    // The row is 20 lower than its card of 380, which leaves 10 free above and below the cells.
    SkinList(skins, ScrollRow(skins, 360), screen, prep, menu);
    screen.skinsContainerRoot = &skins;
    screen.selectSkinTextContainer =
        &Title(root, "SelectSkinTextContainer", Text("levelPrep.selectSkin"), {0.5f, 0.0f},
               {0, 360 + 380 + 95});
    screen.selectSkinNextButton = &NextButton(
        root, "SelectSkinNextButton", [&screen] { screen.OnSelectSkinNextButtonPressed(); });

    // Stage 4: hole sizes.
    ds::GameObject& holes = BottomCard(root, "HoleSizesContainerRoot", 330);
    const char* labels[3] = {"levelPrep.hole.small", "levelPrep.hole.medium",
                             "levelPrep.hole.large"};
    const HoleSize sizes[3] = {HoleSize::Small, HoleSize::Medium, HoleSize::Large};
    const char* names[3] = {"SmallHole", "MediumHole", "LargeHole"};
    HoleSizeScript* buttons[3] = {};
    for (int i = 0; i < 3; ++i) {
        // Slots stand at x -300, 0 and 300. Each spans -95 to 145 in height and its label -145 to
        // -85, so the card's 330 units keep a margin of 20 at the top and bottom.
        const vec2 at{-300.0f + 300.0f * i, 25.0f};
        ds::GameObject& slot =
            ds::UIFactory::CreateRect(holes, std::string("Hole") + std::to_string(i + 1),
                                      {0.5f, 0.5f}, {240, 240}, at)
                .gameObject();
        buttons[i] = &HoleSizeScript::Create(slot, names[i], sizes[i], 200);
        ds::Text& label = HudWidgets::Label(holes, "Label", Text(labels[i]), 44, {0.5f, 0.5f},
                                            {280, 60}, HudStyle::Ink(), at + vec2(0, -140), false);
        label.bold = true;
        // A copy for each pass of the loop, captured by value because the click comes long after
        // the loop has ended. The screen gets 1 for small, 2 for medium and 3 for large.
        const int size = i + 1;
        if (ds::Button* b = buttons[i]->button.get())
            HudWidgets::KeepSubscription(
                screen, b->onClick.Subscribe([&screen, size] { screen.SetHoleSize(size); }));
    }
    screen.holeSizesContainerRoot = &holes;
    screen.smallHoleSize = buttons[0];
    screen.mediumHoleSize = buttons[1];
    screen.largeHoleSize = buttons[2];
    screen.selectHoleSizeTextContainer =
        &Title(root, "SelectHoleSizeTextContainer", Text("levelPrep.selectHoleSize"), {0.5f, 0.0f},
               {0, 360 + 330 + 95});
    screen.selectHoleSizeNextButton = &NextButton(root, "SelectHoleSizeNextButton", [&screen] {
        screen.OnSelectHoleSizeNextButtonPressed();
    });

    // Stage 5: hold to drill.
    screen.tutorialDrill = &TouchHint(root, "TutorialDrill", {-300, -120});

    // Portrait: the stack along the bottom, above the banner. Landscape: the stack in a column
    // at the right and the agent at the top left, so the set piece keeps the middle.
    auto& lift = root.AddComponent<BannerLift>();
    auto& dock = root.AddComponent<LandscapeDock>();
    // Skips null objects and objects without a RectTransform. It refers to the local dock by
    // reference and is used only within Build.
    const auto dockAt = [&dock](ds::GameObject* o, vec2 anchor, vec2 position) {
        if (auto* rect = o ? o->GetComponent<ds::RectTransform>() : nullptr)
            dock.Add(*rect, anchor, position, 1.0f);
    };
    const vec2 right{1.0f, 0.5f};
    constexpr float kColumn = -580.0f;
    // The heights repeat those given to BottomCard above. Change both together, or the docked
    // title will sit at the wrong distance from its card.
    const struct {
        ds::GameObject *card, *title, *next;
        float height;
    } stages[] = {
        {&colours, screen.selectColorTextContainer.get(), screen.selectColorNextButton.get(),
         kRowHeight},
        {&skins, screen.selectSkinTextContainer.get(), screen.selectSkinNextButton.get(), 380.0f},
        {&holes, screen.selectHoleSizeTextContainer.get(), screen.selectHoleSizeNextButton.get(),
         330.0f}};
    for (const auto& stage : stages) {
        // The positions are recorded for the lift before the same widget is given to the dock, so
        // the portrait places are what it remembers. Only the Next button is marked lowest and
        // rises by the full lift.
        lift.Add(*stage.card, false);
        lift.Add(*stage.title, false);
        lift.Add(*stage.next, true);
        dockAt(stage.card, right, {kColumn, 0.0f});
        // Keeps the portrait spacing: the title's centre is 95 above the card's top edge, which
        // leaves 30 between the pill and the card.
        dockAt(stage.title, right, {kColumn, stage.height / 2 + 95.0f});
        // The button's top edge is at -225 and the tallest card, the skins at 380, ends at -190,
        // so 35 units stay free. A card taller than 450 would run into the button.
        dockAt(stage.next, right, {kColumn, -300.0f});
    }
    // Centred at 540 and 960 wide, the agent spans 60 to 1020 from the left edge. The empty holder
    // gets the same place so the two stay together.
    dockAt(&agent, {0.0f, 1.0f}, {540.0f, -300.0f});
    dockAt(&vip, {0.0f, 1.0f}, {540.0f, -300.0f});

    // Close: back to the start screen.
    SoftShapes::CloseButton(root, {-80, -200}, host.close);
    return screen;
}

}  // namespace game
