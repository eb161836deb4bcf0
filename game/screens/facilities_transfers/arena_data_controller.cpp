/*
 * Fills the arena screen from the answers of grouped requests and takes a new arena name from
 * typing to the paid rename. RefreshArena starts a name refresh and a group for the figures; Show
 * then writes labels and fills and hands the upgrades to ShowUpgrades, which sets up pooled rows.
 * A rename passes through ValidateNewArenaName, CheckArenaNameRegex, UpdateArenaName and
 * SetArenaName, which ends in a fresh name request. Answers arrive later, so callbacks hold a
 * Handle to the controller and look it up again, and three counters let an overtaken answer
 * recognise itself and drop out.
 */
#include "game/screens/facilities_transfers/arena_data_controller.h"

#include <optional>
#include <utility>
#include <vector>

#include "client_data/account/config_requests/config_requests.h"
#include "client_data/facilities/arena/arena_requests.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "engine/widgets/button.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/game_utilities/vkd_utilities.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/validation/user_validation.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "game/toolkit/progress/image_fill.h"
#include "game/views/facilities/facility_views.h"
#include "game/views/team/jersey/team_emblem.h"
#include "platform/text/format.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::facilities_transfers {

using game::toolkit::basics::SetText;
namespace {

using client_data::facilities::ArenaRequests;
using client_data::facilities::ArenaUpgradeDataContainer;
using client_data::facilities::ArenaUpgradeType;
using client_data::facilities::FacilityDataContainer;
using client_data::facilities::FacilityRequests;
using client_data::facilities::FacilityType;
using client_data::facilities::FacilityUpgradeDataContainer;
using engine::Handle;
using framework::core::app_events::EventManager;
using framework::core::identifiers::TutorialStateIdentifiers;
using guided_content::tutorial::Highlighter;
using guided_content::tutorial::TutorialManager;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using shell::localization::LocalizationManager;
using shell::validation::UserValidation;
using toolkit::input_field::InputFieldValidator;
using toolkit::progress::ImageFill;
using Upgrades = std::vector<FacilityUpgradeDataContainer>;

void SetFill(const Handle<engine::Image>& image, float fill) { ImageFill::Set(image.Get(), fill); }

// A value of 40 gives "40 %". The number is shown as it came, while the bars divide the same
// number by FULL_PERCENT.
std::string Percent(std::int32_t value) {
    return platform::text::Format(ArenaDataController::PERCENT_FORMAT, value);
}

// Yields an empty string while the reference manager is absent, so a caller can append the result
// without a check.
std::string ArenaFacilityName() {
    const auto names = shell::references::TranslationReferenceManager::Instance();
    return names.IsEmpty() ? std::string() : names.Get()->GetString(FacilityType::ARENA);
}

}  // namespace

// Prepares what later refreshes rely on: ShowUpgrades draws its rows from the pool made here, so
// upgradeTemplate and upgradeRoot have to be set before this runs. Without a template the pool
// stays as it was default-constructed.
void ArenaDataController::OnWake() {
    if (!upgradeTemplate.IsEmpty()) {
        arenaUpgradesObjectPool_ = toolkit::pools::ObjectPool(upgradeTemplate.Get(), upgradeRoot.Get());
    }
    if (InputFieldValidator* field = arenaNameInputField.Get()) {
        // The same constant is the MaxLength in ValidateNewArenaName; the two have to stay equal,
        // or the field would accept a length that the validation refuses.
        field->SetCharacterLimit(UserValidation::ARENA_NAME_MAX_LENGTH, true);
    }
}

void ArenaDataController::SceneEnabled() {
    if (const auto events = EventManager::Instance()) {
        // SceneDisabled builds its handler from the same object and method to take this one out
        // again. Changing the method here means changing it there too, or the subscription would
        // outlive the active scene.
        events->OnFacilityUpdated.Subscribe(EventManager::Event<>::Handler::Of(*this, &ArenaDataController::RefreshArena));
    }
}

void ArenaDataController::SceneDisabled() {
    if (const auto events = EventManager::Instance()) {
        events->OnFacilityUpdated.Unsubscribe(EventManager::Event<>::Handler::Of(*this, &ArenaDataController::RefreshArena));
    }
}

// Asks for the arena and team names together, because the text shown for an unnamed arena is made
// from the team name. It runs within RefreshArena and also alone after a rename.
void ArenaDataController::RefreshArenaName() {
    // The name has a counter of its own because a rename refreshes just the name. Were refreshes_
    // raised here instead, that would throw away the figures of a full refresh still under way.
    const std::uint64_t refresh = ++nameRefreshes_;
    const auto group = ActiveRequestGroup();
    group->AddRequest(&ArenaRequests::RequestGetArenaName, {});
    group->AddRequest(&client_data::team::requests::TeamInfoRequests::RequestGetTeamName, {});
    group->StartRequests([self = Handle<ArenaDataController>(*this), refresh](
                             RequestStatus status, std::optional<std::string> arenaName,
                             std::optional<std::string> teamName) {
        // The status goes to the policy before the controller is looked up, so a failure is still
        // handled there when this answer is outdated or the screen is gone.
        if (!framework::core::status_policy::HandleRequestStatus(status, {})) return;
        ArenaDataController* live = self.Get();
        // If refreshes 5 and 6 are both under way, nameRefreshes_ is 6, so the answer to 5 returns
        // here whichever arrives first.
        if (live == nullptr || live->nameRefreshes_ != refresh) return;
        // The conditional covers the whole concatenation: an arena name is shown alone, without
        // the facility name behind it. With no arena name, a team called "Rovers" gives "Rovers ",
        // followed by the translated facility name.
        SetText(live->arenaNameText, arenaName ? *arenaName : teamName.value_or("") + " " + ArenaFacilityName());
    });
}

// Reloads the whole screen. It serves as the load step, the facility event handler, the action at
// an upgrade's end and the callback of the upgrade buttons, so it has to stay callable at any
// moment, also while an earlier refresh is waiting.
void ArenaDataController::RefreshArena() {
    RefreshArenaName();
    const std::uint64_t refresh = ++refreshes_;
    const auto group = ActiveRequestGroup();
    // The answers reach the callback in the order the requests are added. The last six are all
    // std::int32_t, so swapping two of those lines without swapping the parameters would still
    // compile and would show, say, seats as stands.
    group->AddRequest(&FacilityRequests::RequestGetFacilityInMyTeam, {}, FacilityType::ARENA);
    group->AddRequest(&FacilityRequests::RequestGetFacilityUpgrades, {}, FacilityType::ARENA);
    group->AddRequest(&FacilityRequests::RequestGetActiveFacilityUpgrade, {});
    group->AddRequest(&ArenaRequests::RequestGetArenaComfort, {});
    group->AddRequest(&ArenaRequests::RequestGetSupporterEndorsements, {});
    group->AddRequest(&ArenaRequests::RequestGetArenaCapacity, {});
    group->AddRequest(&ArenaRequests::RequestGetTotalValue, {}, ArenaUpgradeType::STANDS);
    group->AddRequest(&ArenaRequests::RequestGetTotalValue, {}, ArenaUpgradeType::SEATS);
    group->AddRequest(&ArenaRequests::RequestGetTotalValue, {}, ArenaUpgradeType::VIPSEATS);
    group->StartRequests([self = Handle<ArenaDataController>(*this), refresh](
                             RequestStatus status, FacilityDataContainer facility, Upgrades upgrades,
                             FacilityUpgradeDataContainer activeUpgrade, std::int32_t comfort,
                             std::int32_t endorsements, std::int32_t capacity, std::int32_t stands,
                             std::int32_t seats, std::int32_t vipSeats) {
        if (!framework::core::status_policy::HandleRequestStatus(status, {})) return;
        ArenaDataController* live = self.Get();
        if (live == nullptr || live->refreshes_ != refresh) return;
        // The braces fill Figures by position: comfort, endorsements, capacity, stands, seats,
        // vipSeats. Reordering that struct's fields would mix up the numbers without a compile
        // error.
        live->Show(facility, upgrades, activeUpgrade, {comfort, endorsements, capacity, stands, seats, vipSeats});
    });
}

// Writes one complete set of answers to the widgets. The caller has already checked that the set
// belongs to the newest refresh, and ShowUpgrades relies on that when it copies refreshes_.
void ArenaDataController::Show(const FacilityData& facility, const Upgrades& upgrades,
                               const FacilityUpgradeData& activeUpgrade, const Figures& figures) {
    SetText(capacityValueText, std::to_string(figures.capacity));
    SetText(standsText, std::to_string(figures.stands));
    SetText(seatsText, std::to_string(figures.seats));
    SetText(vipSeatsText, std::to_string(figures.vipSeats));
    if (engine::Image* image = arenaImage.Get()) {
        const auto images = shell::references::ImageReferenceManager::Instance();
        // The picture depends on the level, so it is set again on each refresh. Without the
        // reference manager the sprite name becomes empty.
        image->SetSpriteName(images.IsEmpty() ? std::string() : images.Get()->GetImage(FacilityType::ARENA, facility.Level()));
    }

    // Without upgrades there is no step to divide by: 0 / 0 in floating point would give NaN as
    // the fill. Both arcs are shown full instead.
    if (upgrades.empty()) {
        SetFill(arenaLevelProgressImage, FULL_ARC);
        SetFill(arenaLevelProgressToNextImage, FULL_ARC);
    } else {
        const auto steps = static_cast<float>(upgrades.size());
        float finished = 0.0F;
        for (const FacilityUpgradeData& upgrade : upgrades) {
            if (upgrade.UpgradeFinished()) finished += 1.0F;
        }
        // The share of finished upgrades is scaled to the half circle. With 4 upgrades and 1
        // finished, 1 / 4 * 0.5 gives 0.125.
        const float current = finished / steps * FULL_ARC;
        SetFill(arenaLevelProgressImage, current);
        // A running upgrade counts as one more finished step on the second arc. In the case of 4
        // upgrades with 1 finished, it shows 2 / 4 * 0.5 = 0.25 against 0.125 on the first; with
        // nothing running both arcs are equal.
        SetFill(arenaLevelProgressToNextImage, facility.IsUpgrading() ? (finished + 1.0F) / steps * FULL_ARC : current);
    }

    SetText(arenaCurrentLevelBigText, toolkit::basics::StringExtensions::InsertParameters(
                                          LocalizationManager::Term(LEVEL_TERM), std::to_string(facility.Level())));
    SetText(arenaCurrentLevelSmallText, std::to_string(facility.Level()));
    SetText(arenaNextLevelSmallText, std::to_string(facility.Level() + 1));
    // The next level's text is written in any case and hidden at the top: at level 5 of 5 the
    // label holds "6" but is inactive. SetActive also gets the true case, so the label comes back
    // if a later refresh finds room above the level.
    if (engine::TextLabel* next = arenaNextLevelSmallText.Get()) next->Object().SetActive(facility.Level() < facility.MaxLevel());

    // Fills are shares of a fixed full value: a capacity of 2500 gives 2500 / 10000 = 0.25, and a
    // comfort of 40 gives 40 / 100 = 0.4.
    SetFill(capacityProgressImage, static_cast<float>(figures.capacity) / FULL_CAPACITY);
    SetFill(amenitiesProgressImage, static_cast<float>(figures.comfort) / FULL_PERCENT);
    SetText(amenitiesValueText, Percent(figures.comfort));
    SetFill(supporterExpProgressImage, static_cast<float>(figures.endorsements) / FULL_PERCENT);
    SetText(supporterExpValueText, Percent(figures.endorsements));

    // Nothing else in this class watches the clock, so the refresh at the end of a running upgrade
    // is arranged here. That refresh fetches the state anew instead of assuming that the upgrade
    // is finished.
    if (activeUpgrade.IsUpgrading()) {
        if (const auto events = EventManager::Instance()) {
            events->InvokeLocalAction(engine::ActionKey::Bind(*this, &ArenaDataController::RefreshArena),
                                      activeUpgrade.EndTime());
        }
    }
    ShowUpgrades(facility, upgrades, activeUpgrade);

    if (const auto requests = shell::generic_requests::GenericRequestManager::Instance()) {
        // The emblem is requested apart from the group, so the figures and rows don't wait for it
        // and don't depend on its success.
        requests->RequestGetTeamEmblem([self = Handle<ArenaDataController>(*this)](
                                           client_data::team::containers::TeamEmblemDataContainer emblem) {
            ArenaDataController* live = self.Get();
            if (live == nullptr) return;
            if (views::team::TeamEmblem* shown = live->playerEmblem.Get()) shown->ApplyEmblem(emblem);
        });
    }
}

// Rebuilds the list from the pool, in the order of the upgrades. Each row is set up at once with
// what the upgrade itself holds, and its name and value follow with a separate answer.
void ArenaDataController::ShowUpgrades(const FacilityData& facility, const Upgrades& upgrades,
                                       const FacilityUpgradeData& activeUpgrade) {
    // Gives the rows of the previous refresh back before new ones are drawn; without it they would
    // stay in use beside the new rows.
    arenaUpgradesObjectPool_.ResetPooledObjects();
    bool startRegistered = false;
    bool finishRegistered = false;
    // Rows are reused, so a live row handle doesn't prove that the row still stands for the same
    // upgrade. The number kept here lets an answer from an earlier list be told apart.
    const std::uint64_t refresh = refreshes_;
    for (const FacilityUpgradeData& upgrade : upgrades) {
        auto* item = arenaUpgradesObjectPool_.GetPooledObject<views::facilities::ArenaUpgradeItem>();
        if (item == nullptr) continue;
        toolkit::buttons::PressReleasableAnimatedButton* button = item->UpgradeButton();
        if (!upgrade.UpgradeFinished() && button != nullptr) {
            // The tutorial gets one target of each kind, the first that fits. For rows finished,
            // idle, running, idle, the second is registered as the start target and the third as
            // the finish target; the fourth changes nothing.
            if (!upgrade.IsUpgrading() && !startRegistered) {
                TutorialObjectLoaded(TutorialStateIdentifiers::UpgradeArena::START_UPGRADE(), button->Object());
                startRegistered = true;
            } else if (upgrade.IsUpgrading() && !finishRegistered) {
                TutorialObjectLoaded(TutorialStateIdentifiers::UpgradeArena::FINISH_UPGRADE(), button->Object());
                finishRegistered = true;
            }
        }
        item->SetupFacility(upgrade);
        // A pooled row shows no earlier upgrade's name and value while its own are asked for.
        SetText(item->upgradeNameText, "");
        SetText(item->upgradeValueText, "");
        DataRequest(
            &ArenaRequests::RequestGetArenaUpgrade,
            [self = Handle<ArenaDataController>(*this), row = Handle<views::facilities::ArenaUpgradeItem>(*item),
             refresh](ArenaUpgradeDataContainer arenaUpgrade) {
                ArenaDataController* live = self.Get();
                views::facilities::ArenaUpgradeItem* shown = row.Get();
                if (live == nullptr || shown == nullptr || live->refreshes_ != refresh) return;
                shown->SetupArenaUpgrade(arenaUpgrade);
            },
            {}, upgrade);
        if (button != nullptr) {
            if (auto* clickable = button->Object().GetComponent<engine::Button>()) {
                shell::game_utilities::VKDUtilities::SetupUpgradeButtonClickEvent(
                    *clickable, facility, upgrade, activeUpgrade, [self = Handle<ArenaDataController>(*this)] {
                        if (ArenaDataController* live = self.Get()) live->RefreshArena();
                    });
            }
        }
    }
    TriggerHierarchyRefresh();
}

// ---------------------------------------------------------------------------

void ArenaDataController::ValidateNewArenaName(bool isEditing) {
    // Sorts the field's text into empty, too long, equal to the shown name, or acceptable. The
    // first three are settled here at once; an acceptable text goes on to the pattern check.
    InputFieldValidator* field = arenaNameInputField.Get();
    if (field == nullptr) return;
    UserValidation::ValidationSettings settings;
    settings.MaxLength = UserValidation::ARENA_NAME_MAX_LENGTH;
    // The comparison uses the label's text, so for an unnamed arena the name put together in
    // RefreshArenaName is what counts as the current one.
    if (const engine::TextLabel* shown = arenaNameText.Get()) settings.MismatchingString = shown->Text();
    const auto result = UserValidation::ValidateAndModifyUserInput(field->Text(), isEditing, settings);
    // A pattern check answered after a newer edit would judge a name no longer there.
    ++nameChecks_;
    switch (result.state) {
        case UserValidation::UserInputValidation::EMPTY:
            field->SetText(result.modifiedInput);
            field->SetFieldThemeToEmpty();
            return;
        case UserValidation::UserInputValidation::TOO_LONG:
            field->SetText(result.modifiedInput);
            field->FieldUnvalidated(LocalizationManager::Term(TOO_LONG_TERM), result.highlightedInput);
            return;
        case UserValidation::UserInputValidation::MISMATCH:
            field->FieldUnvalidated(LocalizationManager::Term(NAME_USED_TERM));
            return;
        default:
            // The pattern check costs a request, so it waits until the edit has ended. While the
            // user types, an acceptable text leaves the field's state untouched here.
            if (!isEditing) CheckArenaNameRegex(result.modifiedInput);
            return;
    }
}

// Expects ValidateNewArenaName to have raised nameChecks_ just before. Every later validation
// raises it again, even one that sends no request, so further typing is enough to outdate this
// check.
void ArenaDataController::CheckArenaNameRegex(const std::string& name) {
    const std::uint64_t check = nameChecks_;
    // The callback takes the status itself, which it needs to tell a pattern violation from other
    // failures.
    UnhandledDataRequest(
        &client_data::account::ConfigRequests::RequestRegexValidateName,
        [self = Handle<ArenaDataController>(*this), check, name](RequestStatus status) {
            ArenaDataController* live = self.Get();
            if (live == nullptr || live->nameChecks_ != check) return;
            InputFieldValidator* field = live->arenaNameInputField.Get();
            if (field == nullptr) return;
            // The field gets the validator's modified text, the one that was checked, since
            // SetArenaName later sends whatever the field holds.
            field->SetText(name);
            // Only a match of the pattern refuses: a failed check never blocks the name.
            if (status.Code() == RequestStatusCode::RegexViolation) {
                field->FieldUnvalidated(LocalizationManager::Term(INVALID_NAME_TERM));
            } else {
                field->FieldValidated();
            }
        },
        name);
}

// First step of the paid rename: it fetches the price and asks for confirmation, and nothing is
// changed until the user accepts. An unvalidated field just shakes, without a request.
void ArenaDataController::UpdateArenaName() {
    InputFieldValidator* field = arenaNameInputField.Get();
    if (field == nullptr) return;
    if (!field->IsValidated()) {
        field->ErrorShake();
        return;
    }
    DataRequest(
        &ArenaRequests::RequestGetArenaRenameCost,
        [self = Handle<ArenaDataController>(*this)](std::int64_t price) {
            const auto popups = shell::popups::GenericPopupDialogManager::Instance();
            if (!popups) return;
            // The popup can stay open for any length of time, so the inner callback keeps the
            // handle and looks the controller up again when the user confirms.
            popups->OpenCurrencyConfirmPopup(::Enum::Services::GameAccount::GameCurrencyType::COIN, price, [self] {
                if (ArenaDataController* live = self.Get()) live->SetArenaName();
            });
        },
        {});
}

// Sends the text the field holds at confirmation. A refusal leaves the text and the page in place
// so the user can correct the name; success returns to the start page.
void ArenaDataController::SetArenaName() {
    InputFieldValidator* field = arenaNameInputField.Get();
    if (field == nullptr) return;
    UnhandledDataRequest(
        &ArenaRequests::RequestSetArenaName,
        [self = Handle<ArenaDataController>(*this)](RequestStatus status) {
            // HttpForbidden is named here because this callback answers it itself, as a refused
            // name, in the branch below. Other failures end at this line.
            if (!framework::core::status_policy::HandleRequestStatus(status, {RequestStatusCode::HttpForbidden})) return;
            ArenaDataController* live = self.Get();
            if (live == nullptr) return;
            // The field is checked separately from the controller: when it is missing, the new
            // name is still fetched and the page still changes.
            InputFieldValidator* shown = live->arenaNameInputField.Get();
            if (status.Code() == RequestStatusCode::HttpForbidden) {
                if (shown != nullptr) shown->FieldUnvalidated(LocalizationManager::Term(INVALID_NAME_TERM));
                return;
            }
            live->RefreshArenaName();
            if (shell::pages::ContentPageRoot* pages = live->contentPageRoot.Get()) pages->GoBackToStartPage();
            if (shown != nullptr) shown->SetText("");
        },
        field->Text());
}

// ---------------------------------------------------------------------------

void ArenaDataController::TutorialStateRefreshed() {
    // The upgrade buttons exist only after a refresh has built the rows, so these two highlights
    // wait for the objects that ShowUpgrades registers under the same identifiers.
    HighlightWhenLoaded(TutorialStateIdentifiers::UpgradeArena::START_UPGRADE(), START_UPGRADE_TERM);
    HighlightWhenLoaded(TutorialStateIdentifiers::UpgradeArena::FINISH_UPGRADE(), FINISH_UPGRADE_TERM);
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials) return;
    const auto& subState = TutorialStateIdentifiers::UpgradeArena::ARENA_CHANGES();
    tutorials->TryTriggerTutorialState(subState, [self = Handle<ArenaDataController>(*this), &subState] {
        ArenaDataController* live = self.Get();
        const auto highlighter = Highlighter::Instance();
        // The stats container belongs to the fixed scene and not to the pooled rows, so it is used
        // directly without waiting for a registration.
        engine::SceneObject* stats = live != nullptr ? live->statsContainer.Get() : nullptr;
        if (stats == nullptr || !highlighter) return;
        Highlighter::TutorialSettings settings;
        settings.TargetVisibility = Highlighter::Visibility::VISIBLE;
        highlighter->HighlightTutorial(*stats, LocalizationManager::Term(ARENA_CHANGES_TERM), subState, settings);
    });
}

// Works in two stages: the tutorial state has to trigger, then the target has to be registered
// through TutorialObjectLoaded. The term is kept as a bare pointer until then, so callers must
// pass text that lives as long as the program, as the class constants do.
void ArenaDataController::HighlightWhenLoaded(const framework::core::identifiers::UniqueIdentifier<>& subState,
                                              const char* term) {
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials) return;
    tutorials->TryTriggerTutorialState(subState, [self = Handle<ArenaDataController>(*this), subState, term] {
        ArenaDataController* live = self.Get();
        if (live == nullptr) return;
        live->CheckTutorialObjectLoaded(subState, [subState, term](TutorialObject target) {
            engine::SceneObject* object = target.Get();
            const auto highlighter = Highlighter::Instance();
            if (object == nullptr || !highlighter) return;
            highlighter->HighlightTutorial(*object, LocalizationManager::Term(term), subState);
        });
    });
}

}  // namespace game::screens::facilities_transfers
