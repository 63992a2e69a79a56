#pragma once

#include "engine/Core/Component.h"
#include "engine/Particles/Particle.h"
#include "engine/Render/Material.h"

#include <span>
#include <vector>

namespace ds {

// Draws a set of billboard particles, refilled each frame by whoever simulates them. It holds
// CPU data only, so it works without a GL context; the render system uploads it.
class ParticleRenderer : public Component {
public:
    Material material{ShaderKind::Particle};

    ParticleRenderer() { material.blend = BlendMode::Alpha; }

    void SetParticles(std::span<const Particle> live) {
        particles.assign(live.begin(), live.end());
    }
    const std::vector<Particle>& Particles() const { return particles; }

    static const std::vector<ParticleRenderer*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Particle> particles;
};

}  // namespace ds
