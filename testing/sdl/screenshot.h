#pragma once
// A window's screenshot as a PNG picture in a temporary folder, read back
// into pixels (rows from the top, RGBA); none when it could not be read.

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

inline std::shared_ptr<::engine::SpriteImage> Screenshot(::engine::sdl::SdlBackend& backend, const std::string& name) {
    const fs::TemporaryFolder folder;
    const std::filesystem::path shot = folder.Path() / (name + ".png");
    backend.SaveScreenshot(shot);
    std::ifstream file(shot, std::ios::binary);
    if (!file.good()) return nullptr;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    return ::engine::sdl::DecodeImage(bytes);
}

}  // namespace test_kit::sdl
