/*
 * Works out which rectangles of the cached picture are stale by comparing this frame's entries
 * with a record of the last update, and supplies the shaders that put the picture back on screen.
 * BeginUpdate comes first: it runs the callbacks, pairs entries with last_ and returns the
 * rectangles to redraw, each opened with BeginArea, until EndUpdate. The new record is stored
 * before anything is redrawn, so a caller that skips a returned rectangle leaves old pixels there.
 * Drawn and DrawAsBackground read target_, which is null until an update has made it.
 */
#include "engine/Render/ScreenCache.h"

#include "engine/Render/Camera.h"
#include "engine/Render/ContentPrint.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderTarget.h"
#include "engine/Render/ScreenRect.h"
#include "engine/Render/Shader.h"
#include "engine/Render/Window.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace ds {

namespace {

// The pixel the cached pass wrote under this fragment (the viewport's origin moved to 0, 0).
constexpr const char* kFetchFragment = R"(
uniform sampler2D _CacheTex;
uniform vec4 _CacheOrigin;
out vec4 o_Color;
void main() { o_Color = texelFetch(_CacheTex, ivec2(gl_FragCoord.xy - _CacheOrigin.xy), 0); }
)";

// The picture over the whole viewport, texel for pixel.
constexpr const char* kCopyVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
)";

constexpr const char* kCopyFragment = R"(
in vec2 v_UV;
uniform sampler2D _CacheTex;
out vec4 o_Color;
void main() { o_Color = texture(_CacheTex, v_UV); }
)";

// More separate rectangles than this are redrawn as the one around them all.
constexpr std::size_t kMostAreas = 6;

// Shared edges count: x 0 with width 10 and x 10 overlap here, since 10 <= 10, so adjacent
// rectangles are joined too.
bool Overlap(const glm::ivec4& a, const glm::ivec4& b) {
    return a.x <= b.x + b.z && b.x <= a.x + a.z && a.y <= b.y + b.w && b.y <= a.y + a.w;
}

// Joins touching rectangles (redrawing a pixel twice gives the same picture, but costs), and
// all of them when they are many.
std::vector<glm::ivec4> Joined(std::vector<glm::ivec4> areas) {
    // Empty rectangles go first, because RectAround would still stretch a neighbour to reach their
    // corner.
    std::erase_if(areas, [](const glm::ivec4& a) { return a.z <= 0 || a.w <= 0; });
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < areas.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                if (Overlap(areas[i], areas[j])) {
                    // The grown rectangle may now touch ones already passed over, so the search
                    // starts again; each join removes one rectangle, which ends the loop.
                    areas[i] = RectAround(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
    if (areas.size() > kMostAreas) {
        glm::ivec4 all = areas.front();
        for (const glm::ivec4& a : areas) all = RectAround(all, a);
        areas = {all};
    }
    return areas;
}

}  // namespace

std::unique_ptr<ScreenCache> ScreenCache::Create() {
    if (Window::CurrentContext() == 0)
        return nullptr;
    return std::unique_ptr<ScreenCache>(new ScreenCache());
}

ScreenCache::~ScreenCache() = default;

void ScreenCache::SetChangingTexture(const Material& material, std::string name) {
    for (auto& [owner, texture] : changing_) {
        if (owner == &material) {
            texture = std::move(name);
            return;
        }
    }
    changing_.emplace_back(&material, std::move(name));
}

std::string_view ScreenCache::ChangingTexture(const Material& material) const {
    for (const auto& [owner, texture] : changing_)
        if (owner == &material)
            return texture;
    return {};
}

int ScreenCache::AddBeforeUpdate(std::function<void(ScreenCache&)> callback) {
    beforeUpdate_.emplace_back(nextCallback_, std::move(callback));
    return nextCallback_++;
}

void ScreenCache::RemoveBeforeUpdate(int id) {
    std::erase_if(beforeUpdate_, [id](const auto& c) { return c.first == id; });
}

void ScreenCache::MarkChanged(std::span<const glm::vec3> worldPoints) {
    changed_.insert(changed_.end(), worldPoints.begin(), worldPoints.end());
}

// One stage serves every shader with the same vertex source. A null from a failed compile is
// stored too, so it is not tried again on each call.
Shader* ScreenCache::FetchFor(const Shader& shader) {
    auto stage = fetch_.find(shader.VertexSource());
    if (stage == fetch_.end()) {
        stage = fetch_
                    .emplace(shader.VertexSource(),
                             Shader::Create("ScreenCache", shader.VertexSource(), kFetchFragment))
                    .first;
    }
    return stage->second.get();
}

// A std::map keeps its elements in place, so the returned pointer stays good across later calls,
// until TakeOver clears the map.
const Material* ScreenCache::Drawn(const Material& member, const Shader& shader) {
    Shader* fetch = FetchFor(shader);
    if (fetch == nullptr || !target_)
        return nullptr;
    auto drawn = drawn_.find(&member);
    if (drawn == drawn_.end() || drawn->second.CustomShader() != fetch)
        drawn = drawn_.insert_or_assign(&member, Material(fetch)).first;
    Material& m = drawn->second;
    m.blend = member.blend;
    m.cull = member.cull;
    m.depthTest = member.depthTest;
    m.renderQueue = member.renderQueue;
    m.SetTexture("_CacheTex", &target_->ColorTexture());
    m.SetColor("_CacheOrigin", glm::vec4(viewport_.x, viewport_.y, 0.0f, 0.0f));
    return &m;
}

std::vector<glm::ivec4> ScreenCache::BeginUpdate(const Camera& camera,
                                                 std::span<const Entry> entries,
                                                 std::span<const float> sceneInputs,
                                                 std::uint64_t frame) {
    const glm::mat4 viewProjection = camera.ViewProjection();
    const glm::ivec4 viewport = camera.PixelRect();
    // The same frame and view returns before the callbacks run, so points marked after the first
    // update wait for a later one.
    if (frame == frame_ && viewProjection == viewProjection_ && viewport == viewport_)
        return {};
    // Run before changed_ and whole_ are read, so what a callback marks counts in this update. A
    // callback must not add or remove callbacks, since this loop walks their vector.
    for (auto& [id, callback] : beforeUpdate_) callback(*this);
    const glm::ivec2 size(std::max(viewport.z, 1), std::max(viewport.w, 1));
    if (!target_ || target_->Width() != size.x || target_->Height() != size.y) {
        target_ = std::make_unique<RenderTarget>(size.x, size.y, true);
        // Sampled texel for pixel only, so no filtering is needed.
        target_->ColorTexture().SetFilter(TextureFilter::Nearest);
        whole_ = true;
    }
    whole_ = whole_ || viewProjection != viewProjection_ || viewport != viewport_ ||
             !std::equal(sceneInputs.begin(), sceneInputs.end(), sceneInputs_.begin(),
                         sceneInputs_.end());

    std::vector<glm::ivec4> areas;
    // No rectangle means the bounds reach behind the eye and cannot be placed, so everything is
    // redrawn.
    const auto add = [&](const std::optional<glm::ivec4>& rect) {
        if (rect)
            areas.push_back(*rect);
        else
            whole_ = true;
    };
    // Without points ScreenBounds would turn its huge starting values into ints, so an empty list
    // is skipped.
    if (!whole_ && !changed_.empty())
        add(ScreenBounds(changed_, viewProjection, size));

    std::vector<Shown> now;
    now.reserve(entries.size());
    std::vector<bool> kept(last_.size(), false);
    for (const Entry& e : entries) {
        Shown d;
        d.key = e.key;
        d.material = e.material;
        d.world = e.world;
        d.rect = BoxScreenBounds(e.boundsMin, e.boundsMax, e.world, viewProjection, size);
        // A copy, since the material can be edited in place and its address would then still
        // match.
        if (!e.moving)
            d.properties = *e.material;
        // Items drawing the same mesh with the same material (floor tiles) pair up in order.
        const auto was = std::find_if(last_.begin(), last_.end(), [&](const Shown& l) {
            // kept marks the old entries already paired, so three equal tiles against two old ones
            // leave the third as new.
            return l.key == e.key && l.material == e.material &&
                   !kept[static_cast<std::size_t>(&l - last_.data())];
        });
        Print(e, was != last_.end() ? &*was : nullptr, d);
        // Else what an earlier scene drew the same, in the same place.
        const auto same = was != last_.end() || d.print == 0
                              ? last_.end()
                              : std::find_if(last_.begin(), last_.end(), [&](const Shown& l) {
                                    // TakeOver nulls the keys, so this matches by content what the
                                    // earlier scene left; the print does not cover position, hence
                                    // the test of world.
                                    return l.key == nullptr && l.print == d.print &&
                                           l.world == e.world &&
                                           !kept[static_cast<std::size_t>(&l - last_.data())];
                                });
        if (same != last_.end()) {
            kept[static_cast<std::size_t>(same - last_.begin())] = true;
        } else if (was == last_.end()) {
            add(d.rect);
        } else {
            kept[static_cast<std::size_t>(was - last_.begin())] = true;
            // properties is empty when the item was moving last time, which forces one more redraw
            // as it comes to rest.
            if (e.moving || was->world != e.world || !was->properties ||
                !was->properties->SameProperties(*e.material, ChangingTexture(*e.material))) {
                add(was->rect);
                add(d.rect);
            }
        }
        now.push_back(std::move(d));
    }
    for (std::size_t i = 0; i < last_.size(); ++i)
        if (!kept[i])
            add(last_[i].rect);

    if (whole_)
        areas = {glm::ivec4(0, 0, size)};
    changed_.clear();
    whole_ = false;
    frame_ = frame;
    viewProjection_ = viewProjection;
    viewport_ = viewport;
    sceneInputs_.assign(sceneInputs.begin(), sceneInputs.end());
    last_ = std::move(now);
    areas = Joined(std::move(areas));
    if (!areas.empty()) {
        // Left alone when nothing is stale, so the count survives idle frames. Areas of 10 by 20
        // and 5 by 4 give 220.
        redrawn_ = 0;
        for (const glm::ivec4& a : areas) redrawn_ += std::int64_t{a.z} * a.w;
    }
    return areas;
}

void ScreenCache::Print(const Entry& e, const Shown* was, Shown& d) const {
    // Moving items and particles keep print 0, which the content search skips.
    if (e.moving || e.mesh == nullptr)
        return;
    d.meshSerial = e.mesh->Serial();
    // The mesh is printed again only when its serial differs from the recorded one.
    d.meshPrint = was != nullptr && was->meshSerial == d.meshSerial ? was->meshPrint
                                                                    : ContentPrint::OfMesh(*e.mesh);
    if (ChangingTexture(*e.material).empty())
        d.print = ContentPrint().Add(d.meshPrint).Add(e.material->Print()).Value();
}

void ScreenCache::TakeOver() {
    // The old scene's meshes and materials are gone; their addresses may come back as others.
    for (Shown& s : last_) {
        // World, rectangle and print stay: the next update matches by them, and redraws the
        // rectangle of what finds no match.
        s.key = nullptr;
        s.material = nullptr;
        s.properties.reset();
    }
    changing_.clear();
    drawn_.clear();
    changed_.clear();
    // The largest value stands for no frame, so the next update is not skipped as a repeat even
    // for the same view.
    frame_ = ~std::uint64_t{0};
}

bool ScreenCache::DrawAsBackground() {
    if (!copyTried_) {
        copyTried_ = true;
        copy_ = Shader::Create("ScreenCacheCopy", kCopyVertex, kCopyFragment);
        // Mesh::Quad spans -1..1 with uv 0..1: the viewport in clip space.
        screen_ = Mesh::Quad(2.0f, 2.0f);
    }
    if (!copy_ || !target_)
        return false;
    copy_->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target_->ColorTexture().Id());
    glUniform1i(copy_->Location("_CacheTex"), 0);
    // Depth is neither tested nor written, so the opaque members can still lay down their own.
    // These states stay set afterwards.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    screen_->Draw();
    return true;
}

void ScreenCache::BeginArea(const glm::ivec4& area, const glm::vec4& background) {
    target_->Bind();
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.z, area.w);
    // glClear obeys the depth mask, which DrawAsBackground leaves off, and the scissor, which
    // keeps the pixels outside area.
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ScreenCache::EndUpdate() {
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace ds
