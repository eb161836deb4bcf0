#pragma once
// Where the toolkit's images get their pictures: sprites of asset-store paths
// (downloaded at a priority) and external pictures by address. The sync
// manager binds the app's source; without one bound every path reads as not
// found.
//
// An answer names a sprite that the engine's sprite registry holds (default
// sheet), or none when there is no picture for the path. It may come at once
// or in a later frame, on the main thread.

#include <functional>
#include <optional>
#include <string>

#include "common/singleton/binding.h"

namespace game::toolkit::extensions {

class ImageSource {
public:
    using Answer = std::function<void(std::optional<std::string> spriteName)>;

    virtual ~ImageSource() = default;
    virtual void GetSprite(const std::string& path, int priority, Answer answer) = 0;
    virtual void GetExternalImage(const std::string& path, Answer answer) = 0;
};
using ImageSourceBinding = common::singleton::Binding<ImageSource>;

}  // namespace game::toolkit::extensions
