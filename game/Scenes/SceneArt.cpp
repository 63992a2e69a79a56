#include "game/Scenes/SceneArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/glm.hpp>

#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Shader.h"
#include "engine/Render/Texture.h"
#include "engine/UI/UIImage.h"
#include "game/Game/Looks/CanSkins.h"
#include "game/Game/Looks/FloorLooks.h"
#include "game/Scenes/ModelRendererLink.h"

namespace game {

namespace {

constexpr const char* kMaskedVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = u_ViewProj * u_Model * vec4(a_Position, 1.0);
}
)";

constexpr const char* kMaskedFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    vec4 paint = texture(_MainTex, v_UV) * _Color;
    paint.a *= texture(_MaskTex, v_UV).a;
    o_Color = paint;
}
)";

// A white rounded rectangle (or circle) picture for soft-cornered widgets.
ds::Image RoundedPicture(int w, int h, float radius) {
    ds::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float qx = std::max(std::abs(px - w * 0.5f) - (w * 0.5f - radius), 0.0f);
            const float qy = std::max(std::abs(py - h * 0.5f) - (h * 0.5f - radius), 0.0f);
            const float d = std::sqrt(qx * qx + qy * qy) - radius;
            const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            std::uint8_t* p = image.Row(y) + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * 255.0f);
        }
    }
    return image;
}

}  // namespace

void SceneArt::Round(ds::UIImage& image, glm::vec2 size, float radius) {
    const int w = std::max(2, static_cast<int>(size.x / 2)),
              h = std::max(2, static_cast<int>(size.y / 2));
    std::shared_ptr<ds::Texture> texture = SceneArt::Upload(RoundedPicture(w, h, radius / 2));
    if (!texture)
        return;
    ds::Sprite sprite;
    sprite.texture = texture;
    sprite.size = size;
    image.sprite = sprite;
}

bool SceneArt::HasGraphics() {
    return ds::RenderSystem::Current() != nullptr;
}

std::shared_ptr<ds::Texture> SceneArt::Upload(const ds::Image& image) {
    if (!HasGraphics() || image.Empty())
        return nullptr;
    return ds::Texture::FromImage(image);
}

ds::Image SceneArt::FloorPicture(const std::string& material, int size) {
    return FloorLooks::Picture(material, size);
}

std::shared_ptr<ds::Material> SceneArt::FloorMaterial(const std::string& name) {
    if (!HasGraphics())
        return nullptr;
    // One texture per floor name for the life of the process.
    static std::map<std::string, std::shared_ptr<ds::Texture>> textures;
    std::shared_ptr<ds::Texture>& texture = textures[name];
    if (!texture) {
        texture = Upload(FloorPicture(name));
        texture->SetWrap(ds::TextureWrap::Repeat);
    }
    auto material = std::make_shared<ds::Material>(ds::ShaderKind::Lit);
    material->SetMainTexture(texture.get());
    const float repeats = FloorLooks::Scale(name);
    material->SetTextureScale("_MainTex", {repeats, repeats});
    // The material keeps its texture alive through the shared cache above.
    return material;
}

void SceneArt::BucketTemplate(ds::GameObject& o) {
    CanSkins::Build(o, "bucket1");
    o.AddComponent<ModelRendererLink>();
}

ds::Template SceneArt::PaintingItemTemplate(const std::string& name) {
    return [name](ds::GameObject& o) {
        CanSkins::Build(o, name);
        o.AddComponent<ModelRendererLink>();
    };
}

ds::Shader* SceneArt::MaskedPaintShader() {
    if (!HasGraphics())
        return nullptr;
    static std::unique_ptr<ds::Shader> shader =
        ds::Shader::Create("MaskedPaint", kMaskedVertex, kMaskedFragment);
    return shader.get();
}

}  // namespace game
