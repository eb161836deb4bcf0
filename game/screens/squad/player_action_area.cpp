// The player screen's action area (the large button, its contents and the
// loan box) and the smaller buttons bound in the scene.

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/facilities/academy_records/academy_records.h"
#include "client_data/facilities/training/training_operations.h"
#include "client_data/facilities/training_records/team_development.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/squad/player_data_controller.h"
#include "game/screens/squad/squad_steps.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/game_utilities/reward_type.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/handle_parts.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/cards/inventory_cards.h"
#include "game/views/player/details/player_analysis.h"
#include "game/views/player/details/player_details_window.h"
#include "network/core/enums/enum_extensions.h"
#include "network/core/time/server_time.h"
#include "platform/text/case.h"
#include "platform/text/format.h"

namespace game::screens::squad {
namespace {

using steps::ClosePopup;
using steps::TutorialLoopActive;
using client_data::player::requests::PlayerRequests;
using framework::core::identifiers::AnalyticsIdentifiers;
using Context = framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using game::toolkit::basics::SetText;
using game::toolkit::basics::Show;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using services::analytics::AnalyticsManager;
using shell::localization::LocalizationManager;
using shell::popups::GenericPopupDialogManager;
using shell::popups::GenericPopupSettings;
using shell::text::StringUtilities;
using toolkit::basics::StringExtensions;
using Analyze = framework::core::identifiers::TutorialStateIdentifiers::AnalyzePlayer;
using AnalysisState = client_data::player::containers::AnalysisState;
using Window = views::player::PlayerDetailsWindow;
using TransferPlayerType = client_data::transfer::TransferPlayerType;
using AuctionType = ::Enum::Services::Club::TransferAuctionType;
using LoanState = ::Enum::Services::Club::TransferLoanState;
using Currency = ::Enum::Services::GameAccount::GameCurrencyType;
using BoosterType = ::Enum::Services::InventoryItem::BoosterCardType;
using TargetType = ::Enum::Services::InventoryItem::TrainingCardTargetType;
using FacilityType = ::Enum::Services::Club::FacilityType;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using TransactionLabel = ::Enum::Services::GameAccount::TransactionLabel;
using Slots = client_data::facilities::TrainingRequests::Slots;
using TrainingCard = client_data::inventory::TrainingCardDataContainer;
using Facility = client_data::facilities::FacilityDataContainer;
using Id = PlayerRequests::Id;

std::string Term(std::string_view key) { return LocalizationManager::Term(key); }

// Without a transition manager nothing opens and the context is simply dropped.
void OpenPopup(SceneType scene, std::shared_ptr<Context> context) {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->OpenPopup(scene, std::move(context), false);
    }
}

// The player's guid becomes the context's own identifier and the reward type is added to it. The
// optional function runs before the popup opens, so whatever it adds is there when the popup reads
// its context.
void OpenReward(const std::string& guid, rewards::RewardType type,
                const std::function<void(Context&)>& more = {}) {
    auto context = std::make_shared<Context>(guid);
    context->Add(DataContextIdentifiers::Reward::REWARD_TYPE(), type);
    if (more) more(*context);
    OpenPopup(SceneType::REWARD, std::move(context));
}

// This runs whenever the matching analysis state is set up, also on later loads, so it may ask for
// a state that was finished long ago.
void FinishTutorialState(const framework::core::identifiers::UniqueIdentifier<>& subState) {
    if (const auto tutorials = guided_content::tutorial::TutorialManager::Instance()) {
        tutorials->TryFinishTutorialState(subState);
    }
}

// Reloads at `deviceTime`, dropped by the next transition; one pending reload
// at a time.
void ScheduleReload(PlayerDataController& screen, DateTime deviceTime) {
    // The time must be on the device's clock, so callers holding a server time convert it first.
    // Without an event manager no reload is planned.
    const auto events = framework::core::app_events::EventManager::Instance();
    if (!events) return;
    // The key consists of this screen and LoadPlayer, the same pair the new action is bound to.
    // Cancelling first makes a repeated load replace the pending reload instead of adding another.
    events->TryCancelInvokeLocalAction(engine::ActionKey::Of(screen, &PlayerDataController::LoadPlayer));
    events->InvokeLocalAction(engine::ActionKey::Bind(screen, &PlayerDataController::LoadPlayer), deviceTime);
}

}  // namespace

// A started day counts as a whole one: 2.1 days left give 3, 0.2 give 1 and exactly 2 give 2. An
// end that has just passed gives 0, and one more than a day past gives a negative number. Both
// times must be on the same clock.
int PlayerDataController::InjuryDaysLeft(DateTime end, DateTime now) {
    return static_cast<int>(std::ceil((end - now).TotalDays()));
}

// The unit changes at one full hour: 45 minutes are shown in minutes, 60 minutes as 1 hour. Longer
// times stay a single number, so 90 minutes are one and a half hours and not hours plus minutes.
std::string PlayerDataController::AnalysisDurationText(TimeSpan duration) {
    if (duration.TotalHours() < 1.0) return platform::text::ToText(duration.TotalMinutes()) + "min";
    return platform::text::ToText(duration.TotalHours()) + "h";
}

// The contents exclude each other, so one call both shows the wanted one and hides the rest. They
// are compared by the object behind the handle. An object that is not in the list below would
// leave all of them hidden, so a new content must be added there too.
void PlayerDataController::ShowActionContent(const engine::Handle<engine::SceneObject>& content,
                                             bool analysisProgress) {
    for (const auto* each : {&transferContent, &injuryContent, &analyseContent, &analysingContent,
                             &finishedContent, &trainingTipContent, &trainingResultsContent}) {
        Show(*each, each->Get() == content.Get());
    }
    // The step display is separate from the contents, since several states share it: the injury
    // and analysis states show it, while the market, academy and training states do not.
    Show(analysisStepParent, analysisProgress);
}

// One button serves all states of the area, so each setup method must bind its own action here, or
// the press would still do what the previous state wanted.
void PlayerDataController::BindLargeButton(std::function<void()> action) {
    if (auto* button = largeButton.Get()) {
        toolkit::basics::UiEventExtensions::RefreshListener(button->OnClick(), std::move(action));
    }
}

// ---- choosing the area -----------------------------------------------------------

void PlayerDataController::ChooseActionArea(const std::string& loadedGUID, const RequestStatus& status,
                                            const client_data::transfer::TransferPlayerDataContainer& transfer,
                                            const PlayerDataContainer& player, const Analysis& analysis,
                                            const Recruits& recruits) {
    // The first match wins, in this order: market entry, loan, own player, academy recruit. These
    // three lines undo what the last player left behind, such as a button disabled by an own
    // auction or an open loan box, so the branches below set just what differs.
    Show(actionArea, true);
    if (auto* button = largeButton.Get()) button->SetInteractable(true);
    Show(loanBox, false);
    // The status belongs to the transfer request. NotFound is accepted because it is the normal
    // answer for a player who is not on the market. That answer and a real failure both go on to
    // the checks below; the transfer data is used just when the request succeeded.
    const bool accepted = framework::core::status_policy::HandleRequestStatus(status, {RequestStatusCode::NotFound});
    if (accepted && status.Code() != RequestStatusCode::NotFound) {
        SetupButtonTransfer(transfer);
        return;
    }

    const auto& loan = player.LoanDataContainer();
    // Both tests are needed: the player must refer to a loan, and that loan must still be active.
    if (!player.LoanGUID().empty() && loan.IsActive()) {
        Show(loanBox, true);
        // "On loan to" with the borrower's name needs a signed loan of the user's own. Any other
        // active loan is shown as "from" with the lender's name. Term and team are chosen from the
        // same flag so that they always match.
        const bool lentOut = loan.IAmLender() && loan.State() == LoanState::SIGNED;
        const char* term = lentOut ? ON_LOAN_TO_TERM : ON_LOAN_FROM_TERM;
        const std::string team = lentOut ? loan.Borrower() : loan.Lender();
        // The name arrives later, when another player may be on screen. The guid captured here
        // lets StillShown drop such a late answer instead of writing it under the wrong player.
        DataRequest(
            &client_data::team::requests::TeamInfoRequests::RequestGetTeamNameInTeam,
            [this, loadedGUID, term](std::optional<std::string> name) {
                if (StillShown(loadedGUID)) SetText(loanText, StringExtensions::InsertParameters(Term(term), name));
            },
            {}, std::optional<std::string>(team));
        // The lender has nothing to do with the player during the loan, so just the box stays. A
        // borrower goes on to the checks for own players.
        if (loan.IAmLender()) {
            Show(actionArea, false);
            return;
        }
    }

    if (player.IsMyPlayer()) {
        // Injury comes before analysis, so an injured player gets the healing content even while
        // an analysis is running or after the last one is done.
        if (player.IsInjured()) {
            // The content is set up once the number of boosters is known, as that number decides
            // what the button does. The player is copied into the callback, because the reference
            // ends with this call.
            DataRequest(
                &client_data::inventory::InventoryRequests::RequestGetHealingBoosterAmount,
                [this, loadedGUID, player](int amount) {
                    if (StillShown(loadedGUID)) SetupButtonPlayerInjury(player, amount);
                },
                {});
        } else if (analysis.CompletedAnalysisSteps() >= analysis.MaxAnalysisSteps()) {
            SetupButtonTrainingTip(player);
        } else {
            SetupButtonPlayerAnalysis(player, analysis);
        }
        return;
    }
    for (const auto& recruit : recruits) {
        if (recruit.GUID() == player.GUID()) {
            SetupButtonAcademy(recruit);
            return;
        }
    }
    // A player of someone else who is neither listed nor a recruit offers no action, so the whole
    // area goes away.
    Show(actionArea, false);
}

// ---- academy and market ----------------------------------------------------------

void PlayerDataController::SetupButtonAcademy(const client_data::facilities::AcademyRecruitDataContainer& academyPlayer) {
    // The recruit reuses the market's content, since both show a price and two lines of text.
    ShowActionContent(transferContent, false);
    if (auto* button = largeButton.Get()) button->SetInteractable(true);
    SetText(priceText, StringUtilities::GetCurrencyString(Currency::COIN, academyPlayer.Cost()));
    SetText(upperText, Term(ACADEMY_TERM));
    SetText(lowerText, Term(SIGN_PLAYER_TERM));
    // An own auction hides the lower text, so it has to be switched on again here.
    Show(lowerText, true);
    // The press does not sign the player; it opens the recruit window for the guid. The guid is
    // copied because the recruit belongs to the caller's list.
    BindLargeButton([guid = academyPlayer.GUID()] {
        auto context = std::make_shared<Context>();
        context->Add(DataContextIdentifiers::Player::PLAYER_GUID(), guid);
        OpenPopup(SceneType::ACADEMY_PLAYER_RECRUIT_WINDOW, std::move(context));
    });
}

void PlayerDataController::SetupButtonTransfer(const client_data::transfer::TransferPlayerDataContainer& auction) {
    ShowActionContent(transferContent, false);
    // A scouted player has no bidding, so the auction's owner and bidder are looked at just when
    // this flag is false.
    const bool scouted = auction.Type() == TransferPlayerType::SCOUT_RESULT;
    const auto& bidding = auction.Auction();
    const bool own = !scouted && bidding.IsUserAuction();
    // A scouted player can always be signed. In an auction the button is off for the seller and
    // for the user who already leads, so nobody outbids himself.
    const bool enabled = scouted || (!bidding.IsUserHighestBidder() && !own);
    if (auto* button = largeButton.Get()) button->SetInteractable(enabled);
    SetText(priceText, StringUtilities::GetCurrencyString(auction.CurrencyType(), auction.Price()));
    const auto self = engine::Handle<PlayerDataController>(*this);
    const std::string guid = auction.PlayerDetails().GUID();

    if (scouted) {
        SetText(upperText, Term(SIGN_PLAYER_TERM));
        SetText(lowerText, StringExtensions::InsertParameters(Term(SIGN_FOR_SEASONS_TERM),
                                                              auction.Scout().ContractDurationSeasons()));
        Show(lowerText, true);
        // Currency and price are copied, so the confirmation names the same amount as the button.
        // The handle is resolved after the confirmation and not before, because the screen may
        // close while the popup is open.
        BindLargeButton([self, guid, currency = auction.CurrencyType(), price = auction.Price()] {
            const auto popups = GenericPopupDialogManager::Instance();
            if (!popups) return;
            popups->OpenCurrencyConfirmPopup(currency, price, [self, guid] {
                PlayerDataController* live = self.Get();
                if (live == nullptr) return;
                live->DataRequest(
                    &client_data::transfer::TransferRequests::RequestSignScoutedPlayer,
                    [live, guid](PlayerDataContainer) {
                        // The reload is started before the reward opens, so the screen beneath
                        // moves on from the offer that no longer exists. The transfer type in the
                        // context tells the reward that the player came from scouting.
                        live->LoadPlayer();
                        OpenReward(guid, rewards::RewardType::TRANSFER_COMPLETED, [](Context& context) {
                            context.Add(DataContextIdentifiers::Reward::TRANSFER_PLAYER_TYPE(),
                                        TransferPlayerType::SCOUT_RESULT);
                        });
                    },
                    {}, guid);
            });
        });
        return;
    }

    // The seller sees no prompt below, since there is nothing for him to press.
    Show(lowerText, !own);
    if (bidding.Type() == AuctionType::BUY_NOW) {
        SetText(upperText, Term(EXPRESS_BUY_TERM));
        SetText(lowerText, platform::text::ToUpperInvariant(Term(BUY_NOW_TERM)));
        // The purchase is left to the request manager, which gets a copy of the whole auction.
        // This screen just reloads when it is called back, and if it has gone by then the callback
        // does nothing.
        BindLargeButton([self, auction] {
            const auto requests = shell::generic_requests::GenericRequestManager::Instance();
            if (!requests) return;
            requests->OpenAuctionBuyNowPopup(auction, [self] {
                if (PlayerDataController* live = self.Get()) live->LoadPlayer();
            });
        });
        return;
    }

    // Bids are placed in the details popup, opened directly at its bid window. This is bound for
    // own and leading bids too; there it is the disabled button that prevents the press.
    BindLargeButton([guid] {
        auto context = std::make_shared<Context>(guid);
        context->Add(DataContextIdentifiers::PlayerDetails::WINDOW(), Window::PLACE_BID);
        OpenPopup(SceneType::PLAYER_DETAILS, std::move(context));
    });
    if (bidding.HasBidder()) {
        const auto bids = bidding.BidHistory();
        // A missing bid history counts as 0 bids instead of being read.
        SetText(upperText, StringExtensions::InsertParameters(Term(BID_AMOUNT_TERM), bids ? bids->size() : 0U));
        // The text is cleared while the bidder's team name is loading, so the last player's text
        // is not seen in the meantime.
        SetText(lowerText, "");
        const std::string loadedGUID = CurrentPlayerGUID().value_or(std::string());
        // The lookup goes by the highest bidder's user id. Without a name the label still appears,
        // followed by nothing, and an answer for a player no longer shown is dropped.
        DataRequest(
            &client_data::team::requests::TeamInfoRequests::RequestGetTeamNameInTeam,
            [this, loadedGUID](std::optional<std::string> name) {
                if (!StillShown(loadedGUID)) return;
                SetText(lowerText, std::string(DEMI_BOLD_OPEN) + Term(HIGHEST_BID_TERM) + STYLE_CLOSE + " " +
                                       platform::text::ToUpperInvariant(name.value_or(std::string())));
            },
            {}, std::optional<std::string>(bidding.HighestBidder().UserId()));
    } else {
        SetText(upperText, Term(BID_START_TERM));
        SetText(lowerText, platform::text::ToUpperInvariant(Term(PLACE_BID_TERM)));
    }
}

// ---- injury ----------------------------------------------------------------------

void PlayerDataController::SetupButtonPlayerInjury(const PlayerDataContainer& player, int healingBoosterAmount) {
    // The step display stays visible, although the analysis cannot be continued from here until
    // the injury is over.
    ShowActionContent(injuryContent, true);
    // The end is on the device clock; both sides go to the server's.
    const int days = InjuryDaysLeft(ServerTime::ToServerUtc(player.Injury().Duration()), ServerTime::UtcNow());
    SetText(injuryDaysText, std::to_string(days) + " " + Term(DAYS_INJURY_TERM));
    if (auto* gradient = backgroundGradient.Get()) gradient->SetGradient(toolkit::color::ColorDefinitions::InjuryGradient);
    if (auto* card = healingCard.Get()) card->SetAmount(healingBoosterAmount, false);
    // This flag drives both the look of the card and the action: without a booster the card is
    // faded and the button leads to the shop, from one booster on the button uses it.
    const bool none = healingBoosterAmount < 1;
    // The opacity is set in both cases, because the group may still be faded from an earlier load.
    if (auto* group = healingCardGroup.Get()) group->SetOpacity(none ? healingCardFadedAlpha : 1.0F);
    if (none) {
        BindLargeButton([] {
            if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
                transitions->TransitionToScene(SceneType::SHOP);
            }
        });
        return;
    }
    // The guid is fixed when the button is bound, so the booster goes to the player whose injury
    // is on display.
    BindLargeButton([self = engine::Handle<PlayerDataController>(*this), guid = player.GUID()] {
        if (PlayerDataController* live = self.Get()) live->UseHealingBooster(guid);
    });
}

// The request hands over the raw status, so this method has to treat success and failure itself. A
// success leads back through LoadPlayer, which chooses the area anew from the player's fresh
// state.
void PlayerDataController::UseHealingBooster(const std::string& playerGUID) {
    UnhandledDataRequest(
        &client_data::inventory::InventoryRequests::RequestUsePlayerBooster,
        [this](RequestStatus status) {
            // The list of accepted codes is empty, so no error code counts as good here.
            if (framework::core::status_policy::HandleRequestStatus(status, {})) {
                // Listeners are told before the reload is started; without an event manager the
                // booster is still logged and the player reloaded.
                if (const auto events = framework::core::app_events::EventManager::Instance()) {
                    events->OnSuccessfulBooster.Trigger();
                }
                AnalyticsManager::LogUseBoosterEvent(BoosterType::HEALING, false);
                LoadPlayer();
                return;
            }
            if (const auto popups = GenericPopupDialogManager::Instance()) popups->OpenDefaultErrorPopup();
            framework::core::debug::DebugWrapper::Log(USE_BOOSTER_FAILED_LOG);
        },
        BoosterType::HEALING, playerGUID);
}

// ---- analysis --------------------------------------------------------------------

void PlayerDataController::SetupButtonPlayerAnalysis(const PlayerDataContainer& /*player*/,
                                                     const Analysis& playerAnalysis) {
    // There are three states: nothing running, running, and finished but not yet claimed. A
    // finished analysis still counts as the current one until it is claimed, which is why both of
    // the latter are handled inside the first test.
    const auto self = engine::Handle<PlayerDataController>(*this);
    if (playerAnalysis.CurrentlyAnalysing()) {
        // The tutorial step ends when a started analysis is seen in loaded data, not at the press,
        // so a start that failed does not complete it.
        FinishTutorialState(Analyze::START_ANALYSIS());
        if (playerAnalysis.CurrentAnalysisState() == AnalysisState::IN_PROGRESS) {
            if (auto* potential = potentialWidget.Get()) potential->SetCurrentlyAnalyzing();
            ShowActionContent(analysingContent, true);
            // The same value goes into the label, the confirmation and the analytics event, so the
            // three cannot differ.
            const std::int32_t cost = playerAnalysis.CurrentAnalysisFinishCoinCost();
            SetText(finishCostText,
                    Term(FINISH_TERM) + " " + StringUtilities::GetCurrencyString(Currency::COIN, cost));
            // The end is a server time: the timer counts on the server's
            // clock, the reload is due at the device's moment of it.
            const DateTime end = playerAnalysis.CurrentAnalysisEndTime();
            if (auto* timer = analysisTimer.Get()) timer->StartTimer(end);
            ScheduleReload(*this, ServerTime::ToLocalUtc(end));
            // The running step is not among the completed ones yet: with 2 completed it is step 3.
            const std::int32_t step = playerAnalysis.CompletedAnalysisSteps() + 1;
            BindLargeButton([self, cost, step] {
                const auto popups = GenericPopupDialogManager::Instance();
                if (!popups) return;
                popups->OpenCurrencyConfirmPopup(Currency::COIN, cost, [self, cost, step] {
                    PlayerDataController* live = self.Get();
                    if (live == nullptr) return;
                    // The request names no player; it ends the analysis that is running at
                    // present.
                    live->DataRequest(
                        &PlayerRequests::RequestFinishAnalysis,
                        [live, cost, step] {
                            live->LoadPlayer();
                            using User = AnalyticsIdentifiers::User;
                            // The step is appended to the member's name so that the events tell
                            // the steps apart, as in FINISH_PLAYER_ANALYSIS_3 for the third.
                            const std::string item =
                                ::network::core::enums::EnumExtensions::MemberName(
                                    TransactionLabel::FINISH_PLAYER_ANALYSIS) +
                                "_" + std::to_string(step);
                            AnalyticsManager::LogEvent(User::CURRENCY_SPENT_CUSTOM(),
                                                       User::Parameters::CURRENCY_TYPE().Parameter(Currency::COIN),
                                                       User::Parameters::VALUE().Parameter(std::int64_t{cost}),
                                                       User::Parameters::ITEM_NAME_CUSTOM().Parameter(item));
                        },
                        {});
                });
            });
            return;
        }
        // The analysis has ended and waits for its claim, so from here on the press collects the
        // result instead of paying to shorten the wait.
        FinishTutorialState(Analyze::FINISH_ANALYSIS());
        if (auto* potential = potentialWidget.Get()) potential->SetFinishedAnalyzing();
        ShowActionContent(finishedContent, true);
        // The finished step is counted once it has been claimed, so the last one is recognised one
        // early: with 3 steps in all, 2 completed mean that this claim is the last.
        const bool last = playerAnalysis.CompletedAnalysisSteps() >= playerAnalysis.MaxAnalysisSteps() - 1;
        BindLargeButton([self, last] {
            PlayerDataController* live = self.Get();
            if (live == nullptr) return;
            // The guid is read at the press and then used for the claim.
            const std::string guid = live->CurrentPlayerGUID().value_or(std::string());
            live->DataRequest(
                &PlayerRequests::RequestClaimAnalysisProgress,
                [live, guid, last] {
                    // The last claim leads to the reveal window; the earlier ones stay on this
                    // screen and go on with the trait animation.
                    if (last) {
                        live->OpenDetails(Window::SPECIAL_ABILITY_AMOUNT_REVEAL);
                        return;
                    }
                    // The flag is set before the reload is queued, so that load finds it.
                    live->SetAnimateTraitReveal(true);
                    if (const auto events = framework::core::app_events::EventManager::Instance()) {
                        // This form takes a delay and not a moment, unlike the one in
                        // ScheduleReload. It leaves time between the claim and the reload.
                        events->InvokeLocalAction(
                            engine::ActionKey::Bind(*live, &PlayerDataController::LoadPlayer),
                            static_cast<double>(live->analysisClaimDelay));
                    }
                },
                {}, Id(guid));
        });
        return;
    }

    ShowActionContent(analyseContent, true);
    SetText(analysePreviewText, Term(ANALYSE_TERM) + " " + AnalysisDurationText(playerAnalysis.NextAnalysisLevelTime()));
    // The level is 1-based, the step about to start: 1 when none is completed. The player is
    // looked up at the press.
    BindLargeButton([self, level = playerAnalysis.CompletedAnalysisSteps() + 1] {
        PlayerDataController* live = self.Get();
        if (live != nullptr) live->StartAnalysis(live->CurrentPlayerGUID().value_or(std::string()), level);
    });
}

// The level is used for the analytics event alone; the request itself carries just the player's
// guid.
void PlayerDataController::StartAnalysis(const std::string& playerGUID, std::int32_t level) {
    UnhandledDataRequest(
        &PlayerRequests::RequestStartAnalysis,
        [this, level](RequestStatus status) {
            // AlreadyExists is let through because it has its own answer below: another player is
            // being analysed. Other errors end here and leave the screen as it is.
            if (!framework::core::status_policy::HandleRequestStatus(status, {RequestStatusCode::AlreadyExists})) {
                return;
            }
            if (status.Code() != RequestStatusCode::AlreadyExists) {
                // The event is sent for a real start and not for the refused one, so it does not
                // count attempts.
                AnalyticsManager::LogEvent(AnalyticsIdentifiers::Player::ANALYSIS_STARTED(),
                                           AnalyticsIdentifiers::Player::Parameters::LEVEL().Parameter(level));
                LoadPlayer();
                return;
            }
            OpenAnalysisInProgressPopup();
        },
        Id(playerGUID));
}

// Asks whether to go to the player whose analysis blocks the new one. The callback receives the
// answers in the order the requests were added. First and last name have the same type, so the
// compiler would not notice if the two were swapped.
void PlayerDataController::OpenAnalysisInProgressPopup() {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&PlayerRequests::RequestGetCurrentlyAnalysingPlayerDevelopment, {});
    group->AddRequest(&PlayerRequests::RequestGetCurrentlyAnalysingPlayerFirstName, {});
    group->AddRequest(&PlayerRequests::RequestGetCurrentlyAnalysingPlayerLastName, {});
    group->StartHandledRequests([self = engine::Handle<PlayerDataController>(*this)](
                                    Analysis analysing, Id firstName, Id lastName) {
        const auto popups = GenericPopupDialogManager::Instance();
        // The answers may come after the screen has closed, and then the question no longer makes
        // sense.
        if (self.Get() == nullptr || !popups) return;
        std::vector<GenericPopupSettings::ButtonOption> buttons(2);
        buttons[0].Text = GenericPopupDialogManager::NO_TERM;
        buttons[0].Callback = [] { ClosePopup(); };
        buttons[1].Text = GenericPopupDialogManager::YES_TERM;
        buttons[1].Callback = [self, guid = analysing.PlayerGUID()] {
            // The new player is set before the popup closes and loaded after it. The popup closes
            // even when the screen is gone, which is why the pointer is tested twice around that
            // call.
            PlayerDataController* live = self.Get();
            if (live != nullptr) live->SetCurrentPlayerGUID(guid);
            ClosePopup();
            if (live != nullptr) live->LoadPlayer();
        };
        popups->OpenGenericPopup(
            ANALYSIS_IN_PROGRESS_TITLE,
            StringExtensions::InsertParameters(
                Term(COMPLETE_ANALYSIS_TEXT),
                StringUtilities::ShortName(firstName.value_or(std::string()), lastName.value_or(std::string()))),
            std::move(buttons));
    });
}

// ---- training tip and results ----------------------------------------------------

void PlayerDataController::SetupButtonTrainingTip(const PlayerDataContainer& player) {
    using client_data::facilities::FacilityRequests;
    using client_data::facilities::TrainingRequests;
    // The four answers are needed together, so they are fetched as a group. Unlike
    // StartHandledRequests, StartRequests passes the status to the callback first, followed by the
    // answers in the order of the requests.
    const std::string loadedGUID = CurrentPlayerGUID().value_or(std::string());
    const auto group = ActiveRequestGroup();
    group->AddRequest(&PlayerRequests::RequestGetRecommendedTrainingCardForPlayer, {}, Id(player.GUID()));
    group->AddRequest(&TrainingRequests::RequestGetTrainingSlots, {}, TargetType::PLAYER);
    group->AddRequest(&TrainingRequests::RequestGetTrainingResetTime, {});
    group->AddRequest(&FacilityRequests::RequestGetFacilityInMyTeam, {}, FacilityType::TRAINING);
    group->StartRequests([self = engine::Handle<PlayerDataController>(*this), loadedGUID, player](
                             RequestStatus status, TrainingCard card, Slots slots, DateTime resetTime,
                             Facility facility) {
        PlayerDataController* live = self.Get();
        // Nothing may be touched when the screen has closed or has moved on to another player in
        // the meantime.
        if (live == nullptr || !live->StillShown(loadedGUID)) return;
        // The tip is optional, so a failed request hides the area without an error message. The
        // same happens during the tutorial loop.
        if (!status.IsSuccess() || TutorialLoopActive()) {
            Show(live->actionArea, false);
            return;
        }
        live->ShowActionContent(live->trainingTipContent, false);
        if (auto* image = live->trainingFacilityImage.Get()) {
            if (const auto images = shell::references::ImageReferenceManager::Instance()) {
                image->SetSpriteName(images->GetImage(FacilityType::TRAINING, facility.Level()));
            }
        }
        // A countdown from an earlier load may still be running, and the branch with free slots
        // does not start one of its own.
        if (auto* timer = live->resetTimer.Get()) timer->StopTimer();

        bool assigned = false;
        int unlocked = 0;
        int free = 0;
        for (const auto& slot : slots) {
            // The assignment is checked before locked slots are skipped, so the player is found in
            // whichever slot he is. The counts leave locked slots out: of 4 slots with 1 locked
            // and 1 occupied, 3 are unlocked and 2 free.
            if (slot.PlayerGUID() && *slot.PlayerGUID() == loadedGUID) assigned = true;
            if (slot.IsLocked()) continue;
            ++unlocked;
            if (!slot.IsOccupied()) ++free;
        }
        // A player who already has a slot gets no second training, even when others are free.
        if (!assigned && free > 0) {
            Show(live->trainingLockImage, false);
            if (auto* shown = live->recommendedTrainingCard.Get()) {
                shown->Setup(std::make_shared<TrainingCard>(card), 1);
            }
            // The order of the parameters is fixed by the term: free slots first, then unlocked
            // ones, as 2 and 3 in a case with one occupied.
            SetText(live->slotsText, StringExtensions::InsertParameters(
                                         Term(SLOTS_AVAILABLE_TERM),
                                         std::vector<std::string>{std::to_string(free), std::to_string(unlocked)}));
            // Player and card are copied, so the prompt offers the very card that is on display.
            live->BindLargeButton([self, player, card] {
                if (PlayerDataController* screen = self.Get()) screen->OpenIndividualTrainingPrompt(player, card);
            });
            return;
        }
        // Either the player has had his training or no slot is free. In both cases there is
        // nothing to do before the reset, so the lock and a countdown are shown.
        Show(live->trainingLockImage, true);
        if (auto* timer = live->resetTimer.Get()) {
            // Prefix and format are set before the start. The remaining time is put into the
            // translated sentence, so each language can place it where it belongs.
            timer->SetPrefix({});
            timer->FormatFunction = [](TimeSpan remaining) {
                return StringExtensions::InsertParameters(Term(RESETS_IN_TERM),
                                                          StringUtilities::GetTimeSpanString(remaining, false, ":"));
            };
            // The reset is on the device clock; the timer counts on the server's.
            timer->StartTimer(ServerTime::ToServerUtc(resetTime));
        }
        // The reload takes the reset time as it is, since both are on the device's clock. The end
        // of an analysis is a server time and needs the opposite treatment: converted for the
        // reload, plain for the timer.
        ScheduleReload(*live, resetTime);
        // No action is handed over, so the one bound for an earlier state does not stay on the
        // button.
        live->BindLargeButton({});
    });
}

void PlayerDataController::OpenIndividualTrainingPrompt(const PlayerDataContainer& player, const TrainingCard& card) {
    const auto popups = GenericPopupDialogManager::Instance();
    if (!popups) return;
    // Without the reference manager the name stays empty and the prompt opens all the same.
    std::string trainingName;
    if (const auto names = shell::references::TranslationReferenceManager::Instance()) {
        trainingName = names->GetString(card.GetTrainingCardType());
    }
    // The player's name comes first and the training second; each is put in bold by tags around
    // it, outside the translated text.
    const std::string text = StringExtensions::InsertParameters(
        Term(INDIVIDUAL_TRAINING_PROMPT),
        std::vector<std::string>{std::string(BOLD_OPEN) + player.FirstName() + " " + player.LastName() + STYLE_CLOSE,
                                 std::string(BOLD_OPEN) + trainingName + STYLE_CLOSE});
    // The title and the text with the card between its spacers: the form
    // with custom settings alone would put the text in place of the card.
    GenericPopupSettings settings;
    settings.Top.Title = INDIVIDUAL_TRAINING_TITLE;
    settings.Content.emplace_back(GenericPopupSettings::TextContent{text});
    settings.Content.emplace_back(GenericPopupSettings::SpacerContent{TRAINING_PROMPT_TOP_SPACER});
    // The function fills the popup's copy of the template and leaves the template alone. The card
    // is copied into it because the popup outlasts this call.
    settings.Content.emplace_back(GenericPopupSettings::TemplateContent{
        trainingCardTemplate, [card](engine::SceneObject& copy) {
            if (auto* view = copy.GetComponent<views::cards::TrainingInventoryCard>()) {
                view->Setup(std::make_shared<TrainingCard>(card), 1);
            }
        }});
    settings.Content.emplace_back(GenericPopupSettings::SpacerContent{TRAINING_PROMPT_BOTTOM_SPACER});
    GenericPopupSettings::ButtonOption cancel;
    cancel.Text = CANCEL_TERM;
    cancel.Gradient = CancelGradient;
    cancel.Callback = [] { ClosePopup(); };
    GenericPopupSettings::ButtonOption ok;
    ok.Text = OK_TERM;
    ok.Gradient = toolkit::color::ColorDefinitions::GenericPopupConfirmGradient;
    // Confirming takes two requests, one after the other: the first assigns the card to the
    // player, the second carries out the assigned trainings and returns the results. The second is
    // sent from the first one's callback, since it has nothing to carry out before the assignment.
    ok.Callback = [self = engine::Handle<PlayerDataController>(*this), card, guid = player.GUID()] {
        PlayerDataController* live = self.Get();
        if (live == nullptr) return;
        using client_data::facilities::TrainingRequests;
        live->DataRequest(
            &TrainingRequests::RequestAddAssignedIndividualTraining,
            [live] {
                live->DataRequest(
                    &TrainingRequests::RequestPerformAssignedTrainings,
                    [live](client_data::facilities::TeamDevelopmentDataContainer results) {
                        AnalyticsManager::LogEvent(AnalyticsIdentifiers::Player::INDIVIDUAL_TRAINING());
                        // The popup stays open until the results are there and closes before they
                        // are shown, so it does not cover them.
                        ClosePopup();
                        live->SetupButtonTrainingResults(results);
                    },
                    {});
            },
            {}, card, guid, TargetType::PLAYER);
    };
    // Cancel stands first and the confirmation second.
    settings.Buttons = {std::move(cancel), std::move(ok)};
    popups->OpenGenericPopupWithCustomTextAndSettings(std::move(settings));
}

void PlayerDataController::SetupButtonTrainingResults(
    const client_data::facilities::TeamDevelopmentDataContainer& trainingResults) {
    ShowActionContent(trainingResultsContent, false);
    const auto& developments = trainingResults.PlayerDevelopments();
    // The list of developments can be missing as well as empty, and both give a null pointer here.
    // Only the first entry is looked at, because the prompt trains one player.
    const auto* first = developments && !developments->empty() ? &developments->front() : nullptr;
    // Choosing between the skills and nullptr yields a temporary, and binding it to a const
    // reference keeps it alive until the method ends.
    const auto& skills = first != nullptr ? first->UpdatedSkills() : nullptr;
    // Without a developed skill there is nothing to count up.
    if (!skills || skills->empty()) {
        // The reload replaces the results content, which was already made visible above, with the
        // area that fits the player now.
        LoadPlayer();
        return;
    }
    const auto& skill = skills->front();
    AnimateSkillProgress(skill.PreviousSkill().Value(), skill.UpdatedSkill().Value());
}

// ---- the smaller buttons ---------------------------------------------------------

void PlayerDataController::OpenDetails(Window window, bool resetListPlayer) {
    // Without a current player the context is made with an empty guid. The reset entry is added
    // when asked for and otherwise left out, not stored as false.
    auto context = std::make_shared<Context>(CurrentPlayerGUID().value_or(std::string()));
    context->Add(DataContextIdentifiers::PlayerDetails::WINDOW(), window);
    if (resetListPlayer) context->Add(DataContextIdentifiers::PlayerDetails::RESET_LIST_PLAYER(), true);
    OpenPopup(SceneType::PLAYER_DETAILS, std::move(context));
}

void PlayerDataController::RatingPressed() { OpenDetails(Window::RECENT_RATINGS); }
// Listing is the one button here that asks for the reset of the list window's player.
void PlayerDataController::ListPlayerPressed() { OpenDetails(Window::LIST_PLAYER, true); }
void PlayerDataController::ConvertPlayerPressed() { OpenDetails(Window::CONVERT_PLAYER); }

// This button goes to the team scene; the booster itself is used through the large button.
void PlayerDataController::HealPressed() {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->TransitionToScene(SceneType::TEAM);
    }
}

void PlayerDataController::ContractPressed() {
    const std::string guid = CurrentPlayerGUID().value_or(std::string());
    const auto group = ActiveRequestGroup();
    // NotFound is accepted, so a player without a contract does not stop the group and the
    // callback still runs.
    group->AddRequest(&PlayerRequests::RequestGetContract, {RequestStatusCode::NotFound}, Id(guid));
    group->AddRequest(&PlayerRequests::RequestGetAddMatchesCost, {});
    group->StartHandledRequests([self = engine::Handle<PlayerDataController>(*this), guid](Contract contract,
                                                                                          std::int64_t cost) {
        PlayerDataController* live = self.Get();
        if (live == nullptr) return;
        // Contracts that are not perpetual have a window of their own, and the cost is not used
        // for them. For a perpetual one matches are bought right here, through the confirmation
        // below.
        if (contract.ContractType() != ContractType::PERPETUAL) {
            live->OpenDetails(Window::CONTRACT);
            return;
        }
        const auto popups = GenericPopupDialogManager::Instance();
        if (!popups) return;
        // Matches of an imported player are always confirmed, however cheap.
        popups->OpenCurrencyConfirmPopup(
            Currency::COIN, cost,
            [self, guid] {
                // The screen is looked up again, since it may have closed while the confirmation
                // was open. The reload shows the matches that were added.
                PlayerDataController* screen = self.Get();
                if (screen == nullptr) return;
                screen->DataRequest(&PlayerRequests::RequestAddMatches, [screen] { screen->LoadPlayer(); }, {}, Id(guid));
            },
            {}, {}, shell::popups::GenericTransitionOption::DEFAULT, true);
    });
}

// The callback holds the guid and the slot but not the screen, so the reward opens for the player
// who was current at the press, even if another one is shown by then.
void PlayerDataController::ClaimSpecialAbility(std::int32_t slotIndex) {
    const std::string guid = CurrentPlayerGUID().value_or(std::string());
    DataRequest(
        &PlayerRequests::RequestClaimSpecialAbility,
        [guid, slotIndex] {
            OpenReward(guid, rewards::RewardType::SPECIAL_ABILITY_CLAIM, [slotIndex](Context& context) {
                // The cast fixes the type under which the index is stored in the context.
                context.Add(DataContextIdentifiers::Reward::SPECIAL_ABILITY_SLOT_INDEX(), static_cast<int>(slotIndex));
            });
        },
        {}, Id(guid), slotIndex);
}

}  // namespace game::screens::squad
