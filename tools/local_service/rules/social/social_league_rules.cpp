/*
 * Answers requests for season summaries out of the stored records and changes nothing in the
 * world. The summaries are fetched once; each request is then checked for membership of its group
 * before its matches are collected, so the answer follows the order of the requests.
 */
#include "tools/local_service/rules/social/social_league_rules.h"

#include <cstdint>
#include <memory>
#include <string>

#include "network/messages/match/season.h"
#include "network/messages/social_league/social_groups.h"
#include "network/messages/social_league/social_league.h"
#include "tools/local_service/rules/social/social_records.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RequestStatusCode;
using calls::RuleAnswer;
namespace league_msg = ::Message::Services::SocialLeague;

// An absent id, an unknown group and a group without a member list all count as not being a
// member, so the rule answers Forbidden for them and not NotFound.
bool IsMember(const world::Transaction& world, const std::optional<std::string>& group, const std::string& user) {
    const auto found = social::Find<league_msg::SocialGroupResponse>(world, group);
    if (!found || !found->Members) return false;
    for (const auto& member : *found->Members)
        if (member && member->Identifier == user) return true;
    return false;
}

}  // namespace

void AddSocialLeagueRules(calls::RuleSet& rules) {
    rules.Add("SocialLeagueRouting", "GetSocialLeagueSummary", [](CallContext& context) {
        if (!context.world || !context.account) return social::Forbidden();
        const auto summaries = context.world->All(league_msg::SocialLeagueSummaryResponse::Desc());
        RuleAnswer answer;
        // One refused group ends the whole batch, and summaries collected for earlier requests are
        // dropped.
        for (const auto& request : context.requests) {
            const auto& wanted = static_cast<const ::Message::Services::Match::SeasonMatchesRequest&>(*request);
            if (!IsMember(*context.world, wanted.Identifier, *context.account)) return social::Forbidden();
            for (const auto& record : summaries) {
                const auto& summary = static_cast<const league_msg::SocialLeagueSummaryResponse&>(*record);
                // The sign is tested before the cast: a stored season of -1 would otherwise become
                // 4294967295 and match a request for that number.
                if (summary.SocialGroupId == wanted.Identifier && summary.Season >= 0 &&
                    static_cast<std::uint32_t>(summary.Season) == wanted.Season)
                    answer.records.push_back(record);
            }
        }
        if (answer.records.empty()) return social::Fail(RequestStatusCode::NotFound);
        return answer;
    });
}

}  // namespace tools::local_service::rules
