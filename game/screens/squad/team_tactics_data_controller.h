#pragma once
// TeamTacticsDataController: the tactics page of the team screen. The
// team's seven playing-style tactics are the categories of the tactics
// panel; a choice is sent to the team service straight away, without the
// central status policy, and either answer has the line-up controller on
// the same screen object refresh the attack and defence indicators. A
// refused choice also reloads the panel, which then shows the stored one.
// Main thread only.

#include <any>

#include "engine/scene/handle.h"
#include "game/framework/core/controllers/data_controller.h"

namespace game::views::team::tactics {
class TacticsPanel;
}

namespace game::screens::squad {

class TeamTacticsDataController : public framework::core::controllers::DataController {
public:
    // Scene field.
    engine::Handle<views::team::tactics::TacticsPanel> tacticsPanel;

    // The selection callback of every category: a value of its tactic's enumeration.
    void ChangeStrategy(const std::any& selectedOption);

protected:
    void LoadContent() override;

private:
    void OnStrategyAnswer(bool stored);
};

}  // namespace game::screens::squad
