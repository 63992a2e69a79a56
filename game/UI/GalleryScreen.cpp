/*
 * Builds the gallery panel out of UI objects and hands the parts to GalleryUI, which fills and
 * lays out the grid. Register installs Build for the menu's gallery panel. Build creates the
 * header, grid, shadow, empty label and viewer, then gives GalleryUI its references and a template
 * it calls for each painting. The object names Image, LikeBadge and ShareButton are a contract,
 * because GalleryUI finds the parts of an item by them.
 */
#include "game/UI/GalleryScreen.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/Managers/GalleryManager.h"
#include "game/UI/ArtworkUI.h"
#include "game/UI/ButtonSoundPlayer.h"
#include "game/UI/GalleryUI.h"
#include "game/UI/HudStyle.h"
#include "game/UI/HudWidgets.h"
#include "game/UI/MenuPanels.h"
#include "game/UI/RoundedSprite.h"
#include "game/UI/SoftShapes.h"
#include "game/UI/UITextures.h"
#include "game/UI/ViewerReplay.h"
#include "game/UI/_NFT/NFTController.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using ds::GameObject;

const ds::Color kPage{0.99f, 0.95f, 0.91f, 1.0f};
const ds::Color kHeader{0.98f, 0.87f, 0.80f, 1.0f};
const ds::Color kMat{1.0f, 1.0f, 1.0f, 1.0f};
const ds::Color kShare{0.33f, 0.74f, 0.70f, 1.0f};

// A heart of the given pixel size, white with smooth edges, for tinting.
ds::Image Heart(int size) {
    ds::Image image(size, size);
    // Each pixel is tested at 4 x 4 points, and the share of points inside the curve becomes its
    // alpha, which smooths the edge.
    constexpr int kSamples = 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // (x² + y² − 1)³ − x² y³ ≤ 0, scaled to fill the square.
                    const float u = ((x + (sx + 0.5f) / kSamples) / size - 0.5f) * 2.6f;
                    // Image rows run downwards, so y is flipped: v goes from about 1.45 at the top
                    // to -1.15 at the bottom, while u covers -1.3 to 1.3. The curve reaches
                    // further above its origin than below it, and the 0.15 shift brings it back
                    // near the middle.
                    const float v = (0.5f - (y + (sy + 0.5f) / kSamples) / size) * 2.6f + 0.15f;
                    const float a = u * u + v * v - 1.0f;
                    // The compound assignment binds last, so the whole comparison adds 1 or 0.
                    inside += a * a * a - u * u * v * v * v <= 0.0f;
                }
            }
            std::uint8_t* p = image.Row(y) + x * 4;
            p[0] = p[1] = p[2] = 255;
            // With 8 of the 16 points inside, alpha is 8 * 255 / 16 = 127; with all 16 it is 255.
            p[3] = static_cast<std::uint8_t>(inside * 255 / (kSamples * kSamples));
        }
    }
    return image;
}

ds::UIImage& HeartImage(GameObject& parent, const std::string& name, glm::vec2 anchor,
                        glm::vec2 size, ds::Color color, glm::vec2 position) {
    ds::UIImage& image = ds::UIFactory::CreateImage(parent, name, anchor, size, color, position);
    // Lets presses through to the button the heart lies on.
    image.raycastTarget = false;
    LazySprite::Icon(image, "heart", [] { return Heart(96); });
    return image;
}

// A soft shade, clear at the top and darker at the bottom.
ds::Image ShadowGradient() {
    ds::Image image(4, 64);
    for (int y = 0; y < image.height; ++y) {
        // Dividing by height - 1 makes t exactly 1 on the last row.
        const float t = static_cast<float>(y) / static_cast<float>(image.height - 1);
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.Row(y) + x * 4;
            p[0] = 60;
            p[1] = 40;
            p[2] = 70;
            // Squaring t keeps the upper part faint: row 32 of 64 gets an alpha of about 28, the
            // last row 110.
            p[3] = static_cast<std::uint8_t>(std::lround(110.0f * t * t));
        }
    }
    return image;
}

// The share icon drawn from bars: a tray open at the top and an arrow rising out of it.
void ShareIcon(GameObject& button, float scale) {
    // Size and offset are scaled together, so the icon keeps its proportions: at 0.62 the 64-wide
    // tray base becomes about 40 wide.
    const auto bar = [&](const char* name, glm::vec2 size, glm::vec2 at, float degrees) {
        SoftShapes::Bar(button, name, size * scale, ds::Color::White(), at * scale, degrees);
    };
    bar("TrayBase", {64, 9}, {0, -26}, 0);
    bar("TrayLeft", {9, 34}, {-28, -13}, 0);
    bar("TrayRight", {9, 34}, {28, -13}, 0);
    bar("Shaft", {9, 52}, {0, 2}, 0);
    // The head bars lean 45 degrees in opposite directions on either side of the shaft, forming a
    // point near its top end at 2 + 52 / 2 = 28.
    bar("HeadLeft", {9, 28}, {-8, 20}, -45);
    bar("HeadRight", {9, 28}, {8, 20}, 45);
}

// One grid item: a white mat with the thumbnail, a like badge and a share button.
GameObject& Item(GameObject& parent, glm::vec2 cell) {
    ds::UIImage& mat = ds::UIFactory::CreateImage(parent, "Item", {0.5f, 0.5f}, cell, kMat);
    LazySprite::Rounded(mat, cell, 26.0f);
    GameObject& item = mat.gameObject();
    item.AddComponent<ds::Button>();
    item.AddComponent<ButtonSoundPlayer>();
    ds::RectTransform& pictureRect = ds::UIFactory::CreateStretched(item, "Image");
    pictureRect.Stretch(14, 14, 14, 14);
    ds::UIImage& picture = pictureRect.gameObject().AddComponent<ds::UIImage>();
    picture.preserveAspect = true;
    // A press on the picture falls through to the mat, whose button opens the painting.
    picture.raycastTarget = false;
    // Starts hidden; GalleryUI::RefreshLikeBadges switches it on for liked paintings.
    HeartImage(item, "LikeBadge", {0.0f, 1.0f}, {64, 64}, HudStyle::Coral(), {44, -44})
        .gameObject()
        .SetActive(false);
    ds::UIImage& disc =
        HudWidgets::Icon(item, "ShareButton", "circle", {1.0f, 0.0f}, {92, 92}, kShare, {-46, 46});
    // The disc must catch presses itself, or they would reach the mat and open the painting
    // instead of sharing it.
    disc.raycastTarget = true;
    disc.gameObject().AddComponent<ds::Button>();
    disc.gameObject().AddComponent<ButtonSoundPlayer>();
    ShareIcon(disc.gameObject(), 0.62f);
    return item;
}

// The viewer's like toggle: a heart, filled coral when liked.
void LikeButton(ArtworkUI& viewer) {
    GameObject& root = viewer.gameObject();
    ds::UIImage& disc = HudWidgets::Icon(root, "LikeButton", "circle", {0.5f, 1.0f}, {140, 140},
                                         ds::Color::White(), {0, -130});
    disc.raycastTarget = true;
    auto& button = disc.gameObject().AddComponent<ds::Button>();
    disc.gameObject().AddComponent<ButtonSoundPlayer>();
    ds::UIImage& heart =
        HeartImage(disc.gameObject(), "Heart", glm::vec2(0.5f), {84, 84}, HudStyle::Coral(), {});
    // look is also subscribed to an event of GalleryManager, which is not part of this panel, so
    // it holds Refs and stops when either object is gone.
    ds::Ref<ArtworkUI> view(&viewer);
    ds::Ref<ds::UIImage> heartRef(&heart);
    // Takes the like from the manager's current list, because ShownGalleryImage is set when the
    // viewer opens and its own isFavorite may be out of date. With no painting shown, or no
    // matching id, the heart is drawn as not liked.
    const auto look = [view, heartRef] {
        if (!view || !heartRef)
            return;
        bool liked = false;
        if (view->ShownGalleryImage) {
            for (const GalleryImage& image : GalleryManager::Instance().GetImages())
                if (image.id == view->ShownGalleryImage->id)
                    liked = image.isFavorite;
        }
        heartRef->color = liked ? HudStyle::Coral() : ds::Color{0.85f, 0.82f, 0.88f, 1.0f};
    };
    HudWidgets::KeepSubscription(button, button.onClick.Subscribe([view, look] {
        if (!view || !view->ShownGalleryImage)
            return;
        const std::int64_t id = view->ShownGalleryImage->id;
        bool liked = false;
        for (const GalleryImage& image : GalleryManager::Instance().GetImages())
            if (image.id == id)
                liked = image.isFavorite;
        GalleryManager::Instance().SetLike(id, !liked);
        // Redraws directly instead of relying on SetLike to raise OnLikesChanged; running look
        // twice gives the same colour.
        look();
    }));
    HudWidgets::KeepSubscription(button, GalleryManager::Instance().OnLikesChanged.Subscribe(look));
    // Each showing reads the like of the painting shown.
    struct LookOnEnable : ds::Component {
        std::function<void()> refresh;
        void OnEnable() override {
            // refresh is assigned after AddComponent returns, so an enable during the add would
            // find it empty, and calling an empty function throws.
            if (refresh)
                refresh();
        }
    };
    root.AddComponent<LookOnEnable>().refresh = look;
}

// The viewer covers the whole panel with its own back, like and share row, so the gallery's
// header (title and close button) steps out while it is up instead of showing through.
struct HeaderAwayWhileShown : ds::Component {
    ds::Ref<GameObject> header;
    void OnEnable() override { Show(false); }
    void OnDisable() override { Show(true); }
    void Show(bool shown) {
        // The header is assigned after this component is added and may be destroyed before it, so
        // a null one is skipped.
        if (GameObject* h = header.get())
            h->SetActive(shown);
    }
};

}  // namespace

GalleryUI& GalleryScreen::Build(GameObject& panel, const MenuPanelHost& host) {
    // The page catches the pointer, so the menu behind stays untouched.
    panel.AddComponent<ds::UIImage>().color = kPage;

    ds::RectTransform& header = ds::UIFactory::CreateStretched(panel, "Header");
    // Raising the lower anchor to the top edge leaves the header as wide as the panel, with its
    // height coming from sizeDelta alone.
    header.anchorMin = {0.0f, 1.0f};
    header.pivot = {0.5f, 1.0f};
    header.sizeDelta = {0.0f, 220.0f};
    header.gameObject().AddComponent<ds::UIImage>().color = kHeader;
    // The text is left empty here and filled in by GalleryUI::Start.
    ds::Text& title = HudWidgets::Label(header.gameObject(), "Title", "", 96, {0.5f, 0.5f},
                                        {700, 160}, HudStyle::Ink(), {0, -6}, false);
    ds::Button& close =
        SoftShapes::RaisedButton(header.gameObject(), "CloseButton", "", {1.0f, 0.5f}, {120, 120},
                                 HudStyle::Coral(), {-90, 0}, 10);
    // Two bars crossed at 45 and -45 degrees draw the X, so the button needs no caption.
    SoftShapes::Bar(close.gameObject(), "StrokeA", {72, 18}, ds::Color::White(), {0, 0}, 45);
    SoftShapes::Bar(close.gameObject(), "StrokeB", {72, 18}, ds::Color::White(), {0, 0}, -45);
    close.gameObject().AddComponent<ButtonSoundPlayer>();
    HudWidgets::KeepSubscription(close, close.onClick.Subscribe([onClose = host.close] {
        if (onClose)
            onClose();
    }));

    ds::RectTransform& scroll = ds::UIFactory::CreateStretched(panel, "ScrollView");
    // The 220 inset matches the header's height; change both together or the grid slides under the
    // header or leaves a gap.
    scroll.Stretch(20, 20, 0, 220);
    GameObject& viewport = scroll.gameObject();
    ds::UIImage& catcher = viewport.AddComponent<ds::UIImage>();
    // Invisible, but it gives the pointer something to hit in the gaps between items, so a drag
    // can start there too.
    catcher.color = ds::Color::Clear();
    viewport.AddComponent<ds::RectMask>();
    auto& scrollRect = viewport.AddComponent<ds::ScrollRect>();
    ds::RectTransform& content =
        ds::UIFactory::CreateRect(viewport, "Content", {0.5f, 1.0f}, {0.0f, 0.0f});
    // Spans the viewport's width and hangs from its top edge, so added height extends downwards.
    // The height itself is set by GalleryUI::FitContent.
    content.anchorMin = {0.0f, 1.0f};
    content.anchorMax = {1.0f, 1.0f};
    content.pivot = {0.5f, 1.0f};
    content.gameObject().AddComponent<ds::GridLayoutGroup>();
    scrollRect.content = &content;

    ds::RectTransform& shadowRect = ds::UIFactory::CreateStretched(panel, "BottomShadow");
    // The header's arrangement mirrored: a strip along the bottom edge, 120 high.
    shadowRect.anchorMax = {1.0f, 0.0f};
    shadowRect.pivot = {0.5f, 0.0f};
    shadowRect.sizeDelta = {0.0f, 120.0f};
    ds::UIImage& shadow = shadowRect.gameObject().AddComponent<ds::UIImage>();
    // The shadow lies over the lower part of the grid, so it must not take presses meant for the
    // items.
    shadow.raycastTarget = false;
    LazySprite::Icon(shadow, "galleryShadow", &ShadowGradient);

    ds::Text& empty =
        HudWidgets::Label(panel, "EmptyText", Localization::Instance().GetString("gallery.empty"),
                          56, {0.5f, 0.5f}, {820, 300}, HudStyle::InkSoft(), {0, 0}, false);

    ArtworkUI& viewer = ArtworkUI::Create(panel, "ArtworkMenu");
    // GalleryUI::OpenViewer sets these three flags again for each painting, so a change here has
    // to be made there as well.
    viewer.ShowTapToContinue = false;
    viewer.ShowShareButton = true;
    viewer.ShowBackButton = true;
    LikeButton(viewer);
    viewer.gameObject().AddComponent<HeaderAwayWhileShown>().header = &header.gameObject();
    ViewerReplay::Create(viewer);
    NFTController::Create(viewer);

    GalleryUI& gallery = panel.AddComponent<GalleryUI>();
    // One object serves as both scroll view and viewport. GalleryUI::Start reads these references,
    // so they have to be assigned before it runs.
    gallery.ScrollViewObject = &viewport;
    gallery.ViewportObject = &viewport;
    gallery.ItemsPanel = &content.gameObject();
    gallery.ArtworkMenu = &viewer;
    gallery.BottomShadow = &shadowRect.gameObject();
    gallery.EmptyLabel = &empty.gameObject();
    gallery.Title = &title;
    // The template keeps its own copy of the size, while GalleryUI::FitContent reads cellSize each
    // time. A later change to cellSize would alter the grid's cells but not the size passed to
    // Item.
    const glm::vec2 cell = gallery.cellSize;
    gallery.ItemTemplate = [cell](GameObject& parent) -> GameObject& { return Item(parent, cell); };
    return gallery;
}

void GalleryScreen::Register() {
    MenuPanels::Register(MenuPanels::Gallery,
                         [](GameObject& panel, const MenuPanelHost& host) { Build(panel, host); });
}

}  // namespace game
