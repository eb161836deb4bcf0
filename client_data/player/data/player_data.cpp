/*
 * Reads one player's record through its keyed cache entry and derives values from it, such as
 * regenerated energy, the time to full energy and injury. Plain getters map one field of the safe
 * response, while reads with further steps run as coroutines in Bodies. A store stamps the device
 * clock, and the energy reads add regeneration from that stamp to the stored energy. The expiry
 * override picks the moment at which a stored response becomes stale. The one write, the special
 * slot change, stores the service's answer under the clear-all guard.
 */
#include "client_data/player/data/player_data.h"

#include <algorithm>
#include <string>
#include <vector>

#include "client_data/player/data/player_calls.h"
#include "client_data/player/data/player_manager.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/simulator/simulator_player.h"
#include "network/config/values/shared_extensions.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/player/player_extensions.h"
#include "network/messages/player/formation_status.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"

namespace client_data::player::data {

namespace {

using ExpiryTime = network::cache::conditions::CachedConditionDateTime<PlayerResponse>;
using network::cache::conditions::CachedConditionDateTimeType;
using network::cache::registry::CacheManager;
using network::core::time::ServerTime;
using PlayerStatusEffect = ::Enum::Services::Player::PlayerStatusEffect;

// One request covers all the ids. Without a host, Routing() throws before a request is made.
std::shared_ptr<detail::PlayersRequest> FetchPlayers(const std::vector<std::string>& ids) {
    return detail::WithAliases(detail::Routing()->GetPlayer(std::make_shared<std::vector<std::string>>(ids), true));
}

// The Resources section the energy rules read; a configuration without it cannot be used.
const ::Config::ResourceValues& ResourcesOf(const PlayerData::PlayerConfigs& config) {
    // The result refers into the document, and this local pointer ends with the function, so the
    // configuration behind `config` must keep the document alive. Both callers copy the number
    // they need in the same statement.
    const std::shared_ptr<const ::Config::PlayerConfig> document = ::Config::PlayerConfigExtensions::PlayerConfig(config);
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    if (!document->Resources) throw platform::errors::InvalidOperationError("PlayerConfig has no Resources section");
    return *document->Resources;
}

const ::Config::ConfigSegmentedLinear& EnergyEffectOf(const PlayerData::EnergyConfigs& config) {
    const std::shared_ptr<const ::Config::SimulatorConfig> document =
        ::Config::SimulatorConfigExtensions::SimulatorConfig(config);
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    // A missing Player section and a missing curve give the same error, so the message names the
    // whole path.
    if (!document->Player || !document->Player->EnergyEffect) {
        throw platform::errors::InvalidOperationError("SimulatorConfig has no Player.EnergyEffect curve");
    }
    return *document->Player->EnergyEffect;
}

// Injured goes through the list without a null check and relies on this replacement. `response`
// itself must not be null.
PlayerData::StatusEffects EffectsOrEmpty(const std::shared_ptr<PlayerResponse>& response) {
    if (response->StatusEffects) return response->StatusEffects;
    return std::make_shared<std::vector<std::shared_ptr<StatusEffectData>>>();
}

// Lets the constructor accept a null response, which then gives an entry without an identifier.
std::optional<std::string> IdOf(const std::shared_ptr<PlayerResponse>& response) {
    return response ? response->Identifier : std::nullopt;
}

}  // namespace

// The bodies are static and take `self` by value because a coroutine copies its parameters into
// its frame. The record therefore survives each wait even if the caller drops its last pointer
// meanwhile.
struct PlayerData::Bodies {
    using Result = PlayerData::Result;

    static Read<float> Energy(std::shared_ptr<PlayerData> self, PlayerConfigs config) {
        Task<Result> reading = self->GetSafeResponseAsync();
        const auto [status, response] = co_await reading;
        // The configuration is read only after a successful read, so a missing section throws
        // nothing when the read has failed.
        if (status.IsFail()) co_return std::pair<RequestStatus, float>(status, 0.0f);
        co_return std::pair<RequestStatus, float>(
            status, self->CalculateEnergyBasedOnRegen(config, static_cast<float>(response->Energy)));
    }

    static Read<float> EffectiveEnergy(std::shared_ptr<PlayerData> self, EnergyConfigs config) {
        // The pair of documents converts to the player-only form that Energy takes; the simulator
        // document is needed only for the curve.
        Task<std::pair<RequestStatus, float>> reading = Energy(self, config);
        const auto [status, energy] = co_await reading;
        // The failing 0 skips the curve, which could turn it into another number.
        if (status.IsFail()) co_return std::pair<RequestStatus, float>(status, energy);
        co_return std::pair<RequestStatus, float>(status,
                                                  ::Config::SharedExtensions::Evaluate(EnergyEffectOf(config), energy));
    }

    static Read<TimeSpan> TimeToMaxEnergy(std::shared_ptr<PlayerData> self, PlayerConfigs config) {
        Task<Result> reading = self->GetSafeResponseAsync();
        const auto [status, response] = co_await reading;
        if (status.IsFail()) co_return std::pair<RequestStatus, TimeSpan>(status, TimeSpan::Zero());
        const double regenPerDay = ResourcesOf(config).EnergyRegenPerDay;
        // Written as a negated comparison so that NaN is refused too; `<= 0.0` would let it
        // through to the division.
        if (!(regenPerDay > 0.0)) {
            throw platform::errors::OverflowError(platform::text::Format(
                "The time to full energy has no value: EnergyRegenPerDay is {0}", regenPerDay));
        }
        // With 0.4 stored, 0.5 regenerated per day and 12 hours since the store, energy is 0.65
        // and 0.35 is missing, which takes 0.35 / 0.5 = 0.7 days. The cap at 1 keeps the missing
        // part from going below zero.
        const float missing = 1.0f - self->CalculateEnergyBasedOnRegen(config, static_cast<float>(response->Energy));
        co_return std::pair<RequestStatus, TimeSpan>(status, TimeSpan::FromDays(missing / regenPerDay));
    }

    static Read<bool> Injured(std::shared_ptr<PlayerData> self) {
        Task<std::pair<RequestStatus, StatusEffects>> reading = self->GetStatusEffects();
        const auto [status, effects] = co_await reading;
        // The status needs no check first: a failed read brings an empty list, so the answer is
        // false beside the failing status.
        const bool injured = std::ranges::any_of(*effects, [](const std::shared_ptr<StatusEffectData>& effect) {
            return effect && effect->Type == PlayerStatusEffect::INJURED;
        });
        co_return std::pair<RequestStatus, bool>(status, injured);
    }

    static Task<RequestStatus> ChangeSpecialSlot(std::shared_ptr<PlayerData> self, SpecialFormationSlot slot) {
        // Taken before the first wait, so a clear during either the read or the change is noticed.
        // Taken after the read, it would already include a clear that happened during the read.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        Task<Result> reading = self->GetResponseAsync();
        const auto [readStatus, response] = co_await reading;
        if (readStatus.IsFail()) co_return readStatus;

        using ChangeRequest = ::Message::Services::Player::PlayerFormationChangeRequest;
        auto special = std::make_shared<ChangeRequest::PlayerSpecialFormationSlotChange>();
        special->Identifier = self->Key();
        special->Slot = slot;
        auto change = std::make_shared<ChangeRequest>();
        // Two identifiers are in play: the request carries the owner's, the slot entry above
        // carries the player's.
        change->Identifier = response->Owner;
        // The ordinary slot changes are sent as an empty list, not as null; the special list below
        // holds exactly one entry.
        change->FormationSlotChanges = std::make_shared<std::vector<std::shared_ptr<ChangeRequest::PlayerFormationSlotChange>>>();
        change->SpecialFormationSlotChanges =
            std::make_shared<std::vector<std::shared_ptr<ChangeRequest::PlayerSpecialFormationSlotChange>>>(1, special);

        const std::shared_ptr<detail::PlayersRequest> request = detail::WithAliases(detail::Routing()->ChangeFormation(change));
        Task<detail::PlayersRequest::Result> sending = request->SendUnwrapAsync();
        const auto [status, players] = co_await sending;
        // The guard's answer is not passed on, so the caller gets the change's success even when a
        // clear kept the players from being stored.
        if (status.IsSuccess()) detail::StorePlayersUnlessClearedSince(generation, players);
        co_return status;
    }
};

PlayerData::PlayerData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
                       bool requestImmediately)
    : Base(c, std::move(identifier), requestImmediately) {}

// `response` is copied, not moved, because IdOf reads the same pointer and the order in which
// arguments are evaluated is not fixed.
PlayerData::PlayerData(const network::cache::entry::EntryConstruction& c, std::shared_ptr<PlayerResponse> response)
    : Base(c, IdOf(response), response, GetResponseByRequestData()) {}

// Works only once a shared pointer owns the record, so the constructors cannot call it.
std::shared_ptr<PlayerData> PlayerData::Self() { return std::static_pointer_cast<PlayerData>(shared_from_this()); }

PlayerData::GetResponseByRequestData PlayerData::DefaultComm() const { return GetResponseByRequestData::Of(&FetchPlayers); }

std::shared_ptr<PlayerResponse> PlayerData::OnCacheResponse(const std::shared_ptr<PlayerResponse>& oldResponse,
                                                            const std::shared_ptr<PlayerResponse>& newResponse) {
    std::shared_ptr<PlayerResponse> stored = Base::OnCacheResponse(oldResponse, newResponse);
    // When the base returns null the earlier stamp stays. Relaxed order covers this one number and
    // does not order it against the response.
    if (stored) lastEnergyUpdateTicks_.store(DateTime::UtcNow().Ticks(), std::memory_order_relaxed);
    return stored;
}

// Gathers expiry candidates and falls back to the base rule when the response is null or gives
// none. For an unowned recruit whose analysis ends in ten minutes, the one-minute candidate wins.
auto PlayerData::CreateUpdatedConditionData(std::shared_ptr<PlayerResponse> response) -> Task<ConditionData> {
    if (!response) return Base::CreateUpdatedConditionData(std::move(response));
    // The earliest candidate wins.
    std::optional<DateTime> expiry;
    const auto candidate = [&expiry](DateTime time) {
        if (!expiry || time < *expiry) expiry = time;
    };
    // A response without Analysis reads as an analysis without progress.
    if (response->Analysis && response->Analysis->Progress && response->Timestamp <= response->Analysis->Progress->End) {
        // An End before the response's own Timestamp is left out, since it had passed when the
        // answer was made and would let each new answer expire at once.
        candidate(response->Analysis->Progress->End);
    }
    // An unowned recruit is shown to several users and may be signed at any time.
    const auto& recruit = response->AcademyRecruitResponse;
    if (recruit && recruit->UserIds && !recruit->UserIds->empty() && !response->Owner) {
        // Uses the server clock because this time is compared with the analysis End and later
        // checked against server time.
        candidate(ServerTime::UtcNow() + TimeSpan::FromMinutes(1));
    }
    if (!expiry) return Base::CreateUpdatedConditionData(std::move(response));
    return ConditionData::Create(ExpiryTime::ExpirationTime(*expiry, CachedConditionDateTimeType::SERVER_UTC_NOW), false)
        .AsTask();
}

// ---- energy ----

auto PlayerData::GetEnergy(PlayerConfigs config) -> Read<float> { return Bodies::Energy(Self(), std::move(config)); }

auto PlayerData::GetEffectiveEnergy(EnergyConfigs config) -> Read<float> {
    return Bodies::EffectiveEnergy(Self(), std::move(config));
}

auto PlayerData::GetTimeToMaxEnergy(PlayerConfigs config) -> Read<TimeSpan> {
    return Bodies::TimeToMaxEnergy(Self(), std::move(config));
}

float PlayerData::CalculateEnergyBasedOnRegen(const PlayerConfigs& config, float baseEnergy) const {
    return CalculateEnergyBasedOnRegen(config, baseEnergy, LastEnergyUpdate());
}

float PlayerData::CalculateEnergyBasedOnRegen(const PlayerConfigs& config, float baseEnergy,
                                              DateTime lastEnergyUpdate) {
    const double regenPerDay = ResourcesOf(config).EnergyRegenPerDay;
    // No match was played while the clock went back: nothing is lost.
    const double days = std::max(0.0, (DateTime::UtcNow() - lastEnergyUpdate).TotalDays());
    // Two days at 0.3 per day on a base of 0.7 come to 1.3 and are cut to 1. The product is formed
    // in double and narrowed only for the sum.
    return std::min(1.0f, static_cast<float>(days * regenPerDay) + baseEnergy);
}

DateTime PlayerData::LastEnergyUpdate() const noexcept {
    // The atomic keeps bare ticks, so the UTC kind is put back here.
    return DateTime(lastEnergyUpdateTicks_.load(std::memory_order_relaxed), platform::time::DateTimeKind::Utc);
}

// ---- records ----

std::shared_ptr<PlayerRecords> PlayerData::GetRecordsUnsafe(const PlayerResponse& response, PlayerStatType type) {
    // This check comes before the choice of type, so it also decides for LIFETIME, whose records
    // lie outside the season groups.
    if (!response.SeasonRecords || response.SeasonRecords->empty() || !response.SeasonRecords->front()) return nullptr;
    const auto& group = response.SeasonRecords->front();
    // Without a default label a compiler can warn when a new type has no case; a value outside the
    // enum falls through to the null below.
    switch (type) {
        // This is the response's own object, not a copy, so changing it would change the response
        // as well.
        case PlayerStatType::LIFETIME: return response.Records;
        case PlayerStatType::SEASONAL_ALL: return ::Config::PlayerExtensions::CombinedRecords(group);
        case PlayerStatType::SEASONAL_LEAGUE: return group->RecordsLeague;
        case PlayerStatType::SEASONAL_CHALLENGE: return group->RecordsChallenge;
    }
    return nullptr;
}

std::shared_ptr<PlayerRecords> PlayerData::GetRecords(const PlayerResponse& response, PlayerStatType type) {
    std::shared_ptr<PlayerRecords> records = GetRecordsUnsafe(response, type);
    return records ? records : PlayerRecords::Create();
}

// ---- status effects, slots, academy ----

auto PlayerData::GetStatusEffects() -> Read<StatusEffects> { return GetSafeResponseFieldAsync(&EffectsOrEmpty); }

auto PlayerData::IsInjured() -> Read<bool> { return Bodies::Injured(Self()); }

// The field readers here and in the next two getters use the response without a null check and
// rely on the safe read to supply one.
auto PlayerData::GetTeamFormationSlot() -> Read<FormationSlot> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& response) { return response->FormationSlot; });
}

// Unlike the status effects, a missing list is not replaced by an empty one, so callers must check
// for null.
auto PlayerData::GetSpecialFormationSlots() -> Read<SpecialFormationSlots> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& response) { return response->SpecialFormationSlots; });
}

auto PlayerData::IsAcademyPlayer() -> Read<bool> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& response) { return response->IsAcademyPlayer(); });
}

Task<RequestStatus> PlayerData::SetSpecialFormationSlot(SpecialFormationSlot slot) {
    return Bodies::ChangeSpecialSlot(Self(), slot);
}

// ---- scout reservation ----

std::shared_ptr<IScoutReservation> PlayerData::ScoutReservation() const {
    // The pointer is copied under the lock, so the caller can go on using the reservation after
    // another thread has replaced it.
    std::lock_guard lock(scoutLock_);
    return scoutReservation_;
}

void PlayerData::SetScoutReservation(std::shared_ptr<IScoutReservation> reservation) {
    std::lock_guard lock(scoutLock_);
    // Passing null clears the reservation. The earlier one is released while the lock is held, so
    // its destructor must not call this player's reservation methods: the mutex is not recursive.
    scoutReservation_ = std::move(reservation);
}

}  // namespace client_data::player::data

// The header uses the same macro with `extern`; with that argument empty this is the definition,
// so it belongs in one source file only.
KLD_CACHE_ID_DATA(, ::client_data::player::data::PlayerResponse);
