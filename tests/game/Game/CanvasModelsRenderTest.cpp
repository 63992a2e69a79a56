/*
 * Draws the canvas models and a painted surface on the GPU and judges the pixels read back. The
 * first test counts how much of the frame each model covers, which catches both an empty picture
 * and one that fills the view. The second stamps paint on a canvas, lets the loop carry it to the
 * material's texture and compares that texture with the canvas in memory, byte for byte. GPU
 * upload is a static switch on DrawableObject, so the second test turns it on before its first
 * step and off again afterwards.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Paint/Brush.h"
#include "engine/Paint/BrushShapes.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderTarget.h"
#include "engine/Render/Texture.h"
#include "engine/Testing/TestLoop.h"
#include "game/Game/DrawableObject.h"
#include "game/Game/Models/CanvasModels.h"
#include "tests/engine/Render/RenderTestContext.h"

namespace game {
namespace {

class CanvasModelsRender : public ds::test::RenderTest {};

// Each model drawn lit from a three-quarter view fills a fair part of its frame; the frames
// are tiled into one picture in /tmp for a look.
TEST_F(CanvasModelsRender, EveryModelDrawsASolidSilhouette) {
    constexpr int kW = 240, kH = 180;
    ds::Image sheet(kW * 5, kH * 2);
    for (int i = 0; i < 10; ++i) {
        // Relies on the ten model shapes following one another in the enum from Car_1 on.
        const auto shape = static_cast<CanvasShape>(static_cast<int>(CanvasShape::Car_1) + i);
        const CanvasModel model = BuildCanvasModel(shape);
        std::vector<ds::Material> materials;
        // The materials are all built before the first Submit, so growth of the vector cannot move
        // one that was already handed over.
        materials.reserve(model.pieces.size());
        for (const CanvasModelPiece& piece : model.pieces) {
            materials.emplace_back(ds::ShaderKind::Lit);
            const bool paint = piece.materialName == "Paint";
            materials.back().SetColor(paint ? glm::vec4(0.95f, 0.45f, 0.3f, 1.0f) : piece.color);
        }
        ds::RenderTarget target(kW, kH);
        ds::Camera camera;
        camera.target = &target;
        camera.backgroundColor = {0.1f, 0.1f, 0.12f, 1.0f};
        camera.fieldOfView = 40.0f;
        camera.world = ds::Camera::LookAt({5.5f, 5.0f, -6.5f}, {0.0f, 0.4f, 0.0f});
        renderer().BeginFrame();
        for (std::size_t p = 0; p < model.pieces.size(); ++p)
            renderer().Submit(*model.pieces[p].mesh, materials[p], glm::mat4(1.0f));
        renderer().Render(camera);
        const ds::Image frame = target.ReadBack();
        int covered = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const glm::u8vec4 c = ds::test::PixelAt(frame, x, y);
                // The background colour as bytes: 0.1 * 255 rounds to 26 and 0.12 * 255 to 31. A
                // pixel within 6 of it counts as empty.
                covered += ds::test::Near(c, {26, 26, 31, 255}, 6) ? 0 : 1;
                // Tile i goes to column i % 5 and row i / 5, four bytes to a pixel: model 7 starts
                // at x = 480, y = 180.
                std::copy_n(frame.Row(y) + x * 4, 4,
                            sheet.Row(y + (i / 5) * kH) + ((i % 5) * kW + x) * 4);
            }
        }
        // Flat models (phone case, T-shirt, sneakers) cover less from this angle than vehicles.
        EXPECT_GT(covered, kW * kH / 30) << model.name;
        // Of 43200 pixels, a model has to cover more than 1440 and fewer than 38880.
        EXPECT_LT(covered, kW * kH * 9 / 10) << model.name;
    }
    ds::test::WritePng(sheet, "/tmp/canvas_models.png");
}

// With uploads on, the surface's material shows the canvas, and later stamps reach the GPU
// copy through the changed rectangle alone.
TEST_F(CanvasModelsRender, CanvasChangesReachTheTexture) {
    ds::TestLoop loop;
    DrawableObject::SetGpuUploadEnabled(true);
    ds::Material material(ds::ShaderKind::Unlit);
    auto& surface = ds::GameObject::Create("Surface").AddComponent<DrawableObject>();
    surface.size = {64, 48};
    surface.fillColor = {0.2f, 0.2f, 0.2f, 1.0f};
    surface.material = &material;
    // The first step creates the canvas and its texture; the stamps below need the canvas to
    // exist.
    loop.Step();
    ASSERT_NE(material.mainTexture(), nullptr);
    ds::Brush brush(ds::BrushShapes::SoftRound(32));
    // Both stamps fall between two steps, so the next step has to bring both places up to date.
    surface.Canvas()->StampBrush(brush, {10.0f, 5.0f}, 12.0f, {1.0f, 0.3f, 0.1f, 1.0f});
    surface.Canvas()->StampBrush(brush, {40.0f, 30.0f}, 9.0f, {0.1f, 0.9f, 0.3f, 0.7f});
    loop.Step();
    // Switched off ahead of the comparisons, so a failed size check cannot leave it on for later
    // tests.
    DrawableObject::SetGpuUploadEnabled(false);
    const ds::Image gpu = material.mainTexture()->ReadBack();
    const ds::Image cpu = surface.Canvas()->ToImage();
    ASSERT_EQ(gpu.width, cpu.width);
    ASSERT_EQ(gpu.height, cpu.height);
    EXPECT_EQ(gpu.pixels, cpu.pixels);
}

}  // namespace
}  // namespace game
