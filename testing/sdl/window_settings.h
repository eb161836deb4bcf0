#pragma once
// Window settings for tests: unpaced, on the display when there is one (Xvfb
// in CI), else on SDL's offscreen driver.

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/sdl/sdl_backend.h"

namespace test_kit::sdl {

inline ::engine::sdl::SdlSettings WindowTestSettings(std::string title) {
    ::engine::sdl::SdlSettings settings;
    settings.title = std::move(title);
    settings.maxFramesPerSecond = 0;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') settings.videoDriver = "offscreen";
    return settings;
}

}  // namespace test_kit::sdl
