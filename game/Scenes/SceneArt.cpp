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
#include "engine/Render/Texture.h"
#include "engine/UI/UIImage.h"
#include "game/Game/ModelRenderer.h"
#include "game/Game/PaintContainerColorChanger.h"
#include "game/Scenes/ModelRendererLink.h"

namespace game {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void Put(ds::Image& image, int x, int y, glm::vec3 c) {
    std::uint8_t* p = image.Row(y) + x * 4;
    p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
    p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
    p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
    p[3] = 255;
}

// A small repeatable noise in 0..1 from integer coordinates.
float Hash(int x, int y) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Warm light wooden planks with soft seams.
void Planks(ds::Image& image) {
    const int n = image.width;
    const int plank = n / 4;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int row = x / plank;
            const float tone = 0.92f + 0.06f * Hash(row, 7);
            const float grain =
                0.03f * std::sin((y + row * 37) * 0.15f + std::sin(x * 0.3f) * 2.0f);
            const int seamX = x % plank;
            const float seam = seamX < 2 ? 0.86f : 1.0f;
            const int offset = (row % 2) * n / 2;
            const float endSeam = ((y + offset) % n) < 2 ? 0.88f : 1.0f;
            const glm::vec3 base{0.93f, 0.80f, 0.64f};
            Put(image, x, y, base * (tone + grain) * seam * endSeam);
        }
    }
}

// Soft mint and cream checker tiles with thin grout.
void Tiles(ds::Image& image) {
    const int n = image.width;
    const int tile = n / 4;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const bool odd = ((x / tile) + (y / tile)) % 2 == 1;
            glm::vec3 c = odd ? glm::vec3{0.70f, 0.87f, 0.82f} : glm::vec3{0.97f, 0.95f, 0.90f};
            if (x % tile < 2 || y % tile < 2)
                c = {0.85f, 0.85f, 0.83f};
            Put(image, x, y, c * (0.98f + 0.02f * Hash(x, y)));
        }
    }
}

// A pastel lilac rug with rings of dots.
void Rug(ds::Image& image) {
    const int n = image.width;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = (x + 0.5f) / n - 0.5f, v = (y + 0.5f) / n - 0.5f;
            const float cell = 1.0f / 6.0f;
            const float cu = std::fmod(u + 10.0f, cell) - cell / 2,
                        cv = std::fmod(v + 10.0f, cell) - cell / 2;
            const bool dot = cu * cu + cv * cv < 0.0009f;
            glm::vec3 c = dot ? glm::vec3{0.99f, 0.86f, 0.62f} : glm::vec3{0.80f, 0.75f, 0.93f};
            Put(image, x, y, c * (0.97f + 0.03f * Hash(x / 2, y / 2)));
        }
    }
}

// A ring of `sides` points at height y and radius r, and its outward normals.
void Ring(std::vector<glm::vec3>& ring, int sides, float y, float r) {
    ring.clear();
    for (int i = 0; i < sides; ++i) {
        const float a = 2.0f * kPi * i / sides;
        ring.push_back({r * std::cos(a), y, r * std::sin(a)});
    }
}

void AddQuad(ds::Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const glm::vec3& p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uvs.push_back({0.5f + p.x, 0.5f + p.z});
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

void AddDisc(ds::Mesh& m, const std::vector<glm::vec3>& ring, glm::vec3 normal) {
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : ring) centre += p;
    centre /= static_cast<float>(ring.size());
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    m.positions.push_back(centre);
    m.normals.push_back(normal);
    m.uvs.push_back({0.5f, 0.5f});
    for (const glm::vec3& p : ring) {
        m.positions.push_back(p);
        m.normals.push_back(normal);
        m.uvs.push_back({0.5f + p.x, 0.5f + p.z});
    }
    const auto count = static_cast<std::uint32_t>(ring.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        m.indices.push_back(base);
        m.indices.push_back(base + 1 + i);
        m.indices.push_back(base + 1 + (i + 1) % count);
    }
}

// The tapered wall between two rings, flat-shaded side by side.
void AddWall(ds::Mesh& m, const std::vector<glm::vec3>& low, const std::vector<glm::vec3>& high,
             bool inward) {
    const std::size_t n = low.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        glm::vec3 mid = (low[i] + low[j] + high[i] + high[j]) * 0.25f;
        glm::vec3 normal = glm::normalize(glm::vec3(mid.x, 0.15f, mid.z));
        if (inward)
            normal = -normal;
        AddQuad(m, low[i], low[j], high[j], high[i], normal);
    }
}

std::shared_ptr<ds::Material> LitColour(glm::vec4 colour) {
    auto material = std::make_shared<ds::Material>(ds::ShaderKind::Lit);
    material->SetColor(colour);
    material->cull = ds::CullMode::Off;
    return material;
}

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

std::shared_ptr<ds::Texture> SceneArt::UploadOnce(const std::string& key,
                                                  const std::function<ds::Image()>& picture) {
    if (!HasGraphics())
        return nullptr;
    return ds::RenderSystem::Current()->renderer().Cache().Get<ds::Texture>(
        "texture:" + key, [&] { return std::shared_ptr<ds::Texture>(Upload(picture())); });
}

ds::Image SceneArt::FloorPicture(const std::string& material, int size) {
    // Material names carry their folder ("Floors/floor6").
    const std::string name = material.substr(material.find_last_of('/') + 1);
    ds::Image image(size, size);
    if (name == "floor6")
        Tiles(image);
    else if (name == "floor18")
        Rug(image);
    else
        Planks(image);
    return image;
}

std::shared_ptr<ds::Material> SceneArt::FloorMaterial(const std::string& name) {
    if (!HasGraphics())
        return nullptr;
    // One texture per floor name for the life of the graphics context.
    std::shared_ptr<ds::Texture> texture =
        UploadOnce("floor:" + name, [&] { return FloorPicture(name); });
    texture->SetWrap(ds::TextureWrap::Repeat);
    ds::Shader* flat = ds::RenderSystem::Current()
                           ->renderer()
                           .Cache()
                           .Get<ds::Shader>("shader:Floor", [] {
                               return std::shared_ptr<ds::Shader>(
                                   ds::Shader::Create("Floor", kFloorVertex, kFloorFragment));
                           })
                           .get();
    auto material = flat ? std::make_shared<ds::Material>(flat)
                         : std::make_shared<ds::Material>(ds::ShaderKind::Lit);
    material->SetMainTexture(texture.get());
    material->SetTextureScale("_MainTex", {6.0f, 6.0f});
    // The material keeps its texture alive through the shared cache above.
    return material;
}

void SceneArt::BucketTemplate(ds::GameObject& o) {
    constexpr int kSides = 12;
    constexpr float kBottom = -0.3f, kTop = 0.3f;
    constexpr float kBottomRadius = 0.26f, kTopRadius = 0.33f;
    std::vector<glm::vec3> low, high, innerLow;

    auto body = std::make_shared<ds::Mesh>();
    Ring(low, kSides, kBottom, kBottomRadius);
    Ring(high, kSides, kTop, kTopRadius);
    AddWall(*body, low, high, false);
    Ring(innerLow, kSides, kBottom + 0.04f, kBottomRadius - 0.03f);
    std::vector<glm::vec3> innerHigh;
    Ring(innerHigh, kSides, kTop, kTopRadius - 0.03f);
    AddWall(*body, innerLow, innerHigh, true);
    AddDisc(*body, low, {0.0f, -1.0f, 0.0f});
    body->OrientTrianglesToNormals();

    // A rolled rim: a short wide band above the wall.
    auto rim = std::make_shared<ds::Mesh>();
    std::vector<glm::vec3> rimLow, rimHigh, rimTop;
    Ring(rimLow, kSides, kTop - 0.05f, kTopRadius + 0.025f);
    Ring(rimHigh, kSides, kTop + 0.015f, kTopRadius + 0.025f);
    Ring(rimTop, kSides, kTop + 0.015f, kTopRadius - 0.03f);
    AddWall(*rim, rimLow, rimHigh, false);
    for (std::size_t i = 0; i < rimHigh.size(); ++i) {
        const std::size_t j = (i + 1) % rimHigh.size();
        AddQuad(*rim, rimHigh[i], rimHigh[j], rimTop[j], rimTop[i], {0.0f, 1.0f, 0.0f});
    }
    rim->OrientTrianglesToNormals();

    // The paint inside, a little below the rim.
    auto paint = std::make_shared<ds::Mesh>();
    std::vector<glm::vec3> surface;
    Ring(surface, kSides, kTop - 0.08f, kTopRadius - 0.04f);
    AddDisc(*paint, surface, {0.0f, 1.0f, 0.0f});
    paint->OrientTrianglesToNormals();

    // A wire handle arching over the top, as a chain of thin boxes.
    auto handle = std::make_shared<ds::Mesh>();
    constexpr int kLinks = 10;
    constexpr float kWire = 0.018f;
    const float span = kTopRadius + 0.02f;
    for (int i = 0; i < kLinks; ++i) {
        const float a0 = kPi * i / kLinks, a1 = kPi * (i + 1) / kLinks;
        const glm::vec3 p0{span * std::cos(a0), kTop + 0.02f + 0.30f * std::sin(a0), 0.0f};
        const glm::vec3 p1{span * std::cos(a1), kTop + 0.02f + 0.30f * std::sin(a1), 0.0f};
        const glm::vec3 along = glm::normalize(p1 - p0);
        const glm::vec3 side{0.0f, 0.0f, kWire};
        const glm::vec3 up = glm::normalize(glm::cross(along, glm::vec3(0, 0, 1))) * kWire;
        AddQuad(*handle, p0 + up - side, p1 + up - side, p1 + up + side, p0 + up + side,
                glm::normalize(up));
        AddQuad(*handle, p0 - up - side, p1 - up - side, p1 - up + side, p0 - up + side,
                -glm::normalize(up));
        AddQuad(*handle, p0 - up + side, p1 - up + side, p1 + up + side, p0 + up + side,
                {0.0f, 0.0f, 1.0f});
        AddQuad(*handle, p0 - up - side, p1 - up - side, p1 + up - side, p0 + up - side,
                {0.0f, 0.0f, -1.0f});
    }
    handle->OrientTrianglesToNormals();

    auto& model = o.AddComponent<ModelRenderer>();
    model.parts.push_back({"Body", body, LitColour({0.93f, 0.94f, 0.96f, 1.0f})});
    model.parts.push_back({"Rim", rim, LitColour({0.78f, 0.80f, 0.84f, 1.0f})});
    model.parts.push_back({"Handle", handle, LitColour({0.45f, 0.47f, 0.52f, 1.0f})});
    model.parts.push_back({"paint", paint, LitColour({0.95f, 0.45f, 0.55f, 1.0f})});
    o.AddComponent<PaintContainerColorChanger>();
    o.AddComponent<ModelRendererLink>();
}

ds::Template SceneArt::PaintingItemTemplate(const std::string&) {
    return &SceneArt::BucketTemplate;
}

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
