/*
 * Hands out a model's draws, folding its plain-coloured parts into one merged mesh when asked to.
 * ForEachDraw first calls SyncMerged, which compares the parts with the record in mergedFrom and
 * either refreshes colours or rebuilds. mergedFrom runs parallel to parts, and a slot of 0 or more
 * there implies that merged exists.
 */
#include "engine/Render/ModelRenderer.h"

#include "engine/Core/Engine.h"
#include "engine/Render/Material.h"
#include "engine/Render/MergedSlots.h"
#include "engine/Render/Mesh.h"

#include <algorithm>
#include <optional>

namespace ds {

namespace {
// The engine's list of enabled ModelRenderer components.
std::vector<ModelRenderer*>& Registry() {
    return Engine::Instance().Components().Of<ModelRenderer>();
}
}  // namespace

// Defined here because merged is a unique_ptr to a type the header only declares, and destroying
// it needs the full definition.
ModelRenderer::ModelRenderer() = default;
ModelRenderer::~ModelRenderer() = default;

void ModelRenderer::SyncMerged() {
    // The merged mesh culls as the first plain part does; parts that cull otherwise draw alone.
    std::optional<CullMode> cull;
    for (const ModelPart& p : parts) {
        if (p.mesh && p.material && MergedSlots::Accepts(*p.material, p.material->cull)) {
            cull = p.material->cull;
            break;
        }
    }
    const auto plain = [&](const ModelPart& p) {
        return cull && p.mesh && p.material && MergedSlots::Accepts(*p.material, *cull);
    };
    const auto plainCount =
        static_cast<std::size_t>(std::count_if(parts.begin(), parts.end(), plain));
    // One plain part alone gains nothing from merging; it draws as it is.
    const auto merges = [&](const ModelPart& p) { return plainCount >= 2 && plain(p); };
    // The cull mode is compared too, since a material edited in place keeps its pointer: the same
    // parts may still merge, but with other faces culled.
    bool same = mergedFrom.size() == parts.size() &&
                (merged ? cull && merged->material()->cull == *cull : true);
    for (std::size_t i = 0; i < parts.size() && same; ++i) {
        same = mergedFrom[i].mesh == parts[i].mesh && mergedFrom[i].material == parts[i].material &&
               (mergedFrom[i].slot >= 0) == merges(parts[i]);
    }
    if (same) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // A slot here means that merges() held for the part, so its material is not null.
            if (mergedFrom[i].slot >= 0)
                merged->SetMaterial(static_cast<std::size_t>(mergedFrom[i].slot),
                                    *parts[i].material);
        }
        return;
    }
    // Every slot goes back to -1, and parts that draw alone are recorded as well, so a later swap
    // of any part is noticed.
    mergedFrom.assign(parts.size(), MergedFrom{});
    merged.reset();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        mergedFrom[i].mesh = parts[i].mesh;
        mergedFrom[i].material = parts[i].material;
        if (!merges(parts[i]))
            continue;
        if (!merged)
            merged = std::make_unique<MergedSlots>(*cull);
        mergedFrom[i].slot = static_cast<int>(merged->Add(*parts[i].mesh, *parts[i].material));
    }
}

void ModelRenderer::ForEachDraw(const std::function<void(const Mesh&, const Material&)>& draw) {
    if (mergePlainParts) {
        SyncMerged();
    } else if (!mergedFrom.empty()) {
        // With the record empty, every part below takes the separate path; switching merging on
        // again rebuilds from scratch.
        mergedFrom.clear();
        merged.reset();
    }
    bool mergedDrawn = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const ModelPart& part = parts[i];
        if (i < mergedFrom.size() && mergedFrom[i].slot >= 0) {
            // The merged mesh draws where its first part stood.
            if (!mergedDrawn)
                draw(*merged->mesh(), *merged->material());
            // Later merged parts are skipped. Plain, glass, plain becomes two draws: the merged
            // mesh, then the glass.
            mergedDrawn = true;
        } else if (part.mesh && part.material) {
            draw(*part.mesh, *part.material);
        }
    }
}

const std::vector<ModelRenderer*>& ModelRenderer::All() {
    return Registry();
}
void ModelRenderer::OnEnable() {
    Registry().push_back(this);
}
void ModelRenderer::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace ds
