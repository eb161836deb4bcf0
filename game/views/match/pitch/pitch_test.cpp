// The pitch's components headless, with an event manager for the timed
// steps and time moved by hand: the dot walking off, its card effects,
// special ability and star, the ball's trail and size, the goal nets and
// the away colour rule.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_data/match/live/live_stream_records.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/views/match/pitch/pitch_fixture.h"
#include "platform/time/time_span.h"
#include "testing/engine/headless_engine.h"
#include "testing/logging/log_capture.h"

namespace game::views::match::pitch {
namespace {

using engine::Color;
using engine::LayoutRect;
using engine::SceneObject;
using platform::time::TimeSpan;
using test::Pitch;

// Compared with whole colours, so alpha counts as well.
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color YELLOW{1, 1, 0, 1};

// Members are built in the order they are declared: the engine has to exist before the manager and
// the pitch are created in its scene. The manager is not read by the tests, but the timed steps
// need one.
struct Views {
    test_kit::engine::HeadlessEngine engine;
    framework::core::app_events::EventManager* events =
        engine.BaseScene().CreateObject("Managers").AddComponent<framework::core::app_events::EventManager>();
    Pitch pitch{Pitch::MakeRoot(engine.BaseScene())};

    // The seated record has the GUID that Dot("Lee") gives its identity, so a lookup by that GUID
    // finds a player.
    Views() { test::SeatTeams({test::LivePlayer("guid-Lee", "Lee", 9, 70)}, {}); }

    // Bound with an empty focus callback and skill 70, the base of the star numbers expected
    // below.
    MatchPlayer& Lee() {
        MatchPlayer& dot = pitch.Dot("Lee", {0.5F, 0.5F});
        dot.SetPlayer(test::LivePlayer("guid-Lee", "Lee", 9, 70), nullptr);
        return dot;
    }
    // Runs one single frame of the given length, however long. Fractions of a tick are cut off.
    void Seconds(double seconds) { engine.Frame(TimeSpan(std::int64_t(seconds * double(TimeSpan::kTicksPerSecond)))); }
};

// Looks at the object's own flag, so a switched-off parent does not matter; a missing object
// counts as hidden.
bool Shown(const engine::SceneObject* object) { return object != nullptr && object->IsActiveSelf(); }
std::string StarText(const MatchPlayer& dot) { return dot.skillAverageText->Text(); }

TEST(MatchPlayerTest, SetPlayerBindsTheRecordAndClearsTheMarks) {
    Views views;
    MatchPlayer& dot = views.Lee();
    dot.SetInjuried(true);
    EXPECT_TRUE(Shown(&dot.heavyInjuryIcon->Object()));
    EXPECT_FALSE(Shown(&dot.injuryIcon->Object()));
    dot.SetInjuried(false);
    EXPECT_FALSE(Shown(&dot.heavyInjuryIcon->Object()));
    EXPECT_TRUE(Shown(&dot.injuryIcon->Object()));
    // Set beforehand so that the second SetPlayer has a flag to clear, just as one injury mark is
    // still on.
    dot.LeavingField = true;

    int focused = 0;
    // The skill of 64.5 is expected back as 64: the bound number has lost its fraction.
    dot.SetPlayer(test::LivePlayer("guid-Lee", "Lee", 9, 64.5), [&focused](MatchPlayer&) { ++focused; });
    EXPECT_EQ(dot.LastName, "Lee");
    EXPECT_EQ(dot.JerseyNumber, 9);
    EXPECT_FLOAT_EQ(dot.SkillAverage(), 64);
    EXPECT_FALSE(dot.LeavingField);
    EXPECT_FALSE(Shown(&dot.injuryIcon->Object()));
    EXPECT_FALSE(Shown(&dot.heavyInjuryIcon->Object()));
    dot.SetFocus();
    EXPECT_EQ(focused, 1);

    // The user plays at home: his dots are the home side's.
    for (const bool myTeam : {true, false}) {
        // With the user at home, as SeatTeams sets it, OnHomeTeam equals myTeam; the case of a
        // user playing away is not covered by this loop.
        dot.SetTeam(myTeam);
        EXPECT_EQ(dot.OnHomeTeam, myTeam);
    }
}

TEST(MatchPlayerTest, ALeavingDotHidesWithItsHaloOnceItsRightAnchorIsPastTheLeftEdge) {
    Views views;
    MatchPlayer& dot = views.Lee();
    // Gives the dot a visible halo, which lives in another layer and must be hidden separately.
    dot.AddCardEffect(1);
    dot.LeavingField = true;
    LayoutRect& place = LayoutRect::On(dot.Object());
    // Both positions are still on the pitch; 0.0 pins down that the edge itself does not count as
    // past.
    for (const float x : {0.2F, 0.0F}) {
        place.SetAnchors({x, 0.5F}, {x, 0.5F});
        // One short frame is enough for the late update, and far too short for the card's
        // three-second delay.
        views.Seconds(0.02);
        EXPECT_TRUE(Shown(&dot.Object())) << x;
        EXPECT_TRUE(Shown(dot.CardEffectObject())) << x;
    }
    place.SetAnchors({-0.01F, 0.5F}, {-0.01F, 0.5F});
    views.Seconds(0.02);
    EXPECT_FALSE(Shown(&dot.Object()));
    EXPECT_FALSE(Shown(dot.CardEffectObject()));
}

TEST(MatchPlayerTest, CardEffectsAddTheirBonusToTheStarAndTheLastOneTakesHaloAndStar) {
    Views views;
    MatchPlayer& dot = views.Lee();
    dot.AddCardEffect(3);
    EXPECT_EQ(StarText(dot), "73");
    dot.AddCardEffect(2);
    EXPECT_EQ(StarText(dot), "75");
    EXPECT_EQ(dot.cardEffectImage->GetColor(), WHITE);
    EXPECT_TRUE(dot.cardEffectAnimation->IsRunning());
    // Longer than the 0.125 s fade-in and shorter than the three-second delay, so the star is
    // fully shown and not yet on its way out.
    views.Seconds(0.2);
    EXPECT_TRUE(Shown(dot.StarObject()));

    // Takes the bonus from 5 to 2 and the count from 2 to 1, which keeps the halo.
    dot.RemoveCardEffect(3);
    EXPECT_TRUE(Shown(dot.CardEffectObject()));
    EXPECT_EQ(dot.CardBonus(), 2);
    // The count reaches 0, so halo, star, animation and bonus go together, without a fade or a
    // frame in between.
    dot.RemoveCardEffect(2);
    EXPECT_FALSE(Shown(dot.CardEffectObject()));
    EXPECT_FALSE(Shown(dot.StarObject()));
    EXPECT_FALSE(dot.cardEffectAnimation->IsRunning());
    EXPECT_EQ(dot.CardBonus(), 0);
    EXPECT_EQ(dot.ActiveCardEffects(), 0);
}

// Time runs in three frames: at 2.9 s the delay is still open, at 3.1 s it fires and starts the
// fade-out, and the next 0.2 s outlast the 0.125 s fade.
TEST(MatchPlayerTest, TheStarHidesThreeSecondsAfterACard) {
    Views views;
    MatchPlayer& dot = views.Lee();
    dot.AddCardEffect(3);
    views.Seconds(2.9);
    EXPECT_TRUE(Shown(dot.StarObject()));
    views.Seconds(0.2);  // the fade-out starts
    views.Seconds(0.2);
    EXPECT_FALSE(Shown(dot.StarObject()));
    // The delay covers just the star; the halo stays until the card effect is removed.
    EXPECT_TRUE(Shown(dot.CardEffectObject()));
}

// The ability counts as one effect. With a card the count goes 2 to 1 and the halo turns white
// again; alone it goes 1 to 0 and the halo is hidden.
TEST(MatchPlayerTest, ASpecialAbilityTurnsTheHaloYellowForTwoSeconds) {
    struct Row {
        bool withCard;
        bool haloAfter;
    };
    for (const Row row : {Row{true, true}, Row{false, false}}) {
        Views views;
        MatchPlayer& dot = views.Lee();
        if (row.withCard) dot.AddCardEffect(2);
        dot.ShowSpecialAbilityEffect();
        EXPECT_TRUE(Shown(dot.CardEffectObject())) << row.withCard;
        EXPECT_EQ(dot.cardEffectImage->GetColor(), YELLOW) << row.withCard;
        // The frames end at 1.9 s and 2.1 s, on either side of the two-second duration.
        views.Seconds(1.9);
        EXPECT_EQ(dot.cardEffectImage->GetColor(), YELLOW) << row.withCard;
        views.Seconds(0.2);
        EXPECT_EQ(Shown(dot.CardEffectObject()), row.haloAfter) << row.withCard;
        EXPECT_EQ(dot.ActiveCardEffects(), row.withCard ? 1 : 0);
        if (row.haloAfter) {
            EXPECT_EQ(dot.cardEffectImage->GetColor(), WHITE);
        }
    }
}

// Frame lengths are powers of two, so the sums are exact and the end of the 0.125 s fade falls
// precisely on a frame.
TEST(MatchPlayerTest, TheStarFadesFollowTheirHandles) {
    Views views;
    MatchPlayer& dot = views.Lee();
    const auto alpha = [&dot] { return dot.starIcon->GetColor().a; };
    dot.ShowStar();
    EXPECT_EQ(StarText(dot), "70");
    EXPECT_TRUE(Shown(dot.StarObject()));
    EXPECT_FLOAT_EQ(alpha(), 0);
    // Half of the fade time, so the alpha is 8 * 1/16 = 0.5 for both star and text.
    views.Seconds(1.0 / 16);
    EXPECT_FLOAT_EQ(alpha(), 0.5F);
    EXPECT_FLOAT_EQ(dot.skillAverageText->GetColor().a, 0.5F);
    EXPECT_FLOAT_EQ(dot.skillAverageText->GetColor().r, 0);

    // Still held: no second fade and the text stays.
    dot.skillAverageText->SetText("other");
    dot.ShowStar();
    EXPECT_EQ(StarText(dot), "other");
    EXPECT_FLOAT_EQ(alpha(), 0.5F);
    views.Seconds(1.0 / 16);
    EXPECT_FLOAT_EQ(alpha(), 1);

    // The fade-out starts on the next frame and hides the star at its end.
    dot.HideStar();
    EXPECT_FLOAT_EQ(alpha(), 1);
    // A quarter of the fade: 1 - 8 * 1/32 = 0.75.
    views.Seconds(1.0 / 32);
    EXPECT_FLOAT_EQ(alpha(), 0.75F);
    dot.HideStar();  // held: nothing
    // Reaches 0.5 only if the second HideStar did not start the fade over; a restart would give
    // 0.75 again.
    views.Seconds(1.0 / 32);
    EXPECT_FLOAT_EQ(alpha(), 0.5F);
    // Brings the sum to 1/8 s, the exact end, where the object is switched off and the alpha set
    // to 0.
    views.Seconds(1.0 / 16);
    EXPECT_FALSE(Shown(dot.StarObject()));
    EXPECT_FLOAT_EQ(alpha(), 0);

    // HideStar let go of the fade-in: the star shows again.
    dot.ShowStar();
    EXPECT_TRUE(Shown(dot.StarObject()));
    // The marker text is gone, which shows that ShowStar ran in full this time.
    EXPECT_EQ(StarText(dot), "70");
}

// Both comparisons with the threshold of 2.0 are strict: a shot at 2.0 does not start the trail,
// and a grounded ball at 2.0 does not stop it. In between, the trail keeps its state, which is why
// the rows are sequences of updates.
TEST(MatchBallTest, TheTrailStartsOnFastShotsAndStopsOnSlowGroundedBalls) {
    struct Update {
        float z;
        float speed;
        bool shot;
    };
    struct Row {
        const char* name;
        std::vector<Update> updates;
        bool interjection;
        bool playing;
    };
    // In the flying row the ball is at height 0.1 with speed 0 and the trail still plays, as
    // slowness counts only on the ground. The last row shows that an interjection stops it in the
    // air too.
    const Row rows[] = {
        {"a shot at the threshold", {{0, 2.0F, true}}, false, false},
        {"a shot above it", {{0, 2.1F, true}}, false, true},
        {"a fast pass", {{0, 5.0F, false}}, false, false},
        {"a grounded ball just below it", {{0, 3.0F, true}, {0, 1.9F, false}}, false, false},
        {"a grounded ball at it", {{0, 3.0F, true}, {0, 2.0F, false}}, false, true},
        {"a slow flying ball", {{0, 3.0F, true}, {1.5F, 0.5F, false}, {0.1F, 0.0F, false}}, false, true},
        {"an interjection", {{0, 3.0F, true}, {1.5F, 0.5F, false}}, true, false},
    };
    for (const Row& row : rows) {
        // A new scene for each row, so no trail state carries over from the row before.
        Views views;
        MatchBall& ball = views.pitch.Ball({0.5F, 0.5F});
        for (const Update& update : row.updates) {
            ball.OnBallUpdate(client_data::match::live::LiveBallUpdateDataContainer(0.5F, 0.5F, update.z, update.speed,
                                                                                 0.0F, update.shot, 1.0F));
        }
        if (row.interjection) ball.OnInterjection();
        // The ball's flag and the emitter's own state are checked separately, since they could
        // drift apart.
        EXPECT_EQ(ball.IsPlayingEffect(), row.playing) << row.name;
        EXPECT_EQ(ball.trail->IsPlaying(), row.playing) << row.name;
    }
}

// The expected scale is 1 + 0.2 * z and the particle start size is 35 times that: height 5 gives
// 2.0 and 70, height -1 gives 0.8 and 28. Heights of 0 and below count as grounded.
TEST(MatchBallTest, ABallInTheAirIsLargerAndSpins) {
    struct Row {
        float z;
        float scale;
        float startSize;
        bool grounded;
    };
    for (const Row row : {Row{5, 2.0F, 70, false}, Row{0, 1.0F, 35, true}, Row{-1, 0.8F, 28, true}}) {
        Views views;
        MatchBall& ball = views.pitch.Ball({0.5F, 0.5F});
        ball.OnBallUpdate(client_data::match::live::LiveBallUpdateDataContainer(0, 0, row.z, 1, 0.3F, false, 0));
        // The update carries 0.3, yet the expected velocity is the fixed CURVE_BALL_ROTATION_SPEED
        // of 1.
        EXPECT_FLOAT_EQ(ball.AngularVelocity(), 1) << row.z;
        ball.SetPosition({0.5F, 0.5F, row.z});
        EXPECT_FLOAT_EQ(ball.ballImage->LocalScale().x, row.scale) << row.z;
        EXPECT_FLOAT_EQ(ball.ballImage->LocalScale().y, row.scale) << row.z;
        EXPECT_FLOAT_EQ(ball.trail->StartSize(), row.startSize) << row.z;
        EXPECT_EQ(ball.IsGrounded(), row.grounded) << row.z;
        views.Seconds(0.25);
        views.Seconds(0.25);
        // Two frames of 0.25 s at a velocity of 1 add up to 0.5 in the air, while a grounded ball
        // keeps its rotation at 0.
        EXPECT_FLOAT_EQ(ball.Rotation(), row.grounded ? 0.0F : 0.5F) << row.z;
    }
}

TEST(MatchFieldControllerTest, AHomeGoalWobblesTheTopNetAndEndsAtRest) {
    Views views;
    SceneObject& field = views.pitch.root.CreateChild("Field");
    auto& controller = *field.AddComponent<MatchFieldController>();
    controller.fieldGoalTop = Pitch::Picture(field, "Top");
    controller.fieldGoalBottom = Pitch::Picture(field, "Bottom");
    controller.goalImages = {"net-0", "net-1", "net-2", "net-3", "net-4"};
    // A marker on the other net, to show later that a home goal leaves it alone.
    controller.fieldGoalBottom->SetSpriteName("untouched");
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    // The capture is a shared instance, so earlier messages are dropped before the exact
    // comparison at the end.
    log.Clear();

    controller.MoveFieldGoal(true);
    // The list starts with the sprite set by the call itself, before a frame has run.
    std::vector<std::string> shown{controller.fieldGoalTop->SpriteName()};
    double elapsed = 0;
    // Runs to 0.5 s, twice the length of the wobble, so a sprite change after the end would show
    // up in the list.
    while (elapsed < 0.5) {
        // Half of FRAME_TIME, so a sprite is seen on two steps in a row and none is missed.
        views.Seconds(1.0 / 64);
        elapsed += 1.0 / 64;
        const std::string& sprite = controller.fieldGoalTop->SpriteName();
        if (sprite != shown.back()) {
            shown.push_back(sprite);
            // The ninth entry is the return to rest after eight changes: 8 * 0.03125 = 0.25 s.
            if (shown.size() == 9) {
                EXPECT_DOUBLE_EQ(elapsed, 0.25);
            }
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"net-0", "net-1", "net-2", "net-3", "net-4", "net-3", "net-2", "net-1",
                                               "net-0"}));
    EXPECT_EQ(controller.fieldGoalBottom->SpriteName(), "untouched");
    EXPECT_EQ(log.At(common::logging::LogLevel::INFORMATION),
              (std::vector<std::string>{"Match Field Goal - Animating  Field Goal Top"}));
}

// The two comparisons differ: primaries are compared as text, so "FF0000" and "ff0000" count as
// different and the away red is kept. The away secondary "FFFFFF" counts as equal to the primary
// "ffffff", which leads to black.
TEST(MatchUtilitiesTest, TheAwayColourStandsApartFromTheHomePrimary) {
    using Jersey = TeamJerseyDataContainer;
    // Only primary and secondary vary between rows; the pattern and the last colour text stay the
    // same.
    const auto jersey = [](std::string primary, std::string secondary) {
        return Jersey(Jersey::JerseyPatternType{}, std::move(primary), std::move(secondary), std::string("000000"));
    };
    struct Row {
        const char* name;
        Jersey home;
        Jersey away;
        Color expected;
    };
    const Row rows[] = {
        {"primaries differing in case", jersey("ff0000", "00ff00"), jersey("FF0000", "00ff00"), Color{1, 0, 0, 1}},
        {"a distinct secondary", jersey("ff0000", "ffffff"), jersey("ff0000", "0000ff"), Color{0, 0, 1, 1}},
        {"the secondary the primary, white", jersey("ffffff", "000000"), jersey("ffffff", "FFFFFF"), Color{0, 0, 0, 1}},
        {"the secondary the primary, not white", jersey("ff0000", "ff0000"), jersey("ff0000", "ff0000"), WHITE},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(MatchUtilities::GetAwayTeamColor(row.home, row.away), row.expected) << row.name;
    }
}

}  // namespace
}  // namespace game::views::match::pitch
