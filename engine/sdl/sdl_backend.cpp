/*
 * Runs the engine in an SDL window: polls events into pointer, key, text and focus reports, and
 * paints draw lists with SDL's software renderer. In a frame, InputStep empties the event queue,
 * Draw keeps a copy of the list and paints it, and Present shows it, trims the texture caches and
 * waits out the frame limit. Image textures are cached by image address and text textures by
 * content and style, both trimmed only in Present so that no texture disappears while a list is
 * being painted. DecodeImage stands apart and needs no open window.
 */
#include "engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/sdl/sdl_fonts.h"

namespace engine::sdl {

namespace {

// Process-wide because SDL's own state is: a second backend's SDL_Quit would close the first one's
// window.
std::atomic<bool> backendOpen{false};

// Drivers that show no window: only used when asked for by name.
bool ShowsNothing(std::string_view driver) {
    // These can start successfully on a machine with a screen, so an automatic search that
    // accepted them could end with no visible window.
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// The override priority lets the hint win over an SDL_VIDEODRIVER variable in the environment. A
// failed try leaves its hint set, and the next try replaces it.
bool TryVideo(const char* driver) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// The named driver (the settings', else SDL_VIDEODRIVER's), else the first
// of the platform's that shows windows and starts.
void StartVideo(std::string named) {
    if (named.empty()) {
        if (const char* variable = SDL_getenv("SDL_VIDEODRIVER")) named = variable;
    }
    // A named driver is a firm choice: when it fails there is no search for another.
    if (!named.empty()) {
        if (!TryVideo(named.c_str())) throw BackendError(std::string("cannot open a window: ") + SDL_GetError());
        return;
    }
    // Keeps the error of the last driver tried; the initial text remains when there was none to
    // try.
    std::string failure = "no video driver";
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (driver == nullptr || ShowsNothing(driver)) continue;
        if (TryVideo(driver)) return;
        failure = SDL_GetError();
    }
    throw BackendError("cannot open a window: " + failure);
}

class SdlLocales final : public LocaleSource {
public:
    // Names in the user's order of preference, as "en_US", or "en" when SDL reports no country.
    // Empty when SDL knows none.
    std::vector<std::string> PreferredLocales() const override {
        std::vector<std::string> names;
        SDL_Locale* locales = SDL_GetPreferredLocales();
        if (locales == nullptr) return names;
        // The array ends at an entry whose language is null, and is one allocation, so a single
        // SDL_free releases it with its strings.
        for (const SDL_Locale* at = locales; at->language != nullptr; ++at) {
            names.push_back(at->country != nullptr ? std::string(at->language) + "_" + at->country : at->language);
        }
        SDL_free(locales);
        return names;
    }
};

// Clamping comes first because a value outside 0 to 1 would wrap when cut to a byte. 0.5 becomes
// 127.5 and rounds to 128.
SDL_Color Bytes(const Color& color) {
    const auto channel = [](float value) { return Uint8(std::lround(std::clamp(value, 0.0F, 1.0F) * 255.0F)); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

SDL_Rect ToSdl(const PixelRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// Sizes as the header states them, read without decoding a pixel. `type` points at a string
// literal, so it stays valid after the picture's bytes are gone.
struct PictureHeader {
    const char* type;  // SDL_image's name of the format
    std::uint32_t width;
    std::uint32_t height;
};

// The casts come before the shifts: a byte promotes to signed int, and one of 128 or more shifted
// by 24 would not fit. The caller makes sure four bytes are there.
std::uint32_t BigEndian32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

// Reads from the last byte down, for counts up to 4: bytes 0x40 0x01 give 0x01, then 0x0140, which
// is 320.
std::uint32_t LittleEndian(const std::uint8_t* at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

// The length is tested before the compare, so short input answers false and is never read past its
// end.
bool Starts(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view text) {
    return bytes.size() >= at + text.size() && std::memcmp(bytes.data() + at, text.data(), text.size()) == 0;
}

// The format and size a PNG or WebP picture's header states; none for other bytes.
std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes) {
    // Null for an empty span, so it is read only behind a size check.
    const std::uint8_t* b = bytes.data();
    // After the 8-byte signature come a 4-byte chunk length and the name IHDR at 12; width and
    // height follow at 16 and 20, hence the 24 bytes.
    if (Starts(bytes, 0, "\x89PNG\r\n\x1a\n") && Starts(bytes, 12, "IHDR") && bytes.size() >= 24) {
        return PictureHeader{"PNG", BigEndian32(b + 16), BigEndian32(b + 20)};
    }
    // The four bytes between the two marks hold the container's length, which is not examined
    // here.
    if (!Starts(bytes, 0, "RIFF") || !Starts(bytes, 8, "WEBP")) return std::nullopt;
    // Lossy form: each side is a 14-bit number in two bytes, and the upper two bits are a scaling
    // hint that the mask drops.
    if (Starts(bytes, 12, "VP8 ") && bytes.size() >= 30) {
        return PictureHeader{"WEBP", LittleEndian(b + 26, 2) & 0x3FFF, LittleEndian(b + 28, 2) & 0x3FFF};
    }
    // Lossless form: both sides are stored less one, packed in 14 bits each. A 320 x 200 picture
    // holds 319 in the low bits and 199 in the next.
    if (Starts(bytes, 12, "VP8L") && bytes.size() >= 25) {
        const std::uint32_t bits = LittleEndian(b + 21, 4);
        return PictureHeader{"WEBP", (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1};
    }
    // Extended form: the canvas size, again stored less one, in three bytes a side.
    if (Starts(bytes, 12, "VP8X") && bytes.size() >= 30) {
        return PictureHeader{"WEBP", LittleEndian(b + 24, 3) + 1, LittleEndian(b + 27, 3) + 1};
    }
    return std::nullopt;
}

}  // namespace

// Size and style pack into one number without overlap: 20 pixels, bold, upright gives 20 x 4 + 2 =
// 82. The rest mixes it into the text's hash, so the same text in different styles tends to spread
// over buckets.
std::size_t SdlBackend::TextKeyHash::operator()(const TextKey& key) const noexcept {
    std::size_t hash = std::hash<std::string>()(key.text);
    hash ^= std::hash<int>()(key.pixelSize * 4 + int(key.bold) * 2 + int(key.italic)) + 0x9e3779b97f4a7c15ULL +
            (hash << 6) + (hash >> 2);
    return hash;
}

SdlBackend::SdlBackend(SdlSettings settings) : settings_(std::move(settings)) {
    // Stands before the try block on purpose: a refused second backend must not reach the handler,
    // which would quit SDL under the first and clear its flag.
    if (backendOpen.exchange(true)) throw platform::errors::InvalidOperationError("Only one window backend can be open");
    try {
        // Starts no subsystem yet; video is started separately so that its driver can be chosen
        // first.
        if (SDL_Init(0) != 0) throw BackendError(std::string("cannot start SDL: ") + SDL_GetError());
        // The window's pixels stay in memory: no graphics driver is loaded to show them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        StartVideo(settings_.videoDriver);
        window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   settings_.width, settings_.height, SDL_WINDOW_RESIZABLE);
        if (window_ == nullptr) throw BackendError(std::string("cannot open a window: ") + SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ == nullptr) throw BackendError(std::string("cannot open a window: ") + SDL_GetError());
        const std::filesystem::path regular =
            settings_.regularFont.empty() ? std::filesystem::path(DEFAULT_REGULAR_FONT) : settings_.regularFont;
        const std::filesystem::path bold =
            settings_.boldFont.empty() ? std::filesystem::path(DEFAULT_BOLD_FONT) : settings_.boldFont;
        faces_ = std::make_unique<FontFaces>(regular, bold);
        // Bind hands back the source that was in place, kept so the destructor can restore it.
        previousMeasurer_ = TextMeasurer::Bind(std::make_shared<SdlTextMeasurer>(regular, bold));
        previousLocales_ = LocaleSourceBinding::Bind(std::make_shared<SdlLocales>());
    } catch (...) {
        // A constructor that throws gets no destructor call, so this releases what was opened,
        // dependants first: the renderer before its window, both before SDL_Quit. The flag clears
        // last, so no other backend can start while SDL is still closing.
        faces_.reset();
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_Quit();
        backendOpen = false;
        throw;
    }
    // SDL starts with text input on; it waits for a focused field here.
    SDL_StopTextInput();
    // The frame limit measures from here, so the first Present waits one frame at most.
    lastPresent_ = SDL_GetTicks64();
}

SdlBackend::~SdlBackend() {
    LocaleSourceBinding::Bind(std::move(previousLocales_));
    TextMeasurer::Bind(std::move(previousMeasurer_));
    // Textures belong to the renderer, which frees them with itself; destroying them afterwards
    // would touch freed memory.
    for (TextEntry& entry : textEntries_) SDL_DestroyTexture(entry.texture);
    for (auto& [image, entry] : images_) SDL_DestroyTexture(entry.texture);
    faces_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
    backendOpen = false;
}

// Asked of SDL on each call, not remembered, because the window can be resized at any time. A
// failed query gives a default Vector2 instead of an error.
Vector2 SdlBackend::OutputSize() const {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return {};
    return {float(width), float(height)};
}

// Empties the queue in one go. A request to quit only sets a flag, so events queued behind it are
// still delivered.
void SdlBackend::InputStep() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            quitRequested_ = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested_ = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusChanged_.Raise(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusChanged_.Raise(false);
        } else if (event.type == SDL_TEXTINPUT) {
            // Text events may still be queued after input was switched off, so the flag is tested
            // as well as the listener. SDL's text buffer belongs to the event, so a listener that
            // keeps the text must copy it.
            if (textInputActive_ && textListener_ != nullptr) textListener_->TextTyped(event.text.text);
        } else if (event.type == SDL_KEYDOWN) {
            // The focused field gets first claim on a key: Escape cancels the field and does not
            // also raise Back.
            if (ReportKey(event)) continue;
            const SDL_Keycode key = event.key.keysym.sym;
            // Held keys repeat; only the first press counts, so one long press goes back one step.
            if (event.key.repeat == 0 && (key == SDLK_ESCAPE || key == SDLK_AC_BACK)) backRequested_.Raise();
        } else if (pointerListener_ != nullptr) {
            Report(event);
        }
    }
}

// The early return relies on the flag matching SDL's state, which holds from the start because the
// constructor stops text input.
void SdlBackend::SetTextInputActive(bool active) {
    if (active == textInputActive_) return;
    textInputActive_ = active;
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// True means the key was used up and the caller must not treat it as Back. Printable keys answer
// false, as their characters arrive as text events.
bool SdlBackend::ReportKey(const SDL_Event& event) {
    if (!textInputActive_ || textListener_ == nullptr) return false;
    const bool first = event.key.repeat == 0;
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            // Repeats pass, so holding the key goes on deleting.
            textListener_->KeyPressed(engine::TextKey::BACKSPACE);
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (first) textListener_->KeyPressed(engine::TextKey::SUBMIT);
            return true;
        case SDLK_ESCAPE:
            // A repeat is still swallowed, though not reported. If the cancel ends text input,
            // further repeats do reach InputStep, which ignores them for being repeats.
            if (first) textListener_->KeyPressed(engine::TextKey::CANCEL);
            return true;
        default:
            return false;
    }
}

// SDL counts y down from the top, the canvas up from the bottom. With scale 2 and a canvas 540
// high, the window point (300, 200) becomes (150, 540 - 100), that is (150, 440).
Vector2 SdlBackend::ToCanvas(float x, float y) const {
    const CanvasMetrics canvas = CanvasMetrics::For(Canvas::DEFAULT_REFERENCE_SIZE, OutputSize());
    return {x / canvas.scale, canvas.size.y - y / canvas.scale};
}

// The caller has checked that a pointer listener is set. The mouse is pointer 0 and fingers start
// at 1, so the two never share a number.
void SdlBackend::Report(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also turns touches into mouse events; dropping those keeps one tap from being
            // reported twice. Buttons other than the left are ignored.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            const Vector2 at = ToCanvas(float(event.button.x), float(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                pointerListener_->PointerDown(0, at);
            } else {
                pointerListener_->PointerUp(0, at);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            // Moves are reported with or without a button held, so the listener must keep track of
            // presses itself.
            pointerListener_->PointerMove(0, ToCanvas(float(event.motion.x), float(event.motion.y)));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are fractions of the window.
            const Vector2 output = OutputSize();
            const Vector2 at = ToCanvas(event.tfinger.x * output.x, event.tfinger.y * output.y);
            // The mask keeps 30 bits, so the result fits a positive int even after adding one;
            // finger 0 becomes pointer 1.
            const int id = int(event.tfinger.fingerId & 0x3FFFFFFF) + 1;
            if (event.type == SDL_FINGERDOWN) pointerListener_->PointerDown(id, at);
            if (event.type == SDL_FINGERMOTION) pointerListener_->PointerMove(id, at);
            if (event.type == SDL_FINGERUP) pointerListener_->PointerUp(id, at);
            return;
        }
        default:
            return;
    }
}

// The list is copied because Present and ReadPixels may paint it again after the caller's list is
// gone.
void SdlBackend::Draw(const DrawList& list) {
    lastList_ = list;
    Render(lastList_);
    drawnThisFrame_ = true;
}

void SdlBackend::Present() {
    // SDL does not promise to keep the frame's contents after a present, so a frame without a Draw
    // paints the last list again.
    if (!drawnThisFrame_) Render(lastList_);
    drawnThisFrame_ = false;
    SDL_RenderPresent(renderer_);
    // Trimmed only now, when the painting is done and no entry still uses a cached texture.
    EvictTexts();
    ForgetGoneImages();
    if (settings_.maxFramesPerSecond > 0) {
        // Whole milliseconds: a limit of 60 gives 16, and with 5 already spent the delay is 11. A
        // limit above 1000 gives 0 and so no wait, and zero or less turns the limit off.
        const std::uint64_t frame = 1000 / std::uint64_t(settings_.maxFramesPerSecond);
        const std::uint64_t spent = SDL_GetTicks64() - lastPresent_;
        if (spent < frame) SDL_Delay(Uint32(frame - spent));
    }
    // Taken after the delay, so the wait itself is not counted as time spent in the next frame.
    lastPresent_ = SDL_GetTicks64();
}

// Paints over opaque black in list order, so later entries cover earlier ones. The height is read
// once and shared, so every entry turns its y axis around the same value.
void SdlBackend::Render(const DrawList& list) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const int outputHeight = int(OutputSize().y);
    for (const engine::DrawEntry& entry : list.entries) DrawEntry(entry, outputHeight);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlBackend::DrawEntry(const engine::DrawEntry& entry, int outputHeight) {
    // The clip is renderer state that outlasts a draw call, so each painted entry sets its own or
    // clears its predecessor's.
    if (entry.clip) {
        const SDL_Rect clip = ToSdl(ToPixels(*entry.clip, entry.pixelScale, float(outputHeight)));
        // Nothing can show through an empty clip, so the entry ends here, before any texture is
        // made for it.
        if (clip.w <= 0 || clip.h <= 0) return;
        SDL_RenderSetClipRect(renderer_, &clip);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    const SDL_Rect place = ToSdl(ToPixels(entry.rect, entry.pixelScale, float(outputHeight)));
    const SDL_Color color = Bytes(entry.color);
    switch (entry.kind) {
        case engine::DrawEntry::Kind::RECT:
            // Without blending the fill would write its colour outright and ignore the alpha.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRect(renderer_, &place);
            return;
        case engine::DrawEntry::Kind::IMAGE:
        case engine::DrawEntry::Kind::SPRITE: {
            SDL_Texture* texture = ImageTexture(entry.image);
            if (texture == nullptr) return;
            // Entries share the texture, so the tint is set before each copy; otherwise the last
            // user's colour would stick.
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            SDL_RenderCopy(renderer_, texture, nullptr, &place);
            return;
        }
        case engine::DrawEntry::Kind::TEXT: {
            // The size in real pixels, so text is rasterised sharp at the current scale: size 14
            // at scale 1.5 gives 21. The lower bound keeps tiny text from asking for a size of 0.
            const int pixelSize =
                std::clamp(int(std::lround(entry.font.size * entry.pixelScale)), 1, MAX_TEXT_PIXELS);
            const TextEntry* text = TextTexture(entry.text, entry.font, pixelSize);
            if (text == nullptr) return;
            SDL_SetTextureColorMod(text->texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(text->texture, color.a);
            if (entry.gradient) {
                // The tint set just above is reset there: the gradient's colours take the place of
                // the entry's colour.
                DrawShaded(text->texture, PixelRect{place.x, place.y, text->width, text->height}, *entry.gradient);
                return;
            }
            // Text keeps the size it was rasterised at, starting from the rectangle's top left
            // corner; the rectangle's own width and height do not stretch it.
            const SDL_Rect at{place.x, place.y, text->width, text->height};
            SDL_RenderCopy(renderer_, text->texture, nullptr, &at);
            return;
        }
        case engine::DrawEntry::Kind::MESH:
            DrawMesh(entry, outputHeight);
            return;
    }
}

void SdlBackend::DrawMesh(const engine::DrawEntry& entry, int outputHeight) {
    if (!entry.mesh || entry.mesh->Empty()) return;
    SDL_Texture* texture = nullptr;
    // A mesh without an image is painted from its vertex colours alone; one whose image yields no
    // texture is left out entirely.
    if (entry.image) {
        texture = ImageTexture(entry.image);
        if (texture == nullptr) return;
        // The vertex colours tint it; the texture is shared with images that set their own tint.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    const engine::Mesh& mesh = *entry.mesh;
    // Members used as scratch space: clearing keeps their memory, so later meshes need fewer
    // allocations.
    vertices_.clear();
    indices_.clear();
    const float height = float(outputHeight);
    for (const MeshVertex& vertex : mesh.vertices) {
        // Both vertical axes are turned around. At scale 2 on an output 1080 high, y = 100 lands
        // at 1080 - 200 = 880, and a texture v of 0.25 becomes 0.75.
        vertices_.push_back(SDL_Vertex{
            SDL_FPoint{vertex.position.x * entry.pixelScale, height - vertex.position.y * entry.pixelScale},
            Bytes(vertex.color * entry.color), SDL_FPoint{vertex.uv0.x, 1.0F - vertex.uv0.y}});
    }
    for (std::uint32_t index : mesh.indices) {
        // One index outside the vertices drops the whole mesh before anything of it is painted. It
        // also bounds the value before the cast to int.
        if (index >= mesh.vertices.size()) return;
        indices_.push_back(int(index));
    }
    // Counts for meshes without a texture; a texture brings its own blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
}

// Paints the text's quad with the gradient's colours at its corners and lets SDL blend between
// them, so a row halfway down gets an even mix of both. The glyphs are white, so multiplying by
// the corner colours gives exactly the shade.
void SdlBackend::DrawShaded(SDL_Texture* texture, const PixelRect& place, const VerticalGradient& gradient) {
    // The cached texture may still carry the tint of an earlier draw, which would darken the
    // gradient.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Color top = Bytes(gradient.top);
    const SDL_Color bottom = Bytes(gradient.bottom);
    const auto x0 = float(place.x);
    const auto y0 = float(place.y);
    const auto x1 = float(place.x + place.width);
    const auto y1 = float(place.y + place.height);
    const SDL_Vertex corners[4] = {
        {{x0, y0}, top, {0, 0}}, {{x1, y0}, top, {1, 0}}, {{x1, y1}, bottom, {1, 1}}, {{x0, y1}, bottom, {0, 1}}};
    // Two triangles sharing the diagonal from the top left to the bottom right corner.
    const int triangles[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(renderer_, texture, corners, 4, triangles, 6);
}

// Uploads an image on first use and answers from the cache afterwards, so pixels changed later
// under the same image object do not show. Null for no image or when SDL cannot make the texture;
// a failure is not remembered and is tried again at the next draw.
SDL_Texture* SdlBackend::ImageTexture(const std::shared_ptr<const SpriteImage>& image) {
    if (!image) return nullptr;
    auto found = images_.find(image.get());
    if (found != images_.end()) {
        // An address alone does not identify an image, as a new one may be allocated where an old
        // one was freed. The weak reference tells them apart.
        if (found->second.image.lock() == image) return found->second.texture;
        // Another image at the address of one that is gone.
        SDL_DestroyTexture(found->second.texture);
        images_.erase(found);
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image->width, image->height);
    if (texture == nullptr) return nullptr;
    // The row length of width x 4 means the pixels must be packed RGBA without padding.
    SDL_UpdateTexture(texture, nullptr, image->pixels.data(), image->width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Holds the image weakly, so the cache never keeps a picture alive that the scene has let go.
    images_.emplace(image.get(), ImageEntry{image, texture});
    return texture;
}

void SdlBackend::ForgetGoneImages() {
    for (auto it = images_.begin(); it != images_.end();) {
        if (it->second.image.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
}

// The list runs from most to least recently used and the index maps a key to its place in it. The
// returned entry stays valid until EvictTexts drops it, so callers use it at once and do not keep
// it.
const SdlBackend::TextEntry* SdlBackend::TextTexture(const std::string& text, const FontStyle& font, int pixelSize) {
    TextKey key{text, pixelSize, font.bold, font.italic};
    auto found = textIndex_.find(key);
    if (found != textIndex_.end()) {
        // Splicing relinks the node without copying it, so the iterator held in the index stays
        // valid.
        textEntries_.splice(textEntries_.begin(), textEntries_, found->second);
        return &*found->second;
    }
    // White, tinted when drawn, so one texture serves every colour.
    TTF_Font* face = faces_->Face(font, pixelSize);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255});
    // Also the outcome for text that has nothing to rasterise; the entry is then simply not
    // painted.
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Four bytes a pixel: a text of 100 x 20 counts as 8000 towards the cache limit.
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    // The key is stored twice: this copy lets EvictTexts find the index entry again, and so it
    // must be made before the key is moved away below.
    textEntries_.push_front(TextEntry{key, texture, width, height, bytes});
    textIndex_.emplace(std::move(key), textEntries_.begin());
    textBytes_ += bytes;
    return &textEntries_.front();
}

// Drops the least recently used texts until the total fits. Within a frame the total may exceed
// the limit, as nothing is dropped while painting.
void SdlBackend::EvictTexts() {
    while (textBytes_ > settings_.textCacheBytes && !textEntries_.empty()) {
        TextEntry& oldest = textEntries_.back();
        textBytes_ -= oldest.bytes;
        SDL_DestroyTexture(oldest.texture);
        // Must come before the pop, because the key being looked up lives in the list entry.
        textIndex_.erase(oldest.key);
        textEntries_.pop_back();
    }
}

// Paints the last list afresh, since the renderer's contents are not dependable after a present.
// Before the first Draw that list is empty and the picture is plain black.
SpriteImage SdlBackend::ReadPixels() {
    Render(lastList_);
    const Vector2 size = OutputSize();
    SpriteImage image{int(size.x), int(size.y), {}};
    image.pixels.resize(std::size_t(image.width) * std::size_t(image.height) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4) != 0) {
        throw BackendError(std::string("cannot read the frame's pixels: ") + SDL_GetError());
    }
    return image;
}

void SdlBackend::SaveScreenshot(const std::filesystem::path& path) {
    SpriteImage image = ReadPixels();
    // The surface borrows the image's pixels without copying, so the image must outlive it;
    // freeing the surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) throw platform::errors::IOError("save screenshot", path.string(), SDL_GetError());
    const int saved = IMG_SavePNG(surface, path.c_str());
    // Freed before the result is examined, so a failed save releases it too.
    SDL_FreeSurface(surface);
    if (saved != 0) throw platform::errors::IOError("save screenshot", path.string(), IMG_GetError());
}

// Turns PNG or WebP bytes into packed RGBA, or throws FormatError. `maxSide` must not be negative,
// as it is compared unsigned and would become a huge limit.
std::shared_ptr<SpriteImage> DecodeImage(std::span<const std::uint8_t> bytes, int maxSide) {
    const std::optional<PictureHeader> header = ReadPictureHeader(bytes);
    if (!header) throw platform::errors::FormatError("cannot decode the image: it is neither PNG nor WebP");
    // Judged from the header, so a small file that claims enormous sides is turned away before a
    // decoder reserves memory for it.
    if (header->width > std::uint32_t(maxSide) || header->height > std::uint32_t(maxSide)) {
        throw platform::errors::FormatError("cannot decode the image: it is too large (" + std::to_string(header->width) +
                                  " x " + std::to_string(header->height) + ")");
    }
    // SDL takes the length as an int, and the cast below would otherwise cut it short.
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) {
        throw platform::errors::FormatError("cannot decode the image: it is too large");
    }
    // Reads the caller's bytes in place, so they must stay valid until decoding is done.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (stream == nullptr) throw platform::errors::FormatError(std::string("cannot read the image: ") + SDL_GetError());
    // Only the format its header names: no other decoder sees downloaded bytes.
    SDL_Surface* decoded = IMG_LoadTyped_RW(stream, 1, header->type);
    if (decoded == nullptr) throw platform::errors::FormatError(std::string("cannot decode the image: ") + IMG_GetError());
    // RGBA32 names the order of bytes in memory, red first, on machines of either endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    // The source is no longer needed whether or not the conversion worked, so it is freed before
    // the check.
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) throw platform::errors::FormatError(std::string("cannot convert the image: ") + SDL_GetError());
    auto image = std::make_shared<SpriteImage>();
    image->width = rgba->w;
    image->height = rgba->h;
    image->pixels.resize(std::size_t(rgba->w) * std::size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface may pad its rows: with width 3 and a pitch of 16, 12
    // bytes are taken and 4 skipped. One single copy would shift every row after the first.
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(image->pixels.data() + std::size_t(row) * std::size_t(rgba->w) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(row) * std::size_t(rgba->pitch),
                    std::size_t(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine::sdl
