#pragma once
// The desktop's link opener: the checked opener over SDL_OpenURL, which hands
// the address to the desktop's browser or mail program.

#include <memory>

#include "engine/device/link_opener.h"

namespace engine::sdl {

std::shared_ptr<LinkOpener> MakeDesktopLinkOpener();

}  // namespace engine::sdl
