#pragma once

#include "engine/Render/ShaderLibrary.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace ds {

class Texture;

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Front, Off };

// A texture property: the texture (not owned) with its scale and offset.
struct TextureProperty {
    Texture* texture = nullptr;
    glm::vec2 scale{1.0f, 1.0f};
    glm::vec2 offset{0.0f, 0.0f};
};

// A shader with named properties. Each uniform of the shader whose name starts with an
// underscore takes the property of the same name: vec4 uniforms colours, float uniforms
// floats, samplers textures, and "<texture>_ST" the texture's scale (xy) and offset (zw).
// Missing colours draw white, missing textures as a white texel.
class Material {
public:
    explicit Material(ShaderKind kind = ShaderKind::Unlit) : kind_(kind) {}
    // A material on a shader of one's own (not owned); it must outlive the material.
    explicit Material(Shader* shader) : custom_(shader) {}

    void SetColor(std::string_view name, const glm::vec4& color);
    glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(1.0f)) const;
    bool HasColor(std::string_view name) const;

    void SetTexture(std::string_view name, Texture* texture);
    Texture* GetTexture(std::string_view name) const;
    void SetTextureScale(std::string_view name, const glm::vec2& scale);
    void SetTextureOffset(std::string_view name, const glm::vec2& offset);
    glm::vec2 GetTextureScale(std::string_view name) const;
    glm::vec2 GetTextureOffset(std::string_view name) const;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;

    // The usual properties by their usual names.
    glm::vec4 color() const { return GetColor("_Color"); }
    void SetColor(const glm::vec4& c) { SetColor("_Color", c); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }

    // Same shader, colours, floats and textures (with scale and offset) as other; the picture
    // of ignoredTexture may differ, its scale and offset may not.
    bool SameProperties(const Material& other, std::string_view ignoredTexture = {}) const;

    // A print of everything that decides how the material draws (its textures by their
    // serials): materials with equal prints draw the same pixels.
    std::uint64_t Print() const;

    ShaderKind Kind() const { return kind_; }
    Shader* CustomShader() const { return custom_; }

    // Opaque materials draw first, front to back by state; the others after, back to front.
    bool IsTransparent() const { return blend != BlendMode::Opaque || renderQueue >= 2500; }

    // The name an artist gave the material; renderers and recolouring look slots up by it.
    std::string materialName;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    // Ordering key as scene content uses it: 2000 geometry, 3000 transparent.
    int renderQueue = 2000;

private:
    using Less = std::less<>;
    ShaderKind kind_ = ShaderKind::Unlit;
    Shader* custom_ = nullptr;
    std::map<std::string, glm::vec4, Less> colors_;
    std::map<std::string, TextureProperty, Less> textures_;
    std::map<std::string, float, Less> floats_;

    friend class Renderer;
    const TextureProperty* FindTexture(std::string_view name) const;
};

}  // namespace ds
