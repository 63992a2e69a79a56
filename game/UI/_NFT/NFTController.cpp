/*
 * Leads from a press on the gallery button to the success popup through a chain of web requests.
 * With a stored e-mail the handler goes straight to ShowSuccessfulPopup; without one it opens the
 * confirmation popup, whose event leads to the same method with a request to register first. From
 * there two branches start side by side: SendNFT encodes, uploads and mints the picture, and
 * GenerateOneTimeLink fetches a link. The link's answer alone moves the interface on through
 * ShowNextPopup, while the minting branch reports to the log. Handles for the requests and the
 * encoding are kept as members.
 */
#include "game/UI/_NFT/NFTController.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Platform/AsyncImageEncoder.h"
#include "engine/Platform/PreferenceStore.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Data/LevelHandOff.h"
#include "game/Support/NFT/NFTUtils.h"
#include "game/Support/NFT/NFT_APIHelper.h"
#include "game/Support/NVPAnalyticsService.h"
#include "game/UI/ArtworkUI.h"
#include "game/UI/_NFT/NFTConfirmationPopup.h"
#include "game/UI/_NFT/NFTPopups.h"
#include "game/UI/_NFT/NFTSuccessPopup.h"

namespace game {

NFTController& NFTController::Create(ArtworkUI& view) {
    NFTPopupRefs popups = NFTPopups::Create(view.gameObject());
    NFTController& controller = view.gameObject().AddComponent<NFTController>();
    controller.confirmationPopup = popups.confirmation;
    controller.successPopup = popups.success;
    controller.placeInDigitalGalleryButton = view.PlaceInDigitalGalleryButton;
    controller.artworkView = &view;
    // Hidden here as well as in Awake, because Awake can hide only popups that are wired by the
    // time it runs.
    if (popups.confirmation)
        popups.confirmation->gameObject().SetActive(false);
    if (popups.success)
        popups.success->gameObject().SetActive(false);
    return controller;
}

void NFTController::Awake() {
    if (confirmationPopup)
        confirmationPopup->gameObject().SetActive(false);
    if (successPopup)
        successPopup->gameObject().SetActive(false);
}

void NFTController::OnEnable() {
    // Both events are static and not tied to one view, so the subscriptions are held just while
    // this component is enabled.
    placeSubscription = ArtworkUI::PlaceInDigitalGalleryAction().Subscribe(
        [this] { PlaceInDigitalGalleryHandler(); });
    confirmSubscription = NFTConfirmationPopup::ConfirmBtnAction().Subscribe(
        [this](const std::string& email, bool create) { ShowSuccessfulPopup(email, create); });
}

void NFTController::OnDisable() {
    // Replacing the handles with empty ones lets go of the subscriptions made in OnEnable, so
    // enabling again does not make one press count twice.
    placeSubscription = {};
    confirmSubscription = {};
    // A view put away takes its popups with it.
    if (confirmationPopup)
        confirmationPopup->gameObject().SetActive(false);
    if (successPopup)
        successPopup->gameObject().SetActive(false);
}

void NFTController::PlaceInDigitalGalleryHandler() {
    // An empty string means that no address is stored yet. The flow then pauses until the popup
    // raises its confirm event.
    const std::string stored = NFTUtils::GetUserEmail();
    if (stored.empty()) {
        NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::PlaceInDigitalGalleryPopUpClicked,
                                            {{"email_exists", "0"}});
        if (confirmationPopup)
            confirmationPopup->gameObject().SetActive(true);
        return;
    }
    NVPAnalyticsService::LogCustomEvent(AnalyticsEventNames::PlaceInDigitalGalleryPopUpClicked,
                                        {{"email_exists", "1"}, {"user_email", stored}});
    ShowSuccessfulPopup(stored, false);
}

// Despite its name this opens no popup itself: it starts the requests, and the success popup
// follows when the link request answers.
void NFTController::ShowSuccessfulPopup(const std::string& userEmail, bool shouldCreateNewUser) {
    if (!shouldCreateNewUser) {
        SendNFT(userEmail);
        GenerateOneTimeLink(userEmail);
        return;
    }
    // The address is captured by value, since the answer comes after the caller's string may be
    // gone.
    createRequest = NFT_APIHelper::POST_CreateNewPlayer(
        userEmail, [this, userEmail](const std::string& code, const PlayerInfo_Response& response) {
            // "400" passes as well as "201": the flow goes on to upload and link even if the
            // answer carries an error text, which is just logged. Another code, such as "500",
            // ends it here with neither started.
            if (code != "201" && code != "400") {
                // The entry popup stays as it is (valid mark, confirm unusable) until closed.
                ds::Log::Info("NFT:: NFTController: CreatePlayer FAILED");
                return;
            }
            if (response.error.empty())
                ds::Log::Info("NFT:: NFTController: CreatePlayer SUCCEED ");
            else
                ds::Log::Info("NFT:: NFTController: CreatePlayer SUCCEED  -> ERROR: {}",
                              response.error);
            SendNFT(userEmail);
            GenerateOneTimeLink(userEmail);
        });
}

// Prefers what the view shows at the moment of the call and falls back to the session's artwork,
// which may be null too; SendNFT tests for that.
std::shared_ptr<const ds::Image> NFTController::CurrentArtwork() const {
    if (artworkView && artworkView->ShownImage())
        return artworkView->ShownImage();
    return LevelHandOff::Current().artWork;
}

void NFTController::SendNFT(const std::string& userEmail) {
    // The local shared pointer keeps the picture alive during the Encode call, even if the view
    // changes its image.
    const std::shared_ptr<const ds::Image> artwork = CurrentArtwork();
    if (!artwork || artwork->Empty()) {
        ds::Log::Warning("NFT:: NFTController: SendNFT -> no artwork to upload");
        return;
    }
    // Encoded on the worker, so the frame does not wait for the JPEG.
    encoding = ds::AsyncImageEncoder::Instance().Encode(
        *artwork, ds::ImageFormat::Jpeg, [this, userEmail](std::vector<std::uint8_t> jpeg) {
            // An empty result is how a failed encoding shows; the chain stops before the upload.
            if (jpeg.empty()) {
                ds::Log::Error("NFT:: NFTController: SendNFT -> the artwork could not be encoded");
                return;
            }
            // The bytes are moved, not copied, into the request, so `jpeg` must not be used after
            // this call.
            uploadRequest = NFT_APIHelper::POST_UploadImage(
                std::move(jpeg), userEmail,
                [this, userEmail](const std::string& code, const ImageUpload_Response& response) {
                    if (code != "200") {
                        ds::Log::Info(
                            "NFT:: NFTController: SendNFT -> UploadImage FAILED -> skip MintImage");
                        return;
                    }
                    ds::Log::Info(
                        "NFT:: NFTController: SendNFT -> UploadImage SUCCEED ==>> start MintImage");
                    // Minting has to wait for the upload's answer, because it needs the location
                    // that the answer returns. Started beside the upload, it would have no picture
                    // to refer to.
                    mintRequest = NFT_APIHelper::POST_MintImage(
                        userEmail, NFT_APIHelper::Settings().gameTokenId, response.data.location,
                        [](const std::string& mintCode) {
                            if (mintCode == "201")
                                ds::Log::Info("NFT:: NFTController: SendNFT -> MintImage SUCCEED");
                            else
                                ds::Log::Info("NFT:: NFTController: SendNFT -> MintImage FAILED");
                        });
                });
        });
}

void NFTController::GenerateOneTimeLink(const std::string& userEmail) {
    linkRequest = NFT_APIHelper::POST_GenerateOneTimeLink(
        GenerateOneTimeLinkType::email, userEmail, "",
        [this](const std::string& code, const GenerateOneTimeLink_Response& response) {
            // On failure the preference is left untouched, so a link from an earlier success stays
            // stored.
            if (code == "200") {
                ds::PreferenceStore& prefs = ds::PreferenceStore::Instance();
                prefs.SetString(NFT_APIHelper::NFT_ONE_TIME_LINK_PLAYER_PREFS, response.data.url);
                prefs.Save();
                ds::Log::Info("NFT:: NFTController: GenerateOneTimeLink -> stored link <redacted>");
            } else {
                ds::Log::Info(
                    "NFT:: NFTController: GenerateOneTimeLink -> FAILED -> the last successful URL "
                    "or empty URL link");
            }
            // Runs on both outcomes, and after the save, so a new link is already in the
            // preferences when the success popup opens. It does not wait for the minting.
            ShowNextPopup();
        });
}

// Swaps the popups and takes away the gallery button, so the same view offers no second press.
// Each reference is tested by itself, so a missing one does not hold up the others.
void NFTController::ShowNextPopup() {
    if (placeInDigitalGalleryButton)
        placeInDigitalGalleryButton->SetActive(false);
    if (confirmationPopup)
        confirmationPopup->gameObject().SetActive(false);
    if (successPopup)
        successPopup->gameObject().SetActive(true);
}

}  // namespace game
