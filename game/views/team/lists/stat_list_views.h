#pragma once
// The squad's list rows: the statistics row (one page of a player, or one
// season of a player's history), the header row with its sort arrow and
// column clicks, the fixed season-history row, the sliding header bar and
// the team-values widget. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/singleton/binding.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/animation/pivot_animator.h"
#include "game/toolkit/pools/object_pool.h"

namespace client_data::player::containers {
class PlayerStatDataContainer;
}
namespace client_data::team::containers {
class EstimatedTeamStrengthDataContainer;
}
namespace Enum::Services::Player {
enum class SkillCategory : std::int32_t;
}

namespace game::views::team::lists {

using PlayerStats = client_data::player::containers::PlayerStatDataContainer;
using SkillCategory = ::Enum::Services::Player::SkillCategory;

// The squad statistics screen's pages; the statistics rows choose their
// columns by it.
enum class StatState : std::int32_t { GENERAL = 0, STATS = 1, FINANCE = 2, SKILLS = 3 };

// The row badge lives with the guided content above the views, which binds
// this: a badge object follows one player, or is hidden and detached.
class RowBadgeBinder {
public:
    virtual ~RowBadgeBinder() = default;
    virtual void BindToInstance(engine::SceneObject& badge, const std::string& instance) = 0;
    virtual void Disconnect(engine::SceneObject& badge) = 0;
};
using RowBadgeBinding = common::singleton::Binding<RowBadgeBinder>;

class StatListElement : public engine::CopyableComponent<StatListElement> {
public:
    static constexpr std::int32_t DEFAULT_EXPAND_PADDING = 90;

    // Scene data.
    engine::Handle<engine::TextLabel> prefixLabel;
    engine::Handle<engine::TextLabel> nameLabel;
    engine::Handle<engine::SceneObject> cellRoot;
    engine::Handle<engine::SceneObject> cellTemplate;
    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::SceneObject> notificationBadge;
    std::int32_t firstElementExpandPadding = DEFAULT_EXPAND_PADDING;

    StatListElement() = default;
    // A copy has the scene data, not the cells.
    StatListElement(const StatListElement& other);

    void ApplyPlayerStats(StatState statState, const PlayerStats& player, SkillCategory skillCategory);
    void ApplyPlayerSeasonalStats(const PlayerStats& playerStats);
    // One text cell per value (its label is the cell's first TextLabel).
    void SetFlexibleValues(bool expandFirstElement, const std::vector<std::string>& values);

    // The shown cells' texts, in order.
    std::vector<std::string> CellTexts() const;

private:
    toolkit::pools::ObjectPool& Cells();
    std::unique_ptr<toolkit::pools::ObjectPool> cells_;
};

class StatListHeader final : public engine::CopyableComponent<StatListHeader> {
public:
    static constexpr const char* ARROW_DOWN = "<sprite name=\"Arrow down\" color=#000000>";
    static constexpr const char* ARROW_UP = "<sprite name=\"Arrow up\" color=#000000>";

    // Scene data: the name column's label with its term (clickable when it
    // carries a button).
    engine::Handle<engine::TextLabel> nameLabel;
    std::string nameTerm;
    engine::Handle<engine::SceneObject> cellRoot;
    engine::Handle<engine::SceneObject> cellTemplate;
    std::int32_t firstElementExpandPadding = StatListElement::DEFAULT_EXPAND_PADDING;
    // The clicked column: 0 the name, k the k-th value.
    std::function<void(std::int32_t)> OnValueChanged;

    StatListHeader() = default;
    StatListHeader(const StatListHeader& other);

    void SetupHeaders(bool ascending, std::int32_t currentSelection, bool expandFirstElement,
                      const std::vector<std::string>& values);

    std::vector<std::string> CellTexts() const;
    // The header cells shown, in column order.
    std::vector<engine::SceneObject*> Cells() const;

protected:
    void OnStart() override;

private:
    void Raise(std::int32_t column) const;
    std::unique_ptr<toolkit::pools::ObjectPool> cells_;
};

class HistoryListElement final : public engine::CopyableComponent<HistoryListElement> {
public:
    engine::Handle<engine::TextLabel> seasonText;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> gamesPlayedText;
    engine::Handle<engine::TextLabel> firstValueText;
    engine::Handle<engine::TextLabel> secondValueText;
    engine::Handle<engine::TextLabel> thirdValueText;
    engine::Handle<engine::TextLabel> ratingText;

    void ApplyPlayerStats(const PlayerStats& player, bool isGoalkeeper);
};

// The bar at the top that slides down into view (open at pivot (0, 1)) and
// up out of it (closed at pivot (0, 0)); the footer's twin with a callback
// per open or close.
class PivotAnimatedHeader final : public engine::CopyableComponent<PivotAnimatedHeader, toolkit::animation::PivotAnimator> {
public:
    static constexpr engine::Vector2 OPEN_PIVOT{0.0F, 1.0F};
    static constexpr engine::Vector2 CLOSED_PIVOT{0.0F, 0.0F};

    bool startOpen = false;

    PivotAnimatedHeader() = default;
    PivotAnimatedHeader(const PivotAnimatedHeader& other) : CopyableComponent(other), startOpen(other.startOpen) {}

    void Open(Callback callback = nullptr);
    void OpenInstant();
    void Close(Callback callback = nullptr);
    void CloseInstant();
    void DragOpen();
    void DragClose();

protected:
    void OnWake() override;
};

class TeamValuesWidget final : public engine::CopyableComponent<TeamValuesWidget> {
public:
    engine::Handle<engine::TextLabel> attackValueText;
    engine::Handle<engine::TextLabel> defenceValueText;

    void SetTeamValues(const client_data::team::containers::EstimatedTeamStrengthDataContainer& teamValues);
};

}  // namespace game::views::team::lists
