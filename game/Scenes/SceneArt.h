#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/Core/Color.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Image.h"
#include "game/Data/LevelData.h"

namespace ds {
class Material;
class Mesh;
class Shader;
class Texture;
class UIImage;
}  // namespace ds

namespace game {

// Generated content of the game scene: floor pictures, the default paint can and the shader
// that cuts the paint to the canvas outline. Pictures are plain images; GPU objects are made
// only while a graphics context exists (headless tests get none).
class SceneArt {
public:
    // A flat canvas shape's outline (or, with mask, its paint mask) as a white picture, and
    // the key its texture is kept under for the life of the graphics context.
    static ds::Image OutlinePicture(CanvasShape shape, bool mask);
    static std::string OutlineKey(CanvasShape shape, bool mask);
    // The texture of that picture, made once per graphics context; null without one.
    static std::shared_ptr<ds::Texture> OutlineTexture(CanvasShape shape, bool mask);
    // The key a floor's texture is kept under.
    static std::string FloorKey(const std::string& name);

    // The floors by store name or material path ("floor1".."floor18"); others give "floor1".
    static ds::Image FloorPicture(const std::string& name, int size = 256);
    // A lit, tiled floor material for that name, or null without a graphics context.
    static std::shared_ptr<ds::Material> FloorMaterial(const std::string& name);

    // The default can "bucket1": a metal pail with a paint part named "paint".
    static void BucketTemplate(ds::GameObject& o);
    // The can skin template for a store name or model path ("Buckets/bucket7_2").
    static ds::Template PaintingItemTemplate(const std::string& name);

    // The flat canvas in one pass, for the drawing plane: unlit paint cut to the mask in
    // "_MaskTex" (alpha), over the outline "_OutlineTex" tinted "_OutlineColor" (default none).
    static ds::Shader* MaskedPaintShader();

    // Whether a graphics context is up (textures and shaders can be made).
    static bool HasGraphics();
    // Gives an image widget a soft-cornered look (needs a graphics context; else unchanged).
    static void Round(ds::UIImage& image, glm::vec2 size, float radius);
    // An image on the GPU, or null without a graphics context.
    static std::shared_ptr<ds::Texture> Upload(const ds::Image& image);
    // The same in a kept texture of that size (ds::SpareTextures), given back to them when let
    // go: a level's paint shown after the level takes the texture its canvas gave back instead
    // of 16 MB more.
    static std::shared_ptr<ds::Texture> UploadToSpare(const ds::Image& image);
    // The texture kept under key for the life of the graphics context, made from picture()
    // the first time (generated pictures that every scene load would otherwise remake), or
    // from the picture the boot's worker prepared under key; null without a graphics context.
    static std::shared_ptr<ds::Texture> UploadOnce(const std::string& key,
                                                   const std::function<ds::Image()>& picture);
};

}  // namespace game
