#pragma once
// A picture decoder for tests, bound with ScopedImageDecoder. Its pictures
// are texts, "PIC <width>x<height>", decoded into opaque white pixels; it
// refuses a side above its limit before decoding, as the window backend's
// decoder does, and anything else as no picture. It counts what it decoded
// and notes the threads it ran on; any thread may call it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <thread>

#include "game/services/sync/image_decoder.h"
#include "platform/errors/errors.h"
#include "testing/engine/scoped_binding.h"

namespace test_kit::game {

class FakeImageDecoder final : public ::game::services::sync::ImageDecoder {
public:
    explicit FakeImageDecoder(int maxSide = 64) : maxSide_(maxSide) {}

    static std::string Picture(int width, int height) {
        return "PIC " + std::to_string(width) + "x" + std::to_string(height);
    }

    std::shared_ptr<::engine::SpriteImage> Decode(std::span<const std::uint8_t> bytes) const override {
        {
            std::lock_guard lock(mutex_);
            threads_.insert(std::this_thread::get_id());
        }
        const std::string text(bytes.begin(), bytes.end());
        int width = 0;
        int height = 0;
        char end = 0;
        if (std::sscanf(text.c_str(), "PIC %dx%d%c", &width, &height, &end) != 2 || width <= 0 || height <= 0) {
            throw platform::errors::FormatError("cannot decode the image: it is no picture");
        }
        if (width > maxSide_ || height > maxSide_) {
            throw platform::errors::FormatError("cannot decode the image: it is too large");
        }
        auto image = std::make_shared<::engine::SpriteImage>();
        image->width = width;
        image->height = height;
        image->pixels.assign(std::size_t(width) * std::size_t(height) * 4, std::uint8_t{255});
        ++decoded_;
        return image;
    }

    // How many pictures it decoded.
    int Decoded() const noexcept { return decoded_.load(); }
    std::set<std::thread::id> Threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    const int maxSide_;
    mutable std::atomic<int> decoded_{0};
    mutable std::mutex mutex_;
    mutable std::set<std::thread::id> threads_;
};

using ScopedImageDecoder = engine::ScopedBinding<const ::game::services::sync::ImageDecoder, FakeImageDecoder>;

}  // namespace test_kit::game
