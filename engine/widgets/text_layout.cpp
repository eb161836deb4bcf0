/*
 * Breaks runs of text into lines in three passes. Items measures each code point, sprite and
 * newline, MarkBreaks decides after which items a line may end, and LayOutText gathers items into
 * words and hands them to LineBuilder, which joins them into pieces and adds up the block's size.
 * Items are passed on by index, so the item list must stay unchanged while lines are built.
 */
#include "engine/widgets/text_layout.h"

#include <algorithm>

#include "platform/text/utf.h"

namespace engine {

namespace {

// The smallest unit of layout: a code point, a sprite or a newline. The byte range lets a piece
// copy its text straight from the run.
struct Item {
    enum class Kind { GLYPH, SPRITE, NEWLINE };
    Kind kind;
    std::size_t run;
    std::size_t begin;  // bytes of the run's text
    std::size_t end;
    float width;
    float height;
    bool blank;
    bool noBreak;
    bool breakAfter = false;
};

bool IsBlank(char32_t cp) noexcept { return cp == U' ' || cp == U'\t'; }

std::vector<Item> Items(const std::vector<RichTextRun>& runs, const FontStyle& base, const TextMeasurer& measurer) {
    std::vector<Item> items;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const RichTextRun& run = runs[r];
        const FontStyle font = RunFont(run, base);
        const float height = measurer.LineHeight(font);
        if (run.kind == RichTextRun::Kind::SPRITE) {
            items.push_back({Item::Kind::SPRITE, r, 0, 0, font.size, height, false, run.style.noBreak});
            continue;
        }
        std::size_t pos = 0;
        char32_t cp = 0;
        // NextCodePoint moves pos past the code point, so begin to pos are its bytes. A carriage
        // return gets no item, which makes "\r\n" act as one newline.
        for (std::size_t begin = 0; platform::text::NextCodePoint(run.text, pos, cp); begin = pos) {
            if (cp == U'\n') {
                items.push_back({Item::Kind::NEWLINE, r, begin, pos, 0.0F, height, false, false});
            } else if (cp != U'\r') {
                items.push_back({Item::Kind::GLYPH, r, begin, pos, measurer.Advance(cp, font), height, IsBlank(cp),
                                 run.style.noBreak});
            }
        }
    }
    return items;
}

// Where lines may break: after a blank, except inside a <nobr> stretch that fits the line.
void MarkBreaks(std::vector<Item>& items, std::optional<float> wrapWidth) {
    for (std::size_t i = 0; i < items.size();) {
        if (!items[i].noBreak || items[i].kind == Item::Kind::NEWLINE) {
            items[i].breakAfter = items[i].blank;
            ++i;
            continue;
        }
        // A stretch may span several runs, for instance when a colour changes inside it, and ends
        // at a newline. Its blanks count towards its width.
        std::size_t end = i;
        float width = 0.0F;
        while (end < items.size() && items[end].noBreak && items[end].kind != Item::Kind::NEWLINE) {
            width += items[end].width;
            ++end;
        }
        const bool fits = !wrapWidth || width <= *wrapWidth;
        // A stretch too wide for any line gets its blanks back as breaks; otherwise it stays one
        // word.
        for (; i < end; ++i) items[i].breakAfter = !fits && items[i].blank;
    }
}

// Collects the items of one line at a time. Width() includes trailing blanks, since a following
// word would stand after them; Finish leaves them out of the line's width.
class LineBuilder {
public:
    LineBuilder(const std::vector<RichTextRun>& runs, const std::vector<Item>& items, float emptyHeight)
        : runs_(runs), items_(items), emptyHeight_(emptyHeight) {}

    float Width() const noexcept { return width_; }
    bool Empty() const noexcept { return current_.empty(); }
    void Add(std::size_t item) {
        current_.push_back(item);
        width_ += items_[item].width;
    }
    void Finish(const FontStyle& base) {
        TextLine line;
        // Blanks at the end take no room.
        std::size_t count = current_.size();
        while (count > 0 && items_[current_[count - 1]].blank) --count;
        // A line without items has nothing to take a height from, so it gets that of the label's
        // own font.
        line.height = current_.empty() ? emptyHeight_ : 0.0F;
        float x = 0.0F;
        for (std::size_t k = 0; k < current_.size(); ++k) {
            const Item& item = items_[current_[k]];
            // Runs before the skip below, so a trailing blank still counts for the line's height
            // though not for its width.
            line.height = std::max(line.height, item.height);
            if (k >= count) continue;
            const RichTextRun& run = runs_[item.run];
            TextPiece* last = line.pieces.empty() ? nullptr : &line.pieces.back();
            // Neighbouring code points of one run share a piece; a sprite or a change of run
            // starts a new one.
            const bool joins = item.kind == Item::Kind::GLYPH && last != nullptr &&
                               last->kind == RichTextRun::Kind::TEXT && last->run == item.run;
            if (joins) {
                last->text.append(run.text, item.begin, item.end - item.begin);
                last->width += item.width;
            } else {
                TextPiece piece;
                piece.kind = item.kind == Item::Kind::SPRITE ? RichTextRun::Kind::SPRITE : RichTextRun::Kind::TEXT;
                piece.run = item.run;
                if (item.kind == Item::Kind::GLYPH) piece.text.assign(run.text, item.begin, item.end - item.begin);
                piece.x = x;
                piece.width = item.width;
                piece.height = item.height;
                piece.font = RunFont(run, base);
                line.pieces.push_back(std::move(piece));
            }
            x += item.width;
        }
        line.width = x;
        block_.width = std::max(block_.width, line.width);
        block_.height += line.height;
        block_.lines.push_back(std::move(line));
        current_.clear();
        width_ = 0.0F;
    }
    TextBlock Take() { return std::move(block_); }

private:
    const std::vector<RichTextRun>& runs_;
    const std::vector<Item>& items_;
    float emptyHeight_;
    std::vector<std::size_t> current_;
    float width_ = 0.0F;
    TextBlock block_;
};

}  // namespace

// Tags can add bold or italic to a label but not take them away.
FontStyle RunFont(const RichTextRun& run, const FontStyle& base) noexcept {
    FontStyle font = base;
    font.size = run.style.FontSize(base.size);
    font.bold = base.bold || run.style.bold;
    font.italic = base.italic || run.style.italic;
    return font;
}

TextBlock LayOutText(const std::vector<RichTextRun>& runs, const FontStyle& base, const TextMeasurer& measurer,
                     std::optional<float> wrapWidth) {
    std::vector<Item> items = Items(runs, base, measurer);
    // Empty text gives a block without lines and with zero height, unlike a lone newline, which
    // gives two empty lines.
    if (items.empty()) return {};
    MarkBreaks(items, wrapWidth);
    LineBuilder line(runs, items, measurer.LineHeight(base));
    for (std::size_t i = 0; i < items.size();) {
        if (items[i].kind == Item::Kind::NEWLINE) {
            line.Finish(base);
            ++i;
            continue;
        }
        // The next word: up to a break (its blanks included) or a newline.
        std::size_t end = i;
        while (end < items.size() && items[end].kind != Item::Kind::NEWLINE) {
            if (items[end++].breakAfter) break;
        }
        // visible ends at the word's last non-blank, full includes the blanks after it. With 10
        // per code point, "aaa    " has visible 30 and full 70, so it fits a line of 60.
        float visible = 0.0F;
        float full = 0.0F;
        for (std::size_t k = i; k < end; ++k) {
            full += items[k].width;
            if (!items[k].blank) visible = full;
        }
        // Only the visible part has to fit, as blanks that end a line take no room.
        if (wrapWidth && !line.Empty() && line.Width() + visible > *wrapWidth) line.Finish(base);
        if (wrapWidth && line.Empty() && visible > *wrapWidth) {
            // Wider than a line: broken between code points, a blank never starting a line.
            for (std::size_t k = i; k < end; ++k) {
                // The check for an empty line makes each line take at least one code point, even
                // when the wrap width is narrower than that. A blank past the edge stays on the
                // line and is trimmed by Finish.
                if (!items[k].blank && !line.Empty() && line.Width() + items[k].width > *wrapWidth) line.Finish(base);
                line.Add(k);
            }
        } else {
            for (std::size_t k = i; k < end; ++k) line.Add(k);
        }
        i = end;
    }
    // Runs even when the line is empty, so text ending in a newline gets a last empty line.
    line.Finish(base);
    return line.Take();
}

}  // namespace engine
