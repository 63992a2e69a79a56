#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"

#include <string>

namespace ds {
class Button;
class GameObject;
class InputField;
}  // namespace ds

namespace game {

class ButtonSoundPlayer;
class ScaleButton;

// Asks the player for an e-mail address before a first minting. A valid address raises
// ConfirmBtnAction; an invalid one shows the message and the invalid mark for correction.
class NFTConfirmationPopup : public ds::Component {
public:
    ds::Ref<ds::InputField> emailField;
    ds::Ref<ds::GameObject> emailNotCorrectLabel;
    ds::Ref<ds::GameObject> xIcon, vIcon;
    ds::Ref<ds::Button> confirmBtn;
    ds::Ref<ScaleButton> scaleButtonRef;
    ds::Ref<ButtonSoundPlayer> buttonSoundPlayerRef;

    // (email, shouldCreateNewUser); the minting flow subscribes.
    static ds::Event<const std::string&, bool>& ConfirmBtnAction();

    void ConfirmBtn();
    void CloseBtn();

protected:
    void OnEnable() override;
};

}  // namespace game
