/*
 * Runs the social dialog: creating, viewing, editing and leaving a group, and challenging a
 * friend. On load, the dialog type in the data context picks the page, and requests fill it with
 * the current group or the stake options. The button handlers then read the input widgets and send
 * the matching request; creating, editing and challenging close the dialog only once that request
 * succeeds. Creating a group runs in steps, from the local name check through the service's name
 * rule and the trimming of the description to the request itself. Widgets are reached through
 * handles that are checked on each use, so a page without one of them still works.
 */
#include "game/screens/social/social_dialog_data_controller.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "client_data/account/config_requests/config_requests.h"
#include "client_data/social/league_requests/social_league_requests.h"
#include "client_data/social/requests/social_requests.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/shell/validation/user_validation.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "game/toolkit/option_toggle_bar/option_toggle_bar.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "network/core/status/request_status.h"

namespace game::screens::social {
namespace {

using client_data::account::ConfigRequests;
using client_data::social::league_requests::SocialLeagueRequests;
using client_data::social::records::SocialGroupDataContainer;
using client_data::social::requests::FriendChallengeOptionDataContainer;
using client_data::social::requests::SocialRequests;
using framework::core::identifiers::DataContextIdentifiers;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using shell::popups::GenericPopupDialogManager;
using shell::validation::UserValidation;
using toolkit::input_field::InputFieldValidator;
using toolkit::toggles::PressReleasableAnimatedToggle;

void ClosePopup() {
    const auto transitions = shell::scenes::TransitionManager::Instance();
    // Does nothing when there is no transition manager.
    if (shell::scenes::TransitionManager* manager = transitions.Get()) manager->ClosePopup();
}

// Takes localization keys, not finished text. Without a popup manager the error is dropped
// silently.
void OpenErrorPopup(const char* title, const char* text) {
    if (const auto popups = GenericPopupDialogManager::Instance()) popups->OpenErrorPopup(title, text);
}

std::string TextOf(const engine::Handle<InputFieldValidator>& field) {
    const InputFieldValidator* live = field.Get();
    // A field that is gone reads as empty text, just like one the user left blank.
    return live != nullptr ? live->Text() : std::string();
}

bool IsOn(const engine::Handle<PressReleasableAnimatedToggle>& toggle) {
    const PressReleasableAnimatedToggle* live = toggle.Get();
    // A toggle that is gone counts as off.
    return live != nullptr && live->IsToggled();
}

}  // namespace

void SocialDialogDataController::LoadContent() {
    SocialDialogType type{};
    // Without a dialog type there is no page to choose, so the dialog closes instead of staying
    // open blank.
    if (!DataContext()->TryGet(DataContextIdentifiers::SocialDialog::SOCIAL_DIALOG_TYPE(), type)) {
        ClosePopup();
        return;
    }
    switch (type) {
        case SocialDialogType::CREATE_GROUP:
            ShowPage(createGroupPage);
            break;
        case SocialDialogType::GROUP_SETTINGS:
            // The page is shown before its data is requested, so it is visible while the answer is
            // on its way.
            ShowPage(groupSettingsPage);
            DataRequest(&SocialLeagueRequests::RequestGetCurrentGroup,
                        [this](SocialGroupDataContainer group) {
                            if (engine::TextLabel* text = groupDescriptionText.Get()) {
                                // A group without a description clears the label, so no earlier
                                // text stays in it.
                                text->SetText(group.Description.value_or(""));
                            }
                            // The member type of the user decides what the filter shows on this
                            // page.
                            if (auto* filter = groupFilter.Get()) filter->SetValue(group.MyMemberType);
                        },
                        {});
            break;
        case SocialDialogType::CHALLENGE_FRIEND:
            ShowPage(challengeFriendPage);
            DataRequest(&SocialRequests::RequestGetFriendChallengeOption,
                        [this](FriendChallengeOptionDataContainer options) { ShowChallengeOptions(options.BidOptions()); },
                        {});
            break;
        case SocialDialogType::EDIT_GROUP:
            ShowPage(updateGroupPage);
            DataRequest(&SocialLeagueRequests::RequestGetCurrentGroup,
                        [this](SocialGroupDataContainer group) {
                            if (InputFieldValidator* field = updateDescriptionInputField.Get()) {
                                // The form starts from the group's current values. EditGroup later
                                // compares the widgets with the group, so an untouched form counts
                                // as unchanged.
                                field->SetText(group.Description.value_or(""));
                            }
                            if (PressReleasableAnimatedToggle* toggle = updateTypeToggle.Get()) {
                                toggle->Set(group.IsPrivate, false);
                            }
                        },
                        {});
            break;
    }
}

void SocialDialogDataController::ShowPage(const engine::Handle<engine::SceneObject>& page) {
    shell::pages::ContentPageRoot* pages = contentPageRoot.Get();
    const engine::SceneObject* target = page.Get();
    // Both the page root and the target have to be live; otherwise the current page stays.
    if (pages != nullptr && target != nullptr) pages->SetPage(*target);
}

void SocialDialogDataController::ShowChallengeOptions(const std::vector<std::int32_t>& options) {
    StakeBar* bar = challengeFriendOptionToggle.Get();
    // An empty list is treated as a failed request: the bar is emptied, so no old stake can be
    // chosen, and FAIL goes to the status policy. The report is made even when there is no bar.
    // The check must come before the call to front(), which is undefined on an empty vector.
    if (options.empty()) {
        if (bar != nullptr) bar->Setup({}, 0, nullptr);
        framework::core::status_policy::HandleRequestStatus(RequestStatus::FAIL, {});
        return;
    }
    if (bar == nullptr) return;
    // The first option is preselected. For the options 0, 50 and 100 that is 0, labelled with the
    // "glory only" term, while 50 and 100 are written as coin amounts.
    bar->Setup(options, options.front(), [](const std::int32_t& amount) {
        return amount == 0 ? shell::localization::LocalizationManager::Term("social/glory_only")
                           : shell::text::StringUtilities::GetCurrencyString(
                                 shell::text::StringUtilities::GameCurrencyType::COIN, amount);
    });
}

void SocialDialogDataController::CreateGroup() {
    const std::string typed = TextOf(nameInputField);
    UserValidation::ValidationSettings settings;
    settings.MaxLength = GROUP_NAME_MAX_LENGTH;
    // Returns both a verdict and a modified form of the input. The modified form becomes the
    // group's name, while the text as typed goes to the name rule below.
    const auto result = UserValidation::ValidateAndModifyUserInput(typed, true, settings);
    if (result.state == UserValidation::UserInputValidation::TOO_LONG) {
        OpenErrorPopup("error/header/incomplete", "error/content/team_name_too_long");
        return;
    }
    if (result.state == UserValidation::UserInputValidation::EMPTY) {
        OpenErrorPopup("error/header/incomplete", "error/content/name_your_team");
        return;
    }
    const std::string name = result.modifiedInput;
    // The callback receives the status itself, failures included, and only a rule violation stops
    // the creation. The name is captured by copy because the answer can arrive after this function
    // has returned.
    UnhandledDataRequest(
        &ConfigRequests::RequestRegexValidateName,
        [this, name](RequestStatus status) {
            if (status.Code() == RequestStatusCode::RegexViolation) {
                OpenErrorPopup("error/header/incomplete", "error/content/name_contains_invalid_characters");
                return;
            }
            // Any other failure of the check leaves the decision to the service.
            SendGroup(name);
        },
        typed);
}

void SocialDialogDataController::SendGroup(const std::string& name) {
    // The callback holds a handle instead of a plain pointer, because the controller may be gone
    // when the trimmed text arrives; the group is then not created. The status is not looked at,
    // so the description is used as delivered.
    ConfigRequests::RequestRegexTrimChatString(
        TextOf(descriptionInputField),
        [self = engine::Handle<SocialDialogDataController>(*this), name](RequestStatus, std::string description) {
            SocialDialogDataController* live = self.Get();
            if (live == nullptr) return;
            // The trimmed text is written back, so the field shows the same description that is
            // sent.
            if (InputFieldValidator* field = live->descriptionInputField.Get()) field->SetText(description);
            // The private setting is read only now, so a change made while the description was
            // being trimmed still counts.
            live->DataRequest(&SocialLeagueRequests::RequestCreateGroup, [] { ClosePopup(); }, {}, name, description,
                              IsOn(live->typeToggle));
        });
}

void SocialDialogDataController::OpenAdminSettings() {
    auto context = std::make_shared<framework::core::identifiers::DataContext>();
    // The scene is reloaded with a new context that holds only the dialog type. LoadContent then
    // runs its EDIT_GROUP branch and fills in the form.
    context->Add(DataContextIdentifiers::SocialDialog::SOCIAL_DIALOG_TYPE(), SocialDialogType::EDIT_GROUP);
    const auto transitions = shell::scenes::TransitionManager::Instance();
    if (shell::scenes::TransitionManager* manager = transitions.Get()) manager->ReloadScene(std::move(context));
}

void SocialDialogDataController::EditGroup() {
    // The group is requested again rather than kept from the load, so the comparison uses its
    // current values.
    DataRequest(&SocialLeagueRequests::RequestGetCurrentGroup,
                [this](SocialGroupDataContainer group) {
                    const std::string description = TextOf(updateDescriptionInputField);
                    const bool inviteOnly = IsOn(updateTypeToggle);
                    // When neither value differs, nothing is sent and the dialog stays open. A
                    // missing description equals an empty field, so a group without one is not
                    // edited just by pressing the button.
                    if (description == group.Description.value_or("") && inviteOnly == group.IsPrivate) return;
                    DataRequest(&SocialLeagueRequests::RequestEditGroup, [] { ClosePopup(); }, {}, description,
                                inviteOnly);
                },
                {});
}

void SocialDialogDataController::LeaveGroup() {
    DataRequest(&SocialLeagueRequests::RequestGetCurrentGroup,
                [this](SocialGroupDataContainer group) {
                    // A visitor leaves without being asked, and the dialog closes at once without
                    // waiting for the answer. Other member types have to confirm first.
                    if (group.MyMemberType == views::social::SocialGroupMemberType::VISITOR) {
                        DataRequest(&SocialLeagueRequests::RequestLeaveGroup, {}, {});
                        ClosePopup();
                        return;
                    }
                    const auto popups = GenericPopupDialogManager::Instance();
                    // Without the popup manager nobody can confirm, so the user stays in the
                    // group.
                    if (!popups) return;
                    popups->OpenGenericConfirmPopup(
                        "social/leave_group", "social/leave_group_confirm",
                        // The dialog has closed by then; its controller stays with the scene.
                        [self = engine::Handle<SocialDialogDataController>(*this)] {
                            // The user may take any amount of time to confirm, so the controller
                            // is looked up again through its handle; if it has gone by then, no
                            // request is sent.
                            if (SocialDialogDataController* live = self.Get()) {
                                live->DataRequest(&SocialLeagueRequests::RequestLeaveGroup, {}, {});
                            }
                        },
                        shell::popups::GenericTransitionOption::CLOSE_SINGLE);
                },
                {});
}

void SocialDialogDataController::ChallengeFriend() {
    const std::string friendId = DataContext()->ID();
    // The friend comes from the context the dialog was opened with. Without an id there is nobody
    // to challenge, and the dialog stays open.
    if (friendId.empty()) return;
    const StakeBar* bar = challengeFriendOptionToggle.Get();
    // Without a bar or a selection the stake is 0, the value the bar labels as glory only.
    const std::int32_t stake = bar != nullptr ? bar->SelectedOption().value_or(0) : 0;
    DataRequest(&SocialRequests::RequestSendFriendMatchRequest, [] { ClosePopup(); }, {}, friendId, false, stake);
}

}  // namespace game::screens::social
