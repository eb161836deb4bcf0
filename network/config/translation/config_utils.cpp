/*
 * Checks names and e-mail addresses and strips chat text with regular expressions held in the
 * account section of a configuration document. The document-based methods look up a pattern and
 * pass it to the pattern-based ones, which compile it through one process-wide cache. A pattern
 * that is absent, does not compile or fails while running is logged and gives FAIL; RegexViolation
 * is kept for text that was examined and rejected. RemoveRegexMismatch takes its pattern directly
 * and has no status to return.
 */
#include "network/config/translation/config_utils.h"

#include <map>
#include <memory>
#include <mutex>

#include "common/logging/logger.h"
#include "network/core/status/request_status_code.h"
#include "platform/regex/regex.h"
#include "platform/unicode/case_mapping.h"

namespace Config {

namespace {

using network::core::status::RequestStatusCode;
using platform::regex::Regex;

// Compiled patterns by pattern text. The document carries a handful of patterns, so a full cache is
// simply emptied: stale patterns of an older document do not pile up.
constexpr std::size_t kCachedPatterns = 16;

// Gives the compiled pattern or null. The lock covers the lookup and the insertion but not the
// compilation, so a slow pattern does not hold up other threads. Two threads may then compile the
// same text; emplace keeps the first result, and the second thread uses its own.
std::shared_ptr<const Regex> Compile(std::string_view member, std::string_view pattern) {
    static std::mutex mutex;
    // Never destroyed: work still on a pool thread at exit may read it.
    static auto& cache = *new std::map<std::string, std::shared_ptr<const Regex>, std::less<>>();
    {
        std::lock_guard lock(mutex);
        if (const auto found = cache.find(pattern); found != cache.end())
            return found->second;
    }
    auto compiled = Regex::Compile(pattern);
    // Failures are not cached, so a broken pattern is compiled and logged again on each call.
    if (!compiled.Ok()) {
        common::logging::Logger::LogError("Regular expression {0} does not compile: {1}", member, compiled.error);
        return nullptr;
    }
    auto regex = std::make_shared<const Regex>(std::move(*compiled.value));
    std::lock_guard lock(mutex);
    // With 16 patterns stored, the next insertion empties the map and starts it afresh. Callers
    // still using an older pattern are unaffected, because they hold a shared pointer to it.
    if (cache.size() >= kCachedPatterns)
        cache.clear();
    cache.emplace(std::string(pattern), regex);
    return regex;
}

std::shared_ptr<const Regex> CompilePresent(std::string_view member, const std::optional<std::string>& pattern) {
    if (!pattern) {
        common::logging::Logger::LogError("Regular expression {0} is absent", member);
        return nullptr;
    }
    return Compile(member, *pattern);
}

void LogMatchFailure(std::string_view member, const std::string& error) {
    common::logging::Logger::LogError("Regular expression {0} failed: {1}", member, error);
}

// (FAIL, false) when the pattern is absent or fails.
std::pair<ConfigUtils::RequestStatus, bool> SearchLowerCased(std::string_view member,
                                                             const std::optional<std::string>& pattern,
                                                             std::string_view text) {
    const auto regex = CompilePresent(member, pattern);
    if (!regex)
        return {ConfigUtils::RequestStatus::FAIL, false};
    // The text is lowered but the pattern is not, so patterns must be written for lower-case
    // letters: "Bob" is searched as "bob".
    const auto found = regex->Search(platform::unicode::ToLower(text));
    if (!found.Ok()) {
        LogMatchFailure(member, found.error);
        return {ConfigUtils::RequestStatus::FAIL, false};
    }
    return {ConfigUtils::RequestStatus::SUCCESS, *found.value};
}

// An absent result means the match failed; an empty string is a valid result in which everything
// was removed.
std::optional<std::string> Remove(std::string_view member, const Regex& regex, std::string_view text) {
    auto removed = regex.RemoveAll(text);
    if (!removed.Ok()) {
        LogMatchFailure(member, removed.error);
        return std::nullopt;
    }
    return std::move(*removed.value);
}

const std::optional<std::string>& PatternOf(const ConfigUtils::Document& document,
                                           std::optional<std::string> AccountRegexValues::*member) {
    // Static because the function returns a reference, which must stay valid when a link in the
    // chain is missing. Otherwise the reference points into the document, so the caller has to
    // keep that alive.
    static const std::optional<std::string> absent;
    if (!document || !document->AccountValidation || !document->AccountValidation->RegexValues) return absent;
    return (*document->AccountValidation->RegexValues).*member;
}

}  // namespace

ConfigUtils::RequestStatus ConfigUtils::RegexValidateName(const Document& document, std::string_view name) {
    return ValidateName(PatternOf(document, &AccountRegexValues::NameStringRegex), name);
}

ConfigUtils::RequestStatus ConfigUtils::RegexValidateEmail(const Document& document, std::string_view email) {
    return ValidateEmail(PatternOf(document, &AccountRegexValues::EmailStringRegex), email);
}

std::pair<ConfigUtils::RequestStatus, std::string> ConfigUtils::RegexTrimChatString(
    const Document& document, const std::optional<std::string>& text) {
    return TrimChatString(PatternOf(document, &AccountRegexValues::ChatStringRegex), text);
}

ConfigUtils::RequestStatus ConfigUtils::ValidateName(const std::optional<std::string>& pattern, std::string_view name) {
    const auto [status, found] = SearchLowerCased(NAME_MEMBER, pattern, name);
    if (status.IsFail())
        return status;
    // The name pattern describes what is forbidden, so a hit is the violation. With a pattern of
    // [0-9], "bob7" is rejected and "bob" passes.
    return found ? RequestStatus(RequestStatusCode::RegexViolation) : RequestStatus::SUCCESS;
}

ConfigUtils::RequestStatus ConfigUtils::ValidateEmail(const std::optional<std::string>& pattern,
                                                      std::string_view email) {
    const auto [status, found] = SearchLowerCased(EMAIL_MEMBER, pattern, email);
    if (status.IsFail())
        return status;
    // The opposite of names: the e-mail pattern describes what is required, so finding nothing is
    // the violation.
    return found ? RequestStatus::SUCCESS : RequestStatus(RequestStatusCode::RegexViolation);
}

std::pair<ConfigUtils::RequestStatus, std::string> ConfigUtils::TrimChatString(
    const std::optional<std::string>& pattern, const std::optional<std::string>& text) {
    // The pattern is checked before the text, so an absent pattern gives FAIL even when there is
    // nothing to trim.
    const auto regex = CompilePresent(CHAT_MEMBER, pattern);
    if (!regex)
        return {RequestStatus::FAIL, std::string()};
    if (!text || text->empty())
        return {RequestStatus::SUCCESS, std::string()};
    auto trimmed = Remove(CHAT_MEMBER, *regex, *text);
    if (!trimmed)
        return {RequestStatus::FAIL, std::string()};
    return {RequestStatus::SUCCESS, std::move(*trimmed)};
}

std::string ConfigUtils::RemoveRegexMismatch(const std::optional<std::string>& input, std::string_view pattern,
                                             std::string_view member) {
    // Here the input is checked first, so empty input returns without compiling or logging
    // anything.
    if (!input || input->empty())
        return std::string();
    const auto regex = Compile(member, pattern);
    if (!regex)
        return std::string();
    // A failed match and a text removed completely both end as an empty string; the log alone
    // tells them apart.
    return Remove(member, *regex, *input).value_or(std::string());
}

}  // namespace Config
