/*
 * Turns player and team figures into the texts of the team lists. Rows and headers share one
 * scheme: a list of column texts is spread over cells from a pool, which is made from a template
 * at the first fill and reset before each later one, with the first cell widened on request.
 * History rows write to fixed labels instead and take their three middle values from the same
 * column rule. The header that slides by its pivot and the widget with the two strengths stand
 * apart from this path.
 */
#include "game/views/team/lists/stat_list_views.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "client_data/player/containers/stat_data_container.h"
#include "client_data/team/containers/estimated_team_strength_data_container.h"
#include "common/logging/logger.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/widgets/button.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/animation/drag_state.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::team::lists {
namespace {

using shell::text::StringUtilities;
using toolkit::pools::ObjectPool;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using GameCurrencyType = StringUtilities::GameCurrencyType;

std::string Number(std::int64_t value) { return std::to_string(value); }

// The shortest decimal text that reads back as the value ("7.5", "7").
std::string Decimal(float value) {
    // The shortest form of a float takes well under 32 characters. to_chars writes no terminating
    // zero, so the returned end pointer bounds the string.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// A player without a positions list counts as an outfield player.
bool IsGoalkeeper(const PlayerStats& player) {
    const auto& positions = player.PlayingPositions();
    return positions && std::find(positions->begin(), positions->end(),
                                  client_data::player::containers::SidedPlayingPosition::GOALKEEPER) !=
                            positions->end();
}

// Both branches give exactly three texts; HistoryListElement reads them by index 0 to 2, so a
// change in their number must be made there too.
std::vector<std::string> StatisticColumns(const PlayerStats& player, bool goalkeeper) {
    if (goalkeeper) return {Number(player.Saves()), Number(player.Concedes()), Number(player.SavePercent())};
    return {Number(player.Goals()), Number(player.Assists()), Number(player.TotalPoints())};
}

std::string ContractCell(const PlayerStats& player) {
    // A perpetual contract counts matches, so 12 left reads "12m"; other kinds show the bare
    // contract length.
    if (player.ContractType() == ContractType::PERPETUAL) return Number(player.MatchesLeft()) + "m";
    return Number(player.ContractLength());
}

std::string Bold(const std::string& text) { return "<B>" + text + "</B>"; }

// "<B>A, B</B>" upper-cased, the teams newest first.
std::string TeamsPlayedFor(const PlayerStats& player) {
    std::string joined;
    if (const auto& teams = player.TeamsPlayedFor()) {
        for (const auto& team : *teams) {
            if (!joined.empty()) joined += ", ";
            joined += team;
        }
    }
    std::string text = Bold(joined);
    // Runs over the tags as well, which is harmless because they hold a capital B already. The
    // parameter is unsigned because toupper is undefined for negative values, which bytes of
    // accented letters can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

using game::toolkit::basics::SetText;

// The cell's own label wins, then the first one among its direct children; deeper levels are not
// searched.
engine::TextLabel* CellLabel(engine::SceneObject& cell) {
    if (auto* own = cell.GetComponent<engine::TextLabel>()) return own;
    for (engine::SceneObject* child : cell.Children()) {
        if (auto* label = child->GetComponent<engine::TextLabel>()) return label;
    }
    return nullptr;
}

void SetMinWidth(engine::SceneObject& cell, float width) {
    auto* size = cell.GetComponent<engine::LayoutSize>();
    // The component is added when a cell first needs it and found again when the pool hands that
    // cell out later.
    if (size == nullptr) size = cell.AddComponent<engine::LayoutSize>();
    size->SetMinWidth(width);
}

std::unique_ptr<ObjectPool>& PoolOf(std::unique_ptr<ObjectPool>& pool, const engine::Handle<engine::SceneObject>& cellTemplate,
                                    const engine::Handle<engine::SceneObject>& cellRoot) {
    // The handles are read just once, when the pool is made, so a template or root changed
    // afterwards has no effect on it.
    if (!pool) pool = std::make_unique<ObjectPool>(cellTemplate.Get(), cellRoot.Get());
    return pool;
}

std::vector<std::string> TextsOf(const std::unique_ptr<ObjectPool>& pool) {
    std::vector<std::string> texts;
    if (!pool) return texts;
    for (const auto& cell : pool->UsedPooledObjects()) {
        engine::SceneObject* object = cell.Get();
        engine::TextLabel* label = object != nullptr ? CellLabel(*object) : nullptr;
        // A destroyed cell or one without a label still adds an empty text, so an index in the
        // result stays the index of the cell.
        texts.push_back(label != nullptr ? label->Text() : std::string());
    }
    return texts;
}

}  // namespace

// ---- StatListElement ----

StatListElement::StatListElement(const StatListElement& other)
    : CopyableComponent(other),
      prefixLabel(other.prefixLabel),
      nameLabel(other.nameLabel),
      cellRoot(other.cellRoot),
      cellTemplate(other.cellTemplate),
      backgroundImage(other.backgroundImage),
      notificationBadge(other.notificationBadge),
      firstElementExpandPadding(other.firstElementExpandPadding) {}

// The copy constructor leaves `cells_` out, so a copied row starts without a pool and makes its
// own here. Both handles must be set, which SetFlexibleValues checks before it calls this.
ObjectPool& StatListElement::Cells() { return *PoolOf(cells_, cellTemplate, cellRoot); }

// Each state builds its column texts in the header's order and hands them to SetFlexibleValues.
// The first cell is widened in the two states that begin with the playing positions, GENERAL and
// SKILLS. `skillCategory` matters for SKILLS alone.
void StatListElement::ApplyPlayerStats(StatState statState, const PlayerStats& player, SkillCategory skillCategory) {
    SetText(nameLabel, StringUtilities::ShortName(player));
    if (engine::SceneObject* badge = notificationBadge.Get()) {
        if (const auto binder = RowBadgeBinding::Get()) binder->BindToInstance(*badge, player.GUID());
    }
    const std::string positions = Bold(StringUtilities::PlayingPositionsToShortString(player.PlayingPositions()));
    switch (statState) {
        case StatState::GENERAL: {
            const char* star = player.IsAcademyPlayer() ? "<sprite name=\"Star academy\">" : "<sprite name=\"Star overall\">";
            SetFlexibleValues(true, {positions,
                                     "<size=140%>" + StringUtilities::NationalitySpriteString(player.GetNationality()),
                                     ContractCell(player),
                                     Bold(std::string(star) + " " + Number(player.AverageSkillValue().AchievedSkill()))});
            break;
        }
        case StatState::STATS: {
            std::vector<std::string> values{Number(player.GamesPlayed())};
            // Games played come first and the rating last, around three columns that depend on the
            // role. A goalkeeper with 10 games, 31 saves, 8 conceded, 79 percent and a rating of
            // 7.5 reads 10, 31, 8, 79, 7.5.
            for (auto& column : StatisticColumns(player, IsGoalkeeper(player))) values.push_back(std::move(column));
            values.push_back(Decimal(player.Rating()));
            SetFlexibleValues(false, values);
            break;
        }
        case StatState::FINANCE:
            SetFlexibleValues(false, {Number(player.Age()), ContractCell(player),
                                      StringUtilities::GetCurrencyString(GameCurrencyType::CASH, player.Value()),
                                      StringUtilities::GetCurrencyString(GameCurrencyType::CASH, player.Salary())});
            break;
        case StatState::SKILLS: {
            std::vector<std::string> values{positions};
            // An unknown category gives null, and the row then shows the positions alone.
            if (const auto* skills = client_data::player::containers::SkillDataContainer::GetSkillsInCategory(skillCategory)) {
                for (const auto skill : *skills) {
                    const auto& owned = player.Skills();
                    // Without a skills map `found` is an empty iterator that must not be compared;
                    // the test of `owned` on the next line comes first for that reason.
                    const auto found = owned ? owned->find(skill) : decltype(owned->end()){};
                    // A skill the player lacks becomes "-" instead of being left out, so later
                    // values stay under their headers.
                    values.push_back(owned && found != owned->end() ? Number(found->second.Value()) : "-");
                }
            }
            SetFlexibleValues(true, values);
            break;
        }
    }
}

// Fills the row with one season instead of one player: the prefix shows the season, such as "S12",
// and the name label lists the teams. The columns match those of the STATS state.
void StatListElement::ApplyPlayerSeasonalStats(const PlayerStats& playerStats) {
    if (engine::SceneObject* badge = notificationBadge.Get()) {
        // The badge is unbound before it is hidden, as the row may have been bound to a player by
        // ApplyPlayerStats.
        if (const auto binder = RowBadgeBinding::Get()) binder->Disconnect(*badge);
        badge->SetActive(false);
    }
    if (engine::Image* background = backgroundImage.Get()) {
        engine::Color color = background->GetColor();
        // Only the alpha goes to zero, which hides the background and keeps its colour.
        color.a = 0.0F;
        background->SetColor(color);
    }
    if (engine::TextLabel* prefix = prefixLabel.Get()) {
        prefix->Object().SetActive(true);
        prefix->SetText("S" + Number(playerStats.Season()));
    }
    SetText(nameLabel, TeamsPlayedFor(playerStats));
    std::vector<std::string> values{Number(playerStats.GamesPlayed())};
    for (auto& column : StatisticColumns(playerStats, IsGoalkeeper(playerStats))) values.push_back(std::move(column));
    values.push_back(Decimal(playerStats.Rating()));
    SetFlexibleValues(false, values);
}

void StatListElement::SetFlexibleValues(bool expandFirstElement, const std::vector<std::string>& values) {
    if (cellTemplate.Get() == nullptr || cellRoot.Get() == nullptr) return;
    ObjectPool& cells = Cells();
    // Gives back the cells of the previous fill, so a row that goes from five values to four does
    // not keep the fifth.
    cells.ResetPooledObjects();
    for (std::size_t index = 0; index < values.size(); ++index) {
        engine::SceneObject* cell = cells.GetPooledObject();
        if (cell == nullptr) continue;
        if (engine::TextLabel* label = CellLabel(*cell)) label->SetText(values[index]);
        // The zero is written as well, because a reused cell may still carry the padding from an
        // earlier fill.
        SetMinWidth(*cell, index == 0 && expandFirstElement ? static_cast<float>(firstElementExpandPadding) : 0.0F);
    }
}

std::vector<std::string> StatListElement::CellTexts() const { return TextsOf(cells_); }

// ---- StatListHeader ----

StatListHeader::StatListHeader(const StatListHeader& other)
    : CopyableComponent(other),
      nameLabel(other.nameLabel),
      nameTerm(other.nameTerm),
      cellRoot(other.cellRoot),
      cellTemplate(other.cellTemplate),
      firstElementExpandPadding(other.firstElementExpandPadding) {}

void StatListHeader::OnStart() {
    engine::TextLabel* label = nameLabel.Get();
    engine::Button* button = label != nullptr ? label->Object().GetComponent<engine::Button>() : nullptr;
    // The name is column 0. It can be clicked only when the label's own object carries a button.
    if (button != nullptr) button->OnClick().Add(*this, [this] { Raise(0); });
}

void StatListHeader::Raise(std::int32_t column) const {
    // A copy: the handler may replace itself.
    if (const auto handler = OnValueChanged) handler(column);
}

// Columns count from 0 for the name and from 1 for `values`, so with three values and a selection
// of 2 the arrow follows the second value. A selection outside the range puts no arrow anywhere.
void StatListHeader::SetupHeaders(bool ascending, std::int32_t currentSelection, bool expandFirstElement,
                                  const std::vector<std::string>& values) {
    const std::string arrow = ascending ? ARROW_DOWN : ARROW_UP;
    // Done before the template check, so the name and its arrow are right even for a header
    // without cells.
    if (engine::TextLabel* label = nameLabel.Get()) {
        label->SetText(shell::localization::LocalizationManager::Term(nameTerm) +
                       (currentSelection == 0 ? " " + arrow : std::string()));
    }
    if (cellTemplate.Get() == nullptr || cellRoot.Get() == nullptr) return;
    ObjectPool& cells = *PoolOf(cells_, cellTemplate, cellRoot);
    cells.ResetPooledObjects();
    for (std::size_t index = 0; index < values.size(); ++index) {
        const auto column = static_cast<std::int32_t>(index + 1);
        engine::SceneObject* cell = cells.GetPooledObject();
        if (cell == nullptr) continue;
        if (engine::TextLabel* label = CellLabel(*cell)) {
            label->SetText(values[index] + (currentSelection == column ? " " + arrow : std::string()));
        }
        if (auto* button = cell->GetComponent<engine::Button>()) {
            // The listener is replaced because a pooled cell may still hold the one from an
            // earlier set-up; adding would report a click twice.
            toolkit::basics::UiEventExtensions::RefreshListener(button->OnClick(), [this, column] { Raise(column); });
        }
        // Column 1 is the first cell, so this widens the same cell as SetFlexibleValues does at
        // index 0 and keeps header and rows aligned.
        SetMinWidth(*cell, column == 1 && expandFirstElement ? static_cast<float>(firstElementExpandPadding) : 0.0F);
    }
}

std::vector<std::string> StatListHeader::CellTexts() const { return TextsOf(cells_); }

std::vector<engine::SceneObject*> StatListHeader::Cells() const {
    std::vector<engine::SceneObject*> shown;
    if (cells_) {
        // An entry is null when its cell has been destroyed, so a caller must check before use.
        for (const auto& cell : cells_->UsedPooledObjects()) shown.push_back(cell.Get());
    }
    return shown;
}

// ---- HistoryListElement ----

void HistoryListElement::ApplyPlayerStats(const PlayerStats& player, bool isGoalkeeper) {
    SetText(seasonText, "S" + Number(player.Season()));
    const std::string teams = TeamsPlayedFor(player);
    common::logging::Logger::LogInfo("teams played for: " + teams);
    SetText(nameText, teams);
    SetText(gamesPlayedText, Number(player.GamesPlayed()));
    // The role comes from the caller and not from this season's positions, so a history list can
    // keep one set of columns for its rows.
    const auto columns = StatisticColumns(player, isGoalkeeper);
    SetText(firstValueText, columns[0]);
    SetText(secondValueText, columns[1]);
    SetText(thirdValueText, columns[2]);
    SetText(ratingText, Decimal(player.Rating()));
}

// ---- PivotAnimatedHeader ----

void PivotAnimatedHeader::OnWake() { engine::LayoutRect::On(Object()).SetPivot(startOpen ? OPEN_PIVOT : CLOSED_PIVOT); }

void PivotAnimatedHeader::Open(Callback callback) {
    // The object is switched on by the callback for the start of the movement, since it may have
    // been hidden by an earlier close.
    StartAnimate(
        OPEN_PIVOT, [this] { Object().SetActive(true); },
        [callback = std::move(callback)] {
            if (callback) callback();
        });
}

void PivotAnimatedHeader::Close(Callback callback) {
    StartAnimate(CLOSED_PIVOT, nullptr, [this, callback = std::move(callback)] {
        // Hidden only once the movement is over, so the closing stays visible, and before
        // `callback` runs, which therefore finds the header already inactive.
        Object().SetActive(false);
        if (callback) callback();
    });
}

void PivotAnimatedHeader::OpenInstant() {
    // The pivot is set before the object is shown, so it does not appear at its closed place
    // first.
    SetPivotInstant(OPEN_PIVOT);
    Object().SetActive(true);
}

void PivotAnimatedHeader::CloseInstant() {
    SetPivotInstant(CLOSED_PIVOT);
    Object().SetActive(false);
}

void PivotAnimatedHeader::DragOpen() {
    // Does nothing outside a drag under the drag root, so the event behind it may fire at other
    // times without moving the header.
    if (toolkit::animation::IsDraggingUnderDragRoot()) Open();
}

void PivotAnimatedHeader::DragClose() {
    if (toolkit::animation::IsDraggingUnderDragRoot()) Close();
}

// ---- TeamValuesWidget ----

void TeamValuesWidget::SetTeamValues(const client_data::team::containers::EstimatedTeamStrengthDataContainer& teamValues) {
    const auto oneDecimal = [](float value) {
        char formatted[32];
        // One decimal is kept even for whole numbers, unlike Decimal: 62.48 reads "62.5" and 7
        // reads "7.0". A text too long for the buffer is cut and still terminated.
        std::snprintf(formatted, sizeof formatted, "%.1f", static_cast<double>(value));
        return std::string(formatted);
    };
    SetText(attackValueText, oneDecimal(teamValues.AttackersValue()));
    SetText(defenceValueText, oneDecimal(teamValues.DefendersValue()));
}

}  // namespace game::views::team::lists
