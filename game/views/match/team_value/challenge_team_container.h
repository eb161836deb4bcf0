#pragma once
// ChallengeTeamContainer: one team's seat in a challenge bracket: the club
// emblem, or for an empty seat a numbered placeholder (text and background)
// in its place, with the name, reward, goals, result marker and background
// that the bracket item fills.
//
// Parts left out of the scene are skipped. Main thread only.

#include "client_data/team/containers/team_emblem_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/views/team/jersey/team_emblem.h"

namespace game::views::match {

class ChallengeTeamContainer final : public engine::CopyableComponent<ChallengeTeamContainer> {
public:
    // Scene data.
    engine::Handle<team::TeamEmblem> emblem;
    engine::Handle<engine::Image> emblemBackgroundImage;
    engine::Handle<engine::TextLabel> emblemText;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> rewardText;
    engine::Handle<engine::TextLabel> goalsText;
    engine::Handle<engine::Image> resultImage;
    engine::Handle<engine::Image> backgroundImage;

    team::TeamEmblem* Emblem() const { return emblem.Get(); }
    engine::Image* EmblemBackgroundImage() const { return emblemBackgroundImage.Get(); }
    engine::TextLabel* EmblemText() const { return emblemText.Get(); }
    engine::TextLabel* NameText() const { return nameText.Get(); }
    engine::TextLabel* RewardText() const { return rewardText.Get(); }
    engine::Image* ResultImage() const { return resultImage.Get(); }
    engine::Image* BackgroundImage() const { return backgroundImage.Get(); }
    engine::TextLabel* GoalsText() const { return goalsText.Get(); }

    // Shows the emblem.
    void SetEmblem(const client_data::team::containers::TeamEmblemDataContainer& emblemData);
    // The emblem with its symbol, or the placeholder.
    void SetEmblemActive(bool active);
};

}  // namespace game::views::match
