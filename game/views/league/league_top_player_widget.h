#pragma once
// LeagueTopPlayerWidget: one player of a league's season top list: the
// player card, position, short name, team, flag, playing positions, the
// category value ("7.5", "7") and, for the first place only, its coin
// reward.
//
// Parts left out of the scene are skipped. Main thread only.

#include <cstdint>

#include "client_data/league/records/league_top_player_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/views/player/card/player_emblem.h"

namespace game::views::league {

class LeagueTopPlayerWidget final : public engine::CopyableComponent<LeagueTopPlayerWidget> {
public:
    // Scene data.
    engine::Handle<player::PlayerEmblem> playerEmblem;
    engine::Handle<engine::TextLabel> positionText;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> teamNameText;
    engine::Handle<engine::TextLabel> nationalityText;
    engine::Handle<engine::TextLabel> playingPositionsText;
    engine::Handle<engine::TextLabel> valueText;
    engine::Handle<engine::TextLabel> rewardText;

    void SetTopPlayer(const client_data::league::LeagueTopPlayerEntryDataContainer& topPlayerData,
                      std::int32_t leaderboardPosition, std::int32_t coinReward);
};

}  // namespace game::views::league
