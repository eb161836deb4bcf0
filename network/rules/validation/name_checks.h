#pragma once
// The steps both validation classes share (internal to this folder).

#include <cstdint>
#include <memory>
#include <string_view>

#include "network/config/platform/public_document.h"
#include "network/config/team/generation.h"
#include "network/config/team/team_document.h"
#include "network/core/status/request_status_code.h"

namespace network::rules::name_checks {

// StringLengthViolation when the text has more UTF-16 code units than `max`, else HttpOK.
core::status::RequestStatusCode Length(std::string_view text, std::uint32_t max);

// The maxima of the documents; none when the section is missing.
const ::Config::AccountValidationValues* AccountValidation(const std::shared_ptr<const ::Config::PublicConfig>& config);
const ::Config::TeamGenerationValues* TeamGeneration(const std::shared_ptr<const ::Config::TeamConfig>& config);

}  // namespace network::rules::name_checks
