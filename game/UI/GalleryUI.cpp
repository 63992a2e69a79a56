/*
 * Fills the gallery grid from GalleryManager, opens paintings in the viewer and keeps the like
 * badges and grid size current. Start fetches the references and does the first build; later
 * openings rebuild through OnEnable. UpdateItems makes an item per painting and requests its
 * thumbnail, which arrives through a callback. The itemIds list gives the layout its count, and
 * the items map lets RefreshLikeBadges find an item by painting id.
 */
#include "game/UI/GalleryUI.h"

#include "engine/Core/GameObject.h"
#include "engine/Platform/AsyncImageDecoder.h"
#include "engine/UI/Button.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/Managers/GalleryManager.h"
#include "game/Support/NFT/NFT_APIHelper.h"
#include "game/UI/ArtworkUI.h"
#include "game/UI/HudWidgets.h"
#include "game/UI/UITextures.h"

#include <algorithm>
#include <cmath>

namespace game {

void GalleryUI::Start() {
    if (ScrollViewObject)
        scrollViewRect = ScrollViewObject->GetComponent<ds::RectTransform>();
    if (ItemsPanel)
        contentRect = ItemsPanel->GetComponent<ds::RectTransform>();
    if (Title)
        Title->text = Localization::Instance().GetString("general.gallery");
    likesChanged =
        GalleryManager::Instance().OnLikesChanged.Subscribe([this] { RefreshLikeBadges(); });
    started = true;
    UpdateItems();
}

void GalleryUI::OnEnable() {
    if (ArtworkMenu)
        ArtworkMenu->Hide();
    // The first opening is built by Start, once the references are fetched.
    if (started)
        UpdateItems();
}

void GalleryUI::OnDestroy() {
    // The thumbnail callbacks capture a bare this, so their loads have to be dropped before the
    // component goes.
    thumbnailLoads.clear();
    fullImageLoad.Cancel();
}

void GalleryUI::UpdateItems() {
    // Dropped before the counter is reset, so that loads of the previous build do not add to the
    // new count.
    thumbnailLoads.clear();
    loadedThumbnails = 0;
    itemIds.clear();
    items.clear();
    ds::GameObject* panel = ItemsPanel.get();
    if (panel == nullptr || !ItemTemplate)
        return;
    // Old items leave the layout now and are destroyed at the end of the frame.
    const std::vector<ds::GameObject*> old = panel->children();
    // old is a copy of the child list, so the loop does not depend on how the panel's own list
    // changes meanwhile.
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        (*it)->SetActive(false);
        ds::GameObject::Destroy(**it);
    }

    GalleryManager& gallery = GalleryManager::Instance();
    const std::vector<GalleryImage> images = gallery.GetImages();
    // For a list of 1, 2, 3 the items are made in the order 3, 2, 1, and 3 becomes GalleryItem0
    // because itemIds is still empty when it is named.
    for (auto it = images.rbegin(); it != images.rend(); ++it) {
        const GalleryImage image = *it;
        ds::GameObject& item = ItemTemplate(*panel);
        // Named by place, newest first, so scripts and tests can say "the first painting".
        item.SetName("GalleryItem" + std::to_string(itemIds.size()));
        itemIds.push_back(image.id);
        items[image.id] = &item;

        ds::GameObject* picture = item.FindChild("Image");
        ds::Ref<ds::UIImage> thumbnail = picture ? picture->GetComponent<ds::UIImage>() : nullptr;
        // An image without a sprite draws as a plain block, so it stays disabled until its
        // thumbnail arrives. If decoding fails, it remains disabled and is not counted.
        if (thumbnail)
            thumbnail->SetEnabled(false);
        thumbnailLoads.push_back(ds::AsyncImageDecoder::Instance().Decode(
            gallery.GetImagePath(image.id, true),
            [this, thumbnail](std::optional<ds::Image> decoded) {
                if (!decoded || !thumbnail)
                    return;
                thumbnail->sprite = UITextures::FromImage(*decoded);
                thumbnail->SetEnabled(true);
                ++loadedThumbnails;
            }));

        if (ds::GameObject* share = item.FindChild("ShareButton")) {
            if (auto* button = share->GetComponent<ds::Button>()) {
                // Sharing goes straight to the viewer component without opening the painting. The
                // viewer is captured here, so a changed ArtworkMenu takes effect at the next
                // rebuild.
                ds::Ref<ArtworkUI> viewer = ArtworkMenu;
                HudWidgets::KeepSubscription(*button, button->onClick.Subscribe([viewer, image] {
                    if (viewer)
                        viewer->Share(image);
                }));
            }
        }
        if (auto* button = item.GetComponent<ds::Button>()) {
            ds::Ref<GalleryUI> self(this);
            HudWidgets::KeepSubscription(*button, button->onClick.Subscribe([self, image] {
                if (self)
                    self->OpenViewer(image);
            }));
        }
    }
    RefreshLikeBadges();
    if (EmptyLabel)
        EmptyLabel->SetActive(images.empty());
    FitContent();
}

void GalleryUI::OpenViewer(const GalleryImage& image) {
    ArtworkUI* viewer = ArtworkMenu.get();
    if (viewer == nullptr)
        return;
    // Set before the full picture is requested, because the decode callback compares against this
    // id.
    viewer->ShownGalleryImage = image;
    viewer->ShowTapToContinue = false;
    viewer->ShowShareButton = true;
    viewer->ShowBackButton = true;
    viewer->ShowPlaceInDigitalGalleryButton = NFT_APIHelper::IsConfigured();
    // The thumbnail stands in until the full picture has been read.
    GalleryManager& gallery = GalleryManager::Instance();
    if (auto thumbnail = gallery.GetGalleryImage(image.id, true))
        viewer->SetArtworkImage(std::make_shared<const ds::Image>(std::move(*thumbnail)));
    else
        viewer->SetArtworkImage(nullptr);
    ds::Ref<ArtworkUI> ref(viewer);
    const std::int64_t id = image.id;
    // Replaces the handle of the previously opened painting's load. The id test also turns away a
    // result that arrives once another painting is shown, and a failed decode leaves the thumbnail
    // in place.
    fullImageLoad = ds::AsyncImageDecoder::Instance().Decode(
        gallery.GetImagePath(image.id, false), [ref, id](std::optional<ds::Image> decoded) {
            if (!decoded || !ref || !ref->ShownGalleryImage || ref->ShownGalleryImage->id != id)
                return;
            ref->SetArtworkImage(std::make_shared<const ds::Image>(std::move(*decoded)));
        });
    viewer->Show(false);
}

void GalleryUI::RefreshLikeBadges() {
    std::map<std::int64_t, bool> liked;
    for (const GalleryImage& image : GalleryManager::Instance().GetImages())
        liked[image.id] = image.isFavorite;
    for (auto& [id, item] : items) {
        if (!item)
            continue;
        // An id that is no longer in the manager's list gets false from the map lookup, which
        // hides the badge.
        if (ds::GameObject* badge = item->FindChild("LikeBadge"))
            badge->SetActive(liked[id]);
    }
}

void GalleryUI::FitContent() {
    ds::RectTransform* viewport = scrollViewRect.get();
    ds::RectTransform* content = contentRect.get();
    if (viewport == nullptr || content == nullptr)
        return;
    const glm::vec2 view = viewport->rect().Size();
    const int count = static_cast<int>(itemIds.size());
    // n columns have n - 1 gaps, so one extra spacing is added before dividing. For example, a
    // view 1000 wide with padding 20, cells of 300 and spacing 30 gives (1000 - 40 + 30) / 330 =
    // 3. The minimum of 1 covers very narrow views and keeps the row division below from dividing
    // by zero.
    const int columns =
        std::max(1, static_cast<int>(std::floor((view.x - 2.0f * padding + spacing.x) /
                                                (cellSize.x + spacing.x))));
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, and no items give 0.
    const int rows = (count + columns - 1) / columns;
    // With 3 rows of 300, spacing 30 and padding 20 this is 40 + 900 + 60 = 1000. An empty gallery
    // gets 0, without padding.
    const float height =
        rows == 0 ? 0.0f
                  : 2.0f * padding + rows * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    content->sizeDelta.y = height;
    if (auto* grid = content->gameObject().GetComponent<ds::GridLayoutGroup>()) {
        grid->columnCount = columns;
        grid->cellSize = cellSize;
        grid->spacing = spacing;
        grid->paddingTop = grid->paddingBottom = padding;
        grid->paddingLeft = grid->paddingRight = padding;
        grid->childAlignment = ds::TextAnchor::UpperCenter;
    }
    // The shadow hints at more below: it shows when the list fills or overflows the view.
    if (BottomShadow)
        BottomShadow->SetActive(view.y <= height);
}

// Refitting each frame lets the column count and the shadow follow a view whose size changes after
// the items were built.
void GalleryUI::LateUpdate() {
    FitContent();
}

}  // namespace game
