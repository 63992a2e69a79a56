/*
 * Builds the paint can, its rope, the canvas, camera and light as objects in the scene, and keeps
 * pointers to them in a CanRig. Build makes the visible and physical parts in an order where later
 * steps use earlier ones; AddLogic then ties the painting, swinging and loop counting to them. The
 * heights follow from the can's height at rest and the rope's length, so a change to either moves
 * the pivot and the rope's top along.
 */
#include "game/Scenes/CanRig.h"

#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/RopeJointComponent.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/LightComponent.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "game/Game/DrawableObject.h"
#include "game/Game/LoopCounter.h"
#include "game/Game/PaintContainer.h"
#include "game/Game/PaintContainerRotator.h"
#include "game/Game/PendulumSettings.h"

namespace game {

namespace {

void AddCameraAndLight(CanRig& rig, const CanRigSpec& spec) {
    ds::GameObject& camera = ds::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition(spec.cameraPosition);
    camera.transform().LookAt(spec.cameraTarget);
    auto& view = camera.AddComponent<ds::CameraComponent>();
    view.camera.fieldOfView = spec.fieldOfView;
    view.camera.backgroundColor = spec.background;
    rig.camera = &camera;

    ds::GameObject& light = ds::GameObject::Create("Directional Light");
    light.transform().SetEulerAngles(spec.lightAngles);
    light.AddComponent<ds::LightComponent>().light = spec.light;
}

// Works down from the rope's top. With the default height 1.2 and rope 4 the top is at 6.7, the
// pivot at 5.5, and the can's centre at 5.5 - 4 - 0.3 = 1.2, the height asked for.
void AddCan(CanRig& rig, const CanRigSpec& spec) {
    rig.pivot = CanRig::RopeTop(spec.canHeight, spec.ropeLength) -
                glm::vec3(0.0f, CanRig::kPivotDrop, 0.0f);
    rig.canStart = rig.pivot - glm::vec3(0.0f, spec.ropeLength + CanRig::kCanHalfHeight, 0.0f);
    ds::GameObject& can = ds::GameObject::Create("PaintCan");
    can.SetTag("Paint Can");
    can.SetLayer(CanRig::kCanLayer);
    can.transform().SetPosition(rig.canStart);
    auto& capsule = can.AddComponent<ds::CapsuleCollider>();
    capsule.radius = spec.grabRadius;
    // 0.8 in all, 0.1 more than the can at either end. The radius comes from the spec, so the grab
    // size can differ from the can's own.
    capsule.height = 2.0f * CanRig::kCanHalfHeight + 0.2f;
    auto& body = can.AddComponent<ds::Rigidbody>();
    body.desc.mass = 1.0f;
    body.desc.linearDrag = 0.002f;
    body.desc.angularDrag = 0.5f;
    body.desc.freezeRotation = spec.canStaysUpright;
    // The look is optional; an empty template leaves the can bare.
    if (spec.canLook)
        spec.canLook(can);
    ds::GameObject& ring = ds::GameObject::Create("Ring", &can);
    // Just under the can: 0.35 below its centre, which is 0.05 below its bottom. As a child it
    // moves with the can.
    ring.transform().SetLocalPosition({0.0f, -CanRig::kCanHalfHeight - 0.05f, 0.0f});
    ring.AddComponent<PaintContainerRotator>();
    rig.can = &can;
    rig.grabCollider = &capsule;
    rig.body = &body;
    rig.ring = &ring;
}

// Needs the body and pivot that AddCan stored in the rig.
void AddRope(CanRig& rig, const CanRigSpec& spec) {
    ds::GameObject& top = ds::GameObject::Create("RopeTop");
    top.transform().SetPosition(CanRig::RopeTop(spec.canHeight, spec.ropeLength));
    auto& rope = top.AddComponent<ds::RopeJointComponent>();
    // The anchor lies below the rope's top by the pivot drop, which puts it exactly on rig.pivot,
    // the point the loops are counted round.
    rope.SetAnchor({0.0f, -CanRig::kPivotDrop, 0.0f});
    rope.connectedBody = rig.body;
    // The rope holds the can by its top. At rest that is at 1.2 + 0.3 = 1.5, four below the pivot
    // at 5.5, so the default rope starts at its full length, neither slack nor stretched.
    rope.connectedAnchor = {0.0f, CanRig::kCanHalfHeight, 0.0f};
    rope.maxLength = spec.ropeLength;
    rig.rope = &rope;

    ds::GameObject& center = ds::GameObject::Create("LoopCenter");
    center.transform().SetPosition(rig.pivot);
    rig.loopCenter = &center;
}

}  // namespace

// Adds up from the can's centre: half the can, the rope, then the drop to the pivot. A low can at
// 0.75 on a rope of 4 gives 6.25.
glm::vec3 CanRig::RopeTop(float canHeight, float ropeLength) {
    return {0.0f, canHeight + kCanHalfHeight + ropeLength + kPivotDrop, 0.0f};
}

// Call it on a rig that Build has filled, since it hands on the can, ring, rope, body and loop
// centre from there. A second call would add the components again and replace the stored pointers.
void CanRig::AddLogic(const CanRigSpec& spec) {
    container = &can->AddComponent<PaintContainer>();
    container->RotationRootObject = ring;
    container->PainterTemplate = spec.painter;
    container->joint = rope;

    logic = &ds::GameObject::Create("GameLogic");
    pendulum = &logic->AddComponent<PendulumSettings>();
    pendulum->joint = rope;
    pendulum->containerBody = body;
    loopCounter = &logic->AddComponent<LoopCounter>();
    loopCounter->loopObject = can;
    loopCounter->loopCenterObject = loopCenter;
    container->loopCounter = loopCounter;
}

// Returns the plane and hands its renderer back through the reference parameter, so the caller
// needn't look it up.
ds::GameObject& CanRig::CanvasPlane(const std::shared_ptr<ds::Material>& material, float height,
                                    ds::MeshRenderer*& renderer) {
    ds::GameObject& plane = ds::GameObject::Create("DrawingPlane");
    plane.transform().SetPosition({0.0f, height, 0.0f});
    std::shared_ptr<ds::Mesh> mesh = ds::Mesh::Plane(kCanvasWorld, kCanvasWorld, 1);
    auto& collider = plane.AddComponent<ds::MeshCollider>();
    // The collider takes its data from the mesh before the pointer is moved into the renderer
    // below; after that move mesh is null.
    collider.positions = mesh->positions;
    collider.uvs = mesh->uvs;
    collider.indices = mesh->indices;
    renderer = &plane.AddComponent<ds::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material = material;
    return plane;
}

// The container, logic, pendulum and loop counter pointers stay null until AddLogic runs.
CanRig CanRig::Build(const CanRigSpec& spec) {
    CanRig rig;
    AddCameraAndLight(rig, spec);
    rig.plane = &CanvasPlane(spec.canvasMaterial, spec.canvasHeight, rig.planeRenderer);
    rig.drawable = &rig.plane->AddComponent<DrawableObject>();
    // A plain pointer that owns nothing: the material has to be kept alive elsewhere for as long
    // as the drawable uses it.
    rig.drawable->material = spec.canvasMaterial.get();
    // The can comes before the rope, which connects to its body.
    AddCan(rig, spec);
    AddRope(rig, spec);
    return rig;
}

}  // namespace game
