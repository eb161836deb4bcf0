#pragma once
// Placing objects in tests by their lower-left corner and size.

#include <string>

#include "engine/layout/geometry.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"

namespace test_kit::engine {

// The object's rectangle (added when missing), anchored and pivoted at its
// parent's and its own lower-left corners, at `place` in the parent's space.
::engine::LayoutRect& PlaceAt(::engine::SceneObject& object, ::engine::Rect place);
// A new child with an image of `color`, placed at `place`.
::engine::Image& AddImage(::engine::SceneObject& parent, std::string name,
                                  ::engine::Color color, ::engine::Rect place);

}  // namespace test_kit::engine
