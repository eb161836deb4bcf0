#pragma once
// The fonts of the window backend (SDL2_ttf): a regular and a bold face,
// italic by style. The measurer reads their metrics at one reference size
// and scales them, so text is measured the same at any canvas scale.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/widgets/text_measurer.h"

using TTF_Font = struct _TTF_Font;

namespace engine::sdl {

// Where fonts-dejavu-core installs its faces.
inline constexpr const char* DEFAULT_REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* DEFAULT_BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Opens the two faces once; renders at any pixel size.
class FontFaces {
public:
    // BackendError naming the file when a face cannot be opened.
    FontFaces(const std::filesystem::path& regular, const std::filesystem::path& bold);
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // The face for the style, set to `pixelSize` and the style's slant.
    TTF_Font* Face(const FontStyle& style, int pixelSize) const;

private:
    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
};

// Advances and line heights from the faces' metrics.
class SdlTextMeasurer final : public TextMeasurer {
public:
    static constexpr int REFERENCE_SIZE = 64;

    SdlTextMeasurer(const std::filesystem::path& regular, const std::filesystem::path& bold);

    float Advance(char32_t codePoint, const FontStyle& style) const override;
    float LineHeight(const FontStyle& style) const override;

private:
    FontFaces faces_;
    mutable std::mutex lock_;
    mutable std::unordered_map<std::uint64_t, int> advances_;  // (bold, code point) at the reference size
};

}  // namespace engine::sdl
