#pragma once
// The parts the template builders of the card and pack views make their
// templates of: children placed by anchors, and images, texts and gradient
// images on them, none catching the pointer.

#include "engine/layout/geometry.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/gradient/gradient_effect.h"

namespace game::views::cards {

// A child filling the part of its parent between the anchors (fractions
// of the parent, from the lower left).
engine::SceneObject& Part(engine::SceneObject& parent, const char* name, engine::Vector2 min, engine::Vector2 max);
engine::Image& AddImage(engine::SceneObject& parent, const char* name, engine::Vector2 min, engine::Vector2 max,
                        engine::Color color = engine::Color{});
// Centred rich text on one line.
engine::TextLabel& AddText(engine::SceneObject& parent, const char* name, engine::Vector2 min, engine::Vector2 max,
                           float fontSize);
toolkit::gradient::GradientEffect& AddGradient(engine::SceneObject& parent, const char* name, engine::Vector2 min,
                                               engine::Vector2 max);

}  // namespace game::views::cards
