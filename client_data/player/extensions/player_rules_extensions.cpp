/*
 * Combines one player's cached record with club, team, user and configuration data to decide a
 * market listing, price a team booster, sign an academy recruit and propose home tickets. The work
 * runs in coroutines that check their configuration, await one read at a time and return at the
 * first failed status that matters to the answer. Missing configuration is raised as an exception,
 * while refusals and failed reads travel in the returned status. Signing is the one path that
 * writes: it notes the cache generation before its first read, so that an answer arriving after a
 * logout is not stored.
 */
#include "client_data/player/extensions/player_rules_extensions.h"

#include <cstddef>
#include <vector>

#include "client_data/club/club_manager.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/inventory/cache/inventory_item_routing.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/user/data/user_manager.h"
#include "common/extensions/saturating.h"
#include "common/logging/logger.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/values/shared_extensions.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/club/facility_values.h"
#include "network/message_rules/player/player_extensions.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/messages/inventory_item/card_use.h"
#include "network/messages/player/academy.h"
#include "network/messages/player/player_contract.h"
#include "network/routing/services/player_routing.h"
#include "network/rules/club/club_utils.h"
#include "network/rules/inventory/inventory_item_utils.h"
#include "network/rules/positions/player_utils.h"
#include "network/rules/skill/player_response_extensions.h"
#include "network/rules/tickets/ticket_utils.h"
#include "platform/errors/errors.h"

namespace client_data::player::extensions {

namespace {

using data::PlayerData;
using data::PlayerResponse;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using PlayerRead = Task<PlayerData::Result>;
using Ticket = IPlayerTicketTarget::Ticket;
using TicketType = IPlayerTicketTarget::TicketType;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using TransferCode = ::Enum::Services::Club::TransferCreateAuctionResponseCode;

// Takes both parts by value and moves them into the pair, so a status that is still needed, such
// as read.first, is copied at the call and stays intact. Callers name T where the literal 0 should
// become an int32_t.
template <class T>
std::pair<RequestStatus, T> With(RequestStatus status, T value) {
    return std::pair<RequestStatus, T>(std::move(status), std::move(value));
}

// Raises instead of returning null, so the signing code can call through the result directly.
std::shared_ptr<network::routing::PlayerRouting> PlayerRouting() {
    std::shared_ptr<network::routing::PlayerRouting> routing = network::routing::PlayerRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the service");
    return routing;
}

// Counts the skills whose maximum is known. A missing list counts as 0 and null entries are
// skipped, so the result lies between 0 and the list's size.
std::int32_t AnalysedSkills(const PlayerResponse& response) {
    std::int32_t count = 0;
    if (response.Skills) {
        for (const auto& skill : *response.Skills) {
            if (skill && skill->MaximumKnown) ++count;
        }
    }
    return count;
}

// Any missing link on the way to the curve raises under one argument name, so the exception does
// not tell which of the three was null.
std::int32_t AcademyRecruitCoinCost(const ClubConfigs& config, std::int32_t analysedSkills) {
    const std::shared_ptr<const ::Config::ClubConfig>& club = config.Value1();
    if (!club || !club->AcademyFacility || !club->AcademyFacility->CoinCostByAnalysedSkills) {
        throw platform::errors::MakeArgumentNullError("ClubConfig.AcademyFacility.CoinCostByAnalysedSkills");
    }
    // The curve works in floats and may give a fraction: 104.5 for 3 analysed skills becomes 104
    // coins. The saturating conversion matters for large values, since a plain cast of a float
    // outside the int32_t range is undefined in C++.
    const float cost = ::Config::SharedExtensions::Evaluate(*club->AcademyFacility->CoinCostByAnalysedSkills,
                                                            static_cast<float>(analysedSkills));
    return common::extensions::TruncateSaturate<std::int32_t>(cost);
}

// The record's progress, none without analysis or progress.
std::shared_ptr<const ::Message::Services::Player::AnalysisProgressData> ProgressOf(const PlayerResponse& response) {
    return response.Analysis ? response.Analysis->Progress : nullptr;
}

// Whether a ticket with these values ends soon enough to be shown.
bool EndsSoon(IPlayerTicketTarget& target, TicketType type, platform::time::DateTime end) {
    // The target supplies the values for the ticket type, so the same end time can be shown for
    // one type and held back for another. With a reminder of 24 hours, an end 10 hours away gives
    // true and one 30 hours away gives false.
    const std::shared_ptr<const ::Config::TicketValues> values = target.Config(type);
    if (!values) throw platform::errors::InvalidOperationError("No ticket values for the ticket type");
    bool finished = false;
    bool inProgress = false;
    // Both flags are outputs of the call. Only inProgress decides the answer; finished is needed
    // to make the call and is then dropped.
    network::rules::TicketUtils::ProgressTickets(*values, end, finished, inProgress);
    return inProgress;
}

// The player's record, as the cache's read gives it.
PlayerRead ReadRecord(PlayerData& player) {
    // The identity selector asks the field read for the whole record, so callers get the status
    // and the record from one await.
    return player.GetResponseFieldAsync([](const PlayerData::ResponsePtr& response) { return response; });
}

// Junior, loan and perpetual contracts get no reminder of their end.
bool RemindsOfItsEnd(ContractType type) {
    // Written as a list of exclusions, so PAID and TRIAL get a reminder, and so would a contract
    // type added to the enum later.
    return type != ContractType::JUNIOR && type != ContractType::LOAN && type != ContractType::PERPETUAL;
}

}  // namespace

// The parameters are taken by value because they must live in the coroutine's frame: a reference
// to a caller's temporary would dangle after the first suspension.
Read<bool> CanListPlayer(std::shared_ptr<PlayerData> player, ListingConfigs config, std::string myId) {
    if (!player) throw platform::errors::MakeArgumentNullError("player");
    const std::shared_ptr<const ::Config::ClubConfig> clubConfig = config.Value2();
    const std::shared_ptr<const ::Config::TeamConfig> teamConfig = config.Value3();
    if (!clubConfig) throw platform::errors::MakeArgumentNullError("ClubConfig");
    if (!teamConfig || !teamConfig->PlayersPerTeam) throw platform::errors::MakeArgumentNullError("TeamConfig.PlayersPerTeam");

    // The reads run from the player to the club to the squad, and a refusal ends the chain. A
    // foreign player therefore costs no club request, and a locked facility costs no squad
    // request.
    PlayerRead reading = ReadRecord(*player);
    const PlayerData::Result read = co_await reading;
    if (read.first.IsFail()) co_return With(read.first, false);
    const std::shared_ptr<PlayerResponse>& response = read.second;
    // A missing record or a player who belongs to someone else is an ordinary refusal, not an
    // error, so the status stays SUCCESS.
    if (!response || response->Owner != myId) co_return With(RequestStatus::SUCCESS, false);

    Task<std::pair<RequestStatus, club::ClubData::TransferFacility>> facilityReading =
        club::ClubManager::Clubs()->GetOrCreate(myId)->GetTransferFacility();
    const auto [facilityStatus, facility] = co_await facilityReading;
    if (facilityStatus.IsFail()) co_return With(facilityStatus, false);
    if (!facility || !facility->Unlocked()) co_return With(RequestStatus::SUCCESS, false);

    using Squad = data::OwnedPlayerData::ItemsResult;
    Task<Squad> squadReading = team::data::TeamManager::Teams()->GetOrCreate(myId)->Players()->GetItemsAsync(true, true);
    const Squad squad = co_await squadReading;
    if (squad.first.IsFail()) co_return With(squad.first, false);

    const TransferCode transfer = network::rules::ClubUtils::AssertPlayerCanTransfer(clubConfig, *response, 24, false);
    // FAIL_PLAYER_ANALYSIS is let through on purpose next to SUCCESS: a running analysis does not
    // stop a listing, while any other code, such as the one for an injury, refuses it.
    if (transfer != TransferCode::SUCCESS && transfer != TransferCode::FAIL_PLAYER_ANALYSIS) {
        co_return With(RequestStatus::SUCCESS, false);
    }

    std::uint64_t unlisted = 0;
    std::uint64_t auctions = 0;
    if (squad.second) {
        // Sorts the squad into listed and unlisted members by their contracts. The player asked
        // about is counted too when the squad holds him, which is why the comparison at the end
        // must be strict.
        for (const std::shared_ptr<PlayerData>& member : *squad.second) {
            if (!member) continue;
            Task<std::pair<RequestStatus, std::shared_ptr<::Message::Services::Player::PlayerContract>>> contractReading =
                member->GetResponseFieldAsync([](const PlayerData::ResponsePtr& r) { return r ? r->Contract : nullptr; });
            const auto contract = co_await contractReading;
            // A member whose contract cannot be read, or who has none, enters neither count and
            // does not end the loop. He therefore does not help to reach the minimum of unlisted
            // players.
            if (contract.first.IsFail() || !contract.second) continue;
            if (contract.second->HasTransferAuctionListing()) {
                ++auctions;
            } else {
                ++unlisted;
            }
        }
    }
    const std::uint32_t auctionsMax = ::Message::Services::Club::TransferFacilityDataExtensions::GetNumberOfAuctionsMax(
        facility, ::Message::Services::Club::ClubRecord(clubConfig));
    // With a Min of 14, 15 unlisted players pass, since 14 remain after this listing, and 14 are
    // refused. With room for 3 auctions, 2 running ones pass and 3 are refused.
    co_return With(RequestStatus::SUCCESS, unlisted > teamConfig->PlayersPerTeam->Min && auctions < auctionsMax);
}

Read<std::int32_t> GetTeamBoostCost(CardConfigs config, std::shared_ptr<team::data::TeamData> team,
                                    BoosterCardType resource) {
    if (!team) throw platform::errors::MakeArgumentNullError("team");
    using Squad = data::OwnedPlayerData::ItemsResult;
    Task<Squad> squadReading = team->Players()->GetItemsAsync(false, true);
    const Squad squad = co_await squadReading;
    if (squad.first.IsFail()) co_return With<std::int32_t>(squad.first, 0);

    // Collects the records of the starters. The length checks around this list make sure that
    // TeamBoostCost is called with exactly eleven.
    std::vector<network::rules::InventoryItemUtils::PlayerPtr> start11;
    if (squad.second) {
        for (const std::shared_ptr<PlayerData>& member : *squad.second) {
            if (!member) continue;
            PlayerRead reading = ReadRecord(*member);
            const PlayerData::Result read = co_await reading;
            // A member that cannot be read leaves the cost unknown.
            if (read.first.IsFail()) co_return With<std::int32_t>(read.first, 0);
            // Members without a record and those outside the line-up are passed over, so a tired
            // player on the bench does not raise the cost.
            if (!read.second || !network::rules::PlayerUtils::IsInStart11(*read.second)) continue;
            // Checked before the push, so it is the twelfth starter that triggers it, and the
            // members after him are not read. The squad's status has already passed the failure
            // check, so the caller sees a success with cost 0.
            if (start11.size() == 11) {
                common::logging::Logger::LogError("Too many players in start 11");
                co_return With<std::int32_t>(squad.first, 0);
            }
            start11.push_back(read.second);
        }
    }
    if (start11.size() < 11) {
        common::logging::Logger::LogError("Not enough players in start 11");
        co_return With<std::int32_t>(squad.first, 0);
    }
    // The call needs this list as an argument, but nothing below reads it; the cost alone is
    // passed on.
    std::vector<network::rules::InventoryItemUtils::PlayerPtr> affected;
    const auto [success, cost, cardValue] =
        network::rules::InventoryItemUtils::TeamBoostCost(config, start11, resource, affected);
    (void)cardValue;
    // Separates a cost that could not be worked out (FAIL and 0) from a real cost of 0 for a team
    // that needs nothing (SUCCESS and 0).
    if (!success) co_return With<std::int32_t>(RequestStatus::FAIL, 0);
    co_return With<std::int32_t>(RequestStatus::SUCCESS, cost);
}

// An ordinary function, not a coroutine: it either wraps a ready result in a finished task,
// without any request, or hands on the task of GetTeamBoostCost.
Read<std::int32_t> GetMyTeamBoostCost(CardConfigs config, BoosterCardType resource) {
    std::shared_ptr<team::data::TeamData> team = team::data::TeamManager::MyTeam();
    if (!team) {
        return Read<std::int32_t>::FromResult(With<std::int32_t>(RequestStatus(RequestStatusCode::HttpUnauthorized), 0));
    }
    return GetTeamBoostCost(std::move(config), std::move(team), resource);
}

Task<RequestStatus> SignAcademyRecruit(std::shared_ptr<PlayerData> player, ClubConfigs config, std::string owner,
                                       std::optional<std::string> draftCardId) {
    if (!player) throw platform::errors::MakeArgumentNullError("player");
    // Taken before the first await, so a cache clear during the record read, the coin check or the
    // call itself is noticed when the answer is stored. Taken later, it would miss a logout that
    // happened in between.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    PlayerRead reading = ReadRecord(*player);
    const PlayerData::Result read = co_await reading;
    if (read.first.IsFail()) co_return read.first;
    const std::optional<std::string> playerId = player->Key();

    using Signing = network::core::requests::Request<std::shared_ptr<PlayerResponse>>;
    std::shared_ptr<Signing> request;
    // An empty card id counts as no card. The cost is worked out in this branch alone, so signing
    // with a card works without the academy's price curve.
    if (!draftCardId || draftCardId->empty()) {
        const std::int32_t cost = AcademyRecruitCoinCost(config, read.second ? AnalysedSkills(*read.second) : 0);
        Task<RequestStatus> affording = user::UserManager::Users()->GetOrCreate(owner)->CheckCanAfford(true, cost);
        const RequestStatus afford = co_await affording;
        // The failed status is passed on unchanged, because it carries details for the caller,
        // such as the amount of currency that is missing.
        if (afford.IsFail()) co_return afford;
        auto sign = std::make_shared<::Message::Services::Player::AcademyRecruitSignRequest>();
        sign->Identifier = owner;
        sign->Player = playerId;
        request = PlayerRouting()->SignAcademyRecruitPlayer(std::move(sign));
    } else {
        auto use = std::make_shared<::Message::Services::InventoryItem::DraftCardUseRequest>();
        use->Identifier = *draftCardId;
        use->UserId = owner;
        use->PlayerId = playerId;
        request = inventory::detail::InventoryItemRouting()->UseDraftCard(std::move(use));
    }

    // Both branches produce the same request type, so the sending, the error handling and the
    // caching below are written once for coins and cards.
    Task<std::pair<RequestStatus, std::shared_ptr<PlayerResponse>>> sending = request->SendUnwrapAsync();
    const std::pair<RequestStatus, std::shared_ptr<PlayerResponse>> sent = co_await sending;
    if (sent.first.IsFail()) {
        // The next read fetches the player anew.
        player->ClearCache();
        co_return sent.first;
    }
    const std::shared_ptr<PlayerResponse>& answer = sent.second;
    // The lambda borrows player, answer and owner from this coroutine's frame, so it may not be
    // kept beyond this call.
    CacheManager::StoreUnlessClearedSince(generation, [&player, &answer, &owner] {
        if (answer) (void)player->TrySetCache(answer);
        std::shared_ptr<team::data::TeamData> team;
        // TryGet instead of GetOrCreate: a team that is not cached has no stale player group to
        // clear, and an entry should not come into being just for that.
        if (team::data::TeamManager::Teams()->TryGet(owner, team)) team->Players()->ClearCache();
    });
    // Stands outside the guarded store, so it is raised after each successful signing, even when a
    // logout kept the answer out of the cache.
    events::SubscribableEventManager::OnCheckTeamSkillUp().TriggerEvent();
    co_return RequestStatus::SUCCESS;
}

Task<RequestStatus> AddHomescreenTickets(std::shared_ptr<PlayerData> player, TicketConfigs config,
                                         std::shared_ptr<IPlayerTicketTarget> ticketBuilder) {
    if (!player) throw platform::errors::MakeArgumentNullError("player");
    if (!ticketBuilder) throw platform::errors::MakeArgumentNullError("ticketBuilder");
    const std::shared_ptr<const ::Config::PlayerConfig> playerConfig = config.Value1();
    const std::shared_ptr<const ::Config::TicketConfig> ticketConfig = config.Value2();
    if (!playerConfig || !playerConfig->Skills) throw platform::errors::MakeArgumentNullError("PlayerConfig.Skills");
    if (!ticketConfig || !ticketConfig->TypeSpecific) throw platform::errors::MakeArgumentNullError("TicketConfig.TypeSpecific");

    PlayerRead reading = ReadRecord(*player);
    const PlayerData::Result read = co_await reading;
    // A successful read without a record returns that success and adds no ticket.
    if (read.first.IsFail() || !read.second) co_return read.first;
    // Holds the record for the rest of the coroutine; id below is a reference into it.
    const std::shared_ptr<PlayerResponse> response = read.second;
    const std::optional<std::string>& id = response->Identifier;
    IPlayerTicketTarget& target = *ticketBuilder;

    if (response->Contract && RemindsOfItsEnd(response->Contract->ContractType) &&
        EndsSoon(target, TicketType::PLAYER_CONTRACT_ENDING, response->Contract->EndTime)) {
        // The ticket carries the number of earlier contracts, 0 without a history. The size is
        // clamped to the int32_t range instead of wrapping around.
        const std::size_t history = response->ContractHistory ? response->ContractHistory->size() : 0;
        target.TryAdd(Ticket::PlayerContractEnding(id, common::extensions::SaturateCast<std::int32_t>(history)));
    }

    if (response->StatusEffects) {
        for (const auto& effect : *response->StatusEffects) {
            if (effect && effect->Type == ::Enum::Services::Player::PlayerStatusEffect::INJURED) {
                target.TryAdd(Ticket::PlayerInjured(id, effect->StartTime));
                // Stops at the first injury in list order, so a player with several injuries gives
                // one ticket, with the start time of that first entry.
                break;
            }
        }
    }

    // The stored values, not the regenerated energy.
    if (response->Energy < ticketConfig->TypeSpecific->PlayerLowEnergyThreshold) {
        // Hands over a value and a factory instead of a finished ticket, so the target decides
        // whether one is built. Capturing id by value copies the string, so the factory stays
        // usable after this coroutine has ended. The comparison is strict: energy equal to the
        // threshold proposes nothing.
        target.UpdateLowEnergy(response->Energy, [id] { return Ticket::PlayerLowEnergy(id); });
    }
    if (response->Morale < ticketConfig->TypeSpecific->PlayerLowMoraleThreshold) {
        target.UpdateLowMorale(response->Morale, [id] { return Ticket::PlayerLowMorale(id); });
    }

    std::int32_t knownSkillsProgress = 0;
    std::shared_ptr<::Config::AnalysisStep> currentStep;
    // Returns the step the player has reached and fills the last two arguments. Of the three
    // results, only the step is used below.
    const std::int32_t step = ::Config::PlayerExtensions::CurrentAnalysisStep(
        playerConfig->Skills->Analysis, response->Skills, response->SpecialAbilities, knownSkillsProgress, currentStep);
    const auto progress = ProgressOf(*response);
    const data::AnalysisState state =
        PlayerData::GetAnalysisStates(PlayerData::PlayerConfigs(playerConfig), step, progress).first;
    // A running analysis gives a ticket only near its end, a finished one at once, and a claimed
    // one none. An analysis not yet started goes in with its step as the value, so the target can
    // weigh it.
    switch (state) {
        case data::AnalysisState::NOT_STARTED:
            target.UpdateRecommendAnalysis(step, [id] { return Ticket::RecommendStartAnalysis(id); });
            break;
        case data::AnalysisState::IN_PROGRESS:
            if (EndsSoon(target, TicketType::IN_PROGRESS_PLAYER_ANALYSIS, progress->End)) {
                target.TryAdd(Ticket::InProgressPlayerAnalysis(id));
            }
            break;
        case data::AnalysisState::CLAIMABLE: target.TryAdd(Ticket::FinishedPlayerAnalysis(id)); break;
        case data::AnalysisState::CLAIMED: break;
    }

    if (response->SpecialAbilities) {
        // Worked out once before the loop, because the claim check and the card proposal both
        // measure the player by the same average.
        const auto skill = static_cast<float>(
            ::Message::Services::Player::PlayerResponseExtensions::CurrentRoleAverageSkill(*response, *playerConfig));
        bool claimableOffered = false;
        bool assignProposed = false;
        std::int32_t index = 0;
        for (const auto& slot : *response->SpecialAbilities) {
            // Advanced before the null check, so the index in the ticket is the slot's place in
            // the full list, with empty entries counted.
            const std::int32_t slotIndex = index++;
            if (!slot) continue;
            if (!slot->ClaimData) {
                // Takes the first slot within reach in list order, not the one with the lowest
                // requirement. At skill 60, slots asking 70, 60 and 40 give the ticket to the one
                // asking 60.
                if (!claimableOffered && skill >= static_cast<float>(slot->PlayerSkillRequiredToClaim)) {
                    claimableOffered = true;
                    target.TryAdd(Ticket::ClaimableSpecialAbility(id, slotIndex));
                }
                continue;
            }
            const auto& claimed = slot->ClaimData->ClaimedAbility;
            if (assignProposed || !claimed || claimed->Type != ::Enum::Services::Player::SpecialAbilityType::EMPTY_SLOT) {
                continue;
            }
            // Set before the await and not taken back, so a player makes at most one card proposal
            // however many empty claimed slots he has.
            assignProposed = true;
            auto positions = std::make_shared<const std::vector<::Enum::Services::Player::PlayingPosition>>(
                ::Message::Services::Player::PlayerResponseExtensions::GetPlayingPositions(
                    response, PlayerData::PlayerConfigs(playerConfig), ::Enum::Services::Player::ComfortLevel::GOOD));
            const std::shared_ptr<const ::Config::SpecialAbilityDefinitions> definitions =
                playerConfig->SpecialAbility ? playerConfig->SpecialAbility->Definitions : nullptr;
            // The wish shares ownership of the positions and the definitions, so the target may
            // keep it and call it after this coroutine is done. It accepts an ability when one of
            // its positions is among those the player is GOOD at, and refuses one without a
            // definition or positions.
            IPlayerTicketTarget::AbilityWish wish =
                [positions, definitions](const std::shared_ptr<const ::Message::Services::Player::SpecialAbility>& ability) {
                    const auto definition = ::Config::PlayerExtensions::GetAbility(definitions, ability);
                    if (!definition || !definition->Positions) return false;
                    for (const auto position : *definition->Positions) {
                        for (const auto good : *positions) {
                            if (position == good) return true;
                        }
                    }
                    return false;
                };
            Task<RequestStatus> proposing = target.UpdateAssignAbility(
                std::move(wish), skill,
                [id](const std::optional<std::string>& ability) { return Ticket::RecommendAssignSpecialAbilityCard(id, ability); });
            const RequestStatus proposed = co_await proposing;
            // Ends the loop, so the slots after this one are not examined. Tickets that were added
            // before stay with the target.
            if (proposed.IsFail()) co_return proposed;
        }
    }
    co_return RequestStatus::SUCCESS;
}

}  // namespace client_data::player::extensions
