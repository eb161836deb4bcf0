#pragma once
// ImageTinter: tints every image on its object and its active descendants
// and can give them back the colours they had. Apply first restores what it
// recorded, so applying twice tints once.

#include <utility>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"

namespace game::framework::utilities::animation {

class ImageTinter final : public engine::CopyableComponent<ImageTinter> {
public:
    struct Recorded {
        engine::Handle<engine::Image> image;
        engine::Color originalColor;
    };

    engine::Color tint{1.0F, 1.0F, 1.0F, 1.0F};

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
    void Collect(const engine::SceneObject& object);

    std::vector<Recorded> images_;
};

}  // namespace game::framework::utilities::animation
