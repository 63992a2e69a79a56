/*
 * Turns CPU-side vertex arrays into OpenGL buffers and builds the basic shapes from them. The
 * shape builders fill the public arrays, then let OrientTrianglesToNormals settle the winding, so
 * they need not care which way round they list a triangle. Draw brings the buffers up to date
 * before it issues the call: a changed context or a raised dirty flag leads to Upload, otherwise
 * the existing vertex array is just bound. GPU names, bounds and flags are mutable, so const
 * methods can fill them in lazily. Code that edits the arrays must call MarkDirty, or both the
 * buffers and the cached bounds stay as they were.
 */
#include "engine/Render/Mesh.h"

#include "engine/Render/ShaderLibrary.h"
#include "engine/Render/Window.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace ds {

namespace {

// Interleaved layout of the main vertex buffer. Upload takes the attribute offsets from it with
// offsetof, so a new field also needs its own attribute pointer there.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Adds a grid of (segU + 1) x (segV + 1) vertices spanning origin + u .. origin + u + v.
void AddGrid(Mesh& mesh, glm::vec3 origin, glm::vec3 u, glm::vec3 v, glm::vec3 normal, int segU,
             int segV) {
    // Indices are offset by the vertices already present, so several grids can share one mesh, as
    // the six faces of Cube do.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (int j = 0; j <= segV; ++j) {
        for (int i = 0; i <= segU; ++i) {
            // Both segment counts must be at least 1, since they are divisors here; callers pass 1
            // or a clamped value.
            float s = static_cast<float>(i) / static_cast<float>(segU);
            float t = static_cast<float>(j) / static_cast<float>(segV);
            mesh.positions.push_back(origin + u * s + v * t);
            mesh.normals.push_back(normal);
            mesh.uvs.emplace_back(s, t);
        }
    }
    const auto row = static_cast<std::uint32_t>(segU + 1);
    for (int j = 0; j < segV; ++j) {
        for (int i = 0; i < segU; ++i) {
            std::uint32_t a =
                base + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            // Two triangles per cell, sharing the diagonal from a to a + row + 1. With one segment
            // each way row is 2, so the only cell gives 0, 2, 3 and 0, 3, 1.
            mesh.indices.insert(mesh.indices.end(),
                                {a, a + row, a + row + 1, a, a + row + 1, a + 1});
        }
    }
}

}  // namespace

// Deletes the buffers only while the context that made them is current; in another context the
// same numbers could name unrelated objects.
Mesh::~Mesh() {
    // Buffers of a context that is gone went with it.
    if (!Window::IsCurrentContext(context_))
        return;
    if (vao_ != 0)
        glDeleteVertexArrays(1, &vao_);
    if (vbo_ != 0)
        glDeleteBuffers(1, &vbo_);
    if (ibo_ != 0)
        glDeleteBuffers(1, &ibo_);
    if (colorVbo_ != 0)
        glDeleteBuffers(1, &colorVbo_);
}

// Starts from the first position rather than from zero, so a mesh that lies away from the origin
// does not get the origin included in its box. With no positions both corners are zero.
void Mesh::UpdateBounds() const {
    boundsMin_ = boundsMax_ = positions.empty() ? glm::vec3(0.0f) : positions.front();
    for (const glm::vec3& p : positions) {
        boundsMin_ = glm::min(boundsMin_, p);
        boundsMax_ = glm::max(boundsMax_, p);
    }
    boundsValid_ = true;
}

glm::vec3 Mesh::BoundsMin() const {
    if (!boundsValid_)
        UpdateBounds();
    return boundsMin_;
}

glm::vec3 Mesh::BoundsMax() const {
    if (!boundsValid_)
        UpdateBounds();
    return boundsMax_;
}

// Needs one normal per position and otherwise leaves the indices alone. It changes only the index
// order and does not raise the dirty flag, so a mesh that has already been drawn needs MarkDirty
// afterwards.
void Mesh::OrientTrianglesToNormals() {
    if (normals.size() != positions.size())
        return;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const glm::vec3& a = positions[indices[t]];
        const glm::vec3& b = positions[indices[t + 1]];
        const glm::vec3& c = positions[indices[t + 2]];
        // The sum of the three normals serves as the facing direction; only its sign against the
        // face matters, so it is not normalised. A dot product of exactly zero, as for a
        // degenerate triangle, keeps the order it has.
        glm::vec3 n = normals[indices[t]] + normals[indices[t + 1]] + normals[indices[t + 2]];
        // Clockwise seen from the normal's side means cross(b - a, c - a) points along it
        // in this left-handed convention.
        if (glm::dot(glm::cross(b - a, c - a), n) < 0.0f)
            std::swap(indices[t + 1], indices[t + 2]);
    }
}

// Rebuilds all the buffer contents from the CPU arrays and leaves the vertex array bound, which
// Draw relies on for the call that follows.
void Mesh::Upload() const {
    std::vector<Vertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        vertices[i].position = positions[i];
        // Short normal or UV arrays are filled out with an up normal and a zero UV, so the
        // positions alone decide the vertex count.
        vertices[i].normal = i < normals.size() ? normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        vertices[i].uv = i < uvs.size() ? uvs[i] : glm::vec2(0.0f);
    }
    // The names and the attribute layout are made once per context; later uploads only replace the
    // contents. The vertex array remembers the layout and the index buffer binding.
    if (vao_ == 0) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(attrib::kPosition);
        glVertexAttribPointer(attrib::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(attrib::kNormal);
        glVertexAttribPointer(attrib::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(attrib::kUv);
        glVertexAttribPointer(attrib::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
    } else {
        glBindVertexArray(vao_);
        // The array buffer binding is not part of the vertex array's state, so it has to be set
        // again before glBufferData; the index buffer comes back with the vertex array.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // Colours, when the mesh has one per vertex, in a buffer of their own, so meshes without
    // them keep the plain layout.
    if (!colors.empty() && colors.size() == positions.size()) {
        if (colorVbo_ == 0)
            glGenBuffers(1, &colorVbo_);
        glBindBuffer(GL_ARRAY_BUFFER, colorVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colors.size() * sizeof(glm::vec4)),
                     colors.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(attrib::kColor);
        glVertexAttribPointer(attrib::kColor, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    } else {
        // The enabled state persists in the vertex array. Without this, a mesh whose colours were
        // removed would go on reading its old colour buffer.
        glDisableVertexAttribArray(attrib::kColor);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Draw uses this count instead of indices.size(), so the call matches what the buffer holds
    // even if the array was edited without MarkDirty.
    uploadedIndices_ = indices.size();
    dirty_ = false;
}

void Mesh::Draw() const {
    if (indices.empty())
        return;
    // This has to come before the dirty test, because raising the flag here is what makes Upload
    // create new names. The old ones are dropped without deletion, as they belong to the other
    // context.
    if (context_ != Window::CurrentContext()) {
        // First drawn in an earlier context: its buffer names mean nothing here.
        vao_ = vbo_ = ibo_ = colorVbo_ = 0;
        context_ = Window::CurrentContext();
        dirty_ = true;
    }
    if (dirty_) {
        Upload();
    } else {
        glBindVertexArray(vao_);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(uploadedIndices_), GL_UNSIGNED_INT, nullptr);
}

std::unique_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto mesh = std::make_unique<Mesh>();
    AddGrid(*mesh, {-width * 0.5f, -height * 0.5f, 0.0f}, {width, 0.0f, 0.0f}, {0.0f, height, 0.0f},
            {0.0f, 0.0f, -1.0f}, 1, 1);
    mesh->OrientTrianglesToNormals();
    return mesh;
}

// A segment count below 1 is raised to 1. The default of 10 gives 11 x 11 = 121 vertices and 200
// triangles.
std::unique_ptr<Mesh> Mesh::Plane(float width, float depth, int segments) {
    auto mesh = std::make_unique<Mesh>();
    segments = std::max(segments, 1);
    AddGrid(*mesh, {-width * 0.5f, 0.0f, -depth * 0.5f}, {width, 0.0f, 0.0f}, {0.0f, 0.0f, depth},
            {0.0f, 1.0f, 0.0f}, segments, segments);
    mesh->OrientTrianglesToNormals();
    return mesh;
}

std::unique_ptr<Mesh> Mesh::Cube(float size) {
    auto mesh = std::make_unique<Mesh>();
    const float h = size * 0.5f;
    // Each face: normal, then u and v chosen so the face reads upright from outside.
    struct Face {
        glm::vec3 n, u, v;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        // The origin is the face's corner at u = v = 0. For size 1 and the -z face it is (-0.5,
        // -0.5, -0.5), and u and v then run one unit along x and y. Faces share no vertices, so
        // each keeps its flat normal and full UV range: 24 vertices in all.
        AddGrid(*mesh, (f.n - f.u - f.v) * h, f.u * size, f.v * size, f.n, 1, 1);
    }
    mesh->OrientTrianglesToNormals();
    return mesh;
}

// Rows run from the south pole (t = 0, latitude -90 degrees) to the north pole (t = 1). At least 3
// slices and 2 stacks are used, whatever is asked for.
std::unique_ptr<Mesh> Mesh::Sphere(float radius, int slices, int stacks) {
    auto mesh = std::make_unique<Mesh>();
    slices = std::max(slices, 3);
    stacks = std::max(stacks, 2);
    for (int j = 0; j <= stacks; ++j) {
        float t = static_cast<float>(j) / static_cast<float>(stacks);
        float lat = (t - 0.5f) * glm::pi<float>();
        // The last column repeats the first one's positions with s = 1 instead of 0; sharing them
        // would squeeze the whole texture backwards into the last slice.
        for (int i = 0; i <= slices; ++i) {
            float s = static_cast<float>(i) / static_cast<float>(slices);
            float lon = s * glm::two_pi<float>();
            glm::vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat),
                        std::cos(lat) * std::sin(lon));
            mesh->positions.push_back(n * radius);
            mesh->normals.push_back(n);
            mesh->uvs.emplace_back(s, t);
        }
    }
    const auto row = static_cast<std::uint32_t>(slices + 1);
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i < slices; ++i) {
            std::uint32_t a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            // In the bottom row a and a + 1 both lie on the pole, so this triangle would have no
            // area; the test below drops its counterpart at the top. The defaults therefore give
            // 32 * 15 * 2 = 960 triangles.
            if (j > 0)
                mesh->indices.insert(mesh->indices.end(), {a, a + row + 1, a + 1});
            if (j < stacks - 1)
                mesh->indices.insert(mesh->indices.end(), {a, a + row, a + row + 1});
        }
    }
    mesh->OrientTrianglesToNormals();
    return mesh;
}

std::unique_ptr<Mesh> Mesh::Cylinder(float radius, float height, int slices) {
    auto mesh = std::make_unique<Mesh>();
    slices = std::max(slices, 3);
    const float h = height * 0.5f;
    // Side.
    for (int j = 0; j <= 1; ++j) {
        for (int i = 0; i <= slices; ++i) {
            float s = static_cast<float>(i) / static_cast<float>(slices);
            float a = s * glm::two_pi<float>();
            glm::vec3 n(std::cos(a), 0.0f, std::sin(a));
            mesh->positions.push_back(n * radius + glm::vec3(0.0f, j == 0 ? -h : h, 0.0f));
            mesh->normals.push_back(n);
            mesh->uvs.emplace_back(s, static_cast<float>(j));
        }
    }
    const auto row = static_cast<std::uint32_t>(slices + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(slices); ++i) {
        mesh->indices.insert(mesh->indices.end(), {i, i + row, i + row + 1, i, i + row + 1, i + 1});
    }
    // Caps: a centre vertex and a ring each.
    for (float y : {-h, h}) {
        glm::vec3 n(0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f);
        const auto centre = static_cast<std::uint32_t>(mesh->positions.size());
        mesh->positions.emplace_back(0.0f, y, 0.0f);
        mesh->normals.push_back(n);
        mesh->uvs.emplace_back(0.5f, 0.5f);
        for (int i = 0; i <= slices; ++i) {
            float a = static_cast<float>(i) / static_cast<float>(slices) * glm::two_pi<float>();
            mesh->positions.emplace_back(std::cos(a) * radius, y, std::sin(a) * radius);
            mesh->normals.push_back(n);
            mesh->uvs.emplace_back(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(slices); ++i) {
            // The ring follows its centre, so the last slice ends at centre + slices + 1, the
            // repeated first point. Both caps list triangles in the same order, which is right for
            // the bottom one; the orientation pass below flips the top one.
            mesh->indices.insert(mesh->indices.end(), {centre, centre + 1 + i, centre + 2 + i});
        }
    }
    mesh->OrientTrianglesToNormals();
    return mesh;
}

}  // namespace ds
