#pragma once
// LeagueButtonWidget: the home screen's league button: the user's league with
// its badge, round, position, record and the colour of the zone the position
// lies in (promotion, neutral or demotion). A qualification league shows
// neither badge nor record; its round text comes from SetQualificationData.
//
// Parts left out of the scene are skipped. Main thread only.

#include <cstdint>

#include "client_data/league/records/league_data_container.h"
#include "client_data/league/records/league_records.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/league/league_emblem.h"

namespace game::views::league {

class LeagueButtonWidget final : public engine::CopyableComponent<LeagueButtonWidget> {
public:
    // Scene data.
    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::Image> borderImage;
    engine::Handle<LeagueEmblem> leagueEmblem;
    engine::Handle<engine::TextLabel> leagueNameText;
    engine::Handle<engine::TextLabel> roundText;
    engine::Handle<engine::TextLabel> positionText;
    engine::Handle<engine::TextLabel> winsText;
    engine::Handle<engine::TextLabel> lossesText;
    engine::Handle<engine::TextLabel> drawsText;
    engine::Handle<engine::TextLabel> pointsText;
    engine::Handle<engine::Image> zoneImage;
    engine::Color promotionColor;
    engine::Color neutralColor;
    engine::Color demotionColor;
    // The widget's own button; the one on its object when not set.
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> button;

    // `leaguePosition` is the user's placement counted from 1.
    void RefreshLeagueInfo(const client_data::league::LeagueDataContainer& league, std::int32_t leaguePosition,
                           const client_data::league::LeagueLeaderboardDataContainer& leagueLeaderboard);
    void SetQualificationData(std::int32_t qualificationRoundNumber, std::int32_t maxQualificationRounds);
    void SetButtonEnabled(bool enabled);

    // The zone colour of a placement counted from 1.
    engine::Color ZoneColor(const client_data::league::LeagueDataContainer& league, std::int32_t leaguePosition) const;
};

}  // namespace game::views::league
