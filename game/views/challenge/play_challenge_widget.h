#pragma once
// PlayChallengeWidget: the home screen's challenge button. It picks the
// challenge the user takes part in (a cup before anything else), shows a
// short status for it (a blitz's initial and the hours left, a cup's seats)
// and opens the challenge screen on it, or on the lobby when there is none.
//
// Parts left out of the scene are skipped. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "client_data/challenge/records/challenge_info_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"

namespace game::views::challenge {

class PlayChallengeWidget final : public engine::CopyableComponent<PlayChallengeWidget> {
public:
    using Challenge = client_data::challenge::records::ChallengeInfoDataContainer;
    using Challenges = std::shared_ptr<std::vector<Challenge>>;

    // Scene data.
    engine::Handle<engine::TextLabel> characterText;
    engine::Handle<engine::TextLabel> titleText;

    const std::string& ActiveChallengeID() const noexcept { return activeChallengeID_; }

    void Refresh(const Challenges& challenges);
    // The first challenge not ended that the user takes part in, cups first;
    // false and the empty record for none (or no list).
    static bool GetActiveChallenge(const Challenges& challenges, Challenge& activeChallenge);
    // Bound to the widget's button in the scene.
    void OnPlayClicked();

private:
    std::string activeChallengeID_;
};

}  // namespace game::views::challenge
