/*
 * Keeps shared images in a map keyed by sheet and then name; Add checks what goes in, so Find
 * hands out images whose pixel count matches their size.
 */
#include "engine/widgets/sprite_registry.h"

#include "platform/errors/errors.h"

namespace engine {

void SpriteRegistry::Add(std::string name, std::shared_ptr<const SpriteImage> image, std::string sheet) {
    if (name.empty()) throw platform::errors::MakeArgumentError("A sprite needs a name", "name");
    if (!image) throw platform::errors::MakeArgumentNullError("image");
    // The signs are tested before the casts, as a negative size would turn into a huge unsigned
    // one. A 2 by 2 image needs 16 bytes.
    if (image->width <= 0 || image->height <= 0 ||
        image->pixels.size() != std::size_t(image->width) * std::size_t(image->height) * 4) {
        throw platform::errors::MakeArgumentError("The sprite's pixels do not match its size", "image");
    }
    sprites_[{std::move(sheet), std::move(name)}] = std::move(image);
}

bool SpriteRegistry::Remove(std::string_view name, std::string_view sheet) {
    auto found = sprites_.find(std::pair<std::string, std::string>(sheet, name));
    if (found == sprites_.end()) return false;
    sprites_.erase(found);
    return true;
}

std::shared_ptr<const SpriteImage> SpriteRegistry::Find(std::string_view name, std::string_view sheet) const {
    auto found = sprites_.find(std::pair<std::string, std::string>(sheet, name));
    // The caller shares ownership, so the image outlives a later Remove.
    return found != sprites_.end() ? found->second : nullptr;
}

}  // namespace engine
