/*
 * Runs the rename popup from the load of the user's team to the answer of the change request.
 * LoadContent clears the page and asks for the team, whose answer either fills the labels or
 * closes the popup. A suggested name and a typed name both end up in customName_, the one value
 * OnClickCustomName sends; only the typed one passes through the check in TryNewName first.
 * Request callbacks hold a handle to the controller and resolve it before touching anything,
 * because an answer can arrive after the controller is gone. Refusals of a check and of a change
 * share one mapping from status code to localized term.
 */
#include "game/screens/account/rename_club/rename_club_data_controller.h"

#include <cstddef>
#include <optional>

#include "client_data/team/records/team_data_container.h"
#include "client_data/team/requests/team_requests.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/popup_panel.h"
#include "game/shell/validation/user_validation.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/buttons/button_activator.h"
#include "game/toolkit/input_field/input_field_default_text.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "game/views/team/jersey/team_emblem.h"
#include "network/core/status/request_status.h"

namespace game::screens::account::rename_club {
namespace {

using client_data::team::requests::TeamRequests;
using engine::Handle;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using shell::localization::LocalizationManager;
using shell::validation::UserValidation;
using toolkit::input_field::InputFieldValidator;

// The refusals of a check or a change, on the name field.
const char* RefusalTerm(RequestStatusCode code) {
    switch (code) {
        // Three different refusals share one text, so a forbidden or profane name is also reported
        // to the user as taken.
        case RequestStatusCode::HttpForbidden:
        case RequestStatusCode::AlreadyExists:
        case RequestStatusCode::ProfanityFilterViolation:
            return "error/content/team_name_taken";
        case RequestStatusCode::RegexViolation:
            return "error/content/name_contains_invalid_characters";
        case RequestStatusCode::StringLengthViolation:
            return "general/generic_too_long";
        // Any other code, such as a 500, gets the general retry text, so the caller always has a
        // term to show.
        default:
            return "error/content/please_try_again";
    }
}

// A label whose handle no longer resolves is skipped.
void SetLabel(const Handle<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* live = label.Get()) live->SetText(text);
}

}  // namespace

void RenameClubDataController::OnWake() {
    if (InputFieldValidator* field = clubNameInputField.Get()) {
        // With true the field accepts some characters past the maximum, so an overlong name can be
        // typed and marked as too long instead of being cut off silently.
        field->SetCharacterLimit(UserValidation::CLUBNAME_MAX_LENGTH, true);
    }
}

void RenameClubDataController::LoadContent() {
    if (shell::pages::ContentPageRoot* pages = pageRoot.Get()) pages->SetToStartPage();
    if (InputFieldValidator* field = clubNameInputField.Get()) {
        field->SetText("");
        // The field was emptied by code and not by the user, so the default text is told
        // explicitly that the field was left empty.
        if (auto* defaultText = field->Object().GetComponent<toolkit::input_field::InputFieldDefaultText>()) {
            defaultText->OnInputFieldDeselected(field->Text());
        }
    }
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TeamRequests::RequestGetMyTeam, {});
    group->StartRequests([self = Handle<RenameClubDataController>(*this)](
                             RequestStatus status, client_data::team::records::TeamDataContainer team) {
        RenameClubDataController* live = self.Get();
        if (live == nullptr) return;
        if (status.IsSuccess()) {
            live->Setup(team);
        } else {
            // A failed load takes the same exit as a successful rename: the match update is raised
            // and the popup closes.
            live->NewNameSelected();
        }
    });
}

void RenameClubDataController::Setup(const client_data::team::records::TeamDataContainer& team) {
    if (views::team::TeamEmblem* shield = emblem.Get()) shield->ApplyEmblem(team.Emblem());
    SetLabel(infoText1, toolkit::basics::StringExtensions::InsertParameters(
                            LocalizationManager::Term("team/club/rename_info1"), team.TeamName()));
    SetLabel(currentClubName, team.TeamName());
    // Only the first label is overwritten, and a scene without suggestions is tolerated.
    if (!suggestedNameTexts.empty()) SetLabel(suggestedNameTexts.front(), team.UniqueName());
}

// An index out of range leaves the earlier choice in place: with three suggestions 0 to 2 are
// accepted, while 3 and -2 change nothing.
void RenameClubDataController::OnClickSuggestName(int index) {
    if (index >= 0 && std::size_t(index) < suggestedNameTexts.size()) chosenIndex_ = index;
}

void RenameClubDataController::ClearSuggestion() { chosenIndex_ = -1; }

void RenameClubDataController::GoNextWithSuggestedName() {
    if (chosenIndex_ == -1) return;
    // The index was checked against the list when it was chosen, so the list must not shrink
    // between the choice and this call.
    const engine::TextLabel* text = suggestedNameTexts[std::size_t(chosenIndex_)].Get();
    // A label that is gone gives an empty name, which OnClickCustomName then declines to send.
    customName_ = UserValidation::ModifyUserInput(text != nullptr ? text->Text() : std::string(), false);
    OnClickCustomName();
}

void RenameClubDataController::OnTextFieldEdited(bool isEditing) {
    InputFieldValidator* field = clubNameInputField.Get();
    if (field == nullptr) return;
    UserValidation::ValidationSettings settings;
    settings.MaxLength = UserValidation::CLUBNAME_MAX_LENGTH;
    const auto result = UserValidation::ValidateAndModifyUserInput(field->Text(), isEditing, settings);
    // The cleaned text goes back into the field, so what the user sees is what gets checked; a
    // field of spaces becomes empty.
    field->SetText(result.modifiedInput);
    // A check answered after a newer edit would judge a name no longer there.
    ++nameChecks_;
    // An overlong or empty name returns here, before any request is made.
    if (result.state == UserValidation::UserInputValidation::TOO_LONG) {
        field->FieldUnvalidated(LocalizationManager::Term("general/generic_too_long"), result.highlightedInput);
        return;
    }
    if (result.state == UserValidation::UserInputValidation::EMPTY) {
        field->SetFieldThemeToEmpty();
        return;
    }
    if (!isEditing) TryNewName(result.modifiedInput);
}

void RenameClubDataController::TryNewName(const std::string& newName) {
    if (UserValidation::ModifyUserInput(newName, false).empty()) return;
    // The number is captured with the request. If check 3 is pending and another edit raises the
    // counter to 4, the answer to 3 is dropped.
    const std::uint64_t check = nameChecks_;
    // The uniqueness flag is not read: the change request decides.
    UnhandledDataRequest(
        &TeamRequests::RequestUniqueTeamNameValidation,
        [self = Handle<RenameClubDataController>(*this), check, newName](RequestStatus status, bool) {
            RenameClubDataController* live = self.Get();
            if (live == nullptr || live->nameChecks_ != check) return;
            toolkit::buttons::ButtonActivator* accept = live->selectCustomNameButton.Get();
            if (status.IsSuccess()) {
                live->customName_ = newName;
                if (accept != nullptr) accept->ActivateButton();
                if (InputFieldValidator* field = live->clubNameInputField.Get()) field->FieldValidated();
                return;
            }
            live->ShowRefusal(int(status.Code()));
            // Clearing the name makes a later OnClickCustomName return without a request, whatever
            // state the button is in.
            live->customName_.clear();
            if (accept != nullptr) accept->DisableButton();
        },
        newName);
}

void RenameClubDataController::OnClickCustomName() {
    if (customName_.empty()) return;
    UnhandledDataRequest(
        &TeamRequests::RequestChangeName,
        [self = Handle<RenameClubDataController>(*this)](RequestStatus status) {
            RenameClubDataController* live = self.Get();
            if (live == nullptr) return;
            if (status.IsSuccess()) {
                live->NewNameSelected();
            } else {
                // customName_ is kept after a refused change, so the same name can be sent again.
                live->ShowRefusal(int(status.Code()));
            }
        },
        customName_);
}

void RenameClubDataController::ShowRefusal(int code) {
    if (InputFieldValidator* field = clubNameInputField.Get()) {
        field->FieldUnvalidated(LocalizationManager::Term(RefusalTerm(RequestStatusCode(code))));
    }
}

void RenameClubDataController::NewNameSelected() {
    // A missing event manager skips the update but not the closing of the popup.
    if (const auto events = framework::core::app_events::EventManager::Instance()) events->OnMatchUpdate.Trigger();
    if (shell::popups::PopupPanel* panel = popupPanel.Get()) panel->CloseButtonPressed();
}

}  // namespace game::screens::account::rename_club
