#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

#include <string>

namespace ds {
class Text;
}

namespace game {

// Tells the player where the gallery link went and opens the last link received.
class NFTSuccessPopup : public ds::Component {
public:
    ds::Ref<ds::Text> sentToEmail;
    std::string url;

    void CloseBtn();
    // Opens the stored link in the browser; without a stored https link nothing opens.
    void CheckYourGalleryBtn();

protected:
    void OnEnable() override;
};

}  // namespace game
