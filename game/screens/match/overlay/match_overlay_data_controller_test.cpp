// The live match's overlay controller on the live match fixture: the screen's
// three pages with the test kit's pitch on the last, the notice, the bench
// plates and the quick-substitution popup built by hand, the overlay manager
// on the managers object, the user's live team seated by hand (P1 to P3 on
// the pitch, P5 on the bench). The match clock and the first ball come
// through the match manager's state handling; events, added time and the
// match end through MatchService's forwarders; time moves by frames.

#include "game/screens/match/overlay/match_overlay_data_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/match/cache/match_manager.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/shell/pages/content_page_root.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "game/views/match/pitch/pitch_fixture.h"
#include "game/views/match/plates/name_plates.h"
#include "game/views/match/team_panel/quick_substitution_popup.h"
#include "game/views/team/draggable/draggable_player.h"
#include "live_match/match/live_match.h"
#include "live_match/service/match_service.h"
#include "live_match/team/live_team_test_support.h"
#include "testing/engine/place.h"
#include "testing/game/request_settle.h"
#include "testing/game_match/match_screen_fixture.h"

namespace game::screens::match::overlay {
namespace {

using client_data::callbacks::CallbackQueue;
using client_data::match::live::LiveMatchEventDataContainer;
using client_data::match::live::LiveMatchStateDataContainer;
using client_data::match::live::LivePlayerDataContainer;
using engine::SceneObject;
using live_match::match::LiveMatch;
using live_match::service::MatchService;
using live_match::team::test::Args;
using live_match::team::test::PlayerId;
using live_match::team::test::PlayerLine;
using platform::time::TimeSpan;
using views::match::MatchManager;
using views::match::overlay::CompetingOverlayElementType;
using views::match::overlay::MatchOverlayManager;
using views::match::pitch::MatchPlayer;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using Overlay = MatchOverlayDataController;

// The defaults make a live home event without players, so a test names only what it varies. With
// `catchUp` true the event belongs to the past, as on a rejoin.
LiveMatchEventDataContainer Event(MatchEvent kind, bool home = true, LivePlayerDataContainer first = {},
                                  LivePlayerDataContainer second = {}, bool catchUp = false) {
    return LiveMatchEventDataContainer(kind, 10, 0, std::move(first), std::move(second), "", "", home, catchUp);
}

// SetUp leaves the controller wired, active and on the pitch page, but not loaded. Tests call Load
// themselves, so that conditions a load must find, such as the clock, the swaps or another page,
// can be put in place first.
class MatchOverlayTest : public test_kit::game::MatchScreenFixture {
public:
    void SetUp() override {
        MatchScreenFixture::SetUp();
        overlayManager = managers->AddComponent<MatchOverlayManager>();
        SceneObject& root = *matchScreen.root;
        // The root stays inactive while components are added and handles are filled in, and is
        // activated once the popup is wired. Activating it earlier would start the controller with
        // scene handles still unset.
        root.SetActive(false);
        if (root.GetComponent<engine::Canvas>() == nullptr) root.AddComponent<engine::Canvas>();
        test_kit::engine::PlaceAt(root, {0, 0, 360, 640});
        controller = root.AddComponent<Overlay>();

        SceneObject& pagesObject = root.CreateChild("Pages");
        engine::LayoutRect::On(pagesObject).FillParent();
        // The loop includes the index itself: MATCH_PAGE_INDEX = 2 gives Page 0, Page 1 and Page
        // 2. The pitch page is therefore the last child, which `Children().back()` relies on
        // below.
        for (int i = 0; i <= Overlay::MATCH_PAGE_INDEX; ++i) {
            engine::LayoutRect::On(pagesObject.CreateChild("Page " + std::to_string(i))).FillParent();
        }
        pages = pagesObject.AddComponent<shell::pages::ContentPageRoot>();
        controller->contentPageRoot = *pages;
        pitch.emplace(*pagesObject.Children().back());

        notice = &root.CreateChild("Notice");
        noticeIcon = &notice->CreateChild("Icon");
        noticeText = notice->CreateChild("Text").AddComponent<engine::TextLabel>();
        controller->pauseNotificationOverlay = *notice;
        controller->pauseNotificationIcon = *noticeIcon;
        controller->pauseNotificationText = *noticeText;
        homePlate = Plate(root, "Home Plate");
        awayPlate = Plate(root, "Away Plate");
        controller->homeTeamSubstitutionNamePlate = *homePlate;
        controller->awayTeamSubstitutionNamePlate = *awayPlate;

        SceneObject& popupObject = root.CreateChild("Quick Substitution");
        popup = popupObject.AddComponent<views::match::QuickSubstitutionPopup>();
        popup->substitutePlayer =
            *popupObject.CreateChild("Substitute").AddComponent<views::team::draggable::DraggablePlayer>();
        popup->playerToReplace =
            *popupObject.CreateChild("Replaced").AddComponent<views::team::draggable::DraggablePlayer>();
        popup->closeButton = popupObject.CreateChild("Close");
        controller->quickSubstitutionPopup = *popup;
        root.SetActive(true);
        pages->SetPage(Overlay::MATCH_PAGE_INDEX);
        SeatTeam();
        tutorialMatch = false;
        // The lambda reads the member at each call, so a test switches the scripted match on by
        // setting `tutorialMatch`, without binding again.
        controller->BindTutorialMatchCheck([this] { return tutorialMatch; });
    }

    static views::match::plates::MatchSubstitutionNamePlate* Plate(SceneObject& root, const std::string& name) {
        SceneObject& object = root.CreateChild(name);
        auto* plate = object.AddComponent<views::match::plates::MatchSubstitutionNamePlate>();
        SceneObject& entry = object.CreateChild("Swap");
        plate->swapEntries.push_back({entry, *entry.AddComponent<engine::TextLabel>()});
        return plate;
    }
    // P1 (midfield, energy `tired`), P2 and P3 on the pitch, P5 on the bench.
    static void SeatTeam(std::int32_t tired = 60) {
        // Clearing first lets a test seat the teams again with another energy, as the suggestion
        // table does for each row.
        LiveMatch::ClearTeams();
        LiveMatch::SetIsUserHomeTeam(true);
        // At the default of 60, P1 is well below the 90 of P2 and P3 and so is the lowest on the
        // pitch. P5 is the one benched player and hence the expected substitute.
        const std::vector<PlayerLine> squad = {
            {.id = 1, .slot = FormationSlot::CENTER_MIDFIELDER_CENTER, .energy = tired},
            {.id = 2, .slot = FormationSlot::GOALKEEPER, .energy = 90, .keeper = true},
            {.id = 3, .slot = FormationSlot::CENTER_BACK_CENTER, .energy = 90},
            {.id = 5, .slot = FormationSlot::BENCH, .energy = 100},
        };
        LiveMatch::UsersTeam().Setup(Args(squad, live_match::team::test::NeutralTactics(), "me", "Reds"));
        LiveMatch::OpponentsTeam().Setup(Args(squad, live_match::team::test::NeutralTactics(), "them", "Blues"));
        CallbackQueue::RunQueuedCallbacks();
    }

    void Load() {
        controller->SetDataContext(std::make_shared<framework::core::identifiers::DataContext>(MatchId()));
        controller->TriggerLoadContent(nullptr);
        // The load locks the overlay and no intro runs here, so the unlock has to follow the
        // trigger. Done before it, the lock would remain and the notices would stay away.
        overlayManager->Unlock();
        Settle();
    }
    void Settle() {
        CallbackQueue::RunQueuedCallbacks();
        Frames(1, TimeSpan::FromSeconds(0.001));
    }
    void Seconds(double seconds) {
        // Time passes in steps of 0.1 s, so timed work sees a run of frames and not one jump.
        // Rounding can add a step: ten additions of 0.1 give slightly less than 1, so Seconds(1)
        // runs eleven frames.
        for (double t = 0; t < seconds; t += 0.1) Frames(1, TimeSpan::FromSeconds(0.1));
        CallbackQueue::RunQueuedCallbacks();
    }
    // The clock at `seconds` of play, in the second half unless `firstHalf`.
    void Clock(int seconds, bool firstHalf = false) {
        std::vector<LiveMatchEventDataContainer> events;
        // A pause among the state's events is what puts the clock past half time. It is marked as
        // catch-up because it already happened.
        if (!firstHalf) events.push_back(Event(MatchEvent::PAUSE, true, {}, {}, true));
        matchManager->HandleMatchState(LiveMatchStateDataContainer(
            nullptr, nullptr, float(seconds),
            std::make_shared<const std::vector<LiveMatchEventDataContainer>>(std::move(events))));
    }
    void Live(std::vector<LiveMatchEventDataContainer> events) {
        // Handling of an event can be held back, hence the 1.5 s of frames afterwards. The wait
        // stays below the 2.5 s of a notice, so a notice raised by the event is still up when the
        // caller looks.
        MatchService::OnMatchEvent(std::move(events));
        Settle();
        Seconds(1.5);
    }
    bool PopupShown() const { return popup->Object().IsActiveSelf(); }
    bool NoticeShown() const { return notice->IsActiveSelf(); }
    static LivePlayerDataContainer Of(std::uint32_t id) {
        LivePlayerDataContainer player;
        EXPECT_TRUE(LiveMatch::UsersTeam().FindPlayer(PlayerId(id), player));
        return player;
    }
    static void Swaps(int count) {
        // A count of 3 saves 10 with 20, 11 with 21 and 12 with 22. None of these ids is in the
        // seated squad, so P1 and P5 stay available and just the number of swaps matters.
        for (int i = 0; i < count; ++i) LiveMatch::SavePlayerSwap(false, PlayerId(10 + i), PlayerId(20 + i));
    }

    MatchOverlayManager* overlayManager = nullptr;
    Overlay* controller = nullptr;
    shell::pages::ContentPageRoot* pages = nullptr;
    std::optional<views::match::pitch::test::Pitch> pitch;
    SceneObject* notice = nullptr;
    SceneObject* noticeIcon = nullptr;
    engine::TextLabel* noticeText = nullptr;
    views::match::plates::MatchSubstitutionNamePlate* homePlate = nullptr;
    views::match::plates::MatchSubstitutionNamePlate* awayPlate = nullptr;
    views::match::QuickSubstitutionPopup* popup = nullptr;
    bool tutorialMatch = false;
};

// Two results are checked apart: whether the popup shows, and whether the one automatic try of the
// load is spent. A try can be spent without a popup, and the live team can bring up a popup
// without spending it.
TEST_F(MatchOverlayTest, SuggestionsComeOncePerLoadOnlyWhenEverythingAllows) {
    enum class Path { AUTOMATIC, LIVE_TEAM };
    struct Case {
        const char* name;
        int seconds;
        bool firstHalf;
        std::int32_t energy;
        int page;
        int swaps;
        bool tutorial;
        Path path;
        bool shown;
        bool tried;  // the one automatic try of the load is used up
    };
    const int kPitch = Overlay::MATCH_PAGE_INDEX;
    // The rows sit on the edges. 3000 s / 60 is minute 50, the first that counts, and 2999 s is a
    // second short. Energy 66 equals the threshold and qualifies; 67 does not, yet spends the try.
    // The live-team rows use 0 s of the first half, where the automatic path cannot fire, so a
    // popup there has one possible source.
    const Case cases[] = {
        {"49:59 of the second half", 2999, false, 60, kPitch, 0, false, Path::AUTOMATIC, false, false},
        {"50:00 of the second half", 3000, false, 60, kPitch, 0, false, Path::AUTOMATIC, true, true},
        {"lowest energy at the threshold", 3000, false, 66, kPitch, 0, false, Path::AUTOMATIC, true, true},
        {"lowest energy above the threshold", 3000, false, 67, kPitch, 0, false, Path::AUTOMATIC, false, true},
        {"the first half never", 3600, true, 60, kPitch, 0, false, Path::AUTOMATIC, false, false},
        {"off the pitch page, no automatic try", 3000, false, 60, 0, 0, false, Path::AUTOMATIC, false, false},
        {"the scripted match, no automatic try", 3000, false, 60, kPitch, 0, true, Path::AUTOMATIC, false, false},
        {"three substitutions made", 3000, false, 60, kPitch, 3, false, Path::AUTOMATIC, false, true},
        {"the live team off the pitch page", 0, true, 80, 0, 0, false, Path::LIVE_TEAM, true, false},
        {"the live team on the pitch page", 0, true, 80, kPitch, 0, false, Path::LIVE_TEAM, false, false},
        {"the live team in the scripted match", 0, true, 80, 0, 0, true, Path::LIVE_TEAM, false, false},
        {"the live team after three substitutions", 0, true, 80, 0, 3, false, Path::LIVE_TEAM, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeatTeam(c.energy);
        Swaps(c.swaps);
        tutorialMatch = c.tutorial;
        pages->SetPage(c.page);
        Clock(c.seconds, c.firstHalf);
        Load();
        if (c.path == Path::LIVE_TEAM) {
            // P1 is seated at 80 in these rows, above the threshold of 66. This update, with a
            // level of 0.3 for him, is what makes the live team look for a substitute.
            LiveMatch::UsersTeam().OnMatchUpdate(live_match::team::test::Levels({{1, 0.3F}}));
        }
        Settle();
        Frames(2);
        EXPECT_EQ(PopupShown(), c.shown);
        EXPECT_EQ(controller->QuickSubstitutionSuggestionMade(), c.tried);
        if (c.shown) {
            EXPECT_EQ(popup->PlayerToReplaceGUID(), PlayerId(1));
            EXPECT_EQ(popup->SubstitutePlayerGUID(), PlayerId(5));
            EXPECT_TRUE(popup->closeButton->IsActiveSelf());
        }
        if (c.tried && !c.shown) {
            // Used up: no later automatic try in this load.
            SeatTeam(10);
            // The swaps are entered again because the teams were just reseated. In the row with
            // energy 67, P1 now has 10 and would qualify, so a popup here would mean a second
            // automatic try.
            Swaps(c.swaps);
            Frames(2);
            EXPECT_FALSE(PopupShown());
        }
    }
}

TEST_F(MatchOverlayTest, ASuggestionWhileLockedRetriesUntilUnlocked) {
    Load();
    overlayManager->Lock();
    controller->MakeQuickSubstitutionSuggestion(Of(5), Of(1), true);
    Seconds(2);
    EXPECT_FALSE(PopupShown());
    overlayManager->Unlock();
    // The two locked seconds cover several retries at half-second spacing. 0.6 s is a little over
    // one interval, so a retry falls into this wait wherever the last one was.
    Seconds(0.6);
    EXPECT_TRUE(PopupShown());
    // Forced for the script: no close button.
    EXPECT_FALSE(popup->closeButton->IsActiveSelf());
}

TEST_F(MatchOverlayTest, NoticesShowForTheirMomentAndNothingWhileLocked) {
    struct Case {
        const char* name;
        // The fixture is passed in because the table's lambdas capture nothing. A wait inside
        // `raise` has to stay under 2.5 s, or the notice is gone before the check.
        std::function<void(MatchOverlayTest&)> raise;
        bool icon;
        std::string text;
    };
    const Case cases[] = {
        {"half time", [](MatchOverlayTest& t) { t.Live({Event(MatchEvent::PAUSE)}); }, true, "match/half_time"},
        {"extra time", [](MatchOverlayTest& t) { t.Live({Event(MatchEvent::EXTRA_TIME)}); }, true,
         "match/extra_time"},
        {"added minutes",
         [](MatchOverlayTest& t) {
             MatchService::OnAdditionalTime(3);
             t.Settle();
         },
         false, "+ 3 MIN"},
        {"the shoot-out", [](MatchOverlayTest& t) { t.matchManager->BeginShootOut(); }, true, "match/shoot_out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool locked : {true, false}) {
            SCOPED_TRACE(locked ? "locked" : "unlocked");
            Load();
            if (locked) overlayManager->Lock();
            // Resetting the text after the load lets the locked pass prove that the notice did not
            // even write its text, beyond staying hidden.
            noticeText->SetText("");
            c.raise(*this);
            EXPECT_EQ(NoticeShown(), !locked);
            if (locked) {
                EXPECT_EQ(noticeText->Text(), "");
                continue;
            }
            EXPECT_EQ(noticeIcon->IsActiveSelf(), c.icon);
            EXPECT_EQ(noticeText->Text(), c.text);
            // All four notices last 2.5 s, so the half-time constant serves every row. If one
            // duration changes, the rows need a wait of their own.
            Seconds(Overlay::NOTIFICATION_DURATION_HALF_TIME);
            EXPECT_FALSE(NoticeShown());
        }
    }
}

TEST_F(MatchOverlayTest, AHomeSubstitutionReplacesTheHomeTacticsMessageAtTheBench) {
    Load();
    SceneObject& message = matchScreen.root->CreateChild("Tactics Message");
    // The message already holds the home bench place when the substitution arrives. The plate
    // competes for that place, so showing it has to hide the message, while the away plate must
    // not react to a home event.
    overlayManager->ShowOverlayElement(CompetingOverlayElementType::HOME_TEAM_BENCH, message);
    Live({Event(MatchEvent::SUBSTITUTION, true, Of(1), Of(5))});
    EXPECT_FALSE(message.IsActiveSelf());
    EXPECT_TRUE(homePlate->Object().IsActiveSelf());
    EXPECT_FALSE(awayPlate->Object().IsActiveSelf());
    EXPECT_EQ(homePlate->ActiveSwaps(), 1);
}

// Adds four home dots and two away dots and gives them to the match manager, so that one side has
// more than the three players who get stars and the other has fewer.
class MatchOverlayStarsTest : public MatchOverlayTest {
public:
    void SetUp() override {
        MatchOverlayTest::SetUp();
        // Home below the middle, away above it; skill from 60 up.
        for (int k = 0; k < 4; ++k) home.push_back(&DotOf("H" + std::to_string(k), {0.2F * float(k + 1), 0.2F}, 60 + k));
        for (int k = 0; k < 2; ++k) away.push_back(&DotOf("A" + std::to_string(k), {0.3F * float(k + 1), 0.8F}, 70 + k));
        std::vector<MatchManager::Dot> homeDots;
        std::vector<MatchManager::Dot> awayDots;
        for (MatchPlayer* dot : home) homeDots.emplace_back(dot->Object());
        for (MatchPlayer* dot : away) awayDots.emplace_back(dot->Object());
        matchManager->SetHomeTeamPlayers(homeDots);
        matchManager->SetAwayTeamPlayers(awayDots);
    }
    MatchPlayer& DotOf(const std::string& name, engine::Vector2 at, double skill) {
        MatchPlayer& dot = pitch->Dot(name, at);
        dot.SetPlayer(views::match::pitch::test::LivePlayer("guid-" + name, name, 1, skill), {});
        return dot;
    }
    static bool Star(const MatchPlayer* dot) { return dot->StarObject() && dot->StarObject()->IsActiveSelf(); }
    // The order is H0 to H3, then A0 and A1; the expected vectors in the tests depend on it.
    std::vector<bool> Stars() const {
        std::vector<bool> shown;
        for (const auto* side : {&home, &away}) {
            for (const MatchPlayer* dot : *side) shown.push_back(Star(dot));
        }
        return shown;
    }
    void FirstBall(bool catchUp) {
        matchManager->HandleMatchState(LiveMatchStateDataContainer(
            nullptr, nullptr, 600.0F,
            std::make_shared<const std::vector<LiveMatchEventDataContainer>>(
                std::vector{Event(MatchEvent::BALL_RECEIVED, true, {}, {}, catchUp)})));
    }

    std::vector<MatchPlayer*> home;
    std::vector<MatchPlayer*> away;
};

TEST_F(MatchOverlayStarsTest, ARejoinsFirstBallSweepsStarsOverTheBestThreeOfEachSide) {
    Load();
    FirstBall(true);
    ASSERT_TRUE(controller->StarsRunning());
    // The worst home dot (H0) gets none; the away side has only two.
    Seconds(0.3);
    // Home skills run from 60 to 63, so H1, H2 and H3 are the best three. At 0.3 s the home stars
    // at height 0.2 are lit and the away stars at 0.8 are not; by 0.6 s both are, so the sweep
    // runs from low to high.
    EXPECT_EQ(Stars(), (std::vector<bool>{false, true, true, true, false, false}));
    Seconds(0.3);
    EXPECT_EQ(Stars(), (std::vector<bool>{false, true, true, true, true, true}));
    // 1.5 s of stars, 0.5 s of fading out and 0.5 s to spare make 2.5 s, enough to take the
    // routine past its end.
    Seconds(Overlay::STARS_DURATION + Overlay::FADE_OUT_DURATION + 0.5);
    EXPECT_EQ(Stars(), std::vector<bool>(6, false));
    EXPECT_FALSE(controller->StarsRunning());
}

TEST_F(MatchOverlayStarsTest, NoStarsAfterAKickoffOrOffThePitchPage) {
    for (const bool kickoff : {true, false}) {
        SCOPED_TRACE(kickoff ? "a kick-off first" : "off the pitch page");
        // Each pass needs a manager that has seen no ball yet. Otherwise the second pass could
        // lack stars merely because its ball was not the first.
        matchManager->ResetManager();
        Load();
        if (kickoff) {
            Live({Event(MatchEvent::KICKOFF)});
            EXPECT_TRUE(controller->MatchActive());
        } else {
            pages->SetPage(0);
        }
        FirstBall(false);
        EXPECT_FALSE(controller->StarsRunning());
        pages->SetPage(Overlay::MATCH_PAGE_INDEX);
    }
}

// The final whistle, through the match end and the match-type request.
class MatchOverlayFinalWhistleTest : public MatchOverlayTest {
public:
    void SetUp() override {
        MatchOverlayTest::SetUp();
        matchManager->OnFinalWhistle.Subscribe([this] { ++finalWhistles; });
    }
    // The match end is queued, and a request then has to finish before the notice can show, so
    // both are driven through here. A failing ASSERT leaves this helper, not the calling test.
    void End() {
        MatchService::OnMatchEnd(MatchOutcome::WIN);
        CallbackQueue::RunQueuedCallbacks();
        ASSERT_TRUE(test_kit::game::RunUntilRequestsSettle(engine));
    }
    int finalWhistles = 0;
};

TEST_F(MatchOverlayFinalWhistleTest, TheNoticeShowsWhileLockedThenTheFinalWhistleIsRaised) {
    ServeMatch(StartedMatch());
    Load();
    End();
    EXPECT_TRUE(NoticeShown());
    EXPECT_TRUE(noticeIcon->IsActiveSelf());
    EXPECT_EQ(noticeText->Text(), "match/final_whistle");
    // Load ended unlocked, so the match end itself has locked the overlay, and its notice shows
    // all the same.
    EXPECT_FALSE(overlayManager->AllowOverlayElements());
    EXPECT_EQ(finalWhistles, 0);
    Seconds(Overlay::NOTIFICATION_DURATION_FINAL_WHISTLE + 0.2);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(finalWhistles, 1);
    // Still locked: later notices stay away, a suggestion keeps waiting.
    EXPECT_FALSE(overlayManager->AllowOverlayElements());
    Live({Event(MatchEvent::PAUSE)});
    EXPECT_FALSE(NoticeShown());
    controller->MakeQuickSubstitutionSuggestion(Of(5), Of(1), false);
    Seconds(1.5);
    EXPECT_FALSE(PopupShown());
}

TEST_F(MatchOverlayFinalWhistleTest, AFailedMatchTypeRequestGoesToThePolicyAndShowsNothing) {
    FailMatchReads();
    // A cached match could answer the match-type request without a read. Clearing it makes the
    // request meet the failure set up above.
    client_data::match::cache::MatchManager::Matches()->GetOrCreate(MatchId())->ClearCache();
    Load();
    End();
    // This is an ASSERT because `back()` on an empty list is undefined, so the test has to stop
    // before the next line.
    ASSERT_FALSE(policy->Calls().empty());
    EXPECT_TRUE(policy->Calls().back().status.IsFail());
    // Waiting the full notice time also catches a whistle raised late, not just one raised at
    // once.
    Seconds(Overlay::NOTIFICATION_DURATION_FINAL_WHISTLE + 0.2);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(finalWhistles, 0);
}

TEST_F(MatchOverlayTest, WithoutAMatchNothingShows) {
    Load();
    Seconds(1);
    EXPECT_FALSE(NoticeShown());
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(homePlate->Object().IsActiveSelf());
    EXPECT_FALSE(controller->StarsRunning());
}

}  // namespace
}  // namespace game::screens::match::overlay
