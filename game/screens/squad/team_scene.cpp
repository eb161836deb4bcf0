/*
 * Builds the team screen's object tree in code and hands its parts to the three controllers on the
 * root. BuildTeamScene makes the root, the pages and the controllers first, then calls helpers
 * that create one region each and store handles to its widgets in the controller or view that uses
 * them. Regions are placed by fractions of their parent, with y counted from the bottom edge.
 * Templates stay out of sight, being inactive themselves or under an inactive holder. Event
 * callbacks capture a handle and test it when they fire, so an event that outlives its target does
 * nothing.
 */
#include "game/screens/squad/team_scene.h"

#include <string>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/squad/team_data_controller.h"
#include "game/screens/squad/team_stats_data_controller.h"
#include "game/toolkit/scene_building/scene_building.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/screens/squad/team_tactics_data_controller.h"
#include "engine/layout/clip_rect.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/scroll/vkd_target_scroll.h"
#include "game/views/player/details/player_analysis.h"
#include "game/views/team/lists/stat_list_views.h"
#include "game/views/team/tactics/tactics_panel.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "engine/layout/layout_size.h"
#include "game/shell/liminal/liminal_text.h"
#include "game/shell/pages/content_page_root.h"
#include "game/toolkit/animation/pivot_animator.h"
#include "game/toolkit/drag/drag_root.h"
#include "game/toolkit/dropdown/dropdown_button.h"
#include "game/toolkit/progress/preparation_bar.h"
#include "game/toolkit/styling/styler.h"
#include "game/views/match/team_value/match_team_value_indicator.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/simple/simple_player.h"
#include "game/views/team/draggable/draggable_booster.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "game/views/team/formation/player_formation_root.h"
#include "game/views/team/formation/player_switch_popup.h"
#include "game/views/team/jersey/team_jersey.h"
#include "network/core/enums/enum_extensions.h"

namespace game::screens::squad {
namespace {

using engine::Color;
using engine::Handle;
using engine::SceneObject;
using engine::Vector2;
using toolkit::scene_building::Area;
using toolkit::scene_building::Row;
using toolkit::scene_building::Sized;
using TeamFormation = TeamDataController::TeamFormation;

// A 40-unit token centred on a 44-unit slot leaves a 2-unit rim of the slot visible on every side.
constexpr float SLOT_SIZE = 44.0F;
constexpr float TOKEN_SIZE = 40.0F;
constexpr float BOOSTER_SIZE = 24.0F;

// The label stretches over the whole parent and is no hit target, so a button on the parent still
// gets the taps made on its caption.
engine::TextLabel* Text(SceneObject& parent, std::string name, float size = 14.0F) {
    auto* label = Area(parent, std::move(name), {0, 0}, {1, 1}).AddComponent<engine::TextLabel>();
    label->SetFontSize(size);
    label->SetHitTarget(false);
    return label;
}

// Returns the image so that a caller can chain SetHitTarget(false), which decorations lying over a
// button or a token need. Fill itself leaves hit testing as the image component has it.
engine::Image* Fill(SceneObject& object, Color color) {
    auto* image = object.AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

// Makes an inactive slot for the board; the normal and the special template come from here and
// differ in name alone. The background image is also the slot's entry in glowGraphics, so a glow
// tints the whole face of the slot and replaces the faint white set here.
SceneObject& SlotTemplate(SceneObject& board, const char* name) {
    SceneObject& object = Sized(board, name, {SLOT_SIZE, SLOT_SIZE});
    object.SetActive(false);
    auto* slot = object.AddComponent<views::team::draggable::DraggablePlayerSlot>();
    slot->glowGraphics.emplace_back(*Fill(object, Color{1, 1, 1, 0.15F}));
    // The slot's name under it, small: a token covers the slot.
    SceneObject& label = Area(object, "Label", {0.0F, -0.3F}, {1.0F, 0.0F});
    // The strip runs from -0.3 to 0 of the slot's height, so for a 44-unit slot it hangs 13.2
    // units below the bottom edge. Text() is not used because it would add one more child object.
    auto* text = label.AddComponent<engine::TextLabel>();
    text->SetFontSize(8.0F);
    text->SetHitTarget(false);
    slot->label = text;
    // The empty colour has an alpha of 0.25 against 0.6 for the three position colours, so a slot
    // that rates a player stands out from one that does not.
    slot->EmptyColor = Color{1.0F, 1.0F, 1.0F, 0.25F};
    slot->WrongPositionColor = Color{0.95F, 0.25F, 0.25F, 0.6F};
    slot->MediocrePositionColor = Color{0.98F, 0.7F, 0.17F, 0.6F};
    slot->GoodPositionColor = Color{0.0F, 0.8F, 0.48F, 0.6F};
    return object;
}

// A team booster: the slot is the boost button; the icon, or the shop's coin,
// with the number of cards in a bubble.
views::team::draggable::DraggableBoosterSlot& BoosterSlot(SceneObject& row, const char* name, Color color) {
    SceneObject& object = Sized(row, name, {BOOSTER_SIZE, BOOSTER_SIZE});
    Fill(object, Color{0.05F, 0.1F, 0.15F, 0.9F});
    // BuildTeamScene fetches this button from the slot's object without a null check to attach the
    // boost click, so it has to stay on the same object as the slot component.
    object.AddComponent<engine::Button>();
    auto& slot = *object.AddComponent<views::team::draggable::DraggableBoosterSlot>();
    // Icon and coin fill the same rect, and the coin starts hidden so that the icon shows first.
    // Neither is a hit target, which leaves the tap to the button beneath.
    SceneObject& icon = Area(object, "Icon", {0.2F, 0.2F}, {0.8F, 0.8F});
    Fill(icon, color)->SetHitTarget(false);
    slot.boosterIcon = icon;
    SceneObject& coin = Area(object, "Coin", {0.2F, 0.2F}, {0.8F, 0.8F});
    Fill(coin, Color{0.98F, 0.8F, 0.2F, 1.0F})->SetHitTarget(false);
    coin.SetActive(false);
    slot.coinImage = coin;
    SceneObject& bubble = Area(object, "Counter", {0.55F, 0.55F}, {1.0F, 1.0F});
    Fill(bubble, Color{0.8F, 0.1F, 0.1F, 1.0F})->SetHitTarget(false);
    // The amount text is a child of the bubble, so switching the bubble on or off takes the number
    // with it.
    bubble.SetActive(false);
    slot.counterBubble = bubble;
    slot.amountText = Text(bubble, "Amount", 8.0F);
    return slot;
}

// Lays out the pitch on the page but puts the bench and reserve rows under the footer passed as
// bench, so those slots move with the footer when it slides. The footer must therefore exist
// before this call.
views::team::formation::PlayerFormationRoot& Board(SceneObject& page, SceneObject& bench) {
    SceneObject& object = Area(page, "Board", {0.0F, 0.3F}, {1.0F, 0.86F});
    Fill(object, Color{0.16F, 0.45F, 0.24F, 1.0F});
    auto& board = *object.AddComponent<views::team::formation::PlayerFormationRoot>();
    board.slotTemplate = SlotTemplate(object, "SlotTemplate");
    board.specialSlotTemplate = SlotTemplate(object, "SpecialSlotTemplate");
    // The spacer has the size of a slot, so in a row it takes up exactly the room a slot would.
    SceneObject& spacer = Sized(object, "SpacerTemplate", {SLOT_SIZE, SLOT_SIZE});
    spacer.SetActive(false);
    board.spacerTemplate = spacer;
    struct Line {
        const char* name;
        Handle<SceneObject>* line;
        Handle<SceneObject>* root;
    };
    // The table holds pointers to the board's own handles, which the loop fills in. Its order is
    // the order on screen from the top down, so moving an entry moves that line on the pitch.
    const Line lines[] = {{"Forwards", &board.forwardLine, &board.forwardSlotRoot},
                          {"AttackingMidfield", &board.attackingMidfieldLine, &board.attackingMidfieldSlotRoot},
                          {"Midfield", &board.midfieldLine, &board.midfieldSlotRoot},
                          {"DefendingMidfield", &board.defendingMidfieldLine, &board.defendingMidfieldSlotRoot},
                          {"Backs", &board.backLine, &board.backSlotRoot}};
    // Six rows from the top: five lines and the goalkeeper; the special roles below.
    constexpr float ROW = 0.8F / 6.0F;
    // With ROW at about 0.133 the forwards span 0.867 to 1, and after five steps top is 0.333. The
    // goalkeeper then takes 0.2 to 0.333, which ends just where the special row begins.
    float top = 1.0F;
    for (const Line& line : lines) {
        SceneObject& lineObject = Area(object, line.name, {0.0F, top - ROW}, {1.0F, top});
        *line.line = lineObject;
        *line.root = Row(lineObject, "Slots", {0, 0}, {1, 1});
        top -= ROW;
    }
    // Uses the value of top left by the loop, so it has to follow it. The goalkeeper has a slot
    // row but no line object of his own.
    board.goalkeeperSlotRoot = Row(object, "Goalkeeper", {0.0F, top - ROW}, {1.0F, top});
    // The row stops at 0.78 of the width because BuildTeamScene places the boosters in the rest,
    // from 0.78 to 1, at the same height.
    board.specialSlotRoot = Row(object, "Special", {0.0F, 0.0F}, {0.78F, 0.2F});
    // The reserves sit under the bench, in the footer.
    SceneObject& decoration = Area(bench, "SquadDecoration", {0.0F, 0.0F}, {1.0F, 0.5F});
    // It covers the same lower half as the reserve row, so it must not be a hit target, or it
    // could take the pointer from the slots there.
    Fill(decoration, Color{0.0F, 0.0F, 0.0F, 0.2F})->SetHitTarget(false);
    decoration.SetActive(false);
    board.squadDecorations.emplace_back(decoration);
    board.benchSlotRoot = Row(bench, "Bench", {0.0F, 0.5F}, {1.0F, 1.0F});
    board.reserveSlotRoot = Row(bench, "Reserve", {0.0F, 0.0F}, {1.0F, 0.5F});
    return board;
}

// Makes the inactive token: a card inside a content container, with the bars and status icons as
// siblings of that container. Whatever is done to the container alone, such as moving or fading
// it, leaves the bars and icons as they are.
SceneObject& TokenTemplate(SceneObject& root) {
    SceneObject& object = Sized(root, "TokenTemplate", {TOKEN_SIZE, TOKEN_SIZE});
    object.SetActive(false);
    // An image with zero alpha shows nothing but gives the token a surface of 40 by 40 units for
    // the pointer. Its hit target is not switched off, unlike those of the jersey and texts above
    // it.
    Fill(object, Color{0, 0, 0, 0});
    auto& token = *object.AddComponent<views::team::draggable::DraggablePlayer>();
    // A held token shows where its player fits, as a dragged one does.
    token.IsHoldable = true;
    token.contentContainer = Area(object, "Content", {0, 0}, {1, 1});
    SceneObject& cardObject = Area(*token.contentContainer, "Card", {0, 0}, {1, 1});
    auto& card = *cardObject.AddComponent<views::player::PlayerEmblem>();
    SceneObject& viewObject = Area(cardObject, "Player", {0.1F, 0.3F}, {0.9F, 1.0F});
    auto& view = *viewObject.AddComponent<views::player::SimplePlayer>();
    SceneObject& jerseyObject = Area(viewObject, "Jersey", {0, 0}, {1, 1});
    auto* shirt = Fill(jerseyObject, Color{0.9F, 0.9F, 0.9F, 1.0F});
    shirt->SetHitTarget(false);
    auto& jersey = *jerseyObject.AddComponent<views::team::TeamJersey>();
    view.teamJersey = jersey;
    view.playerPositionText = Text(Area(viewObject, "Top", {0.0F, 0.8F}, {1.0F, 1.0F}), "Position", 7.0F);
    view.ratingText = Text(Area(viewObject, "Corner", {0.0F, 0.0F}, {0.5F, 0.3F}), "Rating", 8.0F);
    card.simplePlayer = view;
    card.nameText = Text(Area(cardObject, "Plate", {0, 0}, {1, 0.3F}), "Name", 9.0F);
    // Both corners of this area are the same point, so it covers no part of the card. The card
    // still gets a label to write its positions to.
    card.positionText = Text(Area(cardObject, "Side", {0.0F, 0.0F}, {0.0F, 0.0F}), "Positions", 7.0F);
    token.playerCard = card;
    token.shirt = jersey;
    // Handles are passed by pointer so that the loop can assign them. On a 40-unit token a bar is
    // 2.4 units high: energy runs from -0.06 to 0, just below the token, and morale from 0 to
    // 0.06, just inside it.
    for (auto [slider, name, y] : {std::tuple{&token.energySlider, "Energy", 0.0F}, std::tuple{&token.moraleSlider, "Morale", 0.06F}}) {
        auto& bar = *Area(object, name, {0.0F, y - 0.06F}, {1.0F, y}).AddComponent<engine::Slider>();
        // Both bars are filled on a scale that ends at 100, so energy and morale are to be set as
        // values up to 100 and not as fractions of one.
        bar.SetMaxValue(100.0F);
        *slider = bar;
    }
    // Reads energySlider, which the loop above has just set, so it cannot move before it. The
    // morale bar gets no styler.
    token.energyStyler = *token.energySlider->Object().AddComponent<toolkit::styling::ProgressBarStyler>();
    token.lowEnergyGlow = Area(object, "LowEnergy", {0, 0}, {1, 1});
    token.penaltyCardImage = Area(object, "PenaltyCard", {0.8F, 0.8F}, {1, 1}).AddComponent<engine::Image>();
    token.penaltyCardImage->SetHitTarget(false);
    // The four swap icons share this square, 10 by 10 units in the bottom right corner of a
    // 40-unit token. Being its children, they disappear together when the parent is switched off.
    token.swapIconParent = Area(object, "Swap", {0.75F, 0.0F}, {1.0F, 0.25F});
    token.swapInIcon = Area(*token.swapIconParent, "In", {0, 0}, {1, 1});
    token.swapOutIcon = Area(*token.swapIconParent, "Out", {0, 0}, {1, 1});
    token.swapFieldIcon = Area(*token.swapIconParent, "Field", {0, 0}, {1, 1});
    token.swapLockedIcon = Area(*token.swapIconParent, "Locked", {0, 0}, {1, 1});
    Fill(*token.swapLockedIcon, Color{0.3F, 0.3F, 0.3F, 1.0F})->SetHitTarget(false);
    // Has to be assigned before the icon, the heavy injury image and the text, which are created
    // through this handle. They too are hidden along with their parent.
    token.injuryBackground = Area(object, "InjuryBackground", {0, 0.75F}, {0.25F, 1});
    token.injuryIcon = Area(*token.injuryBackground, "InjuryIcon", {0, 0}, {1, 1});
    token.heavyInjuryImage = Area(*token.injuryBackground, "HeavyInjury", {0, 0}, {1, 1});
    token.injuryText = Text(*token.injuryBackground, "InjuryDays", 8.0F);
    return object;
}

// Builds the popup with two player cards in the upper half and two value indicators in the lower
// half. It is returned inactive, and the caller stores it as an ISwapPreview.
views::team::formation::PlayerSwitchPopup& SwitchPopup(SceneObject& page) {
    SceneObject& object = page.CreateChild("SwitchPopup");
    auto& rect = engine::LayoutRect::On(object);
    // With both anchors on one corner the size delta is the full size, so the popup stays 160 by
    // 70 units whatever the page measures, and can be positioned freely from that corner.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({160.0F, 70.0F});
    Fill(object, Color{0.05F, 0.1F, 0.15F, 0.9F});
    auto& popup = *object.AddComponent<views::team::formation::PlayerSwitchPopup>();
    for (auto [card, name, x] : {std::tuple{&popup.leftCard, "Left", 0.0F}, std::tuple{&popup.rightCard, "Right", 0.5F}}) {
        SceneObject& cardObject = Area(object, name, {x, 0.5F}, {x + 0.5F, 1.0F});
        *card = *cardObject.AddComponent<views::player::PlayerEmblem>();
        (*card)->nameText = Text(cardObject, "Name", 10.0F);
    }
    for (auto [indicator, name, x] :
         {std::tuple{&popup.attackIndicator, "Attack", 0.0F}, std::tuple{&popup.defenceIndicator, "Defence", 0.5F}}) {
        SceneObject& indicatorObject = Area(object, name, {x, 0.0F}, {x + 0.5F, 0.5F});
        *indicator = *indicatorObject.AddComponent<views::match::MatchTeamValueIndicator>();
        (*indicator)->valueText = Text(indicatorObject, "Value", 10.0F);
    }
    // The arrow hangs below the popup's bottom edge, centred: 0.1 of the width and 0.1 of the
    // height make it 16 units wide and 7 high.
    popup.arrow = Area(object, "Arrow", {0.45F, -0.1F}, {0.55F, 0.0F});
    object.SetActive(false);
    return popup;
}

// The seven tactics, one category each, a row of option toggles under its title.
views::team::tactics::TacticsPanel& TacticsPanel(SceneObject& page) {
    // The holder is inactive while the category and spacer under it keep their own active flag.
    // They stay hidden here, and a copy placed under the panel needs no switching on.
    SceneObject& templates = page.CreateChild("TacticsTemplates");
    templates.SetActive(false);
    SceneObject& panelObject = Area(page, "TacticsPanel", {0.02F, 0.02F}, {0.98F, 0.98F});
    panelObject.AddComponent<engine::VerticalStack>();

    SceneObject& category = Sized(templates, "Category", {360.0F, 60.0F});
    auto& view = *category.AddComponent<views::team::tactics::TacticsCategory>();
    view.title = Text(category, "Title", 10.0F);
    SceneObject& options = Sized(category, "Options", {360.0F, 40.0F});
    options.AddComponent<engine::HorizontalStack>();
    view.optionParent = options;
    // The option is a child of the category and not of Options, so the template itself is never
    // one of the items in the horizontal stack.
    SceneObject& option = category.CreateChild("Option");
    option.SetActive(false);
    Fill(option, Color{0.2F, 0.3F, 0.4F, 1.0F});
    // The stack sizes a toggle by these preferred values. At 60 units wide, six toggles fill the
    // 360-unit option row if there is no spacing.
    auto& size = *option.AddComponent<engine::LayoutSize>();
    size.SetPreferredWidth(60.0F);
    size.SetPreferredHeight(40.0F);
    option.AddComponent<engine::Button>();
    option.AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
    option.AddComponent<toolkit::toggles::PressReleasableAnimatedToggle>();
    auto& names = *option.AddComponent<views::team::tactics::TacticsToggle>();
    names.nameTexts.emplace_back(*Text(option, "Name", 8.0F));
    names.unlockText = Text(option, "Unlock", 8.0F);
    view.optionTemplate = option;

    SceneObject& spacer = Sized(templates, "Spacer", {360.0F, 10.0F});
    auto& panel = *panelObject.AddComponent<views::team::tactics::TacticsPanel>();
    panel.categoryTemplate = category;
    panel.spacerTemplate = spacer;
    return panel;
}

// Fills the top 14 percent of the line-up page and stores the widgets in the controller. It must
// run before BuildTeamScene wires the bench and auto-pick clicks, which go through the handles set
// here.
void Header(SceneObject& page, TeamDataController& c) {
    SceneObject& header = Area(page, "Header", {0.0F, 0.86F}, {1.0F, 1.0F});
    Fill(header, Color{0.05F, 0.1F, 0.15F, 1.0F});
    // The bar under a spacer: it grows into the spacer's room while no boost is needed.
    SceneObject& column = Area(header, "PreparationColumn", {0.02F, 0.55F}, {0.6F, 0.95F});
    auto& stack = *column.AddComponent<engine::VerticalStack>();
    stack.SetExpandsChildWidth(true);
    auto& spacer = *Area(column, "PreparationTopSpacer", {0, 0}, {1, 1}).AddComponent<engine::LayoutSize>();
    // The spacer starts with no share of the spare height; the controller gets its handle so that
    // this can change at run time.
    spacer.SetFlexibleHeight(0.0F);
    c.preparationTopSpacer = spacer;
    SceneObject& preparation = Area(column, "Preparation", {0, 0}, {1, 1});
    // Set before the LayoutSize below reads the default height. The bar starts at 16 units and has
    // 18 more to grow before it reaches 34.
    c.preparationDefaultHeight = 16.0F;
    c.preparationExpandedHeight = 34.0F;
    c.preparationGrowDuration = 0.25F;
    preparation.AddComponent<engine::LayoutSize>()->SetPreferredHeight(c.preparationDefaultHeight);
    auto& bar = *preparation.AddComponent<toolkit::progress::PreparationBar>();
    auto* slider = preparation.AddComponent<engine::Slider>();
    slider->SetMaxValue(100.0F);
    bar.slider = slider;
    bar.styler = *preparation.AddComponent<toolkit::styling::ProgressBarStyler>();
    bar.text = Text(preparation, "Text");
    c.preparationBar = bar;
    // The counters are 0.2 wide and stand edge to edge: 0.02 to 0.22, 0.22 to 0.42 and 0.42 to
    // 0.62, where the bench button begins. Widening one means moving the others.
    const struct {
        const char* name;
        Handle<shell::liminal::LiminalText>* counter;
        float x;
    } counters[] = {{"EnergyText", &c.teamEnergyText, 0.02F},
                    {"MoraleText", &c.teamMoraleText, 0.22F},
                    {"InjuryText", &c.teamInjuryText, 0.42F}};
    for (const auto& counter : counters) {
        SceneObject& object = Area(header, counter.name, {counter.x, 0.05F}, {counter.x + 0.2F, 0.5F});
        object.AddComponent<engine::TextLabel>()->SetRichText(true);
        *counter.counter = *object.AddComponent<shell::liminal::LiminalText>();
    }
    SceneObject& dropdownObject = Area(header, "FormationDropdown", {0.62F, 0.55F}, {0.98F, 0.95F});
    Fill(dropdownObject, Color{0.2F, 0.3F, 0.4F, 1.0F});
    dropdownObject.AddComponent<engine::Button>();
    auto& dropdown = *dropdownObject.AddComponent<toolkit::dropdown::DropdownButton<TeamFormation>>();
    dropdown.label = Text(dropdownObject, "Label");
    // The dropdown holds enum values, and this function turns a value into its caption. A new
    // formation thus needs no separate table of strings here.
    dropdown.displayText = [](const TeamFormation& formation) {
        return ::network::core::enums::EnumExtensions::MemberName(formation);
    };
    SceneObject& option = Area(dropdownObject, "OptionTemplate", {0, 0}, {1, 1});
    option.SetActive(false);
    Fill(option, Color{0.2F, 0.3F, 0.4F, 1.0F});
    option.AddComponent<engine::Button>();
    Text(option, "Label");
    dropdown.optionTemplate = option;
    c.playerFormationDropdown = dropdown;
    SceneObject& bench = Area(header, "BenchButton", {0.62F, 0.05F}, {0.71F, 0.5F});
    Fill(bench, Color{0.2F, 0.3F, 0.4F, 1.0F});
    bench.AddComponent<engine::Button>();
    c.benchButton = bench;
    SceneObject& autoPick = Area(header, "AutoPickButton", {0.71F, 0.05F}, {0.8F, 0.5F});
    Fill(autoPick, Color{0.2F, 0.3F, 0.4F, 1.0F});
    autoPick.AddComponent<engine::Button>();
    c.autoPickButton = autoPick;
    SceneObject& values = Area(header, "TeamValues", {0.8F, 0.05F}, {0.98F, 0.5F});
    c.TeamValuesRoot = values;
    // Indicators are appended to lists, not assigned to a single handle, so the controller can
    // drive more than one widget for the same value.
    for (auto [widgets, name, x] : {std::tuple{&c.attWidgets, "Attack", 0.0F}, std::tuple{&c.defWidgets, "Defence", 0.5F}}) {
        SceneObject& indicatorObject = Area(values, name, {x, 0.0F}, {x + 0.5F, 1.0F});
        auto& indicator = *indicatorObject.AddComponent<views::match::MatchTeamValueIndicator>();
        indicator.valueText = Text(indicatorObject, "Value", 10.0F);
        widgets->emplace_back(indicator);
    }
}

// A list cell with its text, as wide as it asks; a header's cells are its
// column buttons, a row's pass taps on to the row.
SceneObject& ListCell(SceneObject& parent, float width, bool clickable) {
    SceneObject& cell = Sized(parent, "Cell", {width, 24.0F});
    auto& size = *cell.AddComponent<engine::LayoutSize>();
    size.SetPreferredWidth(width);
    size.SetPreferredHeight(24.0F);
    Text(cell, "Text", 10.0F);
    if (clickable) {
        // The invisible image gives the header cell's button a surface to be tapped. A row's cell
        // has no image and its text ignores the pointer, so the tap reaches the row's own button.
        Fill(cell, Color{0.0F, 0.0F, 0.0F, 0.0F});
        cell.AddComponent<engine::Button>();
    }
    cell.SetActive(false);
    return cell;
}

// Sets a preferred height but no width, because the list's stack stretches its children across.
// The object comes back inactive, and both callers switch it on again under their inactive holder.
SceneObject& ListRowBase(SceneObject& parent, const char* name) {
    SceneObject& object = parent.CreateChild(name);
    auto& size = *object.AddComponent<engine::LayoutSize>();
    size.SetPreferredHeight(28.0F);
    object.SetActive(false);
    return object;
}

// The squad page: four tabs, the skills tab's two dropdowns, and the list
// of headers and rows under one scrolled parent.
void SquadPage(SceneObject& page, TeamStatsDataController& c) {
    using Dropdown = toolkit::dropdown::DropdownButton<std::int32_t>;
    SceneObject& tabs = Row(page, "Tabs", {0.0F, 0.92F}, {1.0F, 1.0F});
    const struct {
        const char* name;
        TeamStatsDataController::StatState state;
    } tabList[] = {{"GeneralTab", TeamStatsDataController::StatState::GENERAL},
                   {"StatsTab", TeamStatsDataController::StatState::STATS},
                   {"FinanceTab", TeamStatsDataController::StatState::FINANCE},
                   {"SkillsTab", TeamStatsDataController::StatState::SKILLS}};
    for (const auto& tab : tabList) {
        SceneObject& button = Sized(tabs, tab.name, {80.0F, 30.0F});
        Fill(button, Color{0.2F, 0.3F, 0.4F, 1.0F});
        // The state is copied into the closure because tabList ends with this function. It is cast
        // since SetListState is called with an int.
        button.AddComponent<engine::Button>()->OnClick().Add(
            c, [self = Handle<TeamStatsDataController>(c), state = static_cast<int>(tab.state)] {
                if (self) self->SetListState(state);
            });
    }
    SceneObject& skills = Area(page, "SkillSelection", {0.0F, 0.84F}, {1.0F, 0.92F});
    c.skillSelectionRoot = skills;
    // The dropdowns are 0.46 wide, so they span 0.02 to 0.48 and 0.52 to 0.98, with equal margins
    // and a gap of 0.04 between them.
    for (auto [field, name, x] : {std::tuple{&c.skillPositionSelection, "PositionDropdown", 0.02F},
                                  std::tuple{&c.skillCategorySelection, "CategoryDropdown", 0.52F}}) {
        SceneObject& object = Area(skills, name, {x, 0.1F}, {x + 0.46F, 0.9F});
        Fill(object, Color{0.2F, 0.3F, 0.4F, 1.0F});
        object.AddComponent<engine::Button>();
        auto& dropdown = *object.AddComponent<Dropdown>();
        dropdown.label = Text(object, "Label");
        // Fifteen positions: short rows.
        SceneObject& option = Sized(object, "OptionTemplate", {160.0F, 24.0F});
        // Fifteen rows of 24 units come to 360 units, before any spacing.
        option.AddComponent<engine::LayoutSize>()->SetPreferredHeight(24.0F);
        option.SetActive(false);
        Fill(option, Color{0.2F, 0.3F, 0.4F, 1.0F});
        option.AddComponent<engine::Button>();
        Text(option, "Label");
        dropdown.optionTemplate = option;
        // The chosen value is ignored and both dropdowns trigger the same refresh, so the
        // selections have to be read back through the handles stored in the controller.
        dropdown.OnOptionSelected.Add(c, [self = Handle<TeamStatsDataController>(c)](std::int32_t) {
            if (self) self->RefreshListState();
        });
        *field = dropdown;
    }

    SceneObject& viewport = Area(page, "List", {0.0F, 0.0F}, {1.0F, 0.84F});
    // Keeps rows that are scrolled beyond the list area from being drawn over the tabs and
    // dropdowns above it.
    viewport.AddComponent<engine::ClipRect>();
    SceneObject& content = viewport.CreateChild("Content");
    auto& contentRect = engine::LayoutRect::On(content);
    // Anchors and pivot lie on the viewport's top edge, so the content grows downwards as rows are
    // added and the first row stays at the top. A width delta of 0 keeps it as wide as the
    // viewport.
    contentRect.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
    contentRect.SetPivot({0.5F, 1.0F});
    contentRect.SetSizeDelta({0.0F, 0.0F});
    auto& stack = *content.AddComponent<engine::VerticalStack>();
    stack.SetExpandsChildWidth(true);
    stack.SetSpacing(2.0F);
    auto& scroll = *viewport.AddComponent<toolkit::scroll::ScrollView>();
    scroll.content = contentRect;
    auto& target = *viewport.AddComponent<toolkit::scroll::VKDTargetScroll>();
    target.scrollView = scroll;
    c.playersTargetScroll = target;
    c.statListRoot = content;

    SceneObject& templates = page.CreateChild("ListTemplates");
    templates.SetActive(false);
    SceneObject& headerObject = ListRowBase(templates, "HeaderTemplate");
    // The holder above already hides the template. With its own flag on, a copy placed in the list
    // shows at once.
    headerObject.SetActive(true);
    Fill(headerObject, Color{0.05F, 0.1F, 0.15F, 1.0F});
    auto& header = *headerObject.AddComponent<views::team::lists::StatListHeader>();
    SceneObject& headerName = Area(headerObject, "Name", {0.0F, 0.0F}, {0.3F, 1.0F});
    header.nameLabel = headerName.AddComponent<engine::TextLabel>();
    headerName.AddComponent<engine::Button>();
    header.nameTerm = "short/name";
    // Header and row both start their cells at 0.3 of the width and use cells 50 units wide, so
    // the columns line up. A change to either number has to be made in both templates.
    SceneObject& headerCells = Row(headerObject, "Cells", {0.3F, 0.0F}, {1.0F, 1.0F});
    header.cellRoot = headerCells;
    header.cellTemplate = ListCell(headerObject, 50.0F, true);
    c.statListHeaderTemplate = headerObject;

    SceneObject& rowObject = ListRowBase(templates, "RowTemplate");
    rowObject.SetActive(true);
    // The whole row is one button, which is why its cells are made without buttons of their own.
    rowObject.AddComponent<engine::Button>();
    auto& row = *rowObject.AddComponent<views::player::PlayerListElement>();
    row.backgroundImage = Fill(rowObject, Color{0.1F, 0.15F, 0.2F, 1.0F});
    row.backgroundGradient = rowObject.AddComponent<toolkit::gradient::GradientEffect>();
    row.defaultColor = Color{1.0F, 1.0F, 1.0F, 1.0F};
    row.claimColor1 = Color{0.98F, 0.7F, 0.17F, 1.0F};
    row.claimColor2 = Color{0.0F, 0.8F, 0.48F, 1.0F};
    // Prefix and name share the first 0.3 of the row, split at 0.05, so showing or hiding the
    // prefix does not shift the name or the cells.
    SceneObject& prefix = Area(rowObject, "Prefix", {0.0F, 0.0F}, {0.05F, 1.0F});
    row.prefixLabel = prefix.AddComponent<engine::TextLabel>();
    prefix.SetActive(false);
    row.nameLabel = Text(Area(rowObject, "NameColumn", {0.05F, 0.0F}, {0.3F, 1.0F}), "Name", 10.0F);
    SceneObject& rowCells = Row(rowObject, "Cells", {0.3F, 0.0F}, {1.0F, 1.0F});
    row.cellRoot = rowCells;
    row.cellTemplate = ListCell(rowObject, 50.0F, false);
    // A strip along the bottom tenth, 2.8 units of a 28-unit row. It ignores the pointer so that
    // taps there still reach the row.
    SceneObject& analysing = Area(rowObject, "AnalysingBar", {0.0F, 0.0F}, {1.0F, 0.1F});
    Fill(analysing, Color{0.0F, 0.8F, 0.48F, 1.0F})->SetHitTarget(false);
    analysing.SetActive(false);
    row.currentlyAnalysingBar = analysing;
    SceneObject& badge = Area(rowObject, "Badge", {0.95F, 0.7F}, {1.0F, 1.0F});
    badge.SetActive(false);
    row.notificationBadge = badge;
    c.playerListElementTemplate = rowObject;
}

}  // namespace

// Creates the whole screen under one object named Root and leaves it inactive. The caller finds it
// by that name and activates it, as the drag benchmark does, and by then the handles must be set.
// Order matters inside: the header comes before the button wiring, and the footer before the board
// that puts its bench rows in it.
void BuildTeamScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    engine::LayoutRect::On(root).FillParent();
    auto& sceneRoot = *root.AddComponent<framework::core::controllers::SceneRoot>();

    // The three pages fill the same rect and lie over one another, so it is up to the page root to
    // decide which one is seen.
    SceneObject& pagesObject = Area(root, "Pages", {0, 0}, {1, 1});
    SceneObject& lineup = Area(pagesObject, "LineupPage", {0, 0}, {1, 1});
    SceneObject& squadPage = Area(pagesObject, "SquadPage", {0, 0}, {1, 1});
    SceneObject& tacticsPage = Area(pagesObject, "TacticsPage", {0, 0}, {1, 1});
    auto& pages = *pagesObject.AddComponent<shell::pages::ContentPageRoot>();
    sceneRoot.MainContentPageRoot = pages;

    // Made before its fields are set: the set-up runs when the root is shown.
    auto& controller = *root.AddComponent<TeamDataController>();
    root.AddComponent<TeamTacticsDataController>()->tacticsPanel = TacticsPanel(tacticsPage);
    auto& stats = *root.AddComponent<TeamStatsDataController>();
    SquadPage(squadPage, stats);
    stats.teamContentPageRoot = pages;
    stats.squadContentPage = squadPage;
    controller.teamContentPageRoot = pages;
    // The page root only reports the number of the page; the controller decides what follows from
    // it.
    pages.OnPageChanged.Add(controller, [self = Handle<TeamDataController>(controller)](int page) {
        if (TeamDataController* live = self.Get()) live->OnPageSwitch(page);
    });
    Header(lineup, controller);
    // Anchored to the bottom edge, it slides out of view by its pivot.
    SceneObject& footerObject = lineup.CreateChild("BenchFooter");
    auto& footerRect = engine::LayoutRect::On(footerObject);
    footerRect.SetAnchors({0.0F, 0.0F}, {1.0F, 0.0F});
    // The anchors stretch the footer across the page, so the width delta is 0 and the height is
    // given in units. It is 0.3 of the reference height because the board starts at 0.3 of the
    // page, which makes the two meet at the reference size.
    footerRect.SetSizeDelta({0.0F, 0.3F * engine::Canvas::DEFAULT_REFERENCE_SIZE.y});
    Fill(footerObject, Color{0.08F, 0.25F, 0.14F, 1.0F});
    auto& footer = *footerObject.AddComponent<toolkit::animation::PivotAnimatedFooter>();
    footer.startOpen = true;
    controller.benchFooter = footer;
    // The bench button slides the bench out when it shows, in when it does not.
    controller.benchButton->GetComponent<engine::Button>()->OnClick().Add(
        footer, [bench = Handle<toolkit::animation::PivotAnimatedFooter>(footer)] {
            // The footer's own active flag stands for open, and not whether it is visible in the
            // tree, so a hidden page does not change what the next click does.
            toolkit::animation::PivotAnimatedFooter* live = bench.Get();
            if (live == nullptr) return;
            if (live->Object().IsActiveSelf()) {
                live->Close();
            } else {
                live->Open();
            }
        });
    controller.autoPickButton->GetComponent<engine::Button>()->OnClick().Add(
        controller, [self = Handle<TeamDataController>(controller)] {
            if (self) self->AutoPick();
        });
    auto& board = Board(lineup, footerObject);
    // The team boosters beside the special roles, each slot its boost button.
    SceneObject& boosters = Row(board.Object(), "Boosters", {0.78F, 0.0F}, {1.0F, 0.2F});
    controller.boosterRoot = boosters;
    using Click = void (*)(TeamDataController&);
    // The click entries are lambdas without captures, so they convert to plain function pointers.
    // The closures below copy the pointer and do not depend on this local table once it is gone.
    const struct {
        const char* name;
        Handle<views::team::draggable::DraggableBoosterSlot>* slot;
        Click click;
        Color color;
    } kinds[] = {{"EnergySlot", &controller.energySlot, [](TeamDataController& c) { c.EnergyBoostClicked(); },
                  Color{0.0F, 0.8F, 0.48F, 1.0F}},
                 {"MoraleSlot", &controller.moraleSlot, [](TeamDataController& c) { c.MoraleBoostClicked(); },
                  Color{0.98F, 0.7F, 0.17F, 1.0F}},
                 {"HealingSlot", &controller.healingSlot, [](TeamDataController& c) { c.HealingBoostClicked(); },
                  Color{1.0F, 0.23F, 0.26F, 1.0F}}};
    for (const auto& kind : kinds) {
        auto& slot = BoosterSlot(boosters, kind.name, kind.color);
        *kind.slot = slot;
        // One closure serves the three boosters: it checks that the controller still exists and
        // then calls the function copied from the table.
        slot.Object().GetComponent<engine::Button>()->OnClick().Add(
            controller, [self = Handle<TeamDataController>(controller), click = kind.click] {
                if (TeamDataController* live = self.Get()) click(*live);
            });
    }
    // The controller holds the board and the popup through interfaces. Code that needs the
    // concrete board has to cast back, as the benchmark does with dynamic_cast.
    controller.playerFormationRoot = Handle<views::team::lineup::ILineupPitch>(board);
    controller.playerSwitchPopup = Handle<views::team::lineup::ISwapPreview>(SwitchPopup(lineup));
    controller.draggablePlayerTemplate = TokenTemplate(root);
    // The drag layer is a child of the root, beside the pages and as large as the root, so it is
    // not bound to the rect of the board or the footer between which tokens move.
    Area(root, "Drag", {0, 0}, {1, 1}).AddComponent<toolkit::drag::DragRoot>();
}

}  // namespace game::screens::squad
