/*
 * Builds the service objects that live outside the scenes' own screens: the SDK facade, the
 * back-button handler, the deep-link reporter and the banner backdrop. The text lookup is
 * installed first, so it is in place before the facade's Awake sets up the SDK.
 */
#include "game/Support/ServiceObjects.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/Services/ServicesText.h"
#include "game/Support/BackgroundController.h"
#include "game/Support/DeepLink/DeepLinkScript.h"
#include "game/Support/NVPManager.h"
#include "game/Support/PixelCanvas.h"
#include "game/Utils/AndroidBackButton.h"

namespace game {

void ServiceObjects::Create() {
    // The services' own screens speak the player's language.
    ServicesText::SetLookup([](const std::string& key) {
        const std::string text = Localization::Instance().GetString(key);
        // A key in angle brackets is treated as a missing translation and becomes an empty text:
        // for the key "ok", the answer "<ok>" gives "".
        return text == "<" + key + ">" ? std::string() : text;
    });
    ds::GameObject::Create("NVPManager").AddComponent<NVPManager>();
    ds::GameObject::Create("AndroidBackButton").AddComponent<AndroidBackButton>();
    // Reports once, at start-up, whether an NFT link started the app.
    ds::GameObject::Create("DeepLinkScript").AddComponent<DeepLinkScript>();
    ds::GameObject::Instantiate(
        [](ds::GameObject& root) {
            root.AddComponent<ds::RectTransform>();
            auto& canvas = root.AddComponent<ds::Canvas>();
            canvas.sortingOrder = kBackdropSortingOrder;
            root.AddComponent<PixelCanvas>();
            ds::UIImage& image = ds::UIFactory::CreateImage(root, "Backdrop", {0.5f, 0.0f},
                                                            {0.0f, 0.0f}, ds::Color::White());
            // The backdrop is decoration and must not take touches meant for what lies beneath it.
            image.raycastTarget = false;
            auto* rect = image.gameObject().GetComponent<ds::RectTransform>();
            // The anchors run from 0 to 1 in x but share 0 in y, so the width follows the canvas
            // while the height does not.
            rect->anchorMin = {0.0f, 0.0f};
            rect->anchorMax = {1.0f, 0.0f};
            // The backdrop starts hidden. The controller sits on the root rather than on the
            // image, so its own object stays active meanwhile.
            image.gameObject().SetActive(false);
            root.AddComponent<BackgroundController>().backgroundImage = &image.gameObject();
        },
        nullptr, "BackgroundController");
}

}  // namespace game
