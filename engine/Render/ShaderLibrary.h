#pragma once

#include "engine/Render/Shader.h"

#include <array>
#include <memory>

namespace ds {

// The engine's built-in shaders.
enum class ShaderKind {
    Unlit,             // _MainTex * _Color
    Lit,               // _MainTex * _Color, one directional light and a soft ambient term
    Projector,         // receives a projector's _ShadowTex over a lit surface
    Quad,              // the sprite/text batch: vertex colour times the call's one texture
    Particle,          // camera-facing instanced particles
    UnlitVertexColor,  // Unlit times the mesh's vertex colours
    LitVertexColor,    // Lit times the mesh's vertex colours
    VertexLit,         // the vertex colour, lit by the share its alpha gives (1 lit, 0 unlit)
};
inline constexpr int kShaderKindCount = 8;

// Vertex attribute slots shared by the built-in shaders and the vertex layouts.
namespace attrib {
inline constexpr unsigned kPosition = 0;
inline constexpr unsigned kNormal = 1;
inline constexpr unsigned kUv = 2;
inline constexpr unsigned kColor = 3;
inline constexpr unsigned kTextureSlot = 4;
inline constexpr unsigned kInstance = 5;  // particle centre xyz and size
inline constexpr unsigned kInstanceColor = 6;
inline constexpr unsigned kInstanceRotation = 7;
}  // namespace attrib

// Compiles the built-in shaders once for the current context.
class ShaderLibrary {
public:
    ShaderLibrary();
    // The built-in shader of that kind; null only if it failed to compile (logged).
    Shader* Get(ShaderKind kind) const { return shaders_[static_cast<int>(kind)].get(); }
    // The quad batch's former shader, vertex colour times one of eight textures picked per
    // vertex; only the renderer benchmark compares against it.
    static std::unique_ptr<Shader> CreateQuadEightSamplers();

private:
    std::array<std::unique_ptr<Shader>, kShaderKindCount> shaders_;
};

}  // namespace ds
