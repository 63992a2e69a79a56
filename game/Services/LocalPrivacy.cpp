/*
 * Runs the age gate, the consent question and the rating prompt as local dialogs, and keeps their
 * answers in the preference store. ShowPrivacySettings asks for the age first if none is stored,
 * then goes on to AskConsent unless the age is below the limit. The dialogs go through Open, which
 * tracks the current one in a single pointer, so callers check that pointer and the host before
 * opening.
 */
#include "game/Services/LocalPrivacy.h"

#include "engine/Core/GameObject.h"
#include "engine/Platform/PreferenceStore.h"
#include "game/Services/LocalDialog.h"
#include "game/Services/LocalDialogView.h"
#include "game/Services/ServicesText.h"

namespace game {

namespace {
ds::PreferenceStore& Prefs() {
    return ds::PreferenceStore::Instance();
}

// The string table keys of the age gate's answers, in the order of AgeChoices.
const char* const kAgeChoiceKeys[] = {"privacy.age.under13", "privacy.age.13to15",
                                      "privacy.age.16plus"};
}  // namespace

// Each answer stands for one stored age, so "13 to 15" is kept as 15. The order must match
// kAgeChoiceKeys, because the button index looks up both.
const std::vector<std::pair<std::string, int>>& LocalPrivacy::AgeChoices() {
    static const std::vector<std::pair<std::string, int>> choices = {
        {"Under 13", 12}, {"13 to 15", 15}, {"16 or older", 16}};
    return choices;
}

LocalPrivacy::~LocalPrivacy() {
    // Closing runs the pending callback, so a caller waiting on the dialog still continues.
    if (dialog)
        dialog->Dismiss();
}

ConsentType LocalPrivacy::GetConsent() const {
    const int value = Prefs().GetInt(kConsentKey, static_cast<int>(ConsentType::UNKNOWN));
    // A stored number outside the enum, such as 7 or -2, reads as UNKNOWN, so the form is asked
    // for again.
    if (value < 0 || value > static_cast<int>(ConsentType::UNKNOWN))
        return ConsentType::UNKNOWN;
    return static_cast<ConsentType>(value);
}

void LocalPrivacy::SetConsent(ConsentType consent) {
    Prefs().SetInt(kConsentKey, static_cast<int>(consent));
}

ConsentFormType LocalPrivacy::FormNeeded() const {
    return GetConsent() == ConsentType::UNKNOWN ? ConsentFormType::ANY : ConsentFormType::NONE;
}

int LocalPrivacy::Age() const {
    return Prefs().GetInt(kAgeKey, -1);
}

void LocalPrivacy::SetAge(int age) {
    Prefs().SetInt(kAgeKey, age);
}

// Tests for the key and not its value, so any stored age ends the gate.
bool LocalPrivacy::ShouldShowAgeGate() const {
    return !Prefs().HasKey(kAgeKey);
}

// With the keys gone, the age gate shows again, consent reads as UNKNOWN and the game counts as
// not rated.
void LocalPrivacy::ForgetUser() {
    for (const char* key : {kConsentKey, kAgeKey, kRatedKey}) Prefs().DeleteKey(key);
}

void LocalPrivacy::ShowPrivacySettings(std::function<void()> onClosed) {
    // With a dialog already open or no host to hold one, the caller continues at once and nothing
    // is asked.
    if (dialog || !dialogHost) {
        if (onClosed)
            onClosed();
        return;
    }
    if (!ShouldShowAgeGate()) {
        AskConsent(std::move(onClosed));
        return;
    }
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < AgeChoices().size(); ++i)
        labels.push_back(ServicesText::Get(kAgeChoiceKeys[i], AgeChoices()[i].first));
    Open(ServicesText::Get("privacy.age.title", "Age"),
         ServicesText::Get("privacy.age.message", "How old are you?"), std::move(labels),
         [this, onClosed = std::move(onClosed)](int index) mutable {
             // A dismissal stores no age and skips the consent question, so the gate returns next
             // time.
             if (index == LocalDialog::kDismissed) {
                 if (onClosed)
                     onClosed();
                 return;
             }
             const int age = AgeChoices()[static_cast<std::size_t>(index)].second;
             SetAge(age);
             // Below the limit the consent is set to NPA without asking.
             if (age < kConsentAge) {
                 SetConsent(ConsentType::NPA);
                 if (onClosed)
                     onClosed();
                 return;
             }
             // This can open a second dialog from the first one's callback because Open has
             // already cleared the pointer.
             AskConsent(std::move(onClosed));
         });
}

void LocalPrivacy::AskConsent(std::function<void()> onClosed) {
    Open(ServicesText::Get("privacy.consent.title", "Privacy settings"),
         ServicesText::Get("privacy.consent.message",
                           "May we show you ads picked for your interests? You can change this "
                           "any time in the settings."),
         {ServicesText::Get("privacy.consent.allow", "Allow"),
          ServicesText::Get("privacy.consent.deny", "Don't allow")},
         [this, onClosed = std::move(onClosed)](int index) {
             // Allow is button 0 and Don't allow is button 1. A dismissal arrives as -1, matches
             // neither and leaves the stored consent as it was, but the caller still continues.
             if (index == 0)
                 SetConsent(ConsentType::PA);
             else if (index == 1)
                 SetConsent(ConsentType::NPA);
             if (onClosed)
                 onClosed();
         });
}

// Later and a dismissal store nothing, so the popup can appear again; Rate now sets the flag that
// stops it.
void LocalPrivacy::RateUsPopup() {
    if (IsRated() || dialog || !dialogHost)
        return;
    Open(ServicesText::Get("rateUs.title", "Rate us"),
         ServicesText::Get("rateUs.message", "Enjoying the game? Tell us with a rating."),
         {ServicesText::Get("rateUs.rateNow", "Rate now"),
          ServicesText::Get("rateUs.later", "Later")},
         [this](int index) {
             if (index == 0)
                 RateUsButton();
         });
}

void LocalPrivacy::RateUsButton() {
    Prefs().SetInt(kRatedKey, 1);
}

bool LocalPrivacy::IsRated() const {
    return Prefs().GetInt(kRatedKey, 0) != 0;
}

bool LocalPrivacy::DismissDialog() {
    if (!dialog)
        return false;
    dialog->Dismiss();
    return true;
}

void LocalPrivacy::Open(std::string title, std::string message, std::vector<std::string> buttons,
                        std::function<void(int)> onClosed) {
    auto& object = ds::GameObject::Create("Dialog", dialogHost);
    auto& created = object.AddComponent<LocalDialog>();
    dialog = &created;
    created.Begin(std::move(title), std::move(message), std::move(buttons),
                  [this, onClosed = std::move(onClosed)](int index) {
                      // Must come before the callback: clearing it afterwards would wipe the
                      // pointer to a dialog that the callback had just opened.
                      dialog = nullptr;
                      onClosed(index);
                  });
    // Added after Begin, since the view reads the title, message and labels when it wakes.
    object.AddComponent<LocalDialogView>();
}

}  // namespace game
