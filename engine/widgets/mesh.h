#pragma once
// Vertex-coloured triangles, as graphics draw them beyond rectangles and
// images (gradients, circles, lines, particles).
//
// Positions are in world space (canvas units, y up) in a draw entry; the
// graphics build and modify them in local space (graphic.h). The first coordinate
// channel addresses the sprite that textures the mesh, (0, 0) at its
// lower-left corner and (1, 1) at its upper-right one. The other channels
// (a second coordinate channel, a normal and a tangent) are kept for a
// material to read; backends draw by position, colour and first
// coordinates only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/layout/geometry.h"
#include "engine/widgets/color.h"

namespace engine {

struct Vector3 {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;

    friend constexpr bool operator==(const Vector3&, const Vector3&) noexcept = default;
};

struct Vector4 {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    float w = 0.0F;

    friend constexpr bool operator==(const Vector4&, const Vector4&) noexcept = default;
};

struct MeshVertex {
    Vector2 position;
    Color color;
    Vector4 uv0;
    Vector4 uv1;
    Vector3 normal;
    Vector4 tangent;

    friend constexpr bool operator==(const MeshVertex&, const MeshVertex&) noexcept = default;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    // Three vertex indices a triangle.
    std::vector<std::uint32_t> indices;

    std::size_t TriangleCount() const noexcept { return indices.size() / 3; }
    bool Empty() const noexcept { return indices.empty(); }
    void Clear() noexcept {
        vertices.clear();
        indices.clear();
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Four vertices in order around the quad, as the triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(const MeshVertex& v0, const MeshVertex& v1, const MeshVertex& v2, const MeshVertex& v3) {
        const auto first = std::uint32_t(vertices.size());
        vertices.insert(vertices.end(), {v0, v1, v2, v3});
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first + 2, first + 3, first);
    }
};

}  // namespace engine
