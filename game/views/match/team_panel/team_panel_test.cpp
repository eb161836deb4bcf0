// The live match's side panels and the quick-substitution popup, on the base
// scene's managers with the user's team at home ("Reds") against "Blues":
// the panel positions of each event, the highlight's timing, the values
// strips, the text colours and the reset; the popup's match-second count and
// the accepted swap as the simulator double receives it.

#include "game/views/match/team_panel/match_team_panel.h"
#include "game/views/match/team_panel/quick_substitution_popup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client_data/match/live/live_stream_records.h"
#include "client_data/team/containers/estimated_team_strength_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/views/match/plates/match_event_entry.h"
#include "game/views/match/team_value/match_team_value_indicator.h"
#include "game/views/team/draggable/draggable_player.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team_test_support.h"
#include "network/core/enums/enum_extensions.h"
#include "testing/game_match/match_screen_fixture.h"

namespace game::views::match {
namespace {

using client_data::match::live::LiveMatchEventDataContainer;
using client_data::match::live::LivePlayerDataContainer;
using engine::SceneObject;
using engine::TextLabel;
using live_match::match::LiveMatch;
using live_match::team::test::Args;
using live_match::team::test::Player;
using live_match::team::test::PlayerId;
using live_match::team::test::PlayerLine;
using platform::time::TimeSpan;
using ::testing::ElementsAre;
using Strength = client_data::team::containers::EstimatedTeamStrengthDataContainer;
using MatchEvent = LiveMatchEventDataContainer::MatchEvent;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using State = MatchManager::State;
namespace In = ::KLDMatchProtocol::SimulatorInboundProtocol;

// One simulated frame of 0.1 s; durations below are counted in these, so 2 s is 20 frames.
const TimeSpan kTenth = TimeSpan::FromMilliseconds(100);
const engine::Color kLight = engine::Color::FromBytes(0xFA, 0xFA, 0xFA);
const engine::Color kDark = engine::Color::FromBytes(0x10, 0x10, 0x10);

// The player's name is fixed and the shirt number defaults to 9, which gives the "9. Smith" that
// the card cases expect.
LiveMatchEventDataContainer Event(MatchEvent type, bool home, std::int32_t minute = 10, std::int32_t jersey = 9) {
    LivePlayerDataContainer player = Player(PlayerLine{.id = 1});
    player.SetLastName("Smith");
    player.SetJerseyNumber(jersey);
    return LiveMatchEventDataContainer(type, minute, 0, player, {}, "", "", home, false);
}

// Builds a full scene for the panel, with each side's labels and values group under that side's
// image. The label arrays keep the order in which the panel writes its texts, so a whole layout
// can be compared with one list.
class TeamPanelTest : public test_kit::game::MatchScreenFixture {
public:
    void SetUp() override {
        MatchScreenFixture::SetUp();
        SetUpTeams();
        root = &engine.BaseScene().CreateObject("Panels");
        // The root stays inactive until the handles are wired, because OnWake reads the panel
        // handles.
        root->SetActive(false);
        panel = root->AddComponent<MatchTeamPanel>();
        for (const bool home : {true, false}) {
            const std::string side = home ? "Home" : "Away";
            engine::Image& image = *root->CreateChild(side + "Panel").AddComponent<engine::Image>();
            (home ? panel->homeTeamPanel : panel->awayTeamPanel) = image;
            auto& full = home ? homeFull : awayFull;
            auto& half = home ? homeHalf : awayHalf;
            for (std::size_t i = 0; i < 4; ++i) full[i] = &Text(image.Object(), side + "Full" + std::to_string(i));
            for (std::size_t i = 0; i < 3; ++i) half[i] = &Text(image.Object(), side + "Half" + std::to_string(i));
            SceneObject& values = image.Object().CreateChild("Values");
            auto& attack = *values.CreateChild("Att").AddComponent<MatchTeamValueIndicator>();
            auto& defence = *values.CreateChild("Def").AddComponent<MatchTeamValueIndicator>();
            (home ? homeValues : awayValues) = &values;
            (home ? homeAttack : awayAttack) = &attack;
            (home ? homeDefence : awayDefence) = &defence;
        }
        // Index order is event, team name, player name, time; the half layout below leaves out the
        // player name.
        panel->homeTeamEventText = *homeFull[0];
        panel->homeTeamNameText = *homeFull[1];
        panel->homeTeamPlayerNameText = *homeFull[2];
        panel->homeTeamTimeText = *homeFull[3];
        panel->awayTeamEventText = *awayFull[0];
        panel->awayTeamNameText = *awayFull[1];
        panel->awayTeamPlayerNameText = *awayFull[2];
        panel->awayTeamTimeText = *awayFull[3];
        panel->halfHomeTeamEventText = *homeHalf[0];
        panel->halfHomeTeamNameText = *homeHalf[1];
        panel->halfHomeTeamTimeText = *homeHalf[2];
        panel->halfAwayTeamEventText = *awayHalf[0];
        panel->halfAwayTeamNameText = *awayHalf[1];
        panel->halfAwayTeamTimeText = *awayHalf[2];
        panel->homeTeamTeamValuesParent = *homeValues;
        panel->awayTeamTeamValuesParent = *awayValues;
        panel->homeTeamAttIndicator = *homeAttack;
        panel->homeTeamDefIndicator = *homeDefence;
        panel->awayTeamAttIndicator = *awayAttack;
        panel->awayTeamDefIndicator = *awayDefence;
        panel->textColor = kLight;
        panel->textColorDark = kDark;
        SceneObject& card = root->CreateChild("Highlight");
        highlight = card.AddComponent<plates::MatchPlayerHighlight>();
        // Starts hidden, so a test that finds the card shown knows that the delayed step did it.
        card.SetActive(false);
        panel->matchPlayerHighlight = *highlight;
        root->SetActive(true);
        // Puts both panels at their closed places, home at -0.42 and away at 1.42, before a test
        // begins.
        panel->ResetPanel();
    }

    // Static and public, so the substitution tests can call it without this fixture. The user's
    // team and its copy with local changes get the same squad, so a previewed swap starts from
    // equal teams.
    static void SetUpTeams() {
        LiveMatch::ClearTeams();  // the user at home
        const std::vector<PlayerLine> squad = {
            {.id = 1, .slot = FormationSlot::CENTER_MIDFIELDER_CENTER},
            {.id = 2, .slot = FormationSlot::GOALKEEPER},
            {.id = 3, .slot = FormationSlot::CENTER_BACK_CENTER},
            {.id = 5, .slot = FormationSlot::BENCH},
        };
        LiveMatch::UsersTeam().Setup(Args(squad, live_match::team::test::NeutralTactics(), "me", "Reds"));
        LiveMatch::UsersTeamWithLocalChanges().Setup(Args(squad, live_match::team::test::NeutralTactics(), "me", "Reds"));
        LiveMatch::OpponentsTeam().Setup(Args(squad, live_match::team::test::NeutralTactics(), "them", "Blues"));
    }

    static TextLabel& Text(SceneObject& parent, const std::string& name) {
        return *parent.CreateChild(name).AddComponent<TextLabel>();
    }
    // One corner is enough to read, since the panel sets both anchor corners to the same point.
    float X(bool home) const {
        SceneObject& object = (home ? panel->homeTeamPanel : panel->awayTeamPanel)->Object();
        return engine::LayoutRect::On(object).AnchorMin().x;
    }
    static std::vector<std::string> Texts(TextLabel* const* labels, std::size_t count) {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < count; ++i) texts.push_back(labels[i]->Text());
        return texts;
    }
    bool HighlightShown() const { return highlight->Object().IsActiveSelf(); }
    // Tenths of a second of frames.
    void Tenths(int count) { Frames(count, kTenth); }

    SceneObject* root = nullptr;
    MatchTeamPanel* panel = nullptr;
    plates::MatchPlayerHighlight* highlight = nullptr;
    TextLabel* homeFull[4] = {};
    TextLabel* awayFull[4] = {};
    TextLabel* homeHalf[3] = {};
    TextLabel* awayHalf[3] = {};
    SceneObject* homeValues = nullptr;
    SceneObject* awayValues = nullptr;
    MatchTeamValueIndicator* homeAttack = nullptr;
    MatchTeamValueIndicator* homeDefence = nullptr;
    MatchTeamValueIndicator* awayAttack = nullptr;
    MatchTeamValueIndicator* awayDefence = nullptr;
};

// Runs each kind of event from a clean panel and checks place, duration, takeOver and both text
// layouts, then lets the time run out.
TEST_F(TeamPanelTest, EachEventOpensItsSidesPanelAtOnceWithItsTexts) {
    struct Case {
        const char* name;
        LiveMatchEventDataContainer event;
        float x;
        float duration;
        bool takeOver;
        std::vector<std::string> full;  // event, team name, player name, time
        std::vector<std::string> half;  // event, team name, time
    };
    // Away positions are the mirrored ones, so the away corner is expected at 1 - 0.05 = 0.95. The
    // full position of 0.5 mirrors onto itself. Localised terms appear here as their keys.
    const Case cases[] = {
        {"an away corner in minute 63", Event(MatchEvent::CORNER_KICK, false, 63), 0.95F, 2.0F, false,
         {"", "", "", ""}, {"match/set_piece/corner_kick", "Blues", "63'"}},
        {"a home corner", Event(MatchEvent::CORNER_KICK, true, 7), 0.05F, 2.0F, false, {"", "", "", ""},
         {"match/set_piece/corner_kick", "Reds", "7'"}},
        {"a yellow card for number 9", Event(MatchEvent::YELLOW_CARD, true), 0.5F, 2.0F, true,
         {"match/yellow_card", "", "9. Smith", ""}, {"", "", ""}},
        {"an away red card", Event(MatchEvent::RED_CARD, false, 30, 4), 0.5F, 2.0F, true,
         {"match/red_card", "", "4. Smith", ""}, {"", "", ""}},
        {"an away penalty in minute 80", Event(MatchEvent::PENALTY_KICK, false, 80), 0.5F, 2.0F, true,
         {"match/set_piece/penalty", "", "", "80'"}, {"", "", ""}},
        {"a home own goal", Event(MatchEvent::OWN_GOAL, true), 0.5F, 4.0F, true,
         {"<size=144>match/goal</size>", "", "", ""}, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the panel opened by the case before could still be in place, and
        // without the cleared log its line could be counted again.
        panel->ResetPanel();
        log.Clear();
        panel->ShowEvent(c.event);
        const bool home = c.event.IsHomeTeam();
        EXPECT_FLOAT_EQ(X(home), c.x);
        // The side without the event must stay at its closed place: away at 1.42 for a home event,
        // home at -0.42 for an away one.
        EXPECT_FLOAT_EQ(X(!home), home ? 1.42F : -0.42F);
        EXPECT_FLOAT_EQ(panel->EventActivityTime(home), c.duration);
        EXPECT_EQ(panel->TakeOver(home), c.takeOver);
        EXPECT_EQ(Texts(home ? homeFull : awayFull, 4), c.full);
        EXPECT_EQ(Texts(home ? homeHalf : awayHalf, 3), c.half);
        EXPECT_EQ(InfoLines("Match Team Panel - Animating " +
                            network::core::enums::EnumExtensions::MemberName(c.event.GetMatchEvent()) + " event"),
                  1u);
        // The texts go when the time is up.
        Tenths(static_cast<int>(c.duration * 10) + 2);
        // For a 2 s event 22 frames have passed: 20 for the countdown, one more that clears the
        // texts, and a spare for rounding in the repeated subtraction.
        EXPECT_EQ(Texts(home ? homeFull : awayFull, 4), std::vector<std::string>(4));
        EXPECT_FALSE(panel->TakeOver(home));
    }
    // Any other event moves nothing.
    panel->ResetPanel();
    // A free kick has no case in ShowEvent, so the panel keeps the closed state of the reset.
    panel->ShowEvent(Event(MatchEvent::FREE_KICK, true));
    EXPECT_FLOAT_EQ(X(true), -0.42F);
    EXPECT_FLOAT_EQ(panel->EventActivityTime(true), 0.0F);
}

// Follows one goal from beginning to end: the other side's strip is thrown shut, the card opens
// and folds, and the forced strips return when the panel gives up its takeOver.
TEST_F(TeamPanelTest, AnAwayGoalClosesHomeAtOnceAndUnfoldsTheHighlightAfterItsDelayUntilItShrinks) {
    panel->ForceShowValues();
    // Forty frames are more than the easing needs. It stops within 0.001 of its target, which is
    // why positions reached by easing are compared with a margin of 0.002.
    Tenths(40);
    ASSERT_NEAR(X(true), -0.325F, 0.002F);

    panel->ShowEvent(Event(MatchEvent::GOAL, false));
    // Compared without that margin, because a full opening places both panels directly.
    EXPECT_FLOAT_EQ(X(true), -0.42F);
    EXPECT_FLOAT_EQ(X(false), 0.5F);
    EXPECT_FLOAT_EQ(panel->EventActivityTime(false), 4.0F);
    EXPECT_FALSE(HighlightShown());

    // Four frames are 0.4 s, still short of the 0.5 s open delay.
    Tenths(4);
    EXPECT_FALSE(HighlightShown()) << "before its open delay";
    // The card is due around the fifth frame. The loop allows two more, so rounding in the delay
    // does not decide the result.
    for (int tenth = 0; tenth < 3 && !HighlightShown(); ++tenth) Tenths(1);
    EXPECT_TRUE(HighlightShown());
    // Opening has no animation: the height is full in the same step that shows the card.
    EXPECT_FLOAT_EQ(panel->HighlightHeight(), 512.0F);
    // While away is fully open the home strip stays in, forced or not.
    EXPECT_FALSE(homeValues->IsActiveSelf());
    EXPECT_FALSE(awayValues->IsActiveSelf());

    Tenths(31);  // at most 3.7 s after the goal: the away panel still open
    EXPECT_FLOAT_EQ(X(false), 0.5F);
    EXPECT_TRUE(panel->TakeOver(false));
    // Counts tenths since the card was seen open, including the 31 just run.
    int tenths = 31;
    // Runs until the height first changes. The limit of 45 ends the loop if the card never folds,
    // and the check for a height below 512 then fails.
    while (panel->HighlightHeight() == 512.0F && tenths < 45) {
        Tenths(1);
        ++tenths;
    }
    // 35 tenths are the 3.5 s close delay, measured from the opening and not from the goal.
    EXPECT_GE(tenths, 35) << "the highlight stays for its close delay";
    // Only part of the shrink can have run: a single frame of 0.1 s out of 0.375 s leaves about
    // 375 of 512 on the linear curve.
    EXPECT_GT(panel->HighlightHeight(), 0.0F);
    EXPECT_LT(panel->HighlightHeight(), 512.0F);
    // With the frame already run this makes 0.5 s, beyond the 0.375 s that folding takes.
    Tenths(4);
    EXPECT_FLOAT_EQ(panel->HighlightHeight(), 0.0F);
    EXPECT_FALSE(HighlightShown());
    // The goal's time is up.
    EXPECT_GT(X(false), 0.5F);
    EXPECT_FALSE(panel->TakeOver(false));
    // Forced, both strips come back out.
    Tenths(40);
    EXPECT_TRUE(homeValues->IsActiveSelf());
    EXPECT_TRUE(awayValues->IsActiveSelf());
    EXPECT_NEAR(X(true), -0.325F, 0.002F);
    EXPECT_NEAR(X(false), 1.325F, 0.002F);
}

// Checks the forced flag against a fully open panel, and then the two seconds that follow when
// forcing stops.
TEST_F(TeamPanelTest, ForcedValuesKeepBothStripsOutUntilTwoSecondsAfterTheyStop) {
    panel->ForceShowValues();
    Tenths(40);
    EXPECT_NEAR(X(true), -0.325F, 0.002F);
    EXPECT_NEAR(X(false), 1.325F, 0.002F);
    EXPECT_TRUE(homeValues->IsActiveSelf());
    EXPECT_TRUE(awayValues->IsActiveSelf());

    panel->ShowEvent(Event(MatchEvent::PENALTY_KICK, false));
    Tenths(1);
    EXPECT_FALSE(homeValues->IsActiveSelf()) << "the away panel is fully open";
    // The target is checked instead of the position, which has had only one frame to ease.
    EXPECT_FLOAT_EQ(panel->PanelTarget(true).x, -0.42F);
    // This makes 23 frames since the penalty: 20 for the countdown with one spare, one to clear
    // the away takeOver, and one for home, which is updated before away and so notices the change
    // a frame late.
    Tenths(22);
    EXPECT_TRUE(homeValues->IsActiveSelf());

    panel->StopForceShowValues();
    EXPECT_FALSE(panel->ForceShowValuesSet());
    // 1.8 s after forcing stopped, the 2 s timer still holds the strips out; four more frames
    // bring it to 2.2 s and past its end.
    Tenths(18);
    EXPECT_TRUE(homeValues->IsActiveSelf());
    Tenths(4);
    EXPECT_FALSE(homeValues->IsActiveSelf());
    EXPECT_FALSE(awayValues->IsActiveSelf());
    // The panels are still easing in at this moment, so their targets are compared.
    EXPECT_FLOAT_EQ(panel->PanelTarget(true).x, -0.42F);
    EXPECT_FLOAT_EQ(panel->PanelTarget(false).x, 1.42F);
}

// The indicators must follow in each case, while the strips come out only for an animated update
// with the match still going.
TEST_F(TeamPanelTest, AValueUpdateMovesTheIndicatorsAndBringsTheStripsOutUnlessTheResultIsAwaited) {
    struct Case {
        const char* name;
        State state;
        bool animate;
        bool stripsOut;
    };
    const Case cases[] = {
        {"playing", State::Playing, true, true},
        {"not animated", State::Playing, false, false},
        {"waiting for the result", State::WaitingForCompletion, true, false},
    };
    float value = 40.0F;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the timer left by the case before; otherwise its strips would still be out in the
        // case that expects none.
        panel->ResetPanel();
        matchManager->SetMatchState(c.state);
        // Each case uses a fresh value, 50, then 60, then 70, so a reading left over from the case
        // before cannot pass.
        value += 10.0F;
        // In the first case home expects 50 and 45, away 30 and 25; the four numbers differ, so
        // mixed-up sides or indicators would show.
        panel->UpdateUsersTeamValues(Strength(40, 30), Strength(value, value - 5), c.animate);
        panel->UpdateOpponentsTeamValues(Strength(40, 30), Strength(value - 20, value - 25), c.animate);
        // 1.2 s is well inside the 2 s for which an update keeps the strips out.
        Tenths(12);
        // The user plays at home.
        EXPECT_FLOAT_EQ(homeAttack->LastValue(), value);
        EXPECT_FLOAT_EQ(homeDefence->LastValue(), value - 5);
        EXPECT_FLOAT_EQ(awayAttack->LastValue(), value - 20);
        EXPECT_FLOAT_EQ(awayDefence->LastValue(), value - 25);
        EXPECT_EQ(homeValues->IsActiveSelf(), c.stripsOut);
        EXPECT_EQ(awayValues->IsActiveSelf(), c.stripsOut);
    }
}

// Covers both sides of the limit, and also checks that each side's text colour follows its own
// tint.
TEST_F(TeamPanelTest, TheTextsAreDarkOnAPanelBrighterThanTheLimit) {
    struct Case {
        const char* tint;
        bool dark;
    };
    // Luminance 1.0, just above and just below 0.8.
    const Case cases[] = {{"FFFFFF", true}, {"#CDCDCD", true}, {"CBCBCB", false}, {"0x102030", false}};
    // The middle pair are greys next to the limit: CD is 205 of 255, about 0.804, and CB is 203,
    // about 0.796. The tints come without a prefix, with a hash sign and with 0x, and all of them
    // must parse.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tint);
        panel->SetColors(c.tint, "000000");
        const engine::Color expected = c.dark ? kDark : kLight;
        std::vector<TextLabel*> labels(std::begin(homeFull), std::end(homeFull));
        // Both layouts are included, because the panel colours them in separate loops.
        labels.insert(labels.end(), std::begin(homeHalf), std::end(homeHalf));
        for (TextLabel* label : labels) EXPECT_EQ(label->GetColor(), expected);
        // The away tint is black throughout, so its labels stay light whatever the home tint is.
        for (TextLabel* label : awayFull) EXPECT_EQ(label->GetColor(), kLight);
        EXPECT_EQ(panel->homeTeamPanel->GetColor(), panel->HomeColor());
        EXPECT_EQ(panel->awayTeamPanel->GetColor(), engine::Color::FromBytes(0, 0, 0));
    }
}

// Sets up forced strips, a value update and a red card together, so that the reset has something
// to undo in each part of the state.
TEST_F(TeamPanelTest, AResetClosesEverythingAndDropsAPendingHighlight) {
    panel->ForceShowValues();
    panel->UpdateUsersTeamValues(Strength(40, 30), Strength(60, 50), true);
    panel->ShowEvent(Event(MatchEvent::RED_CARD, true));
    // The reset comes 0.1 s after the card, while the highlight is still waiting for its 0.5 s
    // delay.
    Tenths(1);
    panel->ResetPanel();
    EXPECT_FLOAT_EQ(X(true), -0.42F);
    EXPECT_FLOAT_EQ(X(false), 1.42F);
    EXPECT_FALSE(homeValues->IsActiveSelf());
    EXPECT_FALSE(awayValues->IsActiveSelf());
    EXPECT_FLOAT_EQ(panel->EventActivityTime(true), 0.0F);
    EXPECT_FLOAT_EQ(panel->TeamValuesActivityTime(), 0.0F);
    EXPECT_FALSE(panel->ForceShowValuesSet());
    EXPECT_EQ(Texts(homeFull, 4), std::vector<std::string>(4));
    // The red card's highlight never unfolds over the reset panel.
    Tenths(10);
    // A whole second after the reset the open delay has long passed, but the reset changed the run
    // number and the waiting step gave up.
    EXPECT_FALSE(HighlightShown());
    EXPECT_FLOAT_EQ(panel->HighlightHeight(), 0.0F);
    // The panel also stays closed, as the reset dropped the forced flag that would have drawn the
    // strip out again.
    EXPECT_FLOAT_EQ(X(true), -0.42F);
}

// ---------------------------------------------------------------------------
// The quick substitution.

class QuickSubstitutionTest : public test_kit::game::MatchScreenFixture {
public:
    void SetUp() override {
        MatchScreenFixture::SetUp();
        SceneObject& object = engine.BaseScene().CreateObject("QuickSubstitution");
        popup = object.AddComponent<QuickSubstitutionPopup>();
        substitute = object.CreateChild("Substitute").AddComponent<team::draggable::DraggablePlayer>();
        replaced = object.CreateChild("Replaced").AddComponent<team::draggable::DraggablePlayer>();
        close = &object.CreateChild("Close");
        popup->substitutePlayer = *substitute;
        popup->playerToReplace = *replaced;
        popup->closeButton = *close;
        // Hidden to begin with, so the first check that it is shown depends on the call that shows
        // it.
        object.SetActive(false);
    }
    // Looks the player up in the user's team, so SetUpTeams must have run before. It uses EXPECT
    // because the fatal ASSERT forms cannot be used in a function that returns a value.
    static LivePlayerDataContainer Of(std::uint32_t id) {
        LivePlayerDataContainer player;
        EXPECT_TRUE(LiveMatch::UsersTeam().FindPlayer(PlayerId(id), player));
        return player;
    }
    bool Shown() const { return popup->Object().IsActiveSelf(); }

    QuickSubstitutionPopup* popup = nullptr;
    team::draggable::DraggablePlayer* substitute = nullptr;
    team::draggable::DraggablePlayer* replaced = nullptr;
    SceneObject* close = nullptr;
};

// Runs the countdown twice on the same popup, which also shows that a new suggestion starts again
// from the full time.
TEST_F(QuickSubstitutionTest, ThePopupCountsSixRealSecondsOfMatchClockThenHides) {
    TeamPanelTest::SetUpTeams();
    for (const bool showClose : {true, false}) {
        SCOPED_TRACE(showClose ? "with the close control" : "without it");
        // Player 5 sits on the bench and player 1 is in midfield, hence the benched flag expected
        // below.
        popup->ShowSubstitutionSuggestion(Of(5), Of(1), showClose);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(close->IsActiveSelf(), showClose);
        EXPECT_FLOAT_EQ(popup->RemainingDuration(), matchManager->TimeScale() * 6.0F);
        EXPECT_TRUE(popup->SubstituteIsBenched());
        EXPECT_FALSE(substitute->IsDraggable);
        EXPECT_FALSE(replaced->IsDraggable);
        // 108 match seconds at the default time scale of 18.
        for (int tick = 1; tick < 108; ++tick) popup->OnMatchClockTick();
        // After 107 ticks one match second is left, and the next tick takes it to zero and hides
        // the popup.
        EXPECT_TRUE(Shown());
        popup->OnMatchClockTick();
        EXPECT_FALSE(Shown());
        // Hidden, it counts no more.
        popup->OnMatchClockTick();
        // Still zero and not -1, because a hidden popup ignores the tick. Whole numbers this small
        // are exact in a float, so the subtraction leaves no remainder.
        EXPECT_FLOAT_EQ(popup->RemainingDuration(), 0.0F);
    }
}

// Accepts a suggestion from the bench and one between two field players, and compares the swap
// that reaches the simulator.
TEST_F(QuickSubstitutionTest, AcceptingPreviewsTheSwapAndAppliesItToTheSimulator) {
    struct Case {
        const char* name;
        std::uint32_t substitute;
        std::uint32_t replaced;
        bool benched;
        // The swap the simulator receives, out > in.
        std::string swap;
    };
    const auto Guid = [](std::uint32_t id) { return ::KLDMatchProtocol::Guid(PlayerId(id)).ToString(); };
    // From the bench, the replaced player goes out and the substitute comes in. On the field, the
    // first player of the request is the one reported as out, so 3 stands before 1.
    const Case cases[] = {
        {"a bench substitute", 5, 1, true, Guid(1) + ">" + Guid(5)},
        {"a field player", 3, 1, false, Guid(3) + ">" + Guid(1)},
    };
    ConnectMatch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the squad, so the swap accepted in the first case does not change the slots the
        // second one starts from.
        TeamPanelTest::SetUpTeams();
        // Messages pile up over both cases; only those after this count belong to the current one.
        const std::size_t before = simulator.Received(Identity()).size();
        popup->ShowSubstitutionSuggestion(Of(c.substitute), Of(c.replaced), false);
        EXPECT_EQ(popup->SubstituteIsBenched(), c.benched);
        popup->ExecuteSuggestedSubstitution();
        EXPECT_FALSE(Shown());
        EXPECT_TRUE(LiveMatch::UsersTeamWithLocalChanges().PreviewedPositionSwaps().empty()) << "applied";

        // The request arrives some time after the call returns, so the test waits for at least one
        // new message before it reads them.
        ASSERT_TRUE(simulator.WaitForReceived(Identity(), before + 1));
        std::vector<std::string> swaps;
        const auto received = simulator.Received(Identity());
        for (std::size_t i = before; i < received.size(); ++i) {
            // Other kinds of request may be among the new messages and are passed over.
            if (received[i].requestId != In::ChangePlayerRpc::REQUEST_ID) continue;
            const auto message = std::dynamic_pointer_cast<In::PlayerChangeMessage>(received[i].request);
            // Ends the test here if the cast failed, before the pointer is used.
            ASSERT_NE(message, nullptr);
            for (const auto& swap : message->EnumeratePlayerSwaps()) {
                swaps.push_back(swap->GetOutPlayerGuid().ToString() + ">" + swap->GetInPlayerGuid().ToString());
            }
        }
        // Requires exactly one swap, so a request sent twice would fail as well as a wrong pair.
        EXPECT_THAT(swaps, ElementsAre(c.swap));
    }
}

}  // namespace
}  // namespace game::views::match
