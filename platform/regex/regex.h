#pragma once
// Compiled regular expressions (PCRE2, UTF-8 with Unicode classes). Invalid UTF-8 in a subject is
// tolerated: it never matches a character. Every match runs under the limits below, so a pattern
// that backtracks catastrophically ends with an error instead of hanging.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::regex {

// Steps the matcher may take in one call (PCRE2's match limit).
inline constexpr std::uint32_t kMatchLimit = 1'000'000;
// Backtracking frames held at once in one call (PCRE2's depth limit); a repeated group keeps one per
// repetition, so this bounds the memory a long text can take (about a hundred bytes a frame).
inline constexpr std::uint32_t kDepthLimit = 100'000;

// A value, or the engine's message when the operation failed.
template <typename T>
struct Result {
    std::optional<T> value;
    std::string error;

    bool Ok() const noexcept { return value.has_value(); }
    static Result Failure(std::string message) { return Result{std::nullopt, std::move(message)}; }
};

// Immutable once compiled; may be used by any number of threads at once.
class Regex {
public:
    // Fails with PCRE2's message and the offset of the fault in the pattern.
    static Result<Regex> Compile(std::string_view pattern);

    // Whether the pattern matches anywhere in the subject.
    Result<bool> Search(std::string_view subject) const;

    // The subject with every match replaced by nothing.
    Result<std::string> RemoveAll(std::string_view subject) const;

    const std::string& Pattern() const noexcept { return pattern_; }

private:
    struct Code;
    Regex(std::string pattern, std::shared_ptr<const Code> code);

    std::string pattern_;
    std::shared_ptr<const Code> code_;
};

}  // namespace platform::regex
