/*
 * Fills one row that serves three lists: friends, received friend requests and team search
 * results. Each Setup overload runs ResetObjects, then SetupTeam for the shared team details, and
 * then shows the buttons its own kind needs. That order matters, since the reset hides both button
 * containers. Button presses go through the listeners bound in OnWake, and the profile button uses
 * the user id SetupTeam stored last.
 */
#include "game/views/social/social_friend.h"

#include <utility>

#include "client_data/social/requests/social_requests.h"
#include "engine/widgets/text_label.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/text_widget_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/manager_level/manager_level_widget.h"
#include "game/views/social/group_rows.h"
#include "game/views/social/row_buttons.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::social {

using game::toolkit::basics::Show;
namespace {

using client_data::social::friends::FriendMatchState;
using shell::localization::LocalizationManager;
using shell::text::StringUtilities;
using toolkit::basics::TextWidgetExtensions;
using toolkit::buttons::PressReleasableAnimatedButton;

using game::toolkit::basics::SetText;

}  // namespace

void SocialFriend::OnWake() {
    const engine::Handle<SocialFriend> self(*this);
    BindRowButton<SocialFriend>(sendRequestButton, self, [](SocialFriend& row) { row.TriggerSend(); });
    BindRowButton<SocialFriend>(removeFriendButton, self, [](SocialFriend& row) { row.TriggerRemove(); });
    // Accept and decline share one handler and differ only in the flag passed.
    BindRowButton<SocialFriend>(acceptButton, self, [](SocialFriend& row) { row.TriggerResponse(true); });
    BindRowButton<SocialFriend>(declineButton, self, [](SocialFriend& row) { row.TriggerResponse(false); });
    BindRowButton<SocialFriend>(profileButton, self, [](SocialFriend& row) { row.OpenProfile(); });
}

// Brings the row to a neutral state before an overload switches on its own parts. The remove
// button is not touched here, so each overload sets it itself.
void SocialFriend::ResetObjects() {
    if (FriendMatchStateFilter* states = filter.Get()) states->SetValue(FriendMatchState::NONE);
    Show(sendRequestButtonContainer, false);
    Show(receivedRequestButtonContainer, false);
    // Undoes the disabling that a friend entry with a sent challenge leaves behind.
    if (PressReleasableAnimatedButton* send = sendRequestButton.Get()) send->SetEnabled(true);
}

void SocialFriend::SetupTeam(const client_data::social::friends::TeamSearchTeamDataContainer& team) {
    SetText(teamNameText, team.TeamName());
    SetText(managerNameText, team.AccountName());
    SetText(rankingText, StringUtilities::GetColoredRankFlagSpriteString(team.LeaguePrimaryColor(),
                                                                         StringUtilities::NO_LEAGUE_POINTS) +
                             " " + team.LeagueName());
    SetText(skillAverageText, std::string(SKILL_SPRITE) + " " + std::to_string(team.TeamAverageSkill()));
    if (manager_level::ManagerLevelWidget* level = managerLevelWidget.Get()) {
        level->SetManagerLevel(team.ManagerLevelProgress());
    }
    // The score is hidden for every kind of row, and no overload turns it back on.
    if (engine::TextLabel* score = versusScoreText.Get()) score->Object().SetActive(false);
    userGUID_ = team.UserId();
}

void SocialFriend::Setup(const client_data::social::friends::FriendListEntryDataContainer& friendListEntry,
                         bool removeMode) {
    ResetObjects();
    SetupTeam(friendListEntry.Friend());
    // Remove mode only adds the remove button; the challenge button's container is shown in both
    // modes.
    Show(removeFriendButton, removeMode);
    Show(sendRequestButtonContainer, true);
    const auto& match = friendListEntry.Match();
    if (FriendMatchStateFilter* states = filter.Get()) states->SetValue(match.State());
    // Only SENT blocks the button, so a second challenge cannot be started from this row while one
    // is pending. Every other state keeps it enabled with the challenge label.
    if (match.State() == FriendMatchState::SENT) {
        SetText(stateText, LocalizationManager::Term("social/challenge_sent"));
        if (PressReleasableAnimatedButton* send = sendRequestButton.Get()) send->SetEnabled(false);
    } else {
        SetText(stateText, LocalizationManager::Term("social/challenge_friend"));
    }
    if (shell::localization::LocalizedTermText* challengedBy = challengedByLocalize.Get()) {
        challengedBy->SetParameter(friendListEntry.Friend().AccountName());
    }
    SetText(challengeTypeText, LocalizationManager::Term(match.Handicap() ? "social/handicap_match" : "general/match"));
    SetText(challengeCostText,
            StringUtilities::GetCurrencyString(StringUtilities::GameCurrencyType::COIN, match.CoinAmount()));
}

void SocialFriend::Setup(const client_data::social::requests::FriendRequestDataContainer& friendRequest) {
    ResetObjects();
    SetupTeam(friendRequest.Friend());
    Show(removeFriendButton, false);
    Show(receivedRequestButtonContainer, true);
}

void SocialFriend::Setup(const client_data::social::requests::TeamSearchDataContainer& teamSearch) {
    ResetObjects();
    SetupTeam(teamSearch.Team());
    Show(sendRequestButtonContainer, true);
    Show(removeFriendButton, false);
    // A search result starts as not yet sent, so the text depends only on whether a request is
    // possible.
    SetRequestSent(false, teamSearch.CanSendRequest());
}

// `enableButton` shows or hides the button itself, not its container, so the state text can still
// be updated with the button gone.
void SocialFriend::SetRequestSent(bool sent, bool enableButton) {
    Show(sendRequestButton, enableButton);
    // `sent` takes precedence: true gives "request_sent" whatever the button does. Otherwise an
    // available button gives "send_request" and a hidden one the busy text.
    const char* term = sent ? "social/request_sent" : enableButton ? "social/send_request" : "social/player_busy_header";
    SetText(stateText, LocalizationManager::Term(term));
}

void SocialFriend::OpenProfile() {
    // The namespace qualifier is required: inside the class the plain name finds this member,
    // which takes no argument, and hides the free function. A missing or empty id opens nothing.
    if (userGUID_ && !userGUID_->empty()) social::OpenProfile(*userGUID_);
}

}  // namespace game::views::social
