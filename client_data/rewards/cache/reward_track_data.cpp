/*
 * Decides how long a reward track stays valid in the cache, sends its claim, buyout and abort
 * calls, and builds its display record. The entry's methods hand over to coroutines in Bodies,
 * mostly with a shared pointer that keeps the entry alive while they are suspended. Calls that
 * change a track note the cache's clear generation before sending and store the answer through it.
 * The display path runs from the record to its definition, the owner's league and then the
 * gathered packs, spinners and trophies. A failed step ends that path with its own status.
 */
#include "client_data/rewards/cache/reward_track_data.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "client_data/club/club_manager.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/user/data/user_manager.h"
#include "common/logging/logger.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/economy/pack_document.h"
#include "network/config/team/team_document.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_factory.h"
#include "network/core/requests/request_many.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/reward_track/reward_track_extensions.h"
#include "network/message_rules/reward_track/reward_track_response_extensions.h"
#include "client_data/rewards/cache/reward_track_routing.h"
#include "network/rules/salary/player_utils.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace client_data::rewards::cache {

namespace {

using detail::ManagerLevelId;
using detail::Routing;
namespace RT = ::Config::RewardTrackExtensions;
namespace Tracks = ::Message::Services::RewardTrack;
using network::cache::conditions::CachedConditionDateTimeType;
using network::cache::conditions::CachedConditionStatic;
using network::cache::registry::CacheManager;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using platform::time::DateTime;
using ExpiryTime = network::cache::conditions::CachedConditionDateTime<RewardTrackResponse>;
using TracksRequest = network::core::requests::RequestMany<std::shared_ptr<RewardTrackResponse>>;
using PackContainers = std::vector<records::RewardTrackDataContainer::CardPackDataContainer>;
using SpinnerContainers = std::vector<records::RewardSpinnerDataContainer>;
using TrophyContainers = std::vector<records::RewardTrackDataContainer::TeamTrophyDataContainer>;
// The three kinds of the gathering; a kind without ids stays absent.
struct Gathered {
    // Starts as success, so a completed gathering sets just its lists. Failures are built with
    // their status and three absent lists, which means no partial result gets out.
    RequestStatus status = RequestStatus::SUCCESS;
    std::optional<PackContainers> packs;
    std::optional<SpinnerContainers> spinners;
    // Absent and empty differ: absent means that no reward named a trophy, empty that trophies
    // were named but the team document knows none of them.
    std::optional<TrophyContainers> trophies;
};
using GatherConfigs = common::swizzle::Swizzle<TranslationDocument, RewardTrackDocument, LeagueDocument, PlayerDocument>;

// Takes a list of ids and asks for them in one request, with its own copy of the list. DefaultComm
// wraps it as the entry's way of reading.
std::shared_ptr<TracksRequest> FetchTracks(const std::vector<std::string>& ids) {
    return Routing()->GetRewardTrack(std::make_shared<std::vector<std::string>>(ids));
}

using platform::errors::Need;

// A null level and one whose time is still the minimum value both count as locked.
bool Unlocked(const std::shared_ptr<Tracks::RewardTrackTrackedLevel>& level) {
    return level && level->UnlockedAt > DateTime::MinValue();
}

// Appends `id` unless present; false when it was.
bool AddNew(std::optional<std::vector<std::string>>& ids, const std::string& id) {
    // The list comes into being with the first id, which is how Gather tells "nothing named" from
    // a list to fetch. The search keeps ids in the order of their first appearance.
    if (!ids) ids.emplace();
    if (std::find(ids->begin(), ids->end(), id) != ids->end()) return false;
    ids->push_back(id);
    return true;
}

// An absent id and an empty one are treated alike, as no reference.
bool Named(const std::optional<std::string>& id) { return id && !id->empty(); }

// Collects the distinct ids from the rewards of the definition, then loads packs, spinners and
// trophies one after another. The extra documents of a kind are requested only when that kind has
// ids. In `config`, Value1 to Value4 are translation, reward track, league and player.
Task<Gathered> Gather(GatherConfigs config, RewardTrackData::Definition definition) {
    std::optional<std::vector<std::string>> packIds;
    std::optional<std::vector<std::string>> spinnerIds;
    std::optional<std::vector<std::string>> trophyIds;
    if (definition->Levels) {
        for (const auto& level : *definition->Levels) {
            if (!level || !level->Rewards) continue;
            for (const auto& reward : *level->Rewards) {
                if (!reward) continue;
                // A reward whose pack or spinner was already collected adds nothing further.
                if (Named(reward->Pack) && !AddNew(packIds, *reward->Pack)) continue;
                // The checks run in the order pack, spinner, trophy, and a repeat ends the work on
                // that reward. If two rewards name pack "a" and the second also names trophy "t",
                // "t" is not collected from the second.
                if (Named(reward->Spinner) && !AddNew(spinnerIds, *reward->Spinner)) continue;
                // The result can be ignored here, since no later check depends on it.
                if (Named(reward->Trophy)) AddNew(trophyIds, *reward->Trophy);
            }
        }
    }

    Gathered gathered;
    if (packIds) {
        // Card packs need the team and pack documents, which the caller's configs do not hold.
        auto documentsReading =
            RequestFactory::Swizzle::Create(::Config::TeamConfig::Request(), ::Config::PackConfig::Request());
        const auto documents = co_await documentsReading;
        if (documents.first.IsFail()) co_return Gathered{documents.first, {}, {}, {}};
        auto packsReading = inventory::InventoryManager::CardPacks()->GetOrCreateManyImmediatelyAsync(*packIds);
        const auto packs = co_await packsReading;
        if (std::get<0>(packs).IsFail()) co_return Gathered{std::get<0>(packs), {}, {}, {}};
        const auto& entries = std::get<1>(packs);
        PackContainers containers;
        containers.reserve(entries.size());
        // The order is translation, player, league, team, pack. Player (Value4) stands before
        // league (Value3) here, the reverse of the spinner configs below, so the two lists must
        // not be aligned with each other.
        const inventory::CardPackData::Configs packConfigs{config.Value1(), config.Value4(), config.Value3(),
                                                           documents.second.Value1(), documents.second.Value2()};
        for (const auto& entry : entries) {
            // Awaited one at a time, so the containers keep the order of the entries. The first
            // failure discards those already built.
            auto containerReading = entry->GetCardPackDataContainerAsync(packConfigs, true);
            const auto container = co_await containerReading;
            if (container.first.IsFail()) co_return Gathered{container.first, {}, {}, {}};
            containers.push_back(container.second);
        }
        gathered.packs = std::move(containers);
    }
    if (spinnerIds) {
        auto documentsReading =
            RequestFactory::Swizzle::Create(::Config::ClubConfig::Request(), ::Config::AccountConfig::Request());
        const auto documents = co_await documentsReading;
        if (documents.first.IsFail()) co_return Gathered{documents.first, {}, {}, {}};
        // The order is reward track, club, league, player, account.
        const SpinnerConfigs spinnerConfigs{config.Value2(), documents.second.Value1(), config.Value3(),
                                            config.Value4(), documents.second.Value2()};
        // A reward names a spinner definition, not a spinner someone owns, so the untracked form
        // is used. It shows a streak of zero, leaves unknown ids out and takes the league of the
        // signed-in user. Without a signed-in user it answers 401, which then fails the whole
        // gathering.
        auto spinnersReading = RewardManager::GetUntrackedRewardSpinnerDataContainerAsync(spinnerConfigs, *spinnerIds);
        auto spinners = co_await spinnersReading;
        if (spinners.first.IsFail()) co_return Gathered{spinners.first, {}, {}, {}};
        gathered.spinners = std::move(spinners.second);
    }
    if (trophyIds) {
        auto documentReading = RequestFactory::Swizzle::Create(::Config::TeamConfig::Request());
        const auto document = co_await documentReading;
        if (document.first.IsFail()) co_return Gathered{document.first, {}, {}, {}};
        const auto& team = document.second.Value1();
        TrophyContainers containers;
        containers.reserve(trophyIds->size());
        for (const std::string& id : *trophyIds) {
            bool known = false;
            // The document, its trophy section and the list may each be null; then no id is known
            // and the result is an empty list.
            if (team && team->Trophy && team->Trophy->Trophies) {
                for (const auto& trophy : *team->Trophy->Trophies) {
                    if (trophy && trophy->Identifier == id) {
                        known = true;
                        break;
                    }
                }
            }
            // An unknown trophy is left out and does not fail the track, whereas a pack that
            // cannot be read does.
            if (!known) continue;
            containers.emplace_back(team::containers::TeamTrophyDataContainer::Configs{config.Value1(), team}, id);
        }
        gathered.trophies = std::move(containers);
    }
    co_return gathered;
}

}  // namespace

// Holds the coroutines behind the public methods. Being nested, it may use the entry's private
// members; being static, its functions take the entry as a shared pointer that lives in the
// coroutine frame, where a member coroutine would keep no more than a raw `this`.
struct RewardTrackData::Bodies {
    using Result = RewardTrackData::Result;

    // The validity ends at the track's expiry or at the earliest reset of an unlocked level,
    // whichever comes first. If a reset has already passed since a level was unlocked, the record
    // is not valid at all.
    static Task<ConditionData> Validity(std::shared_ptr<RewardTrackResponse> record) {
        if (!record) co_return ConditionData::Create(nullptr, false);
        // The upper bound: the resets examined below can shorten it but never extend it.
        DateTime expiry = record->ExpirationTime;
        const bool anyUnlocked = record->Levels && std::any_of(record->Levels->begin(), record->Levels->end(), &Unlocked);
        // Resets matter only for unlocked levels, so a track without one is settled by its own
        // expiry and needs no configuration fetch.
        if (!anyUnlocked) {
            co_return ConditionData::Create(ExpiryTime::ExpirationTime(expiry, CachedConditionDateTimeType::SERVER_UTC_NOW),
                                            false);
        }
        auto documentReading = RequestFactory::Swizzle::Create(::Config::RewardTrackConfig::Request());
        const auto document = co_await documentReading;
        // Built from the failed status instead of a condition, as the resets cannot be judged
        // without the document.
        if (document.first.IsFail()) co_return ConditionData(document.first);
        const RewardTrackRecord config = document.second;
        // The look-up runs only when the document and its definitions exist; otherwise the result
        // is null and handled like an unknown definition.
        const auto definition =
            config.Value1() && config.Value1()->Definitions
                ? Tracks::RewardTrackResponseExtensions::GetDefinition(*record, config)
                : nullptr;
        // Levels were unlocked, but their rules are unknown: kept briefly and fetched again.
        if (!definition) co_return ConditionData(RequestStatus(RequestStatusCode::InvalidData));

        // Levels cannot be null here, because an unlocked level was found in it above.
        const std::size_t tracked = record->Levels->size();
        std::size_t count = definition->Levels ? definition->Levels->size() : 0;
        // On a mismatch the levels both sides have are still checked: with 5 tracked and 4
        // defined, the loop covers indexes 0 to 3 and never reads past the shorter list.
        if (count != tracked) {
            common::logging::Logger::LogError("Rewardtrack " + record->Identifier.value_or("") +
                                              " has level length mismatch with definition " +
                                              record->DefinitionId.value_or("") + "!");
            count = std::min(count, tracked);
        }
        for (std::size_t i = 0; i < count; ++i) {
            const auto& trackedLevel = (*record->Levels)[i];
            // Levels are taken to unlock in order, so the first locked one ends the scan.
            if (!Unlocked(trackedLevel)) break;
            const auto& level = (*definition->Levels)[i];
            // A level without a reset rule puts no limit on the validity, but the levels after it
            // still may.
            if (!level || !level->Reset) continue;
            // Takes the record's own expiry and not the local `expiry`, which earlier levels may
            // already have shortened; otherwise the interval of one level would depend on
            // another's.
            const auto interval = RT::ResetInterval(level->Reset, record->ExpirationTime);
            if (!interval) continue;
            // Reset on the server since it was unlocked.
            if (trackedLevel->UnlockedAt < interval->CurrentIntervalStart()) {
                // A condition that is constantly false marks the record as outdated from the
                // start, so a read goes to the service. Example: unlocked on 1 March at 20:00,
                // current interval from 2 March 00:00, so the unlock belongs to a finished
                // interval.
                co_return ConditionData::Create(std::make_shared<CachedConditionStatic<RewardTrackResponse>>(false),
                                                false);
            }
            // The nearest end wins. With a track expiry of 31 March and intervals ending on 8
            // March and 2 March, the validity ends on 2 March.
            expiry = std::min(expiry, interval->CurrentIntervalEnd());
        }
        co_return ConditionData::Create(ExpiryTime::ExpirationTime(expiry, CachedConditionDateTimeType::SERVER_UTC_NOW),
                                        false);
    }

    // Claims one reward, addressed by its level and its index, and spreads the answer over the
    // caches it touches. The caller gets the service's answer even when nothing was stored.
    static Task<ClaimResult> Claim(std::shared_ptr<RewardTrackData> self,
                                   records::ClaimReferenceDataContainer claimReference) {
        // Must be read before the call is sent. Read afterwards, it would already include a clear
        // that happened during the wait, and an answer from before that clear would be stored.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        auto request = std::make_shared<Tracks::RewardClaimRequest>();
        request->Identifier = self->Key();
        auto reference = std::make_shared<Tracks::RewardClaimReference>();
        reference->LevelIndex = static_cast<std::uint32_t>(claimReference.LevelIndex());
        reference->RewardDefinitionIndex = static_cast<std::uint32_t>(claimReference.RewardDefinitionIndex());
        // The request takes a list; the parentheses make it a vector of one element holding this
        // reference.
        request->Rewards = std::make_shared<std::vector<std::shared_ptr<Tracks::RewardClaimReference>>>(1, reference);
        const auto call = Routing()->ClaimReward(std::move(request));
        auto sending = call->SendUnwrapAsync();
        ClaimResult claimed = co_await sending;
        // A success may come without a message, and then there is nothing to store.
        if (claimed.first.IsSuccess() && claimed.second) {
            const RewardClaimResponse& answer = *claimed.second;
            // The callback borrows `self` and `answer` by reference, so it has to run before this
            // coroutine ends.
            CacheManager::StoreUnlessClearedSince(generation, [&self, &answer] {
                // Each part of the answer is optional, and an absent one leaves its cache
                // untouched. This track is set on the entry itself, while other tracks, the
                // spinner, the team and the club go through their managers, which add or refresh
                // entries.
                if (answer.UpdatedRewardTrack) self->TrySetCache(answer.UpdatedRewardTrack);
                if (answer.NewOrUpdatedRewardTracks && !answer.NewOrUpdatedRewardTracks->empty()) {
                    RewardManager::RewardTracks()->AddOrRefreshData(*answer.NewOrUpdatedRewardTracks);
                }
                if (answer.Spin && answer.Spin->UpdatedRewardSpinner) {
                    RewardManager::RewardSpinners()->AddOrRefreshData(answer.Spin->UpdatedRewardSpinner);
                }
                if (answer.UpdatedTeam) team::data::TeamManager::Teams()->AddOrRefreshData(answer.UpdatedTeam);
                if (answer.UpdatedClub) club::ClubManager::Clubs()->AddOrRefreshData(answer.UpdatedClub);
            });
        }
        co_return claimed;
    }

    // The request carries just the track's id. The answer is the updated track, which replaces the
    // cached one; the caller learns the status alone.
    static Task<RequestStatus> Buyout(std::shared_ptr<RewardTrackData> self) {
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        auto request = std::make_shared<network::core::message::NetworkDatabaseRequest>();
        request->Identifier = self->Key();
        const auto call = Routing()->BuyoutSeasonPassLevel(std::move(request));
        auto sending = call->SendUnwrapAsync();
        const std::pair<RequestStatus, std::shared_ptr<RewardTrackResponse>> bought = co_await sending;
        if (bought.first.IsSuccess() && bought.second) {
            const std::shared_ptr<RewardTrackResponse>& answer = bought.second;
            CacheManager::StoreUnlessClearedSince(generation, [&self, &answer] { self->TrySetCache(answer); });
        }
        co_return bought.first;
    }

    // Works like the buyout but also handles failure and the owner's data, since payment is
    // involved through `useFree` and `coins`.
    static Task<RequestStatus> Abort(std::shared_ptr<RewardTrackData> self, bool useFree, std::uint32_t coins) {
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        auto request = std::make_shared<Tracks::RewardTrackAbortPaymentRequest>();
        request->Identifier = self->Key();
        request->UseFree = useFree;
        request->Coins = coins;
        const auto call = Routing()->AbortRewardTrack(std::move(request));
        auto sending = call->SendUnwrapAsync();
        const std::pair<RequestStatus, std::shared_ptr<RewardTrackResponse>> aborted = co_await sending;
        if (aborted.first.IsFail()) {
            // Unlike claim and buyout, a failed abort drops the cached track, so the next read
            // asks the service and does not show the copy from before the attempt.
            self->ClearCache();
            co_return aborted.first;
        }
        // Success without a track: the cache stays as it is, and no owner is known whose entries
        // could be cleared.
        if (!aborted.second) co_return aborted.first;
        const std::shared_ptr<RewardTrackResponse>& answer = aborted.second;
        CacheManager::StoreUnlessClearedSince(generation, [&self, &answer] { self->TrySetCache(answer); });
        // The owner's list and currency changed on the service; clears create no entry.
        if (answer->Owner && !answer->Owner->empty()) {
            // The owner is taken from the answer, so the right entries are cleared whoever is
            // signed in. These clears stand outside the generation check because they write no
            // data that could be outdated.
            std::shared_ptr<OwnedRewardTrackData> owned;
            if (RewardManager::OwnedRewardTracks()->TryGet(*answer->Owner, owned)) owned->ClearCache();
            std::shared_ptr<user::UserData> user;
            if (user::UserManager::Users()->TryGet(*answer->Owner, user)) user->ClearCache();
        }
        co_return aborted.first;
    }

    // An id the document lacks gives success with a null definition, not a failure, so callers
    // must check the pointer too. The dereference relies on GetSafeResponseAsync never reporting
    // success with a null record, as do the other readers that use it.
    static Task<std::pair<RequestStatus, Definition>> DefinitionOf(std::shared_ptr<RewardTrackData> self,
                                                                   RewardTrackRecord config) {
        Result read = co_await self->GetSafeResponseAsync();
        if (read.first.IsFail()) co_return std::pair<RequestStatus, Definition>(read.first, nullptr);
        co_return std::pair<RequestStatus, Definition>(
            RequestStatus::SUCCESS, Tracks::RewardTrackResponseExtensions::GetDefinition(*read.second, config));
    }

    static Task<std::pair<RequestStatus, ActivationSet>> SetOf(std::shared_ptr<RewardTrackData> self,
                                                               RewardTrackRecord config) {
        Result read = co_await self->GetSafeResponseAsync();
        if (read.first.IsFail()) co_return std::pair<RequestStatus, ActivationSet>(read.first, nullptr);
        ActivationSet set = RT::ActivationSet(RT::DefinitionsOf(config), read.second->ActivationSetId);
        // Here a missing set is a failure of its own, in contrast to DefinitionOf, where null
        // comes with success.
        if (!set) co_return std::pair<RequestStatus, ActivationSet>(RequestStatusCode::NotFound, nullptr);
        co_return std::pair<RequestStatus, ActivationSet>(RequestStatus::SUCCESS, std::move(set));
    }

    // Compares the type of the track's activation set with `type`. A track whose set is missing
    // still gets an answer and not an error.
    static Task<std::pair<RequestStatus, bool>> HasSetType(std::shared_ptr<RewardTrackData> self,
                                                           RewardTrackRecord config, ActivationSetType type) {
        Result read = co_await self->GetSafeResponseAsync();
        if (read.first.IsFail()) co_return std::pair<RequestStatus, bool>(read.first, false);
        const RewardTrackResponse& record = *read.second;
        const std::optional<std::string> managerLevel = ManagerLevelId(config);
        // The manager level track is answered before the set look-up: false for whatever type is
        // asked, DEFAULT included, and without the log entry below.
        if (managerLevel && record.DefinitionId == managerLevel) {
            co_return std::pair<RequestStatus, bool>(RequestStatus::SUCCESS, false);
        }
        const ActivationSet set = RT::ActivationSet(RT::DefinitionsOf(config), record.ActivationSetId);
        if (!set) {
            common::logging::Logger::LogError("Track " + record.Identifier.value_or("") + " with definition " +
                                              record.DefinitionId.value_or("") + " and activation " +
                                              record.ActivationSetId.value_or("") +
                                              " has no matching activation set, treating as default type");
        }
        // Without a set the track counts as DEFAULT, so asking for DEFAULT gives true and asking
        // for another type gives false.
        const ActivationSetType held = set ? set->Type : ActivationSetType::DEFAULT;
        co_return std::pair<RequestStatus, bool>(RequestStatus::SUCCESS, held == type);
    }

    // The progress is worked out from the track's count and the given document, so it needs no
    // request beyond the track itself.
    static Task<std::pair<RequestStatus, progress::ManagerLevelProgressDataContainer>> Progress(
        std::shared_ptr<RewardTrackData> self, RewardTrackRecord config) {
        using Answer = std::pair<RequestStatus, progress::ManagerLevelProgressDataContainer>;
        Result read = co_await self->GetSafeResponseAsync();
        if (read.first.IsFail()) co_return Answer(read.first, {});
        co_return Answer(RequestStatus::SUCCESS, progress::ManagerLevelProgressDataContainer(config, read.second->Count));
    }

    // Builds the display record in steps that depend on one another: record, definition, owner's
    // league, salary factor, gathered rewards. An error at one step returns an empty container
    // with that step's status.
    static Task<std::pair<RequestStatus, records::RewardTrackDataContainer>> Container(
        std::shared_ptr<RewardTrackData> self, TrackConfigs config) {
        using Answer = std::pair<RequestStatus, records::RewardTrackDataContainer>;
        Result read = co_await self->GetResponseAsync();
        if (read.first.IsFail()) co_return Answer(read.first, {});
        // GetResponseAsync, unlike the safe variant, may succeed without a record, which becomes
        // NotFound here. A record whose definition is unknown is InvalidData instead, so callers
        // can tell the two apart.
        if (!read.second) co_return Answer(RequestStatusCode::NotFound, {});
        const std::shared_ptr<RewardTrackResponse> record = read.second;
        const RewardTrackRecord trackConfig = config;
        const Definition definition = Tracks::RewardTrackResponseExtensions::GetDefinition(*record, trackConfig);
        if (!definition) co_return Answer(RequestStatusCode::InvalidData, {});

        // The league is that of the track's owner, reached through the owner's team. It is read
        // before the gathering, so a failure here saves the requests for packs, spinners and
        // trophies.
        auto leagueReading =
            team::data::TeamManager::Teams()->GetOrCreate(record->Owner.value_or(""))->GetCurrentLeagueId();
        const std::pair<RequestStatus, std::optional<std::string>> league = co_await leagueReading;
        if (league.first.IsFail()) co_return Answer(league.first, {});
        // The base salary of that league, handed to the container as the factor for its cash
        // amounts. Both documents are passed through Need because the calculation cannot do
        // without them.
        const double salaryCashMult = network::rules::PlayerUtils::BaseSalaryFromLeague(
            Need(config.Value3(), "config.LeagueConfig"), Need(config.Value4(), "config.PlayerConfig"),
            league.second);

        auto gathering = Gather(GatherConfigs(config), definition);
        // Not const, so that the lists can be moved into the container below and need not be
        // copied.
        Gathered gathered = co_await gathering;
        if (gathered.status.IsFail()) co_return Answer(gathered.status, {});
        co_return Answer(RequestStatus::SUCCESS,
                         records::RewardTrackDataContainer(records::RewardTrackDataContainer::Configs(config),
                                                           definition, record, salaryCashMult, std::move(gathered.packs),
                                                           std::move(gathered.spinners), std::move(gathered.trophies)));
    }
};

RewardTrackData::RewardTrackData(const network::cache::entry::EntryConstruction& c,
                                 std::optional<std::string> identifier)
    : Base(c, std::move(identifier)) {}

// shared_from_this works only while a shared pointer owns the entry, so this must not be called
// from the constructor.
std::shared_ptr<RewardTrackData> RewardTrackData::Self() {
    return std::static_pointer_cast<RewardTrackData>(shared_from_this());
}

// Built once on the first call and shared by the tracks; each caller receives a copy.
RewardTrackData::GetResponseByRequestData RewardTrackData::DefaultComm() const {
    static const GetResponseByRequestData comm = GetResponseByRequestData::Of(&FetchTracks);
    return comm;
}

// The cache's hook for a new response: the condition returned here decides when the stored track
// has to be fetched again.
auto RewardTrackData::CreateUpdatedConditionData(std::shared_ptr<RewardTrackResponse> response)
    -> platform::async::Task<ConditionData> {
    return Bodies::Validity(std::move(response));
}

auto RewardTrackData::ClaimReward(records::ClaimReferenceDataContainer claimReference)
    -> platform::async::Task<ClaimResult> {
    return Bodies::Claim(Self(), std::move(claimReference));
}

platform::async::Task<RequestStatus> RewardTrackData::BuyoutLevel() { return Bodies::Buyout(Self()); }

platform::async::Task<RequestStatus> RewardTrackData::AbortTrack(bool useFree, std::uint32_t coins) {
    return Bodies::Abort(Self(), useFree, coins);
}

// The document is taken by value and moved on, so the coroutine owns it however long the read
// takes.
auto RewardTrackData::GetDefinition(RewardTrackRecord config) -> Read<Definition> {
    return Bodies::DefinitionOf(Self(), std::move(config));
}

auto RewardTrackData::GetActivationSetId() -> Read<std::optional<std::string>> {
    // Uses the plain read, so a missing record gives an absent id with success, and the lambda has
    // to check for null itself.
    return GetResponseFieldAsync([](const ResponsePtr& record) { return record ? record->ActivationSetId : std::nullopt; });
}

auto RewardTrackData::GetActivationSet(RewardTrackRecord config) -> Read<ActivationSet> {
    return Bodies::SetOf(Self(), std::move(config));
}

auto RewardTrackData::HasActivationSetWithType(RewardTrackRecord config, ActivationSetType type) -> Read<bool> {
    return Bodies::HasSetType(Self(), std::move(config), type);
}

auto RewardTrackData::HasDefinitionId(std::string definitionId) -> Read<bool> {
    // The id is moved into the lambda because the read may finish after this call has returned.
    // The safe read spares the null check, and a record without a definition id compares as false.
    return GetSafeResponseFieldAsync(
        [definitionId = std::move(definitionId)](const ResponsePtr& record) { return record->DefinitionId == definitionId; });
}

auto RewardTrackData::GetManagerLevelProgressDataContainerAsync(RewardTrackRecord config)
    -> Read<progress::ManagerLevelProgressDataContainer> {
    return Bodies::Progress(Self(), std::move(config));
}

auto RewardTrackData::GetRewardTrackDataContainerAsync(TrackConfigs config) -> Read<records::RewardTrackDataContainer> {
    return Bodies::Container(Self(), std::move(config));
}

}  // namespace client_data::rewards::cache

KLD_CACHE_ID_DATA(, ::client_data::rewards::cache::RewardTrackResponse);
