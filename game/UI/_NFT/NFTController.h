#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Platform/Image.h"
#include "engine/Platform/TaskHandle.h"
#include "engine/Platform/WebClient.h"

#include <functional>
#include <memory>
#include <string>

namespace ds {
class GameObject;
}

namespace game {

class ArtworkUI;
class NFTConfirmationPopup;
class NFTSuccessPopup;

// Runs the minting flow beside an artwork view: asks for an e-mail the first time, then
// registers the player, uploads and mints the painting, and fetches the gallery link while the
// player goes on. Requests still running when the controller goes are cancelled, so no answer
// reaches a destroyed popup or scene.
class NFTController : public ds::Component {
public:
    ds::Ref<NFTConfirmationPopup> confirmationPopup;
    ds::Ref<NFTSuccessPopup> successPopup;
    ds::Ref<ds::GameObject> placeInDigitalGalleryButton;
    // The view whose painting is minted; without one (or without a picture) the session's
    // last artwork is.
    ds::Ref<ArtworkUI> artworkView;

    // Builds both popups over the view and a controller on the view's object, wired to them.
    static NFTController& Create(ArtworkUI& view);

    void PlaceInDigitalGalleryHandler();
    void ShowSuccessfulPopup(const std::string& userEmail, bool shouldCreateNewUser);
    void SendNFT(const std::string& userEmail);
    void GenerateOneTimeLink(const std::string& userEmail);
    void ShowNextPopup();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const ds::Image> CurrentArtwork() const;

    ds::Subscription placeSubscription, confirmSubscription;
    ds::WebRequestHandle createRequest, uploadRequest, mintRequest, linkRequest;
    ds::TaskHandle encoding;
};

}  // namespace game
