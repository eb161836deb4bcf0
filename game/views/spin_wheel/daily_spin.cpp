/*
 * Draws a wheel of coloured segments and turns it to a chosen segment. Set-up converts the
 * container's segments into colours and reward labels; a spin then picks the number of turns and
 * starts a routine that moves the wheel frame by frame and calls back at rest. The angle is kept
 * in the wheel and applied to its vertices as the mesh is built, so each new angle asks for a
 * redraw. Set-up has to come before a spin, which does nothing on a wheel without segments. A spin
 * ends the idle turning, and set-up does not start it again.
 */
#include "game/views/spin_wheel/daily_spin.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/random/random_generator.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "game/toolkit/basics/numeric_extensions.h"
#include "game/toolkit/color/color_utilities.h"

namespace game::views::spin_wheel::DailySpin {

using engine::Color;
using toolkit::color::ColorUtilities;
using GameCurrencyType = RewardSpinnerDataContainer::GameCurrencyType;

namespace {

// Clamped to 0..1 and kept as an 8-bit value, halves to even.
float ToByte(float channel) {
    // For example 0.5 gives 127.5, which rounds to 128 and comes back as about 0.502.
    return float(std::nearbyint(std::clamp(channel, 0.0F, 1.0F) * 255.0F)) / 255.0F;
}

Color ToBytes(const Color& color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

// Returns the target itself once it is within reach, never a value beyond it: from 350 towards 360
// with a step of 15 gives exactly 360. The spin loops compare with != and depend on this to end.
double MoveTowards(double current, double target, double maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

// ---- Spinner ----

void Spinner::Setup(const RewardSpinnerDataContainer& spinner) {
    currentSegments.clear();
    for (const RewardSpinnerDataContainer::Segment& segment : spinner.Segments()) {
        currentSegments.push_back({ColorUtilities::HexToColor(segment.InnerColor().value_or("")),
                                   ColorUtilities::HexToColor(segment.OuterColor().value_or(""))});
    }
    SetSegmentCount(static_cast<int>(spinner.Segments().size()));
    // New colours redraw even when the count stays.
    SetVerticesDirty();
}

// Fits the colours to the segment count by repeating them in order: two colours on six segments
// give A B A B A B, and three on two keep the first two. The result is built in a second vector
// because the index wraps at the old size.
void Spinner::RepeatCurrentSegments() {
    const int n = SegmentCount();
    if (n < 1 || currentSegments.empty()) {
        currentSegments.clear();
        SetVerticesDirty();
        return;
    }
    std::vector<SegmentColor> repeated;
    repeated.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) repeated.push_back(currentSegments[static_cast<std::size_t>(i) % currentSegments.size()]);
    currentSegments = std::move(repeated);
    SetVerticesDirty();
}

// An index past the end gives a default colour, so a segment count larger than the list of colours
// can still be drawn.
Spinner::SegmentColor Spinner::GetSegmentColor(std::size_t index) const {
    return index < currentSegments.size() ? currentSegments[index] : SegmentColor{};
}

void Spinner::SetLocalRotation(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    SetVerticesDirty();
}

// Each segment owns four vertices, the first two outer and the last two inner: vertex 9 is in
// segment 2 with remainder 1, so it takes the outer colour. The colour multiplies the one already
// on the vertex, which keeps any tint. Positions are turned around the local origin.
void Spinner::PopulateMesh(engine::Mesh& mesh, const engine::LayoutRect& rect) const {
    BuildSegments(mesh, rect, SegmentCount());
    const double radians = double(rotation_) * std::numbers::pi / 180.0;
    const auto cosine = float(std::cos(radians));
    const auto sine = float(std::sin(radians));
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        engine::MeshVertex& vertex = mesh.vertices[v];
        const SegmentColor segment = GetSegmentColor(v / 4);
        vertex.color = ToBytes((v % 4 < 2 ? segment.outerColor : segment.innerColor) * vertex.color);
        if (rotation_ != 0.0F) {
            const engine::Vector2 p = vertex.position;
            vertex.position = {p.x * cosine - p.y * sine, p.x * sine + p.y * cosine};
        }
    }
}

// ---- RewardSpinner ----

RewardSpinner::RewardSpinner(const RewardSpinner& other)
    : engine::CopyableComponent<RewardSpinner>(other),
      fillSegmentRewards(other.fillSegmentRewards),
      useOffsetSpin(other.useOffsetSpin),
      textTemplate(other.textTemplate),
      textRoot(other.textRoot),
      spacer(other.spacer),
      spinner(other.spinner),
      modificationCurve(other.modificationCurve),
      speed(other.speed),
      OffsetSpeed(other.OffsetSpeed),
      idleSpeed(other.idleSpeed),
      minSpins(other.minSpins),
      maxSpins(other.maxSpins),
      cashObjects(other.cashObjects),
      coinObjects(other.coinObjects) {}

void RewardSpinner::Setup(const RewardSpinnerDataContainer& spinnerData) {
    if (Spinner* wheel = spinner.Get()) wheel->Setup(spinnerData);
    // The pool is created once, by the first set-up that has both template and root. Later set-ups
    // return its labels before taking new ones, so a shorter wheel shows no leftovers.
    if (!textPool_ && textTemplate && textRoot) textPool_.emplace(textTemplate.Get(), textRoot.Get());
    if (textPool_) textPool_->ResetPooledObjects();
    if (fillSegmentRewards && textPool_ && textPool_->IsDefined()) {
        for (const RewardSpinnerDataContainer::Segment& segment : spinnerData.Segments()) {
            auto* text = textPool_->GetPooledObject<engine::TextLabel>();
            if (text == nullptr) continue;
            text->SetColor(ColorUtilities::HexToColor(segment.TextColor().value_or("")));
            text->SetText(toolkit::basics::NumericExtensions::ToKMB(segment.RewardAmount()));
        }
    }
    for (const auto& object : cashObjects) {
        if (object) object->SetActive(spinnerData.SpinnerType() == GameCurrencyType::CASH);
    }
    for (const auto& object : coinObjects) {
        if (object) object->SetActive(spinnerData.SpinnerType() == GameCurrencyType::COIN);
    }
    // Moves the spacer behind all its siblings, after the labels have been handed out.
    if (spacer && spacer->Parent() != nullptr) spacer->SetIndexInParent(spacer->Parent()->ChildCount() - 1);
}

// With 8 segments, 3 turns and target 2 the wheel stops at 1080 + 90 = 1170 degrees. The offset
// spin first goes to half a segment before or after it, 1147.5 or 1192.5, and then returns. The
// upper limit of the turns is exclusive, so 3 to 6 gives 3, 4 or 5.
void RewardSpinner::Spin(std::int32_t targetSegment, std::function<void()> callback) {
    Spinner* wheel = spinner.Get();
    const int n = wheel != nullptr ? wheel->SegmentCount() : 0;
    if (n < 1) return;
    idleMode = false;
    // An empty or reversed range gives minSpins (the generator refuses a reversed one).
    const std::int32_t turns =
        maxSpins > minSpins ? common::random::RandomGenerator::NextExclusive(minSpins, maxSpins) : minSpins;
    const double segment = 360.0 / n;
    const double targetRotation = turns * 360.0 + double(targetSegment) / n * 360.0;
    double offset = 0.0;
    if (useOffsetSpin) {
        const std::int32_t side = common::random::RandomGenerator::NextExclusive(0, 2);
        offset = (side == 0 ? -1.0 : 1.0) * segment * 0.5;
    }
    StartRoutine(SpinWheel(targetRotation, offset, std::move(callback)));
}

// The value advances at constant speed, and the curve turns its share of the way into the angle
// shown.
engine::Routine RewardSpinner::SpinWheel(double targetRotation, double offset, std::function<void()> callback) {
    double value = OwnRotation();
    const double end = targetRotation + offset;
    while (value != end) {
        value = MoveTowards(value, end, double(speed) * Loop().FrameTime().TotalSeconds());
        if (Spinner* wheel = spinner.Get()) {
            wheel->SetLocalRotation(float(double(modificationCurve.Evaluate(float(value / end))) * end));
        }
        co_await engine::NextFrame{};
    }
    // Without an offset the value is already at the target, so this loop is skipped and the
    // division by the offset never meets zero. Otherwise progress runs from 1 down to 0.
    while (value != targetRotation) {
        value = MoveTowards(value, targetRotation, double(OffsetSpeed) * Loop().FrameTime().TotalSeconds());
        if (Spinner* wheel = spinner.Get()) {
            const auto progress = float(std::abs((targetRotation - value) / offset));
            wheel->SetLocalRotation(float(targetRotation + double(modificationCurve.Evaluate(progress)) * offset));
        }
        co_await engine::NextFrame{};
    }
    if (callback) callback();
}

void RewardSpinner::OnUpdate() {
    if (!idleMode) return;
    if (Spinner* wheel = spinner.Get()) {
        wheel->SetLocalRotation(
            float(double(wheel->LocalRotation()) + double(idleSpeed) * Loop().FrameTime().TotalSeconds()));
    }
}

}  // namespace game::views::spin_wheel::DailySpin
