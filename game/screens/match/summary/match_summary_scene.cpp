/*
 * Builds the match summary's object tree under one root and wires its widgets to the controllers
 * on that root. The two controllers come first, because the later steps store pages, comment rows
 * and the replay button in their fields. The three pages are then made and handed to the tab
 * builders, which fill them and may add further controllers to the same root. The scroll snap
 * links the pages, the markers and the overview. Ownership stays with the scene tree, and what the
 * controllers and callbacks keep are references into it.
 */
#include "game/screens/match/summary/match_summary_scene.h"

#include <string>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/match/comments/match_summary_comments_data_controller.h"
#include "game/screens/match/summary/match_summary_data_controller.h"
#include "game/screens/match/summary/match_summary_events_rating_scene.h"
#include "game/screens/match/summary/match_summary_stats_scene.h"
#include "game/screens/match/summary/match_summary_overview_scene.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/scene_building/scene_building.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/views/match/summary/match_summary_widgets.h"

namespace game::screens::match::summary {

namespace {

using engine::Color;
using engine::Handle;
using engine::SceneObject;
using engine::Vector2;
using toolkit::scene_building::Area;
using toolkit::scene_building::Fill;
using toolkit::scene_building::Text;
using toolkit::buttons::PressReleasableAnimatedButton;

// The handler is a pointer to a member function of the controller, so one template serves Close
// and PlayAgain alike. The anchors are fractions of the parent, and the zero size delta makes the
// button exactly as large as its anchored area.
template <class Handler>
PressReleasableAnimatedButton& Button(SceneObject& parent, std::string name, std::string label, Vector2 min,
                                      Vector2 max, MatchSummaryDataController& controller, Handler handler) {
    PressReleasableAnimatedButton& button =
        *toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), std::move(label));
    auto& rect = engine::LayoutRect::On(button.Object());
    rect.SetAnchors(min, max);
    rect.SetSizeDelta({0.0F, 0.0F});
    // The lambda holds a handle instead of a reference, so a press that comes after the controller
    // is gone does nothing.
    button.buttonCallback.Add(controller, [self = Handle<MatchSummaryDataController>(controller), handler] {
        if (MatchSummaryDataController* live = self.Get()) (live->*handler)();
    });
    return button;
}

// One page of the scroller, as wide as the viewport.
SceneObject& Page(SceneObject& content, std::string name, float width, float height) {
    // The size is given as a preferred size because the page sits in the content's horizontal
    // stack, which places its children itself.
    SceneObject& page = content.CreateChild(std::move(name));
    auto* size = page.AddComponent<engine::LayoutSize>();
    size->SetPreferredWidth(width);
    size->SetPreferredHeight(height);
    Fill(page, Color{0.1F, 0.12F, 0.18F, 1.0F});
    return page;
}

}  // namespace

void BuildMatchSummaryScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The root is inactive before the first component is added and is still inactive when this
    // function returns. The tree is therefore complete before the caller activates it, and moving
    // this line down would let components wake with half their fields unset.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    engine::LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    auto& controller = *root.AddComponent<MatchSummaryDataController>();
    auto& comments = *root.AddComponent<comments::MatchSummaryCommentsDataController>();

    SceneObject& background = root.CreateChild("Background");
    engine::LayoutRect::On(background).FillParent();
    Fill(background, Color{0.06F, 0.08F, 0.12F, 1.0F});

    // The pages: overview and events, ratings, statistics.
    constexpr float PAGE_WIDTH = 360.0F;
    constexpr float PAGE_HEIGHT = 420.0F;
    SceneObject& viewport = Area(root, "Pages", {0.0F, 0.3F}, {1.0F, 0.92F});
    SceneObject& content = viewport.CreateChild("Content");
    auto& contentRect = engine::LayoutRect::On(content);
    // The content is pinned to the viewport's left edge over its full height with no width of its
    // own. With the pivot on the left edge, added width extends to the right.
    contentRect.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
    contentRect.SetPivot({0.0F, 0.5F});
    contentRect.SetSizeDelta({0.0F, 0.0F});
    content.AddComponent<engine::HorizontalStack>()->SetAlignment(engine::ChildAlignment::MIDDLE_LEFT);
    auto& view = *viewport.AddComponent<toolkit::scroll::ScrollView>();
    view.content = contentRect;
    view.horizontal = true;
    view.vertical = false;
    auto& snap = *viewport.AddComponent<toolkit::scroll::ScrollSnap>();
    snap.scrollView = Handle<toolkit::scroll::ScrollView>(view);
    // Creation order is the order in the stack, so these three calls decide which page comes
    // first.
    controller.statsPage = Page(content, "StatsPage", PAGE_WIDTH, PAGE_HEIGHT);
    controller.playerRatingPage = Page(content, "PlayerRatingPage", PAGE_WIDTH, PAGE_HEIGHT);
    controller.playerStatsPage = Page(content, "PlayerStatsPage", PAGE_WIDTH, PAGE_HEIGHT);
    controller.scrollSnap = Handle<toolkit::scroll::ScrollSnap>(snap);
    // The field names do not match the tabs one to one: statsPage takes the events and the
    // overview, while the statistics tab goes into playerStatsPage.
    BuildMatchSummaryEventsTab(root, *controller.statsPage.Get());
    BuildMatchSummaryRatingTab(root, *controller.playerRatingPage.Get());
    BuildMatchSummaryStats(root, *controller.playerStatsPage.Get());
    BuildMatchSummaryOverview(root, *controller.statsPage, snap);

    // The markers switch the tabs: each snaps to its page when pressed.
    SceneObject& paginator = Area(root, "Paginator", {0.3F, 0.26F}, {0.7F, 0.3F});
    paginator.AddComponent<engine::HorizontalStack>()->SetAlignment(engine::ChildAlignment::MIDDLE_CENTER);
    // Only the holder is switched off. The marker keeps its own active flag and stays hidden
    // through its parent.
    SceneObject& templates = root.CreateChild("Templates");
    templates.SetActive(false);
    SceneObject& marker = templates.CreateChild("Marker");
    auto& markerSize = *marker.AddComponent<engine::LayoutSize>();
    markerSize.SetPreferredWidth(16.0F);
    markerSize.SetPreferredHeight(16.0F);
    auto& markerImage = *marker.AddComponent<engine::Image>();
    auto& markerButton = *marker.AddComponent<toolkit::scroll::SnapButton>();
    markerButton.scrollSnap = Handle<toolkit::scroll::ScrollSnap>(snap);
    markerButton.graphic = Handle<engine::Graphic>(markerImage);
    snap.paginatorTemplate = marker;
    snap.paginatorParent = paginator;
    snap.markerActiveColor = Color{1.0F, 1.0F, 1.0F, 1.0F};

    // The comments beside the pages.
    SceneObject& panel = Area(root, "Comments", {0.05F, 0.1F}, {0.95F, 0.25F});
    comments.matchCommentsContainer = panel;
    // With 4 rows the height is 0.25, so Row0 spans 0.75 to 1.0 and Row3 spans 0.0 to 0.25. Rows
    // are appended from the top down, which keeps a row's index in matchComments equal to the
    // number in its name.
    const float rowHeight = 1.0F / MATCH_SUMMARY_COMMENT_ROWS;
    for (int i = 0; i < MATCH_SUMMARY_COMMENT_ROWS; ++i) {
        const float top = 1.0F - rowHeight * static_cast<float>(i);
        SceneObject& rowObject = Area(panel, "Row" + std::to_string(i), {0.0F, top - rowHeight}, {1.0F, top});
        auto& row = *rowObject.AddComponent<views::match::summary::MatchSummaryMatchComment>();
        row.signText = *Text(rowObject, "Sign", {0.0F, 0.0F}, {0.08F, 1.0F}, 12.0F);
        row.commentText = *Text(rowObject, "Text", {0.1F, 0.0F}, {1.0F, 1.0F}, 12.0F);
        comments.matchComments.emplace_back(row);
    }

    PressReleasableAnimatedButton& playAgain =
        Button(root, "PlayAgainButton", "Play again", {0.55F, 0.01F}, {0.95F, 0.08F}, controller, &MatchSummaryDataController::PlayAgain);
    // The controller gets the button's object because the button starts hidden and has to be shown
    // from elsewhere. Close is visible from the start, so nothing keeps a reference to it.
    controller.playAgainButton = playAgain.Object();
    playAgain.Object().SetActive(false);
    Button(root, "CloseButton", "Close", {0.05F, 0.01F}, {0.45F, 0.08F}, controller, &MatchSummaryDataController::Close);
}

}  // namespace game::screens::match::summary
