/*
 * Makes the scene's generated textures, materials and shaders, and leaves the building of cans to
 * CanSkins. Pictures are computed on the CPU and then uploaded: Upload makes a new texture,
 * UploadToSpare borrows a kept one, and UploadOnce stores the result in the renderer's cache under
 * a key. OutlineTexture and FloorMaterial go through UploadOnce, and the two shaders use the same
 * cache with their own key prefix. Without a current render system these GPU functions return
 * null, so callers must test for that.
 */
#include "game/Scenes/SceneArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/glm.hpp>

#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Shader.h"
#include "engine/Render/SpareTextures.h"
#include "engine/Render/Texture.h"
#include "engine/UI/UIImage.h"
#include "game/Game/Looks/CanSkins.h"
#include "game/Game/Looks/FloorLooks.h"
#include "game/Other/OutlineShapes.h"
#include "game/Scenes/ArtPrewarm.h"

namespace game {

namespace {

// The side of the canvas outline pictures.
constexpr int kOutlineSize = 512;

// The UVs pass through unscaled, so the paint, its mask and the outline are sampled at the same
// point and stay aligned.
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

// The whole flat canvas in one pass: the paint cut to its mask, over the outline in the
// canvas colour (_OutlineColor alpha 0 leaves only the paint). Blended over the floor this
// gives what the outline plane and the paint plane drawn one over the other gave.
constexpr const char* kMaskedFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform sampler2D _OutlineTex;
uniform vec4 _Color;
uniform vec4 _OutlineColor;
out vec4 o_Color;
void main() {
    vec4 paint = texture(_MainTex, v_UV) * _Color;
    paint.a *= texture(_MaskTex, v_UV).a;
    vec4 outline = texture(_OutlineTex, v_UV) * _OutlineColor;
    float under = outline.a * (1.0 - paint.a);
    float a = paint.a + under;
    vec3 rgb = (paint.rgb * paint.a + outline.rgb * under) / max(a, 1e-6);
    o_Color = vec4(rgb, a);
}
)";

// Floors are flat, so their light is the same all over: it is worked out per vertex (as
// the lit shader works it per pixel) and each floor pixel costs one texture sample.
constexpr const char* kFloorVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat3 u_NormalMatrix;
uniform vec4 _MainTex_ST;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
out vec2 v_UV;
out vec3 v_Light;
void main() {
    vec3 n = normalize(u_NormalMatrix * a_Normal);
    v_Light = u_Ambient * (0.8 + 0.2 * n.y) + u_LightColor * max(dot(n, -u_LightDir), 0.0);
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = u_ViewProj * u_Model * vec4(a_Position, 1.0);
}
)";

constexpr const char* kFloorFragment = R"(
in vec2 v_UV;
in vec3 v_Light;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    vec4 base = texture(_MainTex, v_UV) * _Color;
    o_Color = vec4(base.rgb * v_Light, base.a);
}
)";

// A white rounded rectangle (or circle) picture for soft-cornered widgets.
ds::Image RoundedPicture(int w, int h, float radius) {
    ds::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Distance past the inner rectangle whose corners are the arc centres; along the
            // straight sides one of the two is zero. With w = h = 100 and radius 10, the pixel at
            // (0, 50) has qx 9.5 and qy 0, so d is -0.5 and it is opaque, while (0, 0) has 9.5
            // twice, d about 3.4, and is clear.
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
    // The picture is made at half the widget's size, with the radius halved to match, while the
    // sprite keeps the full size: 200 by 80 with radius 20 becomes 100 by 40 texels with radius
    // 10. The minimum of 2 keeps tiny widgets from getting an empty picture.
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

std::shared_ptr<ds::Texture> SceneArt::UploadToSpare(const ds::Image& image) {
    if (!HasGraphics() || image.Empty())
        return nullptr;
    // The renderer is noted now and captured below, so the texture is given back under the
    // renderer it was taken with, even if another is current when the last reference goes.
    ds::Renderer* owner = ds::SpareTextures::CurrentRenderer();
    std::unique_ptr<ds::Texture> texture = ds::SpareTextures::Take(image.width, image.height);
    // Sampled as Upload's own texture would be.
    texture->SetFilter(ds::TextureFilter::Linear);
    texture->SetWrap(ds::TextureWrap::Clamp);
    texture->Upload(image);
    // release() passes ownership to the shared pointer, whose deleter hands the texture back
    // instead of destroying it.
    return std::shared_ptr<ds::Texture>(texture.release(), [owner](ds::Texture* done) {
        ds::SpareTextures::Give(std::unique_ptr<ds::Texture>(done), owner);
    });
}

std::shared_ptr<ds::Texture> SceneArt::UploadOnce(const std::string& key,
                                                  const std::function<ds::Image()>& picture) {
    if (!HasGraphics())
        return nullptr;
    // The lambda is the cache's maker and runs on a miss. A picture prepared under the same key
    // wins, and picture() is not called then, so the two sources have to agree on what a key
    // means.
    return ds::RenderSystem::Current()->renderer().Cache().Get<ds::Texture>("texture:" + key, [&] {
        std::optional<ds::Image> prepared = ArtPrewarm::Take(key);
        return std::shared_ptr<ds::Texture>(Upload(prepared ? *prepared : picture()));
    });
}

ds::Image SceneArt::OutlinePicture(CanvasShape shape, bool mask) {
    const auto pair = OutlineShapes::Shared(shape, kOutlineSize, kOutlineSize);
    return OutlineShapes::Tinted(mask ? pair->mask : pair->outline, ds::Color::White());
}

std::string SceneArt::OutlineKey(CanvasShape shape, bool mask) {
    return (mask ? "outline-mask:" : "outline:") + std::to_string(static_cast<int>(shape));
}

std::shared_ptr<ds::Texture> SceneArt::OutlineTexture(CanvasShape shape, bool mask) {
    return UploadOnce(OutlineKey(shape, mask), [=] { return OutlinePicture(shape, mask); });
}

std::string SceneArt::FloorKey(const std::string& name) {
    return "floor:" + name;
}

ds::Image SceneArt::FloorPicture(const std::string& material, int size) {
    return FloorLooks::Picture(material, size);
}

std::shared_ptr<ds::Material> SceneArt::FloorMaterial(const std::string& name) {
    if (!HasGraphics())
        return nullptr;
    // One texture per floor name for the life of the graphics context.
    std::shared_ptr<ds::Texture> texture =
        UploadOnce(FloorKey(name), [&] { return FloorPicture(name); });
    // Repeat is needed because the scale below can take the UVs past 1: a scale of 4 maps 0..1 to
    // 0..4. It is set on the shared cached texture, so it holds for other users of that texture
    // too.
    texture->SetWrap(ds::TextureWrap::Repeat);
    ds::Shader* flat =
        ds::RenderSystem::Current()
            ->renderer()
            .Cache()
            .Get<ds::Shader>("shader:Floor",
                             [] {
                                 return std::shared_ptr<ds::Shader>(
                                     ds::Shader::Create("Floor", kFloorVertex, kFloorFragment));
                             })
            .get();
    auto material = flat ? std::make_shared<ds::Material>(flat)
                         : std::make_shared<ds::Material>(ds::ShaderKind::Lit);
    material->SetMainTexture(texture.get());
    const float repeats = FloorLooks::Scale(name);
    material->SetTextureScale("_MainTex", {repeats, repeats});
    // The material keeps its texture alive through the shared cache above.
    return material;
}

void SceneArt::BucketTemplate(ds::GameObject& o) {
    CanSkins::Build(o, "bucket1");
}

ds::Template SceneArt::PaintingItemTemplate(const std::string& name) {
    // The name is captured by value because the template may run after the argument is gone.
    return [name](ds::GameObject& o) { CanSkins::Build(o, name); };
}

// The shader composites paint over outline and divides by the combined alpha, so the result is
// straight alpha, ready for blending. Paint at 0.5 over an opaque outline gives under 0.5 and
// alpha 1, an even mix of the two colours; the 1e-6 keeps a fully clear pixel from dividing by
// zero.
ds::Shader* SceneArt::MaskedPaintShader() {
    if (!HasGraphics())
        return nullptr;
    return ds::RenderSystem::Current()
        ->renderer()
        .Cache()
        .Get<ds::Shader>("shader:MaskedPaint",
                         [] {
                             return std::shared_ptr<ds::Shader>(
                                 ds::Shader::Create("MaskedPaint", kMaskedVertex, kMaskedFragment));
                         })
        .get();
}

}  // namespace game
