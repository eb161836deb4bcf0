#pragma once
// The sync manager's decoder seam: the pictures' bytes to pixels. The client
// binds the window backend's decoder (PNG and WebP), headless tests a fake.
//
// Decode raises an error (FormatError) for bytes that are no picture it
// reads, and for a picture wider or higher than its own side limit, which it
// refuses before decoding. Any thread may call it: downloads are decoded on
// the pool.

#include <cstdint>
#include <memory>
#include <span>

#include "common/singleton/binding.h"
#include "engine/widgets/sprite_registry.h"

namespace game::services::sync {

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    virtual std::shared_ptr<::engine::SpriteImage> Decode(std::span<const std::uint8_t> bytes) const = 0;
};
using ImageDecoderBinding = common::singleton::Binding<const ImageDecoder>;

}  // namespace game::services::sync
