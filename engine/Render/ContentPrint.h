#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ds {

class Mesh;

// A 64-bit print of what something draws, built value by value: equal prints stand for equal
// content (a collision is as unlikely as two random 64-bit numbers meeting). Lets a kept
// picture recognise, in a new scene, meshes and materials it drew for the last one.
class ContentPrint {
public:
    ContentPrint& Add(std::uint64_t value);
    ContentPrint& Add(float value);
    ContentPrint& Add(std::string_view text);
    ContentPrint& AddBytes(const void* data, std::size_t size);
    std::uint64_t Value() const { return state_; }

    // The print of a mesh's vertex data and triangles.
    static std::uint64_t OfMesh(const Mesh& mesh);
    // A number used once in the process: textures, shaders and meshes take one for each
    // version of their content, so a version is never mistaken for another one.
    static std::uint64_t NewSerial();

private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace ds
