// The overlay manager over a headless pitch with an event manager, time
// moved by hand: competing and timed elements, the lock, the referee and
// offside plates, the name-plate roles, the low-energy pop, selection by
// taps, the drawing order, and a closed live scene.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "game/views/match/pitch/pitch_fixture.h"
#include "game/views/match/plates/name_plates.h"
#include "network/core/enums/match.h"
#include "platform/time/time_span.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"

namespace game::views::match::overlay {
namespace {

using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;
using pitch::test::Pitch;
using platform::time::TimeSpan;
using Type = CompetingOverlayElementType;

// Runs the manager on a headless engine whose time moves only when a test calls Seconds or Frames.
// The managers object, with the event manager and the overlay manager, lives in the base scene
// apart from the pitch, so a test can destroy the pitch and go on using the manager. The
// constructor hands over the views as a live scene would; a test then calls the manager and reads
// what is shown, tracked, selected or drawn last. Members are initialised in declared order and
// later ones use earlier ones: the plates need the pitch, the dots need the player list.
struct Overlay {
    test_kit::engine::HeadlessEngine engine;
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager* events =
        managers.AddComponent<framework::core::app_events::EventManager>();
    MatchOverlayManager* overlay = managers.AddComponent<MatchOverlayManager>();
    Pitch pitch{Pitch::MakeRoot(engine.BaseScene())};
    SceneObject& notices = pitch.Layer("Notices");
    plates::MatchPlayerNamePlate& focusPlate = MakePlate<plates::MatchPlayerNamePlate>("Focus Plate");
    plates::MatchPlayerEventNamePlate& eventPlate = MakePlate<plates::MatchPlayerEventNamePlate>("Event Plate");
    plates::MatchPlayerGoalNamePlate& goalPlate = MakePlate<plates::MatchPlayerGoalNamePlate>("Goal Plate");
    plates::MatchRefereePlate& refereePlate = *Notice("Referee").AddComponent<plates::MatchRefereePlate>();
    SceneObject& offsidePlate = Notice("Offside");
    pitch::MatchBall& ball = pitch.Ball({0.5F, 0.5F});
    std::vector<pitch::LivePlayerDataContainer> players;
    pitch::MatchPlayer& lee = Dot("Lee", {0.3F, 0.3F}, 9);
    pitch::MatchPlayer& roe = Dot("Roe", {0.7F, 0.7F}, 4);

    Overlay() {
        refereePlate.text = Text(refereePlate.Object());
        overlay->SetFocusPlayerNamePlate(focusPlate);
        overlay->SetEventFocusPlayerNamePlate(eventPlate);
        overlay->SetGoalFocusPlayerNamePlate(goalPlate);
        overlay->SetRefereePlate(refereePlate);
        overlay->SetOffsidePlate(offsidePlate);
        overlay->SetMatchBall(ball.Object());
        overlay->SetSelectedPlayerInfoParent(pitch.cards);
        // The manager starts locked, which would refuse the referee plate, the offside plate and
        // the low-energy pop.
        overlay->Unlock();
        Frames(1);
    }

    SceneObject& Notice(const std::string& name) {
        SceneObject& object = notices.CreateChild(name);
        Pitch::PlacePoint(object, {0.5F, 0.9F}, {60, 20});
        object.SetActive(false);
        return object;
    }
    // Texts catch no taps, so a plate over a dot leaves the dot to the pointer.
    static engine::TextLabel* Text(SceneObject& parent) {
        auto* label = parent.CreateChild("Text").AddComponent<engine::TextLabel>();
        label->SetHitTarget(false);
        return label;
    }
    // The component sits on an object that stays active; only its child `plate` is switched off.
    // Both hang under the pitch root, so destroying the root takes the plate with it.
    template <class Plate>
    Plate& MakePlate(const std::string& name) {
        SceneObject& object = pitch.root.CreateChild(name);
        Pitch::PlacePoint(object, {0.5F, 0.5F}, {60, 20});
        auto& made = *object.AddComponent<Plate>();
        made.plate = object.CreateChild("Plate");
        made.text = Text(*made.plate);
        made.plate->SetActive(false);
        return made;
    }
    pitch::MatchPlayer& Dot(const std::string& name, Vector2 at, int number) {
        pitch::MatchPlayer& dot = pitch.Dot(name, at);
        auto record = pitch::test::LivePlayer("guid-" + name, name, number);
        // The list grows with each dot and is seated again as a whole: the second call seats Lee
        // and Roe together, not Roe alone.
        players.push_back(record);
        pitch::test::SeatTeams(players, {});
        // Taps go through the manager rather than straight to the dot, so the dot selected earlier
        // gets closed. The callback keeps `this`, so the fixture must not be copied or moved once
        // built.
        dot.SetPlayer(record, [this](pitch::MatchPlayer& tapped) { overlay->SelectPlayer(tapped); });
        dot.SetTeam(true);
        return dot;
    }
    void Frames(int count, double seconds = 0.02) {
        for (int i = 0; i < count; ++i) Seconds(seconds);
    }
    // One frame as long as the whole span, not many short ones: Seconds(2.9) makes a single step
    // of 2.9 s. The span is cut to whole ticks.
    void Seconds(double seconds) { engine.Frame(TimeSpan(std::int64_t(seconds * double(TimeSpan::kTicksPerSecond)))); }
    static bool Shown(const SceneObject& object) { return object.IsActiveInHierarchy(); }
    static bool Shown(plates::MatchPlayerNamePlate& plate) { return plate.PlateObject().IsActiveInHierarchy(); }
    // A tracked element that has been destroyed reads as "-", which tells a dead entry still in
    // the list from one that was removed.
    std::vector<std::string> Tracked() const {
        std::vector<std::string> names;
        for (const auto& entry : overlay->CurrentOverlayElements()) {
            names.push_back(entry.ElementObject ? entry.ElementObject->Name() : "-");
        }
        return names;
    }
};

TEST(MatchOverlayManagerTest, ElementsCompeteByBenchSideAndTimeOut) {
    struct Row {
        const char* name;
        std::function<void(Overlay&, SceneObject&, SceneObject&)> script;
        bool firstShown;
        bool secondShown;
        std::vector<std::string> tracked;
    };
    const Row rows[] = {
        {"a second home bench element replaces the first",
         [](Overlay& o, SceneObject& a, SceneObject& b) {
             o.overlay->ShowOverlayElement(Type::HOME_TEAM_BENCH, a);
             o.overlay->ShowOverlayElement(Type::HOME_TEAM_BENCH, b);
         },
         false, true, {"Second"}},
        {"the other bench replaces nothing and is not tracked",
         [](Overlay& o, SceneObject& a, SceneObject& b) {
             o.overlay->ShowOverlayElement(Type::HOME_TEAM_BENCH, a);
             // The home element is alive when the away one arrives, so the list keeps only First
             // although both are on screen.
             o.overlay->ShowOverlayElement(Type::AWAY_TEAM_BENCH, b);
         },
         true, true, {"First"}},
        {"a substitution within the half-time notice's time: shown, untracked, left up",
         [](Overlay& o, SceneObject& a, SceneObject& b) {
             // First is due to go at 2.5 s. The steps end at 1, 2.4 and 2.6 s, so it is checked
             // just before its time and, by the row's values, just after. Second was never
             // tracked, so the timeout leaves it up with an empty list.
             o.overlay->ShowOverlayElementForDuration(Type::NO_COMPETITION, a, 2.5);
             o.Seconds(1);
             o.overlay->ShowOverlayElement(Type::HOME_TEAM_BENCH, b);
             EXPECT_EQ(o.Tracked(), std::vector<std::string>{"First"});
             o.Seconds(1.4);
             EXPECT_TRUE(Overlay::Shown(a));
             o.Seconds(0.2);
         },
         false, true, {}},
        {"a gone element does not keep the next from being tracked",
         [](Overlay& o, SceneObject& a, SceneObject& b) {
             o.overlay->ShowOverlayElement(Type::NO_COMPETITION, a);
             // The dead entry is not removed: it stays as "-" but no longer counts as alive, so
             // Second is added behind it.
             engine::DestroyNow(a);
             o.overlay->ShowOverlayElement(Type::NO_COMPETITION, b);
         },
         false, true, {"-", "Second"}},
        {"shown while locked",
         [](Overlay& o, SceneObject& a, SceneObject&) {
             o.overlay->Lock();
             o.overlay->ShowOverlayElement(Type::AWAY_TEAM_BENCH, a);
         },
         true, false, {"First"}},
        {"lock and hide all",
         [](Overlay& o, SceneObject& a, SceneObject& b) {
             o.overlay->ShowOverlayElement(Type::HOME_TEAM_BENCH, a);
             // Turned on without the manager: hiding all reaches only tracked elements, so Second
             // is expected to stay up.
             b.SetActive(true);
             o.overlay->LockAndHideAll();
             EXPECT_FALSE(o.overlay->AllowOverlayElements());
         },
         false, true, {}},
    };
    for (const Row& row : rows) {
        Overlay o;
        SceneObject& first = o.Notice("First");
        SceneObject& second = o.Notice("Second");
        // A script may destroy `first`, which leaves the reference dangling. The handle then reads
        // empty, and the && below stops before touching the object.
        const engine::Handle<SceneObject> firstLeft(first);
        row.script(o, first, second);
        EXPECT_EQ(firstLeft && Overlay::Shown(*firstLeft), row.firstShown) << row.name;
        EXPECT_EQ(Overlay::Shown(second), row.secondShown) << row.name;
        EXPECT_EQ(o.Tracked(), row.tracked) << row.name;
    }
}

TEST(MatchOverlayManagerTest, TheRefereePlateStaysOffTheSideEdgesForThreeSeconds) {
    struct Row {
        float x;
        float plateX;
    };
    // 0.98 is pulled back to 0.95 and 0.01 moved in to 0.05, while 0.4 lies between the limits and
    // is kept.
    for (const Row row : {Row{0.98F, 0.95F}, Row{0.01F, 0.05F}, Row{0.4F, 0.4F}}) {
        Overlay o;
        LayoutRect::On(o.lee.Object()).SetAnchors({row.x, 0.25F}, {row.x, 0.25F});
        o.overlay->ShowRefereeEvent(MatchEvent::FREE_KICK, *o.lee.GUObject());
        const LayoutRect& plate = LayoutRect::On(o.refereePlate.Object());
        EXPECT_TRUE(Overlay::Shown(o.refereePlate.Object())) << row.x;
        EXPECT_FLOAT_EQ(plate.AnchorMin().x, row.plateX) << row.x;
        EXPECT_FLOAT_EQ(plate.AnchorMax().x, row.plateX) << row.x;
        EXPECT_FLOAT_EQ(plate.AnchorMin().y, 0.25F) << row.x;
        EXPECT_EQ(o.refereePlate.text->Text(), "match/set_piece/free_kick") << row.x;
        // The checks fall at 2.9 s and 3.1 s, either side of the 3 s duration.
        o.Seconds(2.9);
        EXPECT_TRUE(Overlay::Shown(o.refereePlate.Object())) << row.x;
        o.Seconds(0.2);
        EXPECT_FALSE(Overlay::Shown(o.refereePlate.Object())) << row.x;
    }
}

TEST(MatchOverlayManagerTest, TheOffsidePlateTakesOnlyTheDotsHeight) {
    Overlay o;
    LayoutRect::On(o.lee.Object()).SetAnchors({0.2F, 0.35F}, {0.2F, 0.35F});
    o.overlay->ShowOffsidePlate(*o.lee.GUObject());
    const LayoutRect& plate = LayoutRect::On(o.offsidePlate);
    EXPECT_TRUE(Overlay::Shown(o.offsidePlate));
    // The plate was placed at (0.5, 0.9): x must still be 0.5 although the dot is at 0.2, while y
    // moves from 0.9 to the dot's 0.35.
    EXPECT_FLOAT_EQ(plate.AnchorMin().x, 0.5F);
    EXPECT_FLOAT_EQ(plate.AnchorMax().x, 0.5F);
    EXPECT_FLOAT_EQ(plate.AnchorMin().y, 0.35F);
    EXPECT_FLOAT_EQ(plate.AnchorMax().y, 0.35F);
    o.Seconds(3.1);
    EXPECT_FALSE(Overlay::Shown(o.offsidePlate));
}

TEST(MatchOverlayManagerTest, PlatesAndPopsStayAwayWhileLocked) {
    Overlay o;
    o.overlay->Lock();
    o.overlay->ShowRefereeEvent(MatchEvent::CORNER_KICK, *o.lee.GUObject());
    o.overlay->ShowOffsidePlate(*o.lee.GUObject());
    o.overlay->ShowLowEnergyPlayer(o.lee);
    EXPECT_FALSE(Overlay::Shown(o.refereePlate.Object()));
    EXPECT_FALSE(Overlay::Shown(o.offsidePlate));
    EXPECT_EQ(o.lee.CurrentSelectionState(), pitch::MatchPlayer::SelectionState::NotSelected);
    EXPECT_FALSE(o.lee.IsSelected());

    // No timed deselection either: a card the user opens now stays.
    o.overlay->Unlock();
    o.lee.SetFocus();
    // Longer than the 3 s of a pop, so a close left pending by the refused call would have come by
    // now.
    o.Seconds(3.5);
    EXPECT_TRUE(o.lee.IsSelected());
}

TEST(MatchOverlayManagerTest, TheLowEnergyPopClosesOnlyTheCardItOpened) {
    struct Row {
        const char* name;
        bool userOpens;
    };
    for (const Row row : {Row{"the pop alone", false}, Row{"opened by the user meanwhile", true}}) {
        Overlay o;
        o.overlay->SetFocusPlayer(o.lee);
        o.overlay->ShowLowEnergyPlayer(o.lee);
        EXPECT_TRUE(o.lee.IsSelected()) << row.name;
        EXPECT_EQ(o.lee.CurrentSelectionState(), pitch::MatchPlayer::SelectionState::NotificationPop);
        EXPECT_FALSE(Overlay::Shown(o.focusPlate)) << row.name;
        // Opening the card by hand while the pop is up takes it over: the close due at 3 s must
        // then leave it open, which the check at 3.1 s confirms.
        if (row.userOpens) o.lee.SetFocus();
        o.Seconds(2.9);
        EXPECT_TRUE(o.lee.IsSelected()) << row.name;
        o.Seconds(0.2);
        EXPECT_EQ(o.lee.IsSelected(), row.userOpens) << row.name;
    }
}

TEST(MatchOverlayManagerTest, ANewerPlateRoleHidesTheOlderPlatesOfThePlayer) {
    Overlay o;
    o.overlay->SetFocusPlayer(o.lee);
    EXPECT_TRUE(Overlay::Shown(o.focusPlate));
    EXPECT_EQ(o.focusPlate.text->Text(), "<b>9.</b> Lee");

    o.overlay->ShowEventFocusPlayerNamePlate(o.lee, MatchEvent::TACKLE);
    EXPECT_FALSE(Overlay::Shown(o.focusPlate));
    EXPECT_TRUE(Overlay::Shown(o.eventPlate));
    EXPECT_EQ(o.eventPlate.text->Text(), "team/player/skill/tackling");

    // On the event plate's player the focus changes only the drawing order.
    SceneObject& dots = o.pitch.dots;
    // Sent to the bottom of the drawing order first; otherwise Lee might already be last and the
    // check would prove nothing.
    o.lee.Object().SetIndexInParent(0);
    o.overlay->SetFocusPlayer(o.lee);
    EXPECT_EQ(o.lee.Object().IndexInParent(), dots.ChildCount() - 1);
    EXPECT_FALSE(Overlay::Shown(o.focusPlate));
    EXPECT_EQ(o.overlay->FocusPlayer(), &o.lee);

    // Another player's plates stay.
    o.overlay->SetFocusPlayer(o.roe);
    EXPECT_TRUE(Overlay::Shown(o.focusPlate));
    // Lee now has the goal role, so the event plate on Lee goes; the focus plate points at Roe and
    // is left alone.
    o.overlay->ShowGoalFocusPlayerNamePlate(o.lee, 2);
    EXPECT_TRUE(Overlay::Shown(o.goalPlate));
    EXPECT_FALSE(Overlay::Shown(o.eventPlate));
    EXPECT_TRUE(Overlay::Shown(o.focusPlate));

    // The plates follow their players.
    LayoutRect::On(o.lee.Object()).SetAnchors({0.1F, 0.2F}, {0.1F, 0.2F});
    o.Frames(1);
    EXPECT_FLOAT_EQ(LayoutRect::On(o.goalPlate.Object()).AnchorMin().x, 0.1F);
    EXPECT_FLOAT_EQ(LayoutRect::On(o.focusPlate.Object()).AnchorMin().x, 0.7F);

    o.overlay->ClearAllFocusPlayersAndHideNamePlates();
    EXPECT_FALSE(Overlay::Shown(o.focusPlate));
    EXPECT_FALSE(Overlay::Shown(o.goalPlate));
    EXPECT_EQ(o.overlay->FocusPlayer(), nullptr);
    EXPECT_EQ(o.overlay->GoalFocusPlayer(), nullptr);
}

TEST(MatchOverlayManagerTest, TheBallDrawsOverTheDotsButTheFocusedDotBelowIt) {
    struct Row {
        float focusY;
        bool focusOnTop;
    };
    // The ball is at y 0.5, and the last child of the dots' parent is drawn on top. A focused dot
    // at 0.3, or level at 0.5, stays over the ball; at 0.7, further up the pitch, the ball covers
    // it.
    for (const Row row : {Row{0.3F, true}, Row{0.5F, true}, Row{0.7F, false}}) {
        Overlay o;
        LayoutRect::On(o.roe.Object()).SetAnchors({0.7F, row.focusY}, {0.7F, row.focusY});
        o.overlay->SetFocusPlayer(o.roe);
        o.Frames(1);
        const std::size_t last = o.pitch.dots.ChildCount() - 1;
        EXPECT_EQ(o.roe.Object().IndexInParent() == last, row.focusOnTop) << row.focusY;
        EXPECT_EQ(o.ball.Object().IndexInParent() == last, !row.focusOnTop) << row.focusY;
    }
    Overlay o;
    o.overlay->SetFocusPlayer(o.lee);
    // No frame runs between the clearing and the check, so the clearing itself must put the ball
    // back on top.
    o.overlay->ClearFocusPlayerAndHideNamePlate();
    EXPECT_EQ(o.ball.Object().IndexInParent(), o.pitch.dots.ChildCount() - 1);
}

TEST(MatchOverlayManagerTest, TappingADotSelectsItAndTappingItsCardClosesIt) {
    Overlay o;
    test_kit::engine::Pointer pointer(o.engine);
    o.overlay->SetFocusPlayer(o.lee);
    pointer.Tap("Pitch/Dots/Lee");
    EXPECT_TRUE(o.lee.IsSelected());
    EXPECT_EQ(o.overlay->SelectedPlayer(), &o.lee);
    EXPECT_FALSE(Overlay::Shown(o.focusPlate));
    const auto* token = o.lee.selectedPlayerInfo->draggablePlayer.Get();
    ASSERT_NE(token->PlayerData(), nullptr);
    EXPECT_EQ(token->PlayerData()->GUID(), "guid-Lee");
    EXPECT_EQ(token->Energy(), 80);
    EXPECT_FALSE(token->IsDraggable);

    // Selection is exclusive: the callback given in Dot reaches SelectPlayer, which closes Lee's
    // card before Roe's opens.
    pointer.Tap("Pitch/Dots/Roe");
    EXPECT_FALSE(o.lee.IsSelected());
    EXPECT_TRUE(o.roe.IsSelected());

    // The open card follows its dot.
    LayoutRect::On(o.roe.Object()).SetAnchors({0.6F, 0.8F}, {0.6F, 0.8F});
    o.Frames(2);
    EXPECT_FLOAT_EQ(LayoutRect::On(*o.roe.SelectedPlayerInfoObject()).AnchorMin().y, 0.8F);
    // This time the card itself is tapped, not the dot. Its path lies under the cards layer, the
    // parent given to the manager in the constructor.
    pointer.Tap("Pitch/Cards/Roe");
    EXPECT_FALSE(o.roe.IsSelected());
    EXPECT_EQ(o.roe.CurrentSelectionState(), pitch::MatchPlayer::SelectionState::NotSelected);

    // No live data: the card opens on the empty record.
    live_match::match::LiveMatch::ClearTeams();
    pointer.Tap("Pitch/Dots/Roe");
    EXPECT_TRUE(o.roe.IsSelected());
    // The token must hold an empty record rather than null, since its GUID is read here directly.
    EXPECT_EQ(o.roe.selectedPlayerInfo->draggablePlayer->PlayerData()->GUID(), "");
    o.Frames(1);
    EXPECT_EQ(o.roe.selectedPlayerInfo->draggablePlayer->Energy(), 0);
}

TEST(MatchOverlayManagerTest, AClosedLiveSceneLeavesNothingToDo) {
    Overlay o;
    // Fills the focus, goal and selection roles and leaves timers pending at 1 s and 3 s, so the
    // manager holds both handles and delayed actions into the scene about to go.
    o.overlay->SetFocusPlayer(o.lee);
    o.overlay->ShowGoalFocusPlayerNamePlate(o.roe, 1);
    o.overlay->SelectPlayer(o.roe);
    o.overlay->ShowLowEnergyPlayer(o.lee);
    o.overlay->ShowRefereeEvent(MatchEvent::YELLOW_CARD, *o.lee.GUObject());
    o.overlay->ShowOverlayElementForDuration(Type::HOME_TEAM_BENCH, o.offsidePlate, 1);
    // The dots and plates go with the root. The fixture's references to them dangle from here on,
    // so the rest of the test uses only the manager, the engine and `loose`.
    engine::DestroyNow(o.pitch.root);

    // Lives in the base scene, outside the pitch, to supply the valid references that the calls
    // below take.
    SceneObject& loose = o.engine.BaseScene().CreateObject("Loose");
    o.overlay->ShowRefereeEvent(MatchEvent::RED_CARD, *loose.AddComponent<shell::components::GUObject>());
    o.overlay->ShowOffsidePlate(*loose.GetComponent<shell::components::GUObject>());
    o.overlay->OrganiseSelectedPlayerInfo(loose);
    o.overlay->OrganiseCardEffect(loose);
    o.overlay->OrganiseStar(loose);
    o.overlay->HideFocusPlayerNamePlate();
    o.overlay->ClearAllFocusPlayersAndHideNamePlates();
    o.overlay->ClearSelectedPlayer();
    o.overlay->LockAndHideAll();
    o.overlay->ResetManager();
    // This step passes the 1 s element timeout; the next, at 3.5 s in all, passes the 3 s plate
    // and pop timers. Their actions must cope with views that are gone.
    o.Seconds(1.5);
    o.Seconds(2.0);
    // With no live parent to move it under, `loose` must stay at the top level after the three
    // Organise calls.
    EXPECT_EQ(loose.Parent(), nullptr);
    EXPECT_EQ(o.overlay->SelectedPlayer(), nullptr);
    EXPECT_TRUE(o.Tracked().empty());
}

}  // namespace
}  // namespace game::views::match::overlay
