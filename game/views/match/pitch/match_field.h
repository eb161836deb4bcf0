#pragma once
// The rest of the live pitch: the ball with its trail (MatchBall), the goal
// nets that wobble after a goal (MatchFieldController) and the away side's
// colour rule (MatchUtilities).
//
// The ball is placed by its point anchor by the live players controller;
// it only reads the height: a ball in the air is drawn larger and its
// trail's particles start larger. The engine draws no rotation, so the
// ball's spin is its own Rotation (degrees counter-clockwise), turned every
// frame while the ball is in the air.
//
// Parts left out of the scene are skipped. Main thread only.

#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"

namespace client_data::match::live {
class LiveBallUpdateDataContainer;
}
namespace client_data::team::containers {
struct TeamJerseyDataContainer;
}
namespace engine {
class Image;
class LayoutRect;
}  // namespace engine
namespace game::toolkit::particles {
class ParticleEmitter;
}

namespace game::views::match::pitch {

struct Vector3 {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
};

class MatchBall final : public engine::CopyableComponent<MatchBall> {
public:
    static constexpr float BASE_SIZE = 35.0F;
    static constexpr float BALL_HEIGHT_TO_SIZE_MODIFIER = 0.2F;
    static constexpr float TRAIL_TRESHOLD = 2.0F;
    static constexpr float CURVE_BALL_ROTATION_SPEED = 1.0F;

    // Scene data.
    engine::Handle<engine::LayoutRect> ballImage;
    engine::Handle<toolkit::particles::ParticleEmitter> trail;

    bool IsPlayingEffect() const noexcept { return playingEffect_; }
    bool IsGrounded() const noexcept { return isGrounded_; }
    float LinearVelocity() const noexcept { return linearVelocity_; }
    float AngularVelocity() const noexcept { return angularVelocity_; }
    float Rotation() const noexcept { return rotation_; }

    // A shot faster than the threshold starts the trail; a grounded ball
    // slower than it stops it.
    void OnBallUpdate(const client_data::match::live::LiveBallUpdateDataContainer& data);
    // The height only.
    void SetPosition(Vector3 position);
    void OnInterjection() { StopEffect(); }
    void PlayEffect();
    void StopEffect();

protected:
    void OnUpdate() override;

private:
    bool playingEffect_ = false;
    float linearVelocity_ = 0.0F;
    float angularVelocity_ = 0.0F;
    bool isGrounded_ = true;
    float rotation_ = 0.0F;
};

class MatchFieldController final : public engine::CopyableComponent<MatchFieldController> {
public:
    static constexpr double FRAME_TIME = 0.03125;

    // Scene data: the two goals and the net's frames (sprite names), frame
    // 0 the net at rest.
    engine::Handle<engine::Image> fieldGoalTop;
    engine::Handle<engine::Image> fieldGoalBottom;
    std::vector<std::string> goalImages;

    // The net of the goal scored in (the home side attacks the top goal)
    // runs through frames 0 to 4 and back, ending at rest.
    void MoveFieldGoal(bool homeTeamScored);
    void TestFieldGoal() { MoveFieldGoal(true); }

private:
    static engine::Routine AnimateGoal(MatchFieldController* self, engine::Handle<engine::Image> goal);
};

struct MatchUtilities {
    // The away primary colour when the primary texts differ, else the away
    // secondary when it differs from that, else black for a white primary
    // and white for any other.
    static engine::Color GetAwayTeamColor(const client_data::team::containers::TeamJerseyDataContainer& homeTeamJersey,
                                          const client_data::team::containers::TeamJerseyDataContainer& awayTeamJersey);
};

}  // namespace game::views::match::pitch
