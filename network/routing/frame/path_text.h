#pragma once
// The texts a routing call writes into its path and query: percent-encoded
// values and the options text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace network::routing {

// `text` as UTF-8 with every byte outside A-Z, a-z, 0-9, "-", ".", "_" and
// "~" written as "%" and two upper-case hexadecimal digits.
std::string PercentEncode(std::string_view text);

// One path element: PercentEncode, except that "." and ".." become "%2E" and
// "%2E%2E", since address resolution would drop or climb out of them.
std::string EncodePathElement(std::string_view text);

// The options text of a call: "?" before the first written option, "&"
// before each later one, nothing at all when none is written.
class OptionsText {
public:
    // Written only when true, as key "=true".
    OptionsText& Flag(std::string_view key, bool value);
    // Written only when not 0, in decimal digits.
    OptionsText& Integer(std::string_view key, std::int32_t value);
    // Written only when present, encoded; an empty text gives key "=".
    OptionsText& Text(std::string_view key, const std::optional<std::string>& value);

    std::string Take() { return std::move(text_); }

private:
    void Key(std::string_view key);
    std::string text_;
};

}  // namespace network::routing
