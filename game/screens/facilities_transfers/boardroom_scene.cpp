/*
 * Builds the boardroom popup's object tree and hands the controller a handle to each part it later
 * fills. The scene function makes the root, the controller and the panel first, then passes the
 * controller to helpers that add one section and store its handles at once. Rows and toggles exist
 * here as inactive templates; the controller gets the template together with the parent under
 * which copies belong. Bar sizes, texts and graph points are left for the controller to set, and
 * the root is activated as the last step.
 */
#include "game/screens/facilities_transfers/boardroom_scene.h"

#include <string>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "game/screens/facilities_transfers/boardroom_data_controller.h"
#include "game/screens/facilities_transfers/facility_scene_parts.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/charts/line_graph.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/views/facilities/boardroom_views.h"

namespace game::screens::facilities_transfers {
namespace {

using engine::Handle;
using engine::SceneObject;

// Used both for the list rows and for the amount text under a bar, so changing it alters the lists
// and the columns together.
constexpr float kBoardroomRowHeight = 24.0F;
// Also colors the bank-balance line and the selected span toggle, so a change here reaches the
// graph too.
constexpr engine::Color kIncomeColor{0.24F, 0.79F, 0.49F, 1.0F};
constexpr engine::Color kExpensesColor{0.94F, 0.25F, 0.25F, 1.0F};

// A list part with its inactive row template, the rows stacked from the top.
SceneObject& AddRows(SceneObject& parent, std::string name, std::string templateName, Anchors anchors) {
    // The template's parent is the stack itself, so callers need just the returned row: they get
    // the root for the copies from its Parent().
    SceneObject& rows = AddPart(parent, std::move(name), anchors);
    auto& stack = *rows.AddComponent<engine::VerticalStack>();
    // The stack takes each child's height from its layout, which is why the template carries a
    // LayoutSize with a preferred height.
    stack.SetControlsChildHeight(true);
    SceneObject& row = AddPart(rows, std::move(templateName));
    row.SetActive(false);
    auto& size = *row.AddComponent<engine::LayoutSize>();
    size.SetPreferredHeight(kBoardroomRowHeight);
    size.SetPreferredWidth(kScreenWidth);
    return row;
}

// One column: its flexible width on the column, its height on the bar.
void AddColumn(SceneObject& columns, const char* name, engine::Color color, Handle<engine::LayoutSize>& width,
               Handle<engine::LayoutSize>& height, Handle<engine::TextLabel>& amount) {
    // The two handles point at different objects on purpose: the width belongs to the whole
    // column, the height to the bar alone, so a short bar doesn't squeeze its amount text.
    SceneObject& column = AddPart(columns, name);
    width = *column.AddComponent<engine::LayoutSize>();
    auto& stack = *column.AddComponent<engine::VerticalStack>();
    // The bar and its amount sit at the column's bottom, so a growing bar rises upwards. With
    // shares of 0.01 and 0.99 the bars are 3 and 297 high over the same base.
    stack.SetAlignment(engine::ChildAlignment::LOWER_CENTER);
    stack.SetControlsChildHeight(true);
    stack.SetExpandsChildWidth(true);
    engine::Image& bar = AddImage(column, "Bar", {});
    bar.SetColor(color);
    height = *bar.Object().AddComponent<engine::LayoutSize>();
    engine::TextLabel& text = AddText(column, "Amount", {});
    // A fixed preferred height keeps the text's line the same in both columns, so the bars start
    // at one level.
    text.Object().AddComponent<engine::LayoutSize>()->SetPreferredHeight(kBoardroomRowHeight);
    amount = text;
}

// The horizontal anchors meet end to end from 0.0 to 1.0: widening one field means moving its
// neighbor's edge as well. The view component holds the text handles, so it must be on the
// template for its copies to have it.
void BuildContractTemplate(SceneObject& row, BoardroomFacilityDataController& controller) {
    auto& view = *row.AddComponent<views::facilities::ExpiringContractObject>();
    view.nameText = AddText(row, "Name", {0.0F, 0.0F, 0.3F, 1.0F});
    view.nationalityText = AddText(row, "Nationality", {0.3F, 0.0F, 0.4F, 1.0F});
    view.ageText = AddText(row, "Age", {0.4F, 0.0F, 0.5F, 1.0F});
    view.playingPositionsText = AddText(row, "Positions", {0.5F, 0.0F, 0.65F, 1.0F});
    view.averageSkillText = AddText(row, "Skill", {0.65F, 0.0F, 0.75F, 1.0F});
    view.contractDurationTimer = AddTimerText(row, "Timer", {0.75F, 0.0F, 0.9F, 1.0F});
    view.salaryText = AddText(row, "Salary", {0.9F, 0.0F, 1.0F, 1.0F});
    controller.expiringContractTemplate = row;
    controller.expiringContractRoot = *row.Parent();
}

// Here the fields are created in another order than they appear: by their anchors the row reads
// name, time, date, amount from left to right.
void BuildEntryTemplate(SceneObject& row, BoardroomFacilityDataController& controller) {
    auto& view = *row.AddComponent<views::facilities::TransactionLogEntry>();
    view.amountText = AddText(row, "Amount", {0.7F, 0.0F, 1.0F, 1.0F});
    view.transactionNameText = AddText(row, "Name", {0.0F, 0.0F, 0.4F, 1.0F});
    view.timeStampText = AddText(row, "Time", {0.4F, 0.0F, 0.55F, 1.0F});
    view.dateText = AddText(row, "Date", {0.55F, 0.0F, 0.7F, 1.0F});
    controller.transactionLogEntryTemplate = row;
    controller.transactionLogEntryRoot = *row.Parent();
}

void BuildGraph(SceneObject& graph, BoardroomFacilityDataController& controller) {
    // The container is the whole graph part with toggles, axis and chart, so hiding it hides all
    // three at once.
    controller.bankHistoryGraphContainer = graph;
    SceneObject& toggles = AddPart(graph, "Toggles", {0.0F, 0.85F, 1.0F, 1.0F});
    toggles.AddComponent<engine::HorizontalStack>()->SetExpandsChildWidth(true);
    auto& group = *toggles.AddComponent<toolkit::toggles::PressReleasableAnimatedToggleGroup>();
    // One span has to stay chosen, since the chart draws the points of the chosen span.
    group.requireActiveToggle = true;
    controller.bankHistoryGraphToggles = group;
    SceneObject& toggle = toolkit::buttons::BuildGenericRoundedButton(toggles, "ToggleTemplate", "")->Object();
    toggle.SetActive(false);
    auto& look = *toggle.AddComponent<toolkit::toggles::PressReleasableAnimatedToggle>();
    // The toggle colors the button's own background image, so the button must be built before this
    // lookup.
    look.toggleGraphic = toggle.GetComponent<engine::Image>();
    look.onColor = kIncomeColor;
    controller.graphToggleTemplate = toggle;
    controller.graphToggleRoot = toggles;

    SceneObject& axisObject = AddPart(graph, "Axis", {0.0F, 0.0F, 0.15F, 0.85F});
    auto& axis = *axisObject.AddComponent<toolkit::charts::GraphVerticalAxis>();
    const std::pair<const char*, Anchors> labels[] = {{"Low", {0.0F, 0.0F, 1.0F, 0.1F}},
                                                      {"Middle", {0.0F, 0.45F, 1.0F, 0.55F}},
                                                      {"High", {0.0F, 0.9F, 1.0F, 1.0F}}};
    // The labels go in from bottom to top, and their order in the list is the order in which the
    // axis finds them.
    for (const auto& [name, anchors] : labels) axis.labels.emplace_back(AddText(axisObject, name, anchors));
    controller.bankHistoryGraphVerticalAxis = axis;

    auto& chart = *AddPart(graph, "Chart", {0.15F, 0.0F, 1.0F, 0.85F}).AddComponent<toolkit::charts::LineGraph>();
    chart.lineColor = kIncomeColor;
    // The chart is linked to its axis here, while the controller keeps its own handle to the same
    // axis.
    chart.verticalAxis = axis;
    controller.bankHistoryGraph = chart;
}

}  // namespace

void BuildBoardroomFacilityScene(engine::Scene& scene) {
    SceneObject& root = AddPopupRoot(scene, BOARDROOM_SORT_ORDER);
    auto& controller = *root.AddComponent<BoardroomFacilityDataController>();
    // The sections below divide the panel's height without gaps: graph to 0.3, transactions to
    // 0.45, contracts to 0.62, columns to 0.88, verdict to 1.0. Moving one edge means moving the
    // one that meets it.
    SceneObject& panel = AddPopupPanel(root, kScreenWidth, kScreenHeight);

    controller.incomeExpensesRatioCommentText = AddText(panel, "Verdict", {0.0F, 0.88F, 0.85F, 1.0F});
    SceneObject& columns = AddPart(panel, "Columns", {0.0F, 0.62F, 1.0F, 0.88F});
    auto& stack = *columns.AddComponent<engine::HorizontalStack>();
    stack.SetAlignment(engine::ChildAlignment::LOWER_LEFT);
    AddColumn(columns, "Income", kIncomeColor, controller.expectedSeasonIncomeWidth, controller.expectedSeasonIncomeHeight,
              controller.expectedSeasonIncomeText);
    AddColumn(columns, "Expenses", kExpensesColor, controller.expectedSeasonExpensesWidth,
              controller.expectedSeasonExpensesHeight, controller.expectedSeasonExpensesText);

    SceneObject& contracts = AddPart(panel, "ExpiringContracts", {0.0F, 0.45F, 1.0F, 0.62F});
    // The container is the outer part, not the "Rows" inside it, so the section can be hidden
    // without touching the pool's parent.
    controller.expiringContractsContainer = contracts;
    BuildContractTemplate(AddRows(contracts, "Rows", "ContractTemplate", {}), controller);
    BuildEntryTemplate(AddRows(panel, "Transactions", "EntryTemplate", {0.0F, 0.3F, 1.0F, 0.45F}), controller);
    BuildGraph(AddPart(panel, "Graph", {0.0F, 0.0F, 1.0F, 0.3F}), controller);

    AddPopupCloseButton(panel);
    // Comes after the controller's handles have been filled, so that code run on activation finds
    // them set.
    root.SetActive(true);
}

}  // namespace game::screens::facilities_transfers
