/*
 * Builds three popups of the transfer facility entirely in code: the facility itself with its
 * market, scouts and watch list pages, the search filter popup, and the popup for sending a scout.
 * Each scene function adds its controllers to a popup root, and the page builders then create the
 * widgets and store them in the controllers' fields. Control flows back through button callbacks,
 * which call controller methods through handles. Lists are prepared as a hidden row template plus
 * a parent for the rows, and both go to the controller. Each root is activated last, once the
 * fields have been filled.
 */
#include "game/screens/facilities_transfers/transfer_scenes.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/widgets/button.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/facilities_transfers/facility_scene_parts.h"
#include "game/screens/facilities_transfers/facility_scenes.h"
#include "game/screens/facilities_transfers/transfer_data_controller.h"
#include "game/screens/facilities_transfers/transfer_scout_data_controller.h"
#include "game/screens/facilities_transfers/transfer_search_data_controller.h"
#include "game/screens/facilities_transfers/transfer_watch_list_data_controller.h"
#include "game/screens/squad/skill_selection_data_controller.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/sliders/range_slider.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/views/facilities/facility_views.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/simple/simple_player.h"
#include "game/views/transfer/filter_views.h"
#include "game/views/transfer/player_auction_item.h"
#include "game/views/transfer/scout_views.h"

namespace game::screens::facilities_transfers {
namespace {

using engine::Handle;
using engine::SceneObject;
using shell::localization::LocalizationManager;
using AnimatedButton = toolkit::buttons::PressReleasableAnimatedButton;
using Market = TransferDataController;
using Search = TransferSearchForPlayersDataController;
using Scouts = TransferScoutDataController;
using SendScout = TransferSendScoutDataController;
using WatchList = TransferWatchListDataController;

// The facility's tabs, in page order.
constexpr int kScoutsTab = 1;

// Base height that the other rows scale from: recommended cards use 3 times it (120), scout slots
// 1.5 times (60) and skill filter rows 0.8 times (32).
constexpr float kTransferRowHeight = 40.0F;
constexpr engine::Color kEnabledText{1.0F, 1.0F, 1.0F, 1.0F};
// Same white as the enabled text; only the alpha drops, so a disabled label fades without changing
// hue.
constexpr engine::Color kDisabledText{1.0F, 1.0F, 1.0F, 0.35F};
constexpr engine::Color kToggleOn{0.24F, 0.79F, 0.49F, 1.0F};
constexpr engine::Color kToggleOff{1.0F, 1.0F, 1.0F, 0.15F};

// Callers name the controller type explicitly, as in Button<Market>, because a lambda argument
// cannot be used to deduce Controller through std::function. Anchors are fractions of the parent
// in the order left, bottom, right, top, and are regrouped here into a lower-left and an
// upper-right corner.
template <class Controller>
AnimatedButton& Button(SceneObject& parent, std::string name, std::string text, Anchors anchors, Controller& controller,
                       std::function<void(Controller&)> operation) {
    auto& button = *toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), std::move(text));
    engine::LayoutRect::On(button.Object()).SetAnchors({anchors.left, anchors.bottom}, {anchors.right, anchors.top});
    // An empty operation, passed as {}, adds no callback at all. The tabs and the buy-now button
    // rely on this, since their button is handed to a tab bar or controller instead.
    if (operation) {
        // The callback keeps a handle rather than a reference, so a click that arrives after the
        // controller is gone finds null and does nothing.
        button.buttonCallback.Add([self = Handle<Controller>(controller), operation = std::move(operation)] {
            if (Controller* live = self.Get()) operation(*live);
        });
    }
    return button;
}

// The controller serves only as a lifetime guard here: the lambda ignores it, but the click is
// dropped once it no longer exists. The popup is closed through the transition manager, and
// nothing happens if there is no instance.
template <class Controller>
void CloseButton(SceneObject& panel, Controller& controller) {
    Button<Controller>(panel, "CloseButton", "X", {0.88F, 0.94F, 1.0F, 1.0F}, controller, [](Controller&) {
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
    });
}

// Requires a child called "Label" that carries a TextLabel; both lookups are dereferenced
// unchecked, so use this only on buttons made by a builder that adds one.
engine::TextLabel& ButtonText(AnimatedButton& button) {
    return *button.Object().FindChild("Label")->GetComponent<engine::TextLabel>();
}

// "Rows" stacked under `list` and the hidden row template "RowTemplate" of an
// auction row, a button that opens its player.
views::transfer::PlayerAuctionItem& AuctionRows(SceneObject& list, bool horizontal, bool withEmblem) {
    // The name "Rows" is part of the contract: callers fetch this object again with
    // FindChild("Rows") to use it as the parent of the list's rows.
    SceneObject& rows = AddPart(list, "Rows");
    if (horizontal) {
        rows.AddComponent<engine::HorizontalStack>();
    } else {
        rows.AddComponent<engine::VerticalStack>();
    }
    // The template is a sibling of "Rows", not a child, so the stack does not lay it out and code
    // that empties "Rows" leaves it alone.
    SceneObject& row = AddPart(list, "RowTemplate");
    row.SetActive(false);
    auto* size = row.AddComponent<engine::LayoutSize>();
    // A horizontal list shows cards 120 high and a third of the screen wide, so three fit side by
    // side. A vertical list shows rows 40 high across the full width.
    size->SetPreferredHeight(horizontal ? 3.0F * kTransferRowHeight : kTransferRowHeight);
    size->SetPreferredWidth(horizontal ? kScreenWidth / 3.0F : kScreenWidth);
    row.AddComponent<engine::Image>()->SetColor({1.0F, 1.0F, 1.0F, 0.08F});
    row.AddComponent<engine::Button>();
    auto& item = *row.AddComponent<views::transfer::PlayerAuctionItem>();
    // This is the bottom edge of the six texts from nationality to potential. At 0.5 they keep to
    // the upper half of a card, which frees the lower left for the emblem; at 0 they use the whole
    // row height.
    const float top = horizontal ? 0.5F : 0.0F;
    item.nationalityText = AddText(row, "Nationality", {0.0F, top, 0.1F, 1.0F});
    item.nameText = AddText(row, "Name", {0.1F, top, 0.4F, 1.0F});
    item.positionText = AddText(row, "Position", {0.4F, top, 0.5F, 1.0F});
    item.averageSkillText = AddText(row, "AverageSkill", {0.5F, top, 0.6F, 1.0F});
    item.ageText = AddText(row, "Age", {0.6F, top, 0.68F, 1.0F});
    item.potentialText = AddText(row, "Potential", {0.68F, top, 0.78F, 1.0F});
    // Price, bids, timer and buy-now mark do not depend on the layout: the price takes the upper
    // half of the right end, with bids (0.78 to 0.9) and the mark (0.9 to 1) below it.
    item.priceText = AddText(row, "Price", {0.78F, 0.5F, 1.0F, 1.0F});
    item.bidAmountText = AddText(row, "Bids", {0.78F, 0.0F, 0.9F, 0.5F});
    // The timer component sits on the same object as its label, which is why the next line can
    // fetch the TextLabel from the timer's own object.
    auto& timer = *AddText(row, "Timer", {0.5F, 0.0F, 0.78F, 0.5F}).Object().AddComponent<toolkit::timer_display::TimerDisplay>();
    timer.TextElement = *timer.Object().GetComponent<engine::TextLabel>();
    item.bidTimer = timer;
    item.expressBuyImage = AddImage(row, "BuyNow", {0.9F, 0.0F, 1.0F, 0.5F}).Object();
    // Without an emblem the item's playerEmblem is never assigned, as in the market's result rows,
    // so code that fills a row must allow for it being empty.
    if (withEmblem) {
        SceneObject& card = AddPart(row, "Emblem", {0.0F, 0.0F, 0.5F, 0.5F});
        auto& emblem = *card.AddComponent<views::player::PlayerEmblem>();
        SceneObject& figure = AddPart(card, "SimplePlayer");
        auto& simple = *figure.AddComponent<views::player::SimplePlayer>();
        simple.playerNameText = AddText(figure, "NameText", {});
        emblem.simplePlayer = simple;
        emblem.positionText = AddText(card, "PositionText", {});
        item.playerEmblem = emblem;
    }
    return item;
}

// The handler comes in as a pointer to a Market member and is called on the live controller at
// click time. Each button is one sixth of the bar wide, so a left of 4/6 gives a button from 4/6
// to 5/6.
views::facilities::LocalizedLabel& SortButton(SceneObject& sorting, const char* name, const char* term, float left,
                                              Market& market, void (Market::*clicked)()) {
    AnimatedButton& button = Button<Market>(sorting, name, "", {left, 0.0F, left + 1.0F / 6.0F, 1.0F}, market,
                                            [clicked](Market& m) { (m.*clicked)(); });
    // The button starts with an empty text. The localized label is added to the same "Label"
    // object and writes the text, so label and term must both be set before Localize() is called.
    auto& label = *button.Object().FindChild("Label")->AddComponent<views::facilities::LocalizedLabel>();
    label.label = ButtonText(button);
    label.term = term;
    label.Localize();
    return label;
}

// The page is cut into horizontal bands, given as fractions of its height: recommended players
// from 0.62 to 0.82, sort buttons from 0.56 to 0.61, results from 0.1 to 0.56, and paging, search
// and scout buttons from 0.04 to 0.1. Moving one band means adjusting its neighbours.
void BuildMarketPage(SceneObject& page, Market& market) {
    SceneObject& recommended = AddPart(page, "Recommended", {0.0F, 0.62F, 1.0F, 0.82F});
    market.recommendedPlayersLayout = recommended;
    views::transfer::PlayerAuctionItem& recommendedRow = AuctionRows(recommended, true, true);
    market.recommendedPlayerTemplate = recommendedRow.Object();
    // AuctionRows returns only the template item, so the row parent is looked up by name; this
    // works only after that call has created it.
    market.recommendedPlayersParent = *recommended.FindChild("Rows");

    SceneObject& sorting = AddPart(page, "Sorting", {0.0F, 0.56F, 1.0F, 0.61F});
    // The six sort labels are kept in separate controller fields, so each button must be paired
    // with both its own field and its own handler.
    market.ageSortLabel = SortButton(sorting, "AgeSort", "transfersorting/age", 0.0F, market, &Market::AgeSortingClicked);
    market.playingPositionSortLabel = SortButton(sorting, "PositionSort", "transfersorting/playing_position",
                                                 1.0F / 6.0F, market, &Market::PlayingPositionSortingClicked);
    market.overallSkillSortLabel = SortButton(sorting, "SkillSort", "transfersorting/average_skill", 2.0F / 6.0F,
                                              market, &Market::OverallSkillSortingClicked);
    market.potentialSortLabel = SortButton(sorting, "PotentialSort", "transfersorting/potential_skill", 3.0F / 6.0F,
                                           market, &Market::PotentialSortingClicked);
    market.priceSortLabel = SortButton(sorting, "PriceSort", "transfersorting/last_bid_price", 4.0F / 6.0F, market,
                                       &Market::PriceSortingClicked);
    market.endTimeSortLabel = SortButton(sorting, "EndTimeSort", "transfersorting/end_time", 5.0F / 6.0F, market,
                                         &Market::EndTimeSortingClicked);

    SceneObject& results = AddPart(page, "Results", {0.0F, 0.1F, 1.0F, 0.56F});
    market.resultsHighlightArea = results;
    views::transfer::PlayerAuctionItem& resultRow = AuctionRows(results, false, false);
    market.resultTemplate = resultRow.Object();
    market.resultsParent = *results.FindChild("Rows");

    AnimatedButton& previous = Button<Market>(page, "PreviousButton", "<", {0.0F, 0.04F, 0.2F, 0.1F}, market,
                                              [](Market& m) { m.PreviousPage(); });
    // The controller receives the plain engine button found on the same object, not the animated
    // wrapper, and the label separately, since the text colour is a property of the label.
    market.previousButton = *previous.Object().GetComponent<engine::Button>();
    market.previousButtonText = ButtonText(previous);
    market.pageText = AddText(page, "PageText", {0.2F, 0.04F, 0.4F, 0.1F});
    AnimatedButton& next = Button<Market>(page, "NextButton", ">", {0.4F, 0.04F, 0.6F, 0.1F}, market,
                                          [](Market& m) { m.NextPage(); });
    market.nextButton = *next.Object().GetComponent<engine::Button>();
    market.nextButtonText = ButtonText(next);
    // The two paging labels are built without a colour; the controller is given both variants
    // instead.
    market.enabledTextColor = kEnabledText;
    market.disabledTextColor = kDisabledText;
    market.filterButton = Button<Market>(page, "FilterButton", LocalizationManager::Term("transfer/search"),
                                         {0.6F, 0.04F, 0.8F, 0.1F}, market, [](Market& m) { m.OpenSearchDialog(); });
    market.scoutButton = Button<Market>(page, "ScoutButton", LocalizationManager::Term("transfer/scout"),
                                        {0.8F, 0.04F, 1.0F, 0.1F}, market, [](Market& m) {
                                            // menuTabBar is still unset while this page is being
                                            // built, because BuildTransferFacilityScene creates
                                            // the tab bar afterwards. Reading it at click time,
                                            // with a null check, makes that order work.
                                            if (toolkit::tabs::TabBar* tabs = m.menuTabBar.Get()) tabs->GoToTab(kScoutsTab);
                                        });
}

// A slot row: a button with the free look "Inactive" and the busy look
// "Active" ("CurrentlyScouting", "Timer", "Cost").
void BuildScoutSlot(SceneObject& rows, Scouts& scouts) {
    // The parameter is called rows, but BuildScoutsPage passes the "Slots" container, so the
    // template ends up beside "Rows" and outside its stack, as with the auction rows.
    AnimatedButton& button = *toolkit::buttons::BuildGenericRoundedButton(rows, "RowTemplate", "");
    SceneObject& row = button.Object();
    row.SetActive(false);
    auto* size = row.AddComponent<engine::LayoutSize>();
    size->SetPreferredHeight(kTransferRowHeight * 1.5F);
    size->SetPreferredWidth(kScreenWidth);
    auto& item = *row.AddComponent<views::transfer::PlayerScoutItem>();
    item.button = button;
    // Both looks are created and neither is hidden here. The item holds a reference to each
    // container, so whoever fills a slot has to choose which one shows.
    SceneObject& inactive = AddPart(row, "Inactive");
    AddText(inactive, "Text", {}).SetText(LocalizationManager::Term("transfer/scouting/send_scout"));
    item.inactiveContainer = inactive;
    SceneObject& active = AddPart(row, "Active");
    item.activeContainer = active;
    item.currentlyScoutingText = AddText(active, "CurrentlyScouting", {0.0F, 0.5F, 0.7F, 1.0F});
    auto& timer = *AddText(active, "Timer", {0.0F, 0.0F, 0.7F, 0.5F}).Object().AddComponent<toolkit::timer_display::TimerDisplay>();
    timer.TextElement = *timer.Object().GetComponent<engine::TextLabel>();
    item.scoutingTimer = timer;
    item.costText = AddText(active, "Cost", {0.7F, 0.0F, 1.0F, 1.0F});
    scouts.scoutSlotTemplate = row;
}

// The page shows the scout slots in its upper part (0.55 to 0.92) and the players already scouted
// below. The two lists have separate templates and parents, so filling one does not disturb the
// other.
void BuildScoutsPage(SceneObject& page, Scouts& scouts) {
    scouts.availableScoutsText = AddText(page, "AvailableScouts", {0.0F, 0.92F, 1.0F, 1.0F});
    SceneObject& slots = AddPart(page, "Slots", {0.0F, 0.55F, 1.0F, 0.92F});
    SceneObject& slotRows = AddPart(slots, "Rows");
    slotRows.AddComponent<engine::VerticalStack>();
    scouts.scoutSlotParent = slotRows;
    BuildScoutSlot(slots, scouts);

    SceneObject& scouted = AddPart(page, "ScoutedPlayers", {0.0F, 0.0F, 1.0F, 0.55F});
    // Scouted players reuse the auction row in its vertical form with an emblem, so changes to
    // AuctionRows affect this page, the market and the watch list alike.
    views::transfer::PlayerAuctionItem& row = AuctionRows(scouted, false, true);
    scouts.scoutedPlayerTemplate = row.Object();
    scouts.scoutedPlayerParent = *scouted.FindChild("Rows");
}

// Starts from the common auction row and extends the template with bid details. Only this page
// assigns the arrow, bid state and highest bidder fields; rows from the other pages leave them
// unset.
void BuildWatchListPage(SceneObject& page, WatchList& watchList) {
    SceneObject& list = AddPart(page, "List");
    views::transfer::PlayerAuctionItem& row = AuctionRows(list, false, true);
    SceneObject& arrows = AddPart(row.Object(), "Arrows", {0.4F, 0.0F, 0.5F, 0.5F});
    row.arrowContainer = arrows;
    // Both arrows get the same anchors and therefore overlap; they are meant to be switched
    // individually through the stored objects, with arrowContainer covering the pair.
    row.joiningArrow = AddImage(arrows, "JoiningArrow", {}).Object();
    row.leavingArrow = AddImage(arrows, "LeavingArrow", {}).Object();
    row.bidStateText = AddText(row.Object(), "BidState", {0.6F, 0.0F, 0.78F, 0.5F});
    row.highestBidderText = AddText(row.Object(), "HighestBidder", {0.5F, 0.0F, 0.6F, 0.5F});
    watchList.detailedAuctionTemplate = row.Object();
    watchList.listParent = *list.FindChild("Rows");
}

// A tab "<name>" of `tabs` with its two looks.
void AddTab(toolkit::tabs::TabBar& tabs, const char* name, const char* term, float left, float right, Market& market) {
    // No operation is attached; the tab bar gets the engine button through the Tab entry. The
    // market controller is passed only because Button needs one.
    AnimatedButton& button = Button<Market>(tabs.Object(), name, LocalizationManager::Term(term), {left, 0.0F, right, 1.0F},
                                            market, {});
    toolkit::tabs::TabBar::Tab tab;
    tab.button = *button.Object().GetComponent<engine::Button>();
    tab.selectedLook = AddPart(button.Object(), "Selected");
    tab.unselectedLook = AddPart(button.Object(), "Unselected");
    // A tab's index is its position in this vector, so the order of AddTab calls decides which
    // number a tab has, including the one behind kScoutsTab.
    tabs.tabs.push_back(std::move(tab));
}

// A toggle of `group` on a square button "<name>" with the text "Label".
toolkit::toggles::PressReleasableAnimatedToggle& SquareToggle(SceneObject& parent, std::string name, Anchors anchors,
                                                              toolkit::toggles::PressReleasableAnimatedToggleGroup& group);

// Fills the panel from top to bottom with roles, sub roles, areas and the two action buttons. Each
// of the three choices has its own toggle group, so picking an area does not affect the chosen
// role.
void BuildSendScoutPanel(SceneObject& panel, SendScout& send) {
    SceneObject& roles = AddPart(panel, "Roles", {0.0F, 0.82F, 1.0F, 0.9F});
    roles.AddComponent<engine::HorizontalStack>();
    auto& roleGroup = *roles.AddComponent<toolkit::toggles::PressReleasableAnimatedToggleGroup>();
    roleGroup.requireActiveToggle = true;
    // The order here is the order of send.roleToggles, so code that reads a role by index depends
    // on it. BuildFiltersPage uses the same sequence.
    const char* roleNames[] = {"AllRole", "AttackerRole", "MidfielderRole", "DefenderRole", "GoalkeeperRole"};
    for (const char* name : roleNames) {
        // The anchors are left empty because the horizontal stack on the parent places the
        // toggles; the LayoutSize added below gives it their height.
        auto& toggle = SquareToggle(roles, name, {}, roleGroup);
        auto& role = *toggle.Object().AddComponent<views::transfer::RoleSelectionToggle>();
        role.toggle = toggle;
        role.selectedText = *toggle.Object().FindChild("Label")->GetComponent<engine::TextLabel>();
        role.layoutElement = *toggle.Object().AddComponent<engine::LayoutSize>();
        role.layoutElement->SetPreferredHeight(kTransferRowHeight);
        send.roleToggles.emplace_back(role);
    }

    SceneObject& subRoles = AddPart(panel, "SubRoles", {0.0F, 0.72F, 1.0F, 0.81F});
    send.subRoleContainer = subRoles;
    auto& subRoleGroup = *subRoles.AddComponent<toolkit::toggles::PressReleasableAnimatedToggleGroup>();
    subRoleGroup.requireActiveToggle = true;
    for (std::size_t i = 0; i < SendScout::SUB_ROLE_COUNT; ++i) {
        // The cast makes this a floating-point division. As integers, i / SUB_ROLE_COUNT would be
        // 0 for each i in the loop, and all toggles would land on the left edge.
        const float left = static_cast<float>(i) / SendScout::SUB_ROLE_COUNT;
        send.subRoleToggles.emplace_back(SquareToggle(subRoles, "SubRole" + std::to_string(i),
                                                      {left, 0.0F, left + 1.0F / SendScout::SUB_ROLE_COUNT, 1.0F},
                                                      subRoleGroup));
    }

    SceneObject& areas = AddPart(panel, "Areas", {0.0F, 0.2F, 1.0F, 0.7F});
    auto& areaGroup = *areas.AddComponent<toolkit::toggles::PressReleasableAnimatedToggleGroup>();
    areaGroup.requireActiveToggle = true;
    // Pairs each area name with the addresses of the two controller fields it fills, so one loop
    // can build all three areas and write the results straight into the controller.
    struct AreaSlot {
        const char* name;
        engine::Handle<views::transfer::ScoutAreaObject>* area;
        SendScout::Toggle* toggle;
    };
    const AreaSlot slots[] = {{"LocalArea", &send.localArea, &send.localAreaToggle},
                              {"RegionalArea", &send.regionalArea, &send.regionalAreaToggle},
                              {"GlobalArea", &send.globalArea, &send.globalAreaToggle}};
    for (int i = 0; i < 3; ++i) {
        // Counts down from the top: i = 0 covers 2/3 to 1, i = 1 covers 1/3 to 2/3, and i = 2
        // covers 0 to 1/3. The local area is therefore uppermost and the global one lowest.
        const float top = 1.0F - static_cast<float>(i) / 3.0F;
        SceneObject& areaObject = AddPart(areas, slots[i].name, {0.0F, top - 1.0F / 3.0F, 1.0F, top});
        auto& area = *areaObject.AddComponent<views::transfer::ScoutAreaObject>();
        // The toggle is a child of its area object but registers with the group shared by all
        // three areas, which is what makes the areas alternatives to each other.
        auto& toggle = SquareToggle(areaObject, "Toggle", {0.0F, 0.0F, 0.7F, 1.0F}, areaGroup);
        area.toggleButtonTexts.emplace_back(*toggle.Object().FindChild("Label")->GetComponent<engine::TextLabel>());
        area.timerText = AddText(areaObject, "Time", {0.7F, 0.0F, 1.0F, 1.0F});
        *slots[i].area = area;
        *slots[i].toggle = toggle;
    }

    Button<SendScout>(panel, "SendButton", LocalizationManager::Term("transfer/scouting/send_scout"),
                      {0.52F, 0.04F, 1.0F, 0.14F}, send, [](SendScout& s) { s.SendScoutClicked(); });
    Button<SendScout>(panel, "CancelButton", LocalizationManager::Term("general/cancel"), {0.0F, 0.04F, 0.48F, 0.14F},
                      send, [](SendScout& s) { s.CancelClicked(); });
}

// A toggle in `group` on a square button "<name>".
Search::Toggle Toggle(SceneObject& parent, std::string name, Anchors anchors,
                      toolkit::toggles::PressReleasableAnimatedToggleGroup& group) {
    // The text is empty, yet the "Label" child still matters: BuildSendScoutPanel looks it up on
    // these buttons to hand the text to the controller.
    auto& button = *toolkit::buttons::BuildGenericSquareButton(parent, std::move(name), "");
    engine::LayoutRect::On(button.Object()).SetAnchors({anchors.left, anchors.bottom}, {anchors.right, anchors.top});
    auto& toggle = *button.Object().AddComponent<toolkit::toggles::PressReleasableAnimatedToggle>();
    // The button's own background image doubles as the toggle graphic, so the on and off colours
    // tint the whole button. Graphic and colours are set before the toggle is registered with its
    // group.
    toggle.toggleGraphic = *button.Object().GetComponent<engine::Image>();
    toggle.onColor = kToggleOn;
    toggle.offColor = kToggleOff;
    group.Register(toggle);
    return Search::Toggle(toggle);
}

// Gives callers the component itself instead of the search controller's handle type, so the
// send-scout panel can store it in its own handles. The dereference relies on Toggle having just
// created the component.
toolkit::toggles::PressReleasableAnimatedToggle& SquareToggle(SceneObject& parent, std::string name, Anchors anchors,
                                                              toolkit::toggles::PressReleasableAnimatedToggleGroup& group) {
    return *Toggle(parent, std::move(name), anchors, group).Get();
}

// Sets requireActiveToggle before the first toggle registers; callers add their toggles to the
// returned group afterwards.
toolkit::toggles::PressReleasableAnimatedToggleGroup& Group(SceneObject& object) {
    auto& group = *object.AddComponent<toolkit::toggles::PressReleasableAnimatedToggleGroup>();
    group.requireActiveToggle = true;
    return group;
}

void BuildFiltersPage(SceneObject& page, Search& search) {
    SceneObject& roles = AddPart(page, "Roles", {0.0F, 0.86F, 1.0F, 0.92F});
    auto& roleGroup = Group(roles);
    const char* roleNames[] = {"AllRole", "AttackerRole", "MidfielderRole", "DefenderRole", "GoalkeeperRole"};
    for (int i = 0; i < 5; ++i) {
        // Dividing by 5.0F keeps the fractions: i = 2 gives a toggle from 0.4 to 0.6. The loop
        // bound and divisor must follow the length of roleNames.
        search.roleToggles.push_back(Toggle(roles, roleNames[i], {i / 5.0F, 0.0F, (i + 1) / 5.0F, 1.0F}, roleGroup));
    }
    SceneObject& subRoles = AddPart(page, "SubRoles", {0.0F, 0.74F, 1.0F, 0.85F});
    search.subRoleContainer = subRoles;
    auto& subRoleGroup = Group(subRoles);
    for (std::size_t i = 0; i < Search::SUB_ROLE_COUNT; ++i) {
        // "all" and the midfield line on top, the back line below.
        const bool top = i <= Search::MIDFIELDER_SUBROLES;
        // Below, counting restarts at 1: the first index after MIDFIELDER_SUBROLES lands in column
        // 1, under the first midfield toggle, and the cell under "all" stays free. Both lines
        // share a grid of 8 columns, so neither may reach column 8.
        const float column = top ? static_cast<float>(i) : static_cast<float>(i - Search::MIDFIELDER_SUBROLES);
        search.subRoleToggles.push_back(Toggle(subRoles, "SubRole" + std::to_string(i),
                                               {column / 8.0F, top ? 0.5F : 0.0F, (column + 1.0F) / 8.0F,
                                                top ? 1.0F : 0.5F},
                                               subRoleGroup));
    }

    AddText(page, "AverageSkillLabel", {0.0F, 0.68F, 1.0F, 0.73F})
        .SetText(LocalizationManager::Term("transfer/average_skill_filter"));
    // The slider gets an area of its own under the label. No limits or starting values are set
    // here; the controller holds the slider for that.
    search.averageSkillSlider = toolkit::sliders::BuildRangeSlider(
        AddPart(page, "AverageSkillArea", {0.1F, 0.63F, 0.9F, 0.67F}), "AverageSkillSlider");

    SceneObject& age = AddPart(page, "AgeContainer", {0.0F, 0.52F, 1.0F, 0.62F});
    search.ageContainer = age;
    AddText(age, "Label", {0.0F, 0.5F, 1.0F, 1.0F}).SetText(LocalizationManager::Term("transfer/age_filter"));
    search.ageSlider = toolkit::sliders::BuildRangeSlider(AddPart(age, "AgeArea", {0.1F, 0.0F, 0.9F, 0.45F}), "AgeSlider");

    SceneObject& skills = AddPart(page, "SkillContainer", {0.0F, 0.22F, 1.0F, 0.51F});
    search.skillContainer = skills;
    SceneObject& rows = AddPart(skills, "Rows");
    rows.AddComponent<engine::VerticalStack>();
    // Unlike the auction lists, this template lives inside "Rows", next to the add button created
    // further down. Code that clears skillFilterParent must therefore spare both of them.
    SceneObject& row = AddPart(rows, "RowTemplate");
    row.SetActive(false);
    auto* size = row.AddComponent<engine::LayoutSize>();
    size->SetPreferredHeight(kTransferRowHeight * 0.8F);
    size->SetPreferredWidth(kScreenWidth);
    auto& filter = *row.AddComponent<views::transfer::IndividualSkillFilter>();
    filter.textMesh = AddText(row, "Text", {0.0F, 0.0F, 0.85F, 1.0F});
    // Built directly rather than through Button, so it carries no callback; the item exposes it so
    // that removal can be wired for each filter row.
    filter.button = *toolkit::buttons::BuildGenericSquareButton(row, "Button", "X");
    engine::LayoutRect::On(filter.button->Object()).SetAnchors({0.85F, 0.0F}, {1.0F, 1.0F});
    search.skillFilterTemplate = row;
    search.skillFilterParent = rows;
    // The add button is a stacked row like the filters, hence the empty anchors and the same size
    // of 32 by the screen width. Its object is stored separately so the controller can reach it
    // apart from the filter rows.
    AnimatedButton& add = Button<Search>(rows, "AddSkill", LocalizationManager::Term("transfer/add_skill_filter"), {},
                                         search, [](Search& s) { s.GoToAddSkillFilterPage(); });
    auto* addSize = add.Object().AddComponent<engine::LayoutSize>();
    addSize->SetPreferredHeight(kTransferRowHeight * 0.8F);
    addSize->SetPreferredWidth(kScreenWidth);
    search.addSkillObject = add.Object();

    SceneObject& buyNow = AddPart(page, "BuyNowContainer", {0.0F, 0.12F, 1.0F, 0.21F});
    search.buyNowContainer = buyNow;
    AnimatedButton& buyNowButton = Button<Search>(buyNow, "BuyNowButton", LocalizationManager::Term("transfer/express_buy"),
                                                  {0.1F, 0.0F, 0.9F, 1.0F}, search, {});
    // The button has no operation of its own, so the controller must react to it through this
    // field. The tick starts hidden, which matches a filter that is switched off.
    search.buyNowButton = buyNowButton;
    SceneObject& tick = AddImage(buyNowButton.Object(), "Tick", {0.85F, 0.2F, 0.95F, 0.8F}).Object();
    tick.SetActive(false);
    search.buyNowTick = tick;

    Button<Search>(page, "ClearAllButton", LocalizationManager::Term("transfer/clear_filters"), {0.0F, 0.02F, 0.48F, 0.1F},
                   search, [](Search& s) { s.ClearAll(); });
    Button<Search>(page, "SearchButton", LocalizationManager::Term("transfer/search"), {0.52F, 0.02F, 1.0F, 0.1F},
                   search, [](Search& s) { s.SearchClicked(); });
}

}  // namespace

// Puts three controllers on one root, one for each page. The bands meet without gaps: pages up to
// 0.84, tab bar from 0.84 to 0.9, header above that.
void BuildTransferFacilityScene(engine::Scene& scene) {
    SceneObject& root = AddPopupRoot(scene, TRANSFER_SORT_ORDER);
    auto& market = *root.AddComponent<Market>();
    auto& scouts = *root.AddComponent<Scouts>();
    auto& watchList = *root.AddComponent<WatchList>();
    SceneObject& panel = AddPopupPanel(root, kScreenWidth, kScreenHeight);
    market.facilityHeader = AddFacilityHeaderView(panel, "Header");
    engine::LayoutRect::On(market.facilityHeader->Object()).SetAnchors({0.0F, 0.9F}, {0.85F, 1.0F});

    SceneObject& pages = AddPart(panel, "Pages", {0.0F, 0.0F, 1.0F, 0.84F});
    auto& pageRoot = *pages.AddComponent<shell::pages::ContentPageRoot>();
    // Relies on AddPopupRoot having put a SceneRoot on the root, since the lookup is dereferenced
    // unchecked. The same page root is later given to the tab bar, so both refer to the same set
    // of pages.
    root.GetComponent<framework::core::controllers::SceneRoot>()->MainContentPageRoot = pageRoot;
    // The pages must be added in the same order as the tabs below: market, scouts, watch list.
    // Swapping only one of the two sequences would make a tab open the wrong page.
    BuildMarketPage(AddPart(pages, "MarketPage"), market);
    BuildScoutsPage(AddPart(pages, "ScoutsPage"), scouts);
    BuildWatchListPage(AddPart(pages, "WatchListPage"), watchList);

    SceneObject& bar = AddPart(panel, "TabBar", {0.0F, 0.84F, 1.0F, 0.9F});
    auto& tabs = *bar.AddComponent<toolkit::tabs::TabBar>();
    AddTab(tabs, "MarketTab", "transfer/market", 0.0F, 1.0F / 3.0F, market);
    AddTab(tabs, "ScoutsTab", "transfer/scout", 1.0F / 3.0F, 2.0F / 3.0F, market);
    AddTab(tabs, "WatchListTab", "transfer/watch_list", 2.0F / 3.0F, 1.0F, market);
    tabs.pages = pageRoot;
    // Completes the market's scout button, which uses this field to jump to the scouts tab.
    market.menuTabBar = tabs;

    Button<Market>(panel, "HelpButton", "?", {0.76F, 0.94F, 0.88F, 1.0F}, market, [](Market& m) { m.HelpPressed(); });
    CloseButton(panel, market);
    // Activation comes last so that the controllers do not go live with templates, parents or the
    // tab bar still unassigned. Add new widgets above this line.
    root.SetActive(true);
}

void BuildTransferSearchScene(engine::Scene& scene) {
    SceneObject& root = AddPopupRoot(scene, TRANSFER_SEARCH_SORT_ORDER);
    // The market beneath shows the new search when this popup closes.
    root.GetComponent<framework::core::controllers::SceneRoot>()->ensureLoadContentOnClose = true;
    auto& search = *root.AddComponent<Search>();
    SceneObject& panel = AddPopupPanel(root, kScreenWidth, kScreenHeight);
    SceneObject& pages = AddPart(panel, "Pages", {0.0F, 0.0F, 1.0F, 0.93F});
    auto& pageRoot = *pages.AddComponent<shell::pages::ContentPageRoot>();
    root.GetComponent<framework::core::controllers::SceneRoot>()->MainContentPageRoot = pageRoot;
    // The controller needs the page root itself because its own methods switch between the filters
    // and the skill page; this popup has no tab bar to do it.
    search.pageRoot = pageRoot;
    BuildFiltersPage(AddPart(pages, "FiltersPage"), search);
    SceneObject& skillPage = AddPart(pages, "SkillPage");
    squad::BuildSkillSelectionPage(skillPage);
    // The shared skill selection page comes from the squad screens, so the way back to the filters
    // is added here, bound to the search controller.
    Button<Search>(skillPage, "BackButton", "<", {0.0F, 0.95F, 0.15F, 1.0F}, search, [](Search& s) { s.GoToStartPage(); });
    CloseButton(panel, search);
    root.SetActive(true);
}

// The simplest of the three scenes: a single panel without page root or close button. The cancel
// button inside the panel goes through the controller instead of the transition manager directly.
void BuildTransferSendScoutScene(engine::Scene& scene) {
    SceneObject& root = AddPopupRoot(scene, TRANSFER_SEND_SCOUT_SORT_ORDER);
    // The scouts view beneath shows the new scout when this popup closes.
    root.GetComponent<framework::core::controllers::SceneRoot>()->ensureLoadContentOnClose = true;
    auto& send = *root.AddComponent<SendScout>();
    BuildSendScoutPanel(AddPopupPanel(root, kScreenWidth, kScreenHeight), send);
    root.SetActive(true);
}

}  // namespace game::screens::facilities_transfers
