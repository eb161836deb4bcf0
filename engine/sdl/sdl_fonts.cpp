/*
 * Opens two SDL_ttf faces and derives text metrics from them. Face sets size and slant on the
 * shared font it returns, so those settings last only until the next Face call for the same
 * weight. The measurer therefore keeps its lock from the Face call until the metric is read.
 */
#include "engine/sdl/sdl_fonts.h"

#include <SDL_ttf.h>

#include "engine/sdl/sdl_backend.h"

namespace engine::sdl {

namespace {

TTF_Font* Open(const std::filesystem::path& path) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), SdlTextMeasurer::REFERENCE_SIZE);
    if (font == nullptr) throw BackendError("cannot open the font " + path.string() + ": " + TTF_GetError());
    return font;
}

}  // namespace

FontFaces::FontFaces(const std::filesystem::path& regular, const std::filesystem::path& bold) {
    if (TTF_Init() != 0) throw BackendError(std::string("cannot start the fonts: ") + TTF_GetError());
    try {
        regular_ = Open(regular);
        bold_ = Open(bold);
    } catch (...) {
        // The destructor does not run when a constructor throws. bold_ is still null here, since
        // opening it is the last step.
        if (regular_ != nullptr) TTF_CloseFont(regular_);
        TTF_Quit();
        throw;
    }
}

FontFaces::~FontFaces() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    TTF_CloseFont(bold_);
    TTF_CloseFont(regular_);
    TTF_Quit();
}

TTF_Font* FontFaces::Face(const FontStyle& style, int pixelSize) const {
    TTF_Font* face = style.bold ? bold_ : regular_;
    TTF_SetFontSize(face, pixelSize);
    TTF_SetFontStyle(face, style.italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
    return face;
}

SdlTextMeasurer::SdlTextMeasurer(const std::filesystem::path& regular, const std::filesystem::path& bold)
    : faces_(regular, bold) {}

float SdlTextMeasurer::Advance(char32_t codePoint, const FontStyle& style) const {
    if (codePoint > 0x10FFFF) codePoint = 0xFFFD;
    // Bit 32 lies above every code point, so bold U+0041 becomes 0x100000041. Size and italic
    // share the entry.
    const std::uint64_t key = (std::uint64_t(style.bold) << 32) | codePoint;
    std::lock_guard guard(lock_);
    auto found = advances_.find(key);
    if (found == advances_.end()) {
        int advance = 0;
        FontStyle upright = style;
        upright.italic = false;
        TTF_Font* face = faces_.Face(upright, REFERENCE_SIZE);
        // A failed lookup is cached as 0 too, so it is not retried.
        if (TTF_GlyphMetrics32(face, codePoint, nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
        found = advances_.emplace(key, advance).first;
    }
    // An advance of 40 at style.size 16 gives 40 * 16 / 64 = 10.
    return float(found->second) * style.size / float(REFERENCE_SIZE);
}

float SdlTextMeasurer::LineHeight(const FontStyle& style) const {
    std::lock_guard guard(lock_);
    return float(TTF_FontHeight(faces_.Face(style, REFERENCE_SIZE))) * style.size / float(REFERENCE_SIZE);
}

}  // namespace engine::sdl
