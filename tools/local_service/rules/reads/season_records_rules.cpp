/*
 * Answers the season leaderboard call with one pass over the world's players. Each player with a
 * matching records group becomes a Ranked entry; the entries are sorted, cut to the requested
 * count and turned into answer records. The rule keeps no state between calls and puts nothing
 * into the world, since the trimming to one group is done on copies.
 */
#include "tools/local_service/rules/reads/season_records_rules.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "network/messages/player/player_records.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/records.h"

namespace tools::local_service::reads {
namespace {

using calls::CallContext;
using calls::RuleAnswer;
namespace player = ::Message::Services::Player;

struct Ranked {
    std::shared_ptr<player::PlayerResponse> record;
    std::shared_ptr<player::PlayerRecordsGroup> group;
    double value = 0;
};

// Takes the first match. A group without RecordsLeague is passed over, which is why the rule below
// dereferences RecordsLeague unchecked.
std::shared_ptr<player::PlayerRecordsGroup> GroupOf(const player::PlayerResponse& record,
                                                    const player::SeasonRecordsLeaderboardRequest& wanted) {
    if (!record.SeasonRecords) return nullptr;
    for (const auto& group : *record.SeasonRecords) {
        if (group && group->RecordsLeague && group->LeagueId == wanted.LeagueId && group->Season == wanted.Season &&
            group->Group == wanted.Group)
            return group;
    }
    return nullptr;
}

}  // namespace

void AddSeasonRecordsRules(calls::RuleSet& rules) {
    rules.Add("PlayerRouting", "GetSeasonRecordsLeaderboard", [](CallContext& context) {
        RuleAnswer answer;
        if (!context.world || context.requests.empty()) return answer;
        const auto& wanted = static_cast<const player::SeasonRecordsLeaderboardRequest&>(*context.requests.front());
        // The leaderboard type's number serves directly as an index into the query fields, so the
        // order of those fields and of the enum must agree.
        const auto field = static_cast<std::size_t>(wanted.LeaderboardType);
        std::vector<Ranked> ranked;
        for (auto& stored : context.world->All(player::PlayerResponse::Desc())) {
            auto record = std::dynamic_pointer_cast<player::PlayerResponse>(stored);
            if (!record) continue;
            auto group = GroupOf(*record, wanted);
            if (!group) continue;
            const std::vector<double> values = group->RecordsLeague->RecordsLeaderboardQueryFields();
            // A type the records have no value for ranks nobody.
            if (field >= values.size()) return answer;
            ranked.push_back({std::move(record), std::move(group), values[field]});
        }
        // Equal values fall back to the identifier, so the cut below does not depend on the order
        // the world lists its players in.
        std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            if (a.value != b.value) return a.value > b.value;
            return a.record->Identifier < b.record->Identifier;
        });
        std::size_t count = std::min<std::size_t>(wanted.EntryCount, ranked.size());
        // With values 5, 3, 3, 1 and an EntryCount of 2, count grows to 3. The test for zero
        // guards ranked[count - 1] and keeps a request for no entries empty.
        if (wanted.AlwaysIncludeTies && count > 0) {
            while (count < ranked.size() && ranked[count].value == ranked[count - 1].value) ++count;
        }
        for (std::size_t i = 0; i < count; ++i) {
            // The group list is replaced on a copy, so the ranked record keeps its other groups.
            auto shown = std::make_shared<player::PlayerResponse>(*ranked[i].record);
            shown->SeasonRecords = std::make_shared<std::vector<std::shared_ptr<player::PlayerRecordsGroup>>>(1, ranked[i].group);
            answer.records.push_back(std::move(shown));
        }
        return answer;
    });
}

}  // namespace tools::local_service::reads
