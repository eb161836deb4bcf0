#pragma once
// The GIF player, a platform seam: it plays a GIF's address into an image
// under a registration name (a later play under the same name replaces the
// earlier one), reports the first decoded frame's size, and clears a
// registration by its name.
//
// The application or a test binds a player. This desktop client decodes no
// GIFs: unbound, the current player leaves the image as it is and reports
// no frame.
//
// The first-frame callback runs at most once, on the main thread, within
// the call or in a later frame; never after the registration was cleared.

#include <functional>
#include <memory>
#include <string>

#include "common/singleton/binding.h"
#include "engine/scene/handle.h"

namespace engine {
class Image;
}

namespace game::services::gif {

struct GifFrame {
    int width = 0;
    int height = 0;

    friend bool operator==(const GifFrame&, const GifFrame&) = default;
};

class GifPlayer {
public:
    using FirstFrame = std::function<void(const GifFrame& frame)>;

    virtual ~GifPlayer() = default;
    virtual void Play(const std::string& url, engine::Handle<engine::Image> image, const std::string& registrationName,
                      FirstFrame firstFrame) = 0;
    virtual void Clear(const std::string& registrationName) = 0;
};
using GifPlayerBinding = common::singleton::Binding<GifPlayer>;

// Plays nothing and reports no frame.
class UnavailableGifPlayer final : public GifPlayer {
public:
    void Play(const std::string& url, engine::Handle<engine::Image> image, const std::string& registrationName,
              FirstFrame firstFrame) override;
    void Clear(const std::string& registrationName) override;
};

// The bound player, else the unavailable one.
std::shared_ptr<GifPlayer> CurrentGifPlayer();

}  // namespace game::services::gif
