#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

#include <glm/vec2.hpp>

#include <vector>

namespace ds {
class RectTransform;
class UIImage;
}  // namespace ds

namespace game {

// A burst of paper confetti from the two lower corners of its rectangle, played each time the
// object is switched on. Runs on real time, so it plays at any game speed.
class Confetti : public ds::Component {
public:
    int pieceCount = 90;
    float lifetime = 2.6f;
    float gravity = 1700.0f;

    // Seconds since the current burst began.
    float Age() const { return age; }
    // Pieces still visible.
    int VisibleCount() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Piece {
        ds::Ref<ds::RectTransform> rect;
        ds::Ref<ds::UIImage> image;
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        float angle = 0.0f;
        float spin = 0.0f;
        float flutter = 0.0f;
        float life = 0.0f;
    };
    void Launch();
    void Apply(Piece& piece) const;

    std::vector<Piece> pieces;
    float age = 0.0f;
};

}  // namespace game
