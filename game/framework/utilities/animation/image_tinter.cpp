/*
 * Walks the object tree from the component's own object, recording each image beside its colour.
 * That list serves both as the set to tint and as the means to undo it.
 */
#include "game/framework/utilities/animation/image_tinter.h"

namespace game::framework::utilities::animation {

using engine::Image;
using engine::SceneObject;

void ImageTinter::ReleaseImages() {
    for (const Recorded& recorded : images_) {
        if (Image* image = recorded.image.Get()) image->SetColor(recorded.originalColor);
    }
    images_.clear();
}

void ImageTinter::CollectImages() {
    // Must precede recording, or tinted colours would be saved as originals.
    ReleaseImages();
    Collect(Object());
}

void ImageTinter::Collect(const SceneObject& object) {
    object.ForEachComponent<Image>([this](Image& image) { images_.push_back({image, image.GetColor()}); });
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = object.Child(i);
        // An inactive child cuts off its whole subtree.
        if (child.IsActiveSelf()) Collect(child);
    }
}

void ImageTinter::Apply() {
    CollectImages();
    for (const Recorded& recorded : images_) {
        if (Image* image = recorded.image.Get()) image->SetColor(recorded.originalColor * tint);
    }
}

}  // namespace game::framework::utilities::animation
