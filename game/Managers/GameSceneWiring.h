#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace ds {
class Animator;
class ColliderComponent;
class Material;
class MeshRenderer;
class RopeJointComponent;
class Text;
class Texture;
}  // namespace ds

namespace game {

class PaintingModels3D;
class PendulumSettings;

// The game scene's objects the session controller works with, handed over by the scene builder
// in one piece before the controller wakes (GameManager::Wire). Unset parts are skipped.
struct GameSceneWiring {
    ds::Ref<ds::GameObject> MainCamera;
    ds::Ref<ds::GameObject> Custom3dPaintingModelCamera;
    ds::Ref<ds::GameObject> ProjectorObject;
    ds::Ref<PaintingModels3D> PaintingModels;
    ds::Ref<ds::MeshRenderer> CanvasSpriteRenderer;
    std::shared_ptr<ds::Texture> CanvasNormalSprite, CanvasCricleSprite, CanvasHeartSprite,
        CanvasStarSprite, CanvasTriangleSprite;
    ds::Ref<ds::GameObject> PaintItemPlaceholder;
    ds::Ref<ds::MeshRenderer> GroundRenderer, GroundRendererExtended;
    // The object carrying the HUD (a SessionHud).
    ds::Ref<ds::GameObject> GUIManager;
    ds::Ref<ds::GameObject> PaintCanContainer;
    ds::Ref<ds::GameObject> DrawingPlane;
    ds::Ref<ds::Text> LevelText, CompleteLoopsText, YouHaveDoneItText;
    // Carries a FastForwardControl.
    ds::Ref<ds::GameObject> FastForwardButton;
    ds::Ref<ds::GameObject> AddLoopsForRVButton, SkipLoopsForRVButton;
    ds::Ref<ds::RopeJointComponent> PaintCanJoint;
    ds::Ref<PendulumSettings> Pendulum;
    ds::Ref<ds::GameObject> TutorialArrowObject;
    ds::Ref<ds::Text> TutorialTextObject;
    ds::Ref<ds::ColliderComponent> PaintCanGrabCollider;
    ds::Ref<ds::GameObject> NewItemCanvas, NewItemParentObject;
    ds::Template NewBucketItemTemplate, NewCanvasItemTemplate, NewThicknessItemTemplate;
    ds::Ref<ds::Text> NewItemText, UnlockItemName;
    ds::Ref<ds::Animator> LoopsCounterAnimator;
    ds::Ref<ds::GameObject> LevelCompleteDialogInstance;
    ds::Ref<ds::GameObject> ExitPopup;

    // Scene content looked up by the names the progress store keeps: floor materials and
    // bucket skin templates. Unset or empty answers leave the floor or skin as they are.
    std::function<std::shared_ptr<ds::Material>(const std::string&)> FloorMaterials;
    std::function<ds::Template(const std::string&)> PaintingItemTemplates;
};

}  // namespace game
