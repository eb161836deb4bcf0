#pragma once
// GifImage: an animated GIF from an address, played into its image by the
// GIF player under the view's registration name; the tile of the GIF
// selector and the picture of a chat row.
//
// A load of the address shown already does nothing. Loaded while the view is
// not active in the scene, the load waits (a later one replacing it) for the
// view's next enable. With a layout element, the preferred size is the
// override size times the scaler as the load starts (0 for a negative
// override) and, once the first frame came, the override or else the
// frame's size, times the scaler.
//
// The registration name is the image object's name with a number of the
// view's own: pooled copies share their template's name, and one
// registration per view keeps a copy from replacing or clearing another's.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/ui_event.h"
#include "game/services/gif/gif_player.h"

namespace engine {
class Image;
class LayoutSize;
}  // namespace engine
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}

namespace game::views::chat {

using services::gif::GifFrame;

class GifImage final : public engine::CopyableComponent<GifImage> {
public:
    using FrameCallback = std::function<void(const GifFrame& frame)>;

    // Scene data.
    engine::Handle<engine::Image> image;
    // Optional.
    engine::Handle<engine::LayoutSize> layoutElement;
    int scaler = 1;
    // Optional: the view's button, bound to TriggerOnSelect when the view wakes.
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> button;

    engine::UiEvent<> OnSelected{"GifImage.OnSelected"};

    GifImage() = default;
    // A copy (for Instantiate) has the settings only: nothing loaded or queued.
    GifImage(const GifImage& other);

    // A negative override takes the frame's size on that axis.
    void LoadImage(const std::string& url, FrameCallback callback, int overrideWidth, int overrideHeight);
    void TriggerOnSelect() { OnSelected.Raise(); }
    // Clears the view's registration with the GIF player and forgets its
    // address and any waiting load, so that a later load of the same
    // address plays again.
    void ClearImage();

    const std::string& CurrentURL() const noexcept { return currentURL_; }
    bool HasQueuedLoad() const noexcept { return static_cast<bool>(queuedAction_); }
    // Empty without an image.
    std::string RegistrationName() const;

protected:
    void OnWake() override;
    void OnEnabled() override;

private:
    void Load(const std::string& url, const FrameCallback& callback, int overrideWidth, int overrideHeight);

    static std::uint64_t NextSerial();

    std::uint64_t serial_ = NextSerial();
    std::function<void()> queuedAction_;
    std::string currentURL_;
};

}  // namespace game::views::chat
