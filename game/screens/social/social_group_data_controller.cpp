/*
 * Drives a social screen with two pages, one for finding a group and one for the current group,
 * whether joined or only visited. RefreshSocialGroup is the hub: it requests the current group and
 * passes the answer to SetupFindSocialGroup or SetupCurrentGroup, which send further requests
 * whose callbacks fill rows, labels, buttons and timers. The search text and edit state are kept
 * between refreshes, so code that changes them sets the field first and refreshes afterwards.
 * Group-changed events and timed actions end in the same refresh. Timer, event, row and popup
 * callbacks hold an engine handle and check it before touching the controller.
 */
#include "game/screens/social/social_group_data_controller.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/challenge/requests/challenge_requests.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/social/league_requests/social_league_requests.h"
#include "engine/layout/geometry.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/social/social_popup_types.h"
#include "game/screens/social/social_screen_parts.h"
#include "game/shell/keyboard/keyboard_input_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/top_bar/top_bar_data_controller.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/charts/line_renderer.h"
#include "game/toolkit/color/vkd_gradient.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/profile/profile_trophies.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::social {

using game::toolkit::basics::Show;
using game::toolkit::basics::SetText;
namespace {

using parts::OpenPopup;
using client_data::challenge::requests::ChallengeRequests;
using client_data::inventory::InventoryRequests;
using client_data::social::league_requests::SocialLeagueRequests;
using client_data::social::records::SocialGroupMemberType;
using framework::core::app_events::EventManager;
using Context = framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using shell::localization::LocalizationManager;
using shell::popups::GenericPopupDialogManager;
using shell::popups::GenericPopupSettings;
using shell::scenes::TransitionManager;
using toolkit::basics::StringExtensions;
using toolkit::color::Color;
using toolkit::color::VKDGradient;

using Trophies = std::vector<client_data::social::records::SocialLeagueTrophyDataContainer>;
using Records = std::vector<client_data::social::records::SocialLeagueRecordDataContainer>;

// "{0}/{1}".
std::string Fraction(std::int64_t value, std::int64_t of) { return std::to_string(value) + "/" + std::to_string(of); }

// Takes no arguments and returns nothing so that it can be handed over directly as a button or
// background callback. Does nothing when there is no transition manager.
void ClosePopup() {
    if (const auto transitions = TransitionManager::Instance()) transitions->ClosePopup();
}

// The parent of a pool's rows is shown exactly while one is in use.
void ShowParentWhenUsed(const toolkit::pools::ObjectPool& pool) {
    // Call this after the rows have been taken from the pool. Called between the reset and the
    // refill, it would judge the pool before its new rows are counted.
    if (engine::SceneObject* parent = pool.Parent()) parent->SetActive(pool.UsedObjectCount() > 0);
}

}  // namespace

// ---- loading and refreshing ---------------------------------------------------------

void SocialGroupDataController::GroupChangedListener::GroupChanged() const {
    // The listener is a shared object of its own, so it reaches the controller through a handle
    // and does nothing once that handle no longer resolves.
    if (SocialGroupDataController* live = controller.Get()) live->RefreshSocialGroup();
}

// Starts from a neutral state. Both fields are cleared before the refresh because the setup
// methods read them: leftover search text would open the find page in search mode, and a leftover
// edit state would change the admin buttons and member rows.
void SocialGroupDataController::LoadContent() {
    currentEditState_ = EditState::NONE;
    currentSearchText_.clear();
    RefreshSocialGroup(true);
    if (const auto events = EventManager::Instance()) {
        // The action runs later, when the controller may already be gone, so it captures a handle
        // instead of this.
        events->InvokeLocalAction(
            [self = engine::Handle<SocialGroupDataController>(*this)] {
                if (SocialGroupDataController* live = self.Get()) live->FirstTimedRefresh();
            },
            repeatIntervalSeconds);
    }
}

// Refreshes and then queues another action with the same interval. That second action calls
// RefreshSocialGroup directly, not this method.
void SocialGroupDataController::FirstTimedRefresh() {
    RefreshSocialGroup();
    if (const auto events = EventManager::Instance()) {
        events->InvokeLocalAction(
            [self = engine::Handle<SocialGroupDataController>(*this)] {
                if (SocialGroupDataController* live = self.Get()) live->RefreshSocialGroup();
            },
            repeatIntervalSeconds);
    }
}

void SocialGroupDataController::SceneEnabled() {
    // An existing listener means the subscription is already in place. Without this check a second
    // enable would replace the pointer, and SceneDisabled could then no longer remove the first
    // subscription.
    if (groupListener_) return;
    groupListener_ = std::make_shared<GroupChangedListener>();
    groupListener_->controller = engine::Handle<SocialGroupDataController>(*this);
    client_data::events::SubscribableEventManager::OnSocialLeagueGroupChanged().Subscribe(
        groupListener_, &GroupChangedListener::GroupChanged);
}

void SocialGroupDataController::SceneDisabled() {
    if (!groupListener_) return;
    // Must be given the same listener and method that SceneEnabled subscribed, so it runs before
    // the reset. Clearing the pointer afterwards is what lets the next SceneEnabled subscribe
    // again.
    client_data::events::SubscribableEventManager::OnSocialLeagueGroupChanged().Desubscribe(
        groupListener_, &GroupChangedListener::GroupChanged);
    groupListener_.reset();
}

// Chooses the page from the group's GUID: a missing or empty one means there is no current group
// and leads to the find page. A visited group has a GUID too, so it takes the current-group path,
// where the member type separates visitors from members. The instant flag is only passed on to
// GoToPage.
void SocialGroupDataController::RefreshSocialGroup(bool instant) {
    DataRequest(&SocialLeagueRequests::RequestGetCurrentGroup,
                [this, instant](const Group& group) {
                    if (!group.GUID || group.GUID->empty()) {
                        SetupFindSocialGroup(instant);
                    } else {
                        SetupCurrentGroup(group, instant);
                    }
                    // Comes after the setup call so that the objects it has just shown or hidden
                    // are already in their new state.
                    TriggerHierarchyRefresh();
                },
                {RequestStatusCode::NotFound});
}

// Switches directly through SetPage when instant, and otherwise through the page root's own
// GoToPage. If either the page root or the target is missing, the current page stays as it is.
void SocialGroupDataController::GoToPage(const engine::Handle<engine::SceneObject>& page, bool instant) {
    shell::pages::ContentPageRoot* pages = groupContentPageRoot.Get();
    const engine::SceneObject* target = page.Get();
    if (pages == nullptr || target == nullptr) return;
    if (instant) {
        pages->SetPage(*target);
    } else {
        pages->GoToPage(*target);
    }
}

// ---- the find-group page ------------------------------------------------------------

void SocialGroupDataController::SetupFindSocialGroup(bool instant) {
    // Without a group there are no members to kick or promote, so an edit mode left from an
    // earlier group must not carry over to the next one.
    currentEditState_ = EditState::NONE;
    Show(chatPage, false);
    GoToPage(findGroupPage, instant);
    // The stored search text is the only switch between the two modes of this page. Empty text
    // shows the search button with invitations and suggestions; any other text shows the clear
    // button and the search results.
    const bool searching = !currentSearchText_.empty();
    Show(searchButton, !searching);
    Show(clearSearchButton, searching);
    Show(searchContainer, searching);
    if (!searching) {
        DataRequest(&SocialLeagueRequests::RequestGetGroupInvitations,
                    [this](const SocialLeagueRequests::List<Preview>& groups) {
                        // A missing list is treated as an empty one, which hides the container and
                        // still resets the pool, so earlier invitations do not stay behind.
                        const std::vector<Preview> list = groups ? *groups : std::vector<Preview>{};
                        Show(invitationContainer, !list.empty());
                        FillPreviews(inviteObjectPool, list);
                    },
                    {});
        DataRequest(&SocialLeagueRequests::RequestGetGroupSuggestions,
                    [this](const SocialLeagueRequests::List<Preview>& groups) {
                        const std::vector<Preview> list = groups ? *groups : std::vector<Preview>{};
                        Show(suggestionContainer, !list.empty());
                        FillPreviews(suggestionObjectPool, list);
                    },
                    {});
        return;
    }
    // Search results replace both lists, so their containers are hidden here; no invitations or
    // suggestions are requested in this mode.
    Show(invitationContainer, false);
    Show(suggestionContainer, false);
    if (shell::localization::LocalizedTermText* text = searchLocalize.Get()) text->SetParameter(currentSearchText_);
    DataRequest(&SocialLeagueRequests::RequestGetMatchingGroups,
                [this](const SocialLeagueRequests::List<Preview>& groups) {
                    FillPreviews(searchObjectPool, groups ? *groups : std::vector<Preview>{});
                },
                {}, currentSearchText_);
}

// Rebuilds a pool from scratch, one row per group. The reset has to come first, or rows from the
// previous list would remain next to the new ones.
void SocialGroupDataController::FillPreviews(toolkit::pools::ObjectPool& pool, const std::vector<Preview>& groups) {
    pool.ResetPooledObjects();
    const engine::Handle<SocialGroupDataController> self(*this);
    for (const Preview& group : groups) {
        auto* row = pool.GetPooledObject<views::social::GroupPreview>();
        // When the pool yields no row, that group is skipped and the loop goes on with the next
        // one.
        if (row == nullptr) continue;
        // Both callbacks copy the group, because the list passed in is a local or temporary of the
        // request callback and is gone by the time a button is pressed.
        row->Setup(
            group,
            [self, group] {
                if (SocialGroupDataController* live = self.Get()) live->VisitGroup(group);
            },
            [self, group] {
                if (SocialGroupDataController* live = self.Get()) live->JoinGroup(group);
            });
    }
}

void SocialGroupDataController::SearchForGroup() {
    const auto keyboard = shell::keyboard::KeyboardInputManager::Instance();
    if (!keyboard) return;
    keyboard->Open(
        "", LocalizationManager::Term("social/group_name"),
        [self = engine::Handle<SocialGroupDataController>(*this)](const std::string& text) {
            SocialGroupDataController* live = self.Get();
            // Empty input leaves the previous search untouched. Going back to the unfiltered page
            // is the job of ClearSearch.
            if (live == nullptr || text.empty()) return;
            live->currentSearchText_ = text;
            live->RefreshSocialGroup();
        },
        shell::keyboard::KeyboardType::SEARCH, true, false, 0);
}

void SocialGroupDataController::ClearSearch() {
    currentSearchText_.clear();
    RefreshSocialGroup();
}

void SocialGroupDataController::OpenGroupCreator() {
    auto context = std::make_shared<Context>();
    // Creating a group and changing its settings open the same scene; this entry in the context
    // tells the two dialogs apart.
    context->Add(DataContextIdentifiers::SocialDialog::SOCIAL_DIALOG_TYPE(), SocialDialogType::CREATE_GROUP);
    OpenPopup(SceneType::SOCIAL_DIALOG, std::move(context));
}

void SocialGroupDataController::OpenGroupSettings() {
    auto context = std::make_shared<Context>();
    context->Add(DataContextIdentifiers::SocialDialog::SOCIAL_DIALOG_TYPE(), SocialDialogType::GROUP_SETTINGS);
    OpenPopup(SceneType::SOCIAL_DIALOG, std::move(context));
}

void SocialGroupDataController::OpenTeamGroupInvite() {
    auto context = std::make_shared<Context>();
    // The friend panel is a different scene with its own type key, so the dialog key used by the
    // two methods above would not select the invite search here.
    context->Add(DataContextIdentifiers::SocialFriendPanel::SOCIAL_FRIEND_PANEL_TYPE(),
                 SocialFriendPanelType::GROUP_INVITE_SEARCH);
    OpenPopup(SceneType::SOCIAL_FRIEND_PANEL, std::move(context));
}

void SocialGroupDataController::VisitGroup(const Preview& group) {
    // The data layer raises the group-changed event, which shows the group.
    DataRequest(&SocialLeagueRequests::RequestVisitGroup, {}, {}, group.GUID.value_or(""));
}

// Asks for confirmation before joining. The no button and a click on the background both just
// close the popup, while the yes button sends the request and leaves the closing to its success
// callback.
void SocialGroupDataController::JoinGroup(const Preview& group) {
    const auto popups = GenericPopupDialogManager::Instance();
    if (!popups) return;
    GenericPopupSettings settings;
    settings.CheckTriggeredContentOnClose = false;
    settings.OnBackgroundClicked = ClosePopup;
    settings.ContentTriggersBackgroundClicked = false;
    settings.Overridable = false;
    settings.Top.Template = groupEmblemTemplate;
    settings.Top.Gradient = VKDGradient(Color{0.17F, 0.82F, 0.59F, 1.0F}, Color{0.43F, 0.98F, 0.79F, 1.0F});
    settings.Buttons.push_back({GenericPopupDialogManager::NO_TERM, VKDGradient("061B26", "061B26", 0.0F), ClosePopup});
    // Only the id is needed after the popup opens, so it is copied out here and the callback does
    // not depend on the preview that was passed in.
    const std::string groupId = group.GUID.value_or("");
    settings.Buttons.push_back(
        {GenericPopupDialogManager::YES_TERM, VKDGradient("2CD196", "6EFAC9", 0.0F),
         [self = engine::Handle<SocialGroupDataController>(*this), groupId] {
             SocialGroupDataController* live = self.Get();
             // The popup can outlast the controller, and the request is sent through the
             // controller, so nothing is sent once the handle is empty.
             if (live == nullptr) return;
             // A refused join keeps the popup open.
             live->DataRequest(&SocialLeagueRequests::RequestJoinGroup,
                               [self] {
                                   // Closing the popup does not need the controller, so it happens
                                   // before the handle is checked again. The refresh is instant,
                                   // which swaps the find page for the joined group without a page
                                   // transition.
                                   ClosePopup();
                                   if (SocialGroupDataController* joined = self.Get()) joined->RefreshSocialGroup(true);
                               },
                               {}, groupId);
         }});
    const std::string text = StringExtensions::InsertParameters(
        LocalizationManager::Term("social/join_group_confirm"),
        "<b><uppercase>" + group.Name.value_or("") + "</uppercase></b>");
    popups->OpenGenericPopupWithCustomSettings("social/join_group", text, std::move(settings));
}

// ---- the current-group page ---------------------------------------------------------

void SocialGroupDataController::SetEditState(EditState state) {
    currentEditState_ = state;
    RefreshSocialGroup();
}

// Fills the page for a joined or a visited group. Since both use the same widgets, whatever a
// visitor may not see has to be hidden or cleared explicitly instead of being left as the last
// group set it.
void SocialGroupDataController::SetupCurrentGroup(const Group& group, bool instant) {
    // Ends any search, so that leaving this group later shows invitations and suggestions and not
    // old results.
    currentSearchText_.clear();
    const bool admin = group.MyMemberType == SocialGroupMemberType::ADMIN;
    const bool visitor = group.MyMemberType == SocialGroupMemberType::VISITOR;
    Show(adminContainer, admin);
    // The four buttons are set only for an admin, as their container is hidden for everyone else.
    // In the NONE state both start buttons show; in KICK only the kick done button shows, and in
    // PROMOTE only the promote done button.
    if (admin) {
        Show(kickButton, currentEditState_ == EditState::NONE);
        Show(promoteButton, currentEditState_ == EditState::NONE);
        Show(kickDoneButton, currentEditState_ == EditState::KICK);
        Show(promoteDoneButton, currentEditState_ == EditState::PROMOTE);
    }
    GoToPage(currentGroupPage, instant);
    Show(chatPage, !visitor);
    if (views::social::GroupHeader* header = groupHeader.Get()) header->Setup(group);

    membersObjectPool.ResetPooledObjects();
    int position = 1;
    for (const auto& member : group.Members) {
        auto* row = membersObjectPool.GetPooledObject<views::social::GroupMember>();
        if (row == nullptr) continue;
        row->Setup(member, position, currentEditState_);
        // Counts rows actually filled, not members visited. If the pool gives no row for the
        // second of three members, the third is shown at position 2.
        ++position;
        const std::string teamId = member.GUID.value_or("");
        const engine::Handle<SocialGroupDataController> self(*this);
        // Rows are reused between refreshes, so the listener is replaced, not added. An added one
        // would leave the callback of the member who had the row before, and a single press could
        // then kick two people.
        row->OnKick.ReplaceSlotListener([self, teamId] {
            if (SocialGroupDataController* live = self.Get()) {
                live->DataRequest(&SocialLeagueRequests::RequestKickMember, {}, {}, teamId);
            }
        });
        row->OnPromote.ReplaceSlotListener([self, teamId] {
            if (SocialGroupDataController* live = self.Get()) {
                live->DataRequest(&SocialLeagueRequests::RequestPromoteMember, {}, {}, teamId);
            }
        });
    }
    ShowParentWhenUsed(membersObjectPool);
    // An invitation needs both a free place and membership, so visitors never see this object,
    // even when the group has room.
    Show(InviteObject, !group.IsFull && !visitor);

    const std::string groupId = group.GUID.value_or("");
    DataRequest(&SocialLeagueRequests::RequestGetSocialLeagueTrophies,
                [this](const auto& trophies) { ShowTrophies(trophies ? *trophies : Trophies{}); }, {},
                groupId);
    DataRequest(&SocialLeagueRequests::RequestGetSocialLeagueRecords,
                [this](const auto& records) { ShowRecords(records ? *records : Records{}); }, {}, groupId);
    DataRequest(&SocialLeagueRequests::RequestGetSocialLeagueHistory,
                [this](const auto& history) { ShowHistory(history ? *history : std::vector<Placement>{}); },
                {RequestStatusCode::NotFound}, groupId);
    // Clears the rank left by the previous group. It stands before the challenge request because
    // ShowChallenge may later write the real rank; placed after it, this line could overwrite that
    // value.
    SetText(currentRank, NO_RANK);
    // Visitors stop here: pack and challenge belong to the member's view, and neither is requested
    // for a visited group.
    if (visitor) {
        ClearPackAndChallenge();
        return;
    }
    DataRequest(&SocialLeagueRequests::RequestGetCanClaimSocialLeaguePack,
                [this](bool canClaim, const SocialLeagueRequests::CardPackDataContainer& pack) {
                    ShowClaimablePack(canClaim, pack.CardPackName());
                },
                {});
    DataRequest(&SocialLeagueRequests::RequestGetActiveSocialChallengeID,
                [this](const SocialLeagueRequests::ChallengeTrackerDataContainer& tracker) {
                    ShowChallenge(tracker.ChallengeId(), tracker.TrackerId());
                },
                {RequestStatusCode::NotFound});
}

void SocialGroupDataController::ShowTrophies(
    const std::vector<client_data::social::records::SocialLeagueTrophyDataContainer>& trophies) {
    // Header and container follow the same condition, so a group without trophies shows no empty
    // section.
    Show(trophyContainer, !trophies.empty());
    Show(trophiesHeader, !trophies.empty());
    trophyObjectPool.ResetPooledObjects();
    for (const auto& trophy : trophies) {
        if (auto* row = trophyObjectPool.GetPooledObject<views::profile::ProfileTrophy>()) row->SetTrophy(trophy, 1);
    }
}

void SocialGroupDataController::ShowRecords(
    const std::vector<client_data::social::records::SocialLeagueRecordDataContainer>& records) {
    recordsObjectPool.ResetPooledObjects();
    // Visibility follows the record list, not the number of rows in use, so it can be decided
    // before the rows are taken from the pool.
    if (engine::SceneObject* parent = recordsObjectPool.Parent()) parent->SetActive(!records.empty());
    Show(recordsHeader, !records.empty());
    for (const auto& record : records) {
        if (auto* row = recordsObjectPool.GetPooledObject<views::social::GroupRecord>()) row->Setup(record);
    }
}

// Returns the most recent seasons in ascending order. The list is taken by value, so sorting and
// erasing do not touch the caller's data. If HISTORY_SEASONS were 3, seasons 5, 2, 9, 4 would be
// sorted to 2, 4, 5, 9 and cut to 4, 5, 9. Shorter lists are kept whole.
std::vector<SocialGroupDataController::Placement> SocialGroupDataController::KeptSeasons(
    std::vector<Placement> placements) {
    std::sort(placements.begin(), placements.end(),
              [](const Placement& a, const Placement& b) { return a.SeasonNumber < b.SeasonNumber; });
    if (placements.size() > HISTORY_SEASONS) {
        placements.erase(placements.begin(), placements.end() - static_cast<std::ptrdiff_t>(HISTORY_SEASONS));
    }
    return placements;
}

// Maps seasons to chart points between 0 and 1, with x running from oldest to newest and y from
// worst to best placement. The input must be sorted by season, since the first and last entries
// supply the range. Seasons 4, 5, 8 with placements 3, 1, 5 give (0, 0.5), (0.25, 1) and (1, 0).
std::vector<engine::Vector2> SocialGroupDataController::HistoryPoints(const std::vector<Placement>& kept) {
    std::vector<engine::Vector2> points;
    if (kept.empty()) return points;
    std::int32_t lowest = kept.front().Placement;
    // Despite the use of max, this finds the lowest standing: a larger placement number is a worse
    // result. Placements 3, 1, 5 give 5, which becomes the bottom of the chart.
    for (const Placement& placement : kept) lowest = std::max(lowest, placement.Placement);
    const std::int32_t minSeason = kept.front().SeasonNumber;
    const std::int32_t maxSeason = kept.back().SeasonNumber;
    for (const Placement& placement : kept) {
        // With one season the range is zero and the division would fail, so the point is put at
        // the right edge, where the newest season belongs.
        const float x = maxSeason == minSeason
                            ? 1.0F
                            : std::clamp(float(placement.SeasonNumber - minSeason) / float(maxSeason - minSeason),
                                         0.0F, 1.0F);
        // First place is the fixed top of the scale, not the best placement in the list, so a
        // group that ranged from 5 to 3 only rises to 0.5. If the worst placement is 1, the
        // divisor would be zero and y is set to 1. The clamp catches values outside the scale: a
        // placement of 0 with a worst of 5 would give 1.25 and is held at 1.
        const float y = lowest == 1 ? 1.0F
                                    : std::clamp(float(placement.Placement - lowest) / float(1 - lowest), 0.0F, 1.0F);
        points.push_back({x, y});
    }
    return points;
}

void SocialGroupDataController::ShowHistory(const std::vector<Placement>& placements) {
    Show(groupHistory, true);
    placementObjectPool.ResetPooledObjects();
    const std::vector<Placement> kept = KeptSeasons(placements);
    // With no history the chart stays visible but empty: no markers, a line without points, and 0
    // as the current season. The line must be cleared here or it would keep the previous group's
    // shape.
    if (kept.empty()) {
        Show(pastSeasonLocalize, false);
        if (auto* current = currentSeasonLocalize.Get()) current->SetParameter("0");
        if (auto* line = historyLines.Get()) line->SetPoints({});
        return;
    }
    const std::int32_t minSeason = kept.front().SeasonNumber;
    const std::int32_t maxSeason = kept.back().SeasonNumber;
    // With a single season both labels would show the same number, so the past label is hidden and
    // only the current one is set.
    const bool oneSeason = maxSeason - minSeason < 1;
    Show(pastSeasonLocalize, !oneSeason);
    if (auto* past = pastSeasonLocalize.Get(); past != nullptr && !oneSeason) past->SetParameter(std::to_string(minSeason));
    if (auto* current = currentSeasonLocalize.Get()) current->SetParameter(std::to_string(maxSeason));
    const std::vector<engine::Vector2> points = HistoryPoints(kept);
    // HistoryPoints returns one point per kept season in the same order, which is why one index
    // serves both lists.
    for (std::size_t index = 0; index < kept.size(); ++index) {
        if (auto* marker = placementObjectPool.GetPooledObject<views::social::GroupHistoryPlacement>()) {
            marker->Setup(kept[index], points[index]);
        }
    }
    if (auto* line = historyLines.Get()) line->SetPoints(points);
}

// ---- pack and challenge -------------------------------------------------------------

void SocialGroupDataController::ShowClaimablePack(bool canClaim, const std::string& packName) {
    if (Button* claim = socialLeagueClaimButton.Get()) {
        toolkit::basics::UiEventExtensions::RefreshListener(
            claim->buttonCallback, [self = engine::Handle<SocialGroupDataController>(*this)] {
                if (SocialGroupDataController* live = self.Get()) live->ClaimPack();
            });
    }
    Show(socialLeagueChallengeButton, !canClaim);
    Show(socialLeagueChallengeTimer, !canClaim);
    Show(socialLeagueClaimButton, canClaim);
    if (!canClaim) {
        ShowPackProgress();
        return;
    }
    Show(packContainer, true);
    Show(packProgressText, false);
    if (engine::Slider* slider = packProgressProgressBar.Get()) {
        // The same slider is given a range up to MaxProgress by ShowPackProgress. Without
        // resetting the limits, a value of 1 on a bar left at a maximum of 10 would look like a
        // tenth and not a full bar.
        slider->SetMinValue(0.0F);
        slider->SetMaxValue(1.0F);
        slider->SetValue(1.0F);
    }
    SetText(packNameText, packName);
}

// Works in two steps: the first answer holds the progress and the pack's id, and the second looks
// up the name for that id. The widgets are filled only after the second answer. Without a pack id
// the whole container is hidden.
void SocialGroupDataController::ShowPackProgress() {
    DataRequest(&SocialLeagueRequests::RequestGetCurrentSocialLeaguePack,
                [this](const client_data::social::records::SocialLeaguePackDataContainer& pack) {
                    if (!pack.Pack || pack.Pack->empty()) {
                        Show(packContainer, false);
                        return;
                    }
                    // The pack is captured by copy because its progress is needed in the later
                    // callback. A progress of 3 out of 10 gives the text 3/10 and a slider from 0
                    // to 10 standing at 3.
                    DataRequest(&InventoryRequests::RequestGetCardPackInformation,
                                [this, pack](const SocialLeagueRequests::CardPackDataContainer& information) {
                                    Show(packContainer, true);
                                    SetText(packNameText, information.CardPackName());
                                    Show(packProgressText, true);
                                    SetText(packProgressText, Fraction(pack.Progress, pack.MaxProgress));
                                    if (engine::Slider* slider = packProgressProgressBar.Get()) {
                                        slider->SetMinValue(0.0F);
                                        slider->SetMaxValue(float(pack.MaxProgress));
                                        slider->SetValue(float(pack.Progress));
                                    }
                                },
                                {}, *pack.Pack);
                },
                {});
}

void SocialGroupDataController::ShowChallenge(const std::optional<std::string>& challengeId,
                                              const std::optional<std::string>& trackerId) {
    Button* button = socialLeagueChallengeButton.Get();
    // Without an active challenge the button is disabled and the timer counts to the next league
    // start instead. A start time already in the past leaves the timer as it was.
    if (!challengeId || challengeId->empty()) {
        if (button != nullptr) button->SetEnabled(false);
        DataRequest(&SocialLeagueRequests::RequestGetNextSocialLeagueStartTime,
                    [this](platform::time::DateTime start) {
                        // A server time, so it is compared and counted on the server clock.
                        if (start < ServerTime::UtcNow()) return;
                        if (auto* timer = socialLeagueChallengeTimer.Get()) {
                            timer->SetPrefix(LocalizationManager::Term("general/next"));
                            timer->StartTimer(start);
                        }
                    },
                    {RequestStatusCode::NotFound});
        return;
    }
    DataRequest(&ChallengeRequests::RequestGetChallenge,
                [this](const client_data::challenge::records::ChallengeInfoDataContainer& challenge) {
                    if (auto* timer = socialLeagueChallengeTimer.Get()) {
                        timer->SetPrefix(LocalizationManager::Term("challenge/time_left"));
                        timer->StartTimer(challenge.EndTime());
                    }
                },
                {}, challengeId);
    if (button != nullptr) {
        button->SetEnabled(true);
        // Copies the id out of the optional, because the parameter is a reference that is no
        // longer valid when the button is pressed.
        toolkit::basics::UiEventExtensions::RefreshListener(button->buttonCallback, [id = *challengeId] {
            OpenPopup(SceneType::CHALLENGE, std::make_shared<Context>(id));
        });
    }
    // The rank depends on the tracker, not on the challenge id. Second place among 8 groups
    // replaces the placeholder with 2/8.
    DataRequest(&ChallengeRequests::RequestGetSocialChallengeInfo,
                [this](const client_data::challenge::social_league::SocialChallengeInfoDataContainer& info) {
                    SetText(currentRank, Fraction(info.MyGroupPlacement(), info.NumberOfParticipatingGroups()));
                },
                {}, trackerId.value_or(""));
}

// Removes what a member's view may have left on the shared widgets. The challenge button stays
// visible but is disabled and gets an empty listener, so it no longer holds the previous
// challenge's id. The rank is not touched here, as SetupCurrentGroup has already reset it.
void SocialGroupDataController::ClearPackAndChallenge() {
    Show(packContainer, false);
    Show(socialLeagueClaimButton, false);
    Show(socialLeagueChallengeButton, true);
    if (Button* button = socialLeagueChallengeButton.Get()) {
        button->SetEnabled(false);
        toolkit::basics::UiEventExtensions::RefreshListener(button->buttonCallback, [] {});
    }
    if (auto* timer = socialLeagueChallengeTimer.Get()) timer->SetTimerText("");
}

// Requests the group again to decide from its current member type. A visitor leaves at once, while
// a member or admin must confirm first.
void SocialGroupDataController::LeaveGroup() {
    DataRequest(&SocialLeagueRequests::RequestGetCurrentGroup,
                [](const Group& group) {
                    if (group.MyMemberType == SocialGroupMemberType::VISITOR) {
                        SocialLeagueRequests::RequestLeaveGroup([](RequestStatus) {});
                        return;
                    }
                    const auto popups = GenericPopupDialogManager::Instance();
                    if (!popups) return;
                    popups->OpenGenericConfirmPopup("social/leave_group", "social/leave_group_confirm", [] {
                        SocialLeagueRequests::RequestLeaveGroup([](RequestStatus) {});
                    });
                },
                {});
}

void SocialGroupDataController::ClaimPack() {
    SocialLeagueRequests::RequestRequestClaimSocialLeaguePack(
        [](RequestStatus status, SocialLeagueRequests::CardList cards,
           const SocialLeagueRequests::CardPackDataContainer& pack) {
            // InsufficientSpace is listed so that it gets past this check and is handled below
            // with its own popup. Other statuses that the policy turns down end here.
            if (!framework::core::status_policy::HandleRequestStatus(status, {RequestStatusCode::InsufficientSpace})) {
                return;
            }
            if (status.Code() == RequestStatusCode::InsufficientSpace) {
                if (const auto popups = GenericPopupDialogManager::Instance()) {
                    popups->OpenErrorPopup("error/header/not_enough_space", "error/content/sell_cards");
                }
                // The pack scene is not opened on this path, so the top bar is unlocked here
                // before returning.
                if (const auto topBar = shell::top_bar::TopBarDataController::Instance()) topBar->UnlockAll();
                return;
            }
            auto context = std::make_shared<Context>(pack.GUID());
            // The claim answer already contains the cards, so they are moved into the context and
            // passed to the opening scene together with the pack's GUID.
            context->Add(DataContextIdentifiers::PackOpening::ALREADY_OPENED_ITEMS(), std::move(cards));
            context->Add(DataContextIdentifiers::PackOpening::NO_PACK(), false);
            OpenPopup(SceneType::PACK_OPENING, std::move(context));
        });
}

}  // namespace game::screens::social
