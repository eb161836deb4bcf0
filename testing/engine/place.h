#pragma once
// Placing objects in tests by their lower-left corner and size.

#include <string>

#include "platform/engine/layout/geometry.h"
#include "platform/engine/layout/layout_rect.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/widgets/color.h"
#include "platform/engine/widgets/image.h"

namespace test_kit::engine {

// The object's rectangle (added when missing), anchored and pivoted at its
// parent's and its own lower-left corners, at `place` in the parent's space.
platform::engine::LayoutRect& PlaceAt(platform::engine::SceneObject& object, platform::engine::Rect place);
// A new child with an image of `color`, placed at `place`.
platform::engine::Image& AddImage(platform::engine::SceneObject& parent, std::string name,
                                  platform::engine::Color color, platform::engine::Rect place);

}  // namespace test_kit::engine
