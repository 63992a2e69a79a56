/*
 * Draws a column from stacked images: a box side and an elliptical top, each under a tinted
 * overlay, and a glow over them. Create builds the pieces and routes the animator's "flashing"
 * switch into the component; SetColor tints side, top and overlays, and Update turns the switch
 * into a pulsing glow alpha each frame. SetFlashing and IsFlashing go through the animator, while
 * Update reads the copied flag.
 */
#include "game/UI/ChooserMenu/BucketColumn.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/Animator.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/UI/ChooserMenu/ChooserArt.h"
#include "game/UI/RoundedSprite.h"

namespace game {

namespace {
// Pure black is drawn as dark grey with a lighter top, so the top still stands out from the side.
constexpr ds::Color kBlackFill{0.14901961f, 0.14901961f, 0.14901961f, 1.0f};
constexpr ds::Color kBlackTop{0.27450982f, 0.27450982f, 0.27450982f, 1.0f};
}  // namespace

BucketColumn& BucketColumn::Create(ds::GameObject& parent, const std::string& name, glm::vec2 size,
                                   glm::vec2 position) {
    ds::GameObject& object =
        ds::UIFactory::CreateRect(parent, name, {0.5f, 0.5f}, size, position).gameObject();
    auto& column = object.AddComponent<BucketColumn>();
    const float topHeight = size.x * 0.22f;
    auto piece = [&](const std::string& pieceName, glm::vec2 pieceSize, glm::vec2 at,
                     const std::string& key, std::function<ds::Image()> make, ds::Color c) {
        ds::UIImage& image =
            ds::UIFactory::CreateImage(object, pieceName, {0.5f, 0.5f}, pieceSize, c, at);
        image.raycastTarget = false;
        if (!key.empty())
            LazySprite::Icon(image, key, std::move(make));
        return &image;
    };
    // The side is a plain box.
    column.fill = piece("Fill", size, {0, 0}, "", nullptr, ds::Color::White());
    column.fillOverlay = piece("FillOverlay", size, {0, 0}, "chooser:layerShade",
                               [] { return ChooserArt::LayerShade(128, 64); }, {1, 1, 1, 0.8f});
    const glm::vec2 topSize{size.x, topHeight};
    const glm::vec2 topAt{0, size.y * 0.5f};
    column.fillTop = piece(
        "FillTop", topSize, topAt, "chooser:ellipse", [] { return ChooserArt::Ellipse(160, 40); },
        ds::Color::White());
    column.fillTopOverlay = piece("FillTopOverlay", topSize, topAt, "chooser:ellipse",
                                  [] { return ChooserArt::Ellipse(160, 40); }, {1, 1, 1, 0.35f});
    // For a 100 x 200 column the top is 22 high and centred on the upper edge, so it reaches 111.
    // The glow is 211 high and raised by 5.5, so it runs from -100 to 111 and spans side and top
    // together.
    ds::UIImage* glow =
        piece("Glow", size + glm::vec2(0, topHeight * 0.5f), {0, topHeight * 0.25f},
              "chooser:layerShade", [] { return ChooserArt::LayerShade(128, 64); }, {1, 1, 1, 0});
    column.glow = glow;
    ds::Animator& animator = object.AddComponent<ds::Animator>();
    animator.OnBool("flashing", [c = ds::Ref<BucketColumn>(&column)](bool on) {
        if (BucketColumn* self = c.get()) {
            self->flashing = on;
            // The pulse restarts from dark: cos 0 is 1, so the alpha begins at 0.
            self->flashTime = 0.0;
        }
    });
    column.animator = &animator;
    return column;
}

void BucketColumn::SetColor(ds::Color color) {
    ds::UIImage* f = fill.get();
    ds::UIImage* fo = fillOverlay.get();
    ds::UIImage* t = fillTop.get();
    ds::UIImage* to = fillTopOverlay.get();
    // Only exact white and exact black count as plain; for these the two overlays are hidden.
    const bool plain = color == ds::Color::White() || color == ds::Color::Black();
    if (fo != nullptr)
        fo->gameObject().SetActive(!plain);
    if (to != nullptr)
        to->gameObject().SetActive(!plain);
    if (f != nullptr)
        f->color = color == ds::Color::Black() ? kBlackFill : color;
    if (t != nullptr)
        t->color = color == ds::Color::Black() ? kBlackTop : color;
    // The overlays take the new hue but keep their own alpha, 0.8 on the side and 0.35 on the top.
    for (ds::UIImage* overlay : {fo, to})
        if (overlay != nullptr)
            overlay->color = {color.r, color.g, color.b, overlay->color.a};
}

void BucketColumn::SetFlashing(bool on) {
    if (ds::Animator* a = animator.get())
        a->SetBool("flashing", on);
}

bool BucketColumn::IsFlashing() const {
    const ds::Animator* a = animator.get();
    return a != nullptr && a->GetBool("flashing");
}

void BucketColumn::Update() {
    ds::UIImage* g = glow.get();
    if (g == nullptr)
        return;
    if (!flashing) {
        g->color.a = 0.0f;
        return;
    }
    flashTime += ds::Time::UnscaledDeltaTime();
    // Swings between 0 and 0.28 with a period of 2 pi / 5, about 1.26 seconds; the first peak
    // comes after about 0.63.
    g->color.a = static_cast<float>(0.28 * (0.5 - 0.5 * std::cos(flashTime * 5.0)));
}

}  // namespace game
