/*
 * Stores a material's colours, floats and textures by name, and compares or hashes the whole set.
 * Setters add a missing name, while getters return a fallback and add nothing. The maps are
 * sorted, which SameProperties and Print depend on: equal sets are walked in the same order,
 * however they were filled.
 */
#include "engine/Render/Material.h"

#include "engine/Render/ContentPrint.h"
#include "engine/Render/Shader.h"
#include "engine/Render/Texture.h"

namespace ds {

void Material::SetColor(std::string_view name, const glm::vec4& color) {
    colors_.insert_or_assign(std::string(name), color);
}

glm::vec4 Material::GetColor(std::string_view name, const glm::vec4& fallback) const {
    auto it = colors_.find(name);
    return it != colors_.end() ? it->second : fallback;
}

bool Material::HasColor(std::string_view name) const {
    return colors_.find(name) != colors_.end();
}

// Replaces only the texture, so a scale and offset set earlier under this name stay. Null keeps
// the entry as well.
void Material::SetTexture(std::string_view name, Texture* texture) {
    auto it = textures_.find(name);
    if (it == textures_.end())
        it = textures_.emplace(std::string(name), TextureProperty{}).first;
    it->second.texture = texture;
}

// The pointer leads into the map and holds as long as the entry does; setting other properties
// does not move it.
const TextureProperty* Material::FindTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it != textures_.end() ? &it->second : nullptr;
}

Texture* Material::GetTexture(std::string_view name) const {
    const TextureProperty* p = FindTexture(name);
    return p ? p->texture : nullptr;
}

// May come before SetTexture: the new entry then has a null texture until one is set.
void Material::SetTextureScale(std::string_view name, const glm::vec2& scale) {
    auto it = textures_.find(name);
    if (it == textures_.end())
        it = textures_.emplace(std::string(name), TextureProperty{}).first;
    it->second.scale = scale;
}

void Material::SetTextureOffset(std::string_view name, const glm::vec2& offset) {
    auto it = textures_.find(name);
    if (it == textures_.end())
        it = textures_.emplace(std::string(name), TextureProperty{}).first;
    it->second.offset = offset;
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
    const TextureProperty* p = FindTexture(name);
    return p ? p->scale : glm::vec2(1.0f);
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    const TextureProperty* p = FindTexture(name);
    return p ? p->offset : glm::vec2(0.0f);
}

void Material::SetFloat(std::string_view name, float value) {
    floats_.insert_or_assign(std::string(name), value);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : fallback;
}

// Leaves out blend, cull, depthTest and renderQueue, which Print does include; a caller that needs
// those equal must compare them itself.
bool Material::SameProperties(const Material& other, std::string_view ignoredTexture) const {
    if (kind_ != other.kind_ || custom_ != other.custom_ || colors_ != other.colors_ ||
        floats_ != other.floats_ || textures_.size() != other.textures_.size())
        return false;
    // Both maps are sorted and equal in size, so walking them in step is enough: the first pair of
    // differing names proves the sets differ.
    auto b = other.textures_.begin();
    for (auto a = textures_.begin(); a != textures_.end(); ++a, ++b) {
        if (a->first != b->first || a->second.scale != b->second.scale ||
            a->second.offset != b->second.offset)
            return false;
        // Only the pointer is excused for ignoredTexture; the name must still be present in both
        // materials.
        if (a->second.texture != b->second.texture && a->first != ignoredTexture)
            return false;
    }
    return true;
}

// Feeds the state in a fixed order, so changing the order changes every print. The material's name
// stays out, as it does not affect drawing.
std::uint64_t Material::Print() const {
    ContentPrint print;
    print.Add(static_cast<std::uint64_t>(kind_)).Add(custom_ ? custom_->Serial() : 0);
    print.Add(static_cast<std::uint64_t>(blend)).Add(static_cast<std::uint64_t>(cull));
    print.Add(static_cast<std::uint64_t>(depthTest ? 1 : 0));
    // Widened as a signed value first, so a negative queue has one well-defined 64-bit form.
    print.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(renderQueue)));
    for (const auto& [name, c] : colors_) print.Add(name).Add(c.r).Add(c.g).Add(c.b).Add(c.a);
    // Marks where the colours end, so that entries of one map cannot run on into the next and read
    // as the same sequence.
    print.Add(std::uint64_t{0xC0});
    for (const auto& [name, f] : floats_) print.Add(name).Add(f);
    print.Add(std::uint64_t{0xF0});
    for (const auto& [name, t] : textures_) {
        // A null texture adds 0, yet its name, scale and offset still count.
        print.Add(name).Add(t.texture ? t.texture->Serial() : 0);
        print.Add(t.scale.x).Add(t.scale.y).Add(t.offset.x).Add(t.offset.y);
    }
    return print.Value();
}

}  // namespace ds
