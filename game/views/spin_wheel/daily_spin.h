#pragma once
// The reward wheels of the season pass (its bonus wheel and the wheel
// rewards of its tiers).
//
// DailySpin::Spinner is a circle primitive that draws one coloured segment
// per wheel slot: the primitive's quads for exactly its segment count (none
// for 0; a wheel of 1 or 2 slots draws 1 or 2 segments, not 3), each vertex
// coloured with its segment's outer (corners 0 and 1) or inner colour
// (corners 2 and 3) times the graphic's colour, clamped and stored as 8-bit
// values (halves to even). A segment beyond the colour list is transparent.
// The engine's objects do not turn, so the wheel's turn about its z axis is
// the Spinner's own (LocalRotation, degrees counter-clockwise about its
// pivot): it turns the drawn wheel, not the objects under it.
//
// DailySpin::RewardSpinner fills the wheel and its reward texts from a
// spinner record, idles it while enabled, and spins it onto the segment the
// server awarded:
// - Spin draws the whole turns in [minSpins, maxSpins) (minSpins when the
//   range is empty) and, with useOffsetSpin, the side of a half-segment
//   offset through common::random::RandomGenerator; the main turn runs
//   towards the target plus the offset at `speed` degrees a second, shown
//   through the curve, then the settle runs onto the target at OffsetSpeed,
//   and the callback runs once. Without the offset the callback runs when
//   the main turn ends. A wheel without segments ignores Spin.
// - The turn starts from the rotation of the RewardSpinner's own object,
//   which in this engine is always 0, so the angle the wheel reached while
//   idling is dropped and the first frame sets the wheel from the curve's
//   start.
// - Nothing stops a second Spin while one runs; both then write the wheel's
//   rotation every frame.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "client_data/rewards/records/reward_spinner_data_container.h"
#include "client_data/rewards/records/reward_track_data_container.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/easing_curve.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/toolkit/progress/segmented_bars.h"
#include "game/toolkit/shapes/circle_primitive.h"

namespace game::views::spin_wheel::DailySpin {

using client_data::rewards::records::RewardSpinnerDataContainer;

class Spinner final : public engine::CopyableComponent<Spinner, toolkit::shapes::CirclePrimitive> {
public:
    struct SegmentColor {
        engine::Color innerColor{0, 0, 0, 0};
        engine::Color outerColor{0, 0, 0, 0};

        friend bool operator==(const SegmentColor&, const SegmentColor&) = default;
    };
    // Colours of single segments by index; scene data that the wheel does
    // not read.
    using SpecificSegment = std::map<std::int32_t, SegmentColor>;

    Spinner() = default;
    Spinner(const Spinner&) = default;

    // One colour pair per segment of the record (from its hex texts), then
    // the segment count; the wheel is drawn again. A malformed hex text
    // raises the colour utilities' error.
    void Setup(const RewardSpinnerDataContainer& spinner);
    // Exactly SegmentCount() entries, entry i the old entry i mod the old
    // count; empty with no segments or no old entries.
    void RepeatCurrentSegments();
    // Both colours transparent black beyond the list.
    SegmentColor GetSegmentColor(std::size_t index) const;
    const std::vector<SegmentColor>& CurrentSegments() const noexcept { return currentSegments; }

    float LocalRotation() const noexcept { return rotation_; }
    void SetLocalRotation(float degrees);

    SpecificSegment specificSegments;

protected:
    void PopulateMesh(engine::Mesh& mesh, const engine::LayoutRect& rect) const override;

private:
    std::vector<SegmentColor> currentSegments;
    float rotation_ = 0.0F;
};

class RewardSpinner final : public engine::CopyableComponent<RewardSpinner> {
public:
    // Scene data.
    bool fillSegmentRewards = true;
    bool useOffsetSpin = true;
    // The template of one segment's reward text (a TextLabel on its object),
    // their parent, and an object kept last among them.
    engine::Handle<engine::SceneObject> textTemplate;
    engine::Handle<engine::SceneObject> textRoot;
    engine::Handle<engine::SceneObject> spacer;
    engine::Handle<Spinner> spinner;
    engine::EasingCurve modificationCurve = engine::EasingCurve::EaseInOut();
    // Degrees a second.
    float speed = 360.0F;
    float OffsetSpeed = 45.0F;
    float idleSpeed = 10.0F;
    // Whole turns: minimum inclusive, maximum exclusive.
    std::int32_t minSpins = 1;
    std::int32_t maxSpins = 2;
    std::vector<engine::Handle<engine::SceneObject>> cashObjects;
    std::vector<engine::Handle<engine::SceneObject>> coinObjects;

    RewardSpinner() = default;
    // A copy has the scene data, no pool and no spin.
    RewardSpinner(const RewardSpinner& other);

    void Setup(const RewardSpinnerDataContainer& spinnerData);
    void Spin(std::int32_t targetSegment, std::function<void()> callback);
    void TestSpin() { Spin(4, nullptr); }
    void SetIdleMode(bool active) noexcept { idleMode = active; }
    void ToggleIdleMode() noexcept { idleMode = !idleMode; }
    bool IdleMode() const noexcept { return idleMode; }
    // The pool of segment texts; null until the first Setup with a template
    // and a root.
    toolkit::pools::ObjectPool* TextObjectPool() noexcept { return textPool_ ? &*textPool_ : nullptr; }

protected:
    void OnEnabled() override { idleMode = true; }
    void OnUpdate() override;

private:
    engine::Routine SpinWheel(double targetRotation, double offset, std::function<void()> callback);
    // The z component of the own object's rotation: the engine's objects
    // carry none.
    static double OwnRotation() noexcept { return 0.0; }

    bool idleMode = false;
    std::optional<toolkit::pools::ObjectPool> textPool_;
};

}  // namespace game::views::spin_wheel::DailySpin

namespace game::views::spin_wheel {

// The daily challenge's bar: its set-ups show nothing yet.
class DailyChallengeBar final : public engine::CopyableComponent<DailyChallengeBar> {
public:
    static constexpr float DAILY_SPIN_SEGMENT_ANIMATION_TIME = 0.75F;

    // Scene data.
    engine::Handle<engine::TextLabel> progressSourceText;
    engine::Handle<toolkit::progress::ProgressBarSegmentedOld> progressBar;
    engine::Handle<DailySpin::RewardSpinner> rewardSpinner;
    engine::Handle<engine::TextLabel> progressText;

    void Setup(const client_data::rewards::records::RewardTrackDataContainer&) {}
    void Setup(const client_data::rewards::records::RewardTrackDataContainer&, const std::vector<std::int32_t>&) {}
    void SetupSpinner(const client_data::rewards::records::RewardTrackDataContainer&) {}
};

}  // namespace game::views::spin_wheel
