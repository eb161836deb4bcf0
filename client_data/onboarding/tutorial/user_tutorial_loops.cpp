/*
 * Works out which state a user's tutorial loops are in and writes loop states back to the
 * game-account service. The reads take the user's onboarding data, find the stored loop of a type
 * and, when asked to check, report its state only while the requirement of that type holds, else
 * INACTIVE. Requirements are read from the shop, inventory, club, matches, team, reward tracks and
 * the user; a failed read counts as not met, except NotFound for an active upgrade. The write puts
 * the service's answer into the user's cache unless all caches were cleared after it began.
 */
#include "client_data/onboarding/tutorial/user_tutorial_loops.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "client_data/club/club_manager.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/shop/cache/shop_data.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/platform/account_extensions.h"
#include "network/core/enums/game_account.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/game_account/onboarding_data.h"
#include "network/messages/shop/shop_purchase.h"
#include "network/routing/services/game_account_routing.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace client_data::onboarding {

namespace {

using Enum::Services::GameAccount::TutorialLoopTypeExtensions;
using Enum::Services::GameAccount::TutorialState;
using network::core::status::RequestStatusCode;
using RequestStatus = UserTutorialLoops::RequestStatus;
using Account = UserTutorialLoops::Account;
using LoopConfigs = UserTutorialLoops::LoopConfigs;
using Records = UserTutorialLoops::Records;
using StoredLoop = UserTutorialLoops::StoredLoop;
using StoredLoops = UserTutorialLoops::StoredLoops;
using User = UserTutorialLoops::User;
template <class T>
using Task = UserTutorialLoops::Task<T>;
template <class T>
using StatusAnd = UserTutorialLoops::StatusAnd<T>;

using platform::errors::Need;

using Onboarding = std::shared_ptr<Message::Services::GameAccount::OnboardingData>;

// Null when the onboarding data, its tutorial or the list is missing. The callers treat null like
// an empty list, so each type then counts as not stored.
StoredLoops LoopsOf(const Onboarding& onboarding) {
    return onboarding && onboarding->Tutorial ? onboarding->Tutorial->Loops : nullptr;
}

// No value when the settings lack the account, onboarding or tutorial part;
// GetCanOverrideCurrentLoop then answers false for any type.
LoopConfigs ConfiguredLoops(const TutorialSettings& settings) {
    const auto account = Config::AccountConfigExtensions::AccountConfig(settings);
    if (!account || !account->Onboarding || !account->Onboarding->Tutorial) return std::nullopt;
    return Config::AccountExtensions::AllLoops(*account->Onboarding->Tutorial);
}

// Null entries are skipped, and if a type is stored twice the first one wins. The result shares
// the stored loop and is not a copy of it.
StoredLoop FirstStored(const StoredLoops& loops, TutorialLoopType type) {
    if (!loops) return nullptr;
    for (const StoredLoop& loop : *loops) {
        if (loop && loop->Type == type) return loop;
    }
    return nullptr;
}

// A missing facility counts as locked.
bool Unlocked(const std::shared_ptr<Message::Services::Club::FacilityDataBase>& facility) {
    return facility && facility->Unlocked();
}

// ---- the requirement reads, each of the signed-in user's data ----

Task<bool> FreeOfferListed() {
    // The local pointer lives in the coroutine's frame, so the shop stays alive across the wait.
    // The reads below hold their sources in the same way.
    const std::shared_ptr<shop::ShopData> shop = shop::ShopData::MyShop();
    if (!shop) co_return false;
    const auto read = co_await shop->GetOffers();
    if (read.first.IsFail() || !read.second) co_return false;
    // A game-currency price of 0, not the shop's own free-offer rule.
    co_return std::any_of(read.second->begin(), read.second->end(), [](const auto& offer) {
        // Each link is tested before the next is followed. An offer without a game-currency price
        // is passed over and does not count as costing 0.
        return offer && offer->Purchase && offer->Purchase->GameCurrency && offer->Purchase->GameCurrency->Price == 0;
    });
}

Task<bool> PackOwned() {
    const std::shared_ptr<inventory::InventoryManager> inventory = inventory::InventoryManager::MyInventory();
    if (!inventory) co_return false;
    const auto read = co_await inventory->GetPacks();
    co_return read.first.IsSuccess() && !read.second.empty();
}

Task<bool> AcademyUnlocked() {
    const std::shared_ptr<club::ClubData> club = club::ClubManager::MyClub();
    if (!club) co_return false;
    const auto read = co_await club->GetAcademyFacility();
    co_return read.first.IsSuccess() && Unlocked(read.second);
}

Task<bool> TransferFacilityUnlocked() {
    const std::shared_ptr<club::ClubData> club = club::ClubManager::MyClub();
    if (!club) co_return false;
    const auto read = co_await club->GetTransferFacility();
    co_return read.first.IsSuccess() && Unlocked(read.second);
}

// The requirement is the absence of an upgrade, so this read cannot treat all failures alike as
// the others do.
Task<bool> NothingUpgrading() {
    const std::shared_ptr<club::ClubData> club = club::ClubManager::MyClub();
    if (!club) co_return false;
    const club::ClubData::ActiveUpgrade read = co_await club->GetActiveUpgradeFacility();
    const RequestStatus& status = std::get<0>(read);
    // An upgrade under way ends the check, whatever the status says.
    if (std::get<2>(read)) co_return false;
    // NotFound is the answer for having no active upgrade, so it meets the requirement. Any other
    // failure leaves the matter open and counts as not met.
    co_return status.IsSuccess() || status.Code() == RequestStatusCode::NotFound;
}

Task<bool> LeagueMatchWaiting() {
    const auto matches = match::cache::MatchManager::MyUnfinishedLeagueMatches();
    if (!matches) co_return false;
    const auto read = co_await matches->GetFirstResponseAsync();
    co_return read.first.IsSuccess() && read.second;
}

// The settings are taken by value because a coroutine keeps its own copy of such parameters; a
// reference could dangle once the caller has gone on during the wait.
Task<bool> InQualificationLeague(TutorialSettings settings) {
    const std::shared_ptr<team::data::TeamData> team = team::data::TeamManager::MyTeam();
    if (!team) co_return false;
    const auto read = co_await team->IsInQualificationLeague(settings);
    co_return read.first.IsSuccess() && read.second;
}

Task<bool> FreeAnalysisAvailable(TutorialSettings settings) {
    const std::shared_ptr<team::data::TeamData> team = team::data::TeamManager::MyTeam();
    if (!team) co_return false;
    const auto read = co_await team->GetPlayerWithAvailableFreeAnalysis(settings);
    // A successful read is not enough: the list must exist and hold at least one player.
    co_return read.first.IsSuccess() && read.second && !read.second->empty();
}

Task<bool> SpecialAbilityClaimable(TutorialSettings settings) {
    const std::shared_ptr<team::data::TeamData> team = team::data::TeamManager::MyTeam();
    if (!team) co_return false;
    const auto read = co_await team->GetPlayersWithClaimableSpecialAbility(settings);
    co_return read.first.IsSuccess() && read.second && !read.second->empty();
}

Task<bool> MissionsListed(TutorialSettings settings) {
    const auto tracks = rewards::cache::RewardManager::MyRewardTracks();
    if (!tracks) co_return false;
    const auto read = co_await tracks->GetManyRewardTrackDataContainersAsync(settings, false, false);
    co_return read.first.IsSuccess() && read.second && !read.second->empty();
}

// Asks the user it is given, where the other requirement reads look up the signed-in user's data
// themselves.
Task<bool> PromotionAvailable(User user) {
    const auto read = co_await user->GetQualificationPromotionAwailable();
    co_return read.first.IsSuccess() && read.second;
}

// Not a coroutine: it starts the one read that belongs to the type and hands its task back.
// Reference parameters are fine here because the reads take their own copies before the first
// wait.
Task<bool> Requirement(const User& user, const TutorialSettings& settings, TutorialLoopType type) {
    switch (type) {
        case TutorialLoopType::CLAIM_PACK: return FreeOfferListed();
        case TutorialLoopType::OPEN_PACK: return PackOwned();
        case TutorialLoopType::SIGN_ACADEMY_PLAYER: return AcademyUnlocked();
        case TutorialLoopType::UPGRADE_ARENA: return NothingUpgrading();
        case TutorialLoopType::EXPLAIN_HOME: return LeagueMatchWaiting();
        case TutorialLoopType::SELECT_MATCH_CARD: return InQualificationLeague(settings);
        case TutorialLoopType::ANALYZE_PLAYER: return FreeAnalysisAvailable(settings);
        case TutorialLoopType::EXPLAIN_MISSIONS: return MissionsListed(settings);
        case TutorialLoopType::EXPLAIN_TRANSFER_FACILITY: return TransferFacilityUnlocked();
        case TutorialLoopType::EXPLAIN_PROMOTION: return PromotionAvailable(user);
        case TutorialLoopType::CLAIM_SPECIAL_ABILITY: return SpecialAbilityClaimable(settings);
        // A type without a case has no requirement, so its stored state comes through unchanged. A
        // new type with a requirement needs its own case above.
        default: return Task<bool>::FromResult(true);
    }
}

// The stored state plays no part in the choice: an OPEN_PACK loop stored as FINISHED also shows as
// INACTIVE while the user owns no pack. The stored loop itself is not changed.
TutorialLoopState StoredOrInactive(const StoredLoop& loop, bool holds) {
    return holds ? loop->State : TutorialLoopState::INACTIVE;
}

// The resolved state with the check, else the stored one.
Task<TutorialLoopState> StateOf(User user, TutorialSettings settings, StoredLoop loop, bool checkRequirements) {
    // Without the check no requirement read is started, so this path waits for nothing.
    if (!checkRequirements) co_return loop->State;
    co_return co_await UserTutorialLoops::ResolveTutorialLoopState(std::move(user), std::move(settings), std::move(loop));
}

}  // namespace

// False without configurations or without an entry for the type. Whether the loop is stored for
// the user makes no difference.
bool UserTutorialLoops::GetCanOverrideCurrentLoop(const LoopConfigs& loopConfigs, TutorialLoopType type) {
    if (!loopConfigs) return false;
    const std::int32_t index =
        loopConfigs->IndexOf([type](const std::shared_ptr<Config::TutorialLoopValues>& loop) { return loop && loop->Type == type; });
    // A negative index means no entry was found, so it has to be tested before Item is called.
    return index >= 0 && loopConfigs->Item(index)->CanOverrideCurrentLoop;
}

Task<bool> UserTutorialLoops::CheckTutorialRequirements(User user, TutorialSettings settings, StoredLoop tutorialLoop) {
    Need(user, "user");
    // Both arguments go through Need before a read is chosen, so Requirement can rely on them.
    const TutorialLoopType type = Need(tutorialLoop, "tutorialLoop").Type;
    const Task<bool> reading = Requirement(user, settings, type);
    co_return co_await reading;
}

Task<TutorialLoopState> UserTutorialLoops::ResolveTutorialLoopState(User user, TutorialSettings settings,
                                                                    StoredLoop tutorialLoop) {
    // The loop is copied and not moved, because its state is read again after the wait; the user
    // and the settings are not needed any more.
    const Task<bool> checking = CheckTutorialRequirements(std::move(user), std::move(settings), tutorialLoop);
    const bool holds = co_await checking;
    co_return StoredOrInactive(tutorialLoop, holds);
}

Task<TutorialLoopDataContainer> UserTutorialLoops::CreateTutorialLoopData(User user, TutorialSettings settings,
                                                                          StoredLoops loops, LoopConfigs loopConfigs,
                                                                          TutorialLoopType type, bool checkRequirements) {
    Need(user, "user");
    // Worked out before the stored loop is looked up, since both the stored and the unstored
    // record carry it.
    const bool canOverrideCurrent = GetCanOverrideCurrentLoop(loopConfigs, type);
    const StoredLoop stored = FirstStored(loops, type);
    // A type that is not stored is INACTIVE whatever its requirement says, so no requirement read
    // is started even with the check on.
    if (!stored) co_return TutorialLoopDataContainer(type, TutorialLoopState::INACTIVE, canOverrideCurrent);
    const TutorialLoopState state = co_await StateOf(std::move(user), std::move(settings), stored, checkRequirements);
    co_return TutorialLoopDataContainer(type, state, canOverrideCurrent);
}

// Works on an account the caller already holds, so the onboarding data is not read again. A null
// account, or one without onboarding data, gives an INACTIVE record.
Task<TutorialLoopDataContainer> UserTutorialLoops::GetTutorialLoop(User user, TutorialSettings settings, Account response,
                                                                   TutorialLoopType type, bool checkRequirements) {
    // The configurations are taken out before the settings are moved. Written inside the call they
    // could be read from settings already moved from, as C++ leaves the order of arguments open.
    LoopConfigs configs = ConfiguredLoops(settings);
    StoredLoops loops = LoopsOf(response ? response->Onboarding : nullptr);
    return CreateTutorialLoopData(std::move(user), std::move(settings), std::move(loops), std::move(configs), type,
                                  checkRequirements);
}

Task<StatusAnd<TutorialLoopDataContainer>> UserTutorialLoops::GetTutorialLoop(User user, TutorialSettings settings,
                                                                              TutorialLoopType type,
                                                                              bool checkRequirements) {
    auto read = co_await Need(user, "user").GetOnboardingData();
    // A failed read gives its own status together with the empty record.
    if (read.first.IsFail()) co_return StatusAnd<TutorialLoopDataContainer>(std::move(read.first), {});
    // Taken out first, as the settings are moved in the next statement.
    LoopConfigs configs = ConfiguredLoops(settings);
    const TutorialLoopDataContainer record = co_await CreateTutorialLoopData(
        std::move(user), std::move(settings), LoopsOf(read.second), std::move(configs), type, checkRequirements);
    co_return StatusAnd<TutorialLoopDataContainer>(std::move(read.first), record);
}

// Answers one record for each requested type, in the order given; a type named twice gets two
// records. The onboarding data is read once for all of them.
Task<StatusAnd<Records>> UserTutorialLoops::GetTutorialLoops(User user, TutorialSettings settings,
                                                             std::vector<TutorialLoopType> types,
                                                             bool checkRequirements) {
    auto read = co_await Need(user, "user").GetOnboardingData();
    // On failure the records are null, not an empty list, so callers must look at the status
    // first.
    if (read.first.IsFail()) co_return StatusAnd<Records>(std::move(read.first), nullptr);
    const StoredLoops loops = LoopsOf(read.second);
    const LoopConfigs configs = ConfiguredLoops(settings);
    auto records = std::make_shared<std::vector<TutorialLoopDataContainer>>();
    records->reserve(types.size());
    for (const TutorialLoopType type : types) {
        // One type after the other, which keeps the order. The user and the settings are copied
        // because the next round needs them again.
        records->push_back(co_await CreateTutorialLoopData(user, settings, loops, configs, type, checkRequirements));
    }
    co_return StatusAnd<Records>(std::move(read.first), std::move(records));
}

// Lists the stored loops first, in stored order and with duplicates kept, then the types that are
// not stored, in the order of Values. With only OPEN_PACK stored, its record comes first and
// CLAIM_PACK follows among the INACTIVE ones.
Task<StatusAnd<Records>> UserTutorialLoops::GetTutorialLoopsAsync(User user, TutorialSettings settings,
                                                                  bool checkRequirements) {
    auto read = co_await Need(user, "user").GetOnboardingData();
    if (read.first.IsFail()) co_return StatusAnd<Records>(std::move(read.first), nullptr);
    const StoredLoops loops = LoopsOf(read.second);
    const LoopConfigs configs = ConfiguredLoops(settings);
    auto records = std::make_shared<std::vector<TutorialLoopDataContainer>>();
    if (loops) {
        // The list is iterated across waits, so the local `loops` has to keep it alive until the
        // end.
        for (const StoredLoop& loop : *loops) {
            if (!loop) continue;
            const TutorialLoopState state = co_await StateOf(user, settings, loop, checkRequirements);
            records->emplace_back(loop->Type, state, GetCanOverrideCurrentLoop(configs, loop->Type));
        }
    }
    for (const TutorialLoopType type : TutorialLoopTypeExtensions::Values) {
        // Skips what the first pass has already listed. The remaining types are INACTIVE without a
        // requirement read.
        if (FirstStored(loops, type)) continue;
        records->emplace_back(type, TutorialLoopState::INACTIVE, GetCanOverrideCurrentLoop(configs, type));
    }
    co_return StatusAnd<Records>(std::move(read.first), std::move(records));
}

Task<StatusAnd<bool>> UserTutorialLoops::HasTutorialLoopWithState(User user, TutorialSettings settings,
                                                                  TutorialLoopState state, bool checkRequirements) {
    auto read = co_await Need(user, "user").GetOnboardingData();
    if (read.first.IsFail()) co_return StatusAnd<bool>(std::move(read.first), false);
    const StoredLoops loops = LoopsOf(read.second);
    if (loops) {
        for (const StoredLoop& loop : *loops) {
            // Compares the stored state first, which saves requirement reads. For a state other
            // than INACTIVE this loses nothing, because resolving either keeps the stored state or
            // gives INACTIVE.
            if (!loop || loop->State != state) continue;
            if (!checkRequirements) co_return StatusAnd<bool>(std::move(read.first), true);
            const TutorialLoopState resolved = co_await ResolveTutorialLoopState(user, settings, loop);
            // With the check on, the first loop that keeps its state ends the search; one that
            // resolves to something else lets it go on.
            if (resolved == state) co_return StatusAnd<bool>(std::move(read.first), true);
        }
    }
    // Types without a stored loop count as INACTIVE, as in the other reads. One such type is
    // enough, so a user with nothing stored gets true here and false for other states.
    if (state == TutorialLoopState::INACTIVE) {
        const bool someUnstored = std::any_of(TutorialLoopTypeExtensions::Values.begin(),
                                              TutorialLoopTypeExtensions::Values.end(),
                                              [&loops](TutorialLoopType type) { return !FirstStored(loops, type); });
        co_return StatusAnd<bool>(std::move(read.first), someUnstored);
    }
    co_return StatusAnd<bool>(std::move(read.first), false);
}

Task<RequestStatus> UserTutorialLoops::SetTutorialLoops(User user, LoopEdits loops) {
    // Noted first: an answer that arrives after a logout stores nothing.
    const std::uint64_t generation = network::cache::registry::CacheManager::ClearAllGeneration();
    auto request = std::make_shared<Message::Services::GameAccount::TutorialLoopRequest>();
    // The user's key identifies the account in the request. The edits are passed on as given, so
    // an empty list is sent too.
    request->Identifier = Need(user, "user").Key();
    request->Loops = std::move(loops);
    const auto routing = network::routing::GameAccountRouting::Default();
    // Thrown before anything is sent, when no routing has been set up for the service.
    if (routing == nullptr) throw platform::errors::InvalidOperationError("No host is set for the game-account service");
    const auto write = routing->SetTutorialLoop(std::move(request));
    auto sending = write->SendUnwrapAsync();
    // Read by name: clang (the fuzz build) refuses a lambda capturing a structured binding.
    auto sent = co_await sending;
    RequestStatus& status = sent.first;
    const Account& answer = sent.second;
    // A success without an account stores nothing, yet its status is still returned.
    if (status.IsSuccess() && answer) {
        // If the caches were cleared after the generation was noted, for example by a logout while
        // the request was under way, the answer is dropped. Otherwise a signed-out user's account
        // would come back into the cache.
        network::cache::registry::CacheManager::StoreUnlessClearedSince(generation,
                                                                        [&user, &answer] { user->TrySetCache(answer); });
    }
    // `status` is a reference into `sent`, so a plain return would copy it; the move has to be
    // written out.
    co_return std::move(status);
}

// Two conditions can hold the tickets back, and each applies only if the client configuration
// requires it. Both pass when there is no onboarding data, so the answer is then true.
Task<StatusAnd<bool>> UserTutorialLoops::ShouldShowTickets(User user, TutorialSettings config1, ClientSettings config2) {
    const auto client = Config::ClientConfigExtensions::ClientConfig(config2);
    // Refers into the client configuration, which the local `client` keeps alive across the waits
    // below.
    const auto& tickets = Need(Need(client, "config2").Tickets, "config2.Tickets");
    auto read = co_await Need(user, "user").GetOnboardingData();
    if (read.first.IsFail()) co_return StatusAnd<bool>(std::move(read.first), false);
    const Onboarding& onboarding = read.second;
    const bool tutorialRunning = onboarding && onboarding->Tutorial && onboarding->Tutorial->State == TutorialState::ACTIVE;
    // The loop condition counts only while the tutorial is ACTIVE; in another tutorial state the
    // loop is not looked at.
    if (tickets.TutorialLoopCompletedRequired && tutorialRunning) {
        LoopConfigs configs = ConfiguredLoops(config1);
        // Built without the requirement check, so the stored state decides. With the check, a
        // FINISHED loop whose requirement no longer holds would read as INACTIVE and hide the
        // tickets.
        const TutorialLoopDataContainer loop =
            co_await CreateTutorialLoopData(std::move(user), std::move(config1), LoopsOf(onboarding),
                                            std::move(configs), tickets.TutorialLoopCompleted, false);
        // A loop that is not stored comes back as INACTIVE, so it also keeps the tickets hidden.
        if (loop.State() != TutorialLoopState::FINISHED) co_return StatusAnd<bool>(std::move(read.first), false);
    }
    // Tested apart from the tutorial's state, so a finished loop does not make up for onboarding
    // that is not completed.
    if (tickets.OnboardingMatchesPlayedRequired && onboarding && !onboarding->Completed()) {
        co_return StatusAnd<bool>(std::move(read.first), false);
    }
    co_return StatusAnd<bool>(std::move(read.first), true);
}

}  // namespace client_data::onboarding
