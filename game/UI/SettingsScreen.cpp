/*
 * Builds the settings panel's object tree and wires it to the Settings component on the card. The
 * pieces are created back to front, as later siblings draw over earlier ones: backdrop, card,
 * ribbon, title, then the buttons. Texts start empty and are filled in by Settings, which finds
 * them through the object names and references set here. Clicks reach Settings through
 * subscriptions that it holds itself.
 */
#include "game/UI/SettingsScreen.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/UI/ButtonSoundPlayer.h"
#include "game/UI/Settings.h"
#include "game/UI/SoftShapes.h"

namespace game {

namespace {

using ds::Color;
using glm::vec2;

constexpr Color kBackdrop{0.10f, 0.11f, 0.20f, 0.55f};
constexpr Color kCard{0.99f, 0.97f, 0.93f, 1.0f};
constexpr Color kRibbon{1.0f, 0.70f, 0.42f, 1.0f};
constexpr Color kMusic{0.53f, 0.78f, 0.98f, 1.0f};
constexpr Color kSound{0.56f, 0.86f, 0.68f, 1.0f};
constexpr Color kVibration{0.78f, 0.68f, 0.96f, 1.0f};
constexpr Color kLegal{0.36f, 0.72f, 0.77f, 1.0f};
constexpr Color kClose{0.98f, 0.52f, 0.47f, 1.0f};
constexpr Color kIcon = Color::White();
constexpr Color kOffSlash{0.93f, 0.33f, 0.36f, 1.0f};

constexpr vec2 kCardSize{920, 960};
constexpr vec2 kSwitchSize{230, 230};
constexpr vec2 kLegalSize{700, 140};

// Two joined notes, placed from the icon's centre. The right stem stands 78 units across and 16 up
// from the left one (-17 to 61, 8 to 24), a slope of about 11.6 degrees, which the beam's 11
// degrees follow. The beam's x of 22 is midway between the stems.
void MusicIcon(ds::GameObject& icon) {
    SoftShapes::Bar(icon, "HeadLeft", {56, 42}, kIcon, {-40, -42}, 20);
    SoftShapes::Bar(icon, "HeadRight", {56, 42}, kIcon, {38, -26}, 20);
    SoftShapes::Bar(icon, "StemLeft", {14, 104}, kIcon, {-17, 8});
    SoftShapes::Bar(icon, "StemRight", {14, 104}, kIcon, {61, 24});
    SoftShapes::Bar(icon, "Beam", {92, 24}, kIcon, {22, 64}, 11);
}

// Body spans x -72 to -36 and Cone -39 to -5; the 3 units of overlap keep a gap from showing
// between them.
void SoundIcon(ds::GameObject& icon) {
    SoftShapes::Bar(icon, "Body", {36, 52}, kIcon, {-54, 0});
    SoftShapes::Bar(icon, "Cone", {34, 112}, kIcon, {-22, 0});
    SoftShapes::Bar(icon, "WaveNear", {12, 48}, kIcon, {18, 0});
    SoftShapes::Bar(icon, "WaveFar", {12, 88}, kIcon, {46, 0});
}

// Needs the button's colour because the screen is painted with it, which makes it look like a hole
// in the white phone.
void VibrationIcon(ds::GameObject& icon, Color background) {
    SoftShapes::Bar(icon, "Phone", {78, 128}, kIcon, {0, 0});
    SoftShapes::Bar(icon, "Screen", {54, 92}, background, {0, 2});
    // Mirrors the shake marks: the near pair lands at x -62 and 62, the far, shorter pair at -84
    // and 84.
    for (const float side : {-1.0f, 1.0f}) {
        SoftShapes::Bar(icon, "ShakeNear", {10, 60}, kIcon, {side * 62, 0});
        SoftShapes::Bar(icon, "ShakeFar", {10, 36}, kIcon, {side * 84, 0});
    }
}

// A switch button with its icon and the slash shown while the switch is off.
ds::Button& Switch(ds::GameObject& card, const std::string& name, Color color, float x,
                   ds::GameObject*& disabledIcon) {
    // The empty label makes RaisedButton skip its text child, so the face carries only the icon.
    ds::Button& button =
        SoftShapes::RaisedButton(card, name, "", vec2(0.5f), kSwitchSize, color, {x, 120}, 14);
    ds::GameObject& face = button.gameObject();
    ds::GameObject& icon =
        ds::UIFactory::CreateRect(face, "Icon", vec2(0.5f), {200, 200}).gameObject();
    // The icon is chosen by object name, and every name but these two gets the vibration icon; a
    // further switch needs its own branch.
    if (name == "MusicButton")
        MusicIcon(icon);
    else if (name == "SoundButton")
        SoundIcon(icon);
    else
        VibrationIcon(icon, color);

    ds::GameObject& off =
        ds::UIFactory::CreateRect(face, "DisabledIcon", vec2(0.5f), kSwitchSize).gameObject();
    // The white bar goes in first so that it lies under the red one. It is 16 units longer and 20
    // thicker, which leaves a rim of 8 units at the ends and 10 along the sides.
    SoftShapes::Bar(off, "SlashEdge", {236, 46}, Color::White(), {0, 0}, 45);
    SoftShapes::Bar(off, "Slash", {220, 26}, kOffSlash, {0, 0}, 45);
    disabledIcon = &off;
    button.gameObject().AddComponent<ButtonSoundPlayer>();
    return button;
}

ds::Button& LegalButton(ds::GameObject& card, const std::string& name, float y) {
    // RaisedButton would add no text for an empty label, yet Settings needs a Text child to write
    // the localized string into, so one is created here by hand.
    ds::Button& button =
        SoftShapes::RaisedButton(card, name, "", vec2(0.5f), kLegalSize, kLegal, {0, y}, 12);
    ds::Text& label = ds::UIFactory::CreateText(button.gameObject(), "Text", "", 54, vec2(0.5f),
                                                kLegalSize, Color::White());
    label.gameObject().GetComponent<ds::RectTransform>()->Stretch(24, 24, 0, 0);
    label.bold = true;
    button.gameObject().AddComponent<ButtonSoundPlayer>();
    return button;
}

}  // namespace

Settings& SettingsScreen::Build(ds::GameObject& parent) {
    ds::RectTransform& root = ds::UIFactory::CreateStretched(parent, "SettingsUI");
    ds::UIImage& backdrop = root.gameObject().AddComponent<ds::UIImage>();
    backdrop.color = kBackdrop;  // catches the pointer, so the menu behind stays untouched

    ds::GameObject& card = SoftShapes::Raised(root.gameObject(), "Panel", vec2(0.5f), kCardSize,
                                              kCard, 56, {0, 40}, 20)
                               .gameObject();
    // The controller has to sit on the card itself: Settings looks for "Title" among the children
    // of its own object.
    auto& settings = card.AddComponent<Settings>();

    // The title sits on a ribbon across the top of the card.
    SoftShapes::Raised(card, "Ribbon", {0.5f, 1.0f}, {700, 140}, kRibbon, 36, {0, -116}, 10);
    // Shares the ribbon's anchor and offset and is created after it, so the text lies centred on
    // the ribbon.
    ds::Text& title = ds::UIFactory::CreateText(card, "Title", "", 80, {0.5f, 1.0f}, {660, 130},
                                                Color::White(), {0, -116});
    title.bold = true;

    ds::GameObject* musicOff = nullptr;
    ds::GameObject* soundOff = nullptr;
    ds::GameObject* vibraOff = nullptr;
    // Centres 280 apart and 230 wide leave 50 units between switches. The row spans -395 to 395 on
    // a card reaching from -460 to 460, so 65 units remain on each side.
    ds::Button& music = Switch(card, "MusicButton", kMusic, -280, musicOff);
    ds::Button& sound = Switch(card, "SoundButton", kSound, 0, soundOff);
    ds::Button& vibra = Switch(card, "VibrationButton", kVibration, 280, vibraOff);
    // Until these are set, a refresh of the icons skips them, since ShowIf ignores null
    // references.
    settings.musicDisabledIcon = musicOff;
    settings.soundDisabledIcon = soundOff;
    settings.vibraDisabledIcon = vibraOff;
    // The lambdas hold `settings` by reference, which works because the subscriptions are stored
    // in that same component.
    settings.Bind(music, [&settings] { settings.OnSettingsButtonClicked("music"); });
    settings.Bind(sound, [&settings] { settings.OnSettingsButtonClicked("sound"); });
    settings.Bind(vibra, [&settings] { settings.OnSettingsButtonClicked("vibra"); });

    // The privacy-settings button and the policy button share a place: only one of them shows.
    ds::Button& privacySettings = LegalButton(card, "PrivacySettingsButton", -150);
    ds::Button& privacyPolicy = LegalButton(card, "PrivacyPolicyButton", -150);
    // The centres are 180 units apart and the buttons 140 tall, leaving 40 between them, of which
    // the upper button's lip takes 12.
    ds::Button& termsOfUse = LegalButton(card, "TermsOfUseButton", -330);
    // Hidden from the start, so the policy button has the shared place until Settings decides.
    // Without privacy services this stays the final arrangement.
    privacySettings.gameObject().SetActive(false);
    settings.privacyPolicySettingsButton = &privacySettings.gameObject();
    settings.privacyPolicyButton = &privacyPolicy.gameObject();
    settings.termsOfUseButton = &termsOfUse.gameObject();
    settings.Bind(privacySettings, [&settings] { settings.ShowPrivacySettings(); });
    settings.Bind(privacyPolicy, [&settings] { settings.ShowPrivacyPolicy(); });
    settings.Bind(termsOfUse, [&settings] { settings.ShowTermsOfUse(); });

    // Round-looking close button over the card's top-right corner, with an X of two bars.
    ds::Button& close = SoftShapes::RaisedButton(card, "CloseButton", "", {1.0f, 1.0f}, {120, 120},
                                                 kClose, {-24, -24}, 10);
    ds::GameObject& closeFace = close.gameObject();
    SoftShapes::Bar(closeFace, "StrokeA", {72, 18}, Color::White(), {0, 0}, 45);
    SoftShapes::Bar(closeFace, "StrokeB", {72, 18}, Color::White(), {0, 0}, -45);
    close.gameObject().AddComponent<ButtonSoundPlayer>();
    // Only handed over: no click handler is bound here, so hiding the panel is left to the caller.
    settings.closeButton = &close;
    return settings;
}

}  // namespace game
