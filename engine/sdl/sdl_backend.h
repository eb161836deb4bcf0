#pragma once
// The window backend over SDL2: a resizable window with SDL's software
// renderer that paints each frame's draw list.
//
// - Filled rectangles blend by their alpha; sprite images become textures
//   (made once per image); text runs are rendered by SDL2_ttf in the regular
//   or the bold face (italic by style) at their size times the canvas scale
//   and kept in a cache of run textures limited in bytes, the least recently
//   used going first; clip rectangles clip.
// - Meshes are drawn with SDL_RenderGeometry by position, colour (times the
//   entry's tint) and first coordinates; a text run with a gradient is its
//   run texture under the gradient's colours at its corners.
// - While it lives it binds its fonts' measurer (so layout in the window uses
//   the real metrics) and its preferred locales (the device's language).
// - Closing the window asks the loop to quit; focus gained or lost is raised
//   for the layer above. Frames are paced to a most frames per second.
// - The left mouse button (pointer 0) and touches (pointer 1 and up) are
//   reported to the pointer listener in canvas units of the default canvas;
//   the mouse events SDL makes from touches are left out.
// - SDL's text input runs only while text entry asks for it (an object has
//   the focus); meanwhile typed text, Backspace (repeating), Return and the
//   keypad's Enter go to the text listener, and so does Escape, which then
//   cancels the typing rather than asking to go back.
// - It writes nowhere but the screenshot path it is given.
//
// The platform's own video driver is used unless one is named; an offscreen
// one is never picked by itself, so without a display the backend fails to
// start with "cannot open a window: <SDL's message>" and the caller decides.
// One backend at a time (SDL is one per process); main thread only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/device/device_info.h"
#include "engine/input/pointer_input.h"
#include "engine/input/text_input.h"
#include "engine/layout/geometry.h"
#include "engine/layout/layout_system.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/back_source.h"
#include "engine/scene/focus_source.h"
#include "engine/scene/signal.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/sprite_registry.h"
#include "engine/widgets/text_measurer.h"
#include "platform/errors/errors.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;
union SDL_Event;

namespace engine::sdl {

class FontFaces;

class BackendError final : public platform::errors::Error {
public:
    using Error::Error;
    std::string_view TypeName() const noexcept override { return "BackendException"; }
};

struct SdlSettings {
    std::string title = "kld_client";
    int width = 360;
    int height = 640;
    // An SDL video driver by name ("x11", "wayland", "offscreen"); empty for
    // the platform's own.
    std::string videoDriver;
    // Empty for the faces of fonts-dejavu-core.
    std::filesystem::path regularFont;
    std::filesystem::path boldFont;
    std::size_t textCacheBytes = std::size_t{16} << 20;
    // 0 leaves frames unpaced.
    int maxFramesPerSecond = 60;
};

class SdlBackend final : public FrameBackend,
                         public DrawTarget,
                         public OutputSurface,
                         public PointerSource,
                         public TextSource,
                         public FocusSource,
                         public BackSource {
public:
    // Text is never rendered larger than this many pixels, whatever a
    // server text's size tag asks.
    static constexpr int MAX_TEXT_PIXELS = 512;

    // BackendError "cannot open a window: ..." without a usable display, or
    // naming a font that cannot be opened; InvalidOperationError while
    // another backend lives.
    explicit SdlBackend(SdlSettings settings = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void InputStep() override;
    void Present() override;
    bool QuitRequested() const override { return quitRequested_; }
    void Draw(const DrawList& list) override;
    Vector2 OutputSize() const override;
    void SetPointerListener(PointerListener* listener) override { pointerListener_ = listener; }
    void SetTextListener(TextListener* listener) override { textListener_ = listener; }
    void SetTextInputActive(bool active) override;
    bool IsTextInputActive() const noexcept { return textInputActive_; }

    void RequestQuit() noexcept { quitRequested_ = true; }
    // Raised with true when the window gains the focus, false when it loses it.
    Signal<bool>& FocusChanged() noexcept override { return focusChanged_; }
    // Raised when Escape (or a back key) is pressed.
    Signal<>& BackRequested() noexcept override { return backRequested_; }

    // The last drawn frame's pixels, rows from the top.
    SpriteImage ReadPixels();
    // The last drawn frame as a PNG file; IOError when it cannot be written.
    void SaveScreenshot(const std::filesystem::path& path);

    std::size_t TextCacheBytes() const noexcept { return textBytes_; }
    std::size_t TextCacheEntries() const noexcept { return textEntries_.size(); }

private:
    struct TextKey {
        std::string text;
        int pixelSize;
        bool bold;
        bool italic;
        friend bool operator==(const TextKey&, const TextKey&) = default;
    };
    struct TextKeyHash {
        std::size_t operator()(const TextKey& key) const noexcept;
    };
    struct TextEntry {
        TextKey key;
        SDL_Texture* texture;
        int width;
        int height;
        std::size_t bytes;
    };
    struct ImageEntry {
        std::weak_ptr<const SpriteImage> image;
        SDL_Texture* texture;
    };

    void Report(const SDL_Event& event);
    // Answers whether the key went to the text listener.
    bool ReportKey(const SDL_Event& event);
    // A window position in pixels in canvas units.
    Vector2 ToCanvas(float x, float y) const;
    void Render(const DrawList& list);
    void DrawEntry(const engine::DrawEntry& entry, int outputHeight);
    void DrawMesh(const engine::DrawEntry& entry, int outputHeight);
    // The texture over `place` with the top colour along its upper edge and the bottom colour along its lower one.
    void DrawShaded(SDL_Texture* texture, const PixelRect& place, const VerticalGradient& gradient);
    SDL_Texture* ImageTexture(const std::shared_ptr<const SpriteImage>& image);
    const TextEntry* TextTexture(const std::string& text, const FontStyle& font, int pixelSize);
    void EvictTexts();
    void ForgetGoneImages();

    SdlSettings settings_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontFaces> faces_;
    std::shared_ptr<const TextMeasurer> previousMeasurer_;
    std::shared_ptr<const LocaleSource> previousLocales_;
    DrawList lastList_;
    bool drawnThisFrame_ = false;
    bool quitRequested_ = false;
    Signal<bool> focusChanged_{"SdlBackend.FocusChanged"};
    Signal<> backRequested_{"SdlBackend.BackRequested"};
    PointerListener* pointerListener_ = nullptr;
    TextListener* textListener_ = nullptr;
    bool textInputActive_ = false;
    std::uint64_t lastPresent_ = 0;
    // Most recently used first.
    std::list<TextEntry> textEntries_;
    std::unordered_map<TextKey, std::list<TextEntry>::iterator, TextKeyHash> textIndex_;
    std::size_t textBytes_ = 0;
    std::unordered_map<const SpriteImage*, ImageEntry> images_;
    // Kept between meshes so drawing one allocates nothing.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

// The longest side DecodeImage takes by default: 64 MiB of pixels at most.
inline constexpr int MAX_IMAGE_SIDE = 4096;

// Decodes a PNG or WebP picture (from the sprite registry's or the asset
// library's bytes) into RGBA pixels; FormatError when it is neither, or when
// its header gives a side longer than `maxSide` (refused before anything is
// decoded, since downloaded pictures are outside input).
std::shared_ptr<SpriteImage> DecodeImage(std::span<const std::uint8_t> bytes, int maxSide = MAX_IMAGE_SIDE);

}  // namespace engine::sdl
