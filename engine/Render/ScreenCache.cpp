#include "engine/Render/ScreenCache.h"

#include "engine/Render/Camera.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/RenderTarget.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Shader.h"

#include <epoxy/gl.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace ds {

namespace {

// The pixel the cached pass wrote under this fragment (the viewport's origin moved to 0, 0).
constexpr const char* kFetchFragment = R"(
uniform sampler2D _CacheTex;
uniform vec4 _CacheOrigin;
out vec4 o_Color;
void main() { o_Color = texelFetch(_CacheTex, ivec2(gl_FragCoord.xy - _CacheOrigin.xy), 0); }
)";

// Screen bounds of changed points, in viewport pixels, grown by the reach of a linear
// sample; none when a point lies behind the eye (then everything is redrawn).
std::optional<glm::ivec4> ScreenBounds(const std::vector<glm::vec3>& points,
                                       const glm::mat4& viewProjection, glm::ivec2 size) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& p : points) {
        const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
        if (clip.w <= 1e-6f)
            return std::nullopt;
        const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(size);
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
    }
    constexpr float kMargin = 2.0f;
    const glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor(lo - kMargin)), glm::ivec2(0), size);
    const glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil(hi + kMargin)), glm::ivec2(0), size);
    return glm::ivec4(a, b - a);
}

}  // namespace

std::unique_ptr<ScreenCache> ScreenCache::Create(std::string_view vertexSource) {
    // One fetch program per vertex stage and graphics context, shared by every cache.
    std::shared_ptr<Shader> fetch;
    const auto compile = [vertexSource] {
        return std::shared_ptr<Shader>(Shader::Create("ScreenCache", vertexSource, kFetchFragment));
    };
    if (RenderSystem* system = RenderSystem::Current())
        fetch = system->renderer().Cache().Get<Shader>(
            "shader:ScreenCache:" + std::string(vertexSource), compile);
    if (!fetch || !fetch->InCurrentContext())
        fetch = compile();
    if (!fetch)
        return nullptr;
    return std::unique_ptr<ScreenCache>(new ScreenCache(std::move(fetch)));
}

ScreenCache::ScreenCache(std::shared_ptr<Shader> fetch)
    : fetch_(std::move(fetch)), drawn_(fetch_.get()) {}

ScreenCache::~ScreenCache() = default;

bool ScreenCache::InCurrentContext() const {
    return fetch_->InCurrentContext() && (!target_ || target_->ColorTexture().InCurrentContext());
}

void ScreenCache::MarkChanged(std::span<const glm::vec3> worldPoints) {
    changed_.insert(changed_.end(), worldPoints.begin(), worldPoints.end());
}

std::optional<glm::ivec4> ScreenCache::BeginUpdate(const Camera& camera, const Mesh& mesh,
                                                   const glm::mat4& world, const Material& source,
                                                   std::span<const float> sceneInputs) {
    if (beforeUpdate)
        beforeUpdate(*this);
    const glm::mat4 viewProjection = camera.ViewProjection();
    const glm::ivec4 viewport = camera.PixelRect();
    const glm::ivec2 size(std::max(viewport.z, 1), std::max(viewport.w, 1));
    if (!target_ || target_->Width() != size.x || target_->Height() != size.y) {
        target_ = std::make_unique<RenderTarget>(size.x, size.y, false);
        whole_ = true;
    }
    whole_ = whole_ || viewProjection != viewProjection_ || viewport != viewport_ ||
             world != world_ || &mesh != mesh_ || !source_ ||
             !source_->SameProperties(source, changingTexture) ||
             !std::equal(sceneInputs.begin(), sceneInputs.end(), sceneInputs_.begin(),
                         sceneInputs_.end());

    drawn_.blend = source.blend;
    drawn_.cull = source.cull;
    drawn_.depthTest = source.depthTest;
    drawn_.renderQueue = source.renderQueue;
    drawn_.SetTexture("_CacheTex", &target_->ColorTexture());
    drawn_.SetColor("_CacheOrigin", glm::vec4(viewport.x, viewport.y, 0.0f, 0.0f));

    std::optional<glm::ivec4> area;
    if (!whole_ && !changed_.empty())
        area = ScreenBounds(changed_, viewProjection, size);
    if (whole_ || (!changed_.empty() && !area)) {
        target_->Clear(glm::vec4(0.0f), false);
        area = glm::ivec4(0, 0, size);
    }
    changed_.clear();
    whole_ = false;
    viewProjection_ = viewProjection;
    viewport_ = viewport;
    world_ = world;
    mesh_ = &mesh;
    source_ = source;
    sceneInputs_.assign(sceneInputs.begin(), sceneInputs.end());
    if (!area || area->z <= 0 || area->w <= 0)
        return std::nullopt;
    target_->Bind();
    glEnable(GL_SCISSOR_TEST);
    glScissor(area->x, area->y, area->z, area->w);
    return area;
}

void ScreenCache::EndUpdate() {
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace ds
