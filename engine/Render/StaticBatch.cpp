#include "engine/Render/StaticBatch.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <cstdint>

namespace ds {

namespace {

// The shader a mergeable material's pieces draw with once merged.
ShaderKind MergedKind(const Material& material) {
    const ShaderKind kind = material.Kind();
    return kind == ShaderKind::Lit || kind == ShaderKind::LitVertexColor
               ? ShaderKind::LitVertexColor
               : ShaderKind::UnlitVertexColor;
}

// Everything but the colour that decides how a piece draws.
bool SameLook(const StaticBatch::Item& a, const StaticBatch::Item& b) {
    const Material& ma = *a.material;
    const Material& mb = *b.material;
    return a.layer == b.layer && MergedKind(ma) == MergedKind(mb) &&
           ma.mainTexture() == mb.mainTexture() &&
           ma.GetTextureScale("_MainTex") == mb.GetTextureScale("_MainTex") &&
           ma.GetTextureOffset("_MainTex") == mb.GetTextureOffset("_MainTex") &&
           ma.cull == mb.cull && ma.depthTest == mb.depthTest && ma.renderQueue == mb.renderQueue;
}

// The mergeable items' indices, grouped by look in the order the looks first appear; with
// parts, only items of the same part share a group.
std::vector<std::vector<std::size_t>> Looks(std::span<const StaticBatch::Item> items,
                                            std::span<const std::size_t> parts = {}) {
    const auto part = [&](std::size_t i) { return i < parts.size() ? parts[i] : 0; };
    std::vector<std::vector<std::size_t>> looks;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].mesh || !items[i].material || !StaticBatch::CanMerge(*items[i].material))
            continue;
        bool placed = false;
        for (auto& look : looks) {
            if (part(look.front()) == part(i) && SameLook(items[look.front()], items[i])) {
                look.push_back(i);
                placed = true;
                break;
            }
        }
        if (!placed)
            looks.push_back({i});
    }
    return looks;
}

// One mesh and material holding the listed items, each vertex in its item's colour.
StaticBatch::Item Combine(std::span<const StaticBatch::Item> items,
                          const std::vector<std::size_t>& look) {
    // In the items' order: where two pieces meet at the same depth the later one shows.
    auto mesh = std::make_shared<Mesh>();
    for (std::size_t i : look) {
        const StaticBatch::Item& item = items[i];
        const Mesh& source = *item.mesh;
        const glm::vec4 colour = item.material->color();
        const glm::mat3 linear(item.pose);
        // Normals as the renderer turns them (the inverse transpose), left unnormalised:
        // the shaders normalise after interpolating.
        const glm::mat3 normalMatrix =
            glm::determinant(linear) != 0.0f ? glm::transpose(glm::inverse(linear)) : linear;
        const auto first = static_cast<std::uint32_t>(mesh->positions.size());
        for (std::size_t v = 0; v < source.positions.size(); ++v) {
            mesh->positions.push_back(glm::vec3(item.pose * glm::vec4(source.positions[v], 1.0f)));
            const glm::vec3 n =
                v < source.normals.size() ? source.normals[v] : glm::vec3(0.0f, 1.0f, 0.0f);
            mesh->normals.push_back(normalMatrix * n);
            mesh->uvs.push_back(v < source.uvs.size() ? source.uvs[v] : glm::vec2(0.0f));
            const glm::vec4 own = v < source.colors.size() ? source.colors[v] : glm::vec4(1.0f);
            mesh->colors.push_back(colour * own);
        }
        // The winding stays as the pose left it on screen, as when the piece drew alone.
        for (std::uint32_t index : source.indices) mesh->indices.push_back(first + index);
    }
    const Material& like = *items[look.front()].material;
    auto material = std::make_shared<Material>(MergedKind(like));
    if (Texture* texture = like.mainTexture()) {
        material->SetMainTexture(texture);
        material->SetTextureScale("_MainTex", like.GetTextureScale("_MainTex"));
        material->SetTextureOffset("_MainTex", like.GetTextureOffset("_MainTex"));
    }
    material->materialName = "StaticBatch";
    material->cull = like.cull;
    material->depthTest = like.depthTest;
    material->renderQueue = like.renderQueue;
    return {mesh, material, glm::mat4(1.0f), items[look.front()].layer};
}

// What Collect gathers: the renderers, their items and the part each belongs to (0 for the
// root's own, k for the subtree of apart[k - 1]).
struct Collected {
    std::vector<MeshRenderer*> renderers;
    std::vector<StaticBatch::Item> items;
    std::vector<std::size_t> parts;
};

// The enabled renderers of the active objects under `o`, with their poses relative to the
// object `pose` belongs to.
void Collect(GameObject& o, const glm::mat4& pose, std::size_t part,
             std::span<GameObject* const> apart, Collected& out) {
    for (std::size_t k = 0; k < apart.size(); ++k)
        if (apart[k] == &o)
            part = k + 1;
    for (MeshRenderer* r : o.GetComponents<MeshRenderer>()) {
        if (r->enabled() && r->mesh && r->material && StaticBatch::CanMerge(*r->material)) {
            out.renderers.push_back(r);
            out.items.push_back({r->mesh, r->material, pose, o.layer()});
            out.parts.push_back(part);
        }
    }
    for (GameObject* child : o.children()) {
        if (child->activeSelf() && !child->IsDestroyed())
            Collect(*child, pose * child->transform().LocalMatrix(), part, apart, out);
    }
}

}  // namespace

bool StaticBatch::CanMerge(const Material& material) {
    if (material.CustomShader() != nullptr || material.IsTransparent())
        return false;
    const ShaderKind kind = material.Kind();
    return kind == ShaderKind::Lit || kind == ShaderKind::Unlit ||
           kind == ShaderKind::LitVertexColor || kind == ShaderKind::UnlitVertexColor;
}

std::vector<StaticBatch::Item> StaticBatch::Group(std::span<const Item> items) {
    std::vector<Item> out;
    std::vector<bool> merged(items.size(), false);
    for (const auto& look : Looks(items)) {
        out.push_back(look.size() == 1 ? items[look.front()] : Combine(items, look));
        for (std::size_t i : look) merged[i] = true;
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!merged[i])
            out.push_back(items[i]);
    return out;
}

int StaticBatch::Merge(GameObject& root, std::span<GameObject* const> apart) {
    Collected collected;
    Collect(root, glm::mat4(1.0f), 0, apart, collected);
    const std::vector<Item>& items = collected.items;
    std::vector<MeshRenderer*>& renderers = collected.renderers;
    int replaced = 0;
    for (const auto& look : Looks(items, collected.parts)) {
        if (look.size() < 2)
            continue;
        const Item batch = Combine(items, look);
        GameObject& o = GameObject::Create("StaticBatch", &root);
        o.SetLayer(batch.layer);
        auto& renderer = o.AddComponent<MeshRenderer>();
        renderer.mesh = batch.mesh;
        renderer.material = batch.material;
        for (std::size_t i : look) {
            // Off at once, so no frame draws a piece twice; freed at the end of the frame.
            renderers[i]->SetEnabled(false);
            GameObject::Destroy(*renderers[i]);
            ++replaced;
        }
    }
    return replaced;
}

}  // namespace ds
