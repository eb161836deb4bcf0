/*
 * Drives the ball's look from live data, plays the goal animation and picks an away colour that
 * differs from the home one; the three parts share no state. A ball update sets the spin and
 * switches the trail, a position sets the size and whether the ball is grounded, and the frame
 * update adds to the rotation only while it is off the ground. A goal starts a routine that steps
 * one goal image through its sprites.
 */
#include "game/views/match/pitch/match_field.h"

#include <array>
#include <cstddef>
#include <utility>

#include "client_data/match/live/live_stream_records.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "engine/widgets/image.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/particles/particle_emitter.h"

namespace game::views::match::pitch {

// ---------------------------------------------------------------------------
// The ball.

void MatchBall::OnBallUpdate(const client_data::match::live::LiveBallUpdateDataContainer& data) {
    linearVelocity_ = data.LinearVelocity();
    // Any positive spin becomes one fixed speed; its size is ignored.
    angularVelocity_ = data.AngularVelocity() > 0.0F ? CURVE_BALL_ROTATION_SPEED : 0.0F;
    // Start and stop have different conditions: only a fast shot starts the trail, and it then
    // runs on until the ball is both grounded and below the threshold.
    if (data.LinearVelocity() > TRAIL_TRESHOLD && data.IsShot()) PlayEffect();
    if (data.Z() <= 0.0F && data.LinearVelocity() < TRAIL_TRESHOLD) StopEffect();
}

void MatchBall::PlayEffect() {
    if (playingEffect_) return;
    playingEffect_ = true;
    if (toolkit::particles::ParticleEmitter* emitter = trail.Get()) emitter->Play();
}

void MatchBall::StopEffect() {
    if (!playingEffect_) return;
    playingEffect_ = false;
    if (toolkit::particles::ParticleEmitter* emitter = trail.Get()) emitter->Stop();
}

void MatchBall::SetPosition(Vector3 position) {
    isGrounded_ = position.z <= 0.0F;
    const float scale = 1.0F + BALL_HEIGHT_TO_SIZE_MODIFIER * position.z;
    if (engine::LayoutRect* image = ballImage.Get()) image->SetLocalScale({scale, scale});
    if (toolkit::particles::ParticleEmitter* emitter = trail.Get()) emitter->SetStartSize(BASE_SIZE * scale);
}

void MatchBall::OnUpdate() {
    if (isGrounded_) return;
    rotation_ += angularVelocity_ * float(Loop().FrameTime().TotalSeconds());
}

// ---------------------------------------------------------------------------
// The goals.

void MatchFieldController::MoveFieldGoal(bool homeTeamScored) {
    framework::core::debug::DebugWrapper::Log(std::string("Match Field Goal - Animating ") +
                                              (homeTeamScored ? " Field Goal Top" : "Field Goal Bottom"));
    engine::Handle<engine::Image> goal = homeTeamScored ? fieldGoalTop : fieldGoalBottom;
    if (goal.IsEmpty() || goalImages.empty() || !IsActiveInScene()) return;
    StartRoutine(AnimateGoal(this, std::move(goal)));
}

engine::Routine MatchFieldController::AnimateGoal(MatchFieldController* self, engine::Handle<engine::Image> goal) {
    // Up and back down. A step beyond the images given is skipped: with three images, steps 3, 4,
    // 3 leave sprite 2 in place.
    static constexpr std::array<std::size_t, 8> FRAMES{0, 1, 2, 3, 4, 3, 2, 1};
    const auto show = [self, &goal](std::size_t frame) {
        // Looked up again at each step, since the image may be destroyed during a wait.
        engine::Image* image = goal.Get();
        if (image != nullptr && frame < self->goalImages.size()) image->SetSpriteName(self->goalImages[frame]);
    };
    for (const std::size_t frame : FRAMES) {
        show(frame);
        co_await engine::WaitSeconds(FRAME_TIME);
    }
    show(0);
}

// ---------------------------------------------------------------------------
// Colours.

engine::Color MatchUtilities::GetAwayTeamColor(const client_data::team::containers::TeamJerseyDataContainer& homeTeamJersey,
                                               const client_data::team::containers::TeamJerseyDataContainer& awayTeamJersey) {
    using toolkit::color::ColorUtilities;
    const std::string awayPrimaryText = awayTeamJersey.PrimaryColor.value_or("");
    const engine::Color awayPrimary = ColorUtilities::HexToColor(awayPrimaryText);
    // Compares the text, so the same colour written in another letter case counts as different.
    if (homeTeamJersey.PrimaryColor.value_or("") != awayPrimaryText) return awayPrimary;

    const engine::Color awaySecondary = ColorUtilities::HexToColor(awayTeamJersey.SecondaryColor.value_or(""));
    const auto square = [](float d) { return double(d) * double(d); };
    const double distance = square(awaySecondary.r - awayPrimary.r) + square(awaySecondary.g - awayPrimary.g) +
                            square(awaySecondary.b - awayPrimary.b) + square(awaySecondary.a - awayPrimary.a);
    // This is a squared distance: 1e-10 is a difference of 1e-5 in one channel, far below one step
    // of 1/255, so only practically equal colours fall through.
    if (distance >= 1e-10) return awaySecondary;

    constexpr engine::Color WHITE{1.0F, 1.0F, 1.0F, 1.0F};
    // Both away colours match here, so a neutral one is used: red shirts on both sides give white,
    // white shirts give black.
    return awayPrimary == WHITE ? engine::Color{0.0F, 0.0F, 0.0F, 1.0F} : WHITE;
}

}  // namespace game::views::match::pitch
