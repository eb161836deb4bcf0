// Compiles patterns with PCRE2, then searches texts or removes matches, and reports PCRE2's errors
// as failed Results. The compiled code is held by a shared pointer and only read after Compile,
// while each call makes its own match state. The width must be defined before pcre2.h is included,
// since it selects the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/regex/regex.h"

#include <pcre2.h>

#include <vector>

namespace platform::regex {

namespace {

std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    const int n = pcre2_get_error_message(code, buffer, sizeof buffer);
    // PCRE2 gives a negative number for a code it does not know, so the bare number is reported.
    if (n < 0)
        return "regular expression error " + std::to_string(code);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

PCRE2_SPTR Units(std::string_view s) {
    // PCRE2 never reads a zero-length subject, but wants a valid pointer.
    static const char empty = 0;
    return reinterpret_cast<PCRE2_SPTR>(s.empty() ? &empty : s.data());
}

struct MatchContextDeleter {
    void operator()(pcre2_match_context* c) const noexcept { pcre2_match_context_free(c); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* d) const noexcept { pcre2_match_data_free(d); }
};

// One limited match context per call: contexts are cheap, and none is shared between threads.
std::unique_ptr<pcre2_match_context, MatchContextDeleter> LimitedContext() {
    std::unique_ptr<pcre2_match_context, MatchContextDeleter> context(pcre2_match_context_create(nullptr));
    if (context) {
        // The limits bound the work of a pattern that backtracks heavily. Exceeding one ends the
        // match with a negative code, which callers return as a failure.
        pcre2_set_match_limit(context.get(), kMatchLimit);
        pcre2_set_depth_limit(context.get(), kDepthLimit);
    }
    return context;
}

}  // namespace

struct Regex::Code {
    pcre2_code* code = nullptr;
    ~Code() { pcre2_code_free(code); }
};

Regex::Regex(std::string pattern, std::shared_ptr<const Code> code)
    : pattern_(std::move(pattern)), code_(std::move(code)) {}

Result<Regex> Regex::Compile(std::string_view pattern) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    // Invalid UTF-8 in a subject is matched around instead of being refused; the pattern itself
    // must be valid.
    pcre2_code* code = pcre2_compile(Units(pattern), pattern.size(), PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF,
                                     &error, &offset, nullptr);
    // The offset counts bytes in the pattern, not characters.
    if (!code)
        return Result<Regex>::Failure(ErrorText(error) + " at offset " + std::to_string(offset));
    auto holder = std::make_shared<Code>();
    holder->code = code;
    return Result<Regex>{Regex(std::string(pattern), std::move(holder)), {}};
}

Result<bool> Regex::Search(std::string_view subject) const {
    auto context = LimitedContext();
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create_from_pattern(code_->code, nullptr));
    if (!context || !data)
        return Result<bool>::Failure("out of memory");
    const int rc = pcre2_match(code_->code, Units(subject), subject.size(), 0, 0, data.get(), context.get());
    // No match is a normal answer, so it is sorted out before the other negative codes.
    if (rc == PCRE2_ERROR_NOMATCH)
        return Result<bool>{false, {}};
    if (rc < 0)
        return Result<bool>::Failure(ErrorText(rc));
    return Result<bool>{true, {}};
}

Result<std::string> Regex::RemoveAll(std::string_view subject) const {
    auto context = LimitedContext();
    if (!context)
        return Result<std::string>::Failure("out of memory");
    // Removing matches never lengthens the text, so the subject's size (plus the terminator) suffices.
    std::vector<PCRE2_UCHAR> out(subject.size() + 1);
    // Goes in as the capacity with the terminator and comes back as the text's length without it:
    // removing [0-9] from "a1b2" passes 5 in and gets 2 back.
    PCRE2_SIZE length = out.size();
    static const PCRE2_UCHAR nothing = 0;
    const int rc = pcre2_substitute(code_->code, Units(subject), subject.size(), 0, PCRE2_SUBSTITUTE_GLOBAL, nullptr,
                                    context.get(), &nothing, 0, out.data(), &length);
    // The result is the number of replacements, so 0 is no error: the output is then the unchanged
    // subject.
    if (rc < 0)
        return Result<std::string>::Failure(ErrorText(rc));
    return Result<std::string>{std::string(reinterpret_cast<const char*>(out.data()), length), {}};
}

}  // namespace platform::regex
