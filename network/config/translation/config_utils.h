#pragma once
// The checks of user input whose regular expressions the public configuration document supplies.
// A pattern that is absent, does not compile or exceeds a match limit fails the check with FAIL and
// one ERROR line naming the pattern's member (never the user's text); the chat trim then gives the
// empty text, so unfiltered input is never handed on. Names and e-mail addresses are lower-cased
// with Unicode's root mapping, so the answer is the same under every device locale.
//
// The pattern forms are what the document forms call with the document's patterns.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "network/config/platform/public_document.h"
#include "network/core/status/request_status.h"

namespace Config {

class ConfigUtils {
public:
    using RequestStatus = network::core::status::RequestStatus;

    static constexpr std::string_view NAME_MEMBER = "NameStringRegex";
    static constexpr std::string_view EMAIL_MEMBER = "EmailStringRegex";
    static constexpr std::string_view CHAT_MEMBER = "ChatStringRegex";

    using Document = std::shared_ptr<const PublicConfig>;

    // The checks with the patterns of the public document's AccountValidation.RegexValues; a missing
    // document, section or pattern fails them like a pattern that does not compile.
    static RequestStatus RegexValidateName(const Document& document, std::string_view name);
    static RequestStatus RegexValidateEmail(const Document& document, std::string_view email);
    static std::pair<RequestStatus, std::string> RegexTrimChatString(const Document& document,
                                                                     const std::optional<std::string>& text);

    // RegexViolation when the pattern (what is not allowed) matches the lower-cased name.
    static RequestStatus ValidateName(const std::optional<std::string>& pattern, std::string_view name);
    // SUCCESS when the pattern (what is allowed) matches the lower-cased address, else RegexViolation.
    static RequestStatus ValidateEmail(const std::optional<std::string>& pattern, std::string_view email);
    // SUCCESS and the text without the pattern's matches; FAIL and "" when the pattern fails.
    static std::pair<RequestStatus, std::string> TrimChatString(const std::optional<std::string>& pattern,
                                                                const std::optional<std::string>& text);

    // The input with every match of the pattern removed; "" for a missing or empty input, and ""
    // when the pattern fails (logged under `member`).
    static std::string RemoveRegexMismatch(const std::optional<std::string>& input, std::string_view pattern,
                                           std::string_view member = CHAT_MEMBER);
};

}  // namespace Config
