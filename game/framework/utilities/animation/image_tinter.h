#pragma once
// ImageTinter: tints every image on its object and its active descendants
// and can give them back the colours they had. Apply first restores what it
// recorded, so applying twice tints once.

#include <utility>
#include <vector>

#include "platform/engine/scene/handle.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/widgets/color.h"
#include "platform/engine/widgets/image.h"

namespace game::framework::utilities::animation {

class ImageTinter final : public platform::engine::CopyableComponent<ImageTinter> {
public:
    struct Recorded {
        platform::engine::Handle<platform::engine::Image> image;
        platform::engine::Color originalColor;
    };

    platform::engine::Color tint{1.0F, 1.0F, 1.0F, 1.0F};

    ImageTinter() = default;
    // A copy has the tint, not the recorded images.
    ImageTinter(const ImageTinter& other) : CopyableComponent(other), tint(other.tint) {}

    const std::vector<Recorded>& Images() const noexcept { return images_; }

    // Every recorded image that still exists gets its colour back.
    void ReleaseImages();
    // Releases, then records the images with their current colours.
    void CollectImages();
    // Collects, then multiplies each recorded colour by the tint.
    void Apply();

private:
    void Collect(const platform::engine::SceneObject& object);

    std::vector<Recorded> images_;
};

}  // namespace game::framework::utilities::animation
