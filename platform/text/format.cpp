#include "platform/text/format.h"

#include "platform/errors/errors.h"

namespace platform::text::detail {
namespace {

// Larger indices are refused as malformed, so a stray number cannot overflow.
constexpr std::size_t kMaxIndex = 1'000'000;

// The next brace at or after `from`; npos when none. find_first_of would
// search the set once per character of the pattern.
std::size_t NextBrace(std::string_view pattern, std::size_t from) noexcept {
    for (std::size_t i = from; i < pattern.size(); ++i) {
        if (pattern[i] == '{' || pattern[i] == '}') return i;
    }
    return std::string_view::npos;
}

[[noreturn]] void BadPattern() {
    throw errors::FormatError("Input string was not in a correct format.");
}

}  // namespace

void FormatTo(std::string& out, std::string_view pattern, const FormatArg* args, std::size_t count) {
    const std::size_t n = pattern.size();
    std::size_t literal = 0;
    std::size_t i = 0;
    while ((i = NextBrace(pattern, i)) != std::string_view::npos) {
        const char brace = pattern[i];
        if (i + 1 < n && pattern[i + 1] == brace) {  // "{{" or "}}"
            out.append(pattern, literal, i + 1 - literal);
            literal = i += 2;
            continue;
        }
        if (brace == '}') BadPattern();
        out.append(pattern, literal, i - literal);
        std::size_t index = 0;
        std::size_t p = i + 1;
        if (p >= n || pattern[p] < '0' || pattern[p] > '9') BadPattern();
        for (; p < n && pattern[p] >= '0' && pattern[p] <= '9'; ++p) {
            index = index * 10 + static_cast<std::size_t>(pattern[p] - '0');
            if (index >= kMaxIndex) BadPattern();
        }
        if (p >= n || pattern[p] != '}') BadPattern();
        if (index >= count)
            throw errors::FormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument list.");
        args[index].append(out, args[index].value);
        literal = i = p + 1;
    }
    out.append(pattern, literal, n - literal);
}

}  // namespace platform::text::detail
