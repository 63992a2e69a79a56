#include "engine/Render/SpareTextures.h"

#include "engine/Render/RenderSystem.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"

#include <algorithm>
#include <vector>

namespace ds {

namespace {

struct Kept {
    std::vector<std::unique_ptr<Texture>> textures;
};

Kept* KeptOf(Renderer* renderer) {
    if (renderer == nullptr)
        return nullptr;
    return renderer->Cache()
        .Get<Kept>("spare-textures", [] { return std::make_shared<Kept>(); })
        .get();
}

}  // namespace

Renderer* SpareTextures::CurrentRenderer() {
    RenderSystem* system = RenderSystem::Current();
    return system ? &system->renderer() : nullptr;
}

std::unique_ptr<Texture> SpareTextures::Take(int width, int height) {
    if (Kept* kept = KeptOf(CurrentRenderer())) {
        auto& list = kept->textures;
        const auto match = std::find_if(list.begin(), list.end(), [&](const auto& t) {
            return t->Width() == width && t->Height() == height;
        });
        if (match != list.end()) {
            std::unique_ptr<Texture> texture = std::move(*match);
            list.erase(match);
            return texture;
        }
        // A canvas of another size: the kept ones would only add to the new pair's memory
        // (two 2000² textures are 32 MB), so they go before it is made.
        list.clear();
    }
    return std::make_unique<Texture>(width, height);
}

void SpareTextures::Give(std::unique_ptr<Texture> texture, const Renderer* owner) {
    Renderer* current = CurrentRenderer();
    // A renderer made after the owner went may sit at its address: the context tells them apart.
    if (!texture || current == nullptr || current != owner || !texture->InCurrentContext())
        return;
    Kept* kept = KeptOf(current);
    if (static_cast<int>(kept->textures.size()) >= kMaxKept)
        kept->textures.erase(kept->textures.begin());
    kept->textures.push_back(std::move(texture));
}

void SpareTextures::Prepare(int width, int height, int count) {
    Renderer* renderer = CurrentRenderer();
    Kept* kept = KeptOf(renderer);
    if (kept == nullptr)
        return;
    int have = 0;
    for (const auto& t : kept->textures)
        have += t->Width() == width && t->Height() == height ? 1 : 0;
    for (; have < std::min(count, kMaxKept); ++have) {
        auto texture = std::make_unique<Texture>(width, height);
        texture->Fill({0, 0, 0, 0});
        Give(std::move(texture), renderer);
    }
}

int SpareTextures::Count() {
    Kept* kept = KeptOf(CurrentRenderer());
    return kept ? static_cast<int>(kept->textures.size()) : 0;
}

}  // namespace ds
