#include "common/json/beautifier.h"

#include "platform/text/utf.h"
#include "platform/text/white_space.h"

namespace common::json {

namespace {

bool In(std::string_view set, char32_t c) {
    return c < 0x80 && set.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

void Beautifier::Modify(std::string_view json, std::string& out, std::string_view indent_text,
                        std::string_view indent_newline, std::string_view space) {
    std::string indentation;
    std::size_t start = 0;  // of the stretch not yet copied
    bool in_text = false;
    bool escaped = false;    // inside a text, the previous character was an escaping backslash
    bool previous_white = true;
    const auto copy_pending = [&](std::size_t end) { out.append(json.data() + start, end - start); };

    std::size_t pos = 0;
    while (pos < json.size()) {
        const std::size_t here = pos;
        char32_t c;
        platform::text::NextCodePoint(json, pos, c);
        const bool white = platform::text::IsUnicodeWhiteSpace(c);
        if (in_text) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_text = false;
            }
        } else {
            if (white && !previous_white) {
                copy_pending(here);
                start = here;
            } else if (!white && previous_white) {
                start = here;
            }
            if (c == '"') {
                in_text = true;
            } else if (In(CHARS_SCOPE_OPEN, c)) {
                copy_pending(here);
                out.push_back(static_cast<char>(c));
                indentation.append(indent_text);
                out.append(indent_newline);
                out.append(indentation);
                start = pos;
            } else if (In(CHARS_SCOPE_CLOSE, c)) {
                copy_pending(here);
                if (indentation.size() >= indent_text.size()) indentation.erase(0, indent_text.size());
                out.append(indent_newline);
                out.append(indentation);
                out.push_back(static_cast<char>(c));
                start = pos;
            } else if (In(CHARS_NEWLINE, c)) {
                copy_pending(here);
                out.push_back(static_cast<char>(c));
                out.append(indent_newline);
                out.append(indentation);
                start = pos;
            } else if (In(CHARS_SPACING, c)) {
                copy_pending(here);
                out.append(space);
                out.push_back(static_cast<char>(c));
                out.append(space);
                start = pos;
            }
        }
        previous_white = white;
    }
    if (!previous_white) copy_pending(json.size());
}

void Beautifier::Beautify(std::string_view json, std::string& out) {
    Modify(json, out, BEAUTIFY_INDENT_SEGMENT, BEAUTIFY_INDENT_NEWLINE, BEAUTIFY_SPACE);
}

std::string Beautifier::Beautify(std::string_view json) {
    std::string out;
    Beautify(json, out);
    return out;
}

void Beautifier::Simplify(std::string_view json, std::string& out) {
    Modify(json, out, SIMPLIFY_INDENT_SEGMENT, SIMPLIFY_INDENT_NEWLINE, SIMPLIFY_SPACE);
}

std::string Beautifier::Simplify(std::string_view json) {
    std::string out;
    Simplify(json, out);
    return out;
}

}  // namespace common::json
