/*
 * Fills the widgets of the home tickets from client data. Facility tickets go through
 * FillFacility, player and auction tickets through SetupPlayer to FillPlayer, and those with a
 * running countdown through FillTimedBlock, which takes a percentage and an end on the server's
 * clock. Widgets are reached through handles that may be unset. Clicks are kept apart from the
 * contents: SetupTicketButton stores one action that opens a scene and puts it on the buttons, and
 * SetOnClickOverride swaps it on one of them and can bring it back.
 */
#include "game/views/tickets/home_tickets.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "client_data/facilities/academy_records/academy_records.h"
#include "client_data/facilities/upgrades/facility_records.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/match/records/match_result_records.h"
#include "client_data/player/containers/contract_data_container.h"
#include "client_data/player/containers/development_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/tickets/records/ticket_data_container.h"
#include "client_data/transfer/containers/scout_data_container.h"
#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "network/core/time/server_time.h"
#include "network/messages/player/record_counting.h"
#include "platform/time/date_time.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::tickets {

namespace {

using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using network::core::time::ServerTime;
using platform::time::DateTime;
using shell::localization::LocalizationManager;
using shell::references::ImageReferenceManager;
using shell::references::TranslationReferenceManager;
using shell::text::StringUtilities;
using toolkit::basics::StringExtensions;
using toolkit::basics::UiEventExtensions;
using FacilityType = TicketDataContainer::FacilityType;
using ArenaUpgradeType = TicketDataContainer::ArenaUpgradeType;
using Currency = StringUtilities::GameCurrencyType;

// Keys into the localization table, not shown text. The upgrade, level and round terms are used
// with one parameter each; the finish term takes none and has the price appended.
constexpr const char* UPGRADE_FACILITY_TERM = "facilities/upgrade_facility";
constexpr const char* LEVEL_TERM = "general/level_number";
constexpr const char* FINISH_TERM = "general/finish";
constexpr const char* ROUND_TERM = "match/round_x";
// A sprite tag for the text label, ending in a space so that a number can follow directly.
constexpr const char* STAR_OVERALL = "<sprite name=\"Star overall\"> ";

using game::toolkit::basics::SetText;

std::string Term(std::string_view key) { return LocalizationManager::Term(key); }

// The views are needed only during the call, so a temporary such as std::to_string(level) may be
// passed; the result owns its text.
std::string Term(std::string_view key, std::string_view parameter) {
    return StringExtensions::InsertParameters(Term(key), parameter);
}

// Chosen when the call passes a braced pair of strings, as the scout tickets do for free and
// total.
std::string Term(std::string_view key, const std::vector<std::string>& parameters) {
    return StringExtensions::InsertParameters(Term(key), parameters);
}

// Empty without the reference manager; an upgrade header then shows its term with an empty name.
std::string FacilityName(FacilityType type) {
    const auto manager = TranslationReferenceManager::Instance();
    return manager.IsEmpty() ? std::string() : manager.Get()->GetString(type);
}

// The type of the value picks the GetImage overload, so one helper serves any enumeration that the
// manager has pictures for. Without the manager the sprite name is empty.
template <class E>
std::string Picture(E value) {
    const auto manager = ImageReferenceManager::Instance();
    return manager.IsEmpty() ? std::string() : manager.Get()->GetImage(value);
}

// Apart from Picture because a facility's picture depends on its level too. Callers pass the level
// they show, so picture and number agree.
std::string FacilityPicture(FacilityType type, int level) {
    const auto manager = ImageReferenceManager::Instance();
    return manager.IsEmpty() ? std::string() : manager.Get()->GetImage(type, level);
}

// Nothing is put between the term and the price, so a space between them has to come from one of
// the two strings.
std::string FinishText(std::int64_t coins) { return Term(FINISH_TERM) + StringUtilities::GetCurrencyString(Currency::COIN, coins); }

void SetSlider(const engine::Handle<engine::Slider>& slider, float value) {
    if (engine::Slider* bar = slider.Get()) bar->SetValue(value);
}

// The progress slider, a countdown to `serverEnd` and the finish price.
void FillTimedBlock(const engine::Handle<engine::Slider>& slider,
                    const engine::Handle<toolkit::timer_display::TimerDisplay>& timer,
                    const engine::Handle<engine::TextLabel>& coinCost, double progress, DateTime serverEnd,
                    std::int64_t finishCost) {
    // The value is a percentage: 130 becomes 100 and -5 becomes 0. The test for a finite number
    // comes first because std::clamp returns NaN unchanged; NaN and infinities show as 0.
    SetSlider(slider, std::isfinite(progress) ? static_cast<float>(std::clamp(progress, 0.0, 100.0)) : 0.0F);
    // Counts towards a server time, so a caller whose record is on the device clock converts the
    // end first, as FillUpgrade does.
    if (toolkit::timer_display::TimerDisplay* shown = timer.Get()) shown->StartTimer(serverEnd);
    SetText(coinCost, FinishText(finishCost));
}

// Holds references to the caller's handles and is meant to be built in the call itself; do not
// keep one longer than the handles. Callers fill it by position, and header and level have the
// same type, so swapping them would still compile.
struct FacilityWidgets {
    const engine::Handle<engine::Image>& image;
    const engine::Handle<engine::TextLabel>& header;
    const engine::Handle<engine::TextLabel>& level;
};

// The header holds the upgrade term with the facility's name, or the bare
// name. Without facility data the widgets are cleared, so a reused view does
// not keep another ticket's facility.
void FillFacility(const FacilityWidgets& widgets, const TicketDataContainer& ticket, int levelOffset,
                  bool upgradeHeader, std::optional<FacilityType> imageType = std::nullopt) {
    // Filled by TryGetFacilityData and read only when it returns true.
    FacilityType type{};
    std::int32_t level = 0;
    ArenaUpgradeType arena{};
    engine::Image* image = widgets.image.Get();
    if (!ticket.TryGetFacilityData(type, level, arena)) {
        if (image != nullptr) {
            image->SetSpriteName(std::string());
            image->Object().SetActive(false);
        }
        SetText(widgets.header, std::string());
        SetText(widgets.level, std::string());
        return;
    }
    // The offset is 0 for the level that the ticket holds and 1 for the one an upgrade leads to:
    // at level 3 an upgrade prompt shows 4.
    const int shownLevel = level + levelOffset;
    if (image != nullptr) {
        // `imageType` changes the picture only; the name below still comes from the ticket's own
        // type.
        image->SetSpriteName(FacilityPicture(imageType.value_or(type), shownLevel));
        // Undoes the hiding above when the view showed a ticket without facility data before.
        image->Object().SetActive(true);
    }
    const std::string name = FacilityName(type);
    SetText(widgets.header, upgradeHeader ? Term(UPGRADE_FACILITY_TERM, name) : name);
    SetText(widgets.level, Term(LEVEL_TERM, std::to_string(shownLevel)));
}

// Whole milliseconds of what is done of `total`, as a percentage.
double UpgradeProgress(const FacilityUpgradeDataContainer& upgrade) {
    // With 600000 ms in total and 150000 left the result is 75.
    const double total = upgrade.TotalUpgradeTime().TotalMilliseconds();
    // An upgrade that takes no time counts as done, which also avoids dividing by zero.
    if (total <= 0.0) return 100.0;
    return (total - upgrade.UpgradeTimeLeft().TotalMilliseconds()) / total * 100.0;
}

// The percentage comes from durations alone and needs no change of clock; only the end time does.
void FillUpgrade(const engine::Handle<engine::Slider>& slider,
                 const engine::Handle<toolkit::timer_display::TimerDisplay>& timer,
                 const engine::Handle<engine::TextLabel>& coinCost, const FacilityUpgradeDataContainer& upgrade) {
    // The record keeps the device clock; the timer counts on the server's.
    FillTimedBlock(slider, timer, coinCost, UpgradeProgress(upgrade), ServerTime::ToServerUtc(upgrade.EndTime()),
                   upgrade.FinishCost());
}

// Builds a card just to show which kind of booster helps. Only the booster type varies; the
// container also wants a value for each other kind of card, and those get their defaults.
void ShowBooster(const engine::Handle<cards::BoosterInventoryCard>& card, cards::BoosterCardType type) {
    cards::BoosterInventoryCard* shown = card.Get();
    if (shown == nullptr) return;
    namespace inventory = client_data::inventory;
    shown->Setup(inventory::CardPackDataContainer::Card(
        1, 1, inventory::CardType::BOOSTER, type, inventory::MatchCardType::DEFAULT, inventory::TrainingCardType::DEFAULT,
        ::Enum::Services::Player::SpecialAbilityType::EMPTY_SLOT, inventory::DraftCardType::DEFAULT, {},
        inventory::EMPTY_ROLE_LIST));
}

// Filled by position, and five of the six handles have the same type, so the compiler will not
// notice two labels in the wrong order. `role` and `roles` get the same text.
struct PlayerWidgets {
    const engine::Handle<team::TeamJersey>& jersey;
    const engine::Handle<engine::TextLabel>& name;
    const engine::Handle<engine::TextLabel>& star;
    const engine::Handle<engine::TextLabel>& flag;
    const engine::Handle<engine::TextLabel>& role;
    const engine::Handle<engine::TextLabel>& roles;
};

// With `jerseyOnly` the jersey is drawn without passing the player to it, as the auction tickets
// ask for. Number, emblem and the texts are filled either way.
void FillPlayer(const PlayerWidgets& widgets, const IPlayerData& player, const TeamJerseyDataContainer& teamJersey,
                const TeamEmblemDataContainer& emblem, bool jerseyOnly) {
    if (team::TeamJersey* shown = widgets.jersey.Get()) {
        if (jerseyOnly) {
            shown->ApplyJersey(teamJersey);
        } else {
            shown->ApplyPlayer(player, teamJersey);
        }
        shown->ApplyJerseyNumber(player.JerseyNumber());
        shown->ApplyEmblem(emblem);
    }
    SetText(widgets.name, player.FirstName() + " " + player.LastName());
    SetText(widgets.star, std::to_string(player.AverageSkill().AchievedSkill()));
    SetText(widgets.flag, StringUtilities::NationalitySpriteString(player.GetNationality()));
    // Worked out once for both labels. A view with a single label passes an unset handle for the
    // other, as ScoutSignPlayer does.
    const std::string positions = StringUtilities::PlayingPositionsToShortString(player.PlayingPositions());
    SetText(widgets.role, positions);
    SetText(widgets.roles, positions);
}

// Bids are in cash, whereas the finish prices in FinishText are in coins.
std::string CashText(std::int64_t amount) { return StringUtilities::GetCurrencyString(Currency::CASH, amount); }

}  // namespace

// ---- HomeTicketBase ----

void HomeTicketBase::SetupTicketButton(SceneType sceneType, DataContextPtr dataContext, int pageNumber,
                                       Action extraCallback) {
    // Captures its values and not the ticket. The action shares ownership of the context, so the
    // context lives as long as the action does and each click passes on the same one.
    onTicketClickAction_ = [sceneType, dataContext = std::move(dataContext), pageNumber,
                            extraCallback = std::move(extraCallback)] {
        OnClick(sceneType, dataContext, pageNumber, extraCallback);
    };
    // Both buttons get a copy, so that onTicketClickAction_ stays intact for SetOnClickOverride to
    // restore.
    if (engine::Button* button = ticketButton.Get()) {
        UiEventExtensions::RefreshListener(button->OnClick(), onTicketClickAction_);
    }
    if (toolkit::buttons::PressReleasableAnimatedButton* button = clickAnywhereButton.Get()) {
        UiEventExtensions::RefreshListener(button->buttonCallback, onTicketClickAction_);
    }
}

void HomeTicketBase::OnClick(SceneType sceneType, const DataContextPtr& dataContext, int pageNumber,
                             const Action& extraCallback) {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        // A negative page means that no page is asked for; 0 is a real page and goes to the other
        // overload.
        if (pageNumber < 0) {
            transitions->TransitionToScene(sceneType, dataContext);
        } else {
            transitions->TransitionToScene(sceneType, pageNumber, dataContext);
        }
    }
    // Runs after the transition has been requested, and also when there is no transition manager.
    if (extraCallback) extraCallback();
}

// An empty callback puts the stored scene action back, so SetupTicketButton has to run first: that
// is where the action gets its value. Only the click-anywhere button changes; ticketButton keeps
// its scene action. A later SetupTicketButton puts its own action on this button again.
void HomeTicketBase::SetOnClickOverride(Action callback) {
    toolkit::buttons::PressReleasableAnimatedButton* button = clickAnywhereButton.Get();
    if (button == nullptr) return;
    UiEventExtensions::RefreshListener(button->buttonCallback, callback ? std::move(callback) : onTicketClickAction_);
}

// Independent of the click action: neither SetupTicketButton nor an override touches this button.
void HomeTicketBase::SetupSnoozeButton(Action snoozeAction) {
    if (engine::Button* button = snoozeButton.Get()) {
        UiEventExtensions::RefreshListener(button->OnClick(), std::move(snoozeAction));
    }
}

// The order in the braces has to follow the fields of PlayerWidgets.
void PlayerTicketBase::SetupPlayer(const IPlayerData& player, const TeamJerseyDataContainer& teamJersey,
                                   const TeamEmblemDataContainer& emblem, bool jerseyOnly) {
    FillPlayer({jersey, nameText, playerStarValueText, playerFlagText, playerRoleText, playerRolesText}, player,
               teamJersey, emblem, jerseyOnly);
}

// ---- facility kinds ----

void AcademyEmptySlots::SetupTicket(const TicketDataContainer& ticket,
                                    const std::vector<AcademySlotDataContainer>& slotUnlockLevels,
                                    const std::vector<AcademyEntryDataContainer>& academyPlayers) {
    // Stands for the header and level labels, which this ticket does not have. It is a named
    // variable because FacilityWidgets holds references.
    const engine::Handle<engine::TextLabel> none;
    FillFacility({facilityImage, none, none}, ticket, 0, false);
    const auto unlocked = std::count_if(slotUnlockLevels.begin(), slotUnlockLevels.end(),
                                        [](const AcademySlotDataContainer& slot) { return slot.Unlocked(); });
    // With five unlocked slots and three players two are empty. Both counts are made signed first,
    // because subtracting from an unsigned size could wrap to a huge number.
    const auto empty = static_cast<std::int64_t>(unlocked) - static_cast<std::int64_t>(academyPlayers.size());
    SetText(emptySlotsText, Term(SLOTS_TERM, std::to_string(empty)));
}

// Offset 0: the ticket's level is shown as it stands, with the upgrade term in the header.
void ArenaUpgradeFinished::SetupTicket(const TicketDataContainer& ticket) {
    FillFacility({arenaImage, arenaTypeText, arenaLevelText}, ticket, 0, true);
}

void ArenaUpgradeInProgress::SetupTicket(const TicketDataContainer& ticket,
                                         const FacilityUpgradeDataContainer& upgrade) {
    FillUpgrade(upgradeProgressBar, upgradeTimer, coinCostText, upgrade);
    // Offset 1 shows the level being built, not the present one.
    FillFacility({arenaImage, arenaTypeText, arenaLevelText}, ticket, 1, true);
}

void ArenaUpgradePrompt::SetupTicket(const TicketDataContainer& ticket) {
    // Wires its own click, to the arena scene with no context and no page; FacilityUpgradePrompt
    // leaves its buttons alone.
    SetupTicketButton(SceneType::ARENA, nullptr, -1);
    FillFacility({arenaImage, upgradeText, arenaLevelText}, ticket, 1, true);
}

void FacilityUpgradeFinished::SetupTicket(const TicketDataContainer& ticket) {
    // The level goes to arenaLevelText here, while the other two facility upgrade tickets use
    // facilityLevelText.
    FillFacility({facilityImage, headerText, arenaLevelText}, ticket, 0, true);
}

void FacilityUpgradeInProgress::SetupTicket(const TicketDataContainer& ticket,
                                            const FacilityUpgradeDataContainer& upgrade) {
    FillUpgrade(upgradeProgressBar, upgradeTimer, coinCostText, upgrade);
    // The picture follows the type in the upgrade record, while name and level come from the
    // ticket. The header is the bare name.
    FillFacility({facilityImage, headerText, facilityLevelText}, ticket, 1, false, upgrade.Type());
}

void FacilityUpgradePrompt::SetupTicket(const TicketDataContainer& ticket) {
    // Shows the level that the upgrade would reach, under the bare name.
    FillFacility({facilityImage, headerText, facilityLevelText}, ticket, 1, false);
}

// ---- training kinds ----

void TrainingPrompt::SetupTicket(const TicketDataContainer&) {}

void IndividualTrainingPrompt::SetupTicket(const TicketDataContainer& ticket, const std::string& playerShortName) {
    TicketDataContainer::Id playerId;
    TicketDataContainer::TrainingCardType cardType{};
    engine::Image* image = trainingImage.Get();
    // The call hands out both id and card type, but only the type is used: the caller passes the
    // player's name in.
    const bool found = ticket.TryGetIndividualTrainingData(playerId, cardType);
    if (image != nullptr) {
        // When nothing is found the picture is cleared and hidden and the name emptied, so a
        // reused view does not keep the card of an earlier ticket.
        image->SetSpriteName(found ? Picture(cardType) : std::string());
        image->Object().SetActive(found);
    }
    SetText(nameText, found ? playerShortName : std::string());
}

// ---- player kinds ----

void PlayerAnalysisFinished::SetupTicket(const TicketDataContainer&, const IPlayerData& player,
                                         const PlayerAnalysisDataContainer& analysis,
                                         const TeamJerseyDataContainer& teamJersey,
                                         const TeamEmblemDataContainer& emblem) {
    SetupPlayer(player, teamJersey, emblem);
    if (toolkit::progress::ProgressBarSegmented* bar = analysisProgressBar.Get()) {
        // The maximum goes first, so that the value is set against this analysis's number of steps
        // and not against a scale left by an earlier ticket.
        bar->SetMaxValue(analysis.MaxAnalysisSteps());
        bar->SetValue(static_cast<float>(analysis.CompletedAnalysisSteps()), false);
    }
}

void PlayerAnalysisInProgress::SetupTicket(const TicketDataContainer&, const IPlayerData& player,
                                           const PlayerAnalysisDataContainer& analysis,
                                           const TeamJerseyDataContainer& teamJersey,
                                           const TeamEmblemDataContainer& emblem) {
    SetupPlayer(player, teamJersey, emblem);
    // The analysis keeps the server's times.
    const DateTime start = analysis.CurrentAnalysisStartTime();
    const DateTime end = analysis.CurrentAnalysisEndTime();
    // For an analysis of 200 seconds with 50 left the result is 100 - 50 / 200 * 100 = 75. A
    // length of zero or less counts as done. Past the end the remaining time is negative and the
    // result exceeds 100, which FillTimedBlock cuts back.
    const double length = (end - start).TotalSeconds();
    const double progress =
        length > 0.0 ? 100.0 - (end - ServerTime::UtcNow()).TotalSeconds() / length * 100.0 : 100.0;
    // The end goes in unconverted, unlike in FillUpgrade, because it is a server time already.
    FillTimedBlock(analysisProgressBar, analysisTimer, coinCostText, progress, end,
                   analysis.CurrentAnalysisFinishCoinCost());
}

void PlayerAnalysisPrompt::SetupTicket(const TicketDataContainer&, const IPlayerData& player,
                                       const TeamJerseyDataContainer& teamJersey,
                                       const TeamEmblemDataContainer& emblem) {
    SetupPlayer(player, teamJersey, emblem);
}

void PlayerContractExpiring::SetupTicket(const TicketDataContainer&, const IPlayerData& player,
                                         const PlayerContractDataContainer& contract,
                                         const TeamJerseyDataContainer& teamJersey,
                                         const TeamEmblemDataContainer& emblem) {
    SetupPlayer(player, teamJersey, emblem);
    SetText(playerContractText, Term(DAYS_TERM, std::to_string(contract.DurationDaysLeft())));
}

void PlayerInjured::SetupTicket(const TicketDataContainer&, const PlayerDataContainer& player,
                                const TeamJerseyDataContainer& teamJersey, const TeamEmblemDataContainer& emblem) {
    SetupPlayer(player, teamJersey, emblem);
    // The injury's end is on the device clock already.
    const double days = (player.Injury().Duration() - DateTime::UtcNow()).TotalDays();
    // A started day counts as whole: 0.2 days left shows 1 and exactly 2 shows 2. The lower bound
    // comes before the rounding, so an injury that ended 1.5 days ago gives 0 and not -1.
    const auto whole = static_cast<std::int64_t>(std::ceil(std::max(days, 0.0)));
    SetText(playerInjuryText, Term(DAYS_TERM, std::to_string(whole)));
    ShowBooster(cardReference, cards::BoosterCardType::HEALING);
}

void PlayerLowEnergy::SetupTicket(const TicketDataContainer&, const IPlayerData& player,
                                  const TeamJerseyDataContainer& teamJersey, const TeamEmblemDataContainer& emblem) {
    SetupPlayer(player, teamJersey, emblem);
    // Set directly and without the clamping of FillTimedBlock, so the value has to suit the
    // slider's own range.
    SetSlider(energyBar, static_cast<float>(player.Energy()));
    ShowBooster(cardReference, cards::BoosterCardType::ENERGY);
}

void PlayerLowMorale::SetupTicket(const TicketDataContainer&, const IPlayerData& player,
                                  const TeamJerseyDataContainer& teamJersey, const TeamEmblemDataContainer& emblem) {
    SetupPlayer(player, teamJersey, emblem);
    // The morale is shown on the slider held in energyBar.
    SetSlider(energyBar, static_cast<float>(player.Morale()));
    ShowBooster(cardReference, cards::BoosterCardType::MORALE);
}

void PlayerSpecialAbilityAssignPrompt::SetupTicket(const TicketDataContainer&, const IPlayerData& player,
                                                   const TeamJerseyDataContainer& teamJersey,
                                                   const TeamEmblemDataContainer& emblem) {
    SetupPlayer(player, teamJersey, emblem);
}

void PlayerSpecialAbilityClaimable::SetupTicket(const TicketDataContainer&, const IPlayerData& player,
                                                const TeamJerseyDataContainer& teamJersey,
                                                const TeamEmblemDataContainer& emblem) {
    SetupPlayer(player, teamJersey, emblem);
}

// ---- auction kinds ----

void AuctionPlayerOutbid::SetupTicket(const TicketDataContainer&, const TransferPlayerDataContainer& auction,
                                      const TeamJerseyDataContainer& teamJersey,
                                      const TeamEmblemDataContainer& emblem) {
    // The last argument is `jerseyOnly`: the auction tickets apply the team's jersey without the
    // player.
    SetupPlayer(auction.PlayerDetails(), teamJersey, emblem, true);
    SetText(costText, CashText(auction.Auction().UserLastBid().BidCashAmount()));
}

void AuctionPlayerSold::SetupTicket(const TicketDataContainer&, const TransferPlayerDataContainer& auction,
                                    const TeamJerseyDataContainer& teamJersey, const TeamEmblemDataContainer& emblem) {
    SetupPlayer(auction.PlayerDetails(), teamJersey, emblem, true);
    // Hides the parent and not just the label, so that whatever surrounds the amount goes with it.
    // A label without a parent is left as it is.
    if (engine::TextLabel* cost = costText.Get()) {
        if (engine::SceneObject* parent = cost->Object().Parent()) parent->SetActive(false);
    }
}

void AuctionPlayerWon::SetupTicket(const TicketDataContainer&, const TransferPlayerDataContainer& auction,
                                   const TeamJerseyDataContainer& teamJersey, const TeamEmblemDataContainer& emblem) {
    SetupPlayer(auction.PlayerDetails(), teamJersey, emblem, true);
    SetText(costText, CashText(auction.Auction().UserLastBid().BidCashAmount()));
}

// ---- scout kinds ----

void ScoutFinished::SetupTicket(const TicketDataContainer&, std::int32_t scoutsInUse, std::int32_t maxScouts) {
    // Free scouts come first, then the total: with one of three in use the parameters are 2 and 3.
    SetText(scoutAvailableText,
            Term(SCOUTING_TERM, {std::to_string(maxScouts - scoutsInUse), std::to_string(maxScouts)}));
}

void ScoutInProgress::SetupTicket(const TicketDataContainer&, const ScoutDataContainer& scout,
                                  std::int32_t scoutsInUse, std::int32_t maxScouts) {
    const auto& progress = scout.Progress();
    // Four hours in total with one left give 75, and a length of zero or less counts as done. The
    // time left comes from the record, whereas PlayerAnalysisInProgress works it out from the
    // server's present time.
    const double length = (progress.EndTime() - progress.StartTime()).TotalMilliseconds();
    const double done =
        length > 0.0 ? (length - progress.TimeLeft().TotalMilliseconds()) / length * 100.0 : 100.0;
    // The scout keeps the server's times, as the timer counts.
    FillTimedBlock(scoutingProgressBar, scoutingTimer, coinCostText, done, progress.EndTime(), progress.FinishCost());
    SetText(scoutAvailableText, Term(SLOTS_TERM, {std::to_string(maxScouts - scoutsInUse), std::to_string(maxScouts)}));
}

void ScoutPrompt::SetupTicket(const TicketDataContainer&, const std::vector<ScoutDataContainer>& activeScouts,
                              std::int32_t maxScouts) {
    // Here the number in use is the length of the list. It is made signed before the subtraction,
    // so the result cannot wrap.
    const auto free = static_cast<std::int64_t>(maxScouts) - static_cast<std::int64_t>(activeScouts.size());
    // Uses the term of ScoutInProgress, so that both tickets word the free slots alike.
    SetText(scoutsAvailableText,
            Term(ScoutInProgress::SLOTS_TERM, {std::to_string(free), std::to_string(maxScouts)}));
}

void ScoutSignPlayer::SetupTicket(const TicketDataContainer&, const IPlayerData& player,
                                  const TeamJerseyDataContainer& teamJersey, const TeamEmblemDataContainer& emblem,
                                  std::int32_t cost) {
    const engine::Handle<engine::TextLabel> none;
    // Goes to FillPlayer directly and not through SetupPlayer, because the name belongs in
    // playerNameText and there is no second label for the positions.
    FillPlayer({jersey, playerNameText, playerStarValueText, playerFlagText, playerRoleText, none}, player, teamJersey,
               emblem, false);
    // The cost is shown with the star sprite, not as cash or coins.
    SetText(costText, STAR_OVERALL + std::to_string(cost));
}

// ---- the last league match ----

void LastLeagueMatch::SetupTicket(const std::string& matchGUID, const MatchResultDataContainer& matchResult,
                                  std::int32_t seasonGameNumber, MatchOutcome outcome, const std::string& myUserId,
                                  Action onRemove) {
    const auto& home = matchResult.TeamHome();
    const auto& away = matchResult.TeamAway();
    // The away side may have no identifier, so that is tested before the comparison. If it does
    // not match, the user is taken to be the home side and the away team is the opponent.
    const bool userAway = away.Identifier().has_value() && *away.Identifier() == myUserId;
    const auto& opponent = userAway ? home : away;
    if (team::TeamEmblemLarge* emblem = opponentEmblem.Get()) {
        // A team without a name gets an empty one.
        emblem->ApplyEmblem(opponent.Emblem(), opponent.Name().value_or(""), 0);
    }
    // The result comes from the caller and is not worked out from the score. Any other outcome
    // leaves the label as it was.
    switch (outcome) {
        case MatchOutcome::WIN: SetText(resultText, Term("general/win")); break;
        case MatchOutcome::LOSS: SetText(resultText, Term("general/loss")); break;
        case MatchOutcome::TIE: SetText(resultText, Term("general/tie")); break;
        default: break;
    }
    using Counting = ::Message::Services::Player::IPlayerRecordCollectionExtensions;
    // The home team's count stands first whichever side the user played on, so an away win by one
    // goal can read 1-2.
    SetText(scoreText, std::to_string(Counting::CountGamePointsVs(home, away)) + "-" +
                           std::to_string(Counting::CountGamePointsVs(away, home)));
    SetText(roundText, Term(ROUND_TERM, std::to_string(seasonGameNumber)));

    // Tells the summary scene that the match was missed and not watched live. The click action
    // keeps the context alive after this method returns.
    auto context = std::make_shared<DataContext>(matchGUID);
    context->Add(DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE(), false);
    context->Add(DataContextIdentifiers::MatchSummary::IS_MISSED_LEAGUE_MATCH(), true);
    // `onRemove` is copied here and moved only in the next call; the other way round the click
    // would get a moved-from callback. Both opening the summary and snoozing therefore run it.
    SetupTicketButton(SceneType::MATCH_SUMMARY, std::move(context), -1, onRemove);
    SetupSnoozeButton(std::move(onRemove));
}

}  // namespace game::views::tickets
