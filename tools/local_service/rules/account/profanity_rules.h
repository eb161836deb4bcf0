#pragma once
// The profanity check of names: ProfanityCheck answers 403 for a text that
// holds a word of the committed list as a whole word (any case), else 200.

#include <string_view>

#include "tools/local_service/calls/rules.h"

namespace tools::local_service::rules {

// Whether `text` holds a word of the list (group names are checked with it too).
bool Profane(std::string_view text);

void AddProfanityRules(calls::RuleSet& rules);

}  // namespace tools::local_service::rules
