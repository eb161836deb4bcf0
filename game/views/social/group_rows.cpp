/*
 * Writes social-group data into pooled rows and small views, and opens the profile popup. A screen
 * calls Setup with a record each time it uses a row; Setup overwrites texts, visibility and button
 * actions so nothing of the previous record shows through. Member rows bind their buttons once on
 * waking and act on the GUID that the latest Setup stored, while previews receive their actions
 * with each Setup. Parts are reached through handles that may be empty, and those are skipped.
 */
#include "game/views/social/group_rows.h"

#include <memory>
#include <utility>

#include "engine/layout/geometry.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/numeric_extensions.h"
#include "game/toolkit/basics/text_widget_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "game/views/social/row_buttons.h"
#include "game/views/team/jersey/team_emblem.h"
#include "platform/text/format.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::social {

using game::toolkit::basics::Show;
namespace {

using client_data::social::records::SocialGroupState;
using toolkit::basics::NumericExtensions;
using toolkit::basics::TextWidgetExtensions;
using toolkit::basics::UiEventExtensions;
using toolkit::buttons::PressReleasableAnimatedButton;

using game::toolkit::basics::SetText;

}  // namespace

// Does nothing when there is no transition manager, so callers need not check for one. The id
// travels to the popup wrapped in a shared DataContext.
void OpenProfile(const std::string& userId) {
    const auto transitions = shell::scenes::TransitionManager::Instance();
    if (shell::scenes::TransitionManager* manager = transitions.Get()) {
        manager->OpenPopup(framework::core::scene_type::SceneType::PROFILE,
                           std::make_shared<framework::core::identifiers::DataContext>(userId));
    }
}

// ---- GroupHeader ----

void GroupHeader::Setup(const client_data::social::records::SocialGroupDataContainer& group) {
    if (SocialGroupMemberTypeFilter* types = filter.Get()) types->SetValue(group.MyMemberType);
    SetText(groupNameText, group.Name.value_or(""));
    SetText(collectedAmountText, NumericExtensions::ToKMB(group.Points, COLLECTED_SPRITE));
    if (toolkit::tabs::TabBar* tabs = menu.Get()) {
        // The listener captures a handle instead of `this`, so a tab change raised after the
        // header is gone is ignored. RefreshListener keeps repeated set-ups from stacking
        // listeners.
        UiEventExtensions::RefreshListener(tabs->OnValueChanged, [self = engine::Handle<GroupHeader>(*this)](int page) {
            if (GroupHeader* live = self.Get()) live->OnTabChanged(page);
        });
        // Comes after the binding, so a page change raised by the reset already reaches this
        // header. Users of other member types keep the page they were on.
        if (group.MyMemberType == SocialGroupMemberType::VISITOR) tabs->ResetToDefault();
    }
}

// Page 0 hides the group's details and buttons; every other page shows them.
void GroupHeader::OnTabChanged(int page) { ShowGroupInfo(page != 0); }

void GroupHeader::ShowGroupInfo(bool show) {
    Show(groupDetailsContainer.Get(), show);
    Show(buttonContainer.Get(), show);
    // Runs after the containers are switched, so the filter's per-type choice is applied last.
    if (SocialGroupMemberTypeFilter* types = filter.Get()) types->UpdateElements(true);
}

// ---- GroupMember ----

void GroupMember::Setup(const client_data::social::records::SocialGroupMemberDataContainer& member, int position,
                        GroupEditState editState) {
    // The row's buttons are not rebound here; GoToProfile reads this value when pressed, so it
    // must be replaced on every reuse, even by an empty one.
    currentTeamGUID_ = member.GUID;
    SetText(positionText, std::to_string(position));
    if (team::TeamEmblem* emblem = teamEmblem.Get()) emblem->ApplyEmblem(member.TeamEmblem);
    SetText(userNameText, member.ManagerName);
    SetText(teamNameText, member.TeamName.value_or(""));
    // A bonus below 1 clears the label instead of showing a zero, which also removes the amount a
    // reused row had before.
    SetText(bonusAmountText, member.CoinBonus < 1 ? std::string() : NumericExtensions::ToKMB(member.CoinBonus, COIN_SPRITE));
    SetText(collectedAmountText, NumericExtensions::ToKMB(member.Points, COLLECTED_SPRITE));
    // The edit state has one value at a time, so a row never offers both buttons. In KICK every
    // row but the user's own gets the kick button, admins included; in PROMOTE only NORMAL members
    // get the promote button.
    Show(kickButton, !member.IsMyUser && editState == GroupEditState::KICK);
    Show(promoteButton, member.MemberType == SocialGroupMemberType::NORMAL && editState == GroupEditState::PROMOTE);
    Show(adminIcon.Get(), member.MemberType == SocialGroupMemberType::ADMIN);
}

// A button handle assigned after waking stays unbound. The row type is spelled out because it
// cannot be deduced from a lambda, which only then converts to the plain function pointer
// BindRowButton takes.
void GroupMember::OnWake() {
    const engine::Handle<GroupMember> self(*this);
    BindRowButton<GroupMember>(kickButton, self, [](GroupMember& row) { row.TriggerKick(); });
    BindRowButton<GroupMember>(promoteButton, self, [](GroupMember& row) { row.TriggerPromote(); });
    BindRowButton<GroupMember>(profileButton, self, [](GroupMember& row) { row.GoToProfile(); });
}

void GroupMember::GoToProfile() {
    if (currentTeamGUID_) OpenProfile(*currentTeamGUID_);
}

// ---- GroupPreview ----

void GroupPreview::Setup(const client_data::social::records::SocialGroupPreviewDataContainer& group,
                         std::function<void()> onVisit, std::function<void()> onJoin) {
    SetText(groupNameText, group.Name.value_or(""));
    // With 12 members of at most 30 this gives the member sprite followed by "12/30".
    SetText(groupCountText,
            platform::text::Format("{0} {1}/{2}", MEMBER_SPRITE, group.MembersCount, group.MaxMembersCount));
    SetText(collectedAmountText, NumericExtensions::ToKMB(group.Points, COLLECTED_SPRITE));
    if (PressReleasableAnimatedButton* visit = visitButton.Get()) {
        UiEventExtensions::RefreshListener(visit->buttonCallback, std::move(onVisit));
    }
    // These defaults serve JOINABLE. The switch has no default case, so a new state would count as
    // joinable until it gets a case of its own.
    const char* label = "challenge/join";
    bool joinable = true;
    switch (group.State) {
        case SocialGroupState::JOINABLE:
            break;
        case SocialGroupState::NEED_INVITATION:
            label = "social/invite_only";
            joinable = false;
            break;
        case SocialGroupState::GROUP_FULL:
            label = "social/full";
            joinable = false;
            break;
    }
    if (PressReleasableAnimatedButton* join = joinButton.Get()) {
        UiEventExtensions::RefreshListener(join->buttonCallback, std::move(onJoin));
        // Set in both directions, because a reused preview may have been disabled by a full group.
        // The join action is bound even when the button is disabled.
        join->SetEnabled(joinable);
    }
    SetText(joinButtonText, shell::localization::LocalizationManager::Term(label));
}

// ---- GroupRecord ----

void GroupRecord::Setup(const client_data::social::records::SocialLeagueRecordDataContainer& record) {
    SetText(recordHeaderText, record.Label);
    // HasPlayer guards the two dereferences, so it must hold only when both names are present. A
    // record with a player shows the short name in place of the value.
    SetText(valueText, record.HasPlayer() ? shell::text::StringUtilities::ShortName(*record.PlayerFirstName,
                                                                                    *record.PlayerLastName)
                                          : NumericExtensions::ToKMB(record.Value));
    const std::string teamName = record.TeamName.value_or("");
    // An absent and an empty team name both end up as a single space, so the label is never given
    // an empty string.
    SetText(teamNameText, teamName.empty() ? std::string(" ") : teamName);
}

// ---- GroupHistoryPlacement ----

void GroupHistoryPlacement::Setup(const client_data::social::records::SocialLeaguePlacementDataContainer& placement,
                                  engine::Vector2 point) {
    SetText(placementText, NumericExtensions::ToKMB(placement.Placement));
    if (engine::Image* crown = crownImage.Get()) crown->Object().SetActive(placement.Placement == 1);
    engine::LayoutRect& rect = engine::LayoutRect::On(Object());
    // Both anchors collapse onto the same point, so a zero offset puts the marker exactly there:
    // {0.25, 0.5} means a quarter along the chart and half way up, whatever its size.
    rect.SetAnchors(point, point);
    rect.SetAnchoredPosition({0.0F, 0.0F});
}

}  // namespace game::views::social
