/*
 * Makes the store's square icons and keeps them at three levels. Texture asks the renderer's cache
 * and fills it from Picture, which tries the map in memory, then a PNG on disk, and only then
 * calls Make. Make resamples a floor tile or renders a skin's model off screen. A newly made icon
 * goes to disk and into the map, but an empty one goes to neither, so a skin asked for without a
 * render system can still be made by a later call.
 */
#include "game/Game/Looks/StoreIcons.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/Log.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/ImageCodec.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/RenderTarget.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"
#include "game/Game/Looks/CanSkins.h"
#include "game/Game/Looks/FloorLooks.h"

namespace game {

namespace {

// A rounded square cut from the floor picture, 1.5 repeats across, lit a little from the top.
ds::Image FloorIcon(const std::string& name) {
    const ds::Image tile = FloorLooks::Picture(name, 256);
    const int n = StoreIcons::kSize;
    ds::Image icon(n, n);
    const float radius = n * 0.14f;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // The half pixel samples at pixel centres, and the remainder below repeats the tile.
            // With a 256-pixel tile, x = 200 gives u = 300.75, which wraps to column 44.
            const float u = (x + 0.5f) * 1.5f * tile.width / n,
                        v = (y + 0.5f) * 1.5f * tile.height / n;
            const int tx = static_cast<int>(u) % tile.width, ty = static_cast<int>(v) % tile.height;
            const std::uint8_t* src = tile.Row(ty) + tx * 4;
            // qx and qy are the distances past an inner square inset by the radius, and are zero
            // beside the straight edges, so only the corners are rounded. At n = 256 the radius is
            // 35.84; pixel (0, 0) has qx = qy = 35.34, about 49.98 from the corner's centre, so
            // its alpha clamps to 0.
            const float qx = std::max(std::abs(x + 0.5f - n * 0.5f) - (n * 0.5f - radius), 0.0f);
            const float qy = std::max(std::abs(y + 0.5f - n * 0.5f) - (n * 0.5f - radius), 0.0f);
            const float alpha = std::clamp(radius + 0.5f - std::hypot(qx, qy), 0.0f, 1.0f);
            // Brightness falls from 1.06 in the top row to about 0.94 in the bottom one; the min
            // with 255 below keeps bright channels from overflowing the byte.
            const float light = 1.06f - 0.12f * (y / static_cast<float>(n));
            std::uint8_t* dst = icon.Row(y) + x * 4;
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<std::uint8_t>(std::min(255.0f, src[c] * light));
            dst[3] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    }
    return icon;
}

// The skin photographed at twice the size against a clear background, then halved.
ds::Image SkinIcon(const std::string& name) {
    ds::RenderSystem* system = ds::RenderSystem::Current();
    if (system == nullptr)
        return {};
    std::vector<ds::ModelPart> parts = CanSkins::Parts(name);
    // The bounds start inside out, so the first part's box replaces both corners.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const ds::ModelPart& part : parts) {
        low = glm::min(low, part.mesh->BoundsMin());
        high = glm::max(high, part.mesh->BoundsMax());
    }
    const glm::vec3 centre = (low + high) * 0.5f;
    const float extent = glm::length(high - low) * 0.5f;
    const int size = StoreIcons::kSize * 2;
    ds::RenderTarget target(size, size, true);
    ds::Camera camera;
    camera.target = &target;
    camera.fieldOfView = 30.0f;
    camera.backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    const glm::vec3 view = glm::normalize(glm::vec3(0.45f, 0.42f, -1.0f));
    // 15 degrees is half the field of view. At this distance half the view's height at the centre
    // is 1.02 times half the diagonal of the bounds: an extent of 1 gives about 3.81. Change the
    // field of view and this angle together.
    const float distance = extent / std::tan(glm::radians(15.0f)) * 1.02f;
    camera.world = ds::Camera::LookAt(centre + view * distance, centre);
    camera.nearClip = distance * 0.2f;
    camera.farClip = distance * 3.0f;
    ds::Renderer& renderer = system->renderer();
    // The light belongs to the shared renderer, so it is kept here and put back after the
    // photograph.
    const ds::DirectionalLight kept = renderer.light;
    renderer.light = {};
    renderer.light.direction = {0.5f, -0.8f, 0.6f};
    renderer.light.intensity = 0.7f;
    renderer.light.ambient = {0.5f, 0.5f, 0.54f};
    renderer.BeginFrame();
    for (const ds::ModelPart& part : parts)
        renderer.Submit(*part.mesh, *part.material, glm::mat4(1.0f));
    renderer.Render(camera);
    renderer.BeginFrame();
    renderer.light = kept;
    ds::Image photo = target.ReadBack();
    // Clear pixels carry the clear colour's black; un-premultiply the halved edges.
    ds::Image halved(StoreIcons::kSize, StoreIcons::kSize);
    for (int y = 0; y < halved.height; ++y) {
        for (int x = 0; x < halved.width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const std::uint8_t* p = photo.Row(y * 2 + dy) + (x * 2 + dx) * 4;
                    const float a = p[3] / 255.0f;
                    // Each colour is weighted by its alpha and later divided by the alpha sum, so
                    // clear pixels add no black. One opaque pixel of value 200 beside three clear
                    // ones gives colour 200 with alpha 64.
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
                    sum[3] += a;
                }
            }
            std::uint8_t* q = halved.Row(y) + x * 4;
            // A block of four clear pixels has an alpha sum of 0, so it gets black instead of a
            // division by zero.
            for (int c = 0; c < 3; ++c)
                q[c] = sum[3] > 0.0f ? static_cast<std::uint8_t>(sum[c] / sum[3] + 0.5f) : 0;
            q[3] = static_cast<std::uint8_t>(sum[3] / 4.0f * 255.0f + 0.5f);
        }
    }
    return halved;
}

// The name goes into the path as it is, which is why Picture checks it with SafeName before any
// file is touched.
std::filesystem::path FileOf(const std::string& name) {
    return StoreIcons::CacheFolder() / (name + ".png");
}

// Accepts 1 to 63 letters, digits, underscores and hyphens. Dots and slashes are refused, so a
// name cannot lead out of the cache folder.
bool SafeName(const std::string& name) {
    return !name.empty() && name.size() < 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

std::optional<ds::Image> ReadCached(const std::string& name) {
    std::ifstream in(FileOf(name), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return ds::ImageCodec::DecodePng(bytes);
}

// Writes through a temporary name so a killed process never leaves half a picture.
void WriteCached(const std::string& name, const ds::Image& image) {
    std::error_code error;
    const std::filesystem::path folder = StoreIcons::CacheFolder();
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = FileOf(name);
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        // The block around the stream closes it before the rename, so the buffered bytes reach the
        // temporary file first.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::vector<std::uint8_t> bytes = ds::ImageCodec::EncodePng(image);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // A folder that could not be created is noticed here too, because the stream then fails to
        // open.
        if (!out) {
            ds::Log::Warning("StoreIcons: cannot write {}", temporary.string());
            return;
        }
    }
    // The temporary file sits in the same folder as the final one, so the rename replaces an
    // existing icon without copying data.
    std::filesystem::rename(temporary, file, error);
    if (error)
        ds::Log::Warning("StoreIcons: cannot keep {}: {}", file.string(), error.message());
}

// Drops the folders of older generator versions.
void RemoveOldVersions() {
    // Remembers the folder of the last sweep, so the directory is not scanned for each icon. A
    // changed data folder triggers a new sweep.
    static std::filesystem::path done;
    if (done == StoreIcons::CacheFolder())
        return;
    done = StoreIcons::CacheFolder();
    std::error_code error;
    const std::filesystem::path root = StoreIcons::CacheFolder().parent_path();
    // On a first run the root may not exist; with the error code the loop then sees no entries
    // instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        // Sibling folders go whatever their names are, so nothing else may keep a folder beside
        // the current version's.
        if (entry.is_directory() && entry.path() != StoreIcons::CacheFolder())
            std::filesystem::remove_all(entry.path(), error);
    }
}

std::map<std::string, ds::Image>& Loaded() {
    static std::map<std::string, ds::Image> loaded;
    return loaded;
}

}  // namespace

std::filesystem::path StoreIcons::CacheFolder() {
    // Appended rather than "v" + ...: GCC 12 misreads that concatenation as overlapping copies.
    std::string version = "v";
    version += std::to_string(kGeneratorVersion);
    // Raising kGeneratorVersion changes this path, so icons made earlier are no longer found and
    // RemoveOldVersions deletes their folder.
    return ds::DataFolder::Path() / "StoreIcons" / version;
}

void StoreIcons::ForgetLoaded() {
    Loaded().clear();
}

// Any type other than Floor is treated as a can skin.
ds::Image StoreIcons::Make(StoreItemType type, const std::string& name) {
    return type == StoreItemType::Floor ? FloorIcon(name) : SkinIcon(name);
}

ds::Image StoreIcons::Picture(StoreItemType type, const std::string& name) {
    auto& loaded = Loaded();
    const std::string key = std::to_string(static_cast<int>(type)) + "/" + name;
    if (const auto it = loaded.find(key); it != loaded.end())
        return it->second;
    if (!SafeName(name))
        return {};
    RemoveOldVersions();
    // A cached picture of another size counts as a miss: the icon is made again and written over
    // the file.
    if (std::optional<ds::Image> cached = ReadCached(name);
        cached && cached->width == kSize && cached->height == kSize)
        return loaded[key] = std::move(*cached);
    ds::Image made = Make(type, name);
    if (made.Empty())
        return made;
    WriteCached(name, made);
    return loaded[key] = std::move(made);
}

std::shared_ptr<ds::Texture> StoreIcons::Texture(StoreItemType type, const std::string& name) {
    ds::RenderSystem* render = ds::RenderSystem::Current();
    if (render == nullptr)
        return nullptr;
    // Uploaded once per graphics context, so the store opens again without 53 uploads.
    const std::string key = "storeicon:" + std::to_string(static_cast<int>(type)) + "/" + name;
    std::shared_ptr<ds::Texture> texture =
        render->renderer().Cache().Get<ds::Texture>(key, [&]() -> std::shared_ptr<ds::Texture> {
            const ds::Image picture = Picture(type, name);
            // An icon that Picture refuses or cannot make gives no texture, so null is possible
            // even with a render system.
            if (picture.Empty())
                return nullptr;
            std::shared_ptr<ds::Texture> made = ds::Texture::FromImage(picture);
            made->SetFilter(ds::TextureFilter::Linear);
            return made;
        });
    return texture;
}

}  // namespace game
