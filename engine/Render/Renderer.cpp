/*
 * Draws the meshes and particles submitted for a frame, once per camera, through OpenGL.
 * Submissions pile up as pointers after BeginFrame and stay until the next one, so what they point
 * at has to outlive every Render in between. Render first lets the screen caches redraw their
 * pictures, then binds the camera's target, sorts the items, and draws opaque items, projectors
 * and transparent items in that order. The sorted order and the cache plan hold indices into
 * items_, so nothing may be submitted while they are in use. boundShader_ and boundMaterial_ save
 * repeated uploads and are nulled wherever GL state changes behind DrawItem's back.
 */
#include "engine/Render/Renderer.h"

#include "engine/Render/Camera.h"
#include "engine/Render/Frustum.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/ParticleBuffer.h"
#include "engine/Render/Projector.h"
#include "engine/Render/RenderTarget.h"
#include "engine/Render/ScreenCache.h"
#include "engine/Render/ScreenRect.h"
#include "engine/Render/SpriteAtlas.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace ds {

namespace {

// A white disc whose alpha is full out to two thirds of the radius and then falls evenly to zero
// at the edge: at distance 0.8 it is (1 - 0.8) * 3 = 0.6, stored as 153. The corners lie beyond
// distance 1 and clamp to zero.
Image SoftDot(int size) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Adding a half samples the pixel's centre, which keeps the dot symmetric: at size 64
            // the first column lands on -0.984 and the last on 0.984.
            float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);
            std::uint8_t* p = image.Row(y) + x * 4;
            // The colour stays white even where alpha is zero, so filtering between texels does
            // not darken the rim.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
        }
    }
    return image;
}

// The range test comes before the shift because shifting a 32-bit value by a negative count or by
// 32 and more is undefined. A layer outside 0 to 31 is in no mask, so no camera draws it. With
// mask 5 (binary 101), layers 0 and 2 pass and layer 1 does not.
bool InMask(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask >> layer) & 1u;
}

}  // namespace

// The quad batch is built from the Quad shader and the white texture, so both must exist before
// it.
Renderer::Renderer() : shaders_(std::make_unique<ShaderLibrary>()) {
    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    white_ = std::make_unique<Texture>(1, 1, whitePixel);
    particleTexture_ = Texture::FromImage(SoftDot(64));
    quads_ = std::make_unique<QuadBatch>(*shaders_->Get(ShaderKind::Quad), *white_);
}

Renderer::~Renderer() = default;

// Made on the first call, which also moves the quad batch's plain texture from the white pixel to
// the atlas's own.
SpriteAtlas& Renderer::Atlas() {
    if (!atlas_) {
        atlas_ = std::make_unique<SpriteAtlas>();
        quads_->SetPlainTexture(&atlas_->PlainTexture(), atlas_->PlainUv());
    }
    return *atlas_;
}

// Must come before the frame's submissions, since it drops whatever was submitted earlier. Render
// leaves the lists alone, so several cameras can draw the same submissions.
void Renderer::BeginFrame() {
    ++frame_;
    items_.clear();
    projectors_.clear();
    stats_ = {};
    quads_->ResetStats();
}

// Copies the matrix but keeps the addresses of the mesh, material and cache. A null cache means
// the item belongs to no cached group.
void Renderer::Submit(const Mesh& mesh, const Material& material, const glm::mat4& world, int layer,
                      ScreenCache* cache) {
    Item item;
    item.mesh = &mesh;
    item.material = &material;
    item.cache = cache;
    item.world = world;
    // The bounds' centre in world space, which DrawOrder uses to sort transparent items; the w of
    // 1 makes the translation count.
    item.center = glm::vec3(world * glm::vec4(mesh.BoundsCenter(), 1.0f));
    item.layer = layer;
    items_.push_back(item);
}

// The item's mesh stays unset, and that is how the later steps tell particles from meshes.
void Renderer::SubmitParticles(const ParticleBuffer& particles, const Material& material,
                               int layer) {
    Item item;
    item.particles = &particles;
    item.material = &material;
    item.center = particles.Center();
    item.layer = layer;
    items_.push_back(item);
}

// Even one projector changes how caches are used: PlanCaches then absorbs no transparent items,
// and ReachOverBackground returns the whole view.
void Renderer::AddProjector(const Projector& projector) {
    projectors_.push_back(&projector);
}

// The quad batch counts its own draw calls; adding them to a copy keeps repeated calls from
// counting them twice.
RenderStats Renderer::Stats() const {
    RenderStats s = stats_;
    s.drawCalls += quads_->DrawCalls();
    return s;
}

// A material's custom shader wins over its kind. The result can be null: DrawItem then skips the
// item, and PlanCaches leaves that item's group uncached.
Shader* Renderer::ShaderOf(const Material& material) const {
    if (material.CustomShader() != nullptr)
        return material.CustomShader();
    return shaders_->Get(material.Kind());
}

// Returns indices into items_, all opaque ones before all transparent ones; Render finds the
// boundary by relying on that split.
std::vector<std::size_t> Renderer::DrawOrder(const Camera& camera) const {
    std::vector<std::size_t> opaque;
    std::vector<std::size_t> transparent;
    const Frustum frustum(camera.ViewProjection());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!InMask(camera.cullingMask, items_[i].layer))
            continue;
        // Meshes wholly outside the view are left out; particles always draw.
        const Mesh* mesh = items_[i].mesh;
        if (mesh != nullptr &&
            !frustum.MayShow(mesh->BoundsMin(), mesh->BoundsMax(), items_[i].world))
            continue;
        (items_[i].material->IsTransparent() ? transparent : opaque).push_back(i);
    }
    // Opaque: by queue, then grouped by shader and material to save state changes.
    std::stable_sort(opaque.begin(), opaque.end(), [&](std::size_t a, std::size_t b) {
        const Material& ma = *items_[a].material;
        const Material& mb = *items_[b].material;
        if (ma.renderQueue != mb.renderQueue)
            return ma.renderQueue < mb.renderQueue;
        Shader* sa = ShaderOf(ma);
        Shader* sb = ShaderOf(mb);
        // std::less gives a total order even for pointers to unrelated objects, which a bare <
        // does not promise. The order between shaders means nothing; it only brings equal ones
        // together.
        if (sa != sb)
            return std::less<>()(sa, sb);
        return std::less<>()(&ma, &mb);
    });
    // Transparent: by queue, then farthest first (distance for perspective, depth along the
    // view for orthographic cameras); ties keep submission order.
    const glm::vec3 eye = camera.Position();
    const glm::vec3 forward = camera.Forward();
    // Sized for all items so that the comparison can look keys up by item index; the opaque slots
    // stay unused.
    std::vector<float> key(items_.size(), 0.0f);
    for (std::size_t i : transparent) {
        glm::vec3 d = items_[i].center - eye;
        // Squared distance sorts like distance without the root. With the eye at the origin
        // looking along +z, centres (0,0,5) and (3,0,4.5) get 25 and 29.25 in perspective, so the
        // second draws first; an orthographic camera gets 5 and 4.5, so the first does.
        key[i] = camera.orthographic ? glm::dot(d, forward) : glm::dot(d, d);
    }
    std::stable_sort(transparent.begin(), transparent.end(), [&](std::size_t a, std::size_t b) {
        const int qa = items_[a].material->renderQueue;
        const int qb = items_[b].material->renderQueue;
        if (qa != qb)
            return qa < qb;
        return key[a] > key[b];
    });
    opaque.insert(opaque.end(), transparent.begin(), transparent.end());
    return opaque;
}

// Sets depth, blending and culling in full for each material, so nothing leaks in from the one
// drawn before.
void Renderer::ApplyState(const Material& material) {
    if (material.depthTest) {
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so geometry drawn again at the same place replaces what is there.
        glDepthFunc(GL_LEQUAL);
    } else {
        // With the test off GL writes no depth either, whatever glDepthMask says below.
        glDisable(GL_DEPTH_TEST);
    }
    switch (material.blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            // A material that does not blend but still counts as transparent leaves depth
            // untouched, so it hides nothing drawn after it.
            glDepthMask(material.IsTransparent() ? GL_FALSE : GL_TRUE);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that the target gathers coverage: 0.5 over 0.5 gives
            // 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds colour weighted by alpha and keeps the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
    switch (material.cull) {
        case CullMode::Back:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        case CullMode::Front:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
        case CullMode::Off:
            glDisable(GL_CULL_FACE);
            break;
    }
}

// Walks the shader's uniforms and asks the material for each value. The shader must already be in
// use, because glUniform writes to the current program. Names without a leading underscore, such
// as u_Model, are left to DrawItem and DrawProjector.
void Renderer::ApplyMaterial(const Shader& shader, const Material& material) {
    int unit = 0;
    for (const ShaderUniform& u : shader.Uniforms()) {
        if (u.name.empty() || u.name[0] != '_')
            continue;
        switch (u.type) {
            case GL_FLOAT_VEC4: {
                if (u.name.size() > 3 && u.name.ends_with("_ST")) {
                    // Drops the three characters of the suffix, so _MainTex_ST asks for the scale
                    // and offset of _MainTex; scale goes into xy and offset into zw.
                    std::string_view tex(u.name.data(), u.name.size() - 3);
                    glm::vec2 s = material.GetTextureScale(tex);
                    glm::vec2 o = material.GetTextureOffset(tex);
                    glUniform4f(u.location, s.x, s.y, o.x, o.y);
                } else {
                    glm::vec4 c = material.GetColor(u.name);
                    glUniform4f(u.location, c.r, c.g, c.b, c.a);
                }
                break;
            }
            case GL_FLOAT:
                glUniform1f(u.location, material.GetFloat(u.name));
                break;
            case GL_SAMPLER_2D: {
                const Texture* t = material.GetTexture(u.name);
                if (t == nullptr) {
                    // A sampler without a texture still gets one bound, or it would read whatever
                    // an earlier material left on that unit. The soft dot serves the built-in
                    // particle shader, the white pixel the others.
                    t = material.Kind() == ShaderKind::Particle && !material.CustomShader()
                            ? particleTexture_.get()
                            : white_.get();
                }
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
                glBindTexture(GL_TEXTURE_2D, t->Id());
                glUniform1i(u.location, unit);
                // Each sampler takes the next unit, counted from 0 again for every material.
                ++unit;
                break;
            }
            default:
                break;
        }
    }
    // Leaves unit 0 active for code that binds a texture without choosing a unit.
    glActiveTexture(GL_TEXTURE0);
}

// Decides which caches this camera uses. In the plan, fetch names the cache an opaque item is
// drawn through, absorbed marks transparent items that live wholly in a cache's picture, and
// groups lists each cache with its items in draw order. UpdateScreenCaches and Render each build a
// plan, and the two have to agree, or Render would skip items that no picture holds.
Renderer::CachePlan Renderer::PlanCaches(const Camera& camera,
                                         const std::vector<std::size_t>& order) {
    CachePlan plan;
    plan.fetch.assign(items_.size(), nullptr);
    plan.absorbed.assign(items_.size(), false);
    if (!camera.screenCaches)
        return plan;
    std::vector<ScreenCache*> caches;
    // Caches are gathered in the order their first members draw, so groups.front(), which Render
    // may use as the background, is the earliest usable one.
    for (std::size_t i : order)
        if (ScreenCache* c = items_[i].cache;
            c && std::find(caches.begin(), caches.end(), c) == caches.end())
            caches.push_back(c);
    for (ScreenCache* cache : caches) {
        // The group draws directly unless an opaque member carries the picture and every
        // opaque member has a fetch stage.
        std::size_t first = order.size(), lastTranslucent = order.size();
        // Both positions above start at order.size(), which stands for none found.
        bool carried = false, usable = true;
        for (std::size_t k = 0; k < order.size(); ++k) {
            const Item& item = items_[order[k]];
            if (item.cache != cache)
                continue;
            first = std::min(first, k);
            if (item.mesh == nullptr) {
                usable = false;
            } else if (item.material->IsTransparent()) {
                lastTranslucent = k;
            } else {
                Shader* shader = ShaderOf(*item.material);
                // Once one member fails, the group stays unusable and no further fetch stage is
                // asked for.
                usable = usable && shader != nullptr && cache->FetchFor(*shader) != nullptr;
                carried = true;
            }
        }
        if (!carried || !usable)
            continue;
        // Projectors paint onto the opaque members between them and what lies over them, so
        // then only those are cached.
        bool absorbs = lastTranslucent < order.size() && projectors_.empty();
        // A transparent item without a cache that lies between the group's members must go into
        // the picture with them. For opaque A, loose B and translucent C, with A and C cached,
        // absorbing C alone would put it beneath B. Another cache's translucent item in the range
        // stops the absorbing.
        for (std::size_t k = first; absorbs && k <= lastTranslucent; ++k) {
            const Item& item = items_[order[k]];
            // Two caches cannot both absorb: opaque members sort first, so the cache whose last
            // translucent item comes later has the other's within its range.
            absorbs =
                item.cache == nullptr || item.cache == cache || !item.material->IsTransparent();
        }
        std::vector<std::size_t> drawn;
        for (std::size_t k = first; k < order.size(); ++k) {
            const std::size_t i = order[k];
            const Item& item = items_[i];
            if (item.cache == cache && !item.material->IsTransparent()) {
                plan.fetch[i] = cache;
                // Kept in draw order, which the blending of absorbed items depends on.
                drawn.push_back(i);
            } else if (absorbs && k <= lastTranslucent && item.material->IsTransparent()) {
                plan.absorbed[i] = true;
                drawn.push_back(i);
            }
        }
        plan.groups.emplace_back(cache, std::move(drawn));
    }
    return plan;
}

// Has to run before Render binds the camera's target, as the caches draw into their own pictures
// and change the framebuffer and other state on the way.
void Renderer::UpdateScreenCaches(const Camera& camera) {
    // What DrawItem gives every shader besides the camera, the light, and what the picture is
    // cleared to.
    const glm::vec4& back = camera.backgroundColor;
    // A scene-wide value newly uploaded by DrawItem belongs in this list too, since it is how
    // BeginUpdate learns of such inputs.
    const float lightInputs[] = {light.direction.x,
                                 light.direction.y,
                                 light.direction.z,
                                 light.color.r,
                                 light.color.g,
                                 light.color.b,
                                 light.intensity,
                                 light.ambient.r,
                                 light.ambient.g,
                                 light.ambient.b,
                                 back.r,
                                 back.g,
                                 back.b,
                                 back.a};
    const CachePlan plan = PlanCaches(camera, DrawOrder(camera));
    for (const auto& [cache, drawn] : plan.groups) {
        std::vector<ScreenCache::Entry> entries;
        entries.reserve(drawn.size());
        for (std::size_t i : drawn) {
            const Item& item = items_[i];
            ScreenCache::Entry e;
            e.material = item.material;
            if (item.mesh != nullptr) {
                e.key = item.mesh;
                e.mesh = item.mesh;
                e.world = item.world;
                e.boundsMin = item.mesh->BoundsMin();
                e.boundsMax = item.mesh->BoundsMax();
            } else {
                e.key = item.particles;
                e.boundsMin = item.particles->BoundsMin();
                e.boundsMax = item.particles->BoundsMax();
                // A particle buffer's address says nothing about its present contents, so these
                // entries are flagged rather than told apart by key alone.
                e.moving = true;
            }
            entries.push_back(e);
        }
        const std::vector<glm::ivec4> areas =
            cache->BeginUpdate(camera, entries, lightInputs, frame_);
        // No areas means the picture still holds, and the group costs no drawing.
        if (areas.empty())
            continue;
        glFrontFace(GL_CW);
        for (const glm::ivec4& area : areas) {
            cache->BeginArea(area, camera.backgroundColor);
            // Beginning an area changes GL state outside DrawItem, so the first item has to upload
            // everything again.
            boundShader_ = nullptr;
            boundMaterial_ = nullptr;
            // Every item of the group is drawn for each area, and these draws count in the frame's
            // statistics as well.
            for (std::size_t i : drawn) DrawItem(items_[i], camera);
        }
        cache->EndUpdate();
        glFrontFace(GL_CCW);
        // A blended last item leaves depth writes off and blending on; both are put back before
        // the next cache or the camera's own pass.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        boundShader_ = nullptr;
        boundMaterial_ = nullptr;
    }
}

// A non-null through replaces the item's own material, shader included; Render uses it to draw
// cached items from their picture. An item without a shader is neither drawn nor counted.
void Renderer::DrawItem(const Item& item, const Camera& camera, const Material* through) {
    const Material& material = through != nullptr ? *through : *item.material;
    Shader* shader = ShaderOf(material);
    if (shader == nullptr)
        return;
    if (shader != boundShader_) {
        shader->Use();
        // A program keeps its uniforms between uses, but the camera and light may have changed
        // since, so they are sent each time the shader becomes the bound one.
        glUniformMatrix4fv(shader->Location("u_ViewProj"), 1, GL_FALSE,
                           glm::value_ptr(camera.ViewProjection()));
        // The direction must not be zero, as normalising divides by its length.
        glm::vec3 dir = glm::normalize(light.direction);
        glUniform3fv(shader->Location("u_LightDir"), 1, glm::value_ptr(dir));
        glm::vec3 lightColor = light.color * light.intensity;
        glUniform3fv(shader->Location("u_LightColor"), 1, glm::value_ptr(lightColor));
        glUniform3fv(shader->Location("u_Ambient"), 1, glm::value_ptr(light.ambient));
        // The first two columns of the camera's matrix are its right and up axes; normalising
        // removes any scale in its transform.
        glm::vec3 right = glm::normalize(glm::vec3(camera.world[0]));
        glm::vec3 up = glm::normalize(glm::vec3(camera.world[1]));
        glUniform3fv(shader->Location("u_CameraRight"), 1, glm::value_ptr(right));
        glUniform3fv(shader->Location("u_CameraUp"), 1, glm::value_ptr(up));
        boundShader_ = shader;
        boundMaterial_ = nullptr;
    }
    if (&material != boundMaterial_) {
        ApplyState(material);
        ApplyMaterial(*shader, material);
        boundMaterial_ = &material;
    }
    if (item.mesh != nullptr) {
        glUniformMatrix4fv(shader->Location("u_Model"), 1, GL_FALSE, glm::value_ptr(item.world));
        // The inverse transpose keeps normals perpendicular under uneven scale. Scaling x by 2
        // turns the tangent (1,-1,0) into (2,-1,0) and the normal (1,1,0) into (0.5,1,0), whose
        // dot product is still 0. A matrix that flattens an axis has no inverse.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
        glUniformMatrix3fv(shader->Location("u_NormalMatrix"), 1, GL_FALSE,
                           glm::value_ptr(normalMatrix));
        item.mesh->Draw();
        ++stats_.meshes;
    } else if (item.particles != nullptr) {
        item.particles->Draw();
        stats_.particles += static_cast<int>(item.particles->Count());
    }
    ++stats_.drawCalls;
}

// Draws the opaque meshes a second time with the projector's shader, so each projector costs one
// draw call per mesh it touches. Particles and meshes on ignored layers are passed over.
void Renderer::DrawProjector(const Projector& projector, const std::vector<std::size_t>& opaque,
                             const Camera& camera) {
    Shader* shader = shaders_->Get(ShaderKind::Projector);
    if (shader == nullptr)
        return;
    shader->Use();
    boundShader_ = shader;
    // The state set below bypasses ApplyState, so no material counts as bound; Render clears both
    // fields after the last projector.
    boundMaterial_ = nullptr;
    glUniformMatrix4fv(shader->Location("u_ViewProj"), 1, GL_FALSE,
                       glm::value_ptr(camera.ViewProjection()));
    glUniformMatrix4fv(shader->Location("u_Projector"), 1, GL_FALSE,
                       glm::value_ptr(projector.ViewProjection()));
    glm::vec3 forward = projector.Forward();
    glUniform3fv(shader->Location("u_ProjectorDir"), 1, glm::value_ptr(forward));
    glm::vec3 dir = glm::normalize(light.direction);
    glUniform3fv(shader->Location("u_LightDir"), 1, glm::value_ptr(dir));
    glm::vec3 lightColor = light.color * light.intensity;
    glUniform3fv(shader->Location("u_LightColor"), 1, glm::value_ptr(lightColor));
    glUniform3fv(shader->Location("u_Ambient"), 1, glm::value_ptr(light.ambient));
    ApplyMaterial(*shader, projector.material);
    // Paint over the surfaces already drawn, at their exact depth.
    glEnable(GL_DEPTH_TEST);
    // The same surfaces come out at equal depth, which a strict less-than test would reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The zero and one factors leave the target's alpha unchanged by the projection.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (std::size_t i : opaque) {
        const Item& item = items_[i];
        if (item.mesh == nullptr || InMask(projector.ignoreLayers, item.layer))
            continue;
        glUniformMatrix4fv(shader->Location("u_Model"), 1, GL_FALSE, glm::value_ptr(item.world));
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
        glUniformMatrix3fv(shader->Location("u_NormalMatrix"), 1, GL_FALSE,
                           glm::value_ptr(normalMatrix));
        item.mesh->Draw();
        ++stats_.drawCalls;
    }
}

// The pixel rectangle around everything still to be drawn over the background picture; Render
// limits both its depth clear and its drawing to it.
glm::ivec4 Renderer::ReachOverBackground(const std::vector<std::size_t>& order,
                                         const CachePlan& plan, const ScreenCache& background,
                                         const Camera& camera) const {
    const glm::ivec4 rect = camera.PixelRect();
    // Projectors paint onto the background's members too.
    if (!projectors_.empty())
        return rect;
    const glm::mat4 viewProjection = camera.ViewProjection();
    const glm::ivec2 size(rect.z, rect.w);
    std::optional<glm::ivec4> reach;
    for (std::size_t i : order) {
        const Item& item = items_[i];
        // These items are already in a cached picture: absorbed ones draw nothing more, and the
        // background's own members add no new pixels.
        if (plan.absorbed[i] || plan.fetch[i] == &background)
            continue;
        const std::optional<glm::ivec4> bounds =
            item.mesh != nullptr
                ? BoxScreenBounds(item.mesh->BoundsMin(), item.mesh->BoundsMax(), item.world,
                                  viewProjection, size)
                : BoxScreenBounds(item.particles->BoundsMin(), item.particles->BoundsMax(),
                                  item.world, viewProjection, size);
        // Reaching behind the eye, it may cover any part of the view.
        if (!bounds)
            return rect;
        // An item with empty bounds is off the view and must not stretch the area.
        if (bounds->z > 0 && bounds->w > 0)
            reach = reach ? RectAround(*reach, *bounds) : *bounds;
    }
    // Nothing draws over the background, and the empty area makes Render skip the depth clear and
    // the depth pass.
    if (!reach)
        return {rect.x, rect.y, 0, 0};
    // The bounds are relative to the view, so its corner is added: a view at (100,50) and a reach
    // of (10,20,30,40) give (110,70,30,40).
    return {rect.x + reach->x, rect.y + reach->y, reach->z, reach->w};
}

void Renderer::Render(const Camera& camera) {
    UpdateScreenCaches(camera);
    if (camera.target != nullptr) {
        camera.target->Bind();
    } else {
        glm::ivec2 size = camera.TargetSize();
        RenderTarget::BindDefault(size.x, size.y);
    }
    const glm::ivec4 rect = camera.PixelRect();
    // Binding set the viewport to the whole target; this narrows it to the camera's part.
    glViewport(rect.x, rect.y, rect.z, rect.w);
    const std::vector<std::size_t> order = DrawOrder(camera);
    const CachePlan plan = PlanCaches(camera, order);
    // A camera clearing to a solid colour starts from its first cache's picture, which holds
    // that colour wherever the cache's members draw nothing.
    ScreenCache* background = camera.clear == CameraClear::SolidColor && !plan.groups.empty()
                                  ? plan.groups.front().first
                                  : nullptr;
    // glClear ignores the viewport but obeys the scissor and the depth mask, so the scissor
    // confines it to the area and the mask is switched on first.
    const auto clear = [&](const glm::ivec4& area, GLbitfield bits) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.x, area.y, area.z, area.w);
        glDepthMask(GL_TRUE);
        const glm::vec4& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    };
    // Over a background picture, depth matters only where the items drawn over it reach.
    glm::ivec4 depthArea = rect;
    if (background != nullptr) {
        if (background->DrawAsBackground()) {
            depthArea = ReachOverBackground(order, plan, *background, camera);
            if (depthArea.z > 0 && depthArea.w > 0)
                clear(depthArea, GL_DEPTH_BUFFER_BIT);
        } else {
            // Without a background picture the view is cleared as usual, and the null makes the
            // group's members draw their pixels with the other opaque items.
            background = nullptr;
            clear(rect, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    } else if (camera.clear != CameraClear::Nothing) {
        // Any other clearing mode keeps the colours already in the target and resets depth alone.
        clear(rect, camera.clear == CameraClear::SolidColor
                        ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT
                        : GL_DEPTH_BUFFER_BIT);
    }
    glFrontFace(GL_CW);
    boundShader_ = nullptr;
    boundMaterial_ = nullptr;

    const auto draw = [&](std::size_t i) {
        const Item& item = items_[i];
        if (plan.absorbed[i])
            return;
        const Material* through = nullptr;
        // PlanCaches sets fetch only where the item's shader is not null, so it can be
        // dereferenced here.
        if (ScreenCache* cache = plan.fetch[i])
            through = cache->Drawn(*item.material, *ShaderOf(*item.material));
        DrawItem(item, camera, through);
    };
    // Counts the leading opaque items: three opaque and two transparent give 3, and with no
    // transparent item it ends at order.size().
    std::size_t firstTransparent = 0;
    while (firstTransparent < order.size() &&
           !items_[order[firstTransparent]].material->IsTransparent()) {
        ++firstTransparent;
    }
    if (background != nullptr) {
        // The rest draws within that area only, where the depth is this frame's.
        glEnable(GL_SCISSOR_TEST);
        glScissor(depthArea.x, depthArea.y, depthArea.z, depthArea.w);
        // The background's opaque members give their depth first, so that what lies behind
        // them stays hidden and what lies in front shows, as when they drew their pixels.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        for (std::size_t k = 0; k < firstTransparent && depthArea.z > 0 && depthArea.w > 0; ++k)
            if (plan.fetch[order[k]] == background)
                draw(order[k]);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    // The background's members are left out because their pixels came with the picture; members of
    // other caches still draw here, through their own.
    for (std::size_t k = 0; k < firstTransparent; ++k)
        if (background == nullptr || plan.fetch[order[k]] != background)
            draw(order[k]);
    if (!projectors_.empty()) {
        std::vector<std::size_t> opaque(
            order.begin(), order.begin() + static_cast<std::ptrdiff_t>(firstTransparent));
        // Projectors run once all opaque depth is in place and before the transparent items, which
        // therefore blend over the projected paint.
        for (const Projector* p : projectors_) DrawProjector(*p, opaque, camera);
        boundShader_ = nullptr;
        boundMaterial_ = nullptr;
    }
    for (std::size_t k = firstTransparent; k < order.size(); ++k) draw(order[k]);

    // Unbinding the vertex array keeps later buffer calls from altering the last mesh's. The depth
    // test and the current program stay as the last draw left them, so code that follows must set
    // its own.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

}  // namespace ds
