/*
 * Fills a player popup whose kind and player come from the data context: LoadContent reads both,
 * shows the matching container, requests the player and jersey, and hands them to the method for
 * that window. Those methods send further requests and write the labels, buttons, pooled toggles
 * and cards from the answers. Answers that touch the controller go through a handle and give up
 * when it is gone. What the user picks is kept between calls, as the chosen contract option and as
 * two card lists ordered like the pages on screen. User actions such as extending, releasing or
 * using a card ask for current data again before they send anything.
 */
#include "game/screens/squad/player_details_data_controller.h"
#include "game/screens/squad/squad_steps.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/player/containers/ability_slot_data_container.h"
#include "client_data/player/containers/contract_data_container.h"
#include "client_data/player/containers/stat_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/team/requests/team_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "common/random/random_generator.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/shell/formats/date_formats.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/handle_parts.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/views/cards/inventory_cards.h"
#include "game/views/player/details/player_abilities.h"
#include "game/views/player/details/player_analysis.h"
#include "game/views/player/info/player_info_views.h"
#include "network/core/status/request_status.h"

namespace game::screens::squad {
namespace {

using steps::ClosePopup;
using client_data::player::requests::PlayerRequests;
using client_data::team::requests::TeamInfoRequests;
using client_data::team::requests::TeamRequests;
using framework::core::identifiers::DataContextIdentifiers;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using shell::localization::LocalizationManager;
using shell::text::StringUtilities;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
using PlayerTraitType = ::Enum::Services::Player::PlayerTraitType;
using Window = PlayerDetailsDataController::PlayerDetailsWindow;
using Me = engine::Handle<PlayerDetailsDataController>;
using Extend = client_data::player::containers::PlayerContractExtendDataContainer;

using toolkit::basics::SetText;
using toolkit::basics::Show;

// A handle without a live button is skipped, so a layout that lacks one of the buttons still runs
// through the same methods.
void Enable(const engine::Handle<PlayerDetailsDataController::Button>& button, bool enabled) {
    if (auto* live = button.Get()) live->SetEnabled(enabled);
}
// Works byte by byte. The lambda takes unsigned char because std::toupper has undefined behaviour
// for negative values, which a plain char above 127 may be.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
std::string FullName(const PlayerDetailsDataController::Player& player) {
    return player.FirstName() + " " + player.LastName();
}
// The bold full name, as one parameter of the reveal's and ratings' texts.
std::string BoldName(const PlayerDetailsDataController::Player& player) {
    return "<style=\"Bold (700)\">" + FullName(player) + "</style>";
}
// An equal card already shown counts one more; any other takes a pooled
// view, the first of them the snap's target.
template <class Card, class View>
void AddCard(PlayerDetailsDataController::CardDictionary<Card, View>& cards, toolkit::pools::ObjectPool& pool,
             const Card& card, toolkit::scroll::ScrollSnap* snap) {
    // Cards are compared with Equals and not by GUID, so three equal cards end as one entry with
    // the amount 3. The linear search keeps the list in the order of arrival, which the page index
    // relies on later.
    const auto same =
        std::find_if(cards.begin(), cards.end(), [&card](const auto& entry) { return entry.first->Equals(card); });
    if (same != cards.end()) {
        if (View* view = same->second.Get()) view->SetAmount(view->Amount + 1, false);
        return;
    }
    // Without a view the card is left out of the list as well, so an entry in the list stands for
    // a view that was set up. A page number can therefore be used directly as a list index.
    View* view = pool.GetPooledObject<View>();
    if (view == nullptr) return;
    // The view's set-up and the list entry get the same shared copy, because the card passed in is
    // a reference into the answer, which is gone once the callback returns.
    auto data = std::make_shared<const Card>(card);
    view->Setup(data, 1);
    // This must come before the entry is added: an empty list is what marks the card as the first
    // one. ShowPages later snaps to the target set here.
    if (cards.empty() && snap != nullptr) snap->SetTarget(engine::LayoutRect::On(view->Object()));
    cards.emplace_back(std::move(data), engine::Handle<View>(*view));
}
std::string RandomAmount() { return std::to_string(common::random::RandomGenerator::NextInclusive(1, 3)); }
// One rule for the extend button in both the contract and the extension window. The contract has
// to be the user's own, not on auction, extendable, not of a retiring player and not a loan; a
// single failed condition disables the button.
bool CanExtend(const PlayerDetailsDataController::Contract& contract) {
    return contract.IsMyContract() && !contract.HasAuction() && contract.CanExtend() && !contract.IsRetiring() &&
           contract.ContractType() != ContractType::LOAN;
}

}  // namespace

// Without a context or a window entry there is nothing to choose a layout by, so the method logs,
// closes the popup and sends no request.
void PlayerDetailsDataController::LoadContent() {
    Window window{};
    if (!DataContext() || !DataContext()->TryGet(DataContextIdentifiers::PlayerDetails::WINDOW(), window)) {
        framework::core::debug::DebugWrapper::LogError(MISSING_WINDOW_ERROR);
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
        return;
    }
    // The container is switched before the requests go out, so the right layout is already up
    // while the answers are pending.
    EnableWindow(window);
    const std::string id = DataContext()->ID();
    const auto group = ActiveRequestGroup();
    group->AddRequest(&PlayerRequests::RequestGetPlayer, {}, id);
    group->AddRequest(&PlayerRequests::RequestGetTeamJerseyOfPlayer, {}, id);
    // The window is captured by value, so the answer fills the layout chosen above even if the
    // context has changed in the meantime.
    group->StartHandledRequests([self = Me(*this), window](Player player, Jersey jersey) {
        if (PlayerDetailsDataController* live = self.Get()) live->SetupWindow(window, player, jersey);
    });
}

// Walks the whole table and shows or hides each container, so switching from one window to another
// needs no separate clean-up. The value selection container serves both the auction price and the
// auction length. A window that no row names hides all nine.
void PlayerDetailsDataController::EnableWindow(PlayerDetailsWindow window) {
    const std::pair<const engine::Handle<engine::SceneObject>*, std::vector<Window>> containers[] = {
        {&contractWindow, {Window::CONTRACT}},
        {&contractExtendWindow, {Window::CONTRACT_EXTEND}},
        {&recentRatingsWindow, {Window::RECENT_RATINGS}},
        {&listPlayerWindow, {Window::LIST_PLAYER}},
        {&placeBidWindow, {Window::PLACE_BID}},
        {&specialAbilityDetailsWindow, {Window::SPECIAL_ABILITY_DETAILS}},
        {&valueSelectionWindow, {Window::AUCTION_PRICE, Window::AUCTION_LENGTH}},
        {&specialAbilityAmountRevealWindow, {Window::SPECIAL_ABILITY_AMOUNT_REVEAL}},
        {&convertPlayerWindow, {Window::CONVERT_PLAYER}}};
    for (const auto& [container, windows] : containers) {
        Show(*container, std::find(windows.begin(), windows.end(), window) != windows.end());
    }
}

// Keeps the player by passing on the context's ID, or an empty one when there is no context.
void PlayerDetailsDataController::ChangeWindow(PlayerDetailsWindow window) {
    // Only the player and the window travel; everything else is read anew.
    auto context = std::make_shared<framework::core::identifiers::DataContext>(DataContext() ? DataContext()->ID()
                                                                                             : std::string());
    // LoadContent treats a context without this entry as an error and closes the popup, so it has
    // to be added before the reload.
    context->Add(DataContextIdentifiers::PlayerDetails::WINDOW(), window);
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->ReloadScene(std::move(context));
    }
}

// Pairs with the table in EnableWindow: a new window needs a row there to become visible and a
// case here to be filled. A value without a case leaves the layout as the scene has it.
void PlayerDetailsDataController::SetupWindow(PlayerDetailsWindow window, const Player& player,
                                              const Jersey& jersey) {
    switch (window) {
        case Window::CONTRACT:
            RefreshContract(player, jersey);
            break;
        case Window::CONTRACT_EXTEND:
            RefreshContractExtend(player, jersey);
            break;
        case Window::RECENT_RATINGS:
            LoadRecentRatings(player, jersey);
            break;
        case Window::SPECIAL_ABILITY_DETAILS:
            LoadSpecialAbilityDetails(player);
            break;
        case Window::SPECIAL_ABILITY_AMOUNT_REVEAL:
            RefreshSpecialAbilityAmountReveal(player);
            break;
        case Window::CONVERT_PLAYER:
            RefreshPlayerConvert(player);
            break;
        case Window::LIST_PLAYER:
            RefreshListPlayer(player, jersey);
            break;
        case Window::AUCTION_PRICE:
            RefreshListPlayerPrice(player, jersey);
            break;
        case Window::AUCTION_LENGTH:
            RefreshListPlayerLength(player, jersey);
            break;
        case Window::PLACE_BID:
            RefreshPlaceBid(player, jersey);
            break;
        default:
            break;
    }
}

void PlayerDetailsDataController::RefreshContract(const Player& player, const Jersey& jersey) {
    // The header needs just the player and jersey at hand, so it is filled at once and does not
    // wait for the contract.
    if (auto* header = contractPlayerHeader.Get()) header->Setup(player, jersey, PlayerTraitType::SALARY);
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TeamInfoRequests::RequestGetTeamName, {});
    // Not tolerated in the group, so that a missing contract reaches the
    // callback as the combined status.
    group->AddRequest(&PlayerRequests::RequestGetContractExtend, {}, id);
    group->StartRequests([self = Me(*this), player](RequestStatus status, std::optional<std::string> club,
                                                      client_data::player::containers::PlayerContractExtendDataContainer
                                                          extend) {
        PlayerDetailsDataController* live = self.Get();
        if (live == nullptr) return;
        // NotFound is tolerated here so that the next check can turn it into the view without a
        // contract. Any other failure ends the method, and the labels keep what they had.
        if (!framework::core::status_policy::HandleRequestStatus(status, {RequestStatusCode::NotFound})) return;
        if (status.Code() == RequestStatusCode::NotFound) {
            live->ShowNoContract();
            return;
        }
        // The club name is optional; a missing one becomes an empty text, so the join sentence is
        // still written, with a blank in the club's place.
        live->ShowContract(player, extend.CurrentContract(), Upper(club.value_or(std::string())), extend.JoinDate());
    });
}

// Puts a dash where the number of days and the salary would stand and hides the join labels, so no
// values of a contract remain visible. With neither button enabled, no extension or release can be
// started from here.
void PlayerDetailsDataController::ShowNoContract() {
    Enable(extendButton, false);
    Enable(terminateButton, false);
    SetText(contractLengthText, "- " + LocalizationManager::Term("general/days"));
    SetText(dailySalaryText, "-");
    Show(joinSourceText, false);
    Show(joinDateText, false);
}

void PlayerDetailsDataController::ShowContract(const Player& player, const Contract& contract,
                                               const std::string& club, platform::time::DateTime joinDate) {
    // Both join labels start out visible unless the player is on auction. The switch below may
    // hide the date again for academy and loan players, so these two lines must run before it.
    Show(joinSourceText, !contract.HasAuction());
    Show(joinDateText, !contract.HasAuction());
    Enable(extendButton, CanExtend(contract));
    Show(retirementNotice, contract.IsRetiring());
    SetText(contractLengthText,
            std::to_string(contract.DurationDaysLeft()) + " " + LocalizationManager::Term("general/days"));
    SetText(dailySalaryText, StringUtilities::GetCurrencyString(GameCurrencyType::CASH, contract.DailySalary()));
    // Whether the player may be released also depends on a request, so this button settles later
    // than the rest of the view.
    RefreshTerminateButton(contract);

    const std::vector<std::string> nameAndClub = {FullName(player), club};
    switch (contract.ContractType()) {
        case ContractType::FREE:
            SetupProContractView();
            WriteJoinSource("team/player/joined_free", nameAndClub, joinDate);
            break;
        case ContractType::JUNIOR:
            SetupYouthContractView(player);
            WriteJoinSource("team/player/joined_academy", nameAndClub, joinDate);
            // WriteJoinSource has filled the date label as well; for academy players, and for
            // loans below, it is hidden afterwards and just the sentence remains.
            Show(joinDateText, false);
            break;
        case ContractType::LOAN:
            SetupProContractView();
            WriteJoinSource("team/player/joined_loan", nameAndClub, joinDate);
            Show(joinDateText, false);
            break;
        // The current contract alone does not tell how the player first came to the club or from
        // whom, so the sentence for these two types is worked out from the contract history.
        case ContractType::PAID:
        case ContractType::TRIAL:
            SetupProContractView();
            WriteJoinSourceFromHistory(player, contract, club, joinDate);
            break;
        default:
            // A perpetual contract keeps the scene's labels and texts.
            break;
    }
}

// The contract's side of the decision is taken now and carried into the answer as one flag: no
// auction, and neither a loan nor a perpetual contract.
void PlayerDetailsDataController::RefreshTerminateButton(const Contract& contract) {
    const bool terminable = !contract.HasAuction() && contract.ContractType() != ContractType::LOAN &&
                            contract.ContractType() != ContractType::PERPETUAL;
    TeamRequests::RequestCanTerminatePlayer([self = Me(*this), terminable](RequestStatus status, bool canTerminate) {
        PlayerDetailsDataController* live = self.Get();
        if (live == nullptr) return;
        Show(live->notEnoughPlayersNotice, !canTerminate);
        const bool passed = framework::core::status_policy::HandleRequestStatus(status, {});
        // Three conditions meet here: the request passed, the team may lose a player, and the
        // contract's type and auction state allow it. A loan player's button stays disabled even
        // when the team is large enough.
        Enable(live->terminateButton, passed && canTerminate && terminable);
    });
}

// Finds how the player joined by walking the contracts from newest to oldest as long as they are
// the user's own. The oldest contract of that unbroken run gives the way of joining, and the first
// foreign one behind it gives the previous owner. Example: own PAID from day 50, own FREE from day
// 30, foreign from day 10 ends with FREE, so the sentence says the player joined free although the
// current contract is PAID.
void PlayerDetailsDataController::WriteJoinSourceFromHistory(const Player& player, const Contract& contract,
                                                             const std::string& club,
                                                             platform::time::DateTime joinDate) {
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    DataRequest(
        &PlayerRequests::RequestGetContractHistory,
        [self = Me(*this), player, contract, club, joinDate](std::vector<Contract> history) {
            PlayerDetailsDataController* live = self.Get();
            if (live == nullptr) return;
            // Adding the current contract guarantees at least one entry, so a player with an empty
            // history is still judged by that contract.
            history.push_back(contract);
            // Newest first, which the walk below depends on. The sort is stable, so with equal
            // start times an entry from the history stays ahead of the current contract, which was
            // added last.
            std::stable_sort(history.begin(), history.end(), [](const Contract& a, const Contract& b) {
                return a.StartTime() > b.StartTime();
            });
            // This default survives only if the newest contract is not the user's own, since the
            // loop then stops before it has read a type.
            ContractType joinedAs = ContractType::FREE;
            std::optional<std::string> previousOwner;
            for (const Contract& entry : history) {
                if (!entry.IsMyContract()) {
                    previousOwner = entry.OwnerGUID();
                    break;
                }
                // Overwritten with each older own contract, so the value left at the end belongs
                // to the earliest one of the run.
                joinedAs = entry.ContractType();
            }
            const std::vector<std::string> nameAndClub = {FullName(player), club};
            switch (joinedAs) {
                case ContractType::FREE:
                    live->WriteJoinSource("team/player/joined_free", nameAndClub, joinDate);
                    break;
                case ContractType::JUNIOR:
                    live->WriteJoinSource("team/player/joined_academy", nameAndClub, joinDate);
                    break;
                case ContractType::LOAN:
                    live->WriteJoinSource("team/player/joined_loan", nameAndClub, joinDate);
                    break;
                case ContractType::PAID:
                case ContractType::TRIAL:
                    // A bought player whose contracts are all the user's own has no seller to
                    // name, so the sentence for a free arrival is used instead.
                    if (!previousOwner) {
                        live->WriteJoinSource("team/player/joined_free", nameAndClub, joinDate);
                        break;
                    }
                    // The history holds just the owner's GUID; the club's name takes one more
                    // request. The handle is resolved again in its answer because the popup may
                    // have closed since.
                    live->DataRequest(
                        &TeamInfoRequests::RequestGetTeamNameInTeam,
                        [self, nameAndClub, joinDate](std::optional<std::string> previousClub) {
                            PlayerDetailsDataController* shown = self.Get();
                            if (shown == nullptr) return;
                            // The three parameters go in this order: player, own club, previous
                            // club. The last is appended here because the other sentences take
                            // just the first two.
                            std::vector<std::string> parameters = nameAndClub;
                            parameters.push_back(Upper(previousClub.value_or(std::string())));
                            shown->WriteJoinSource("team/player/joined_club", parameters, joinDate);
                        },
                        {}, *previousOwner);
                    break;
                default:
                    break;
            }
        },
        {RequestStatusCode::NotFound}, id);
}

// Writes the sentence and the date together and leaves visibility alone, so callers that do not
// want the date hide it after this call. The parameters fill the term in the order of the list.
void PlayerDetailsDataController::WriteJoinSource(const std::string& term, const std::vector<std::string>& parameters,
                                                  platform::time::DateTime joinDate) {
    SetText(joinSourceText,
            toolkit::basics::StringExtensions::InsertParameters(LocalizationManager::Term(term), parameters));
    SetText(joinDateText, shell::formats::DateFormats::LongDate(joinDate));
}

// The counterpart of SetupYouthContractView: both set the same labels, colour and item lists with
// opposite values, so either one undoes the other. An item added to one of the lists is handled in
// both views without further code.
void PlayerDetailsDataController::SetupProContractView() {
    SetText(contractTypeLabel, LocalizationManager::Term("team/player/contract"));
    SetText(contractLengthTypeLabel, LocalizationManager::Term("team/player/contract_length"));
    if (engine::Image* image = contractLengthImage.Get()) image->SetColor(proContractColor);
    for (const auto& item : youthItemsToEnable) Show(item, false);
    for (const auto& item : youthItemsToDisable) Show(item, true);
}

// Besides the youth labels, this view shows the player's salary trait. The first trait of that
// type is used and ends the method.
void PlayerDetailsDataController::SetupYouthContractView(const Player& player) {
    SetText(contractTypeLabel, LocalizationManager::Term("facilities/academy/youth_contract"));
    SetText(contractLengthTypeLabel, LocalizationManager::Term("facilities/academy/youth_contract"));
    if (engine::Image* image = contractLengthImage.Get()) image->SetColor(youthContractColor);
    for (const auto& item : youthItemsToEnable) Show(item, true);
    for (const auto& item : youthItemsToDisable) Show(item, false);
    views::player::PlayerTrait* trait = youthTrait.Get();
    if (trait == nullptr) return;
    const auto& traits = player.PlayerTraits();
    if (traits) {
        for (const auto& level : *traits) {
            if (level.TraitType() != PlayerTraitType::SALARY) continue;
            trait->Setup(level, false);
            return;
        }
    }
    // Reached when the player has no trait list or no salary trait in it. The parent is hidden
    // rather than the trait itself, so whatever surrounds the trait disappears too.
    if (engine::SceneObject* parent = trait->Object().Parent()) parent->SetActive(false);
}

// A player with a scout reservation gets no extension data at all. Otherwise two requests run one
// after the other, the extension data and then the user's cash, because the options and the submit
// button can be judged only with both.
void PlayerDetailsDataController::RefreshContractExtend(const Player& player, const Jersey& jersey) {
    if (player.HasScoutReservation()) return;
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    UnhandledDataRequest(
        &PlayerRequests::RequestGetContractExtend,
        [self = Me(*this), player, jersey](RequestStatus status, Extend extend) {
            PlayerDetailsDataController* live = self.Get();
            if (live == nullptr) return;
            if (!framework::core::status_policy::HandleRequestStatus(status, {RequestStatusCode::NotFound})) return;
            // A missing contract is tolerated without an error, but there are no options to build,
            // so the window stays as it is.
            if (status.Code() == RequestStatusCode::NotFound) return;
            live->DataRequest(
                &client_data::user::UserRequests::RequestGetMyCash,
                [self, player, jersey, extend](std::int64_t cash) {
                    PlayerDetailsDataController* shown = self.Get();
                    if (shown == nullptr) return;
                    const auto& options = extend.ExtendOptions();
                    // Covers both a missing and an empty list. The later reads of the first option
                    // and the loop all depend on this flag, so they do not touch a list that is
                    // not there.
                    const bool hasOptions = options && !options->empty();
                    Enable(shown->extendButton, CanExtend(extend.CurrentContract()));
                    // The first option counts as chosen when the window opens, so its cost
                    // decides. Cash equal to the cost is enough: 500 against 500 enables the
                    // button, 499 does not.
                    Enable(shown->submitButton, hasOptions && cash >= options->front().Cost());
                    if (auto* header = shown->extendPlayerHeader.Get()) {
                        header->Setup(player, jersey, PlayerTraitType::SALARY);
                    }
                    // Toggles from an earlier fill go back to the pool before new ones are taken,
                    // and the group is cleared below for the same reason; otherwise old options
                    // would stay registered next to the new ones.
                    shown->contractLengthTogglePool.ResetPooledObjects();
                    SetText(shown->extendDailySalaryText,
                            StringUtilities::GetCurrencyString(GameCurrencyType::CASH, extend.ExtendDailySalary()));
                    auto* group = shown->contractLengthToggleGroup.Get();
                    if (group != nullptr) group->ClearToggles();
                    for (std::size_t i = 0; hasOptions && i < options->size(); ++i) {
                        auto* toggle =
                            shown->contractLengthTogglePool.GetPooledObject<toolkit::toggles::PressReleasableAnimatedToggle>();
                        if (toggle == nullptr) continue;
                        toolkit::buttons::SetTextOnAllChildren(
                            toggle->Object(), toolkit::basics::StringExtensions::InsertParameters(
                                                  LocalizationManager::Term("team/player/num_seasons"),
                                                  std::to_string((*options)[i].Seasons())));
                        // The index is that of the option and not of the toggle, so it stays right
                        // even if the pool failed to supply a toggle for an earlier option. Calls
                        // with off are ignored, so switching a toggle off requests nothing.
                        toolkit::basics::UiEventExtensions::RefreshListener(
                            toggle->toggleCallback, [self, index = static_cast<int>(i)](bool on) {
                            if (!on) return;
                            if (PlayerDetailsDataController* chosen = self.Get()) chosen->ContractOptionChanged(index);
                        });
                        if (group != nullptr) group->Register(*toggle);
                    }
                    // Matches the cost shown on the next line and the check on the submit button
                    // above: an extension sent without touching a toggle uses option 0.
                    shown->currentContractOptionIndex_ = 0;
                    if (hasOptions) shown->WriteTotalCost(cash, options->front().Cost());
                },
                {});
        },
        id);
}

// Uses the same comparison as the submit button. With cash 400 and cost 500 the label gets the
// cash sprite and the plain number 500; from 500 cash upwards it gets the usual currency text.
void PlayerDetailsDataController::WriteTotalCost(std::int64_t cash, std::int64_t cost) {
    SetText(totalCostText, cash < cost ? "<sprite name=\"Cash\"> " + std::to_string(cost)
                                       : StringUtilities::GetCurrencyString(GameCurrencyType::CASH, cost));
}

// Asks for the extension data and the cash again instead of keeping those from the window's
// set-up, so cost and button follow the values at the moment of the choice.
void PlayerDetailsDataController::ContractOptionChanged(int index) {
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    if (id.empty()) return;
    UnhandledDataRequest(
        &PlayerRequests::RequestGetContractExtend,
        [self = Me(*this), index](RequestStatus status, Extend extend) {
            PlayerDetailsDataController* live = self.Get();
            if (live == nullptr) return;
            if (!framework::core::status_policy::HandleRequestStatus(status, {RequestStatusCode::NotFound})) return;
            if (status.Code() == RequestStatusCode::NotFound) return;
            live->DataRequest(
                &client_data::user::UserRequests::RequestGetMyCash,
                [self, index, extend](std::int64_t cash) {
                    PlayerDetailsDataController* shown = self.Get();
                    if (shown == nullptr) return;
                    const auto& options = extend.ExtendOptions();
                    // A stale toggle may name an option that is gone.
                    if (!options || index < 0 || static_cast<std::size_t>(index) >= options->size()) return;
                    const std::int64_t cost = (*options)[static_cast<std::size_t>(index)].Cost();
                    // Stored only after both requests have passed and the index was found valid.
                    // If one of them fails, the earlier choice stays in force, together with its
                    // cost and button state.
                    shown->currentContractOptionIndex_ = index;
                    Enable(shown->submitButton, cash >= cost);
                    shown->WriteTotalCost(cash, cost);
                },
                {});
        },
        id);
}

// The flag refuses a second press while an extension is under way. It is set before the first
// request and cleared on each path that ends the flow, here or in FinishExtension; a new early
// return has to clear it too, or the button would do nothing until the controller is replaced.
void PlayerDetailsDataController::ExtendPlayerContract() {
    if (extending_) return;
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    extending_ = true;
    const auto group = ActiveRequestGroup();
    group->AddRequest(&PlayerRequests::RequestGetContractExtend, {}, id);
    group->AddRequest(&PlayerRequests::RequestGetIsAcademyPlayer, {}, id);
    group->StartRequests([self = Me(*this), id](RequestStatus status, Extend extend, bool academyPlayer) {
        PlayerDetailsDataController* live = self.Get();
        if (live == nullptr) return;
        if (!framework::core::status_policy::HandleRequestStatus(status, {})) {
            live->extending_ = false;
            return;
        }
        // Read from the fresh answer, because the contract may have changed since the button was
        // enabled.
        if (!extend.CurrentContract().CanExtend()) {
            live->extending_ = false;
            if (const auto popups = shell::popups::GenericPopupDialogManager::Instance()) {
                popups->OpenErrorPopup("team/player/contract_extend_header", "team/player/contract_extend_prevented");
            }
            return;
        }
        const auto& options = extend.ExtendOptions();
        // The conversion to an unsigned type turns a negative index into a very large one, so the
        // single upper check below rejects both kinds.
        const auto index = static_cast<std::size_t>(live->currentContractOptionIndex_);
        if (!options || index >= options->size()) {
            live->extending_ = false;
            return;
        }
        // The request takes the number of seasons and not the option's position, so the index is
        // translated here. An option for 3 seasons at position 1 sends 3.
        const auto seasons = static_cast<std::uint32_t>((*options)[index].Seasons());
        live->UnhandledDataRequest(
            &PlayerRequests::RequestExtendContract,
            [self, academyPlayer](RequestStatus extended) {
                if (PlayerDetailsDataController* shown = self.Get()) shown->FinishExtension(extended, academyPlayer);
            },
            id, seasons);
    });
}

// Both outcomes of the extension end here. On failure the popup stays open and the flag is free
// again, so the user can press once more; on success the popup closes.
void PlayerDetailsDataController::FinishExtension(const RequestStatusValue& status, bool academyPlayer) {
    // The flow ends here, so the policy's retry after an exchange may run.
    extending_ = false;
    const bool passed = framework::core::status_policy::HandleRequestStatus(
        status,
        [self = Me(*this)] {
            if (PlayerDetailsDataController* live = self.Get()) live->ExtendPlayerContract();
        },
        {});
    if (!passed) return;
    // This is the answer requested together with the contract, before the extension was sent, so
    // it tells whether the player belonged to the academy at that time.
    if (academyPlayer) {
        services::analytics::AnalyticsManager::LogEvent(framework::core::identifiers::AnalyticsIdentifiers::Academy::PLAYER_SIGNED());
    }
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
}

// Asks again whether the team may lose a player, as the squad can have changed since the button
// was enabled. A refusal opens an error popup and does not reach the confirmation.
void PlayerDetailsDataController::ReleasePlayer() {
    DataRequest(
        &TeamRequests::RequestCanTerminatePlayer,
        [self = Me(*this)](bool canTerminate) {
            PlayerDetailsDataController* live = self.Get();
            if (live == nullptr) return;
            if (!canTerminate) {
                if (const auto popups = shell::popups::GenericPopupDialogManager::Instance()) {
                    popups->OpenErrorPopup(RELEASE_HEADER_TERM, "error/content/not_enough_players");
                }
                return;
            }
            live->ConfirmRelease();
        },
        {});
}

// Collects what the question needs in one group: the contract for the amounts, the academy flag
// for the wording and the two name parts. Nothing is released until the user confirms.
void PlayerDetailsDataController::ConfirmRelease() {
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    const auto group = ActiveRequestGroup();
    group->AddRequest(&PlayerRequests::RequestGetContract, {}, id);
    group->AddRequest(&PlayerRequests::RequestGetIsAcademyPlayer, {}, id);
    group->AddRequest(&PlayerRequests::RequestGetPlayerFirstName, {}, id);
    group->AddRequest(&PlayerRequests::RequestGetPlayerLastName, {}, id);
    group->StartRequests([self = Me(*this), id](RequestStatus status, Contract contract, bool academyPlayer,
                                                std::optional<std::string> first, std::optional<std::string> last) {
        // The controller is not used any further, but the question is pointless once its popup has
        // gone, so the handle serves just as a sign of life.
        if (self.Get() == nullptr) return;
        if (!framework::core::status_policy::HandleRequestStatus(status, {})) return;
        const std::string name = first.value_or(std::string()) + " " + last.value_or(std::string());
        const std::string text =
            academyPlayer
                ? toolkit::basics::StringExtensions::InsertParameters(
                      LocalizationManager::Term("team/player/termination/confirmation_academy"), name)
                : toolkit::basics::StringExtensions::InsertParameters(
                      LocalizationManager::Term("team/player/termination/confirmation"),
                      std::vector<std::string>{
                          name, StringUtilities::GetCurrencyString(GameCurrencyType::CASH, contract.TransferValue())});
        shell::popups::GenericPopupSettings::ButtonOption confirm;
        // A negative release value is a price the user pays, shown in coins with the sign turned:
        // -20 puts 20 on the button. Zero or a positive value shows the plain yes term.
        if (contract.ReleaseValue() < 0) {
            confirm.Text = StringUtilities::GetCurrencyString(GameCurrencyType::COIN, -contract.ReleaseValue());
            // The text is a finished amount and no localization key, so it must not be looked up
            // as a term.
            confirm.IsTerm = false;
        } else {
            confirm.Text = "general/yes";
        }
        // Captures the player's ID and the academy flag but no controller, so the release works
        // the same if the controller is gone by the time the user confirms.
        confirm.Callback = [id, academyPlayer] {
            TeamRequests::RequestReleasePlayer(id, [academyPlayer](RequestStatus released) {
                if (!framework::core::status_policy::HandleRequestStatus(released, {})) return;
                if (academyPlayer) {
                    services::analytics::AnalyticsManager::LogEvent(
                        framework::core::identifiers::AnalyticsIdentifiers::Academy::PLAYER_FIRED());
                }
                // The confirmation was opened from the player popup, so a successful release
                // closes all popups and not just the top one. The no button closes a single popup
                // and leaves the rest open.
                if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->CloseAllPopups();
            });
        };
        shell::popups::GenericPopupSettings::ButtonOption cancel;
        cancel.Text = "general/no";
        cancel.Callback = [] {
            if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
        };
        if (const auto popups = shell::popups::GenericPopupDialogManager::Instance()) {
            popups->OpenGenericPopup(RELEASE_HEADER_TERM, text, {std::move(confirm), std::move(cancel)});
        }
    });
}

// ---- the special-ability cards ----------------------------------------------------

std::optional<int> PlayerDetailsDataController::SlotIndex() {
    // The start value is not returned: a missing entry logs, closes the popup and gives no value,
    // so callers simply return. An entry that is present is passed on unchecked;
    // LoadSpecialAbilityDetails compares it with the player's slots.
    int index = -1;
    if (!DataContext() || !DataContext()->TryGet(DataContextIdentifiers::PlayerDetails::SPECIAL_ABILITY_INDEX(), index)) {
        framework::core::debug::DebugWrapper::LogError(MISSING_SLOT_ERROR);
        ClosePopup();
        return std::nullopt;
    }
    return index;
}

// Three checks come before any drawing: an index is present, it names a slot of the player, and
// that slot is claimed. Each failure logs and closes the popup. After that the type decides
// between offering cards to assign and offering cards to upgrade.
void PlayerDetailsDataController::LoadSpecialAbilityDetails(const Player& player) {
    const std::optional<int> index = SlotIndex();
    if (!index) return;
    const auto& abilities = player.SpecialAbilities();
    // An index naming no slot of the player reads as a missing one.
    if (*index < 0 || !abilities || static_cast<std::size_t>(*index) >= abilities->size()) {
        framework::core::debug::DebugWrapper::LogError(MISSING_SLOT_ERROR);
        ClosePopup();
        return;
    }
    const SpecialAbility& ability = (*abilities)[static_cast<std::size_t>(*index)];
    // Must stand before the claimed data is read below, since an unclaimed slot has no ability to
    // describe.
    if (!ability.IsClaimed()) {
        framework::core::debug::DebugWrapper::LogError(UNCLAIMED_ERROR);
        ClosePopup();
        return;
    }
    if (auto* header = abilityHeader.Get()) header->Setup(ability);
    using Type = ::Enum::Services::Player::SpecialAbilityType;
    const auto& claimed = ability.ClaimedData();
    // The three ability types differ just in the type label, so the lambda does the rest. It
    // captures by reference, which is fine because it is called within this method and not stored.
    const auto describe = [&](const char* term) {
        SetText(abilityTypeText, LocalizationManager::Term(term));
        SetText(abilityTitleText, claimed.Display().Name());
        SetText(abilityDescriptionText, claimed.Display().Description());
        LoadUpgradeCards(ability);
    };
    switch (claimed.AbilityType()) {
        // An empty slot has no name or description of its own; LoadAssignCards fills those two
        // labels, from the first card on offer or with dashes.
        case Type::EMPTY_SLOT:
            SetText(abilityTypeText, LocalizationManager::Term("team/player/development/assign_special_ability"));
            LoadAssignCards(player);
            break;
        case Type::MATCH_ABILITY:
            describe("team/player/development/match_ability");
            break;
        case Type::AMBIDEXTROUS:
            describe("team/player/development/ability");
            break;
        case Type::SKILL_BONUS:
            describe("team/player/development/skill_increase");
            break;
        default:
            break;
    }
}

// The pools and the lists belong together: the lists hold handles to pooled views. If just the
// pools were reset, AddCard would find the old entries and raise their amounts instead of setting
// up new views, and no card would become the snap's target.
void PlayerDetailsDataController::ResetCards() {
    upgradeCardPool.ResetPooledObjects();
    assignCardPool.ResetPooledObjects();
    upgradeCards_.clear();
    assignCards_.clear();
}

// To be called after the cards are added: the paginator is rebuilt for the new cards first, then
// the snap goes to the target AddCard set. Callers also select index 0 themselves, so the first
// card is described even without a snap object.
void PlayerDetailsDataController::ShowPages(std::function<void(int)> selected) {
    auto* snap = cardScrollSnap.Get();
    if (snap == nullptr) return;
    snap->RefreshPaginator();
    snap->SnapToTarget(false);
    toolkit::basics::UiEventExtensions::RefreshListener(snap->OnSnappedToIndex, std::move(selected));
}

// Cards or the notice, with the action button following the cards. An ability at its highest level
// needs neither container, so LoadUpgradeCards hides both itself.
void PlayerDetailsDataController::ShowCards(bool shown) {
    Show(cardContainer, shown);
    Show(noCardsContainer, !shown);
    Enable(abilityActionButton, shown);
}

void PlayerDetailsDataController::LoadUpgradeCards(const SpecialAbility& ability) {
    DataRequest(
        &client_data::inventory::InventoryRequests::RequestGetAbilityUpgradeCards,
        [self = Me(*this), ability](std::vector<UpgradeCard> cards) {
            PlayerDetailsDataController* live = self.Get();
            if (live == nullptr) return;
            // Emptied when the answer arrives and not when the request is sent, so two answers in
            // a row do not count the same cards twice.
            live->ResetCards();
            SetText(live->abilityActionText, LocalizationManager::Term("facilities/upgrade"));
            if (auto* button = live->abilityActionButton.Get()) {
                toolkit::basics::UiEventExtensions::RefreshListener(button->buttonCallback, [self] {
                    if (PlayerDetailsDataController* clicked = self.Get()) clicked->UpgradeClicked();
                });
            }
            auto* header = live->abilityHeader.Get();
            // Checked before any card is looked at: at the highest level the empty-inventory
            // notice would mislead, so it is hidden along with the cards.
            if (ability.ClaimedData().AtMaxLevel()) {
                Enable(live->abilityActionButton, false);
                Show(live->cardContainer, false);
                Show(live->noCardsContainer, false);
                if (header != nullptr) header->SetupNotUpgradable();
                return;
            }
            auto* snap = live->cardScrollSnap.Get();
            for (const UpgradeCard& card : cards) {
                // Only a rarity above the current level can upgrade it.
                if (card.OneBasedLevel() <= ability.ClaimedData().OneBasedLevel()) continue;
                AddCard(live->upgradeCards_, live->upgradeCardPool, card, snap);
            }
            // Tested on the filtered list, so a user who owns cards, but none of a higher level,
            // also sees the notice.
            if (live->upgradeCards_.empty()) {
                live->ShowCards(false);
                if (header != nullptr) header->SetupNotUpgradable();
                return;
            }
            live->ShowCards(true);
            live->ShowPages([self, ability](int index) {
                if (PlayerDetailsDataController* snapped = self.Get()) snapped->SelectUpgrade(ability, index);
            });
            live->SelectUpgrade(ability, 0);
        },
        {RequestStatusCode::NotFound});
}

// The index comes from the snap and addresses the card list, which has the same order as the
// pages. An index outside the list is ignored and the header keeps its last preview.
void PlayerDetailsDataController::SelectUpgrade(const SpecialAbility& ability, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= upgradeCards_.size()) return;
    if (auto* header = abilityHeader.Get()) header->SetupUpgrade(ability, *upgradeCards_[static_cast<std::size_t>(index)].first);
}

// Copies just the player's abilities into the answer, since nothing else of the player is needed
// to filter the cards.
void PlayerDetailsDataController::LoadAssignCards(const Player& player) {
    DataRequest(
        &client_data::inventory::InventoryRequests::RequestGetAbilityAssignCards,
        [self = Me(*this), abilities = player.SpecialAbilities()](std::vector<AssignCard> cards) {
            PlayerDetailsDataController* live = self.Get();
            if (live == nullptr) return;
            live->ResetCards();
            // A card counts as held when a claimed slot has the same ability identifier. Unclaimed
            // slots are skipped before their data is read; a player without a list of abilities
            // holds nothing, so every card is offered.
            const auto held = [&abilities](const AssignCard& card) {
                if (!abilities) return false;
                return std::any_of(abilities->begin(), abilities->end(), [&card](const SpecialAbility& ability) {
                    return ability.IsClaimed() && ability.ClaimedData().AbilityIdentifier() == card.AbilityIdentifier();
                });
            };
            auto* snap = live->cardScrollSnap.Get();
            for (const AssignCard& card : cards) {
                // An ability the player already has is not offered again.
                if (held(card)) continue;
                AddCard(live->assignCards_, live->assignCardPool, card, snap);
            }
            live->ShowCards(!live->assignCards_.empty());
            if (auto* button = live->abilityActionButton.Get()) {
                toolkit::basics::UiEventExtensions::RefreshListener(button->buttonCallback, [self] {
                    if (PlayerDetailsDataController* clicked = self.Get()) clicked->AssignClicked();
                });
            }
            SetText(live->abilityActionText, LocalizationManager::Term("team/player/development/assign"));
            // With nothing to offer, the title and description are set to dashes so that no text
            // of an earlier card remains.
            if (live->assignCards_.empty()) {
                SetText(live->abilityTitleText, "-");
                SetText(live->abilityDescriptionText, "-");
                if (auto* header = live->abilityHeader.Get()) header->SetupAssignable();
                return;
            }
            live->ShowPages([self](int index) {
                if (PlayerDetailsDataController* snapped = self.Get()) snapped->SelectSkill(index);
            });
            live->SelectSkill(0);
        },
        {RequestStatusCode::NotFound});
}

void PlayerDetailsDataController::SelectSkill(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= assignCards_.size()) return;
    const AssignCard& card = *assignCards_[static_cast<std::size_t>(index)].first;
    SetText(abilityTitleText, card.Display().Name());
    SetText(abilityDescriptionText, card.Display().Description());
    if (auto* header = abilityHeader.Get()) header->SetupAssigned(card);
}

// Serves both actions; the flag decides which of the two lists the visible page refers to. The
// slot is read from the context again, and the card's GUID is looked up just before sending.
void PlayerDetailsDataController::UseCard(bool upgrade) {
    const std::optional<int> slot = SlotIndex();
    if (!slot) return;
    const auto* snap = cardScrollSnap.Get();
    // Without a snap object page 0 is used, the card the loaders selected. A negative page names
    // no card and ends the method.
    const int page = snap != nullptr ? snap->ActivePageIndex() : 0;
    if (page < 0) return;
    const auto at = static_cast<std::size_t>(page);
    std::string card;
    // Equal cards share one page, and the entry keeps the first of them. With an amount of 3 it is
    // that first card's GUID that is sent.
    if (upgrade && at < upgradeCards_.size()) card = upgradeCards_[at].first->GUID();
    if (!upgrade && at < assignCards_.size()) card = assignCards_[at].first->GUID();
    // Also covers a page beyond the end of the list, for which neither line above filled in a
    // GUID.
    if (card.empty()) return;
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    DataRequest(&client_data::inventory::InventoryRequests::RequestUseSpecialAbilityCard, [] { ClosePopup(); }, {},
                id, card, *slot);
}

// ---- the ability-count reveal -------------------------------------------------------

void PlayerDetailsDataController::RefreshSpecialAbilityAmountReveal(const Player& player) {
    // Stays disabled for the whole animation, whose last step enables it, so the claim cannot be
    // pressed before the number has been revealed.
    Enable(claimButton, false);
    SetText(revealInformationText,
            toolkit::basics::StringExtensions::InsertParameters(
                LocalizationManager::Term("team/player/development/special_ability_amount_reveal"), BoldName(player)));
    for (const std::size_t text : {2U, 1U, 0U, 3U}) SetText(revealNumberTexts[text], RandomAmount());
    // An earlier run ends with three of the texts faded out, so they have to be made opaque before
    // a new one.
    SetRevealAlpha(1.0F);
    const auto& abilities = player.SpecialAbilities();
    // Counts the slots, claimed or not; a player without a list reveals 0.
    const int amount = abilities ? static_cast<int>(abilities->size()) : 0;
    AnimationWrapper([self = Me(*this), amount] {
        PlayerDetailsDataController* live = self.Get();
        if (live == nullptr || !live->IsActiveInScene()) return;
        // Two running reveals would both move the same texts, so an earlier one is stopped first.
        live->StopRoutine(live->reveal_);
        live->reveal_ = live->StartRoutine(SpecialAbilityAmountRevealAnimation(self, amount));
    });
}

// Places the texts one below the other, each as high as the parent, and shifts the column down by
// value. At 0 the bottoms are 2, 1, 0 and -1, so the third text fills the parent; at 1 they are 1,
// 0, -1 and -2, and the second text fills it.
void PlayerDetailsDataController::SetRevealAnchors(float value) {
    for (std::size_t k = 0; k < revealNumberTexts.size(); ++k) {
        engine::TextLabel* text = revealNumberTexts[k].Get();
        if (text == nullptr) continue;
        const float bottom = 2.0F - static_cast<float>(k) - value;
        engine::LayoutRect::On(text->Object()).SetAnchors({0.0F, bottom}, {1.0F, bottom + 1.0F});
    }
}

// Hands each text to the label below and puts the new one on top. Together with taking 1 off the
// shift this is invisible: label 0 at shift 1 and label 1 at shift 0 both have their bottom at 1,
// so the same number stays in the same place.
void PlayerDetailsDataController::MoveDownText(const std::string& newText) {
    // Runs from the last label upwards, because each one reads its neighbour before that is
    // overwritten. Going the other way would copy the first text into all of them. The last
    // label's old text is dropped.
    for (std::size_t k = revealNumberTexts.size() - 1; k > 0; --k) {
        const engine::TextLabel* above = revealNumberTexts[k - 1].Get();
        SetText(revealNumberTexts[k], above != nullptr ? above->Text() : std::string());
    }
    SetText(revealNumberTexts[0], newText);
}

void PlayerDetailsDataController::SetRevealAlpha(float alpha) {
    // The second text carries the amount and stays.
    for (const std::size_t k : {0U, 2U, 3U}) {
        if (engine::TextLabel* text = revealNumberTexts[k].Get()) text->SetColor(text->GetColor().WithAlpha(alpha));
    }
}

// Works like a reel: v runs from 0 to 1 for one pass, then the texts move down a label and v
// starts over. Random numbers pass for the configured spins, two further passes bring the real
// amount into the middle, and then the neighbours fade.
engine::Routine PlayerDetailsDataController::SpecialAbilityAmountRevealAnimation(
    engine::Handle<PlayerDetailsDataController> self, int specialAbilityAmount) {
    PlayerDetailsDataController* c = self.Get();
    if (c == nullptr) co_return;
    const auto dt = [c] { return static_cast<float>(c->Loop().FrameTime().TotalSeconds()); };
    int spins = 0;
    int nextGap = c->spinsUntilFirstSlowdown;
    int slowdownAt = c->spinsUntilFirstSlowdown;
    float speed = c->revealAnimationSpeed;
    float v = 0.0F;
    c->SetRevealAnchors(0.0F);
    // Gives the starting position one frame on screen before anything moves.
    co_await engine::NextFrame{};
    while (spins < c->revealAnimationSpins) {
        while (v < 1.0F) {
            v += speed * dt();
            c->SetRevealAnchors(v);
            co_await engine::NextFrame{};
        }
        // The gap between slowdowns shrinks each time. With a first gap of 5 and a rate of 1, the
        // speed is cut when spins reaches 5, 9, 12, 14 and 15, and then on each pass. The lower
        // bound of 1 keeps the mark moving forward once the gap would be zero or less. The cuts
        // multiply: a factor of 0.9 applied twice leaves 0.81.
        if (spins >= slowdownAt) {
            nextGap -= c->spinAmountSlowdownRate;
            slowdownAt += std::max(nextGap, 1);
            speed *= c->slowdownRate;
        }
        // Subtracts 1 instead of setting 0, so the overshoot of a frame is kept: 1.03 becomes 0.03
        // and the motion stays even at any frame rate.
        v -= 1.0F;
        ++spins;
        // Left out after the last spin, because the real amount takes the place of that random
        // number right below.
        if (spins < c->revealAnimationSpins) c->MoveDownText(RandomAmount());
    }
    // The real amount enters at the top and stops in the second text.
    c->MoveDownText(std::to_string(specialAbilityAmount));
    while (v < 1.0F) {
        v += speed * dt();
        c->SetRevealAnchors(v);
        co_await engine::NextFrame{};
    }
    // Moves the amount from the top label into the second, the one that fills the parent at the
    // end of the next pass and is spared by the fade.
    c->MoveDownText(RandomAmount());
    v -= 1.0F;
    while (v < 1.0F) {
        v += speed * dt();
        // Clamped in this pass alone, since the reel stops here: an overshoot would leave the
        // amount slightly below the middle.
        c->SetRevealAnchors(std::min(v, 1.0F));
        co_await engine::NextFrame{};
    }
    float alpha = 1.0F;
    do {
        // The lower bound makes alpha reach exactly 0, which ends the loop. With a fade speed of 2
        // and frames of 0.25 seconds it goes from 1 to 0.5 to 0.
        alpha = std::max(alpha - c->fadeAnimationSpeed * dt(), 0.0F);
        c->SetRevealAlpha(alpha);
        co_await engine::NextFrame{};
    } while (alpha > 0.0F);
    Enable(c->claimButton, true);
}

// ---- the recent ratings and the conversion ---------------------------------------------

void PlayerDetailsDataController::LoadRecentRatings(const Player& player, const Jersey& jersey) {
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    DataRequest(
        &PlayerRequests::RequestGetRatingHistory,
        [self = Me(*this), player, jersey](client_data::player::containers::PlayerRatingHistoryDataContainer history) {
            PlayerDetailsDataController* live = self.Get();
            if (live == nullptr) return;
            if (auto* header = live->ratingsPlayerHeader.Get()) header->Setup(player, jersey);
            SetText(live->ratingsInformationText,
                    toolkit::basics::StringExtensions::InsertParameters(
                        LocalizationManager::Term("team/player/rating_description"), BoldName(player)));
            live->ratingEntryPool.ResetPooledObjects();
            const auto& entries = history.Entries();
            // A missing list closes the popup, while a list that is present but empty stays open
            // with the count 0 and no rows.
            if (!entries) {
                ClosePopup();
                return;
            }
            // The count is that of the list and not of the rows, so it stays right even if the
            // pool cannot supply a view for each entry.
            if (auto* label = live->ratingsHeaderLabel.Get()) label->SetParameter(std::to_string(entries->size()));
            for (const auto& entry : *entries) {
                if (auto* view = live->ratingEntryPool.GetPooledObject<views::player::PlayerRecentRatingsEntry>()) {
                    view->SetEntry(entry);
                }
            }
        },
        {}, id);
}

// Puts the three buttons into their state before the conversion. ConvertPlayer swaps them
// afterwards, so they must be reset here for the next player.
void PlayerDetailsDataController::RefreshPlayerConvert(const Player& player) {
    SetText(convertInformationText, toolkit::basics::StringExtensions::InsertParameters(
                                        LocalizationManager::Term("misc/convert_description"),
                                        StringUtilities::ShortName(player)));
    Show(convertCancelButton, true);
    Show(convertButton, true);
    Show(convertOkButton, false);
}

void PlayerDetailsDataController::ConvertPlayer() {
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    // The swap to the OK button happens in the success answer, and the popup stays open to show
    // the completion text. Hiding the convert button also keeps a finished conversion from being
    // sent again.
    DataRequest(
        &PlayerRequests::RequestConvertPlayer,
        [self = Me(*this)] {
            PlayerDetailsDataController* live = self.Get();
            if (live == nullptr) return;
            SetText(live->convertInformationText, LocalizationManager::Term("team/player/convert_completed"));
            Show(live->convertCancelButton, false);
            Show(live->convertButton, false);
            Show(live->convertOkButton, true);
        },
        {}, id);
}

}  // namespace game::screens::squad
