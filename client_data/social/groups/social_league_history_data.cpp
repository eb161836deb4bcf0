/*
 * Fetches the league summaries of groups for the cache, and builds a group record from team and
 * account entries that the caller passes in. The two paths are separate. The cache reaches the
 * fetch through the function that DefaultComm returns, and gets one envelope per group id. The
 * static builder is a coroutine that walks the members in order, awaits their names and emblems
 * one at a time and stops at the first failure.
 */
#include "client_data/social/groups/social_league_history_data.h"

#include <algorithm>
#include <cstddef>

#include "client_data/social/friends/friend_data_base.h"
#include "client_data/social/groups/social_group_members.h"
#include "client_data/social/groups/social_league_calls.h"
#include "network/core/status/request_status_code.h"
#include "platform/errors/errors.h"

namespace client_data::social::groups {

namespace {

using network::core::status::RequestStatusCode;
using records::SocialGroupDataContainer;
using records::SocialGroupMemberDataContainer;
using Summaries = friends::Records<SocialLeagueSummaryResponse>;
using GroupResult = SocialLeagueHistoryData::GroupResult;

// While no host is set, Routing() throws here, so the caller sees an exception and not a failed
// status.
std::shared_ptr<friends::RequestMany<std::shared_ptr<SocialLeagueSummaryResponse>>> SummariesOf(const std::string& id) {
    return detail::Routing()->GetSocialLeagueSummaryByGroup(std::optional<std::string>(id));
}

// The envelope's key is the id that was asked for, not one read from the summaries, so a group
// with no seasons still gets an envelope under its own id.
std::shared_ptr<SocialLeagueHistoryDataResponse> MakeEnvelope(const std::string& id, Summaries summaries) {
    return std::make_shared<SocialLeagueHistoryDataResponse>(id, std::move(summaries));
}

std::shared_ptr<SocialLeagueHistoryData::RequestType> FetchHistories(const std::vector<std::string>& ids) {
    return friends::FetchEachId<SocialLeagueHistoryDataResponse, SocialLeagueSummaryResponse>(ids, &SummariesOf,
                                                                                             &MakeEnvelope);
}

// Linear search that skips null entries. With duplicate ids the first entry wins, and null means
// that no entry has the id.
template <class TEntry>
std::shared_ptr<TEntry> EntryOf(const std::vector<std::shared_ptr<TEntry>>& entries, const std::string& id) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const auto& entry) { return entry && entry->GetIdentifier() == id; });
    return found == entries.end() ? nullptr : *found;
}

// The parameters are taken by value because the coroutine frame must own them: references to the
// caller's objects could dangle once the first co_await suspends.
Task<GroupResult> BuildFromEntries(SocialGroupData::GroupConfigs config, std::optional<std::string> myId,
                                   std::shared_ptr<const SocialGroupResponse> response,
                                   std::vector<std::shared_ptr<team::data::TeamData>> teams,
                                   std::vector<std::shared_ptr<account::AccountData>> accounts) {
    const ::Config::SocialLeagueChallenge& social = detail::SocialLeagueOf(config.Value2());
    std::vector<SocialGroupMemberDataContainer> members;
    if (response->Members) {
        members.reserve(response->Members->size());
        for (std::size_t i = 0; i < response->Members->size(); ++i) {
            // The index counts null members too, as it is the position handed to MemberRecord. For
            // [A, null, B], B is the second row but is passed position 2, not 1.
            const auto member = (*response->Members)[i];
            if (!member) continue;
            const std::string id = member->Identifier.value_or(std::string());
            const std::shared_ptr<team::data::TeamData> teamEntry = EntryOf(teams, id);
            const std::shared_ptr<account::AccountData> accountEntry = EntryOf(accounts, id);
            // The lists are meant to hold both for every member.
            if (!teamEntry || !accountEntry) co_return GroupResult(RequestStatus(RequestStatusCode::NotFound), {});

            // Each read is awaited before the next one starts, so a failed account name leaves the
            // team of this member, and everything of later members, unread.
            auto naming = accountEntry->GetShortenedNameAsync();
            auto [nameStatus, managerName] = co_await naming;
            if (nameStatus.IsFail()) co_return GroupResult(std::move(nameStatus), {});
            auto teamNaming = teamEntry->GetName();
            auto [teamStatus, teamName] = co_await teamNaming;
            if (teamStatus.IsFail()) co_return GroupResult(std::move(teamStatus), {});
            auto emblemReading = teamEntry->GetEmblem();
            auto [emblemStatus, emblem] = co_await emblemReading;
            if (emblemStatus.IsFail()) co_return GroupResult(std::move(emblemStatus), {});

            // Reached only when all three reads succeeded, so a row is never half filled.
            members.push_back(detail::MemberRecord(social, i, *member, myId, std::move(managerName),
                                                   std::move(teamName),
                                                   team::containers::TeamEmblemDataContainer(emblem)));
        }
    }
    // A response without a member list also ends here, with success and no rows.
    co_return GroupResult(RequestStatus::SUCCESS, detail::GroupRecord(config, *response, std::move(members), myId));
}

}  // namespace

SocialLeagueHistoryData::SocialLeagueHistoryData(const EntryConstruction& c, std::optional<std::string> identifier,
                                                 bool requestImmediately)
    : Base(c, std::move(identifier), requestImmediately) {}

SocialLeagueHistoryData::GetResponseByRequestData SocialLeagueHistoryData::DefaultComm() const {
    return GetResponseByRequestData::Of(&FetchHistories);
}

Task<GroupResult> SocialLeagueHistoryData::GetSocialGroupDataContainerAsync(
    SocialGroupData::GroupConfigs config, std::optional<std::string> myId,
    std::shared_ptr<const SocialGroupResponse> response, std::vector<std::shared_ptr<team::data::TeamData>> teams,
    std::vector<std::shared_ptr<account::AccountData>> accounts) {
    // This function is not a coroutine itself, so a null response throws at the call, before any
    // Task exists.
    if (!response) throw platform::errors::MakeArgumentNullError("response");
    return BuildFromEntries(std::move(config), std::move(myId), std::move(response), std::move(teams),
                            std::move(accounts));
}

}  // namespace client_data::social::groups

KLD_CACHE_ID_DATA(, ::client_data::social::groups::SocialLeagueHistoryDataResponse);
