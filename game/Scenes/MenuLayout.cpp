/*
 * Builds the menu's two faces, the start screen and the claim screen, and stores the widgets that
 * Menu later fills, shows or hides in its fields. Small helpers make pills, coins, badges and
 * labels, and the screen builders combine them and bind clicks to Menu's member functions.
 * Alternatives such as the normal, bonus and VIP sets are all created up front in overlapping
 * groups, so showing one means hiding the others. Within a screen the widgets come first, then the
 * landscape positions, then the lift above the banner, because the later steps read references and
 * positions set by the earlier ones. Several lookups go by child name, so names here are part of
 * the wiring.
 */
#include "game/Scenes/MenuLayout.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Data/ProgressHelper.h"
#include "game/Localization/Localization.h"
#include "game/Managers/SessionServices.h"
#include "game/Other/OutlineShapes.h"
#include "game/UI/ButtonSoundPlayer.h"
#include "game/UI/CoinsBadge.h"
#include "game/UI/HudStyle.h"
#include "game/UI/HudWidgets.h"
#include "game/UI/KeepAboveBanner.h"
#include "game/UI/LandscapeDock.h"
#include "game/UI/Menu.h"
#include "game/UI/MenuPanels.h"
#include "game/UI/ProgressBar.h"
#include "game/UI/PulseAnimator.h"
#include "game/UI/RoundedSprite.h"
#include "game/UI/SafeArea.h"
#include "game/UI/SoftShapes.h"
#include "game/UI/Store/MenuLoopButtons.h"
#include "game/UI/UITextures.h"
#include "game/Utils/DestroyWithDelay.h"

namespace game {

namespace {

using ds::Color;
using glm::vec2;

// kGold and kGoldDeep form the coin's face and ring; kVip marks the crazy and 3D level ribbons and
// the VIP buttons, so those read as one family.
constexpr Color kGold{1.0f, 0.78f, 0.26f, 1.0f};
constexpr Color kGoldDeep{0.93f, 0.60f, 0.16f, 1.0f};
constexpr Color kVip{0.55f, 0.36f, 0.90f, 1.0f};

// Labels start empty: a caller sets the words itself, or they are filled in after the build.
ds::Text& Label(ds::GameObject& parent, const std::string& name, float size, vec2 anchor, vec2 box,
                Color color, vec2 position, bool shadow = false) {
    ds::Text& t = HudWidgets::Label(parent, name, "", size, anchor, box, color, position, shadow);
    return t;
}

// A gold coin: a disc with a deeper rim and a shine.
ds::UIImage& Coin(ds::GameObject& parent, const std::string& name, vec2 anchor, float size,
                  vec2 position) {
    // Ray casts are off on all three discs, so a coin never takes a tap meant for what lies under
    // it.
    ds::UIImage& coin =
        ds::UIFactory::CreateImage(parent, name, anchor, {size, size}, kGold, position);
    coin.raycastTarget = false;
    LazySprite::Icon(coin, "coin", [] { return ProceduralSprites::Circle(128); });
    // Three nested discs make the coin. Both inner sizes are fractions of the full size, not of
    // each other: at 92 the deep ring is about 57 across and the face 46, which leaves a rim of
    // about 5.5 showing.
    ds::UIImage& inner = ds::UIFactory::CreateImage(coin.gameObject(), "Inner", {0.5f, 0.5f},
                                                    {size * 0.62f, size * 0.62f}, kGoldDeep);
    inner.raycastTarget = false;
    LazySprite::Icon(inner, "coin", [] { return ProceduralSprites::Circle(128); });
    ds::UIImage& face = ds::UIFactory::CreateImage(inner.gameObject(), "Face", {0.5f, 0.5f},
                                                   {size * 0.5f, size * 0.5f}, kGold);
    face.raycastTarget = false;
    LazySprite::Icon(face, "coin", [] { return ProceduralSprites::Circle(128); });
    return coin;
}

ds::Button& Pill(Menu& menu, ds::GameObject& parent, const std::string& name, vec2 anchor,
                 vec2 size, Color color, vec2 position, void (Menu::*handler)()) {
    ds::Button& b = HudWidgets::PillButton(parent, name, "", anchor, size, color, position);
    b.gameObject().AddComponent<ButtonSoundPlayer>();
    // A null handler gives a button that makes its sound but is not bound to the menu. The member
    // pointer is copied into the callback, while the menu is held by reference and must outlive
    // the binding.
    if (handler)
        menu.Bind(b, [&menu, handler] { (menu.*handler)(); });
    return b;
}

// An empty container stretched over its parent. Children can anchor to the parent's edges as if
// they were placed there directly, and the whole set can be switched with one SetActive.
ds::GameObject& Group(ds::GameObject& parent, const std::string& name) {
    return ds::UIFactory::CreateStretched(parent, name).gameObject();
}

ds::GameObject& Badge(ds::GameObject& button, const std::string& name) {
    // Anchored to the top right corner and pulled 10 inwards on both axes, so the dot follows the
    // corner whatever the size of its parent. The returned object is what the menu switches on and
    // off.
    ds::UIImage& dot = ds::UIFactory::CreateImage(button, name, {1.0f, 1.0f}, {46, 46},
                                                  HudStyle::Coral(), {-10, -10});
    dot.raycastTarget = false;
    LazySprite::Icon(dot, "circle", [] { return ProceduralSprites::Circle(128); });
    ds::Text& mark = ds::UIFactory::CreateText(dot.gameObject(), "Mark", "!", 36, {0.5f, 0.5f},
                                               {46, 46}, Color::White());
    mark.bold = true;
    return dot.gameObject();
}

// The round buttons of the top bar: an icon drawn from bars on a white disc.
ds::Button& RoundButton(Menu& menu, ds::GameObject& parent, const std::string& name, float x,
                        Color accent, void (Menu::*handler)()) {
    // The anchor is the top right corner, so x is negative. The callers step by 154 (-96, -250,
    // -404), which leaves 22 between buttons 132 wide.
    ds::Button& b =
        Pill(menu, parent, name, {1.0f, 1.0f}, {132, 132}, HudStyle::Card(), {x, -96}, handler);
    ds::GameObject& icon =
        ds::UIFactory::CreateRect(b.gameObject(), "Icon", {0.5f, 0.5f}, {100, 100}).gameObject();
    // The icon is picked by the object's name: renaming a button changes its drawing, and a name
    // other than these two gets the picture frame.
    if (name == "SettingsButton") {
        // Each bar sticks out on both sides of the hub, so four bars turned by 0, 45, 90 and 135
        // degrees give eight teeth. They reach 42 from the centre and the hub covers the first 30.
        for (int i = 0; i < 4; ++i)
            SoftShapes::Bar(icon, "Tooth", {18, 84}, accent, {0, 0}, i * 45.0f);
        ds::UIImage& hub =
            HudWidgets::Icon(icon, "Hub", "circle", {0.5f, 0.5f}, {60, 60}, accent, {0, 0});
        // The hole is a disc in the button's own colour, not a real cut-out, so it has to match
        // the card colour given to Pill above.
        HudWidgets::Icon(hub.gameObject(), "Hole", "circle", {0.5f, 0.5f}, {26, 26},
                         HudStyle::Card(), {0, 0});
    } else if (name == "StoreButton") {
        SoftShapes::Bar(icon, "Bag", {64, 54}, accent, {0, -12});
        // The handle's three bars overlap each other and the top of the bag, so no gap shows
        // between the pieces.
        SoftShapes::Bar(icon, "HandleLeft", {10, 30}, accent, {-16, 24});
        SoftShapes::Bar(icon, "HandleRight", {10, 30}, accent, {16, 24});
        SoftShapes::Bar(icon, "HandleTop", {42, 10}, accent, {0, 36});
    } else {
        SoftShapes::Bar(icon, "Frame", {76, 62}, accent, {0, 0});
        // The inner bar is 16 smaller each way, which leaves an 8 wide frame. The hill is a square
        // turned by 45 degrees so that a corner points up.
        SoftShapes::Bar(icon, "Inside", {60, 46}, HudStyle::Card(), {0, 0});
        SoftShapes::Bar(icon, "HillA", {30, 30}, HudStyle::Mint(), {-10, -10}, 45);
        HudWidgets::Icon(icon, "Sun", "circle", {0.5f, 0.5f}, {14, 14}, kGold, {16, 10});
    }
    return b;
}

// The coin counter is parented to the canvas and the round buttons to the start screen, so hiding
// the start screen takes the buttons away and leaves the counter.
void TopBar(Menu& menu, ds::GameObject& canvas, ds::GameObject& startScreen) {
    // The coin counter stays on both faces; the coins fly into its icon.
    ds::GameObject& coins =
        ds::UIFactory::CreateRect(canvas, "CoinsUI", {0.0f, 1.0f}, {330, 112}, {200, -96})
            .gameObject();
    HudWidgets::Panel(coins, "Pill", {0.5f, 0.5f}, {330, 112}, HudStyle::Pill(), {0, 0}, 56);
    ds::UIImage& icon = Coin(coins, "CoinIcon", {0.0f, 0.5f}, 92, {58, 0});
    ds::Text& text =
        Label(coins, "CoinsText", 58, {0.5f, 0.5f}, {210, 100}, HudStyle::Ink(), {40, 0});
    text.bold = true;
    auto& badge = coins.AddComponent<CoinsBadge>();
    badge.CoinImage = &icon;
    badge.CoinsText = &text;
    menu.CoinsUI = &coins;
    menu.coinsBadge = &badge;

    // The buttons get a group of their own. The store and gallery badges are children of their
    // buttons and move and hide with them.
    ds::GameObject& bar = Group(startScreen, "TopButtons");
    RoundButton(menu, bar, "SettingsButton", -96, HudStyle::InkSoft(), &Menu::ShowSettings);
    ds::Button& store =
        RoundButton(menu, bar, "StoreButton", -250, HudStyle::Coral(), &Menu::ShowStore);
    menu.StoreNewItemBadge = &Badge(store.gameObject(), "StoreNewItemBadge");
    ds::Button& gallery =
        RoundButton(menu, bar, "GalleryButton", -404, HudStyle::Sky(), &Menu::ShowGallery);
    menu.GalleyNewBadge = &Badge(gallery.gameObject(), "GalleyNewBadge");
}

// A swatch of paint: a disc, with a rim when the colour is pale.
ds::UIImage& Swatch(ds::GameObject& parent, const std::string& name, vec2 position) {
    // White is a neutral tint: the sprite shows unchanged until the menu gives the swatch its
    // paint colour.
    ds::UIImage& s = ds::UIFactory::CreateImage(parent, name, {0.5f, 0.5f}, {110, 110},
                                                Color::White(), position);
    s.raycastTarget = false;
    s.preserveAspect = true;
    return s;
}

// Fills the card with four alternative contents stacked in nearly the same place: the normal
// preview and the bonus, crazy and 3D ribbons. Choosing which one is visible is left to the menu,
// through the references stored here.
void Previews(Menu& menu, ds::GameObject& card) {
    const Localization& loc = Localization::Instance();
    ds::GameObject& normal = ds::UIFactory::CreateRect(card, "NextLevelDialogObject", {0.5f, 0.5f},
                                                       {560, 240}, {-110, -6})
                                 .gameObject();
    ds::UIImage& canvas = ds::UIFactory::CreateImage(normal, "NextLevelCanvas", {0.5f, 0.5f},
                                                     {150, 190}, Color::White(), {-170, 0});
    canvas.preserveAspect = true;
    canvas.raycastTarget = false;
    menu.NextLevelCanvas = &canvas;
    menu.NextLevelPaint1 = &Swatch(normal, "NextLevelPaint1", {0, 0});
    menu.NextLevelPaint2 = &Swatch(normal, "NextLevelPaint2", {130, 0});
    menu.NextLevelDialogObject = &normal;
    // Sprites are made only when UI textures are available; otherwise the menu's sprite fields
    // stay as they were and the layout is still built.
    if (UITextures::Available()) {
        for (int s = 0; s < 5; ++s) {
            // The index doubles as the CanvasShape value, so the five entries follow the enum's
            // order. It is part of the sprite's key too, which keeps the shapes from sharing one
            // picture. The 150 by 190 size matches the NextLevelCanvas widget.
            menu.canvasSprites[s] =
                ProceduralSprites::Sprite("menu:canvas-shape:" + std::to_string(s), [s] {
                    const OutlinePair pair =
                        OutlineShapes::Make(static_cast<CanvasShape>(s), 150, 190);
                    return OutlineShapes::Tinted(pair.outline, Color::White());
                });
        }
        menu.paintColorCircleStroke = ProceduralSprites::Sprite("menu:swatch-ring", [] {
            // The pixels run from 0 to 127, so the centre lies between two of them at 63.5.
            ds::Image ring = ProceduralSprites::Circle(128);
            // The stroked swatch: a soft grey rim around the colour.
            for (int y = 0; y < ring.height; ++y) {
                for (int x = 0; x < ring.width; ++x) {
                    const float dx = x - 63.5f, dy = y - 63.5f;
                    const float r = std::sqrt(dx * dx + dy * dy);
                    std::uint8_t* p =
                        &ring.pixels[(static_cast<std::size_t>(y) * ring.width + x) * 4];
                    // Recolours the band between radius 54 and 64. On row 63, the pixel at x 5 is
                    // about 58.5 from the centre and turns grey, while x 100 is about 36.5 away
                    // and stays as it was. Alpha, the fourth byte, is left alone, so the disc
                    // keeps its edge.
                    if (r > 54 && r < 64)
                        p[0] = p[1] = p[2] = 170;
                }
            }
            return ring;
        });
        menu.paintColorCircleNoStroke =
            ProceduralSprites::Sprite("icon:circle", [] { return ProceduralSprites::Circle(128); });
    }
    // Makes one ribbon with its title and returns the object for the menu to keep. The crazy and
    // 3D ribbons share their text and colour and differ only in the object, so each can be
    // switched separately.
    auto special = [&](const char* name, const std::string& title, Color color) {
        ds::GameObject& o =
            ds::UIFactory::CreateRect(card, name, {0.5f, 0.5f}, {600, 260}, {-100, 0}).gameObject();
        HudWidgets::Panel(o, "Ribbon", {0.5f, 0.5f}, {560, 150}, color, {0, 0}, 40);
        ds::Text& t = Label(o, "Title", 70, {0.5f, 0.5f}, {520, 140}, Color::White(), {0, 0}, true);
        t.text = title;
        t.bold = true;
        return &o;
    };
    menu.BonusNextLevelDialogObject =
        special("BonusNextLevelDialogObject", loc.GetString("menu.bonusLevel"), HudStyle::Mint());
    menu.CrazyNextLevelDialogObject =
        special("CrazyNextLevelDialogObject", loc.GetString("game.crazyCoolLevel"), kVip);
    menu.Painting3DNextLevelDialogObject =
        special("Painting3DNextLevelDialogObject", loc.GetString("game.crazyCoolLevel"), kVip);
    // Pairs each video field with the ribbon its icon belongs on. The loop has to follow the
    // assignments above, since it reads the parents back from the menu and dereferences them.
    for (const auto& [ref, parent] :
         {std::pair{&menu.CrazyNextLevelVideoObject, menu.CrazyNextLevelDialogObject.get()},
          std::pair{&menu.Crazy3DNextLevelVideoObject,
                    menu.Painting3DNextLevelDialogObject.get()}}) {
        ds::UIImage& play = HudWidgets::Icon(*parent, "Video", "play", {0.5f, 0.0f}, {70, 70},
                                             Color::White(), {0, 40});
        play.gameObject().AddComponent<PulseAnimator>();
        *ref = &play.gameObject();
    }
}

// Builds the reward column on the card's right edge and hands its moving parts to a ProgressBar
// component, which the menu then drives.
void ProgressColumn(Menu& menu, ds::GameObject& card) {
    ds::GameObject& container =
        ds::UIFactory::CreateRect(card, "ProgressBarContainer", {1.0f, 0.5f}, {200, 400}, {-124, 0})
            .gameObject();
    // Two lines tall, so a long caption ("Nächste Belohnung") wraps instead of shrinking.
    ds::Text& caption =
        Label(container, "Text", 28, {0.5f, 1.0f}, {220, 70}, HudStyle::InkSoft(), {0, -36});
    caption.bold = true;
    HudWidgets::Panel(container, "Track", {0.5f, 0.5f}, {56, 150}, {0.92f, 0.90f, 0.88f, 1},
                      {0, -50}, 28);
    // The track is fetched back by name and used unchecked, so this name must stay the same as the
    // one given to Panel.
    ds::GameObject& track = *container.FindChild("Track");
    ds::UIImage& fill = ds::UIFactory::CreateImage(track, "Fill", {0.5f, 0.0f}, {0, 0}, kGold);
    fill.raycastTarget = false;
    auto* fillRect = fill.gameObject().GetComponent<ds::RectTransform>();
    // A lower anchor in the track's bottom left corner and a pivot on the bottom edge let the fill
    // rise from the floor of the track instead of growing from its middle.
    fillRect->anchorMin = {0.0f, 0.0f};
    fillRect->pivot = {0.5f, 0.0f};
    ds::Text& percent =
        Label(container, "Percent", 38, {0.5f, 0.0f}, {180, 50}, HudStyle::Ink(), {0, 36});
    percent.bold = true;
    ds::GameObject& icons =
        ds::UIFactory::CreateRect(container, "Icon", {0.5f, 1.0f}, {90, 90}, {0, -120})
            .gameObject();
    auto& bar = container.AddComponent<ProgressBar>();
    bar.progressBarYellow = fillRect;
    bar.progressValueText = &percent;
    bar.iconContainer = &icons;
    // Templates receive a bare object, so they add the RectTransform and the image themselves
    // before hanging children on it. The names BucketRoot, PaintBottomImage and PaintTopImage are
    // also used by the bucket template in MainSceneHud.cpp.
    bar.bucketTemplate = [](ds::GameObject& o) {
        o.AddComponent<ds::RectTransform>().sizeDelta = {90, 90};
        o.AddComponent<ds::UIImage>().raycastTarget = false;
        ds::GameObject& root =
            ds::UIFactory::CreateRect(o, "BucketRoot", {0.5f, 0.5f}, {90, 90}).gameObject();
        // The pail spans y -36 to 20. One paint strip covers its foot around -26 and the other its
        // rim around 22.
        SoftShapes::Bar(root, "Pail", {60, 56}, {0.75f, 0.78f, 0.84f, 1}, {0, -8});
        SoftShapes::Bar(root, "PaintBottomImage", {52, 22}, Color::White(), {0, -26});
        SoftShapes::Bar(root, "PaintTopImage", {64, 14}, Color::White(), {0, 22});
    };
    bar.canvasTemplate = [](ds::GameObject& o) {
        o.AddComponent<ds::RectTransform>().sizeDelta = {70, 86};
        o.AddComponent<ds::UIImage>().raycastTarget = false;
    };
    menu.LevelProgressBar = &bar;
    menu.ProgressBarContainer = &container;
}

// Creates three button sets that overlap at the bottom of the screen, one group each for normal,
// bonus and VIP levels. Normal and bonus both lead to the paint selector; the VIP set offers a
// video start and a skip.
void StartButtons(Menu& menu, ds::GameObject& screen) {
    ds::GameObject& normal = Group(screen, "NormalStartButtons");
    ds::Button& start = Pill(menu, normal, "StartLevelButton", {0.5f, 0.0f}, {700, 190},
                             HudStyle::Coral(), {0, 230}, &Menu::ShowPaintSelector);
    ds::Text& startText = Label(start.gameObject(), "Text", 78, {0.5f, 0.5f}, {660, 170},
                                Color::White(), {0, 4}, true);
    startText.bold = true;
    start.gameObject().AddComponent<PulseAnimator>().Scale = {0.04f, 0.04f};
    menu.StartLevelButton = &start;
    menu.NormalStartButtons = &normal;

    ds::GameObject& bonus = Group(screen, "BonusStartButtons");
    // This object and the VIP set's video button have the same name, so a lookup by name has to go
    // through the parent group.
    ds::Button& play = Pill(menu, bonus, "Button Vip RV", {0.5f, 0.0f}, {700, 190},
                            HudStyle::Mint(), {0, 230}, &Menu::ShowPaintSelector);
    ds::GameObject& texts =
        ds::UIFactory::CreateRect(play.gameObject(), "TextParent", {0.5f, 0.5f}, {660, 170})
            .gameObject();
    Label(texts, "Start Text", 76, {0.5f, 0.5f}, {660, 90}, Color::White(), {0, 22}, true).bold =
        true;
    Label(texts, "Bonus Text", 40, {0.5f, 0.5f}, {660, 60}, Color::White(), {0, -48});
    menu.BonusStartButton = &play;
    menu.BonusStartButtons = &bonus;

    ds::GameObject& vip = Group(screen, "VipStartButtons");
    ds::GameObject& holder = Group(vip, "ButtonVipContainer");
    // Centred at 270 and 190 high, it ends at 175; the skip button centred at 110 ends at 165 on
    // top. That leaves 10 between them, and the banner spacing further down counts on it.
    ds::Button& watch = Pill(menu, holder, "Button Vip RV", {0.5f, 0.0f}, {700, 190}, kVip,
                             {0, 270}, &Menu::ShowRVAndStartVipGame);
    HudWidgets::Icon(watch.gameObject(), "VideoIcon", "play", {0.0f, 0.5f}, {80, 80},
                     Color::White(), {90, 0});
    Label(watch.gameObject(), "Start Text", 76, {0.5f, 0.5f}, {520, 170}, Color::White(), {40, 4},
          true)
        .bold = true;
    menu.StartVipLevelButton = &watch;
    ds::Button& skip = Pill(menu, vip, "Button Skip", {0.5f, 0.0f}, {560, 110}, HudStyle::InkSoft(),
                            {0, 110}, &Menu::SkipVipLevel);
    Label(skip.gameObject(), "Text", 44, {0.5f, 0.5f}, {530, 100}, Color::White(), {0, 2});
    menu.SkipVipLevelButton = &skip;
    menu.VipStartButtons = &vip;
}

// Lifts an element above the banner at once, so the first frame is laid out (and tapped)
// where the player sees it; stackBelow keeps the room of what is stacked under it.
void KeepAbove(ds::GameObject& o, float stackBelow) {
    // Takes the position the element has at this moment as its resting place, so call it once the
    // element is placed. The object must have a RectTransform, which is used without a check.
    const glm::vec2 base = o.GetComponent<ds::RectTransform>()->anchoredPosition();
    auto& keep = o.AddComponent<KeepAboveBanner>();
    keep.stackBelow = stackBelow;
    keep.SetBase(base);
}

// The start buttons lift clear of the banner, and the next level's card with them: the VIP
// video button keeps the skip button's room under it and the card the room of both buttons,
// so the column rises together.
void KeepStartButtonsAboveBanner(Menu& menu, ds::GameObject& card, ds::GameObject& cardShadow) {
    // These three are the lowest elements of their sets, so they need no room underneath. The
    // references are dereferenced, so StartButtons has to have run.
    for (ds::Button* b :
         {menu.StartLevelButton.get(), menu.BonusStartButton.get(), menu.SkipVipLevelButton.get()})
        KeepAbove(b->gameObject(), 0.0f);
    // The room is the distance from the bottom of the skip button at 55 to the bottom of this one
    // at 175, which is 120.
    KeepAbove(menu.StartVipLevelButton->gameObject(), 120.0f);
    // The card is centred at 620 and 420 high, so its bottom is at 410; less the 55 where the skip
    // button starts, that is 355. If a button or the card moves, work these numbers out again, or
    // the column will close up or overlap when it lifts.
    KeepAbove(card, 355.0f);
    // The shadow hangs 9 below the card.
    KeepAbove(cardShadow, 346.0f);
}

// The order matters: the card comes before its contents, the buttons before the dock and the
// banner step, which reach them through the menu's references.
void StartScreen(Menu& menu, ds::GameObject& canvas) {
    ds::GameObject& screen = Group(canvas, "StartGameUI");
    menu.StartGameUI = &screen;
    TopBar(menu, canvas, screen);
    // The next level's card, above the start buttons.
    ds::GameObject& card = HudWidgets::Panel(screen, "NextLevelCard", {0.5f, 0.0f}, {940, 420},
                                             HudStyle::Card(), {0, 620}, 60);
    ds::Text& title =
        Label(card, "NextLevelTitle", 60, {0.0f, 1.0f}, {520, 80}, HudStyle::Ink(), {300, -60});
    title.bold = true;
    // Left alignment goes with the left-edge anchor: the 520 wide box centred at 300 starts 40
    // inside the card, and titles of different lengths begin at the same place.
    title.alignment = ds::TextAnchor::MiddleLeft;
    menu.nextLevelTitle = &title;
    ds::Text& extra =
        Label(card, "ExtraLoopsText", 38, {0.0f, 0.0f}, {360, 60}, HudStyle::InkSoft(), {220, 50});
    extra.alignment = ds::TextAnchor::MiddleLeft;
    ds::Text& loops =
        Label(card, "LoopsText", 44, {0.0f, 0.0f}, {160, 60}, HudStyle::Coral(), {470, 50});
    loops.bold = true;
    loops.alignment = ds::TextAnchor::MiddleLeft;
    menu.loopsText = &loops;
    MenuLoopButtons::Build(menu, card);
    Previews(menu, card);
    ProgressColumn(menu, card);
    // The badge hangs on the loops text, so it stays at that text's corner wherever the card goes.
    menu.LoopsNewItemBadge = &Badge(loops.gameObject(), "LoopsNewItemBadge");
    StartButtons(menu, screen);
    // On landscape screens the card and the start buttons move right, clear of the figures.
    auto& dock = screen.AddComponent<LandscapeDock>();
    // Returns the RectTransform that each Add below dereferences, so an object without one must
    // not be passed.
    auto rect = [](ds::GameObject* o) { return o->GetComponent<ds::RectTransform>(); };
    dock.Add(*rect(&card), {1.0f, 0.5f}, {-520, 110}, 0.9f);
    // The shadow is a separate object beside the card, found by the panel's name plus "Shadow". It
    // needs its own entry, 9 lower than the card's 110, or it would stay behind when the card
    // moves.
    dock.Add(*rect(screen.FindChild("NextLevelCardShadow")), {1.0f, 0.5f}, {-520, 101}, 0.9f);
    // Clear of the banner along the bottom edge.
    dock.Add(*rect(&menu.StartLevelButton->gameObject()), {1.0f, 0.0f}, {-520, 215}, 0.9f);
    // The bonus button gets the same place as the normal one, since they belong to alternative
    // sets. The VIP pair is stacked in the same column at 290 and 140.
    dock.Add(*rect(&menu.BonusStartButton->gameObject()), {1.0f, 0.0f}, {-520, 215}, 0.9f);
    dock.Add(*rect(&menu.StartVipLevelButton->gameObject()), {1.0f, 0.0f}, {-520, 290}, 0.9f);
    dock.Add(*rect(&menu.SkipVipLevelButton->gameObject()), {1.0f, 0.0f}, {-520, 140}, 0.9f);
    KeepStartButtonsAboveBanner(menu, card, *screen.FindChild("NextLevelCardShadow"));
}

ds::Button& ClaimPill(Menu& menu, ds::GameObject& parent, const std::string& name, Color color,
                      vec2 position, void (Menu::*handler)(), bool video) {
    // The button has two lines, the caption at 36 and the amount at -24. With a video icon at the
    // left edge both lines move 40 to the right to stay clear of it.
    ds::Button& b = Pill(menu, parent, name, {0.5f, 0.0f}, {720, 180}, color, position, handler);
    ds::GameObject& texts =
        ds::UIFactory::CreateRect(b.gameObject(), "TextParent", {0.5f, 0.5f}, {660, 170})
            .gameObject();
    Label(texts, "Text Claim", 40, {0.5f, 0.5f}, {500, 60}, Color::White(),
          {video ? 40.0f : 0.0f, 36}, true);
    Label(texts, "Amount", 66, {0.5f, 0.5f}, {500, 90}, Color::White(), {video ? 40.0f : 0.0f, -24},
          true)
        .bold = true;
    if (video)
        HudWidgets::Icon(b.gameObject(), "VideoIcon", "play", {0.0f, 0.5f}, {80, 80},
                         Color::White(), {100, 0});
    return b;
}

// Gives back two things: the button as the result and its caption through the label reference, so
// the menu can set the text without searching for it.
ds::Button& TextButton(Menu& menu, ds::GameObject& parent, const std::string& name, vec2 position,
                       void (Menu::*handler)(), ds::Ref<ds::Text>& label) {
    ds::Button& b =
        Pill(menu, parent, name, {0.5f, 0.0f}, {620, 96}, {1, 1, 1, 0.82f}, position, handler);
    label =
        &Label(b.gameObject(), "Text", 40, {0.5f, 0.5f}, {600, 90}, HudStyle::InkSoft(), {0, 0});
    return b;
}

// Builds one claim dialog: a thanks bubble at the top and a coin amount near the bottom. The coins
// reference is an output that receives the amount's text. The names Bubble and Amount are the same
// in each dialog, which lets ClaimScreen place all three in one loop.
ds::GameObject& ClaimDialog(Menu& menu, ds::GameObject& screen, const std::string& name,
                            const std::string& thanksName, ds::Ref<ds::Text>& coins) {
    ds::GameObject& dialog = Group(screen, name);
    ds::GameObject& bubble = HudWidgets::Panel(dialog, "Bubble", {0.5f, 1.0f}, {760, 150},
                                               HudStyle::Card(), {0, -300}, 60);
    ds::Text& thanks =
        Label(bubble, thanksName, 60, {0.5f, 0.5f}, {720, 140}, HudStyle::Ink(), {0, 0});
    thanks.bold = true;
    ds::GameObject& amount = HudWidgets::Panel(dialog, "Amount", {0.5f, 0.0f}, {520, 150},
                                               HudStyle::Pill(), {0, 640}, 75);
    Coin(amount, "Coin", {0.0f, 0.5f}, 110, {80, 0});
    ds::Text& value =
        Label(amount, "Coins", 84, {0.5f, 0.5f}, {360, 140}, HudStyle::Ink(), {50, 0});
    value.bold = true;
    coins = &value;
    (void)menu;
    return dialog;
}

// Creates three dialogs for the kinds of level and two button sets, normal and VIP. They overlap,
// and the menu picks what to show through the stored references.
void ClaimScreen(Menu& menu, ds::GameObject& canvas) {
    ds::GameObject& screen = Group(canvas, "EndGameUI");
    menu.EndGameUI = &screen;
    ds::GameObject& normal = ClaimDialog(menu, screen, "endGameDialog", "Thanks", menu.coinsText);
    menu.endGameDialog = &normal;
    // The path depends on the name "Thanks" passed to ClaimDialog just above; the other two
    // dialogs name this text differently. The result is used unchecked.
    menu.endGameThanksText = normal.FindChild("Bubble/Thanks")->GetComponent<ds::Text>();
    // The badge has no shadow of its own: it shows and hides alone.
    ds::UIImage& bonusImage = ds::UIFactory::CreateImage(normal, "endGameBonusDialog", {0.5f, 0.0f},
                                                         {280, 110}, kGold, {300, 770});
    LazySprite::Rounded(bonusImage, {280, 110}, 55);
    ds::GameObject& bonus = bonusImage.gameObject();
    ds::GameObject& bonusTexts =
        ds::UIFactory::CreateRect(bonus, "Texts", {0.5f, 0.5f}, {260, 100}).gameObject();
    (void)bonusTexts;
    Label(bonus, "BonusText", 32, {0.5f, 0.5f}, {260, 40}, Color::White(), {0, 24}, true);
    ds::Text& bonusAmount =
        Label(bonus, "BonusAmount", 46, {0.5f, 0.5f}, {260, 56}, Color::White(), {0, -16}, true);
    bonusAmount.bold = true;
    menu.endGameBonusDialog = &bonus;
    menu.endGameBonusAmountText = &bonusAmount;
    menu.endGameDialogCrazy = &ClaimDialog(menu, screen, "endGameDialogCrazy",
                                           "endGameVipThanksText", menu.coinsTextCrazy);
    menu.endGameDialog3DPainting =
        &ClaimDialog(menu, screen, "endGameDialog3DPainting", "endGame3DpaintingThanksText",
                     menu.coinsText3DPainting);

    ds::GameObject& normalButtons = Group(screen, "NormalClaimButtons");
    // The normal and VIP claim buttons share one handler, so it can't tell from the call which of
    // them was pressed.
    ds::Button& claim = ClaimPill(menu, normalButtons, "ClaimButton", HudStyle::Coral(), {0, 330},
                                  &Menu::OnClaimButtonClicked, true);
    menu.ClaimButton = &claim;
    // The path follows the names that ClaimPill gives its children; rename them in both places.
    menu.ClaimAmountText =
        claim.gameObject().FindChild("TextParent/Amount")->GetComponent<ds::Text>();
    menu.NoThanksButton = &TextButton(menu, normalButtons, "NoThanksButton", {0, 170},
                                      &Menu::OnNoThanksButtonClicked, menu.NoThanksText);
    menu.NormalClaimButtons = &normalButtons;

    ds::GameObject& vipButtons = Group(screen, "VipClaimButtons");
    ds::Button& vipClaim = ClaimPill(menu, vipButtons, "VipClaimButton", kVip, {0, 330},
                                     &Menu::OnClaimButtonClicked, true);
    menu.VipClaimButton = &vipClaim;
    menu.VipClaimAmountText =
        vipClaim.gameObject().FindChild("TextParent/Amount")->GetComponent<ds::Text>();
    menu.CrazyCoolNoThanksButton =
        &TextButton(menu, vipButtons, "CrazyCoolNoThanksButton", {0, 170},
                    &Menu::OnVipClaimButtonClicked, menu.CrazyCoolNoThanksText);
    menu.VipClaimButtons = &vipButtons;

    // On landscape screens the claim moves into a column on the right, clear of the painting.
    auto& dock = screen.AddComponent<LandscapeDock>();
    auto rect = [](ds::GameObject* o) { return o->GetComponent<ds::RectTransform>(); };
    // The dialogs themselves stay stretched over the screen and just their contents move. Each
    // panel and its shadow get separate entries 8 apart, such as 560 and 552, to keep the shadow
    // under its panel.
    for (ds::GameObject* dialog : {menu.endGameDialog.get(), menu.endGameDialogCrazy.get(),
                                   menu.endGameDialog3DPainting.get()}) {
        dock.Add(*rect(dialog->FindChild("Bubble")), {1.0f, 1.0f}, {-520, -170}, 0.8f);
        dock.Add(*rect(dialog->FindChild("BubbleShadow")), {1.0f, 1.0f}, {-520, -178}, 0.8f);
        dock.Add(*rect(dialog->FindChild("Amount")), {1.0f, 0.0f}, {-520, 560}, 0.8f);
        dock.Add(*rect(dialog->FindChild("AmountShadow")), {1.0f, 0.0f}, {-520, 552}, 0.8f);
    }
    // Placed 240 to the right of the amount and 110 above it, so the badge stays at the panel's
    // upper right in the landscape column as well.
    dock.Add(*rect(&bonus), {1.0f, 0.0f}, {-280, 670}, 0.8f);
    // Both claim buttons go to one spot and both decline buttons to another, since the two sets
    // are alternatives.
    for (ds::Button* b : {&claim, &vipClaim})
        dock.Add(*rect(&b->gameObject()), {1.0f, 0.0f}, {-520, 330}, 0.8f);
    for (ds::Button* b : {menu.NoThanksButton.get(), menu.CrazyCoolNoThanksButton.get()})
        dock.Add(*rect(&b->gameObject()), {1.0f, 0.0f}, {-520, 190}, 0.8f);
    // The claim buttons rise above the banner together, the claim keeping the no-thanks
    // button's room under it.
    for (ds::Button* b : {menu.NoThanksButton.get(), menu.CrazyCoolNoThanksButton.get()})
        KeepAbove(b->gameObject(), 0.0f);
    // The 108 covers the decline button's height of 96 plus 12 of space.
    for (ds::Button* b : {&claim, &vipClaim}) KeepAbove(b->gameObject(), 108.0f);
}

}  // namespace

// The entry point: makes the safe area first, because both screens are built inside it, and leaves
// the menu holding references to widgets owned by the scene. The canvas and menu have to outlive
// the bindings made here.
void MenuLayout::Build(Menu& menu, ds::GameObject& canvas) {
    // Both faces keep clear of a notch, rounded corners and the storage notice; the buttons
    // along the bottom lift above the banner themselves.
    ds::GameObject& safe = Group(canvas, "SafeArea");
    // Clearing the banner is switched off at this level because single elements do it through
    // KeepAbove; doing both would count the banner twice.
    safe.AddComponent<SafeArea>().clearBanner = false;
    StartScreen(menu, safe);
    ClaimScreen(menu, safe);
    // Stored as a recipe and run each time a popup is wanted. It captures nothing, and it looks up
    // its text when run, so the popup uses the language set at that time.
    menu.adNotReadyPopup = [](ds::GameObject& parent) {
        // The card and its shadow go together.
        ds::GameObject& popup =
            ds::UIFactory::CreateRect(parent, "AdNotReadyPopup", {0.5f, 0.5f}, {820, 220}, {0, 200})
                .gameObject();
        ds::GameObject& toast = HudWidgets::Panel(popup, "Card", {0.5f, 0.5f}, {820, 220},
                                                  HudStyle::Card(), {0, 0}, 50);
        HudWidgets::Icon(toast, "Video", "play", {0.0f, 0.5f}, {90, 90}, HudStyle::InkSoft(),
                         {110, 0});
        // Drawn at the same place as the play icon and larger, 120 against 90, so that together
        // they read as a crossed-out video.
        HudWidgets::Icon(toast, "Cross", "cross", {0.0f, 0.5f}, {120, 120}, HudStyle::Coral(),
                         {110, 0});
        // The box is centred at 490 and 580 wide, so it runs from 200 to 780 on the 820 wide card
        // and clears the icon, which ends at 170. Longer translations shrink to stay inside it.
        ds::Text& text =
            Label(toast, "Text", 44, {0.0f, 0.5f}, {580, 190}, HudStyle::Ink(), {490, 0});
        text.text = Localization::Instance().GetString("ad.notReady");
        text.shrinkToFit = true;
        // The timer sits on the outer object, so the popup removes itself after 1.5 seconds and
        // nobody has to keep a reference to it.
        popup.AddComponent<DestroyWithDelay>().DestroyTimeout = 1.5f;
    };
}

}  // namespace game
