/*
 * Decides whether a missing translation key needs a fetch and which prefixes to fetch. The
 * four-argument AddPrefix tests coverage first, then either judges the age of the list or hands
 * over to the two-argument merge. The merge resolves the new prefix by climbing folders and drops
 * what the result covers. The functions keep no state: input lists stay unchanged and the clock is
 * the one outside input.
 */
#include "network/config/translation/translation_prefixes.h"

#include "platform/time/clock.h"
#include "platform/time/time_span.h"

namespace Config {

std::optional<std::string> TranslationPrefixes::GetPathParent(const std::optional<std::string>& path,
                                                              bool endWithSeparator) {
    if (!path)
        return std::nullopt;
    const std::size_t separator = path->find_last_of("/\\");
    // Without this case, substr(0, npos) would return "abc" as its own parent, and a top-level key
    // could not climb to "".
    if (separator == std::string::npos)
        return std::string();
    return path->substr(0, endWithSeparator ? separator + 1 : separator);
}

bool TranslationPrefixes::HasPrefix(const PrefixList& prefixes, std::string_view text) {
    for (const auto& prefix : prefixes) {
        if (text.starts_with(prefix))
            return true;
    }
    return false;
}

std::string TranslationPrefixes::ResolveNewPrefix(const PrefixList& currentPrefixes, const std::string& prefix) {
    std::string candidate = prefix;
    bool climbed = true;
    while (climbed) {
        climbed = false;
        const std::string parent = *GetPathParent(candidate, false);
        for (const auto& current : currentPrefixes) {
            // Covered entries must not cause another climb: with {"a/b/c/x", "a/b/d"}, "a/b/c/y"
            // climbs to "a/b/c", then "a/b", and stops there.
            if (current.starts_with(candidate))
                continue;
            if (*GetPathParent(current, false) == parent) {
                // Ends: "" covers every prefix, so the scan of "" skips them all.
                candidate = parent;
                climbed = true;
                // Both `candidate` and its parent have changed, so the scan restarts from the
                // first entry.
                break;
            }
        }
    }
    return candidate;
}

PrefixList TranslationPrefixes::AddPrefix(const PrefixList& currentPrefixes, const std::string& prefix) {
    std::string resolved = ResolveNewPrefix(currentPrefixes, prefix);
    PrefixList merged;
    merged.reserve(currentPrefixes.size() + 1);
    merged.push_back(resolved);
    for (const auto& current : currentPrefixes) {
        if (!current.starts_with(resolved))
            merged.push_back(current);
    }
    return merged;
}

std::pair<PrefixAddResult, std::optional<PrefixList>> TranslationPrefixes::AddPrefix(
    const PrefixList& prefixes, platform::time::DateTime timestamp, const std::string& prefix, double minutes) {
    if (HasPrefix(prefixes, prefix)) {
        // Strictly earlier: at exactly `timestamp` plus `minutes` the list counts as old.
        const bool recent = platform::time::CurrentClock().UtcNow() <
                            timestamp + platform::time::TimeSpan::FromMinutes(minutes);
        return {recent ? PrefixAddResult::EXIT_EXISTING : PrefixAddResult::FETCH_EXISTING, std::nullopt};
    }
    return {PrefixAddResult::FETCH_ADDED, AddPrefix(prefixes, prefix)};
}

}  // namespace Config
