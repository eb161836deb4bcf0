#pragma once
// The team screen's scene (TEAM). Under the root "Root" (the canvas, the
// scene root and the TeamDataController):
//   "Pages" (the teamContentPageRoot): "LineupPage", "SquadPage", "TacticsPage";
//     its page changes reach the controller's OnPageSwitch;
//   "LineupPage":
//     "Header": "PreparationColumn" ("PreparationTopSpacer" over
//       "Preparation", the bar, with "Text"), "EnergyText",
//       "MoraleText", "InjuryText", "FormationDropdown" (with "Label" and
//       the hidden "OptionTemplate"), "BenchButton" (slides the bench out
//       and in), "TeamValues";
//     "Board" (the formation board): "Forwards", "AttackingMidfield",
//       "Midfield", "DefendingMidfield", "Backs" (each a line with its
//       "Slots"), "Goalkeeper", "Special", "Boosters" (the boosterRoot:
//       "EnergySlot", "MoraleSlot", "HealingSlot", each its boost
//       button), the hidden "SlotTemplate",
//       "SpecialSlotTemplate" and "SpacerTemplate";
//     "BenchFooter" (the sliding bench) with the board's "Bench",
//       "Reserve" and "SquadDecoration";
//     "SwitchPopup" ("Left", "Right", "Attack", "Defence", "Arrow");
//   "SquadPage" (its TeamStatsDataController on the root): "Tabs"
//     ("GeneralTab", "StatsTab", "FinanceTab", "SkillsTab"),
//     "SkillSelection" ("PositionDropdown", "CategoryDropdown"), "List"
//     (the scrolled "Content" of headers and rows) and the hidden
//     "ListTemplates" ("HeaderTemplate", "RowTemplate");
//   "TokenTemplate" (hidden): the line-up token;
//   "Drag": the drag root over everything.

namespace engine {
class Scene;
}

namespace game::screens::squad {

void BuildTeamScene(engine::Scene& scene);

}  // namespace game::screens::squad
