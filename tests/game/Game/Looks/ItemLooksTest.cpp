#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <glm/glm.hpp>

#include "engine/Render/Mesh.h"
#include "game/Data/GameConfiguration.h"
#include "game/Game/Looks/CanSkins.h"
#include "game/Game/Looks/FloorLooks.h"
#include "game/Game/Looks/SkinParts.h"
#include "tests/game/Data/ProgressFixture.h"

namespace game {
namespace {

// Every item of the shipped configuration is drawn by a recipe of its own kind.
TEST(ItemLooks, EveryConfiguredItemHasItsOwnLook) {
    const std::optional<GameConfiguration> configuration = GameConfiguration::Load();
    ASSERT_TRUE(configuration);
    int floors = 0, skins = 0;
    for (const StoreItem& item : configuration->storeItems) {
        if (item.Type == StoreItemType::Floor) {
            EXPECT_TRUE(FloorLooks::Has(item.Name)) << item.Name;
            EXPECT_TRUE(FloorLooks::Has(item.Material)) << item.Material;
            ++floors;
        } else {
            EXPECT_TRUE(CanSkins::Has(item.Name)) << item.Name;
            EXPECT_TRUE(CanSkins::Has(item.Model)) << item.Model;
            ++skins;
        }
    }
    EXPECT_EQ(floors, 18);
    EXPECT_EQ(skins, 36);
}

double MeanDifference(const ds::Image& a, const ds::Image& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(a.pixels[i] - b.pixels[i]);
    return sum / static_cast<double>(a.pixels.size());
}

// Mean colour step between column x and the next one (wrapping at the edge).
double ColumnStep(const ds::Image& image, int x) {
    const int next = (x + 1) % image.width;
    double sum = 0;
    for (int y = 0; y < image.height; ++y)
        for (int c = 0; c < 3; ++c)
            sum += std::abs(image.Row(y)[x * 4 + c] - image.Row(y)[next * 4 + c]);
    return sum / (image.height * 3.0);
}

// Floors tile without a visible seam (the step across the wrap is like the steps inside,
// allowing for the strongest inner steps such as seams and grout), and no two floors are
// the same picture.
TEST(ItemLooks, FloorsTileSeamlesslyAndDifferFromEachOther) {
    const std::vector<std::string> names = FloorLooks::Names();
    std::vector<ds::Image> pictures;
    for (const std::string& name : names) {
        ds::Image picture = FloorLooks::Picture(name, 128);
        double strongest = 0;
        for (int x = 0; x + 1 < picture.width; ++x)
            strongest = std::max(strongest, ColumnStep(picture, x));
        EXPECT_LE(ColumnStep(picture, picture.width - 1), strongest * 1.5 + 2.0) << name;
        EXPECT_GT(FloorLooks::Scale(name), 1.0f) << name;
        pictures.push_back(std::move(picture));
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_GT(MeanDifference(pictures[i], pictures[j]), 6.0)
                << names[i] << " vs " << names[j];
}

// Each skin shows paint, sits on the painters' holes (bottom at -0.3) and meets the rope's hook
// on the axis at the hook height.
TEST(ItemLooks, EverySkinHangsOnTheRopeAndShowsPaint) {
    for (const std::string& name : CanSkins::Names()) {
        const std::vector<ds::ModelPart> parts = CanSkins::Parts(name);
        glm::vec3 low(1e9f), high(-1e9f);
        bool paint = false;
        glm::vec3 top(0.0f, -1e9f, 0.0f);
        for (const ds::ModelPart& part : parts) {
            ASSERT_TRUE(part.mesh && part.material) << name;
            ASSERT_FALSE(part.mesh->indices.empty()) << name << " " << part.materialName;
            ASSERT_EQ(part.mesh->positions.size(), part.mesh->normals.size());
            paint = paint || part.materialName == "paint";
            low = glm::min(low, part.mesh->BoundsMin());
            high = glm::max(high, part.mesh->BoundsMax());
            for (const glm::vec3& p : part.mesh->positions)
                if (p.y > top.y)
                    top = p;
        }
        EXPECT_TRUE(paint) << name;
        EXPECT_NEAR(low.y, -0.31f, 0.03f) << name;
        EXPECT_NEAR(high.y, SkinParts::kHookY, 0.03f) << name;
        EXPECT_LT(std::hypot(top.x, top.z), 0.1f) << name << ": the hook is off the axis";
        EXPECT_LT(std::max(std::abs(low.x), std::abs(high.x)), 0.6f) << name;
    }
}

// Each call hands out its own meshes and materials, so tinting one can leaves the others.
TEST(ItemLooks, SkinPartsAreNotShared) {
    const std::vector<ds::ModelPart> a = CanSkins::Parts("bucket9_1");
    const std::vector<ds::ModelPart> b = CanSkins::Parts("Buckets/bucket9_1");
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NE(a[i].mesh, b[i].mesh);
        EXPECT_NE(a[i].material, b[i].material);
        EXPECT_EQ(a[i].mesh->positions, b[i].mesh->positions);
    }
    EXPECT_EQ(CanSkins::Parts("no-such-bucket").size(), CanSkins::Parts("bucket1").size());
}

}  // namespace
}  // namespace game
