#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/UI/PointerHandler.h"

#include <string>

namespace ds {

class Text;

// A one-line text entry: a tap focuses it and starts the system's text input; typed text is
// appended (filtered by the content type), backspace deletes, Enter ends the edit.
class InputField : public Component, public PointerHandler {
public:
    enum class ContentType { Standard, Email };

    ContentType contentType = ContentType::Standard;
    std::size_t characterLimit = 0;  // 0: no limit
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return value; }
    void SetText(const std::string& text);
    bool IsFocused() const { return focused; }
    void Focus();
    void Unfocus();

    bool TakesClick() const override { return true; }
    void OnPointerClick(const PointerEventData&) override { Focus(); }

    // Whether the content type admits a character (one UTF-8 sequence).
    bool Accepts(const std::string& character) const;

protected:
    void Update() override;
    void OnDisable() override { Unfocus(); }

private:
    void Refresh();
    std::string value;
    bool focused = false;
};

}  // namespace ds
