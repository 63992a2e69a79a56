/*
 * Edits a single line of UTF-8 text while focused. Each frame Update filters the typed characters,
 * applies backspace and hands the result to SetText, which refreshes the visible text and raises
 * onValueChanged only on a real change.
 */
#include "engine/UI/InputField.h"

#include "engine/Input/Input.h"
#include "engine/UI/Text.h"

#include <SDL.h>

#include <cctype>
#include <cstring>

namespace ds {

namespace {
// Length of a sequence from its first byte: 0xC3 shifted right by 5 is 6, so two bytes; 0xE2
// shifted right by 4 is 0xE, so three.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    return 4;
}
}  // namespace

bool InputField::Accepts(const std::string& ch) const {
    if (ch.empty())
        return false;
    // Rejects control characters such as tab and newline; the lead byte of a multi-byte character
    // is above 0x7F and passes.
    if (contentType == ContentType::Standard)
        return static_cast<unsigned char>(ch[0]) >= 0x20;
    // Characters of an e-mail address: letters, digits and !#$%&'*+-/=?^_`{|}~.@
    if (ch.size() != 1)
        return false;
    const char c = ch[0];
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("!#$%&'*+-/=?^_`{|}~.@", c);
}

// The character limit and Accepts are not applied here, only to typed text in Update.
void InputField::SetText(const std::string& text) {
    if (text == value)
        return;
    value = text;
    Refresh();
    onValueChanged.Invoke(value);
}

void InputField::Focus() {
    if (focused)
        return;
    focused = true;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_StartTextInput();
}

void InputField::Unfocus() {
    if (!focused)
        return;
    // Cleared before onEndEdit, so a listener that calls Unfocus again returns at once.
    focused = false;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_StopTextInput();
    onEndEdit.Invoke(value);
}

void InputField::Update() {
    if (!focused)
        return;
    // Edits gather in a copy, so several characters in one frame raise a single change event.
    std::string next = value;
    const std::string& typed = Input::TextTyped();
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t n = Utf8Length(static_cast<unsigned char>(typed[i]));
        const std::string ch = typed.substr(i, n);
        i += n;
        if (characterLimit && next.size() >= characterLimit)
            break;
        if (Accepts(ch))
            next += ch;
    }
    if (Input::KeyDown(SDLK_BACKSPACE) && !next.empty()) {
        // Remove one whole UTF-8 character.
        std::size_t cut = next.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(next[cut]) & 0xC0) == 0x80) --cut;
        // For "aé" (61 C3 A9) the cut steps back from 2 to 1, leaving "a".
        next.erase(cut);
    }
    SetText(next);
    // Comes after SetText so that onEndEdit receives the final text.
    if (Input::KeyDown(SDLK_RETURN) || Input::KeyDown(SDLK_KP_ENTER))
        Unfocus();
}

void InputField::Refresh() {
    if (textComponent)
        textComponent->text = value;
    if (placeholder)
        placeholder->SetEnabled(value.empty());
}

}  // namespace ds
