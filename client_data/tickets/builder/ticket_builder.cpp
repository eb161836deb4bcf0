/*
 * Turns club and squad state into home screen tickets. AddAllTickets runs the sources one after
 * another, and each offers its findings to TryAdd, which filters them through the snoozes and the
 * ticket configuration into the weighted list. The player source works in two phases: per-player
 * offers first compete for one slot per ticket kind, and the winners reach TryAdd after the whole
 * squad has been read. Build then orders and trims what was accepted and serializes the snoozes
 * that took effect, so it has to run after the sources.
 */
#include "client_data/tickets/builder/ticket_builder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <tuple>

#include "client_data/club/club_data.h"
#include "client_data/club/club_manager.h"
#include "client_data/club/my_club.h"
#include "client_data/club/player_transfer_auction_data.h"
#include "client_data/club/scout_data.h"
#include "client_data/facilities/training/recommended_players_training.h"
#include "client_data/inventory/cache/card_data.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/player/data/owned_player_data.h"
#include "client_data/player/data/player_data.h"
#include "client_data/player/extensions/player_rules_extensions.h"
#include "client_data/team/data/my_team.h"
#include "client_data/team/data/team_manager.h"
#include "common/logging/logger.h"
#include "network/config/club/transfer_values.h"
#include "network/config/economy/ticket.h"
#include "network/core/enums/enum_extensions.h"
#include "network/message_rules/club/facility_rules.h"
#include "network/message_rules/club/facility_values.h"
#include "network/message_rules/club/training_rules.h"
#include "network/messages/club/facility_records.h"
#include "network/rules/tickets/ticket_utils.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace client_data::tickets::builder {

namespace {

using common::logging::Logger;
using network::core::enums::EnumExtensions;
using platform::errors::Need;
using records::TicketDataContainer;
using FacilityType = ::Enum::Services::Club::FacilityType;
using ArenaUpgradeType = ::Enum::Services::Club::ArenaUpgradeType;
using TargetType = ::Enum::Services::InventoryItem::TrainingCardTargetType;
using TicketType = ::Enum::Services::Inbox::TicketType;
using Facility = std::shared_ptr<::Message::Services::Club::FacilityDataBase>;
using ClubRecord = ::Message::Services::Club::ClubRecord;
namespace Club = ::Message::Services::Club;

// A facility with its type, in the order the tickets look at them.
struct TypedFacility {
    FacilityType type;
    Facility facility;
};

// A missing facility counts as locked, so a caller may dereference the pointer once this has
// returned true.
bool IsUnlocked(const Facility& facility) {
    return facility && facility->Unlocked();
}

// Whether `end` lies within the reminder window of `values`.
bool InReminderWindow(const ::Config::TicketValues& values, platform::time::DateTime end, bool& finished) {
    // ProgressTickets fills both flags in one call: the in-progress one becomes the result, and
    // `finished` travels back through the reference for callers that treat an elapsed end
    // differently.
    bool inProgress = false;
    network::rules::TicketUtils::ProgressTickets(values, end, finished, inProgress);
    return inProgress;
}

// The arena upgrade type a facility ticket names: the arena's, FAST_FOOD for
// every other facility and where no sub-upgrade applies.
ArenaUpgradeType TypeOf(const std::shared_ptr<::Config::ArenaFacilityUpgrade>& upgrade) {
    return upgrade ? upgrade->Type : ArenaUpgradeType::FAST_FOOD;
}

}  // namespace

// ---- PlayerTicketData ----

void TicketBuilder::PlayerTicketData::UpdateRecommendAnalysis(std::int32_t step, TicketFactory ticket) {
    // Strictly smaller, so offers of steps 3, 2 and 2 leave the second one in place. The factory
    // is stored without being run; AddPlayerTickets runs the survivor's, so a beaten offer never
    // reaches TryAdd.
    if (!recommendedAnalysis || step < recommendedAnalysis->value)
        recommendedAnalysis = Candidate<std::int32_t>{std::move(ticket), step};
}

// Same contest as for the analysis step, on energy: the first offer fills the empty slot, and
// later ones must be strictly lower.
void TicketBuilder::PlayerTicketData::UpdateLowEnergy(double energy, TicketFactory ticket) {
    if (!lowEnergy || energy < lowEnergy->value) lowEnergy = Candidate<double>{std::move(ticket), energy};
}

void TicketBuilder::PlayerTicketData::UpdateLowMorale(double morale, TicketFactory ticket) {
    if (!lowMorale || morale < lowMorale->value) lowMorale = Candidate<double>{std::move(ticket), morale};
}

// The parameters are taken by value because the coroutine suspends while cards are read;
// references could dangle by the time it resumes.
Task<RequestStatus> TicketBuilder::PlayerTicketData::UpdateAssignAbility(AbilityWish playerWantsAbility, double skill,
                                                                         CardTicketFactory ticket) {
    // Tested before the inventory is touched, so a player who cannot win costs no card read. An
    // equal skill does not replace the holder either.
    if (assignAbility && !(skill > assignAbility->value)) co_return RequestStatus::SUCCESS;
    // The optional tells "not read yet" from "read, no cards": an empty list is cached as well and
    // is not fetched again for the next player.
    if (!cachedAbilityAssignCards) {
        const std::shared_ptr<inventory::InventoryManager> inventory = inventory::InventoryManager::MyInventory();
        if (!inventory) throw platform::errors::InvalidOperationError("Nobody is signed in");
        Task<std::pair<RequestStatus, inventory::InventoryManager::CardList>> listing =
            inventory->GetAbilityAssignCards();
        const std::pair<RequestStatus, inventory::InventoryManager::CardList> cards = co_await listing;
        if (cards.first.IsFail()) co_return cards.first;
        // Collected in a local list and moved into the cache after the last card succeeds. A
        // failure halfway leaves the cache unset, so a partial card list can't be mistaken for the
        // full one.
        std::vector<AbilityCard> read;
        read.reserve(cards.second.size());
        for (const std::shared_ptr<inventory::CardData>& card : cards.second) {
            Task<std::pair<RequestStatus, inventory::CardData::Ability>> reading = card->GetSpecialAbilityAssign();
            const std::pair<RequestStatus, inventory::CardData::Ability> ability = co_await reading;
            if (ability.first.IsFail()) co_return ability.first;
            read.emplace_back(card->GetIdentifier(), ability.second);
        }
        cachedAbilityAssignCards = std::move(read);
    }
    // Without a predicate there is nothing to match against, and the current candidate stays as it
    // is. The cards have been cached by this point.
    if (!playerWantsAbility) co_return RequestStatus::SUCCESS;
    // There is no break, so each wanted card overwrites the one before. With cards A, B, C and a
    // player of skill 80 who wants A and C, the candidate ends as C at 80; a later player with 75
    // is turned away by the skill test. If no card is wanted, the earlier candidate survives.
    for (const AbilityCard& card : *cachedAbilityAssignCards) {
        if (!playerWantsAbility(card.second)) continue;
        // The lambda outlives this loop, so it holds its own shared pointer to the ability instead
        // of a reference into the cache.
        const Ability ability = card.second;
        // `ticket` is copied into the lambda, not moved, because a further matching card needs it
        // again. A card without an ability passes an empty identifier to the factory.
        assignAbility = Candidate<double>{
            [ticket, ability] { return ticket(ability ? ability->Identifier : std::optional<std::string>()); }, skill};
    }
    co_return RequestStatus::SUCCESS;
}

// ---- construction and offers ----

TicketBuilder::TicketBuilder(TicketConfigs ticketConfig, ClubConfigs clubConfig, PlayerConfigs playerConfig,
                             const SnoozeTexts& snoozingTickets)
    : ticketConfig_(std::move(ticketConfig)),
      clubConfig_(std::move(clubConfig)),
      playerConfig_(std::move(playerConfig)) {
    // A null list leaves the optional unset, and TryAdd reads that as "the caller has no list",
    // which switches on the default snoozes.
    if (!snoozingTickets) return;
    // Set before parsing, so an empty list, or one whose texts are all dropped, still counts as a
    // list and keeps the default snoozes off.
    snoozingTickets_.emplace();
    for (const std::string& text : *snoozingTickets) {
        Snooze snooze;
        if (!Snooze::TryDeserialize(text, snooze)) {
            Logger::LogError("Couldn't deserialize SnoozeDataContainer from {0}", text);
            continue;
        }
        if (snooze.SnoozeExpired()) continue;
        snoozingTickets_->push_back(std::move(snooze));
    }
}

// Raises instead of returning null, so callers dereference the result without a check of their
// own.
std::shared_ptr<const ::Config::TicketConfig> TicketBuilder::TicketDocument() const {
    const std::shared_ptr<const ::Config::TicketConfig>& document = ticketConfig_.Value2();
    if (!document) throw platform::errors::MakeArgumentNullError("TicketConfig");
    return document;
}

namespace {

// The first entry of a type wins when the configuration lists it twice. Null entries are skipped,
// and an absent list gives the same null result as an unknown type.
std::shared_ptr<const ::Config::TicketValues> FirstValues(const ::Config::TicketConfig& document, TicketType type) {
    if (!document.Tickets) return nullptr;
    for (const auto& values : *document.Tickets) {
        if (values && values->Type == type) return values;
    }
    return nullptr;
}

}  // namespace

// The throwing form of the lookup, for callers such as the reminder window checks that dereference
// the values at once and cannot go on without them.
std::shared_ptr<const ::Config::TicketValues> TicketBuilder::Config(TicketType type) {
    std::shared_ptr<const ::Config::TicketValues> values = FirstValues(*TicketDocument(), type);
    if (!values) throw platform::errors::InvalidOperationError("Sequence contains no matching element");
    return values;
}

// The snooze check comes before the configuration lookup. A snoozed ticket is therefore recorded
// in snoozedTickets_ even if its type is disabled or has no values, and its snooze carries over
// into Build's output. The result is true exactly when the ticket joined the weighted list.
bool TicketBuilder::TryAdd(Ticket ticket) {
    if (snoozingTickets_) {
        for (const Snooze& snooze : *snoozingTickets_) {
            // The first matching snooze settles it; later ones in the list are not consulted for
            // this ticket, so one rejected ticket records one snooze.
            if (!snooze.Snoozes(ticket)) continue;
            snoozedTickets_.push_back(snooze);
            return false;
        }
    } else if (ticket.Type() == TicketType::FINISHED_TRANSFER ||
               ticket.Type() == TicketType::FINISHED_FACILITY_UPGRADE) {
        // Without a snooze list these are snoozed instead of shown.
        Snooze snooze;
        // The ticket is held back whether or not the default snooze can be created; on failure
        // there is simply no snooze recorded for it.
        if (Snooze::TryCreateDefault(ticket, records::TicketConfigRecord(TicketDocument()), snooze).IsSuccess()) {
            snoozedTickets_.push_back(std::move(snooze));
        }
        return false;
    }
    // This lookup tolerates a missing type: one gap in the configuration costs that ticket, not
    // the whole build.
    const std::shared_ptr<const ::Config::TicketValues> values = FirstValues(*TicketDocument(), ticket.Type());
    if (!values) {
        Logger::LogError("Couldn't get config for ticket type {0}", EnumExtensions::MemberName(ticket.Type()));
        return false;
    }
    if (!values->Enabled) {
        Logger::LogInfo("Not adding ticket {0} because it's disabled in config", ticket.InternalIdentifier());
        return false;
    }
    // The weight is fixed here from the configuration, and Build sorts and culls by it without
    // looking the type up again.
    weightedTickets_.emplace_back(std::move(ticket), values->Weight);
    return true;
}

void TicketBuilder::UpdateLowEnergy(double energy, TicketFactory ticket) {
    playerTicketData_.UpdateLowEnergy(energy, std::move(ticket));
}

void TicketBuilder::UpdateLowMorale(double morale, TicketFactory ticket) {
    playerTicketData_.UpdateLowMorale(morale, std::move(ticket));
}

void TicketBuilder::UpdateRecommendAnalysis(std::int32_t step, TicketFactory ticket) {
    playerTicketData_.UpdateRecommendAnalysis(step, std::move(ticket));
}

// Hands the inner task straight back to the caller, who awaits it. Widening the skill from float
// to double is exact, so comparisons between players are unaffected.
Task<RequestStatus> TicketBuilder::UpdateAssignAbility(AbilityWish wish, float skill, CardTicketFactory ticket) {
    return playerTicketData_.UpdateAssignAbility(std::move(wish), skill, std::move(ticket));
}

// ---- the sources ----

Task<RequestStatus> TicketBuilder::AddAllTickets(std::string myId) {
    // The order shows in the result: Build keeps tickets of equal weight in the order they were
    // accepted, so a facility ticket precedes a player ticket of the same weight.
    Task<RequestStatus> facilities = AddFacilityTickets(std::move(myId));
    const RequestStatus facilityStatus = co_await facilities;
    if (facilityStatus.IsFail()) co_return facilityStatus;
    Task<RequestStatus> players = AddPlayerTickets();
    const RequestStatus playerStatus = co_await players;
    if (playerStatus.IsFail()) co_return playerStatus;
    co_return RequestStatus::SUCCESS;
}

// Reads the facilities and the squad first, then derives the tickets in stages: finished upgrades,
// the running or recommended upgrade, academy slots, training sessions, and finally scouts and
// auctions. A failed read in the first two steps ends it before any ticket is offered.
Task<RequestStatus> TicketBuilder::AddFacilityTickets(std::string myId) {
    const std::shared_ptr<const ::Config::ClubConfig>& clubDocument = clubConfig_.Value2();
    Need(clubDocument, "ClubConfig");
    const ClubRecord clubRecord(clubDocument);

    const std::shared_ptr<club::ClubData> myClub = club::RequireMyClub();
    Task<club::ClubData::AllFacilities> reading = myClub->GetAllFacilities();
    const club::ClubData::AllFacilities all = co_await reading;
    if (std::get<0>(all).IsFail()) co_return std::get<0>(all);

    const std::shared_ptr<team::data::TeamData> myTeam = team::data::RequireMyTeam();
    Task<player::data::OwnedPlayerData::ItemsResult> listing = myTeam->Players()->GetItemsAsync(false, true);
    const player::data::OwnedPlayerData::ItemsResult players = co_await listing;
    if (players.first.IsFail()) co_return players.first;

    // The tuple holds the status at 0, then arena, transfer, boardroom, training and academy at 1
    // to 5. That differs from the order of the array below, so the indices have to be matched by
    // hand.
    const club::ClubData::ArenaFacility& arena = std::get<1>(all);
    const club::ClubData::TrainingFacility& training = std::get<4>(all);
    const club::ClubData::AcademyFacility& academy = std::get<5>(all);
    const club::ClubData::TransferFacility& transfer = std::get<2>(all);
    // This order is a rule, not a convenience: the search for a running upgrade takes the first
    // hit, and the recommendation gives equal levels to the earlier entry.
    const std::array<TypedFacility, 5> facilities{{{FacilityType::ARENA, arena},
                                                   {FacilityType::TRAINING, training},
                                                   {FacilityType::ACADEMY, academy},
                                                   {FacilityType::BOARDROOM, std::get<3>(all)},
                                                   {FacilityType::TRANSFER, transfer}}};

    for (const TypedFacility& entry : facilities) {
        const Facility& facility = entry.facility;
        // A facility at level 1 or below has no finished upgrade to announce, and a set
        // PreviousUpgradeFinishedActive also keeps the ticket out.
        if (!facility || facility->FacilityLevel <= 1 || facility->PreviousUpgradeFinishedActive) continue;
        // A missing index list counts as zero finished sub-upgrades.
        const std::size_t finished =
            facility->FinishedSubUpgradeIndices ? facility->FinishedSubUpgradeIndices->size() : 0;
        TryAdd(TicketDataContainer::FinishedFacilityUpgrade(
            entry.type, facility->FacilityLevel, ArenaUpgradeType::FAST_FOOD, static_cast<std::int32_t>(finished)));
    }

    // One running upgrade is enough to decide the branch. Even when it lies outside the reminder
    // window and yields no ticket, no other upgrade is recommended alongside it.
    const auto upgrading = std::find_if(facilities.begin(), facilities.end(), [](const TypedFacility& entry) {
        return entry.facility && entry.facility->ActiveUpgrade;
    });
    if (upgrading != facilities.end()) {
        const Facility& facility = upgrading->facility;
        bool finished = false;
        if (InReminderWindow(*Config(TicketType::IN_PROGRESS_FACILITY_UPGRADE), facility->ActiveUpgradeEnd, finished)) {
            // No sub-upgrade at the active index: FAST_FOOD, as for no arena sub-upgrade.
            const ArenaUpgradeType arenaType = upgrading->type == FacilityType::ARENA
                                                   ? TypeOf(Club::ArenaFacilityDataExtensions::GetSubUpgradeToNextLevel(
                                                         arena, clubRecord, facility->ActiveSubUpgradeIndex))
                                                   : ArenaUpgradeType::FAST_FOOD;
            TryAdd(TicketDataContainer::InProgressFacilityUpgrade(upgrading->type, facility->FacilityLevel, arenaType,
                                                                  facility->ActiveSubUpgradeIndex));
        }
    } else {
        // Chooses the lowest level among unlocked facilities that can still be upgraded. With
        // arena at 3, training at 2 and academy at 2, training is picked, because the strict
        // comparison keeps the earlier of two equals. The pointer refers into the local array,
        // which outlives it. It stays null when every facility is locked or at its maximum, and
        // then no ticket is offered.
        const TypedFacility* pick = nullptr;
        for (const TypedFacility& entry : facilities) {
            if (!IsUnlocked(entry.facility) ||
                Club::FacilityDataBaseExtensions::IsFacilityMaxLevel(entry.facility, clubRecord)) {
                continue;
            }
            if (!pick || entry.facility->FacilityLevel < pick->facility->FacilityLevel) pick = &entry;
        }
        if (pick) {
            ArenaUpgradeType arenaType = ArenaUpgradeType::FAST_FOOD;
            if (pick->type == FacilityType::ARENA) {
                const Club::SubUpgradeArray upgrades =
                    Club::ArenaFacilityDataExtensions::GetSubupgradesToNextLevel(arena, clubRecord);
                if (upgrades) {
                    // Names the first sub-upgrade not yet finished. With three entries and index 0
                    // finished, entry 1 gives the type. If all are finished, the initial FAST_FOOD
                    // stays.
                    for (std::size_t i = 0; i < upgrades->size(); ++i) {
                        if (arena->HasFinishedSubUpgradeIndex(static_cast<std::int32_t>(i))) continue;
                        arenaType = TypeOf((*upgrades)[i]);
                        break;
                    }
                }
            }
            TryAdd(TicketDataContainer::RecommendFacilityUpgrade(pick->type, pick->facility->FacilityLevel, arenaType));
        }
    }

    const player::data::OwnedPlayerData::OwnedList squad = players.second;
    if (IsUnlocked(academy)) {
        // Players are counted by asking each squad member in turn; a missing squad counts as zero,
        // which still allows the recommendation if the academy has a slot.
        std::int64_t academyPlayers = 0;
        if (squad) {
            for (const std::shared_ptr<player::data::PlayerData>& member : *squad) {
                Task<std::pair<RequestStatus, bool>> checking = member->IsAcademyPlayer();
                const std::pair<RequestStatus, bool> isAcademy = co_await checking;
                if (isAcademy.first.IsFail()) co_return isAcademy.first;
                if (isAcademy.second) ++academyPlayers;
            }
        }
        // With two slots and one academy player the ticket is offered; with two players, or with
        // no slots at all, it is not.
        if (academyPlayers < Club::AcademyFacilityDataExtensions::MaxSlots(academy, clubRecord)) {
            TryAdd(TicketDataContainer::RecommendGetAcademyPlayer(academy->FacilityLevel));
        }
    }

    if (IsUnlocked(training)) {
        const Club::TrainingFacilityDataExtensions::Sessions sessions =
            Club::TrainingFacilityDataExtensions::GetSessionsInCurrentCycle(training, clubRecord);
        // Two flags pick at most one training ticket. Team training comes first: an individual
        // session is suggested only when the current cycle has a team session but no player
        // session. A cycle without any sessions leads to the team ticket.
        bool teamSession = false;
        bool playerSession = false;
        if (sessions) {
            for (const auto& session : *sessions) {
                if (!session) continue;
                teamSession = teamSession || session->TargetType == TargetType::TEAM_SENIORS;
                playerSession = playerSession || session->TargetType == TargetType::PLAYER;
            }
        }
        if (!teamSession) {
            TryAdd(TicketDataContainer::RecommendStartTeamTraining());
        } else if (!playerSession) {
            using Recommended = facilities::RecommendedPlayersTraining;
            const Recommended::Configs configs(clubConfig_.Value1(), playerConfig_.Value1(), playerConfig_.Value3(),
                                               playerConfig_.Value4(), clubDocument);
            Task<std::pair<RequestStatus, std::shared_ptr<Recommended>>> recommending =
                Recommended::GetRecommendedTrainingsInTeam(configs, myId);
            const std::pair<RequestStatus, std::shared_ptr<Recommended>> recommended = co_await recommending;
            if (recommended.first.IsFail()) co_return recommended.first;
            const std::shared_ptr<Recommended> ranking = recommended.second;
            if (ranking) {
                const player::containers::PlayerConfigs cardConfigs(clubConfig_.Value1(), playerConfig_.Value1());
                // Walks the ranking from its last entry backwards and stops at the first player
                // who can train and whose card resolves to a training card. Candidates that miss
                // any of these conditions are passed over.
                for (auto it = ranking->recommendedPlayerTrainings.rbegin();
                     it != ranking->recommendedPlayerTrainings.rend(); ++it) {
                    Recommended::RecommendedPlayerTraining& candidate = it->second;
                    if (!candidate.CanTrain()) continue;
                    const Recommended::Card card = candidate.GetTrainingCard(false);
                    if (!card) continue;
                    Task<std::pair<RequestStatus, inventory::CardData::Container>> showing =
                        card->GetCardDataContainerAsync(cardConfigs);
                    const std::pair<RequestStatus, inventory::CardData::Container> shown = co_await showing;
                    // Unlike the other reads in this method, a failure here skips the candidate
                    // instead of ending the build, so the next player in the ranking still gets a
                    // chance.
                    if (shown.first.IsFail()) continue;
                    // Borrowed from `shown`, so it is valid for this pass of the loop only. The
                    // cast gives null for any other kind of card.
                    const auto* trainingCard =
                        dynamic_cast<const inventory::TrainingCardDataContainer*>(shown.second.get());
                    if (!trainingCard) continue;
                    TryAdd(TicketDataContainer::RecommendStartIndividualTraining(
                        candidate.playerAndSkills.Player().GUID(), trainingCard->GetTrainingCardType()));
                    // Leaves the loop even if TryAdd rejected the ticket: the suggestion is for
                    // one player, and a snoozed one is not replaced by the next in line.
                    break;
                }
            }
        }
    }

    // With the transfer facility locked or missing, neither scouts nor auctions are read at all.
    if (IsUnlocked(transfer)) {
        Task<RequestStatus> scouting = AddScoutTickets();
        const RequestStatus scoutStatus = co_await scouting;
        if (scoutStatus.IsFail()) co_return scoutStatus;
        // The identifier may be moved here because this is its last use; the training
        // recommendation above took it earlier.
        Task<RequestStatus> auctions = AddAuctionTickets(std::move(myId));
        const RequestStatus auctionStatus = co_await auctions;
        if (auctionStatus.IsFail()) co_return auctionStatus;
    }
    co_return RequestStatus::SUCCESS;
}

Task<RequestStatus> TicketBuilder::AddScoutTickets() {
    const std::shared_ptr<const ::Config::ClubConfig>& clubDocument = clubConfig_.Value2();
    Need(clubDocument, "ClubConfig");
    const std::shared_ptr<club::ClubData> myClub = club::RequireMyClub();
    Task<club::OwnedScoutData::ItemsResult> listing = myClub->Scouts()->GetItemsAsync(false, true);
    const club::OwnedScoutData::ItemsResult scouts = co_await listing;
    if (scouts.first.IsFail()) co_return scouts.first;
    const club::OwnedScoutData::OwnedList list = scouts.second;

    const transfer::ScoutConfigs configs(clubConfig_.Value1(), clubDocument, playerConfig_.Value2());
    // Counts every listed scout, finished ones included, for the comparison with the limit at the
    // end. A missing list counts as zero.
    const std::size_t count = list ? list->size() : 0;
    if (list) {
        for (const std::shared_ptr<club::ScoutData>& scout : *list) {
            Task<std::pair<RequestStatus, transfer::ScoutDataContainer>> showing =
                scout->GetDataContainerAsync(configs, true);
            const std::pair<RequestStatus, transfer::ScoutDataContainer> shown = co_await showing;
            if (shown.first.IsFail()) co_return shown.first;
            bool finished = false;
            // One window check answers both questions, reminder and finished. Config raises if the
            // scout type has no ticket values, but that can happen only when there is at least one
            // scout.
            const bool inProgress =
                InReminderWindow(*Config(TicketType::IN_PROGRESS_SCOUT), shown.second.Progress().EndTime(), finished);
            // At most one finished-scout ticket is accepted per builder. The flag takes TryAdd's
            // answer, so if the first finished scout is snoozed, the next finished one is still
            // offered.
            if (finished && !finishedScoutAccepted_) {
                finishedScoutAccepted_ = TryAdd(TicketDataContainer::FinishedScout(shown.second.GUID()));
            }
            if (inProgress) TryAdd(TicketDataContainer::InProgressScout(shown.second.GUID()));
        }
    }

    const auto& transferValues = Need(clubDocument->TransferFacility, "ClubConfig.TransferFacility");
    const auto& scoutValues = Need(transferValues.Scout, "ClubConfig.TransferFacility.Scout");
    // With a limit of 3, two listed scouts give the recommendation and three do not.
    if (count < scoutValues.MaxActiveScouts) TryAdd(TicketDataContainer::RecommendSendScout());
    co_return RequestStatus::SUCCESS;
}

// Covers both sides of the market: auctions of the club belonging to `myId`, then auctions the
// signed-in user's club has bid on. The flag passed to FinishedTransfer tells them apart, true for
// the owner and false for the bidder.
Task<RequestStatus> TicketBuilder::AddAuctionTickets(std::string myId) {
    using Auction = std::shared_ptr<club::PlayerTransferAuctionData>;
    using Bid = club::PlayerTransferAuctionData::Bid;

    const std::shared_ptr<club::ClubData> ownerClub = club::ClubManager::Clubs()->GetOrCreate(myId);
    Task<club::OwnerPlayerTransferAuctionData::ItemsResult> listingOwned =
        ownerClub->OwnedAuctions()->GetItemsAsync(false, true);
    const club::OwnerPlayerTransferAuctionData::ItemsResult owned = co_await listingOwned;
    if (owned.first.IsFail()) co_return owned.first;
    const club::OwnerPlayerTransferAuctionData::OwnedList ownedList = owned.second;
    if (ownedList) {
        for (const Auction& auction : *ownedList) {
            Task<std::pair<RequestStatus, bool>> finishing = auction->GetFinishedAsync();
            const std::pair<RequestStatus, bool> finished = co_await finishing;
            if (finished.first.IsFail()) co_return finished.first;
            Task<std::pair<RequestStatus, Bid>> bidding = auction->GetLatestBidAsync();
            const std::pair<RequestStatus, Bid> latest = co_await bidding;
            if (latest.first.IsFail()) co_return latest.first;
            // An owned auction that ended without a bid produces no ticket, since there was no
            // transfer to report.
            if (finished.second && latest.second)
                TryAdd(TicketDataContainer::FinishedTransfer(auction->GetIdentifier(), true));
        }
    }

    const std::shared_ptr<club::ClubData> myClub = club::RequireMyClub();
    Task<club::BidderPlayerTransferAuctionData::ItemsResult> listingBids =
        myClub->BidAuctions()->GetItemsAsync(false, true);
    const club::BidderPlayerTransferAuctionData::ItemsResult bids = co_await listingBids;
    if (bids.first.IsFail()) co_return bids.first;
    const club::BidderPlayerTransferAuctionData::OwnedList bidList = bids.second;
    if (bidList) {
        for (const Auction& auction : *bidList) {
            Task<std::pair<RequestStatus, club::TransferAuctionType>> typing = auction->GetTypeAsync();
            const std::pair<RequestStatus, club::TransferAuctionType> type = co_await typing;
            if (type.first.IsFail()) co_return type.first;
            // BUY_NOW auctions are dropped before the bid reads, so they give neither a finished
            // nor an outbid ticket on this side.
            if (type.second == club::TransferAuctionType::BUY_NOW) continue;
            Task<std::pair<RequestStatus, bool>> finishing = auction->GetFinishedAsync();
            const std::pair<RequestStatus, bool> finished = co_await finishing;
            if (finished.first.IsFail()) co_return finished.first;
            Task<std::pair<RequestStatus, Bid>> mineReading = auction->GetLatestBidByUserAsync(myId);
            const std::pair<RequestStatus, Bid> mine = co_await mineReading;
            if (mine.first.IsFail()) co_return mine.first;
            Task<std::pair<RequestStatus, Bid>> latestReading = auction->GetLatestBidAsync();
            const std::pair<RequestStatus, Bid> latest = co_await latestReading;
            if (latest.first.IsFail()) co_return latest.first;
            // Both bids are dereferenced below, so an auction lacking either one is skipped.
            if (!mine.second || !latest.second) continue;
            // The user leads when their newest bid is also the auction's newest, compared by
            // index. With own index 2 and latest index 4, a running auction gives an outbid
            // ticket, and the same auction once finished gives nothing. A running auction the user
            // leads also stays silent.
            const bool myBidIsLatest = mine.second->BidIndex == latest.second->BidIndex;
            if (finished.second && myBidIsLatest) {
                TryAdd(TicketDataContainer::FinishedTransfer(auction->GetIdentifier(), false));
            } else if (!finished.second && !myBidIsLatest) {
                TryAdd(TicketDataContainer::AuctionOutbid(auction->GetIdentifier(), false, mine.second->Identifier));
            }
        }
    }
    co_return RequestStatus::SUCCESS;
}

// Each squad member is handed to AddHomescreenTickets together with this builder, which receives
// the offers through IPlayerTicketTarget. The best offers gather in playerTicketData_ and are
// settled after the loop.
Task<RequestStatus> TicketBuilder::AddPlayerTickets() {
    const std::shared_ptr<team::data::TeamData> myTeam = team::data::RequireMyTeam();
    Task<player::data::OwnedPlayerData::ItemsResult> listing = myTeam->Players()->GetItemsAsync(false, true);
    const player::data::OwnedPlayerData::ItemsResult players = co_await listing;
    if (players.first.IsFail()) co_return players.first;
    const player::data::OwnedPlayerData::OwnedList squad = players.second;

    const player::extensions::TicketConfigs configs(playerConfig_.Value1(), ticketConfig_.Value2());
    // Needs a shared pointer that already owns the builder; on an object made any other way,
    // shared_from_this throws std::bad_weak_ptr.
    const std::shared_ptr<TicketBuilder> self = shared_from_this();
    // A single player under analysis anywhere in the squad withholds the analysis recommendation,
    // which is why that decision has to wait until the loop has seen everyone.
    bool anyAnalysing = false;
    if (squad) {
        for (const std::shared_ptr<player::data::PlayerData>& member : *squad) {
            Task<RequestStatus> adding = player::extensions::AddHomescreenTickets(member, configs, self);
            const RequestStatus added = co_await adding;
            if (added.IsFail()) co_return added;
            Task<std::pair<RequestStatus, bool>> checking = member->IsAnalysing();
            const std::pair<RequestStatus, bool> analysing = co_await checking;
            if (analysing.first.IsFail()) co_return analysing.first;
            anyAnalysing = anyAnalysing || analysing.second;
        }
    }

    // The team-wide candidates become tickets only now.
    if (playerTicketData_.recommendedAnalysis && !anyAnalysing) TryAdd(playerTicketData_.recommendedAnalysis->ticket());
    // The kinds are independent of each other. If TryAdd rejects a winner, for instance because of
    // a snooze, the runner-up is not tried, since its offer was discarded during the contest.
    if (playerTicketData_.lowEnergy) TryAdd(playerTicketData_.lowEnergy->ticket());
    if (playerTicketData_.lowMorale) TryAdd(playerTicketData_.lowMorale->ticket());
    if (playerTicketData_.assignAbility) TryAdd(playerTicketData_.assignAbility->ticket());
    co_return RequestStatus::SUCCESS;
}

// ---- the list ----

std::vector<TicketBuilder::Ticket> TicketBuilder::Build(std::vector<std::string>& snoozingTickets) {
    // Whatever the caller passed in is replaced. The new list holds the snoozes that held a ticket
    // back in this run, so one that matched no ticket does not come back.
    snoozingTickets.clear();
    snoozingTickets.reserve(snoozedTickets_.size());
    for (const Snooze& snooze : snoozedTickets_) snoozingTickets.push_back(snooze.Serialize());

    // Heaviest first, and the culling below relies on it: once one ticket is light enough to drop,
    // all the following ones are too.
    std::stable_sort(weightedTickets_.begin(), weightedTickets_.end(),
                     [](const WeightedTicket& a, const WeightedTicket& b) { return a.Weight() > b.Weight(); });

    const std::shared_ptr<const ::Config::TicketConfig> document = TicketDocument();
    const auto& culling = Need(document->Culling, "TicketConfig.Culling");
    const std::size_t count = weightedTickets_.size();
    // The first UnculledTickets entries stay whatever their weight, and the loop then extends the
    // run while weights exceed MaxCullWeight. For weights 90, 80, 50, 40, 10 with 2 unculled and a
    // maximum of 45, keep grows from 2 to 3 and stops at 40, so the log reads 2/5. A list shorter
    // than UnculledTickets is kept whole.
    std::size_t keep = std::min<std::size_t>(count, culling.UnculledTickets);
    while (keep < count && weightedTickets_[keep].Weight() > culling.MaxCullWeight) ++keep;
    Logger::LogInfo("Culled {0}/{1} tickets", count - keep, count);

    std::vector<Ticket> tickets;
    tickets.reserve(keep);
    // Copies the kept tickets out in sorted order; the weighted list itself keeps the culled ones
    // as well, and WeightedTickets() still shows them.
    for (std::size_t i = 0; i < keep; ++i) tickets.push_back(weightedTickets_[i].Ticket());
    return tickets;
}

}  // namespace client_data::tickets::builder
