#pragma once
// A window test's picture read back: the window saved as a PNG file and
// decoded again (rows from the top, RGBA), and how many of its pixels in a
// part of it are dark.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/sdl_backend.h"
#include "testing/fs/temporary_folder.h"

namespace test_kit::sdl {

// The window's picture, saved at `path` (kept) and read back; null when it
// cannot be written or read.
inline std::shared_ptr<::engine::SpriteImage> SaveScreenshot(::engine::sdl::SdlBackend& backend,
                                                             const std::filesystem::path& path) {
    backend.SaveScreenshot(path);
    std::ifstream file(path, std::ios::binary);
    if (!file.good()) return nullptr;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    return ::engine::sdl::DecodeImage(bytes);
}

// The same through a temporary folder, for a test that only reads the pixels.
inline std::shared_ptr<::engine::SpriteImage> Screenshot(::engine::sdl::SdlBackend& backend, const std::string& name) {
    const fs::TemporaryFolder folder;
    return SaveScreenshot(backend, folder.Path() / (name + ".png"));
}

// Pixels darker than mid-grey in all three colours in columns [left, right)
// and rows [top, bottom) (rows count from the top), clipped to the picture.
inline int DarkPixels(const ::engine::SpriteImage& image, int left, int top, int right, int bottom) {
    int dark = 0;
    for (int y = std::max(0, top); y < std::min(image.height, bottom); ++y) {
        for (int x = std::max(0, left); x < std::min(image.width, right); ++x) {
            const std::uint8_t* p = &image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
            if (p[0] < 128 && p[1] < 128 && p[2] < 128) ++dark;
        }
    }
    return dark;
}

}  // namespace test_kit::sdl
