/*
 * Gathers runs of letters in lower case and compares each finished run with a fixed word list.
 * ProfanityCheck fails on a hit; a request without a text passes.
 */
#include "tools/local_service/rules/account/profanity_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "network/messages/vkd_account/account.h"

namespace tools::local_service::rules {
namespace {

// Whole words only, so that a name merely containing one stays allowed.
constexpr std::array<std::string_view, 8> kRefused = {"arse", "bastard", "bollocks", "crap", "damn", "shit", "fuck", "wanker"};

}  // namespace

bool Profane(std::string_view text) {
    std::string word;
    // Clears the word after each look, ready for the next run; an empty word, as between two
    // separators, matches nothing.
    const auto check = [&] {
        const bool found = std::find(kRefused.begin(), kRefused.end(), word) != kRefused.end();
        word.clear();
        return found;
    };
    for (const char c : text) {
        // The cast matters: a negative char passed to isalpha is undefined.
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        } else if (check()) {
            return true;
        }
    }
    // The last word has no separator after it: "FC CRAP" is caught only here.
    return check();
}

void AddProfanityRules(calls::RuleSet& rules) {
    rules.Add("VKDAccountRouting", "ProfanityCheck", [](calls::CallContext& context) {
        const auto& request = static_cast<const ::Message::Services::VKDAccount::ProfanityReportRequest&>(*context.requests.at(0));
        if (request.Text && Profane(*request.Text)) return calls::RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
        return calls::RuleAnswer{};
    });
}

}  // namespace tools::local_service::rules
