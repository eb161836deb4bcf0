/*
 * Gives objects a fixed rectangle, and creates coloured images placed that way.
 */
#include "testing/engine/place.h"

#include <utility>

namespace test_kit::engine {

::engine::LayoutRect& PlaceAt(::engine::SceneObject& object, ::engine::Rect place) {
    ::engine::LayoutRect& rect = ::engine::LayoutRect::On(object);
    // With both anchors on one corner and the pivot at zero, the rectangle's numbers carry over
    // directly: a place at (10, 20) sized 30 by 40 sets position (10, 20) and size delta (30, 40).
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(place.Min());
    rect.SetSizeDelta(place.Size());
    return rect;
}

::engine::Image& AddImage(::engine::SceneObject& parent, std::string name,
                                  ::engine::Color color, ::engine::Rect place) {
    ::engine::SceneObject& object = parent.CreateChild(std::move(name));
    ::engine::Image& image = *object.AddComponent<::engine::Image>();
    image.SetColor(color);
    PlaceAt(object, place);
    return image;
}

}  // namespace test_kit::engine
