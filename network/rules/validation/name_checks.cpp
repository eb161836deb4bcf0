/*
 * Provides the length test and the null-tolerant section lookups that the name validation builds
 * on.
 */
#include "network/rules/validation/name_checks.h"

#include "platform/text/utf.h"

namespace network::rules::name_checks {

using core::status::RequestStatusCode;

// A text of exactly max units passes.
RequestStatusCode Length(std::string_view text, std::uint32_t max) {
    return platform::text::Utf16Length(text) > max ? RequestStatusCode::StringLengthViolation
                                                   : RequestStatusCode::HttpOK;
}

// The returned pointer owns nothing, so the caller must keep the document alive while using it.
const ::Config::AccountValidationValues* AccountValidation(const std::shared_ptr<const ::Config::PublicConfig>& config) {
    return config ? config->AccountValidation.get() : nullptr;
}

const ::Config::TeamGenerationValues* TeamGeneration(const std::shared_ptr<const ::Config::TeamConfig>& config) {
    return config ? config->Generation.get() : nullptr;
}

}  // namespace network::rules::name_checks
