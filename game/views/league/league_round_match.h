#pragma once
// LeagueRoundMatch: one match of a league round: both teams with their
// emblems and the state: the result once it is in, the start time while it
// is planned, nothing while it is about to start or running. A finished
// match opens its summary from the side the round is seen from; a fake
// match's button is disabled.
//
// Parts left out of the scene are skipped. Main thread only.

#include "client_data/match/records/match_schedule_records.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/team/jersey/team_emblem.h"

namespace game::views::league {

class LeagueRoundMatch final : public engine::CopyableComponent<LeagueRoundMatch> {
public:
    // Scene data.
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> button;
    engine::Handle<engine::TextLabel> homeTeamNameText;
    engine::Handle<team::TeamEmblem> homeTeamEmblem;
    engine::Handle<engine::TextLabel> statusText;
    engine::Handle<engine::TextLabel> awayTeamNameText;
    engine::Handle<team::TeamEmblem> awayTeamEmblem;

    void Setup(const client_data::match::records::RoundMatchDataContainer& roundMatch);
};

}  // namespace game::views::league
