/*
 * Turns marked-up text into runs that each carry one style. The parser walks the text once,
 * sending plain stretches to a pending buffer and tag contents to a handler that changes the open
 * styles or emits a sprite. Text takes the style in force when it is appended, and the buffer
 * becomes a run when the style changes, a sprite arrives or the text ends. A tag the handler
 * refuses goes back into the buffer as plain text, so the helpers report bad values as an empty
 * result and never throw for them.
 */
#include "engine/widgets/rich_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Handles ASCII letters only and ignores the locale; other bytes, such as those of UTF-8
// sequences, come back unchanged.
char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) noexcept {
    // Equal lengths are also what makes b[i] valid in the loop.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// The digit's value from 0 to 15, or -1 for any other character.
int HexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A value as written, or its inside when it is quoted; none for an unclosed quote.
std::optional<std::string_view> Unquoted(std::string_view value) {
    // Only an opening quote asks for a closing one; a stray quote at the end stays in the value
    // for the caller to judge.
    if (value.empty() || value.front() != '"') return value;
    // The size test catches a lone quote, which would otherwise count as both the opening and the
    // closing one.
    if (value.size() < 2 || value.back() != '"') return std::nullopt;
    return value.substr(1, value.size() - 2);
}

std::optional<float> NonNegativeNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    float value = 0.0F;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to fill the whole text, so "12px" is refused. from_chars also reads "inf" and
    // "nan", which the finite test keeps out of font sizes.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0F) {
        return std::nullopt;
    }
    return value;
}

struct SizeSpec {
    TextSizeKind kind;
    float value;
};

// The percent sign belongs inside the quotes: "50%" in quotes gives PERCENT 50, while a sign after
// the closing quote fails. A bare "%" leaves an empty number and fails too.
std::optional<SizeSpec> ParseSize(std::string_view value) {
    const std::optional<std::string_view> inside = Unquoted(value);
    if (!inside) return std::nullopt;
    std::string_view text = *inside;
    const bool percent = !text.empty() && text.back() == '%';
    if (percent) text.remove_suffix(1);
    const std::optional<float> number = NonNegativeNumber(text);
    if (!number) return std::nullopt;
    return SizeSpec{percent ? TextSizeKind::PERCENT : TextSizeKind::ABSOLUTE, *number};
}

struct SpriteMarkup {
    std::string name;
    std::string sheet;
    std::optional<Color> color;
};

// After "sprite": an optional ="Sheet", then attributes separated by blanks.
std::optional<SpriteMarkup> ParseSprite(std::string_view rest) {
    SpriteMarkup markup;
    std::size_t at = 0;
    // Reads a value at the cursor and moves the cursor past it. A quoted value may hold blanks; an
    // unquoted one ends at the next blank and may be empty, so callers check for that. None means
    // the quote was not closed.
    const auto readValue = [&]() -> std::optional<std::string_view> {
        if (at < rest.size() && rest[at] == '"') {
            const std::size_t close = rest.find('"', at + 1);
            if (close == std::string_view::npos) return std::nullopt;
            const std::string_view value = rest.substr(at + 1, close - at - 1);
            at = close + 1;
            return value;
        }
        const std::size_t start = at;
        while (at < rest.size() && rest[at] != ' ') ++at;
        return rest.substr(start, at - start);
    };
    if (at < rest.size() && rest[at] == '=') {
        ++at;
        const std::optional<std::string_view> sheet = readValue();
        if (!sheet || sheet->empty()) return std::nullopt;
        markup.sheet = std::string(*sheet);
    }
    bool named = false;
    while (at < rest.size()) {
        // Each attribute needs a blank before it, so one written straight after a closing quote
        // makes the whole tag fail.
        if (rest[at] != ' ') return std::nullopt;
        while (at < rest.size() && rest[at] == ' ') ++at;
        // Blanks after the last attribute are allowed.
        if (at == rest.size()) break;
        const std::size_t equals = rest.find('=', at);
        if (equals == std::string_view::npos) return std::nullopt;
        // The key is everything up to the equals sign. For a word without a value, as in "foo
        // name=X", it becomes "foo name", and the blank in it gets the tag refused below.
        const std::string_view key = rest.substr(at, equals - at);
        at = equals + 1;
        const std::optional<std::string_view> value = readValue();
        if (!value) return std::nullopt;
        if (EqualsIgnoringCase(key, "name")) {
            if (value->empty()) return std::nullopt;
            // When the name is given twice, the last one wins.
            markup.name = std::string(*value);
            named = true;
        } else if (EqualsIgnoringCase(key, "color")) {
            // A colour that does not parse leaves the tint empty and the tag valid, unlike a bad
            // name.
            markup.color = ParseHexColor(*value);
        } else if (key.empty() || key.find_first_of(" \"") != std::string_view::npos) {
            return std::nullopt;
        }
        // Other attributes (tint, index...) are left to the renderer's defaults.
    }
    if (!named) return std::nullopt;
    return markup;
}

// Good for one text: Parse moves the runs out, and open styles would carry over into a second
// call.
class Parser {
public:
    std::vector<RichTextRun> Parse(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t open = text.find('<', i);
            if (open == std::string_view::npos) {
                Append(text.substr(i));
                break;
            }
            Append(text.substr(i, open - i));
            // A tag runs to the next '>', unless another '<' comes first.
            std::size_t close = open + 1;
            while (close < text.size() && text[close] != '>' && text[close] != '<') ++close;
            if (close == text.size() || text[close] == '<') {
                // Only the bracket becomes text and scanning resumes right behind it, so in
                // "<<b>x" the second bracket still opens the bold tag.
                Append(text.substr(open, 1));
                i = open + 1;
                continue;
            }
            // A refused tag is put back with both brackets, exactly as written.
            if (!Apply(text.substr(open + 1, close - open - 1))) Append(text.substr(open, close - open + 1));
            i = close + 1;
        }
        // The last stretch is still in the buffer here and would be lost without this.
        Flush();
        return std::move(runs_);
    }

private:
    // Combines the open tags: a switch is on while its depth is above zero, and the innermost
    // colour and size win.
    RunStyle Current() const {
        RunStyle style;
        // Bold has two counters so that closing a b tag does not end bold opened by a style tag,
        // or the reverse.
        style.bold = bold_ > 0 || boldStyles_ > 0;
        style.italic = italic_ > 0;
        style.noBreak = noBreak_ > 0;
        if (!colors_.empty()) style.color = colors_.back();
        if (!sizes_.empty()) {
            style.sizeKind = sizes_.back().kind;
            style.sizeValue = sizes_.back().value;
        }
        return style;
    }

    void Append(std::string_view text) {
        if (text.empty()) return;
        const RunStyle style = Current();
        // The buffered text belongs to the old style, so it has to leave before pendingStyle_ is
        // replaced. Tags that enclose no text never reach this point and leave no empty run.
        if (!pending_.empty() && style != pendingStyle_) Flush();
        pendingStyle_ = style;
        pending_.append(text);
    }

    void Flush() {
        if (pending_.empty()) return;
        // Neighbouring text of equal style stays one run; a sprite between two texts keeps them
        // apart.
        if (!runs_.empty() && runs_.back().kind == RichTextRun::Kind::TEXT && runs_.back().style == pendingStyle_) {
            runs_.back().text += pending_;
        } else {
            RichTextRun run;
            run.text = std::move(pending_);
            run.style = pendingStyle_;
            runs_.push_back(std::move(run));
        }
        // A moved-from string has unspecified contents, so it is emptied before it is used again.
        pending_.clear();
    }

    // Takes the tag without its brackets. A false result means nothing was changed, because each
    // value is parsed before any state is touched; the caller relies on this to keep the tag as
    // text.
    bool Apply(std::string_view tag) {
        if (tag.empty()) return false;
        if (tag.front() == '/') return Close(tag.substr(1));
        // For "color=#fff" the name is "color", the rest "=#fff" and the value "#fff". Cutting at
        // the first separator keeps later blanks in the value, which "Bold (700)" needs.
        const std::size_t nameEnd = tag.find_first_of("= ");
        const std::string_view name = tag.substr(0, nameEnd);
        const std::string_view rest = nameEnd == std::string_view::npos ? std::string_view() : tag.substr(nameEnd);
        const bool hasValue = !rest.empty() && rest.front() == '=';
        const std::string_view value = hasValue ? rest.substr(1) : std::string_view();
        if (EqualsIgnoringCase(name, "sprite")) {
            std::optional<SpriteMarkup> sprite = ParseSprite(rest);
            if (!sprite) return false;
            // Text before the sprite has to become a run first, or it would end up behind it.
            Flush();
            RichTextRun run;
            run.kind = RichTextRun::Kind::SPRITE;
            run.spriteName = std::move(sprite->name);
            run.spriteSheet = std::move(sprite->sheet);
            run.spriteColor = sprite->color;
            run.style = Current();
            runs_.push_back(std::move(run));
            return true;
        }
        // Sprites are handled above because they alone take attributes after a blank; this refuses
        // "<b >" and "<color #fff>".
        if (!rest.empty() && !hasValue) return false;
        if (EqualsIgnoringCase(name, "b") && !hasValue) return Push(bold_);
        if (EqualsIgnoringCase(name, "i") && !hasValue) return Push(italic_);
        if (EqualsIgnoringCase(name, "nobr") && !hasValue) return Push(noBreak_);
        if (EqualsIgnoringCase(name, "color") && hasValue) {
            const std::optional<std::string_view> inside = Unquoted(value);
            const std::optional<Color> color = inside ? ParseHexColor(*inside) : std::nullopt;
            if (!color) return false;
            colors_.push_back(*color);
            return true;
        }
        if (EqualsIgnoringCase(name, "size") && hasValue) {
            const std::optional<SizeSpec> size = ParseSize(value);
            if (!size) return false;
            sizes_.push_back(*size);
            return true;
        }
        if (EqualsIgnoringCase(name, "style") && hasValue) {
            const std::optional<std::string_view> inside = Unquoted(value);
            if (!inside || !EqualsIgnoringCase(*inside, "Bold (700)")) return false;
            ++boldStyles_;
            styles_.push_back(true);
            return true;
        }
        return false;
    }

    static bool Push(int& depth) {
        ++depth;
        return true;
    }
    static void Pop(int& depth) {
        // Stopping at zero keeps a stray closing tag from cancelling a later opening one:
        // "</b><b>x" is still bold.
        if (depth > 0) --depth;
    }

    // A known name succeeds even with nothing open, which removes the tag from the text. An
    // unknown name fails and stays visible.
    bool Close(std::string_view name) {
        if (EqualsIgnoringCase(name, "b")) {
            Pop(bold_);
        } else if (EqualsIgnoringCase(name, "i")) {
            Pop(italic_);
        } else if (EqualsIgnoringCase(name, "nobr")) {
            Pop(noBreak_);
        } else if (EqualsIgnoringCase(name, "color")) {
            if (!colors_.empty()) colors_.pop_back();
        } else if (EqualsIgnoringCase(name, "size")) {
            if (!sizes_.empty()) sizes_.pop_back();
        } else if (EqualsIgnoringCase(name, "style")) {
            if (!styles_.empty()) {
                if (styles_.back()) --boldStyles_;
                styles_.pop_back();
            }
        } else {
            return false;
        }
        return true;
    }

    std::vector<RichTextRun> runs_;
    std::string pending_;
    // The style of the buffered text; it has meaning only while pending_ is not empty.
    RunStyle pendingStyle_;
    int bold_ = 0;
    int italic_ = 0;
    int noBreak_ = 0;
    int boldStyles_ = 0;
    // One entry for each open style tag, telling whether it counts in boldStyles_.
    std::vector<bool> styles_;
    std::vector<Color> colors_;
    std::vector<SizeSpec> sizes_;
};

}  // namespace

// For a base of 20, PERCENT 140 gives 28, ABSOLUTE 32 gives 32 and INHERIT gives 20.
float RunStyle::FontSize(float base) const noexcept {
    switch (sizeKind) {
        case TextSizeKind::PERCENT:
            return base * sizeValue / 100.0F;
        case TextSizeKind::ABSOLUTE:
            return sizeValue;
        case TextSizeKind::INHERIT:
            break;
    }
    return base;
}

std::vector<RichTextRun> ParseRichText(std::string_view text) { return Parser().Parse(text); }

std::vector<RichTextRun> PlainTextRuns(std::string_view text) {
    if (text.empty()) return {};
    RichTextRun run;
    run.text = std::string(text);
    return {std::move(run)};
}

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    const std::size_t count = text.size();
    if (count != 3 && count != 4 && count != 6 && count != 8) return std::nullopt;
    // Alpha starts opaque, so the forms without an alpha digit leave it at 255.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    const bool shortForm = count <= 4;
    const std::size_t channelCount = shortForm ? count : count / 2;
    for (std::size_t c = 0; c < channelCount; ++c) {
        if (shortForm) {
            const int digit = HexDigit(text[c]);
            if (digit < 0) return std::nullopt;
            // Times 17 repeats the hex digit: 8 becomes 136, which is 88 in hex, so "#F80" equals
            // "#FF8800".
            channels[c] = std::uint8_t(digit * 17);
        } else {
            const int high = HexDigit(text[2 * c]);
            const int low = HexDigit(text[2 * c + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            channels[c] = std::uint8_t(high * 16 + low);
        }
    }
    return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace engine
