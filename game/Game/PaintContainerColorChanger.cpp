/*
 * Gives each model part whose material name contains "paint" its own recoloured material, once,
 * when the component starts.
 */
#include "game/Game/PaintContainerColorChanger.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Core/ColorVec.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Material.h"
#include "engine/Render/ModelRenderer.h"
#include "game/Data/LevelData.h"
#include "game/Game/PaintSession.h"

namespace game {

void PaintContainerColorChanger::Start() {
    PaintSession* session = PaintSession::Current();
    LevelData* level = session ? session->CurrentLevel() : nullptr;
    ds::ModelRenderer* model = gameObject().GetComponent<ds::ModelRenderer>();
    if (level == nullptr || model == nullptr)
        return;
    const ds::Color c = level->pickedEndColor;
    for (ds::ModelPart& part : model->parts) {
        // Lowercasing a copy makes the match ignore case, so "RedPaint" is found while the part
        // keeps its name.
        std::string name = part.materialName;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        if (name.find("paint") == std::string::npos || !part.material)
            continue;
        // The material sits behind a shared pointer, so recolouring it in place would also tint
        // whatever else holds it; the copy limits the change to this part.
        auto copy = std::make_shared<ds::Material>(*part.material);
        copy->SetColor(ds::ToVec4(c));
        part.material = std::move(copy);
    }
}

}  // namespace game
