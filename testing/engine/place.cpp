#include "testing/engine/place.h"

#include <utility>

namespace test_kit::engine {

platform::engine::LayoutRect& PlaceAt(platform::engine::SceneObject& object, platform::engine::Rect place) {
    platform::engine::LayoutRect& rect = platform::engine::LayoutRect::On(object);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(place.Min());
    rect.SetSizeDelta(place.Size());
    return rect;
}

platform::engine::Image& AddImage(platform::engine::SceneObject& parent, std::string name,
                                  platform::engine::Color color, platform::engine::Rect place) {
    platform::engine::SceneObject& object = parent.CreateChild(std::move(name));
    platform::engine::Image& image = *object.AddComponent<platform::engine::Image>();
    image.SetColor(color);
    PlaceAt(object, place);
    return image;
}

}  // namespace test_kit::engine
