#pragma once
// How wide text is: the seam between text layout and the fonts.
//
// The process has one current measurer. Without a bound one it is the
// headless measurer, which is exact and simple so that layout in tests does
// not depend on font files: a code point advances half the font size and a
// line is 1.2 font sizes high. The window backend binds one that reads its
// font's metrics.

#include <cstdint>
#include <memory>

namespace engine {

// Sizes are in the label's units; bold comes from a tag or a weight of 600
// or more.
struct FontStyle {
    float size = 24.0F;
    int weight = 400;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    virtual float Advance(char32_t codePoint, const FontStyle& style) const = 0;
    virtual float LineHeight(const FontStyle& style) const = 0;

    static std::shared_ptr<const TextMeasurer> Current();
    // Binds `measurer` (none restores the headless one) and returns what was bound.
    static std::shared_ptr<const TextMeasurer> Bind(std::shared_ptr<const TextMeasurer> measurer);
    // Changes with every Bind, so that what was measured before can be measured again.
    static std::uint64_t Generation() noexcept;
};

class HeadlessTextMeasurer final : public TextMeasurer {
public:
    float Advance(char32_t, const FontStyle& style) const override { return style.size / 2; }
    float LineHeight(const FontStyle& style) const override { return style.size * 1.2F; }
};

// Binds a measurer for its lifetime and restores the one before.
class ScopedTextMeasurer {
public:
    explicit ScopedTextMeasurer(std::shared_ptr<const TextMeasurer> measurer)
        : previous_(TextMeasurer::Bind(std::move(measurer))) {}
    ~ScopedTextMeasurer() { TextMeasurer::Bind(std::move(previous_)); }
    ScopedTextMeasurer(const ScopedTextMeasurer&) = delete;
    ScopedTextMeasurer& operator=(const ScopedTextMeasurer&) = delete;

private:
    std::shared_ptr<const TextMeasurer> previous_;
};

}  // namespace engine
