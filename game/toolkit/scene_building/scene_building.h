#pragma once
// The pieces scene builders put their widgets together with: a child laid
// over a part of its parent, a child of a fixed size at its centre, a flat
// colour, a text and a centred row. Decorations built here take no pointer
// input, so they never hide a button below them from a tap.

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/layout/geometry.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game::toolkit::scene_building {

// A child stretched over the part of its parent between the two corners
// (fractions of the parent, from the lower left).
engine::SceneObject& Area(engine::SceneObject& parent, std::string name, engine::Vector2 min, engine::Vector2 max);
// A child of a fixed size at the centre of its parent.
engine::SceneObject& Sized(engine::SceneObject& parent, std::string name, engine::Vector2 size);
// A flat colour over the whole object.
engine::Image* Fill(engine::SceneObject& object, engine::Color color);
// A text over the part of its parent between the two corners.
engine::TextLabel* Text(engine::SceneObject& parent, std::string name, engine::Vector2 min, engine::Vector2 max,
                        float size = 14.0F);
// A horizontal row over the part of its parent between the two corners; its
// children keep their own sizes and sit centred, `spacing` apart.
engine::SceneObject& Row(engine::SceneObject& parent, std::string name, engine::Vector2 min, engine::Vector2 max,
                         float spacing = 2.0F);

}  // namespace game::toolkit::scene_building
