/*
 * Answers what a spinner's streak, definition and display record are, by joining the cached record
 * with the reward-track document. The public methods are thin: each hands its work to a coroutine
 * in Bodies, which waits for the record, finds its definition by id and then computes the answer.
 * The document comes from the caller, except in the validity check, which requests it itself. The
 * owner group at the end collects one user's spinners out of the shared spinner map.
 */
#include "client_data/rewards/cache/reward_spinner_data.h"

#include <utility>
#include <vector>

#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/requests/request_factory.h"
#include "network/core/requests/request_many.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/repeating_time_interval.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/reward_track/reward_spinner_response_extensions.h"
#include "network/message_rules/reward_track/reward_track_extensions.h"
#include "client_data/rewards/cache/reward_track_routing.h"
#include "platform/errors/errors.h"

namespace client_data::rewards::cache {

namespace {

using detail::Routing;
namespace RT = ::Config::RewardTrackExtensions;
using network::cache::conditions::CachedConditionDateTimeType;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using network::core::time::RepeatingTimeInterval;
using network::core::time::ServerTime;
using platform::async::Task;
using SpinnerExpiryTime = network::cache::conditions::CachedConditionDateTime<RewardSpinnerResponse>;
using SpinnersRequest = network::core::requests::RequestMany<std::shared_ptr<RewardSpinnerResponse>>;

std::shared_ptr<SpinnersRequest> FetchSpinners(const std::vector<std::string>& ids) {
    return Routing()->GetRewardSpinner(std::make_shared<std::vector<std::string>>(ids));
}

std::shared_ptr<SpinnersRequest> FetchOwnedSpinners(const std::vector<std::string>& ownerIds) {
    // The request is made for the first owner id; at() throws on an empty list instead of reading
    // past its end.
    return Routing()->GetRewardSpinnerByOwner(std::make_shared<std::vector<std::string>>(1, ownerIds.at(0)));
}

// The document's definition of `definitionId`, or null; the landed rule raises instead.
RewardSpinnerData::Definition FindDefinition(const RewardTrackRecord& config,
                                             const std::optional<std::string>& definitionId) {
    const RT::Definitions definitions = RT::DefinitionsOf(config);
    if (!definitions->Spinners) return nullptr;
    for (const auto& definition : *definitions->Spinners) {
        // The first match wins if the document repeats an id, and null definitions are passed
        // over.
        if (definition && definition->Identifier == definitionId) return definition;
    }
    return nullptr;
}

// The time is a parameter, so the same rule serves the current streak and the streak at a moment
// the caller names.
std::int32_t StreakAt(const RewardSpinnerData::Definition& definition, const RewardSpinnerResponse& record,
                      platform::time::DateTime now) {
    return ::Message::Services::RewardTrack::RewardSpinnerResponseExtensions::GetStreak(definition, now,
                                                                                     record.LastSpinTime, record.Streak);
}

}  // namespace

// The coroutines behind the public methods. Those that read the entry take it as a shared pointer
// by value, so the frame keeps the entry alive while it is suspended, even if a map drops it
// meanwhile.
struct RewardSpinnerData::Bodies {
    using Result = RewardSpinnerData::Result;
    using ContainerRead = std::pair<RequestStatus, records::RewardSpinnerDataContainer>;

    static Task<ConditionData> Validity(std::shared_ptr<RewardSpinnerResponse> record) {
        // Without a record there is no definition to look up, so the document is not requested.
        if (!record) co_return ConditionData::Create(nullptr, false);
        auto documentReading = RequestFactory::Swizzle::Create(::Config::RewardTrackConfig::Request());
        const auto document = co_await documentReading;
        if (document.first.IsFail()) co_return ConditionData(document.first);
        const RewardTrackRecord config = document.second;
        // The document and its definitions are checked before the search, which dereferences them;
        // a document without definitions thus ends as NotFound below.
        const Definition definition =
            config.Value1() && config.Value1()->Definitions ? FindDefinition(config, record->DefinitionId) : nullptr;
        if (!definition) co_return ConditionData(RequestStatus(RequestStatusCode::NotFound));
        // A streak that never lapses sets no boundary of its own.
        if (definition->StreakResetTimeMinutes < 1) co_return ConditionData::Create(nullptr, false);
        // With a reset time of 60 minutes and a server time of 10:30, the current period runs from
        // 10:00 to 11:00, so the record's validity ends at 11:00, however recently it was fetched.
        const auto interval = RepeatingTimeInterval::FromMinutes(definition->StreakResetTimeMinutes);
        co_return ConditionData::Create(
            SpinnerExpiryTime::ExpirationTime(interval.CurrentIntervalEnd(), CachedConditionDateTimeType::SERVER_UTC_NOW), false);
    }

    static Task<ContainerRead> FromLeague(std::shared_ptr<RewardSpinnerData> self, SpinnerConfigs config,
                                          std::optional<std::string> leagueId) {
        Result read = co_await self->GetResponseAsync();
        if (read.first.IsFail()) co_return ContainerRead(read.first, {});
        // This read can succeed with a null record, hence the check. The bodies below use
        // GetSafeResponseAsync and dereference the record once the status is good.
        if (!read.second) co_return ContainerRead(RequestStatusCode::NotFound, {});
        const Definition definition = FindDefinition(RewardTrackRecord(config), read.second->DefinitionId);
        if (!definition) co_return ContainerRead(RequestStatusCode::NotFound, {});
        // The clock is read after the record has arrived, so a slow fetch that crosses a period
        // boundary is judged in the new period.
        const std::int32_t streak = StreakAt(definition, *read.second, ServerTime::UtcNow());
        co_return ContainerRead(read.first, records::RewardSpinnerDataContainer(
                                                records::RewardSpinnerDataContainer::ConversionConfig(config),
                                                definition, leagueId, streak));
    }

    static Task<ContainerRead> FromUser(std::shared_ptr<RewardSpinnerData> self, SpinnerConfigs config,
                                        std::string userId) {
        // The team entry is made if the map has none for this user, so the user need not be the
        // signed-in one.
        auto leagueReading = team::data::TeamManager::Teams()->GetOrCreate(userId)->GetCurrentLeagueId();
        const std::pair<RequestStatus, std::optional<std::string>> league = co_await leagueReading;
        if (league.first.IsFail()) co_return ContainerRead(league.first, {});
        // The entry and the configuration are not used here again, so they move on to the shared
        // path, which reads the spinner.
        auto building = FromLeague(std::move(self), std::move(config), league.second);
        co_return co_await building;
    }

    static Task<std::pair<RequestStatus, Definition>> DefinitionOf(std::shared_ptr<RewardSpinnerData> self,
                                                                   RewardTrackRecord config) {
        Result read = co_await self->GetSafeResponseAsync();
        if (read.first.IsFail()) co_return std::pair<RequestStatus, Definition>(read.first, nullptr);
        Definition definition = FindDefinition(config, read.second->DefinitionId);
        if (!definition) co_return std::pair<RequestStatus, Definition>(RequestStatusCode::NotFound, nullptr);
        // Answers plain SUCCESS once the definition is found, whereas Streak passes on the status
        // of the read.
        co_return std::pair<RequestStatus, Definition>(RequestStatus::SUCCESS, std::move(definition));
    }

    static Task<std::pair<RequestStatus, std::int32_t>> Streak(std::shared_ptr<RewardSpinnerData> self,
                                                               RewardTrackRecord config, platform::time::DateTime now) {
        Result read = co_await self->GetSafeResponseAsync();
        if (read.first.IsFail()) co_return std::pair<RequestStatus, std::int32_t>(read.first, 0);
        const Definition definition = FindDefinition(config, read.second->DefinitionId);
        // A streak of 0 is also a possible real value, so callers must look at the status to tell
        // it from a missing definition.
        if (!definition) co_return std::pair<RequestStatus, std::int32_t>(RequestStatusCode::NotFound, 0);
        co_return std::pair<RequestStatus, std::int32_t>(read.first, StreakAt(definition, *read.second, now));
    }
};

RewardSpinnerData::RewardSpinnerData(const network::cache::entry::EntryConstruction& c,
                                     std::optional<std::string> identifier)
    : Base(c, std::move(identifier)) {}

// Needs an entry already owned by a shared pointer, so it must not be called from the constructor.
// The cast needs no check at run time, because the object is known to be of this final class.
std::shared_ptr<RewardSpinnerData> RewardSpinnerData::Self() {
    return std::static_pointer_cast<RewardSpinnerData>(shared_from_this());
}

RewardSpinnerData::GetResponseByRequestData RewardSpinnerData::DefaultComm() const {
    static const GetResponseByRequestData comm = GetResponseByRequestData::Of(&FetchSpinners);
    return comm;
}

auto RewardSpinnerData::CreateUpdatedConditionData(std::shared_ptr<RewardSpinnerResponse> response)
    -> platform::async::Task<ConditionData> {
    return Bodies::Validity(std::move(response));
}

auto RewardSpinnerData::GetRewardSpinnerDataContainerFromUserIdAsync(SpinnerConfigs config, std::string userId)
    -> Read<records::RewardSpinnerDataContainer> {
    return Bodies::FromUser(Self(), std::move(config), std::move(userId));
}

auto RewardSpinnerData::GetRewardSpinnerDataContainerFromLeagueIdAsync(SpinnerConfigs config,
                                                                       std::optional<std::string> leagueId)
    -> Read<records::RewardSpinnerDataContainer> {
    return Bodies::FromLeague(Self(), std::move(config), std::move(leagueId));
}

auto RewardSpinnerData::GetDefinitionId() -> Read<std::optional<std::string>> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& record) { return record->DefinitionId; });
}

auto RewardSpinnerData::GetDefinition(RewardTrackRecord config) -> Read<Definition> {
    return Bodies::DefinitionOf(Self(), std::move(config));
}

auto RewardSpinnerData::GetStreak(RewardTrackRecord config) -> Read<std::int32_t> {
    // The time is fixed at the call, before the record is read. A call at 10:59 whose fetch ends
    // at 11:01 is still judged at 10:59, unlike the display record, which takes its time after the
    // read.
    return Bodies::Streak(Self(), std::move(config), ServerTime::UtcNow());
}

// The given time is compared with the service's last spin time, so it should be on the server
// clock, not the device clock.
auto RewardSpinnerData::GetStreak(RewardTrackRecord config, platform::time::DateTime now) -> Read<std::int32_t> {
    return Bodies::Streak(Self(), std::move(config), now);
}

// The owner id becomes the group's key, which the filter below compares with. The group works over
// the same map that claims refresh, so it needs no spinner entries of its own.
OwnedRewardSpinnerData::OwnedRewardSpinnerData(const network::cache::entry::EntryConstruction& c,
                                               std::optional<std::string> ownerId)
    : Base(c, std::move(ownerId), GroupComm::Of(&FetchOwnedSpinners), RewardManager::RewardSpinners()) {}

bool OwnedRewardSpinnerData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response,
                                                  bool alreadyOwned) {
    (void)data;
    (void)alreadyOwned;
    // The record alone decides: a spinner with no record is left out, and one already in the group
    // gets no preference if its record names another owner.
    return response && response->Owner == Key();
}

}  // namespace client_data::rewards::cache

// These two lines match the extern ones in the header, for the record type and for the owner
// group; a change to either type must be made in both places.
KLD_CACHE_ID_DATA(, ::client_data::rewards::cache::RewardSpinnerResponse);
KLD_CACHE_OWNER_GROUP(, ::client_data::rewards::cache::RewardSpinnerData, ::client_data::rewards::cache::RewardSpinnerResponse);
