/*
 * Turns a paint-can skin name into model parts ready to draw. A name is cut down to the text after
 * its last slash and looked up in a table of recipes, each of which calls one shape builder with
 * fixed colours on an empty SkinParts. The finished parts are kept in a map on first use, and each
 * request is answered with copies made from that map. A second table gives the shape name of a
 * whole family, so a family added to the recipes needs an entry there too. Names without a recipe
 * fall back to bucket1, which therefore has to stay in both tables.
 */
#include "game/Game/Looks/CanSkins.h"

#include <functional>
#include <map>

#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "game/Game/Looks/CanSkinShapes.h"
#include "game/Game/Looks/SkinParts.h"
#include "game/Game/Looks/Texels.h"
#include "game/Game/PaintContainerColorChanger.h"

namespace game {

namespace {

using Shapes = CanSkinShapes;
using Recipe = std::function<void(SkinParts&)>;

glm::vec3 C(unsigned rgb) {
    return Texels::Hex(rgb);
}

// The table is built on the first call and shared afterwards. Its keys are bare names without a
// folder, so a lookup has to go through BareName first.
const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes = {
        {"bucket1", [](SkinParts& s) { Shapes::Pail(s, C(0xeceef2), C(0xc6cad2)); }},
        {"bucket2", [](SkinParts& s) { Shapes::Pail(s, C(0xc0713f), C(0xdb9160)); }},
        {"bucket3", [](SkinParts& s) { Shapes::Pail(s, C(0xb9bec6), C(0xe2e6ec)); }},
        {"bucket4", [](SkinParts& s) { Shapes::Pail(s, C(0xe9b83a), C(0xffd766)); }},
        {"bucket6", [](SkinParts& s) { Shapes::MilkCarton(s, C(0xf7f7f4), C(0x3b7fd9)); }},
        {"bucket6_1", [](SkinParts& s) { Shapes::MilkCarton(s, C(0x3b7fd9), C(0xf7f7f4)); }},
        {"bucket7", [](SkinParts& s) { Shapes::SodaCan(s, C(0xc9ced6), C(0x2f6fd6)); }},
        {"bucket7_1", [](SkinParts& s) { Shapes::SodaCan(s, C(0x3fae4f), C(0xf2f2ee)); }},
        {"bucket7_2", [](SkinParts& s) { Shapes::SodaCan(s, C(0xd8262b), C(0xf2f2ee)); }},
        {"bucket8", [](SkinParts& s) { Shapes::GasCan(s, C(0x4f7d3a)); }},
        {"bucket8_1", [](SkinParts& s) { Shapes::GasCan(s, C(0xc7302b)); }},
        {"bucket8_2", [](SkinParts& s) { Shapes::GasCan(s, C(0xaeb4bb)); }},
        {"bucket9", [](SkinParts& s) { Shapes::Flask(s, C(0x49c45a)); }},
        {"bucket9_1", [](SkinParts& s) { Shapes::Flask(s, C(0x3d7ee6)); }},
        {"bucket9_2", [](SkinParts& s) { Shapes::Flask(s, C(0x9a4fd6)); }},
        {"bucket10", [](SkinParts& s) { Shapes::RibbedBucket(s, C(0x3f7fe0)); }},
        {"bucket10_1", [](SkinParts& s) { Shapes::RibbedBucket(s, C(0xf48fb4)); }},
        {"bucket10_2", [](SkinParts& s) { Shapes::RibbedBucket(s, C(0xbfc4cb)); }},
        {"bucket11", [](SkinParts& s) { Shapes::ToyBucket(s, C(0x2f8fef)); }},
        {"bucket11_1", [](SkinParts& s) { Shapes::ToyBucket(s, C(0x43c85a)); }},
        {"bucket11_2", [](SkinParts& s) { Shapes::ToyBucket(s, C(0xff8a1f)); }},
        {"bucket13", [](SkinParts& s) { Shapes::MustardBottle(s, C(0x2f6fd6)); }},
        {"bucket13_1", [](SkinParts& s) { Shapes::MustardBottle(s, C(0xf5841f)); }},
        {"bucket13_2", [](SkinParts& s) { Shapes::MustardBottle(s, C(0xf27fb0)); }},
        {"bucket14", [](SkinParts& s) { Shapes::Jug(s, C(0x4fae6a)); }},
        {"bucket14_1", [](SkinParts& s) { Shapes::Jug(s, C(0x8e5cc8)); }},
        {"bucket14_2", [](SkinParts& s) { Shapes::Jug(s, C(0xf3f2ee)); }},
        {"bucket5", [](SkinParts& s) { Shapes::Dragon(s, C(0x4daa55)); }},
        {"bucket5_1", [](SkinParts& s) { Shapes::Dragon(s, C(0x8a56cf)); }},
        {"bucket5_2", [](SkinParts& s) { Shapes::Dragon(s, C(0xd8382e)); }},
        {"bucket12", [](SkinParts& s) { Shapes::SprayBottle(s, C(0x2f7fe6)); }},
        {"bucket12_1", [](SkinParts& s) { Shapes::SprayBottle(s, C(0x3fbf5a)); }},
        {"bucket12_2", [](SkinParts& s) { Shapes::SprayBottle(s, C(0xf27fb0)); }},
        {"bucket15", [](SkinParts& s) { Shapes::Cactus(s, C(0xf08a2c)); }},
        {"bucket15_1", [](SkinParts& s) { Shapes::Cactus(s, C(0xf07fb0)); }},
        {"bucket15_2", [](SkinParts& s) { Shapes::Cactus(s, C(0xf5cf2a)); }},
    };
    return recipes;
}

// Without a slash, find_last_of gives npos, and adding 1 wraps it to 0, so the whole name is kept.
// "Buckets/bucket7_2" becomes "bucket7_2".
std::string BareName(const std::string& name) {
    return name.substr(name.find_last_of('/') + 1);
}

// The shape each family of skins ("bucket9", "bucket9_1", ...) is made from.
const std::map<std::string, std::string>& ModelNames() {
    // Keys here are families without the "_1" or "_2" ending. ModelName reads the table with at(),
    // which throws if a family is absent.
    static const std::map<std::string, std::string> names = {
        {"bucket1", "Pail"},           {"bucket2", "Pail"},       {"bucket3", "Pail"},
        {"bucket4", "Pail"},           {"bucket5", "Dragon"},     {"bucket6", "MilkCarton"},
        {"bucket7", "SodaCan"},        {"bucket8", "GasCan"},     {"bucket9", "Flask"},
        {"bucket10", "RibbedBucket"},  {"bucket11", "ToyBucket"}, {"bucket12", "SprayBottle"},
        {"bucket13", "MustardBottle"}, {"bucket14", "Jug"},       {"bucket15", "Cactus"},
    };
    return names;
}

}  // namespace

std::vector<ds::ModelPart> CanSkins::Parts(const std::string& name) {
    // Built once per name and never drawn; every caller gets its own meshes and materials, since
    // GPU buffers belong to one graphics context.
    static std::map<std::string, std::vector<ds::ModelPart>> made;
    // The name is settled before the cache is searched, so "Buckets/bucket3" and "bucket3" share
    // one entry and unknown names share the one for bucket1.
    const std::string key = Has(name) ? BareName(name) : "bucket1";
    auto it = made.find(key);
    if (it == made.end()) {
        SkinParts parts;
        Recipes().at(key)(parts);
        it = made.emplace(key, parts.Take()).first;
    }
    std::vector<ds::ModelPart> copies;
    // Only these four arrays are carried over, so any further vertex data the shapes start to fill
    // in must be copied here as well. The material is copy-constructed, which gives the caller an
    // object separate from the stored one.
    for (const ds::ModelPart& part : it->second) {
        auto mesh = std::make_shared<ds::Mesh>();
        mesh->positions = part.mesh->positions;
        mesh->normals = part.mesh->normals;
        mesh->uvs = part.mesh->uvs;
        mesh->indices = part.mesh->indices;
        copies.push_back(
            {part.materialName, std::move(mesh), std::make_shared<ds::Material>(*part.material)});
    }
    return copies;
}

void CanSkins::Build(ds::GameObject& object, const std::string& name) {
    // The renderer receives its parts before the colour changer is added, so the changer joins an
    // object that already has its model.
    object.AddComponent<ds::ModelRenderer>().parts = Parts(name);
    object.AddComponent<PaintContainerColorChanger>();
}

std::string CanSkins::ModelName(const std::string& name) {
    // The fallback is chosen before the ending is cut off, so an unknown variant such as
    // "bucket9_7" gives "Pail" and not "Flask".
    const std::string key = Has(name) ? BareName(name) : "bucket1";
    // For "bucket7_2" the underscore is at index 7, which leaves "bucket7" and gives "SodaCan".
    // Without an underscore, find returns npos and substr keeps the whole key.
    return ModelNames().at(key.substr(0, key.find('_')));
}

bool CanSkins::Has(const std::string& name) {
    // The folder is ignored, so any path ending in a known skin name counts as present.
    return Recipes().count(BareName(name)) != 0;
}

std::vector<std::string> CanSkins::Names() {
    std::vector<std::string> names;
    // The map sorts its keys as text, so bucket10 comes before bucket2. The names carry no folder.
    for (const auto& [name, recipe] : Recipes()) names.push_back(name);
    return names;
}

}  // namespace game
