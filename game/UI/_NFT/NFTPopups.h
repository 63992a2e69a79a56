#pragma once

namespace ds {
class GameObject;
}

namespace game {

class NFTConfirmationPopup;
class NFTSuccessPopup;

struct NFTPopupRefs {
    NFTConfirmationPopup* confirmation = nullptr;
    NFTSuccessPopup* success = nullptr;
};

// The two popups of the minting flow, built (shown) over a screen's root: the e-mail entry
// "NFTConfirmationPopup" and the result "NFTSuccessPopup", with their buttons bound.
class NFTPopups {
public:
    static NFTPopupRefs Create(ds::GameObject& parent);
};

}  // namespace game
