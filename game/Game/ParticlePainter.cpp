/*
 * Turns falling drops into brush stamps on a canvas. Start builds a separate aim object that
 * chases the point under the hole; Update then refreshes the colour and runs DrawStroke, which
 * samples the way from the previous hit to the aim and passes the texture coordinates to
 * PaintTexture, which asks SplashEffect for a stamp when splatter is on. Three flags carry the
 * state: StartEmitting arms shouldStart, the first collision trades it for isEmitting, and
 * StopEmitting sets shouldStop, which DrawStroke resolves once no particles are left.
 */
#include "game/Game/ParticlePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/Core/ColorVec.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Paint/Brush.h"
#include "engine/Paint/PaintCanvas.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/Rigidbody.h"
#include "game/Game/DrawableObject.h"
#include "game/Game/PaintObjectFollower.h"
#include "game/Game/PainterBrushes.h"

namespace game {

namespace {

// The canvas width the pixel offsets of splatter are given for; larger canvases (prints) scale
// them.
constexpr float kReferenceWidth = static_cast<float>(ds::PaintCanvas::kDefaultSize);

// Splash bounds, as fractions of the splatter frequency: five small, then five big splashes.
constexpr double kSplashBounds[10] = {0.01,   0.015, 0.02,   0.025, 0.03,
                                      0.0305, 0.031, 0.0315, 0.032, 0.0325};

}  // namespace

ParticlePainter::ParticlePainter() {
    const PainterBrushes& brushes = PainterBrushes::Default();
    brushTexture = brushes.drop;
    splashBrushTextures = brushes.splashes;
}

ParticlePainter::~ParticlePainter() = default;

float ParticlePainter::getTime() const {
    // Runs at half speed, so a colorBlendTransition of 10 takes 20 seconds of game time.
    return static_cast<float>(ds::Time::GameTime() * 0.5);
}

void ParticlePainter::Start() {
    part = gameObject().GetComponent<ds::ParticleSystem>();
    if (part != nullptr)
        collisionSubscription = part->OnParticleCollision.Subscribe(
            [this](const ds::ParticleCollisionReport&) { OnDropsCollided(); });

    ds::GameObject& target = ds::GameObject::Create("Paint Target");
    target.transform().SetPosition(transform().position());
    target.transform().SetLocalScale(glm::vec3(0.1f));
    // Inactive while it is assembled, so the body's settings and the follower's references are in
    // place before the object goes live.
    target.SetActive(false);
    auto& body = target.AddComponent<ds::Rigidbody>();
    body.desc.useGravity = false;
    body.desc.linearDrag = 0.0f;
    auto& follower = target.AddComponent<PaintObjectFollower>();
    follower.EmissionObject = this;
    follower.FollowForce = followForce;
    target.SetActive(true);
    paintTargetObject = &target;
}

// The subscription's callback captures this painter, so it must end here. The aim is an object of
// its own and has to be destroyed explicitly.
void ParticlePainter::OnDestroy() {
    collisionSubscription.Reset();
    if (ds::GameObject* target = paintTargetObject.get())
        ds::GameObject::Destroy(*target);
}

// Reacts to the first collision after StartEmitting; later ones find shouldStart cleared and
// change nothing.
void ParticlePainter::OnDropsCollided() {
    if (!shouldStart)
        return;
    isEmitting = true;
    shouldStart = false;
}

void ParticlePainter::StartEmitting() {
    // Looked up here too, so that a call made before Start still finds the emitter.
    if (part == nullptr)
        part = gameObject().GetComponent<ds::ParticleSystem>();
    if (part != nullptr)
        part->Play();
    shouldStart = true;
    shouldStop = false;
    // Set on the first release, when it is still 0; later releases carry on with the colour glide
    // and size ramp instead of restarting them.
    if (startTime <= 0.0f)
        startTime = getTime();
    UpdateColors();
}

// Leaves isEmitting alone, so drops still in the air go on painting. Stopping before the first
// drop has landed clears shouldStart, and those drops then never begin a stroke.
void ParticlePainter::StopEmitting() {
    if (part == nullptr)
        part = gameObject().GetComponent<ds::ParticleSystem>();
    if (part == nullptr)
        return;
    part->Stop();
    shouldStart = false;
    shouldStop = true;
}

void ParticlePainter::UpdateColors() {
    const float e = getTime() - startTime;
    const float pi = std::numbers::pi_v<float>;
    // With a transition of 10, t is 0 at e = 0 (color1), 0.5 at 5, 1 at 10 (color2) and back to 0
    // at 20. The added pi makes the glide begin at color1.
    const float t =
        std::clamp(0.5f * std::cos(e * pi / colorBlendTransition + pi) + 0.5f, 0.0f, 1.0f);
    const glm::vec4 c1 = ds::ToVec4(color1);
    const glm::vec4 c2 = ds::ToVec4(color2);
    brushColor = c1 + (c2 - c1) * t;
    if (part != nullptr)
        part->SetStartColor(brushColor);
}

void ParticlePainter::Update() {
    if (isEmitting)
        UpdateColors();
    DrawStroke();
}

void ParticlePainter::DrawStroke() {
    if (shouldStop && (part == nullptr || part->particleCount() == 0)) {
        shouldStop = false;
        isEmitting = false;
    }
    ds::GameObject* aim = paintTargetObject.get();
    if (!isEmitting) {
        // Following the aim while idle makes the next stroke begin where the aim is then, not with
        // a line from where the last one ended.
        if (aim != nullptr)
            previousPaintPosition = aim->transform().position();
        return;
    }
    // The size ramp runs on the painter clock from the first release, like the colour glide,
    // so it shows over the first brushScaleDuration painter seconds of every level.
    const float ramp = std::clamp((getTime() - startTime) / brushScaleDuration, 0.0f, 1.0f);
    // Going from 0.003 to 0.001 over 40 painter seconds, 10 seconds in gives a ramp of 0.25 and a
    // scale of 0.0025.
    float v = brushStartScale + (brushEndScale - brushStartScale) * ramp;
    if (v < brushEndScale)
        v = brushEndScale;
    else if (v > brushStartScale)
        v = brushStartScale;
    currentBrushScale = v;

    ds::PhysicsSystem* physics = ds::PhysicsSystem::Current();
    if (physics == nullptr || aim == nullptr)
        return;
    const glm::vec3 a = aim->transform().position();
    const glm::vec3 p = previousPaintPosition.value_or(a);
    const float d = glm::length(a - p);
    // Points that nearly coincide get a zero direction, which avoids dividing by a length close to
    // 0.
    const glm::vec3 u = d > 0.00001f ? (a - p) / d : glm::vec3(0.0f);
    const float steps = d / brushSpacing;
    int n = 0;
    // A distance of 0.035 at spacing 0.01 gives 3 samples, at 0, 0.01 and 0.02 from the previous
    // point; the rest is left to the next frame. Less than one spacing still gives one sample, so
    // a resting aim keeps painting. A spacing of 0 makes steps infinite or NaN, and no ray is
    // cast.
    if (std::isfinite(steps)) {
        n = static_cast<int>(steps);
        if (n == 0)
            n = 1;
    }

    const glm::vec3 origin = transform().position();
    std::optional<ds::RaycastHit> frameHit;
    // The collider the stroke's coordinates were collected on.
    ds::Collider* strokeCollider = nullptr;
    strokeList.clear();
    for (int i = 0; i < n; ++i) {
        const glm::vec3 sample = p + u * (static_cast<float>(i) * brushSpacing);
        const auto hit =
            physics->Raycast(origin, sample - origin, ds::PhysicsWorld::kUnlimited, rayLayers);
        if (!hit)
            continue;
        if (frameHit && hit->collider != frameHit->collider) {
            // Crossing onto another surface: the stroke ends here and goes on next frame from
            // the crossing point.
            frameHit = hit;
            break;
        }
        strokeList.push_back(hit->textureCoord);
        strokeCollider = hit->collider;
        frameHit = hit;
    }
    // previousPaintPosition stays at the last hit, so the stroke after a gap is sampled from
    // there.
    if (!frameHit) {
        LastPaintPosition.reset();
        return;
    }
    // The coordinates belong to the surface they were collected on, so they are stamped there
    // even when the stroke ended on another one.
    ds::RaycastHit strokeHit;
    strokeHit.collider = strokeCollider;
    ds::GameObject* surface = ds::PhysicsSystem::ObjectOf(strokeHit);
    if (surface != nullptr && surface->GetComponent<DrawableObject>() != nullptr &&
        !strokeList.empty())
        PaintTexture(strokeList, *surface);
    previousPaintPosition = frameHit->point;
    LastPaintPosition = frameHit->point;
}

void ParticlePainter::PaintTexture(const std::vector<glm::vec2>& strokes,
                                   ds::GameObject& targetObject) {
    DrawableObject* drawable = targetObject.GetComponent<DrawableObject>();
    ds::PaintCanvas* canvas = drawable ? drawable->Canvas() : nullptr;
    if (canvas == nullptr || !brushTexture)
        return;
    const float width = static_cast<float>(canvas->Width());
    const float height = static_cast<float>(canvas->Height());
    // 1 on the game's canvas, so its paintings stay exactly as they are.
    const float pixelScale = width / kReferenceWidth;
    for (const glm::vec2& coord : strokes) {
        if (splatterFrequency == 0.0f) {
            canvas->StampBrush(*brushTexture, {coord.x * width, coord.y * height},
                               currentBrushScale * width, brushColor);
            continue;
        }
        // Defaults for an ordinary drop; SplashEffect overwrites them when it draws a splash.
        newBrushTexture = brushTexture.get();
        newBrushScale = currentBrushScale;
        SplashEffect();
        // The pointer comparison tells whether a splash brush was picked. On a canvas twice the
        // reference width, an offset of 30 pixels becomes 60.
        const float amplitude =
            (newBrushTexture == brushTexture.get() ? baselineOffset : splatterOffset) * pixelScale;
        glm::vec3 r;
        // Redraws until the point lies inside the unit sphere, which favours no direction. Adding
        // or removing a draw shifts the later ds::Random values, and with them a painting repeated
        // from a recorded seed.
        do {
            r = {ds::Random::Range(-1.0f, 1.0f), ds::Random::Range(-1.0f, 1.0f),
                 ds::Random::Range(-1.0f, 1.0f)};
        } while (glm::dot(r, r) > 1.0f);
        // Squaring with the sign kept crowds stamps towards the path: at amplitude 40, r.x = -0.5
        // moves the stamp by -10 pixels, not -20.
        textureOffsetVector = {(r.x > 0.0f ? 1.0f : -1.0f) * amplitude * r.x * r.x,
                               (r.y > 0.0f ? 1.0f : -1.0f) * amplitude * r.y * r.y};
        // Half the stamp's size centres it on its coordinate, on a canvas of any width (on the
        // 2000-pixel canvas this is the same number as the former fixed 1000 × scale).
        const float half = newBrushScale * width * 0.5f;
        const glm::vec2 lowerLeft{textureOffsetVector.x + coord.x * width - half,
                                  textureOffsetVector.y + coord.y * height - half};
        canvas->StampBrush(*newBrushTexture, lowerLeft, newBrushScale * width, brushColor);
    }
}

void ParticlePainter::SplashEffect() {
    const double v = ds::Random::Value();
    const double f = splatterFrequency;
    for (int i = 0; i < 10; ++i) {
        if (v < f * kSplashBounds[i]) {
            const std::size_t index = static_cast<std::size_t>(i % 5);
            if (index < splashBrushTextures.size() && splashBrushTextures[index])
                newBrushTexture = splashBrushTextures[index].get();
            newBrushScale =
                currentBrushScale * (i < 5 ? smallSplashBrushScale : bigSplashBrushScale);
            return;
        }
    }
}

}  // namespace game
