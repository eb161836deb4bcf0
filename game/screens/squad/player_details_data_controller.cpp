#include "game/screens/squad/player_details_data_controller.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "client_data/player/containers/contract_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/team/requests/team_requests.h"
#include "client_data/user/requests/user_requests.h"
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
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/handle_parts.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/player/details/player_analysis.h"
#include "game/views/player/info/player_info_views.h"
#include "network/core/status/request_status.h"

namespace game::screens::squad {
namespace {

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

void Enable(const engine::Handle<PlayerDetailsDataController::Button>& button, bool enabled) {
    if (auto* live = button.Get()) live->SetEnabled(enabled);
}
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
std::string FullName(const PlayerDetailsDataController::Player& player) {
    return player.FirstName() + " " + player.LastName();
}
bool CanExtend(const PlayerDetailsDataController::Contract& contract) {
    return contract.IsMyContract() && !contract.HasAuction() && contract.CanExtend() && !contract.IsRetiring() &&
           contract.ContractType() != ContractType::LOAN;
}

}  // namespace

void PlayerDetailsDataController::LoadContent() {
    Window window{};
    if (!DataContext() || !DataContext()->TryGet(DataContextIdentifiers::PlayerDetails::WINDOW(), window)) {
        framework::core::debug::DebugWrapper::LogError(MISSING_WINDOW_ERROR);
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
        return;
    }
    EnableWindow(window);
    const std::string id = DataContext()->ID();
    const auto group = ActiveRequestGroup();
    group->AddRequest(&PlayerRequests::RequestGetPlayer, {}, id);
    group->AddRequest(&PlayerRequests::RequestGetTeamJerseyOfPlayer, {}, id);
    group->StartHandledRequests([self = Me(*this), window](Player player, Jersey jersey) {
        if (PlayerDetailsDataController* live = self.Get()) live->SetupWindow(window, player, jersey);
    });
}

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

void PlayerDetailsDataController::ChangeWindow(PlayerDetailsWindow window) {
    // Only the player and the window travel; everything else is read anew.
    auto context = std::make_shared<framework::core::identifiers::DataContext>(DataContext() ? DataContext()->ID()
                                                                                             : std::string());
    context->Add(DataContextIdentifiers::PlayerDetails::WINDOW(), window);
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->ReloadScene(std::move(context));
    }
}

void PlayerDetailsDataController::SetupWindow(PlayerDetailsWindow window, const Player& player,
                                              const Jersey& jersey) {
    switch (window) {
        case Window::CONTRACT:
            RefreshContract(player, jersey);
            break;
        case Window::CONTRACT_EXTEND:
            RefreshContractExtend(player, jersey);
            break;
        default:
            // The other windows are filled by their own set-ups.
            break;
    }
}

void PlayerDetailsDataController::RefreshContract(const Player& player, const Jersey& jersey) {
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
        if (!framework::core::status_policy::HandleRequestStatus(status, {RequestStatusCode::NotFound})) return;
        if (status.Code() == RequestStatusCode::NotFound) {
            live->ShowNoContract();
            return;
        }
        live->ShowContract(player, extend.CurrentContract(), Upper(club.value_or(std::string())), extend.JoinDate());
    });
}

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
    Show(joinSourceText, !contract.HasAuction());
    Show(joinDateText, !contract.HasAuction());
    Enable(extendButton, CanExtend(contract));
    Show(retirementNotice, contract.IsRetiring());
    SetText(contractLengthText,
            std::to_string(contract.DurationDaysLeft()) + " " + LocalizationManager::Term("general/days"));
    SetText(dailySalaryText, StringUtilities::GetCurrencyString(GameCurrencyType::CASH, contract.DailySalary()));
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
            Show(joinDateText, false);
            break;
        case ContractType::LOAN:
            SetupProContractView();
            WriteJoinSource("team/player/joined_loan", nameAndClub, joinDate);
            Show(joinDateText, false);
            break;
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

void PlayerDetailsDataController::RefreshTerminateButton(const Contract& contract) {
    const bool terminable = !contract.HasAuction() && contract.ContractType() != ContractType::LOAN &&
                            contract.ContractType() != ContractType::PERPETUAL;
    TeamRequests::RequestCanTerminatePlayer([self = Me(*this), terminable](RequestStatus status, bool canTerminate) {
        PlayerDetailsDataController* live = self.Get();
        if (live == nullptr) return;
        Show(live->notEnoughPlayersNotice, !canTerminate);
        const bool passed = framework::core::status_policy::HandleRequestStatus(status, {});
        Enable(live->terminateButton, passed && canTerminate && terminable);
    });
}

void PlayerDetailsDataController::WriteJoinSourceFromHistory(const Player& player, const Contract& contract,
                                                             const std::string& club,
                                                             platform::time::DateTime joinDate) {
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    DataRequest(
        &PlayerRequests::RequestGetContractHistory,
        [self = Me(*this), player, contract, club, joinDate](std::vector<Contract> history) {
            PlayerDetailsDataController* live = self.Get();
            if (live == nullptr) return;
            history.push_back(contract);
            std::stable_sort(history.begin(), history.end(), [](const Contract& a, const Contract& b) {
                return a.StartTime() > b.StartTime();
            });
            ContractType joinedAs = ContractType::FREE;
            std::optional<std::string> previousOwner;
            for (const Contract& entry : history) {
                if (!entry.IsMyContract()) {
                    previousOwner = entry.OwnerGUID();
                    break;
                }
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
                    if (!previousOwner) {
                        live->WriteJoinSource("team/player/joined_free", nameAndClub, joinDate);
                        break;
                    }
                    live->DataRequest(
                        &TeamInfoRequests::RequestGetTeamNameInTeam,
                        [self, nameAndClub, joinDate](std::optional<std::string> previousClub) {
                            PlayerDetailsDataController* shown = self.Get();
                            if (shown == nullptr) return;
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

void PlayerDetailsDataController::WriteJoinSource(const std::string& term, const std::vector<std::string>& parameters,
                                                  platform::time::DateTime joinDate) {
    SetText(joinSourceText,
            toolkit::basics::StringExtensions::InsertParameters(LocalizationManager::Term(term), parameters));
    SetText(joinDateText, shell::formats::DateFormats::LongDate(joinDate));
}

void PlayerDetailsDataController::SetupProContractView() {
    SetText(contractTypeLabel, LocalizationManager::Term("team/player/contract"));
    SetText(contractLengthTypeLabel, LocalizationManager::Term("team/player/contract_length"));
    if (engine::Image* image = contractLengthImage.Get()) image->SetColor(proContractColor);
    for (const auto& item : youthItemsToEnable) Show(item, false);
    for (const auto& item : youthItemsToDisable) Show(item, true);
}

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
    if (engine::SceneObject* parent = trait->Object().Parent()) parent->SetActive(false);
}

void PlayerDetailsDataController::RefreshContractExtend(const Player& player, const Jersey& jersey) {
    if (player.HasScoutReservation()) return;
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    UnhandledDataRequest(
        &PlayerRequests::RequestGetContractExtend,
        [self = Me(*this), player, jersey](RequestStatus status, Extend extend) {
            PlayerDetailsDataController* live = self.Get();
            if (live == nullptr) return;
            if (!framework::core::status_policy::HandleRequestStatus(status, {RequestStatusCode::NotFound})) return;
            if (status.Code() == RequestStatusCode::NotFound) return;
            live->DataRequest(
                &client_data::user::UserRequests::RequestGetMyCash,
                [self, player, jersey, extend](std::int64_t cash) {
                    PlayerDetailsDataController* shown = self.Get();
                    if (shown == nullptr) return;
                    const auto& options = extend.ExtendOptions();
                    const bool hasOptions = options && !options->empty();
                    Enable(shown->extendButton, CanExtend(extend.CurrentContract()));
                    Enable(shown->submitButton, hasOptions && cash >= options->front().Cost());
                    if (auto* header = shown->extendPlayerHeader.Get()) {
                        header->Setup(player, jersey, PlayerTraitType::SALARY);
                    }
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
                        toolkit::basics::UiEventExtensions::RefreshListener(
                            toggle->toggleCallback, [self, index = static_cast<int>(i)](bool on) {
                            if (!on) return;
                            if (PlayerDetailsDataController* chosen = self.Get()) chosen->ContractOptionChanged(index);
                        });
                        if (group != nullptr) group->Register(*toggle);
                    }
                    shown->currentContractOptionIndex_ = 0;
                    if (hasOptions) shown->WriteTotalCost(cash, options->front().Cost());
                },
                {});
        },
        id);
}

void PlayerDetailsDataController::WriteTotalCost(std::int64_t cash, std::int64_t cost) {
    SetText(totalCostText, cash < cost ? "<sprite name=\"Cash\"> " + std::to_string(cost)
                                       : StringUtilities::GetCurrencyString(GameCurrencyType::CASH, cost));
}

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
                    shown->currentContractOptionIndex_ = index;
                    Enable(shown->submitButton, cash >= cost);
                    shown->WriteTotalCost(cash, cost);
                },
                {});
        },
        id);
}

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
        if (!extend.CurrentContract().CanExtend()) {
            live->extending_ = false;
            if (const auto popups = shell::popups::GenericPopupDialogManager::Instance()) {
                popups->OpenErrorPopup("team/player/contract_extend_header", "team/player/contract_extend_prevented");
            }
            return;
        }
        const auto& options = extend.ExtendOptions();
        const auto index = static_cast<std::size_t>(live->currentContractOptionIndex_);
        if (!options || index >= options->size()) {
            live->extending_ = false;
            return;
        }
        const auto seasons = static_cast<std::uint32_t>((*options)[index].Seasons());
        live->UnhandledDataRequest(
            &PlayerRequests::RequestExtendContract,
            [self, academyPlayer](RequestStatus extended) {
                if (PlayerDetailsDataController* shown = self.Get()) shown->FinishExtension(extended, academyPlayer);
            },
            id, seasons);
    });
}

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
    if (academyPlayer) {
        services::analytics::AnalyticsManager::LogEvent(framework::core::identifiers::AnalyticsIdentifiers::Academy::PLAYER_SIGNED());
    }
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
}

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

void PlayerDetailsDataController::ConfirmRelease() {
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    const auto group = ActiveRequestGroup();
    group->AddRequest(&PlayerRequests::RequestGetContract, {}, id);
    group->AddRequest(&PlayerRequests::RequestGetIsAcademyPlayer, {}, id);
    group->AddRequest(&PlayerRequests::RequestGetPlayerFirstName, {}, id);
    group->AddRequest(&PlayerRequests::RequestGetPlayerLastName, {}, id);
    group->StartRequests([self = Me(*this), id](RequestStatus status, Contract contract, bool academyPlayer,
                                                std::optional<std::string> first, std::optional<std::string> last) {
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
        if (contract.ReleaseValue() < 0) {
            confirm.Text = StringUtilities::GetCurrencyString(GameCurrencyType::COIN, -contract.ReleaseValue());
            confirm.IsTerm = false;
        } else {
            confirm.Text = "general/yes";
        }
        confirm.Callback = [id, academyPlayer] {
            TeamRequests::RequestReleasePlayer(id, [academyPlayer](RequestStatus released) {
                if (!framework::core::status_policy::HandleRequestStatus(released, {})) return;
                if (academyPlayer) {
                    services::analytics::AnalyticsManager::LogEvent(
                        framework::core::identifiers::AnalyticsIdentifiers::Academy::PLAYER_FIRED());
                }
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

}  // namespace game::screens::squad
