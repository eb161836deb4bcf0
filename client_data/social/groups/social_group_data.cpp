/*
 * Holds one social group as a cache entry, turns the stored response into records for callers, and
 * sends changes to its members. A public reading passes a shared pointer to the entry into a
 * coroutine in Bodies, which awaits GetResponseAsync, stops on a failed status and builds its
 * records from the group and the config documents the caller supplied. The full reading also loads
 * the members' teams and accounts before a plain function joins them. Whether the signed-in user
 * is a member decides how long the response is kept and whether the entry listens for finished
 * matches, of which a blitz clears it.
 */
#include "client_data/social/groups/social_group_data.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "client_data/account/cache/account_manager.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/social/groups/social_group_members.h"
#include "client_data/social/groups/social_league_calls.h"
#include "client_data/social/groups/social_league_history_data.h"
#include "client_data/social/groups/social_league_manager.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/challenge/challenge_extensions.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/messages/match/match_response.h"
#include "platform/errors/errors.h"

namespace client_data::social::groups {

namespace {

namespace SocialLeague = ::Message::Services::SocialLeague;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using network::core::time::ServerToLocalTimeUtc;
using records::SocialGroupDataContainer;
using records::SocialGroupMemberDataContainer;
using records::SocialGroupMemberType;
using records::SocialGroupPreviewDataContainer;
using records::SocialLeaguePackDataContainer;
using records::SocialLeagueRecordDataContainer;
using records::SocialLeagueTrophyDataContainer;
using GroupRequest = network::core::requests::Request<std::shared_ptr<SocialGroupResponse>>;
using GroupExpiryTime = network::cache::conditions::CachedConditionDateTime<SocialGroupResponse>;
using TeamResponse = ::Message::Services::Team::TeamResponse;
using AccountResponse = ::Message::Services::VKDAccount::VKDAccountResponse;

std::shared_ptr<SocialGroupData::RequestType> FetchGroups(const std::vector<std::string>& ids) {
    return detail::Routing()->GetSocialGroup(std::make_shared<std::vector<std::string>>(ids));
}

// A missing user id returns false at once. Without that test an absent userId would equal the
// absent Identifier of a member and count as membership.
bool Lists(const SocialGroupResponse& group, const std::optional<std::string>& userId) {
    if (!userId || !group.Members) return false;
    return std::any_of(group.Members->begin(), group.Members->end(),
                       [&](const auto& member) { return member && member->Identifier == userId; });
}

std::uint32_t WonMatches(const std::shared_ptr<SocialLeague::SocialGroupMemberRecords>& records) {
    return records ? records->WonMatches : 0u;
}

std::int32_t MemberCount(const SocialGroupResponse& group) {
    // The size includes null entries, so the count can exceed the number of member records the
    // full reading builds. The cap keeps the cast in range.
    const std::size_t count = group.Members ? group.Members->size() : 0;
    return static_cast<std::int32_t>(std::min<std::size_t>(count, std::numeric_limits<std::int32_t>::max()));
}

// The members' ids a cache can be keyed by, in member order.
std::vector<std::string> MemberIds(const SocialGroupResponse& group) {
    // Null members and those without a usable id are left out, so positions here needn't match
    // positions in Members. Join by id, not by index.
    std::vector<std::string> ids;
    if (!group.Members) return ids;
    ids.reserve(group.Members->size());
    for (const auto& member : *group.Members) {
        if (member && member->Identifier && !member->Identifier->empty()) ids.push_back(*member->Identifier);
    }
    return ids;
}

const ::Config::SocialConfig& SocialOf(const std::shared_ptr<const ::Config::SocialConfig>& document) {
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    return *document;
}

// Gives the first entry that passes accepts, or null if there is none. Null entries are skipped
// before accepts is called, which is why the predicates can take a reference.
template <class T>
std::shared_ptr<T> FirstOf(const std::vector<std::shared_ptr<T>>& list, const auto& accepts) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& one) { return one && accepts(*one); });
    return found == list.end() ? nullptr : *found;
}

bool LinksMember(const AccountResponse& account, const std::string& memberId) {
    if (!account.LinkedGameAccounts) return false;
    return std::any_of(account.LinkedGameAccounts->begin(), account.LinkedGameAccounts->end(), [&](const auto& linked) {
        return linked && linked->GameName == account::kLinkedGameName && linked->GameAccountIdentifier == memberId;
    });
}

// The reward at the member's own index is the one paid. With a minimum contribution of 3 and
// rewards of 500 and 300 coins, the member at index 1 gets 300 for 3 wins and 0 for 2 wins; the
// member at index 2 gets 0, being past the end of the list.
std::int64_t CoinBonus(const ::Config::SocialLeagueChallenge& social, std::size_t position, std::uint32_t wins) {
    const auto rewards = social.InGroupRewards ? social.InGroupRewards->ResourceRewards : nullptr;
    if (!rewards || position >= rewards->size() || !(*rewards)[position]) return 0;
    if (static_cast<std::int64_t>(wins) < static_cast<std::int64_t>(social.MinimumRewardContribution)) return 0;
    return (*rewards)[position]->Coins;
}

}  // namespace

namespace detail {

const ::Config::SocialLeagueChallenge& SocialLeagueOf(const std::shared_ptr<const ::Config::ChallengeConfig>& document) {
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    if (!document->SocialLeagueChallenge) throw platform::errors::MakeArgumentNullError("SocialLeagueChallenge");
    return *document->SocialLeagueChallenge;
}

// The position has to be the index in the response's member list, since the coin bonus is looked
// up by it. The season wins serve both as the shown count and as the test for that bonus.
SocialGroupMemberDataContainer MemberRecord(const ::Config::SocialLeagueChallenge& social, std::size_t position,
                                            const SocialLeague::SocialGroupMemberResponse& member,
                                            const std::optional<std::string>& myId, std::string managerName,
                                            std::optional<std::string> teamName,
                                            team::containers::TeamEmblemDataContainer emblem) {
    const std::uint32_t wins = WonMatches(member.RecordsSeason);
    // The has_value test matters: with no id for the signed-in user, a member without an
    // identifier would otherwise equal the absent myId and be marked as the user.
    return SocialGroupMemberDataContainer(member.Identifier, myId.has_value() && member.Identifier == myId,
                                          std::move(managerName), std::move(teamName), std::move(emblem), wins,
                                          CoinBonus(social, position, wins),
                                          member.Admin ? SocialGroupMemberType::ADMIN : SocialGroupMemberType::NORMAL);
}

SocialGroupDataContainer GroupRecord(const SocialGroupData::GroupConfigs& config, const SocialGroupResponse& response,
                                     std::vector<SocialGroupMemberDataContainer> members,
                                     const std::optional<std::string>& myId) {
    return SocialGroupDataContainer(config, response.Identifier, response.Name, response.Description,
                                    std::move(members), WonMatches(response.RecordsSeason), response.Private, myId);
}

}  // namespace detail

// The coroutines behind the member functions. Those that read the entry take self and their config
// by value, because the coroutine frame keeps value parameters across a suspension, while a
// reference could dangle. Holding self also keeps the entry alive until the work ends.
struct SocialGroupData::Bodies {
    using ConditionData = SocialGroupData::ConditionData;

    static Task<ConditionData> OwnGroupExpiry() {
        auto reading = network::core::requests::RequestFactory::Swizzle::Create(::Config::SocialConfig::Request());
        const auto [status, configs] = co_await reading;
        if (status.IsFail()) co_return ConditionData(status);
        const auto& document = configs.Value1();
        // A document without the section is handled as a failed read, never kept forever.
        if (!document || !document->SocialGroup) co_return ConditionData(RequestStatus::FAIL);
        co_return ConditionData::Create(GroupExpiryTime::ExpirationDurationMinutes(document->SocialGroup->MyGroupCacheDuration),
                                        false);
    }

    static Read<SocialLeaguePackDataContainer> Pack(std::shared_ptr<SocialGroupData> self, ChallengeConfigs config) {
        const ::Config::SocialLeagueChallenge& social = detail::SocialLeagueOf(config.Value1());
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, group] = co_await reading;
        // A read that succeeds without a group keeps its status and gives an empty record, so
        // success alone doesn't prove that there is a group.
        if (status.IsFail() || !group) co_return std::pair(status, SocialLeaguePackDataContainer());
        // Wins are unsigned and the pack lookup takes a signed count: 3000000000 wins are passed
        // on as 2147483647 instead of turning negative.
        const std::int32_t points = static_cast<std::int32_t>(
            std::min<std::uint32_t>(WonMatches(group->RecordsSeason), std::numeric_limits<std::int32_t>::max()));
        // Filled in by the lookup below. If pack stays null, the record has no Pack value but
        // still takes level and progress. The lookup wants a place for maxLevel, which the record
        // doesn't use.
        std::shared_ptr<::Config::SocialLeagueChallengePack> pack;
        std::int32_t level = 0;
        std::int32_t maxLevel = 0;
        std::int32_t progress = 0;
        std::int32_t maxProgress = 0;
        ::Config::ChallengeExtensions::GetSocialLeagueChallengePack(social.PackRewards, points, pack, level, maxLevel,
                                                                    progress, maxProgress);
        co_return std::pair(status, SocialLeaguePackDataContainer(pack ? pack->Pack : std::nullopt, level, progress,
                                                                  maxProgress));
    }

    // Folds the earned trophies into one record per identifier: A, B, A, with both defined, gives
    // A and B, and the second A adds one to A's Amount. Earned trophies without a definition in
    // the social document are dropped. A read that succeeds without a group gives an empty list.
    static ReadList<SocialLeagueTrophyDataContainer> Trophies(std::shared_ptr<SocialGroupData> self, TextConfigs config) {
        using List = common::reflection::List<SocialLeagueTrophyDataContainer>;
        const ::Config::SocialConfig& social = SocialOf(config.Value2());
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, group] = co_await reading;
        if (status.IsFail()) co_return std::pair(status, List());
        auto trophies = std::make_shared<std::vector<SocialLeagueTrophyDataContainer>>();
        const auto definitions = social.SocialLeague ? social.SocialLeague->Trophies : nullptr;
        if (group && group->Trophies && definitions) {
            for (const auto& earned : *group->Trophies) {
                if (!earned) continue;
                const auto definition = FirstOf(*definitions, [&](const ::Config::SocialLeagueTrophy& trophy) {
                    return trophy.Identifier == earned->Identifier;
                });
                if (!definition) continue;
                const auto counted = std::find_if(trophies->begin(), trophies->end(), [&](const auto& trophy) {
                    return trophy.TrophyId == earned->Identifier;
                });
                if (counted == trophies->end()) {
                    trophies->emplace_back(config, earned, definition);
                    continue;
                }
                ++counted->Amount;
                // Nothing here relies on the order of the earned entries, so the later of the two
                // dates is kept, not the one met last.
                counted->LastEarnDate = std::max(counted->LastEarnDate, ServerToLocalTimeUtc(earned->EarnTime));
            }
        }
        // A stable sort leaves trophies with equal SortValue in the order in which the group's
        // list first named them.
        std::stable_sort(trophies->begin(), trophies->end(),
                         [](const auto& a, const auto& b) { return a.SortValue < b.SortValue; });
        co_return std::pair(status, List(std::move(trophies)));
    }

    // Goes by the definitions, not by what the group holds: for a defined record that the group
    // lacks, one is still created, with held left null. The list therefore follows the document's
    // order, and a record the group holds without a definition doesn't appear.
    static ReadList<SocialLeagueRecordDataContainer> Records(std::shared_ptr<SocialGroupData> self, TextConfigs config) {
        using List = common::reflection::List<SocialLeagueRecordDataContainer>;
        const ::Config::SocialConfig& social = SocialOf(config.Value2());
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, group] = co_await reading;
        if (status.IsFail()) co_return std::pair(status, List());
        auto made = std::make_shared<std::vector<SocialLeagueRecordDataContainer>>();
        const auto definitions = social.SocialLeague ? social.SocialLeague->Records : nullptr;
        if (definitions) {
            for (const auto& definition : *definitions) {
                if (!definition) continue;
                std::shared_ptr<SocialLeague::SocialLeagueRecordData> held;
                if (group && group->Records) {
                    held = FirstOf(*group->Records, [&](const SocialLeague::SocialLeagueRecordData& record) {
                        return record.Identifier == definition->Identifier;
                    });
                }
                Task<SocialLeagueRecordDataContainer::Created> making =
                    SocialLeagueRecordDataContainer::Create(config, held, definition);
                auto [recordStatus, record] = co_await making;
                // A record that fails is left out, while the list still carries the status of the
                // group read. A short list is therefore not reported as a failure.
                if (!recordStatus.IsFail()) made->push_back(std::move(record));
            }
        }
        co_return std::pair(status, List(std::move(made)));
    }

    // Loads in three steps: the group, its members' teams in one bulk call, then the accounts one
    // at a time. A failure in any step ends the reading with an empty record, except for an
    // account that isn't found.
    static Read<SocialGroupDataContainer> Full(std::shared_ptr<SocialGroupData> self, GroupConfigs config,
                                               std::optional<std::string> myId) {
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, group] = co_await reading;
        if (status.IsFail() || !group) co_return std::pair(status, SocialGroupDataContainer());
        const std::vector<std::string> ids = MemberIds(*group);

        auto loading = team::data::TeamManager::Teams()->GetOrCreateManyImmediatelyAsync(ids);
        auto [teamStatus, teamEntries, teamResponses] = co_await loading;
        if (teamStatus.IsFail()) co_return std::pair(std::move(teamStatus), SocialGroupDataContainer());
        TeamResponses teams;
        if (teamResponses) {
            std::copy_if(teamResponses->begin(), teamResponses->end(), std::back_inserter(teams),
                         [](const auto& team) { return team != nullptr; });
        }

        AccountResponses accounts;
        for (const std::string& id : ids) {
            Task<account::AccountData::Result> accountReading =
                account::AccountManager::Accounts()->GetOrCreate(id)->GetResponseAsync();
            auto [accountStatus, accountResponse] = co_await accountReading;
            // Tested ahead of IsFail, so that one member without an account doesn't cost the
            // caller the whole group. Such a member adds nothing to accounts and still gets a
            // record later.
            if (accountStatus.Code() == RequestStatusCode::NotFound) continue;
            if (accountStatus.IsFail()) co_return std::pair(std::move(accountStatus), SocialGroupDataContainer());
            if (accountResponse) accounts.push_back(std::move(accountResponse));
        }
        co_return std::pair(status, GetSocialGroupDataContainerAsync(config, myId, group, teams, accounts));
    }

    static Read<SocialGroupPreviewDataContainer> Preview(std::shared_ptr<SocialGroupData> self,
                                                         records::SocialConfigs config, bool isInvitation) {
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, group] = co_await reading;
        if (status.IsFail() || !group) co_return std::pair(status, SocialGroupPreviewDataContainer());
        co_return std::pair(status, CreateSocialGroupPreviewDataContainer(config, group, isInvitation));
    }

    // Stores the answered group here and, for the signed-in user's own
    // membership, fetches it again, through the store guard of the call's start.
    static Task<RequestStatus> ChangeMember(std::shared_ptr<SocialGroupData> self, std::shared_ptr<GroupRequest> call,
                                            std::string userId) {
        // Has to be taken before the request is sent. Read after the await, it would already
        // include a clear that happened meanwhile, and the guard would let an answer from before
        // that clear into the cache.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        auto [status, group] = co_await call->SendUnwrapAsync();
        if (status.IsFail()) co_return std::move(status);
        CacheManager::StoreUnlessClearedSince(generation, [&self, &group = group, &userId] {
            if (group) self->TrySetCache(group);
            // Read once the answer is in, so it is the user signed in at that moment. A change to
            // somebody else stores the group but leaves the signed-in user's own membership entry
            // alone.
            const std::optional<std::string> me = callbacks::MyIdentifier::Value();
            if (me && !me->empty() && *me == userId) SocialLeagueManager::Users()->GetOrCreate(userId)->RefreshCache();
        });
        co_return std::move(status);
    }
};

// The flag is kept beyond the base call because ConstructionSteps passes it on to the history
// entry. The constructor that takes a response sets it to false.
SocialGroupData::SocialGroupData(const EntryConstruction& c, std::optional<std::string> identifier,
                                 bool requestImmediately)
    : Base(c, std::move(identifier), requestImmediately), requestImmediately_(requestImmediately) {}

SocialGroupData::SocialGroupData(const EntryConstruction& c, std::shared_ptr<SocialGroupResponse> response)
    : Base(c, response ? response->Identifier : std::nullopt, response, GetResponseByRequestData()),
      requestImmediately_(false) {}

void SocialGroupData::ConstructionSteps() {
    Base::ConstructionSteps();
    history_ = network::cache::entry::MakeEntry<SocialLeagueHistoryData>(Key(), requestImmediately_);
}

// Needs a shared_ptr that already owns this entry, so it can't be called from a constructor, where
// shared_from_this would throw.
std::shared_ptr<SocialGroupData> SocialGroupData::Self() {
    return std::static_pointer_cast<SocialGroupData>(shared_from_this());
}

SocialGroupData::GetResponseByRequestData SocialGroupData::DefaultComm() const {
    return GetResponseByRequestData::Of(&FetchGroups);
}

// Brings the match listener in line with a new response by comparing membership with
// listeningToMatchFinish_. The first response that lists the user adds the entry, a second one
// changes nothing, and one without the user removes it. A null response leaves the listener as it
// was. The flag must change together with the listener, or the entry could be added twice.
SocialGroupData::ResponsePtr SocialGroupData::OnCacheResponse(const ResponsePtr& oldResponse,
                                                              const ResponsePtr& newResponse) {
    if (newResponse) {
        const bool inGroup = Lists(*newResponse, callbacks::MyIdentifier::Value());
        if (inGroup != listeningToMatchFinish_) {
            // Under the cache lock, then the list's own lock: the data layer's order.
            auto& finishes = match::finish::MatchFinishManager::Instance();
            if (inGroup) {
                finishes.AddListener(Self());
            } else {
                finishes.RemoveListener(Self());
            }
            listeningToMatchFinish_ = inGroup;
        }
    }
    return Base::OnCacheResponse(oldResponse, newResponse);
}

// Picks the lifetime: a group that lists the signed-in user follows MyGroupCacheDuration from the
// social config, while other groups and a null response keep the base rule.
auto SocialGroupData::CreateUpdatedConditionData(ResponsePtr response) -> Task<ConditionData> {
    if (!response || !Lists(*response, callbacks::MyIdentifier::Value())) {
        return Base::CreateUpdatedConditionData(std::move(response));
    }
    return Bodies::OwnGroupExpiry();
}

bool SocialGroupData::OnEvent(const match::finish::MatchFinishEvent& match) {
    using ::Enum::Services::Match::ChallengeType;
    using ::Enum::Services::Match::MatchType;
    // Each pointer is tested before it is followed, so a match without challenge data simply isn't
    // a blitz. Both types have to fit: a CHALLENGE match of another challenge type leaves the
    // cache alone.
    const bool blitz = match && match->Type == MatchType::CHALLENGE && match->Challenge && match->Challenge->Challenge &&
                       match->Challenge->Challenge->Type == ChallengeType::BLITZ;
    // The win counts in the records come from the stored response, so that response is dropped
    // here rather than adjusted.
    if (blitz) ClearCache();
    return false;
}

// ---- readings ----

auto SocialGroupData::GetChatGUID() -> Read<std::optional<std::string>> {
    return GetResponseFieldAsync([](const ResponsePtr& group) { return group ? group->ChatId : std::nullopt; });
}

auto SocialGroupData::GetSocialLeagueChallengePack(ChallengeConfigs config) -> Read<SocialLeaguePackDataContainer> {
    return Bodies::Pack(Self(), std::move(config));
}

auto SocialGroupData::GetTrophies(TextConfigs config) -> ReadList<SocialLeagueTrophyDataContainer> {
    return Bodies::Trophies(Self(), std::move(config));
}

auto SocialGroupData::GetRecords(TextConfigs config) -> ReadList<SocialLeagueRecordDataContainer> {
    return Bodies::Records(Self(), std::move(config));
}

auto SocialGroupData::GetSocialGroupDataContainerAsync(GroupConfigs config, std::optional<std::string> myId)
    -> Read<SocialGroupDataContainer> {
    return Bodies::Full(Self(), std::move(config), std::move(myId));
}

// Joins teams and accounts to the members by id, so either list may be incomplete or in another
// order. The records follow the member order of the response. A null response or a missing
// challenge document throws.
SocialGroupDataContainer SocialGroupData::GetSocialGroupDataContainerAsync(const GroupConfigs& config,
                                                                           const std::optional<std::string>& myId,
                                                                           const std::shared_ptr<const SocialGroupResponse>& response,
                                                                           const TeamResponses& teams,
                                                                           const AccountResponses& accounts) {
    if (!response) throw platform::errors::MakeArgumentNullError("response");
    const ::Config::SocialLeagueChallenge& social = detail::SocialLeagueOf(config.Value2());
    std::vector<SocialGroupMemberDataContainer> members;
    if (response->Members) {
        members.reserve(response->Members->size());
        // The index counts null entries too and so stays the position in the response: with a null
        // at index 0, the member at index 1 still gets the second reward, not the first.
        for (std::size_t i = 0; i < response->Members->size(); ++i) {
            const auto& member = (*response->Members)[i];
            if (!member) continue;
            const std::string id = member->Identifier.value_or(std::string());
            const auto teamRecord = FirstOf(teams, [&](const TeamResponse& one) { return one.Identifier == id; });
            const auto accountRecord =
                FirstOf(accounts, [&](const AccountResponse& one) { return LinksMember(one, id); });
            // A member whose team is not in the list still appears, with a blank team name and an
            // emblem made from null.
            members.push_back(detail::MemberRecord(
                social, i, *member, myId, account::AccountData::GetShortenedNameAsync(accountRecord),
                teamRecord ? teamRecord->TeamName : std::optional<std::string>(std::string()),
                team::containers::TeamEmblemDataContainer(teamRecord ? teamRecord->Emblem : nullptr)));
        }
    }
    return detail::GroupRecord(config, *response, std::move(members), myId);
}

auto SocialGroupData::GetSocialGroupPreviewDataContainerAsync(records::SocialConfigs config, bool isInvitation)
    -> Read<SocialGroupPreviewDataContainer> {
    return Bodies::Preview(Self(), std::move(config), isInvitation);
}

SocialGroupPreviewDataContainer SocialGroupData::CreateSocialGroupPreviewDataContainer(
    const records::SocialConfigs& config, const std::shared_ptr<const SocialGroupResponse>& response, bool isInvitation) {
    if (!response) throw platform::errors::MakeArgumentNullError("response");
    // A private group is marked private in an ordinary preview, but not in one made for an
    // invitation.
    return SocialGroupPreviewDataContainer(config, response->Identifier, response->Name, MemberCount(*response),
                                           WonMatches(response->RecordsSeason), response->Private && !isInvitation);
}

// Null responses are skipped, so the result can be shorter than the input and the indexes needn't
// line up. The previews count as no invitation, so private groups stay marked.
std::vector<SocialGroupPreviewDataContainer> SocialGroupData::CreateSocialGroupPreviewDataContainerMany(
    const records::SocialConfigs& config, const std::vector<std::shared_ptr<SocialGroupResponse>>& responses) {
    std::vector<SocialGroupPreviewDataContainer> previews;
    previews.reserve(responses.size());
    for (const auto& response : responses) {
        if (response) previews.push_back(CreateSocialGroupPreviewDataContainer(config, response, false));
    }
    return previews;
}

// ---- member changes ----

Task<RequestStatus> SocialGroupData::RemoveMember(std::string userId) {
    auto request = std::make_shared<SocialLeague::SocialGroupAndUserRequest>();
    request->SocialGroupId = Key();
    // Copied rather than moved, because ChangeMember needs the id after the answer to tell whether
    // the signed-in user was the one removed.
    request->UserId = userId;
    return Bodies::ChangeMember(Self(), detail::Routing()->RemoveUserFromSocialGroup(std::move(request)),
                                std::move(userId));
}

Task<RequestStatus> SocialGroupData::SetMemberAdmin(std::string userId, bool admin) {
    // The request carries the wanted state, not a toggle, so repeating the call asks for the same
    // result. The answer is stored in the same way as after a removal.
    auto request = std::make_shared<SocialLeague::SocialGroupAdminSetRequest>();
    request->SocialGroupId = Key();
    request->UserId = userId;
    request->Admin = admin;
    return Bodies::ChangeMember(Self(), detail::Routing()->SetSocialGroupAdmin(std::move(request)), std::move(userId));
}

}  // namespace client_data::social::groups

KLD_CACHE_ID_DATA(, ::client_data::social::groups::SocialGroupResponse);
