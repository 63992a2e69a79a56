#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Platform/TaskHandle.h"
#include "game/Data/GalleryImage.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace ds {
class GameObject;
class GridLayoutGroup;
class RectTransform;
class Text;
}  // namespace ds

namespace game {

class ArtworkUI;

// The gallery screen of the menu: a scrolling grid of the stored paintings' thumbnails,
// newest first, each with a share button; a tap opens the painting in the viewer. The grid is
// rebuilt from the store every time the screen opens, and thumbnails are decoded off the main
// thread and shown as they arrive.
class GalleryUI : public ds::Component {
public:
    ds::Ref<ds::GameObject> ScrollViewObject, ViewportObject, ItemsPanel;
    // Makes one item under the grid: a button on its root, children "Image" and "ShareButton"
    // (and an optional "LikeBadge" shown for liked paintings). Returns the item's root, which
    // the grid names "GalleryItem0", "GalleryItem1", ... newest first.
    std::function<ds::GameObject&(ds::GameObject& parent)> ItemTemplate;
    ds::Ref<ArtworkUI> ArtworkMenu;
    ds::Ref<ds::GameObject> BottomShadow;
    // Shown while the gallery is empty.
    ds::Ref<ds::GameObject> EmptyLabel;
    ds::Ref<ds::Text> Title;
    ds::Ref<ds::RectTransform> scrollViewRect, contentRect;

    glm::vec2 cellSize{300.0f, 434.0f};
    glm::vec2 spacing{28.0f, 32.0f};
    float padding = 24.0f;

    // Rebuilds the grid from the store.
    void UpdateItems();
    // Opens the viewer on a stored painting: its thumbnail at once, the full image once read.
    void OpenViewer(const GalleryImage& image);
    // Items in the grid, newest first, by painting id.
    const std::vector<std::int64_t>& ItemIds() const { return itemIds; }
    // Thumbnails shown so far in the current grid.
    int LoadedThumbnails() const { return loadedThumbnails; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void RefreshLikeBadges();
    // Columns that fit the viewport's width, and the content's height for them.
    void FitContent();

    std::vector<std::int64_t> itemIds;
    std::map<std::int64_t, ds::Ref<ds::GameObject>> items;
    std::vector<ds::TaskHandle> thumbnailLoads;
    ds::TaskHandle fullImageLoad;
    ds::Subscription likesChanged;
    int loadedThumbnails = 0;
    bool started = false;
};

}  // namespace game
