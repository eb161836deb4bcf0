/*
 * Runs the mirror directly on a hand-built mesh, without a scene or a frame, once with the flag
 * off and once with it on.
 */
#include "game/toolkit/shapes/mirror_effect.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::toolkit::shapes {
namespace {

using engine::Vector2;

TEST(MirrorEffectTest, MirrorsLeftToRightAcrossTheRectanglesCentreOnlyWhileOn) {
    struct Case {
        const char* name;
        bool horizontal;
        std::vector<Vector2> positions;
    };
    // A quad in the right half of the rectangle (10, 20) to (50, 40).
    const std::vector<Vector2> quad = {{35, 20}, {35, 40}, {50, 40}, {50, 20}};
    // The rectangle's centre is x = 30, so x = 35 goes to 25 and x = 50 to 10, while y and the
    // vertex order stay as they were.
    const std::vector<Case> cases = {
        {"off", false, quad},
        {"on", true, {{25, 20}, {25, 40}, {10, 40}, {10, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MirrorEffect effect;
        // Read before the setter: a new effect is off, so setting false must leave the version
        // alone.
        const auto version = effect.Version();
        effect.SetHorizontal(c.horizontal);
        EXPECT_EQ(effect.Version() != version, c.horizontal) << "only a change redraws";
        engine::Mesh mesh;
        for (const Vector2& position : quad) {
            engine::MeshVertex vertex{};
            vertex.position = position;
            mesh.vertices.push_back(vertex);
        }
        effect.ModifyMesh(mesh, engine::Rect{10, 20, 40, 20});
        std::vector<Vector2> positions;
        for (const auto& vertex : mesh.vertices) positions.push_back(vertex.position);
        EXPECT_EQ(positions, c.positions);
    }
}

}  // namespace
}  // namespace game::toolkit::shapes
