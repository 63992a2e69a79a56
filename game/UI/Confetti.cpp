/*
 * Throws a fixed set of paper pieces up from two corners and lets them drift down and fade. Awake
 * builds the pieces once, and Launch, called from OnEnable, gives them fresh random motion, so a
 * replay reuses the same images. Update moves each piece on real time and hands it to Apply, which
 * writes position, turn, width and alpha to the widgets. The shared age drives flutter, flip and
 * fade.
 */
#include "game/UI/Confetti.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/SideRandom.h"
#include "engine/Core/Time.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/UI/HudStyle.h"
#include "game/UI/RoundedSprite.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace game {

void Confetti::Awake() {
    const std::array<ds::Color, 6> colors = {
        HudStyle::Coral(), HudStyle::Mint(),  HudStyle::Sky(),
        HudStyle::Sun(),   HudStyle::Lilac(), ds::Color{1.0f, 0.62f, 0.80f, 1.0f}};
    for (int i = 0; i < pieceCount; ++i) {
        const glm::vec2 size = (i % 4 == 0) ? glm::vec2(22.0f) : glm::vec2(30.0f, 16.0f);
        ds::UIImage& image = ds::UIFactory::CreateImage(gameObject(), "Piece", {0.5f, 0.5f}, size,
                                                        colors[static_cast<std::size_t>(i) % 6]);
        image.raycastTarget = false;
        // The shape is asked for at four times the piece's size: a 22 square gives 88 with radius
        // 44, half the side and so a disc, while strips get 120 by 64 with radius 12.
        LazySprite::Rounded(image, size * 4.0f, i % 4 == 0 ? size.x * 2.0f : 12.0f);
        Piece piece;
        piece.rect = image.gameObject().GetComponent<ds::RectTransform>();
        piece.image = &image;
        pieces.push_back(piece);
    }
}

void Confetti::OnEnable() {
    Launch();
}

void Confetti::Launch() {
    // Its own stream: confetti at the end of a level must not shift the paint's random draws.
    static ds::SideRandom::Stream stream(0xC0FE77u);
    const ds::SideRandom own(stream.State());
    age = 0.0f;
    auto* rect = gameObject().GetComponent<ds::RectTransform>();
    const glm::vec2 area = rect ? rect->sizeDelta : glm::vec2(1080.0f, 1920.0f);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        // From a lower corner, up and inwards, fanned out.
        p.position = {side * area.x * 0.5f, -area.y * 0.32f};
        const float angle = glm::radians(ds::Random::Range(58.0f, 84.0f));
        const float speed = ds::Random::Range(1500.0f, 2500.0f);
        // Even pieces start on the left, where side is -1, and so fly right: 60 degrees at speed
        // 2000 gives about (1000, 1732).
        p.velocity = {-side * std::cos(angle) * speed, std::sin(angle) * speed};
        p.angle = ds::Random::Range(0.0f, 360.0f);
        p.spin = ds::Random::Range(-540.0f, 540.0f);
        p.flutter = ds::Random::Range(0.0f, 6.28f);
        // Between 1.95 and 2.6 s at the default lifetime, so the pieces don't all vanish together.
        p.life = lifetime * ds::Random::Range(0.75f, 1.0f);
        // Applied at once, so a replay doesn't show the faded end of the burst before.
        Apply(p);
    }
}

void Confetti::Update() {
    const float dt = ds::Time::UnscaledDeltaTime();
    age += dt;
    for (Piece& p : pieces) {
        // Air drag slows the pieces to a gentle fall, with a sideways flutter.
        p.velocity *= std::exp(-1.6f * dt);
        p.velocity.y -= gravity * dt;
        // Limits the fall to 420 units a second; drag alone would let it approach about 1060.
        p.velocity.y = std::max(p.velocity.y, -420.0f);
        p.position += p.velocity * dt;
        p.position.x += std::sin(age * 5.0f + p.flutter) * 60.0f * dt;
        p.angle += p.spin * dt;
        Apply(p);
    }
}

void Confetti::Apply(Piece& p) const {
    if (!p.rect || !p.image)
        return;
    p.rect->SetAnchoredPosition(p.position);
    p.rect->transform().SetLocalEulerAngles({0.0f, 0.0f, p.angle});
    // Paper turning over: the piece narrows and widens as it flips.
    const float flip = std::abs(std::cos(age * 7.0f + p.flutter));
    p.rect->transform().SetLocalScale({0.35f + 0.65f * flip, 1.0f, 1.0f});
    // Alpha is full until half a second before the end, 0.5 with 0.25 s left, and clamped to 0
    // afterwards.
    const float remaining = p.life - age;
    p.image->color.a = std::clamp(remaining / 0.5f, 0.0f, 1.0f);
}

// Reads the alpha last written by Apply, so it drops to 0 once each piece has outlived its life.
int Confetti::VisibleCount() const {
    int count = 0;
    for (const Piece& p : pieces) {
        if (p.image && p.image->color.a > 0.0f)
            ++count;
    }
    return count;
}

}  // namespace game
