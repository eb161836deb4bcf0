/*
 * Plays an animated image through the shared GIF player and sizes the layout around it. On an
 * active view LoadImage goes straight to Load; on an inactive one it leaves a single queued action
 * that the next OnEnabled runs. Load sizes the layout from the overrides, and the frame callback
 * sizes it again from the frame. Play and Clear find the view by its registration name, so the
 * image object's name must not change between them.
 */
#include "game/views/chat/gif_image.h"

#include <atomic>
#include <utility>

#include "engine/layout/layout_size.h"
#include "engine/widgets/image.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"

namespace game::views::chat {
namespace {

// A negative size means that no override was given and becomes 0; a size of 20 with a scaler of 3
// becomes 60.
float Scaled(int size, int scaler) { return size < 0 ? 0.0F : static_cast<float>(size) * static_cast<float>(scaler); }

}  // namespace

std::uint64_t GifImage::NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

// The copy takes a serial of its own, so the two views never share a registration. The queued
// action is not copied, because its lambda holds the source's this pointer.
GifImage::GifImage(const GifImage& other)
    : CopyableComponent(other),
      image(other.image),
      layoutElement(other.layoutElement),
      scaler(other.scaler),
      button(other.button),
      OnSelected(other.OnSelected),
      serial_(NextSerial()) {}

std::string GifImage::RegistrationName() const {
    engine::Image* shown = image.Get();
    if (shown == nullptr) return {};
    return shown->Object().Name() + "#" + std::to_string(serial_);
}

void GifImage::OnWake() {
    toolkit::buttons::PressReleasableAnimatedButton* live = button.Get();
    if (live == nullptr) return;
    toolkit::basics::UiEventExtensions::RefreshListener(live->buttonCallback,
                                                        [self = engine::Handle<GifImage>(*this)] {
                                                            if (GifImage* view = self.Get()) view->TriggerOnSelect();
                                                        });
}

void GifImage::OnEnabled() {
    if (!queuedAction_) return;
    // Load sets queuedAction_ to null, which would destroy the function while it runs, along with
    // the captured address it reads. The local copy keeps both alive.
    const std::function<void()> action = queuedAction_;
    action();
}

void GifImage::LoadImage(const std::string& url, FrameCallback callback, int overrideWidth, int overrideHeight) {
    if (url == currentURL_) return;
    currentURL_ = url;
    if (IsActiveInScene()) {
        Load(url, callback, overrideWidth, overrideHeight);
        return;
    }
    queuedAction_ = [this, url, callback = std::move(callback), overrideWidth, overrideHeight] {
        Load(url, callback, overrideWidth, overrideHeight);
    };
}

void GifImage::ClearImage() {
    queuedAction_ = nullptr;
    currentURL_.clear();
    const std::string name = RegistrationName();
    if (!name.empty()) services::gif::CurrentGifPlayer()->Clear(name);
}

void GifImage::Load(const std::string& url, const FrameCallback& callback, int overrideWidth, int overrideHeight) {
    queuedAction_ = nullptr;
    if (engine::LayoutSize* layout = layoutElement.Get()) {
        layout->SetPreferredWidth(Scaled(overrideWidth, scaler));
        layout->SetPreferredHeight(Scaled(overrideHeight, scaler));
    }
    engine::Image* shown = image.Get();
    if (shown == nullptr) return;
    services::gif::CurrentGifPlayer()->Play(
        url, *shown, RegistrationName(),
        [self = engine::Handle<GifImage>(*this), callback, overrideWidth, overrideHeight](const GifFrame& frame) {
            // The frame may arrive after the view is gone, so the callback goes through a handle
            // and then does nothing.
            GifImage* view = self.Get();
            if (view == nullptr) return;
            const int width = overrideWidth < 0 ? frame.width : overrideWidth;
            const int height = overrideHeight < 0 ? frame.height : overrideHeight;
            if (engine::LayoutSize* layout = view->layoutElement.Get()) {
                layout->SetPreferredWidth(Scaled(width, view->scaler));
                layout->SetPreferredHeight(Scaled(height, view->scaler));
            }
            if (callback) callback(frame);
        });
}

}  // namespace game::views::chat
