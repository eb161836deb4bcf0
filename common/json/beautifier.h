#pragma once
// Re-lays JSON text for people to read, or squeezes it, working on the
// characters alone (no parsing), so any text is accepted, the lenient ones
// the reader takes included. For diagnostics only; nothing on the wire goes
// through it.

#include <string>
#include <string_view>

namespace common::json {

struct Beautifier {
    static constexpr std::string_view BEAUTIFY_INDENT_SEGMENT = "    ";
    static constexpr std::string_view BEAUTIFY_INDENT_NEWLINE = "\n";
    static constexpr std::string_view BEAUTIFY_SPACE = " ";
    static constexpr std::string_view SIMPLIFY_INDENT_SEGMENT = "";
    static constexpr std::string_view SIMPLIFY_INDENT_NEWLINE = "";
    static constexpr std::string_view SIMPLIFY_SPACE = "";
    static constexpr std::string_view CHARS_SCOPE_OPEN = "{[";
    static constexpr std::string_view CHARS_SCOPE_CLOSE = "}]";
    static constexpr std::string_view CHARS_NEWLINE = ",";
    static constexpr std::string_view CHARS_SPACING = ":";

    // One token group per line, four blanks per level, " : " between key and value.
    static std::string Beautify(std::string_view json);
    static void Beautify(std::string_view json, std::string& out);
    // Every blank and line break outside texts removed.
    static std::string Simplify(std::string_view json);
    static void Simplify(std::string_view json, std::string& out);

    // The shared re-layout: white space outside texts is dropped, a line break
    // and the indentation follow every opening bracket and comma and precede
    // every closing bracket, `space` goes either side of a colon. Texts are
    // copied as they are; inside them a backslash escapes the next character.
    // White space is Unicode white space.
    static void Modify(std::string_view json, std::string& out, std::string_view indent_text,
                       std::string_view indent_newline, std::string_view space);
};

}  // namespace common::json
