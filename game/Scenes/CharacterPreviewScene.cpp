/*
 * Builds a small stage with a camera, a light and four character models in a row, then lets one
 * component on their common parent switch their pose by game time. The builder runs when the
 * engine loads the scene; after that PreviewPoser does the work each frame.
 */
#include "game/Scenes/CharacterPreviewScene.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/LightComponent.h"
#include "engine/UI/Animator.h"
#include "game/CharacterGenerator/CharacterModels.h"
#include "game/CharacterGenerator/CurratorCharacter.h"

namespace game {

namespace {

// Turns every figure between idling and presenting every few seconds.
class PreviewPoser : public ds::Component {
protected:
    void Update() override {
        // Counts three-second spans and presents in the odd ones: at 4 seconds the span is 1, so
        // the figures present; at 7 it is 2, so they idle.
        const bool presenting = static_cast<long long>(ds::Time::GameTime() / 3.0) % 2 == 1;
        for (auto* c : gameObject().GetComponentsInChildren<CurratorCharacter>())
            c->isShowingPainting = presenting;
    }
};

void Build() {
    ds::GameObject& cameraObject = ds::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<ds::CameraComponent>();
    camera.camera.backgroundColor = {0.99f, 0.93f, 0.87f, 1.0f};
    camera.camera.fieldOfView = 40.0f;
    cameraObject.transform().SetPosition({0.0f, 1.15f, -5.2f});
    cameraObject.transform().SetEulerAngles({6.0f, 0.0f, 0.0f});
    ds::GameObject& lightObject = ds::GameObject::Create("Light");
    lightObject.transform().SetEulerAngles({30.0f, 20.0f, 0.0f});
    auto& light = lightObject.AddComponent<ds::LightComponent>();
    light.light.intensity = 0.45f;
    light.light.ambient = {0.66f, 0.64f, 0.66f};
    ds::GameObject& root = ds::GameObject::Create("Figures");
    // The poser searches downwards from its own object, so the figures must be created under this
    // root.
    root.AddComponent<PreviewPoser>();
    void (*builders[])(ds::GameObject&) = {&CharacterModels::Woman, &CharacterModels::Man,
                                           &CharacterModels::Bonus, &CharacterModels::Vip};
    for (int i = 0; i < 4; ++i) {
        ds::GameObject& figure = ds::GameObject::Create("Figure" + std::to_string(i), &root);
        // The model's parts are built before the character component joins them.
        builders[i](figure);
        figure.AddComponent<CurratorCharacter>();
        // Gives x of -1.5, -0.5, 0.5 and 1.5, a row centred on the camera's axis.
        figure.transform().SetPosition({-1.5f + i * 1.0f, 0.0f, 0.0f});
        if (i == 1)
            figure.FindChild("Head/BeardFull")->SetActive(true);
    }
}

}  // namespace

void RegisterCharacterPreviewScene() {
    ds::Engine::Instance().RegisterScene("characters", &Build);
}

}  // namespace game
