/*
 * Fills a player detail screen and lets the viewer page through a list of players. LoadContent
 * takes the list and the starting GUID from the data context. LoadPlayer then sends one group of
 * requests, and Display spreads the answers over the widgets. Display also starts further
 * requests, for the emblem, skills, market data and statistics, whose answers arrive later.
 * Because the viewer may have paged on by then, those answers are checked with StillShown against
 * the GUID they were requested for. The current GUID, the list and the list index are shared state
 * and must change together.
 */
#include "game/screens/squad/player_data_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "client_data/account/requests/account_requests.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/facilities/academy/academy_requests.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/team/requests/team_emblem_requests.h"
#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "client_data/facilities/academy_records/academy_records.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "common/json/json_tokenizer.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "engine/loop/routine.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/framework/utilities/scene_objects/url_opener.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/screens/guided_content/badges/notification_object.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/squad/squad_steps.h"
#include "game/services/oauth/oauth_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/numeric_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/scroll/vkd_target_scroll.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/details/player_abilities.h"
#include "game/views/player/details/player_analysis.h"
#include "game/views/player/info/player_info_views.h"
#include "game/views/player/simple/simple_player.h"
#include "game/views/player/simple/skill_category_container.h"
#include "game/views/team/lists/stat_list_views.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::squad {
namespace {

using steps::TutorialLoopActive;
using client_data::player::requests::PlayerRequests;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using shell::localization::LocalizationManager;
using Analyze = framework::core::identifiers::TutorialStateIdentifiers::AnalyzePlayer;
using ClaimAbility = framework::core::identifiers::TutorialStateIdentifiers::ClaimSpecialAbility;
using ContentType = shell::references::TutorialAdditionalContentType;
using Id = PlayerRequests::Id;
using Position = ::Enum::Services::Player::SidedPlayingPosition;
using Side = ::Enum::Services::Player::SidePreference;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using AnalysisState = client_data::player::containers::AnalysisState;

using game::toolkit::basics::Show;

using game::toolkit::basics::SetText;

// A handle that resolves to nothing is skipped, so a missing bar does not stop the rest of the
// display.
void SetBar(const engine::Handle<engine::Slider>& bar, float value) {
    if (engine::Slider* shown = bar.Get()) shown->SetValue(value);
}

// x is a fraction, not a percentage: callers divide by 100 first, so a skill of 75 arrives as
// 0.75. The upper edge always stays at 1.
void SetMaxAnchor(const engine::Handle<engine::TextLabel>& label, float x) {
    if (engine::TextLabel* shown = label.Get()) engine::LayoutRect::On(shown->Object()).SetAnchorMax({x, 1.0F});
}

// A null position list counts as holding nothing, so callers need no check of their own.
bool Contains(const client_data::player::containers::SidedPlayingPositions& positions, Position position) {
    return positions && std::find(positions->begin(), positions->end(), position) != positions->end();
}

std::string Percent(std::int32_t value) { return std::to_string(value) + "%"; }

// Whole units: "0" rounds half away from zero.
std::string Whole(float value) { return std::to_string(static_cast<long long>(std::lround(value))); }

// Whether the item's data reads as a JSON object with "consumed" true;
// nullopt when it does not read.
std::optional<bool> Consumed(const std::optional<std::string>& data) {
    // Unreadable is kept apart from "not consumed", because UnconsumedExternalItemCount treats the
    // two differently.
    if (!data) return std::nullopt;
    try {
        // Parsing may throw on malformed text; the catch below turns that into nullopt, so one bad
        // item cannot break off the whole display.
        const auto tree = common::json::DeserializationObject::Create(*data);
        if (tree.Objects().empty()) return std::nullopt;
        // Only the first object in the tree is searched; members of further objects are not looked
        // at.
        for (const auto& member : tree.Objects().front().object->Members) {
            // The value must be a text node spelled exactly "true". With "True" or another node
            // kind the search simply moves on to the next member.
            if (member.Name == "consumed" && member.Value.kind == common::json::NodeValue::Kind::Text &&
                member.Value.text == "true") {
                return true;
            }
        }
        // An object that reads well but has no matching member counts as not consumed.
        return false;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// Errs towards counting too many: a single null or unreadable item makes the whole list count as
// unconsumed. For a consumed, an unconsumed and an unreadable item the loop stops at the third and
// returns 3, not 1. Display only asks whether the result is above zero.
std::size_t PlayerDataController::UnconsumedExternalItemCount(const ExternalItems& items) {
    if (!items) return 0;
    std::size_t unconsumed = 0;
    for (const auto& item : *items) {
        const std::optional<bool> consumed = item ? Consumed(item->JsonData) : std::nullopt;
        if (!consumed) return items->size();
        if (!*consumed) ++unconsumed;
    }
    return unconsumed;
}

namespace {

}  // namespace

// Forwards the pushed auction changes to the screen while it lives.
struct PlayerDataController::AuctionLink {
    // A handle instead of a raw pointer: the link is shared with the event manager and can outlive
    // the screen, in which case Get yields null and the event is dropped.
    engine::Handle<PlayerDataController> screen;
    void Changed(client_data::events::AuctionIdList auctionGUIDs) {
        if (PlayerDataController* live = screen.Get()) {
            // A null id list is passed on as an empty one, because RefreshAuction takes a
            // reference.
            live->RefreshAuction(auctionGUIDs ? *auctionGUIDs : std::vector<std::string>{});
        }
    }
};

PlayerDataController::PlayerDataController() = default;
// Covers a screen destroyed without TransitionedFrom. The link stays set after TransitionedFrom,
// so this may also remove a subscription that was already removed.
PlayerDataController::~PlayerDataController() {
    if (auctionLink_) {
        client_data::events::SubscribableEventManager::OnPlayerTransferAuctionChange().Desubscribe(
            auctionLink_, &AuctionLink::Changed);
    }
}

void PlayerDataController::OnWake() {
    // Only filled when still empty, so a handler assigned before waking is kept.
    // ClaimSpecialAbilityPressed calls whatever is stored here.
    if (!claimSpecialAbility) {
        claimSpecialAbility = [this](std::int32_t slotIndex) { ClaimSpecialAbility(slotIndex); };
    }
    // Without a row template an undefined pool is created instead of leaving the pointer null.
    // RefreshStats checks IsDefined before it takes rows from it.
    seasonalHistoryListObjectPool_ =
        historyRowTemplate.Get() != nullptr
            ? std::make_unique<toolkit::pools::ObjectPool>(historyRowTemplate.Get(), historyListParent.Get())
            : std::make_unique<toolkit::pools::ObjectPool>();
    // Same arrangement as for the history rows; ShowAnalysisSteps does the IsDefined check here.
    analysisStepPool_ =
        analysisStepTemplate.Get() != nullptr
            ? std::make_unique<toolkit::pools::ObjectPool>(analysisStepTemplate.Get(), analysisStepParent.Get())
            : std::make_unique<toolkit::pools::ObjectPool>();
}

// The index is used only after the GUID has been found in the list, because the index keeps its
// old value when the list is cleared. Without a list the stored GUID is returned as it is, which
// may be nullopt.
std::optional<std::string> PlayerDataController::CurrentPlayerGUID() const {
    if (!playerList_.empty() && currentPlayerGUID_ &&
        std::find(playerList_.begin(), playerList_.end(), *currentPlayerGUID_) != playerList_.end()) {
        return playerList_[static_cast<std::size_t>(currentListIndex_)];
    }
    return currentPlayerGUID_;
}

// Keeps the rule that a filled list contains the current GUID at currentListIndex_. A GUID outside
// the list, or nullopt, empties the list and so ends paging. If the GUID occurs twice, the index
// points to its first occurrence.
void PlayerDataController::SetCurrentPlayerGUID(std::optional<std::string> guid) {
    currentPlayerGUID_ = std::move(guid);
    const auto found = currentPlayerGUID_ ? std::find(playerList_.begin(), playerList_.end(), *currentPlayerGUID_)
                                          : playerList_.end();
    if (found != playerList_.end()) {
        currentListIndex_ = static_cast<int>(found - playerList_.begin());
    } else {
        playerList_.clear();
    }
}

// Wraps in both directions by subtracting whole lengths. With 5 players, index 0 and modifier -1
// give t = -1, floor(-0.2) = -1 and -1 + 5 = 4, the last entry; index 4 and modifier 1 give 5 - 5
// = 0. Rounding down is what makes negative values work, as the % operator would leave -1. The
// count must be above zero, because it is the divisor.
int PlayerDataController::WrapIndex(int index, int modifier, int count) {
    const float t = static_cast<float>(index + modifier);
    const float length = static_cast<float>(count);
    const float wrapped = std::clamp(t - std::floor(t / length) * length, 0.0F, length);
    // Rounding can land on the count itself; that is the first entry again.
    const int result = static_cast<int>(wrapped);
    return result >= count ? 0 : result;
}

void PlayerDataController::LoadContent() {
    // The setup runs only while no player is chosen, which is the case at first and again after
    // SceneDisabled. A later call keeps the tab, the list and the position and just reloads the
    // player.
    if (!currentPlayerGUID_) {
        if (auto* tabs = tabBar.Get()) tabs->ResetToDefault();
        // The button callbacks hold a handle, so a click after the screen is gone does nothing.
        const auto self = engine::Handle<PlayerDataController>(*this);
        if (auto* button = previousButton.Get()) {
            toolkit::basics::UiEventExtensions::RefreshListener(button->OnClick(), [self] {
                if (PlayerDataController* live = self.Get()) live->PreviousPlayer();
            });
        }
        if (auto* button = nextButton.Get()) {
            toolkit::basics::UiEventExtensions::RefreshListener(button->OnClick(), [self] {
                if (PlayerDataController* live = self.Get()) live->NextPlayer();
            });
        }
        DataContextIdentifiers::Player::PlayerGUIDList list;
        // Cleared before the lookup, so that no list from an earlier visit survives when the
        // context supplies none.
        playerList_.clear();
        if (DataContext() && DataContext()->TryGet(DataContextIdentifiers::Player::PLAYER_GUID_LIST(), list) && list) {
            playerList_ = *list;
        }
        // Must come after the list is filled: SetCurrentPlayerGUID looks the id up in it to find
        // the index, and drops the list if the id is not there.
        SetCurrentPlayerGUID(DataContext() ? DataContext()->ID() : std::string());
    }
    LoadPlayer();
}

void PlayerDataController::ModifyCurrentPlayerIndex(int modifier) {
    // Also keeps a count of zero away from WrapIndex, which divides by it.
    if (playerList_.empty()) return;
    currentListIndex_ = WrapIndex(currentListIndex_, modifier, static_cast<int>(playerList_.size()));
    // Index and GUID are written as a pair, so CurrentPlayerGUID and StillShown already answer for
    // the new player when LoadPlayer runs.
    currentPlayerGUID_ = playerList_[static_cast<std::size_t>(currentListIndex_)];
    LoadPlayer();
}

// The ids are ignored: whichever auctions changed, the shown player is reloaded in full.
void PlayerDataController::RefreshAuction(const std::vector<std::string>& /*auctionGUIDs*/) { LoadPlayer(); }

// Guards late answers. A missing GUID is replaced in the same way as in LoadPlayer, so both sides
// of the comparison are built alike.
bool PlayerDataController::StillShown(const std::string& loadedGUID) const {
    return CurrentPlayerGUID().value_or(std::string()) == loadedGUID;
}

// Gathers what Display needs in one group, so that the widgets are filled in one go from matching
// answers. It is also the way to refresh the screen, used after paging, auction changes and the
// training animation.
void PlayerDataController::LoadPlayer() {
    // A list with a single entry would only wrap round to itself, so the arrows need at least two.
    const bool browsing = playerList_.size() > 1;
    Show(previousButton, browsing);
    Show(nextButton, browsing);
    const std::string guid = CurrentPlayerGUID().value_or(std::string());
    for (const auto& badge : badges) {
        if (auto* shown = badge.Get()) shown->SetInstance(guid);
    }

    using client_data::account::AccountRequests;
    using client_data::facilities::AcademyRequests;
    using client_data::inventory::InventoryRequests;
    using client_data::transfer::TransferRequests;
    // Whether the contract answered; NotFound is tolerated as "no contract".
    const auto contractFound = std::make_shared<bool>(false);
    using ContractCallback = PlayerRequests::Callback<Contract>;
    // The group's handler receives the answers but no status codes, so this wrapper notes the
    // status in the shared flag before passing both on. The flag is shared because it is written
    // and read in callbacks that run apart from this method.
    const std::function<void(Id, ContractCallback)> contract = [contractFound](Id id, ContractCallback callback) {
        PlayerRequests::RequestGetContract(std::move(id), [contractFound, callback](RequestStatus status,
                                                                                   Contract answer) {
            *contractFound = status.Code() != RequestStatusCode::NotFound;
            callback(std::move(status), std::move(answer));
        });
    };

    const auto group = ActiveRequestGroup();
    // The handler below takes its parameters in the order in which the requests are added here, so
    // a request that is moved or inserted needs the same change there. The braces hold the status
    // codes tolerated for a request; contract, upgrade cards and external tokens may answer
    // NotFound, the other five have no such exception.
    group->AddRequest(&PlayerRequests::RequestGetPlayer, {}, Id(guid));
    group->AddRequest(&PlayerRequests::RequestGetTeamJerseyOfPlayer, {}, Id(guid));
    group->AddRequest(contract, {RequestStatusCode::NotFound}, Id(guid));
    group->AddRequest(&InventoryRequests::RequestGetAbilityUpgradeCards, {RequestStatusCode::NotFound});
    group->AddRequest(&PlayerRequests::RequestGetPlayerDevelopment, {}, Id(guid));
    group->AddRequest(&TransferRequests::RequestCanListPlayer, {}, guid);
    group->AddRequest(&AcademyRequests::RequestGetHighestRecruitableAcademyPlayersList, {});
    group->AddRequest(&AccountRequests::RequestGetMyExternalTokens, {RequestStatusCode::NotFound});
    group->StartHandledRequests([self = engine::Handle<PlayerDataController>(*this), guid, contractFound](
                                    PlayerDataContainer player, Jersey jersey, Contract contractData,
                                    UpgradeCards upgradeCards, Analysis analysis, bool canList, Recruits recruits,
                                    ExternalItems externalItems) {
        PlayerDataController* live = self.Get();
        // If the viewer pages from player A to B before A's answers are in, they are dropped here
        // and cannot overwrite B. Two loads of the same player both pass, and the later answer
        // wins.
        if (live == nullptr || !live->StillShown(guid)) return;
        live->Display(guid, *contractFound, player, jersey, contractData, upgradeCards, analysis, canList, recruits,
                      externalItems);
    });
}

// Fills what it can at once from the arguments and then starts the slower requests. Since contract
// data is passed in even after NotFound, contractFound is the only sign of whether there really is
// a contract.
void PlayerDataController::Display(const std::string& loadedGUID, bool contractFound,
                                   const PlayerDataContainer& player, const Jersey& jersey,
                                   const Contract& contract, const UpgradeCards& upgradeCards,
                                   const Analysis& analysis, bool canList, const Recruits& recruits,
                                   const ExternalItems& externalItems) {
    // 1 to 3: transfer and the outside platform.
    const bool canTransfer = canList && !player.IsExternalPlayer();
    const std::size_t unconsumedItems = UnconsumedExternalItemCount(externalItems);
    const bool isMyExternal = player.IsExternalPlayer() && player.IsMyPlayer();
    // The two controls replace each other. An external player owned by someone else keeps the
    // transfer container, but its button is disabled further down because canTransfer is false.
    Show(transferButtonContainer, !isMyExternal);
    Show(externalPlatformButton, isMyExternal);
    if (isMyExternal) {
        if (auto* button = externalPlatformButton.Get()) {
            // Display runs again with every load, so an opener added earlier is reused rather than
            // a second one being stacked on the button.
            auto* opener = button->Object().GetComponent<framework::utilities::scene_objects::UrlOpener>();
            if (opener == nullptr) {
                opener = button->Object().AddComponent<framework::utilities::scene_objects::UrlOpener>();
            }
            opener->url = services::oauth::OAuthManager::GAME_PATH() + EXTERNAL_INVENTORY_PATH;
            toolkit::basics::UiEventExtensions::RefreshListener(
                button->OnClick(), [link = engine::Handle<framework::utilities::scene_objects::UrlOpener>(*opener)] {
                    if (auto* live = link.Get()) live->GoToUrl();
                });
        }
    }

    // 4 to 7.
    ShowPositions(player);
    // BOTH matches in this line and in the next, so a two-footed player lights up both feet.
    if (auto* foot = leftFoot.Get()) foot->ToggleFoot(player.PreferredSide() == Side::LEFT || player.PreferredSide() == Side::BOTH);
    if (auto* foot = rightFoot.Get()) foot->ToggleFoot(player.PreferredSide() == Side::RIGHT || player.PreferredSide() == Side::BOTH);
    ShowTexts(player);

    // 8 and 9: the card, its figure's emblem, the background.
    if (auto* emblem = playerEmblem.Get()) emblem->Setup(player, jersey, true);
    // Requested outside the group, so the card does not wait for it. If the status is not OK, the
    // figure keeps the look that Setup gave it above.
    client_data::team::requests::TeamEmblemRequests::RequestTeamEmblemInTeam(
        player.OwnerGUID(), [self = engine::Handle<PlayerDataController>(*this), loadedGUID](
                                RequestStatus status, client_data::team::containers::TeamEmblemDataContainer emblem) {
            PlayerDataController* live = self.Get();
            if (live == nullptr || status.Code() != RequestStatusCode::OK || !live->StillShown(loadedGUID)) return;
            if (auto* card = live->playerEmblem.Get()) {
                if (auto* figure = card->SimplePlayer()) figure->ApplyEmblem(emblem);
            }
        });
    if (auto* shown = background.Get()) shown->ApplyPlayer(player);

    // 10 and 11.
    SetupSpecialAbilities(player, upgradeCards);
    SetupTraits(player);
    SetupSkills(player);
    ShowAnalysisSteps(analysis);

    // 12 to 16: contract, conversion, transfer.
    const bool lentOut = player.HasActiveLoan() && player.LoanDataContainer().IAmLender();
    // All five conditions must hold. A player of one's own with a valid contract is still locked
    // while listed, while lent out or while the tutorial loop is active.
    const bool contractEnabled =
        player.IsMyPlayer() && !player.IsListed() && !lentOut && contractFound && !TutorialLoopActive();
    if (auto* button = contractButton.Get()) button->SetInteractable(contractEnabled);
    ShowContract(player, contract);
    // Builds on contractEnabled, so whatever locks the contract button hides conversion too. In
    // addition it takes an unconsumed item, no external id yet and no conversion under way. As
    // unreadable items count as unconsumed, they keep the button visible rather than hide it.
    Show(convertButtonContainer, contractEnabled && unconsumedItems > 0 && player.ExternalId().empty() &&
                                     !player.WaitingForConversion());
    if (auto* button = transferButton.Get()) button->SetInteractable(canTransfer);
    SetText(valueText, toolkit::basics::NumericExtensions::ToKMB(player.CurrentValue()));

    // 17: potential.
    if (auto* potential = potentialWidget.Get()) {
        potential->SetNeutral();
        potential->SetPotential(player.GUID(), {player.PotentialSkill().Min().Potential(),
                                                player.PotentialSkill().Max().Potential()});
    }

    // 18 to 20: the market data (for the action area), statistics, badges.
    UnhandledDataRequest(
        &client_data::transfer::TransferRequests::RequestGetTransferPlayerData,
        [this, loadedGUID, player, analysis, recruits](RequestStatus status,
                                                      client_data::transfer::TransferPlayerDataContainer transfer) {
            // An answer for a player no longer shown sets up nothing.
            if (StillShown(loadedGUID)) ChooseActionArea(loadedGUID, status, transfer, player, analysis, recruits);
        },
        loadedGUID);
    DataRequest(
        &PlayerRequests::RequestGetLifetimeStats,
        [this, player, loadedGUID](client_data::player::containers::PlayerStatDataContainer stats) {
            if (StillShown(loadedGUID)) RefreshStats(player, stats);
        },
        {}, Id(loadedGUID));
    if (player.IsMyPlayer()) {
        if (const auto notifications = guided_content::badges::NotificationManager::Instance()) {
            notifications->RefreshPlayerNotifications();
        }
    }
}

void PlayerDataController::ShowPositions(const PlayerDataContainer& player) {
    // These two are switched off through the image itself, whereas the loop below switches scene
    // objects on and off.
    for (const auto* forward : {&leftForwardDot, &rightForwardDot}) {
        if (auto* image = forward->Get()) image->SetEnabled(false);
    }
    for (const PositionDot& dot : positionDots) {
        engine::Image* image = dot.image.Get();
        if (image == nullptr) continue;
        // The preferred positions are tested first, so a position found in both lists gets the
        // preferred colour. A dot in neither list is hidden.
        if (Contains(player.PlayingPositions(), dot.position)) {
            image->SetColor(preferredColor);
            image->Object().SetActive(true);
        } else if (Contains(player.SuboptimalPlayingPositions(), dot.position)) {
            image->SetColor(subOptimalColor);
            image->Object().SetActive(true);
        } else {
            image->Object().SetActive(false);
        }
    }
}

// Weight and height are rounded to whole units, so 72.5 reads "73 kg". Energy and morale go to the
// bar as plain numbers and to the labels with a percent sign: 80 sets the bar to 80 and the text
// to "80%".
void PlayerDataController::ShowTexts(const PlayerDataContainer& player) {
    SetText(nameText, std::to_string(player.JerseyNumber()) + ". " + player.FirstName() + " " + player.LastName());
    SetText(positionsText, shell::text::StringUtilities::PlayingPositionsToShortString(player.PlayingPositions(), 2));
    SetText(ageText, std::to_string(player.Age()));
    SetText(weightText, Whole(player.Weight()) + " kg");
    SetText(heightText, Whole(player.Height()) + " cm");
    SetBar(energyBar, static_cast<float>(player.Energy()));
    SetText(energyInsideText, Percent(player.Energy()));
    SetText(energyOutsideText, Percent(player.Energy()));
    SetBar(moraleBar, static_cast<float>(player.Morale()));
    SetText(moraleInsideText, Percent(player.Morale()));
    SetText(moraleOutsideText, Percent(player.Morale()));
}

// An external player's remaining time is counted in matches and comes from the player; otherwise
// it is counted in days and comes from the contract. The two unit labels are switched to match, so
// exactly one is meant to be visible.
void PlayerDataController::ShowContract(const PlayerDataContainer& player, const Contract& contract) {
    const bool external = player.IsExternalPlayer();
    SetText(contractRemainingText, std::to_string(external ? player.MatchesLeft() : contract.DurationDaysLeft()));
    Show(daysLeftLabel, !external);
    Show(matchesLeftLabel, external);
    // Only JUNIOR gets the youth look; any other contract type falls back to the professional
    // colour and sprite.
    const bool youth = contract.ContractType() == ContractType::JUNIOR;
    const engine::Color& color = youth ? contractColorYouth : contractColorPro;
    if (auto* text = contractRemainingText.Get()) text->SetColor(color);
    if (auto* icon = contractIcon.Get()) {
        icon->SetColor(color);
        icon->SetSpriteName(youth ? contractSpriteYouth : contractSpritePro);
    }
}

void PlayerDataController::ShowAnalysisSteps(const Analysis& analysis) {
    if (!analysisStepPool_ || !analysisStepPool_->IsDefined()) return;
    // Reset before the null check, so that the previous player's steps disappear even when the new
    // player has no analysis.
    analysisStepPool_->ResetPooledObjects();
    if (!analysis.AnalysisSteps()) return;
    std::int32_t number = 0;
    for (const AnalysisState state : *analysis.AnalysisSteps()) {
        // Numbering starts at 1 and advances even if the pool yields no object, so a number always
        // matches the step's place in the list.
        ++number;
        if (auto* step = analysisStepPool_->GetPooledObject<views::player::PlayerAnalysisStepObject>()) {
            step->Setup(state, number);
        }
    }
}

// Pairs ability widgets with abilities by position. With three widgets and two abilities the third
// widget is hidden; abilities beyond the last widget are not shown. A player without abilities
// takes the early exit, where the widgets are shown disabled instead of hidden.
void PlayerDataController::SetupSpecialAbilities(const PlayerDataContainer& player, const UpgradeCards& upgradeCards) {
    const auto& abilities = player.SpecialAbilities();
    engine::SceneObject* container = specialAbilityContainer.Get();
    if (!abilities || abilities->empty()) {
        // The container changes its place among its siblings: second when there is nothing to
        // show, first as soon as there is an ability.
        if (container != nullptr) container->SetIndexInParent(1);
        for (const auto& handle : specialAbilityObjects) {
            if (auto* ability = handle.Get()) {
                ability->SetDisabled();
                ability->Object().SetActive(true);
            }
        }
        return;
    }
    if (container != nullptr) container->SetIndexInParent(0);
    const bool interactable = player.IsMyPlayer() && !player.IsListed();
    const bool showUpgradeImage = !upgradeCards.empty();
    const std::string guid = CurrentPlayerGUID().value_or(std::string());
    engine::SceneObject* claimable = nullptr;
    for (std::size_t i = 0; i < specialAbilityObjects.size(); ++i) {
        auto* ability = specialAbilityObjects[i].Get();
        if (ability == nullptr) continue;
        if (i >= abilities->size()) {
            ability->Object().SetActive(false);
            continue;
        }
        const auto& data = (*abilities)[i];
        ability->Object().SetActive(true);
        // The callback carries the ability's own slot index rather than the loop position, since
        // the two need not be equal. It goes through a handle, so a press after the screen is gone
        // is ignored.
        ability->Setup(interactable, data, guid, showUpgradeImage,
                       [self = engine::Handle<PlayerDataController>(*this), slot = data.SlotIndex()] {
                           if (PlayerDataController* live = self.Get()) live->ClaimSpecialAbilityPressed(slot);
                       });
        // Remembers only the first ability ready to be claimed. The unclaimed data is read only
        // after IsClaimed has returned false.
        if (claimable == nullptr && !data.IsClaimed() && data.UnclaimedData().Claimable()) {
            claimable = &ability->Object();
        }
    }
    // Reported after the loop, when the widget is already active and set up.
    // TutorialStateRefreshed asks for this object under the same identifier.
    if (claimable != nullptr) TutorialObjectLoaded(ClaimAbility::CLAIM_TO_UNVEIL(), *claimable);
}

// Goes through the stored handler instead of calling the claim directly, so a replacement set from
// outside takes effect. An empty handler makes the press do nothing.
void PlayerDataController::ClaimSpecialAbilityPressed(std::int32_t slotIndex) {
    if (claimSpecialAbility) claimSpecialAbility(slotIndex);
}

// Carries the claimable traits over from one load to the next. If trait 2 is CLAIMABLE now, index
// 2 is stored; if animateTraitReveal_ is set before the next load, that load passes reveal = true
// for trait 2. The flag is then taken back, so the load after that clears the list and shows the
// traits without a reveal.
void PlayerDataController::SetupTraits(const PlayerDataContainer& player) {
    Show(traitsContainer, true);
    if (!animateTraitReveal_) recentlyClaimableTraitIndicies_.clear();
    const auto& traits = player.PlayerTraits();
    // Limited by the shorter of the two lists, so neither is read past its end; a null trait list
    // gives zero.
    const std::size_t count = traits ? std::min(traits->size(), traitObjects.size()) : 0;
    std::vector<int> claimable;
    for (std::size_t i = 0; i < count; ++i) {
        auto* trait = traitObjects[i].Get();
        if (trait == nullptr) continue;
        const auto& data = (*traits)[i];
        const int index = static_cast<int>(i);
        const bool reveal = animateTraitReveal_ &&
                            std::find(recentlyClaimableTraitIndicies_.begin(), recentlyClaimableTraitIndicies_.end(),
                                      index) != recentlyClaimableTraitIndicies_.end();
        trait->Setup(data, reveal);
        // The trait type is copied into the callback because data refers into the player, which
        // need not exist any more when the click comes. The popup gets the type through its own
        // data context.
        trait->SetOnClickCallback([type = data.TraitType()] {
            const auto transitions = shell::scenes::TransitionManager::Instance();
            if (!transitions) return;
            auto context = std::make_shared<framework::core::identifiers::DataContext>();
            context->Add(DataContextIdentifiers::PlayerTraitInfo::PLAYER_TRAIT_TYPE(), type);
            transitions->OpenPopup(SceneType::PLAYER_TRAIT_INFO, std::move(context));
        });
        // Stored after the reveal check above, so a trait that only now became claimable is not
        // revealed in the same pass. An index may be stored twice, which does not matter to the
        // search.
        if (data.GetAnalysisState() == AnalysisState::CLAIMABLE) recentlyClaimableTraitIndicies_.push_back(index);
    }
    animateTraitReveal_ = false;
}

// Skills have their own request and fill in after the rest. The map is flattened to its values and
// the full list goes to every category widget. A null map gives an empty list, which is still
// handed over.
void PlayerDataController::SetupSkills(const PlayerDataContainer& player) {
    const std::string guid = CurrentPlayerGUID().value_or(std::string());
    DataRequest(
        &PlayerRequests::RequestGetPlayerSkills,
        [this, player, guid](PlayerRequests::SkillMap skills) {
            if (!StillShown(guid)) return;
            std::vector<client_data::player::containers::SkillDataContainer> values;
            if (skills) {
                for (const auto& [type, skill] : *skills) values.push_back(skill);
            }
            for (const auto& handle : skillCategories) {
                if (auto* category = handle.Get()) category->SetupSkills(player, values);
            }
        },
        {}, Id(guid));
}

void PlayerDataController::RefreshStats(const PlayerDataContainer& player,
                                        const client_data::player::containers::PlayerStatDataContainer& stats) {
    // Only the preferred positions decide; a field player who could stand in goal as a suboptimal
    // position still gets goals and assists.
    const bool isGoalkeeper = Contains(player.PlayingPositions(), Position::GOALKEEPER);
    Show(goalkeeperHeader, isGoalkeeper);
    Show(fieldPlayerHeader, !isGoalkeeper);
    SetText(gamesPlayedText, std::to_string(stats.GamesPlayed()));
    // Switches the label's parent rather than the label, so that whatever else sits beneath the
    // parent disappears with it.
    const auto showParent = [](const engine::Handle<engine::TextLabel>& label, bool shown) {
        if (auto* text = label.Get()) {
            if (auto* parent = text->Object().Parent()) parent->SetActive(shown);
        }
    };
    showParent(goalsText, !isGoalkeeper);
    showParent(assistsText, !isGoalkeeper);
    showParent(concededText, isGoalkeeper);
    showParent(savePercentText, isGoalkeeper);
    if (isGoalkeeper) {
        SetText(concededText, std::to_string(stats.Concedes()));
        SetText(savePercentText, std::to_string(stats.SavePercent()));
    } else {
        SetText(goalsText, std::to_string(stats.Goals()));
        SetText(assistsText, std::to_string(stats.Assists()));
    }
    // The GUID is taken again for the seasonal request, because its answer arrives later still and
    // needs its own check. isGoalkeeper is passed along so that the rows match the header chosen
    // above.
    const std::string guid = CurrentPlayerGUID().value_or(std::string());
    DataRequest(
        &PlayerRequests::RequestGetAllSeasonalStats,
        [this, guid, isGoalkeeper](std::vector<client_data::player::containers::PlayerStatDataContainer> seasons) {
            if (!StillShown(guid) || !seasonalHistoryListObjectPool_ || !seasonalHistoryListObjectPool_->IsDefined()) {
                return;
            }
            // The old rows are returned only once the new answer is here, so they stay visible
            // until then.
            seasonalHistoryListObjectPool_->ResetPooledObjects();
            for (const auto& season : seasons) {
                if (auto* row = seasonalHistoryListObjectPool_->GetPooledObject<views::team::lists::HistoryListElement>()) {
                    row->ApplyPlayerStats(season, isGoalkeeper);
                }
            }
        },
        {}, Id(guid), true);
}

void PlayerDataController::AnimateSkillProgress(int previousSkill, int resultingSkill) {
    StartRoutine(SkillProgress(this, previousSkill, resultingSkill));
}

// Runs over several frames: show the start value, wait, count up, set the exact result, wait,
// trigger the animator and reload. For 40 to 43 the increase label reads "+3" at once, while the
// total climbs by frame time times speed; at speed 10 and 0.02 seconds per frame that is 0.2 per
// frame.
engine::Routine PlayerDataController::SkillProgress(PlayerDataController* self, int previousSkill,
                                                    int resultingSkill) {
    float value = static_cast<float>(previousSkill);
    const auto total = [self](float shown) {
        // The bar and the label's edge never go below TOTAL_BAR_FLOOR, but the number shows the
        // real value. It is rounded down, so 42.9 still reads 42 and the result does not appear
        // too early.
        SetBar(self->trainingTotalBar, std::max(shown, TOTAL_BAR_FLOOR));
        SetText(self->trainingTotalText, std::to_string(static_cast<int>(std::floor(shown))));
        SetMaxAnchor(self->trainingTotalText, std::max(shown, TOTAL_BAR_FLOOR) / 100.0F);
    };
    total(value);
    if (auto* text = self->trainingTotalText.Get()) engine::LayoutRect::On(text->Object()).SetAnchorMin({0.0F, 0.0F});
    // The cap limits only the bar and the label's position; the "+" text is worked out from the
    // uncapped skills.
    const float increase = std::min(static_cast<float>(resultingSkill), INCREASE_BAR_CAP);
    SetBar(self->trainingIncreaseBar, increase);
    SetText(self->trainingIncreaseText, "+" + std::to_string(resultingSkill - previousSkill));
    if (auto* text = self->trainingIncreaseText.Get()) {
        engine::LayoutRect& rect = engine::LayoutRect::On(text->Object());
        // The label fills the space from the end of the increase bar to the right edge: an
        // increase value of 43 lets it start at 0.43 and end at 1.
        rect.SetAnchorMin({increase / 100.0F, 0.0F});
        rect.SetAnchorMax({1.0F, 1.0F});
    }
    co_await engine::WaitSeconds(self->trainingResultsAnimationStartDelayTime);
    // If the result is not above the previous skill, the loop is skipped and the lines after it
    // set the result directly.
    while (value < static_cast<float>(resultingSkill)) {
        value += static_cast<float>(self->Loop().FrameTime().TotalSeconds()) * self->trainingResultsAnimationSpeed;
        total(value);
        co_await engine::NextFrame{};
    }
    // The last step can go past the target: 42.5 plus a step of 1.6 shows 44 for one frame when
    // the result is 43. Writing the exact result here corrects that.
    SetMaxAnchor(self->trainingTotalText, static_cast<float>(resultingSkill) / 100.0F);
    SetText(self->trainingTotalText, std::to_string(resultingSkill));
    co_await engine::WaitSeconds(self->trainingResultsAnimationEndWaitTime);
    if (auto* animator = self->averageSkillAnimator.Get()) {
        // Both triggers are set one after the other without waiting a frame in between.
        animator->SetTrigger(self->averageSkillPressedTrigger);
        animator->SetTrigger(self->averageSkillReleasedTrigger);
    }
    // Fetches the player afresh, so that the rest of the screen catches up with the result of the
    // training.
    self->LoadPlayer();
}

// The link is created once and used again on later visits, since TransitionedFrom and the
// destructor must remove the same object that was subscribed here.
void PlayerDataController::TransitionedTo() {
    if (!auctionLink_) auctionLink_ = std::make_shared<AuctionLink>(AuctionLink{engine::Handle<PlayerDataController>(*this)});
    client_data::events::SubscribableEventManager::OnPlayerTransferAuctionChange().Subscribe(auctionLink_,
                                                                                          &AuctionLink::Changed);
}

// Stops auction reloads while another screen is in front. The link is kept for the next
// TransitionedTo.
void PlayerDataController::TransitionedFrom() {
    if (!auctionLink_) return;
    client_data::events::SubscribableEventManager::OnPlayerTransferAuctionChange().Desubscribe(auctionLink_,
                                                                                            &AuctionLink::Changed);
}

// Dropping the GUID also empties the list, makes answers still on their way for the old player
// fail StillShown, and lets the next LoadContent run its full setup again.
void PlayerDataController::SceneDisabled() {
    SetCurrentPlayerGUID(std::nullopt);
    if (auto* timer = resetTimer.Get()) timer->StopTimer();
    if (auto* timer = analysisTimer.Get()) timer->StopTimer();
    // Lets HighlightSpecialAbility add its scroll listener again the next time the scene is in
    // use.
    highlightRegistered_ = false;
}

// Offers the tutorial manager a callback for each state this screen can explain. Both managers and
// both templates are required: if one is missing the method ends before any state is tried, even
// those that use no template.
void PlayerDataController::TutorialStateRefreshed() {
    auto templates = shell::references::TemplateReferenceManager::Instance();
    auto tutorials = guided_content::tutorial::TutorialManager::Instance();
    if (!templates || !tutorials) return;
    shell::references::TemplateHandle overall;
    shell::references::TemplateHandle potential;
    if (!templates->TryGetTemplate(ContentType::OVERALL_SKILL_VISUAL, overall) ||
        !templates->TryGetTemplate(ContentType::POTENTIAL_VISUAL, potential)) {
        return;
    }
    const auto self = engine::Handle<PlayerDataController>(*this);
    tutorials->TryTriggerTutorialState(Analyze::PLAYER_GENERAL(), [overall, potential] {
        auto highlighter = guided_content::tutorial::Highlighter::Instance();
        if (!highlighter) return;
        guided_content::tutorial::Highlighter::TutorialSettings settings;
        settings.Header = LocalizationManager::Term(PLAYER_GENERAL_HEADER_TERM);
        settings.LowerAdditionalContent = {overall, potential};
        highlighter->HighlightTutorial(LocalizationManager::Term(PLAYER_GENERAL_TUTORIAL_TERM),
                                       Analyze::PLAYER_GENERAL(), std::move(settings));
    });
    // Describes a step that points at the action button, so that the three steps can share one
    // callback. Only CLAIM_TO_UNLOCK finishes when its highlight is closed.
    struct ActionStep {
        const framework::core::identifiers::UniqueIdentifier<>& subState;
        const char* term;
        bool finishOnClose;
    };
    const ActionStep steps[] = {{Analyze::START_ANALYSIS(), START_ANALYSIS_TUTORIAL_TERM, false},
                                {Analyze::FINISH_ANALYSIS(), FINISH_ANALYSIS_TUTORIAL_TERM, false},
                                {Analyze::CLAIM_TO_UNLOCK(), CLAIM_TO_UNLOCK_TUTORIAL_TERM, true}};
    for (const ActionStep& step : steps) {
        // The reference capture binds to the identifier itself, not to the entry in the local
        // array, so the identifier has to outlive the callback.
        tutorials->TryTriggerTutorialState(step.subState, [self, &subState = step.subState, term = step.term,
                                                           finish = step.finishOnClose] {
            // Screen and button are looked up when the callback runs, not when it is handed over;
            // if either is gone by then, nothing is highlighted.
            PlayerDataController* live = self.Get();
            auto highlighter = guided_content::tutorial::Highlighter::Instance();
            engine::SceneObject* target = live != nullptr ? live->actionButton.Get() : nullptr;
            if (!highlighter || target == nullptr) return;
            guided_content::tutorial::Highlighter::TutorialSettings settings;
            settings.FinishOnClose = finish;
            highlighter->HighlightTutorial(*target, LocalizationManager::Term(term), subState, std::move(settings));
        });
    }
    tutorials->TryTriggerTutorialState(ClaimAbility::CLAIM_TO_UNVEIL(), [self] {
        PlayerDataController* live = self.Get();
        if (live == nullptr) return;
        // The ability widget is set up only after the player's data has arrived, so the highlight
        // depends on the object that SetupSpecialAbilities reports. Both handles are checked again
        // because that may happen later.
        live->CheckTutorialObjectLoaded(ClaimAbility::CLAIM_TO_UNVEIL(), [self](TutorialObject object) {
            PlayerDataController* screen = self.Get();
            engine::SceneObject* target = object.Get();
            if (screen != nullptr && target != nullptr) screen->HighlightSpecialAbility(*target);
        });
    });
}

// Brings the abilities into view before highlighting one. With a scroll view the highlight waits
// for the end of the scroll animation; without one it is shown at once.
void PlayerDataController::HighlightSpecialAbility(engine::SceneObject& target) {
    auto* scroll = pageScroll.Get();
    const auto highlight = [targetHandle = engine::Handle<engine::SceneObject>(target)] {
        auto highlighter = guided_content::tutorial::Highlighter::Instance();
        engine::SceneObject* shown = targetHandle.Get();
        if (!highlighter || shown == nullptr) return;
        highlighter->HighlightTutorial(*shown, LocalizationManager::Term(SPECIAL_ABILITIES_TUTORIAL_TERM),
                                       ClaimAbility::CLAIM_TO_UNVEIL());
    };
    if (scroll == nullptr) {
        highlight();
        return;
    }
    // The flag prevents repeated tutorial refreshes from adding the listener again and showing
    // several highlights for one scroll. It is registered before the scroll starts, so the end of
    // that animation is not missed.
    if (!highlightRegistered_) {
        highlightRegistered_ = true;
        scroll->OnSegmentAnimationFinished().Add(*this, highlight);
    }
    engine::SceneObject* container = specialAbilityContainer.Get();
    // Scrolls to the container of the abilities, not to the single target, so that the whole group
    // is centred. Without a container a null target is passed.
    scroll->GoToTargetEndOfFrame(container != nullptr ? &engine::LayoutRect::On(*container) : nullptr,
                                 toolkit::scroll::VKDTargetScroll::TargetType::CENTER);
}

}  // namespace game::screens::squad
