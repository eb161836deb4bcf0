// The reward wheel: its segment quads in both modes, the segment colours,
// repeated colours, the set-up of texts and currency objects, and spins and
// idling by frames.

#include "game/views/spin_wheel/daily_spin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/views/spin_wheel/spin_wheel_builder.h"
#include "testing/engine/color_checks.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/random/scripted_draws.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/rules/currency_documents.h"

namespace game::views::spin_wheel {
namespace {

namespace kit = test_kit::reward_data;
using DailySpin::RewardSpinner;
using DailySpin::RewardSpinnerDataContainer;
using DailySpin::Spinner;
using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using platform::time::TimeSpan;
using PaymentCurrencyType = ::Enum::Services::GameAccount::PaymentCurrencyType;

// Frame length for the timed tests. At 360 degrees a second one such frame turns the wheel 90
// degrees, a settle at 45 moves it 11.25, and idling at 20 moves it 5.
constexpr TimeSpan kQuarter = TimeSpan(TimeSpan::kTicksPerSecond / 4);

// The defaults let a test name just the values it checks; a segment left alone pays 10 coins.
struct SegmentValues {
    std::uint32_t amount = 10;
    // Three hex texts in the order text colour, inner colour, outer colour.
    kit::SegmentColors colors = {};
    PaymentCurrencyType currency = PaymentCurrencyType::COIN_ABSOLUTE;
};

// A wheel record of these segments, in order.
RewardSpinnerDataContainer WheelRecord(const std::vector<SegmentValues>& values) {
    std::vector<std::shared_ptr<::Config::RewardSpinnerSegment>> segments;
    std::vector<std::shared_ptr<::Config::RewardSpinnerSegmentDefinition>> definitions;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The id is what ties a segment to its definition, so both lists get the same one: "S0",
        // "S1" and so on.
        const std::string id = "S" + std::to_string(i);
        segments.push_back(kit::SpinnerSegment(id));
        definitions.push_back(kit::SegmentDefinition(id, values[i].currency, values[i].amount, false, values[i].colors));
    }
    const test_kit::rules::SalaryDocuments documents;
    return RewardSpinnerDataContainer({documents.league, documents.player, documents.account},
                                      kit::Spinner("wheel", segments, definitions), std::string("gold"), 0);
}

// `count` segments of red edges and blue centres.
RewardSpinnerDataContainer Plain(std::size_t count) {
    return WheelRecord(std::vector<SegmentValues>(count, SegmentValues{.colors = {"FFFFFF", "0000FF", "FF0000"}}));
}

class DailySpinTest : public test_kit::engine::EngineTest {
public:
    SceneObject& canvas = scene.CreateObject("Canvas");

    DailySpinTest() { canvas.AddComponent<engine::Canvas>(); }

    // The diameter is overwritten whatever the caller passes, so the outer radius is 50 in the
    // geometry checks. The idle speed of 0 applies only when no settings are given; a caller with
    // its own settings must repeat it to keep the wheel still.
    RewardSpinner& Wheel(RewardSpinnerSettings settings = {.idleSpeed = 0}) {
        settings.diameter = 100;
        return *BuildRewardSpinner(canvas, "Wheel", settings);
    }

    // Runs a frame first, because the mesh is read from the draw list of the last frame. A missing
    // mesh is recorded with EXPECT, since gtest's ASSERT cannot be used in a function that returns
    // a value; the caller then gets an empty mesh.
    test_kit::engine::MeshDrawn Drawn(const Spinner& wheel) {
        engine.Frame();
        auto mesh = test_kit::engine::MeshOf(engine.LastDrawList(), wheel.Object());
        EXPECT_TRUE(mesh.has_value());
        return mesh.value_or(test_kit::engine::MeshDrawn{});
    }
};

TEST_F(DailySpinTest, FixedToSegmentsBuildsOneStepMoreThanQuadsAndDrawsSmallWheelsAsTheyAre) {
    struct Case {
        std::size_t segments;
        int percent;
        std::size_t quads;
    };
    // (int)(percent / 100 x (n + 1)) steps, one quad for each after the first.
    for (const Case& c : {Case{6, 100, 6}, Case{8, 50, 3}, Case{2, 100, 2}, Case{1, 100, 1}}) {
        RewardSpinner& view = Wheel({.idleSpeed = 0, .fixedToSegments = true});
        Spinner& wheel = *view.spinner;
        wheel.SetFillPercent(c.percent);
        view.Setup(Plain(c.segments));
        const auto mesh = Drawn(wheel);
        EXPECT_EQ(mesh.positions.size(), 4 * c.quads) << c.segments << " at " << c.percent;
        const auto& vertices = mesh.entry->mesh->vertices;
        for (std::size_t v = 0; v < vertices.size(); ++v) {
            // In this mode a quad spans the whole texture: the outer corners 0 and 1 lie at y = 1,
            // the inner corners 2 and 3 at y = 0.
            const Vector2 expected[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            EXPECT_EQ((Vector2{vertices[v].uv0.x, vertices[v].uv0.y}), expected[v % 4]) << "vertex " << v;
        }
        engine::DestroyNow(view.Object());
    }
}

TEST_F(DailySpinTest, TheDefaultModeStartsBelowAndSpreadsTextureCoordinatesOverTheRectangle) {
    // With fill off, the thickness of 10 makes a ring, which gives the inner radius 50 - 10 = 40.
    // Four segments make the quads 90 degrees wide.
    RewardSpinner& view = Wheel({.idleSpeed = 0, .fill = false, .thickness = 10});
    view.Setup(Plain(4));
    const auto mesh = Drawn(*view.spinner);
    // This has to be an ASSERT: the lines below index the positions and follow the mesh entry.
    ASSERT_EQ(mesh.positions.size(), 16u);
    const Vector2 centre = mesh.entry->rect.Center();
    // Quad 0 spans the bottom from lower right to lower left: outer radius
    // 50, inner 40, corners at -135 and -45 degrees.
    const float o = 50 * std::sqrt(0.5F);
    const float i = 40 * std::sqrt(0.5F);
    const Vector2 quad0[] = {{o, -o}, {-o, -o}, {-i, -i}, {i, -i}};
    const auto& vertices = mesh.entry->mesh->vertices;
    for (std::size_t v = 0; v < 4; ++v) {
        const Vector2 local{mesh.positions[v].x - centre.x, mesh.positions[v].y - centre.y};
        EXPECT_NEAR(local.x, quad0[v].x, 1e-3F) << "vertex " << v;
        EXPECT_NEAR(local.y, quad0[v].y, 1e-3F) << "vertex " << v;
        // The texture coordinate is the position divided by the diameter of 100, moved by half.
        // For o = 35.36 that is 0.854, and for -o it is 0.146.
        EXPECT_NEAR(vertices[v].uv0.x, quad0[v].x / 100 + 0.5F, 1e-5F) << "vertex " << v;
        EXPECT_NEAR(vertices[v].uv0.y, quad0[v].y / 100 + 0.5F, 1e-5F) << "vertex " << v;
    }
    // Quad 1 follows clockwise: the left side.
    const Vector2 first{mesh.positions[4].x - centre.x, mesh.positions[4].y - centre.y};
    // Vertex 4 lies where vertex 1 of quad 0 does, so the two quads meet without a gap.
    EXPECT_NEAR(first.x, -o, 1e-3F);
    EXPECT_NEAR(first.y, -o, 1e-3F);
}

TEST_F(DailySpinTest, SegmentColoursMultiplyTheGraphicsColourAsBytesAndMissingOnesAreTransparent) {
    RewardSpinner& view = Wheel();
    Spinner& wheel = *view.spinner;
    wheel.SetColor({0.5F, 0.5F, 0.5F, 1.0F});
    view.Setup(WheelRecord({{.colors = {"FFFFFF", "0000FF", "FF0000"}}, {.colors = {"FFFFFF", "00FF00", "FFFFFF80"}}}));
    // Must follow Setup, which sets the count to the record's 2. Raising it to 3 afterwards gives
    // a segment that has no entry in the colour list.
    wheel.SetSegmentCount(3);
    const auto mesh = Drawn(wheel);
    ASSERT_EQ(mesh.colors.size(), 12u);
    // 0.5 x 255 = 127.5 rounds to the even 128; alpha 128 / 255 x 1 stays.
    const float half = 128.0F / 255.0F;
    const Color transparent{0, 0, 0, 0};
    // Read four colours per segment, the outer colour twice and then the inner twice. Segment 0
    // has a red edge and a blue centre, both halved by the graphic's grey. The outer colour of
    // segment 1 carries the alpha 80 hex = 128.
    test_kit::engine::ExpectColorsNear(mesh.colors,
                                       {{half, 0, 0, 1}, {half, 0, 0, 1}, {0, 0, half, 1}, {0, 0, half, 1},
                                        {half, half, half, half}, {half, half, half, half}, {0, half, 0, 1},
                                        {0, half, 0, 1}, transparent, transparent, transparent, transparent},
                                       "segments 0, 1 and the uncoloured 2");
    // The list holds 2 colours, so index 5 is past its end and must give the transparent default.
    EXPECT_EQ(wheel.GetSegmentColor(5), Spinner::SegmentColor{});
}

TEST_F(DailySpinTest, RepeatCurrentSegmentsCyclesTheColoursOverTheSegmentCount) {
    Spinner& wheel = *Wheel().spinner;
    // The blue bytes 1, 2 and 3 serve as marks that show which old entry a new one was copied
    // from.
    wheel.Setup(WheelRecord({{.colors = {"", "000001", ""}}, {.colors = {"", "000002", ""}}, {.colors = {"", "000003", ""}}}));
    const auto inner = [&] {
        std::vector<int> blues;
        for (const auto& segment : wheel.CurrentSegments()) blues.push_back(int(std::lround(segment.innerColor.b * 255)));
        return blues;
    };
    wheel.SetSegmentCount(8);
    wheel.RepeatCurrentSegments();
    // Entry i comes from old entry i mod 3, so the last one, 7, takes old entry 1, which is marked
    // 2.
    EXPECT_EQ(inner(), (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2}));
    // Works on the 8 entries left by the previous step, not on the record's 3. A count below the
    // list's length cuts it to its first entries.
    wheel.SetSegmentCount(2);
    wheel.RepeatCurrentSegments();
    EXPECT_EQ(inner(), (std::vector<int>{1, 2}));
    // Goes last because it empties the list, after which there are no colours left to repeat.
    wheel.SetSegmentCount(0);
    wheel.RepeatCurrentSegments();
    EXPECT_TRUE(wheel.CurrentSegments().empty());
}

TEST_F(DailySpinTest, SetupFillsPooledTextsShowsTheWheelsCurrencyAndKeepsTheSpacerLast) {
    RewardSpinner& view = Wheel();
    SceneObject& root = *view.textRoot;
    view.Setup(WheelRecord({{.amount = 1500, .colors = {"FF0000", "", ""}},
                       {.amount = 250, .colors = {"00FF00", "", ""}},
                       {.amount = 2'000'000, .colors = {"0000FF", "", ""}}}));
    // Reads the pool afresh at each call, since a later Setup changes which texts are in use.
    const auto shown = [&] {
        std::vector<std::string> texts;
        for (auto* text : view.TextObjectPool()->UsedPooledObjectsAsComponents<engine::TextLabel>())
            texts.push_back(text->Text());
        return texts;
    };
    ASSERT_NE(view.TextObjectPool(), nullptr);
    EXPECT_EQ(shown(), (std::vector<std::string>{"1.5K", "250", "2M"}));
    const auto texts = view.TextObjectPool()->UsedPooledObjectsAsComponents<engine::TextLabel>();
    test_kit::engine::ExpectColorNear(texts[1]->GetColor(), {0, 1, 0, 1}, "the second text");
    // The builder creates the spacer before the pool adds any text, so it is last only if Setup
    // moves it behind them.
    EXPECT_EQ(&root.Child(root.ChildCount() - 1), view.spacer.Get());
    EXPECT_TRUE(view.coinObjects[0]->IsActiveSelf());
    EXPECT_FALSE(view.cashObjects[0]->IsActiveSelf());

    // A smaller wheel in the other currency. One text stays in use while the pool keeps its 3
    // objects, and the coin and cash objects swap their visibility.
    view.Setup(WheelRecord({{.amount = 7, .currency = PaymentCurrencyType::CASH_ABSOLUE}}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"7"}));
    EXPECT_EQ(view.TextObjectPool()->PooledObjects().size(), 3u) << "texts are reused";
    EXPECT_EQ(&root.Child(root.ChildCount() - 1), view.spacer.Get());
    EXPECT_FALSE(view.coinObjects[0]->IsActiveSelf());
    EXPECT_TRUE(view.cashObjects[0]->IsActiveSelf());

    RewardSpinner& plain = *BuildRewardSpinner(canvas, "Plain", {.fillSegmentRewards = false});
    plain.Setup(Plain(3));
    // The pool still exists here, as the template and the root are set; the switch only keeps
    // texts from being taken out of it.
    EXPECT_EQ(plain.TextObjectPool()->UsedObjectCount(), 0);
}

// ---- spins, frame by frame (a quarter of a second each) ----

class SpinTest : public DailySpinTest {
public:
    int calls = 0;

    // 8 segments; 360 degrees a second on the main turn, 45 on the settle,
    // a straight curve; one frame already run.
    RewardSpinner& Eight(RewardSpinnerSettings settings = {}) {
        settings.curve = engine::EasingCurve::Linear();
        // Set here because callers that pass settings leave the idle speed at the struct's 10. The
        // wheel idles once enabled, so the frame below would then turn it 2.5 degrees before the
        // spin.
        settings.idleSpeed = 0;
        RewardSpinner& view = Wheel(std::move(settings));
        view.Setup(Plain(8));
        // Spin takes its first step at once, without waiting for another frame, and the tests
        // expect 90 degrees right after it. This frame gives that step its quarter of a second.
        engine.Frame(kQuarter);
        return view;
    }
    void Spin(RewardSpinner& view, std::int32_t target) {
        view.Spin(target, [this] { ++calls; });
    }
    // The wheel's rotation after each of `frames` frames, the first being
    // the one the spin started with.
    std::vector<float> Rotations(RewardSpinner& view, int frames) {
        // Read before any further frame, because the first step has already been taken inside
        // Spin. Asking for 8 values therefore runs 7 frames.
        std::vector<float> rotations{view.spinner->LocalRotation()};
        for (int i = 1; i < frames; ++i) {
            engine.Frame(kQuarter);
            rotations.push_back(view.spinner->LocalRotation());
        }
        return rotations;
    }
};

TEST_F(SpinTest, WithTheOffsetTheMainTurnEndsHalfASegmentOffThenSettlesAndCallsBackOnce) {
    struct Case {
        std::int64_t side;
        std::vector<float> rotations;
    };
    // Segment 3 of 8 after one turn: 495 degrees; the offset is 22.5.
    const std::vector<Case> cases = {
        {0, {90, 180, 270, 360, 450, 472.5F, 483.75F, 495}},
        {1, {90, 180, 270, 360, 450, 517.5F, 506.25F, 495}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // The fixture lives through the whole loop, so the count of the previous case has to be
        // cleared.
        calls = 0;
        RewardSpinner& view = Eight();
        // Must be in place before Spin, which draws at once: first the whole turns, then the side.
        // The ranges checked below confirm that order, with exclusive upper ends.
        test_kit::random::ScriptedDraws draws({}, {1, c.side});
        Spin(view, 3);
        EXPECT_FALSE(view.IdleMode());
        EXPECT_THAT(Rotations(view, 8), ::testing::Pointwise(::testing::FloatNear(1e-3F), c.rotations));
        EXPECT_EQ(calls, 0) << "not before the frame after the last step";
        // The first of these frames brings the callback; the other two show that it does not come
        // again.
        engine.RunFrames(3, kQuarter);
        EXPECT_EQ(calls, 1);
        // An exact comparison: the settle must end on the target itself, not a rounding step
        // beside it.
        EXPECT_EQ(view.spinner->LocalRotation(), 495);
        EXPECT_EQ(draws.Ranges(), (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 2}, {0, 2}}));
        engine::DestroyNow(view.Object());
    }
}

TEST_F(SpinTest, WithoutTheOffsetTheCallbackComesWhenTheMainTurnEnds) {
    RewardSpinner& view = Eight({.useOffsetSpin = false});
    // Just one number is scripted, for the whole turns, as no side is drawn without the offset.
    test_kit::random::ScriptedDraws draws({}, {1});
    Spin(view, 3);
    // 495 degrees at 360 a second take 5.5 frames, so the sixth step stops at the target after 45
    // degrees instead of 90.
    EXPECT_THAT(Rotations(view, 6),
                ::testing::Pointwise(::testing::FloatNear(1e-3F), std::vector<float>{90, 180, 270, 360, 450, 495}));
    EXPECT_EQ(calls, 0);
    engine.Frame(kQuarter);
    EXPECT_EQ(calls, 1);
    engine.RunFrames(3, kQuarter);
    EXPECT_EQ(calls, 1);
}

TEST_F(SpinTest, TheTurnCountIsMinSpinsWhenTheRangeIsEmptyOrReversed) {
    struct Case {
        std::int32_t minSpins, maxSpins;
        float end;
    };
    // Segment 2 of 8 adds 90 degrees to the whole turns. The reversed range 3 to 1 uses 3, the
    // minimum, not the smaller number.
    for (const Case& c : {Case{2, 2, 720 + 90}, Case{3, 1, 1080 + 90}}) {
        calls = 0;
        RewardSpinner& view = Eight({.minSpins = c.minSpins, .maxSpins = c.maxSpins, .useOffsetSpin = false});
        // No draw at all: an unscripted one would throw.
        test_kit::random::ScriptedDraws draws;
        Spin(view, 2);
        // Enough for both cases: 810 degrees take 9 steps and 1170 take 13.
        engine.RunFrames(20, kQuarter);
        EXPECT_EQ(view.spinner->LocalRotation(), c.end) << c.minSpins << ", " << c.maxSpins;
        EXPECT_EQ(calls, 1);
        engine::DestroyNow(view.Object());
    }
}

TEST_F(SpinTest, AWheelWithoutSegmentsIgnoresTheSpin) {
    RewardSpinner& view = Eight();
    // A second Setup, now with an empty record, takes the 8 segments away again.
    view.Setup(WheelRecord({}));
    view.SetIdleMode(false);
    // With nothing scripted, a draw would throw, so this also shows that Spin returns before it
    // asks for a random number.
    test_kit::random::ScriptedDraws draws;
    Spin(view, 0);
    engine.RunFrames(10, kQuarter);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(view.spinner->LocalRotation(), 0);
    engine.Frame();
    // Drawn cannot be used here because it expects a mesh, and a wheel of 0 segments leaves none
    // in the draw list.
    EXPECT_FALSE(test_kit::engine::MeshOf(engine.LastDrawList(), view.spinner->Object()).has_value());
}

TEST_F(SpinTest, TheWheelIdlesWhileEnabledAndNotSpinning) {
    RewardSpinner& view = Wheel({.idleSpeed = 20});
    view.Setup(Plain(8));
    EXPECT_TRUE(view.IdleMode()) << "enabled";
    engine.RunFrames(2, kQuarter);
    // Two frames of 20 x 0.25 = 5 degrees each.
    EXPECT_FLOAT_EQ(view.spinner->LocalRotation(), 10);
    view.ToggleIdleMode();
    engine.Frame(kQuarter);
    EXPECT_FLOAT_EQ(view.spinner->LocalRotation(), 10);
    // Switching the object off and on runs OnEnabled, which turns idling on again and so overrides
    // the toggle above.
    view.Object().SetActive(false);
    view.Object().SetActive(true);
    EXPECT_TRUE(view.IdleMode()) << "enabled again";

    test_kit::random::ScriptedDraws draws({}, {1, 0});
    // An empty callback is allowed; the spin then ends without calling anything.
    view.Spin(0, nullptr);
    EXPECT_FALSE(view.IdleMode());
    engine.RunFrames(40, kQuarter);
    EXPECT_FALSE(view.IdleMode()) << "a finished spin leaves idling off";
    // 360 and not 370, because the 10 degrees reached while idling are dropped when the spin
    // starts. Had idling come back after the spin, the remaining frames would have carried the
    // wheel further.
    EXPECT_FLOAT_EQ(view.spinner->LocalRotation(), 360);
}

}  // namespace
}  // namespace game::views::spin_wheel
