/*
 * Builds the object tree of the group pages once and stores in the controller handles to the parts
 * it changes later. BuildGroupPages makes the find page and the current-group page, each filled by
 * Build functions that share small helpers for parts, columns, texts and buttons. Rows are not
 * built here: each list gets one inactive template, wired completely and then handed to a pool in
 * the controller. Taps run back into the controller through ActionButton. Child names and their
 * order matter, since the stacks lay parts out in that order and the tests find them by path.
 */
#include "game/screens/social/social_group_page.h"

#include <string>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/screens/social/social_group_data_controller.h"
#include "game/screens/social/social_screen_parts.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/shell/pages/content_page_root.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/charts/line_renderer.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/profile/profile_trophies.h"
#include "game/views/social/group_rows.h"
#include "game/views/team/jersey/team_emblem.h"

namespace game::screens::social {
namespace {

using parts::PoolOf;
using parts::kGap;
using parts::kRow;
using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using shell::localization::LocalizationManager;
using toolkit::buttons::PressReleasableAnimatedButton;
using toolkit::pools::ChildHierarchyModifier;
using toolkit::pools::ObjectPool;
using Action = void (SocialGroupDataController::*)();


// A child of `parent` in its column, `height` high.
SceneObject& Part(SceneObject& parent, std::string name, float height) {
    SceneObject& object = parent.CreateChild(std::move(name));
    LayoutRect::On(object);
    auto& size = *object.AddComponent<engine::LayoutSize>();
    // Minimum and preferred height are equal, so a stack is asked for exactly `height`; the width
    // is left to the parent.
    size.SetMinHeight(height);
    size.SetPreferredHeight(height);
    return object;
}

// Unlike Part, a column asks for no height of its own: it stacks its children kGap apart and
// stretches them to its width.
SceneObject& Column(SceneObject& parent, std::string name) {
    SceneObject& object = parent.CreateChild(std::move(name));
    LayoutRect::On(object).FillParent();
    auto& stack = *object.AddComponent<engine::VerticalStack>();
    stack.SetSpacing(kGap);
    stack.SetExpandsChildWidth(true);
    return object;
}

// `page` as a viewport whose column "Content" scrolls, as high as its
// children want: on a phone the current group is taller than the screen.
SceneObject& ScrollingColumn(SceneObject& page) {
    LayoutRect::On(page).FillParent();
    SceneObject& content = page.CreateChild("Content");
    LayoutRect& rect = LayoutRect::On(content);
    // Both anchors lie on the page's top edge and span its width, and the pivot is the top centre,
    // so the column keeps its top in place and grows downwards as rows are added.
    rect.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
    rect.SetPivot({0.5F, 1.0F});
    rect.SetSizeDelta({0.0F, 0.0F});
    auto& stack = *content.AddComponent<engine::VerticalStack>();
    stack.SetSpacing(kGap);
    stack.SetExpandsChildWidth(true);
    // Clear, for the pointer: a drag anywhere on the page scrolls it.
    page.AddComponent<engine::Image>()->SetColor({0.0F, 0.0F, 0.0F, 0.0F});
    // The scroll view moves this rect inside the page, so parts must go under the returned
    // "Content"; a child of the page itself would not scroll.
    page.AddComponent<toolkit::scroll::ScrollView>()->content = rect;
    return content;
}

engine::TextLabel& Text(SceneObject& parent, std::string name, float height = kRow) {
    return *Part(parent, std::move(name), height).AddComponent<engine::TextLabel>();
}

// The label and its localizer sit on the same object. The term is kept in the localizer, so the
// controller can later set a parameter such as the search text or a season.
shell::localization::LocalizedTermText& TermText(SceneObject& parent, std::string name, const char* term) {
    engine::TextLabel& label = Text(parent, std::move(name));
    auto& localized = *label.Object().AddComponent<shell::localization::LocalizedTermText>();
    localized.label = label;
    localized.term = term;
    return localized;
}

// A button without an action: a caller either adds one, as ActionButton does, or hands the button
// itself to a row or the controller. The caption is looked up once, when the button is built.
PressReleasableAnimatedButton& RowButton(SceneObject& parent, std::string name, const char* term) {
    auto& button = *toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), LocalizationManager::Term(term));
    LayoutRect::On(button.Object());
    auto& size = *button.Object().AddComponent<engine::LayoutSize>();
    size.SetPreferredWidth(200.0F);
    size.SetPreferredHeight(kRow);
    return button;
}

// A button of the page that runs `action` on the controller.
SceneObject& ActionButton(SceneObject& parent, std::string name, const char* term, SocialGroupDataController& group,
                          Action action) {
    PressReleasableAnimatedButton& button = RowButton(parent, std::move(name), term);
    // The callback holds a handle, not a reference, so a tap after the controller is gone finds
    // null and does nothing.
    button.buttonCallback.Add([self = Handle<SocialGroupDataController>(group), action] {
        if (SocialGroupDataController* live = self.Get()) (live->*action)();
    });
    return button.Object();
}

// An inactive row template under `rows`, and its pool.
template <class Row>
std::pair<SceneObject&, Row&> Template(SceneObject& rows, std::string name) {
    // The pair holds references, so the names a caller binds are the template itself, and parts
    // added through them belong to it. It is inactive so that it never shows as a row of its own.
    SceneObject& object = Part(rows, std::move(name), kRow);
    object.AddComponent<engine::HorizontalStack>()->SetSpacing(kGap);
    auto& row = *object.AddComponent<Row>();
    object.SetActive(false);
    return {object, row};
}

// Invitations, suggestions and search results share this row layout. The pool is made last, when
// every field of the template's row is wired, so that copies start out complete.
ObjectPool PreviewSection(SceneObject& section) {
    SceneObject& rows = Column(section, "Rows");
    auto [object, row] = Template<views::social::GroupPreview>(rows, "PreviewTemplate");
    row.groupNameText = Text(object, "NameText");
    row.groupCountText = Text(object, "CountText");
    row.collectedAmountText = Text(object, "CollectedText");
    row.visitButton = RowButton(object, "VisitButton", "social/visit");
    PressReleasableAnimatedButton& join = RowButton(object, "JoinButton", "challenge/join");
    row.joinButton = join;
    row.joinButtonText = Text(join.Object(), "JoinText");
    return PoolOf(object, rows);
}

void BuildFindGroupPage(SceneObject& page, SocialGroupDataController& group) {
    group.findGroupPage = page;
    group.searchButton = ActionButton(page, "SearchButton", "social/search", group, &SocialGroupDataController::SearchForGroup);
    group.clearSearchButton =
        ActionButton(page, "ClearSearchButton", "social/clear_search", group, &SocialGroupDataController::ClearSearch);
    ActionButton(page, "CreateGroupButton", "social/create_group", group, &SocialGroupDataController::OpenGroupCreator);

    SceneObject& invitations = Column(page, "Invitations");
    group.invitationContainer = invitations;
    group.inviteObjectPool = PreviewSection(invitations);
    SceneObject& suggestions = Column(page, "Suggestions");
    group.suggestionContainer = suggestions;
    group.suggestionObjectPool = PreviewSection(suggestions);
    SceneObject& search = Column(page, "Search");
    group.searchContainer = search;
    // Created before the rows, so the column places the search text above them.
    group.searchLocalize = TermText(search, "SearchText", SEARCH_RESULT_TERM);
    group.searchObjectPool = PreviewSection(search);
}

// The member template lies directly under "Members", without a "Rows" object between. Every row
// carries both admin buttons; which of them shows depends on the edit state and on the member.
void BuildMembers(SceneObject& page, SocialGroupDataController& group) {
    SceneObject& members = Column(page, "Members");
    auto [object, row] = Template<views::social::GroupMember>(members, "MemberTemplate");
    row.positionText = Text(object, "PositionText");
    row.userNameText = Text(object, "UserNameText");
    row.teamNameText = Text(object, "TeamNameText");
    row.bonusAmountText = Text(object, "BonusText");
    row.collectedAmountText = Text(object, "CollectedText");
    row.kickButton = RowButton(object, "KickButton", "social/kick");
    row.promoteButton = RowButton(object, "PromoteButton", "social/promote");
    SceneObject& admin = Part(object, "AdminIcon", kRow);
    admin.AddComponent<engine::Image>();
    row.adminIcon = admin;
    group.membersObjectPool = PoolOf(object, members);
}

void BuildTrophiesAndRecords(SceneObject& page, SocialGroupDataController& group) {
    // The header is a sibling of the list, not its parent, so hiding one leaves the other; whoever
    // hides the section must handle both.
    group.trophiesHeader = TermText(page, "TrophiesHeader", "social/trophies").Object();
    SceneObject& trophies = Column(page, "Trophies");
    group.trophyContainer = trophies;
    auto [trophy, trophyRow] = Template<views::profile::ProfileTrophy>(trophies, "TrophyTemplate");
    trophyRow.nameText = Text(trophy, "NameText");
    SceneObject& amount = Part(trophy, "Amount", kRow);
    trophyRow.amountContainer = amount;
    trophyRow.amountText = *amount.AddComponent<engine::TextLabel>();
    group.trophyObjectPool = PoolOf(trophy, trophies);

    group.recordsHeader = TermText(page, "RecordsHeader", "social/records").Object();
    SceneObject& records = Column(page, "Records");
    auto [record, recordRow] = Template<views::social::GroupRecord>(records, "RecordTemplate");
    recordRow.recordHeaderText = Text(record, "HeaderText");
    recordRow.valueText = Text(record, "ValueText");
    recordRow.teamNameText = Text(record, "TeamNameText");
    group.recordsObjectPool = PoolOf(record, records);
}

void BuildHistory(SceneObject& page, SocialGroupDataController& group) {
    // A fixed height without a stack: the children are placed by anchors. At a row height of 60 it
    // is 300 high, with the two season captions side by side in the lowest fifth (60) and the
    // chart above them (240).
    SceneObject& history = Part(page, "History", 5.0F * kRow);
    group.groupHistory = history;
    group.pastSeasonLocalize = TermText(history, "PastSeasonText", PAST_SEASON_TERM);
    LayoutRect::On(group.pastSeasonLocalize->Object()).SetAnchors({0.0F, 0.0F}, {0.5F, 0.2F});
    group.currentSeasonLocalize = TermText(history, "CurrentSeasonText", CURRENT_SEASON_TERM);
    LayoutRect::On(group.currentSeasonLocalize->Object()).SetAnchors({0.5F, 0.0F}, {1.0F, 0.2F});
    SceneObject& chart = history.CreateChild("Chart");
    LayoutRect::On(chart).SetAnchors({0.0F, 0.2F}, {1.0F, 1.0F});
    SceneObject& line = chart.CreateChild("Line");
    LayoutRect::On(line).FillParent();
    group.historyLines = *line.AddComponent<toolkit::charts::LineRenderer>();
    // The marker template lies under "Chart", which the line fills as well. A point of the unit
    // square therefore means the same place for both, and a marker set to anchor (0.5, 1) sits on
    // the line's point (0.5, 1).
    SceneObject& marker = chart.CreateChild("PlacementTemplate");
    LayoutRect::On(marker).SetSizeDelta({kRow, kRow});
    auto& placement = *marker.AddComponent<views::social::GroupHistoryPlacement>();
    SceneObject& placementText = marker.CreateChild("PlacementText");
    LayoutRect::On(placementText).FillParent();
    placement.placementText = *placementText.AddComponent<engine::TextLabel>();
    SceneObject& crown = marker.CreateChild("Crown");
    LayoutRect::On(crown).FillParent();
    placement.crownImage = *crown.AddComponent<engine::Image>();
    marker.SetActive(false);
    // Ordered, so the markers follow the order of the points as children; the history test
    // compares the two by index.
    group.placementObjectPool = ObjectPool(&marker, &chart, 0, ChildHierarchyModifier::ORDERED);
}

void BuildPackAndChallenge(SceneObject& page, SocialGroupDataController& group) {
    group.currentRank = Text(page, "Rank");
    SceneObject& pack = Part(page, "Pack", 2.0F * kRow);
    pack.AddComponent<engine::VerticalStack>()->SetExpandsChildWidth(true);
    group.packContainer = pack;
    group.packNameText = Text(pack, "PackName");
    group.packProgressText = Text(pack, "PackProgress");
    group.packProgressProgressBar = *Part(pack, "PackBar", kGap).AddComponent<engine::Slider>();
    // These two come from RowButton, so no action is attached here; the controller receives the
    // buttons themselves, not just their objects as with ActionButton.
    group.socialLeagueChallengeButton = RowButton(page, "ChallengeButton", "social/challenge");
    group.socialLeagueClaimButton = RowButton(page, "ClaimButton", "social/claim");
    engine::TextLabel& timerText = Text(page, "ChallengeTimer");
    // The timer sits on its label's object and writes into that label.
    auto& timer = *timerText.Object().AddComponent<toolkit::timer_display::TimerDisplay>();
    timer.TextElement = timerText;
    group.socialLeagueChallengeTimer = timer;
}

void BuildCurrentGroupPage(SceneObject& viewport, SocialGroupDataController& group) {
    // The page handle is the viewport, while all parts go under its scrolling column; switching
    // the viewport switches everything in it.
    group.currentGroupPage = viewport;
    SceneObject& page = ScrollingColumn(viewport);
    SceneObject& header = Part(page, "Header", 2.0F * kRow);
    header.AddComponent<engine::HorizontalStack>()->SetSpacing(kGap);
    auto& groupHeader = *header.AddComponent<views::social::GroupHeader>();
    groupHeader.groupNameText = Text(header, "NameText");
    groupHeader.collectedAmountText = Text(header, "CollectedText");
    group.groupHeader = groupHeader;

    SceneObject& admin = Part(page, "Admin", kRow);
    admin.AddComponent<engine::HorizontalStack>()->SetSpacing(kGap);
    group.adminContainer = admin;
    // Both "done" buttons lead back to the default state. All four have handles because the set
    // that shows changes with the mode.
    group.kickButton = ActionButton(admin, "KickButton", "social/kick", group, &SocialGroupDataController::SetKickState);
    group.kickDoneButton =
        ActionButton(admin, "KickDoneButton", "general/done", group, &SocialGroupDataController::SetDefaultState);
    group.promoteButton =
        ActionButton(admin, "PromoteButton", "social/promote", group, &SocialGroupDataController::SetPromoteState);
    group.promoteDoneButton =
        ActionButton(admin, "PromoteDoneButton", "general/done", group, &SocialGroupDataController::SetDefaultState);

    // The order of these calls is the order of the sections from top to bottom.
    BuildMembers(page, group);
    group.InviteObject =
        ActionButton(page, "InviteButton", "social/invite", group, &SocialGroupDataController::OpenTeamGroupInvite);
    ActionButton(page, "LeaveButton", "social/leave_group", group, &SocialGroupDataController::LeaveGroup);
    ActionButton(page, "SettingsButton", "social/group_settings", group, &SocialGroupDataController::OpenGroupSettings);
    BuildTrophiesAndRecords(page, group);
    BuildHistory(page, group);
    BuildPackAndChallenge(page, group);
}

}  // namespace

void BuildGroupPages(SceneObject& parent, SocialGroupDataController& group) {
    SceneObject& pages = parent.CreateChild("GroupPages");
    LayoutRect::On(pages).FillParent();
    // The find page must be created first: it is page 0 and the current group page 1.
    BuildFindGroupPage(Column(pages, "FindGroupPage"), group);
    BuildCurrentGroupPage(pages.CreateChild("CurrentGroupPage"), group);
    group.groupContentPageRoot = *pages.AddComponent<shell::pages::ContentPageRoot>();

    // A child of `parent`, beside "GroupPages", so that the page root has just its two pages as
    // children.
    SceneObject& emblem = parent.CreateChild("GroupEmblem");
    LayoutRect::On(emblem).SetSizeDelta({200.0F, 200.0F});
    emblem.AddComponent<engine::Image>();
    emblem.SetActive(false);
    group.groupEmblemTemplate = emblem;
}

}  // namespace game::screens::social
