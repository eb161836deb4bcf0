/*
 * Builds a PlatformLinkOpener whose callback turns SDL_OpenURL's 0 for success into true.
 */
#include "engine/sdl/sdl_link_opener.h"

#include <SDL_misc.h>

namespace engine::sdl {

std::shared_ptr<LinkOpener> MakeDesktopLinkOpener() {
    return std::make_shared<PlatformLinkOpener>([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
}

}  // namespace engine::sdl
