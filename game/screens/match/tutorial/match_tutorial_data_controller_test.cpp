// The scripted first match on the live match fixture: the real tutorial
// manager with the first-match loop set up as the server would (forced
// active, at its first step) and its highlight overlay; the overlay
// controller beside the script for the quick substitution; the user's team
// (with its selected match cards) through the scripted game requests; the
// match connected to the simulator double, which answers pauses. The clock
// is set through the match manager's state handling. The fixture's screen
// root read its controllers before the test added these, so the manager's
// refreshes do not reach them: Settle runs the screen's refresh as the
// manager does (not while a highlight shows).

#include "game/screens/match/tutorial/match_tutorial_data_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/team/records/team_data_container.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/match/overlay/match_overlay_data_controller.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "game/views/match/team_panel/quick_substitution_popup.h"
#include "game/views/team/draggable/draggable_player.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team_test_support.h"
#include "network/link/protocol/simulator_outbound_protocol.h"
#include "testing/engine/find.h"
#include "testing/engine/place.h"
#include "testing/engine/pointer.h"
#include "testing/game/request_settle.h"
#include "testing/game/scripted_game_requests.h"
#include "testing/game_match/match_screen_fixture.h"
#include "testing/inventory/card_records.h"
#include "testing/player_data/record_makers.h"

namespace game::screens::match::tutorial {
namespace {

namespace In = ::KLDMatchProtocol::SimulatorInboundProtocol;
using client_data::callbacks::CallbackQueue;
using client_data::match::live::LiveMatchEventDataContainer;
using client_data::match::live::LiveMatchStateDataContainer;
using engine::SceneObject;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using guided_content::tutorial::Highlighter;
using guided_content::tutorial::TutorialLoopState;
using guided_content::tutorial::TutorialLoopType;
using guided_content::tutorial::TutorialManager;
using guided_content::tutorial::TutorialState;
using live_match::match::LiveMatch;
using live_match::team::test::Args;
using live_match::team::test::PlayerId;
using live_match::team::test::PlayerLine;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using test_kit::live_match::Reply;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using Rarity = ::Enum::Services::InventoryItem::CardRarity;
using ResponseCode = ::KLDMatchProtocol::SimulatorShared::ResponseCode;
using Steps = framework::core::identifiers::TutorialStateIdentifiers::ExplainFirstMatch;
using Script = MatchTutorialDataController;

// The user's team with `cards` match cards selected.
client_data::team::records::TeamDataContainer TeamWithCards(int cards) {
    namespace T = ::Message::Services::Team;
    // Builds a selection the size a case asks for. With cards at 0 both lists exist but stay
    // empty, which is the case of no card selected, as opposed to lists that were never set.
    auto team = test_kit::player_data::Team("owner", "Reds");
    team->DesiredMatchCards = std::make_shared<std::vector<std::shared_ptr<T::MatchCardDescription>>>();
    auto owned = std::make_shared<std::vector<std::shared_ptr<::Message::Services::InventoryItem::CardResponse>>>();
    // Each pass adds a matching pair, the wanted card's description and an owned card of the same
    // type and rarity. For cards = 2 the owned ones are card-0 and card-1; the first is the CARD
    // that the fixture later plays.
    for (int i = 0; i < cards; ++i) {
        auto desired = std::make_shared<T::MatchCardDescription>();
        desired->CardType = MatchCardType::GOLAZO;
        desired->CardRarity = Rarity::RARE;
        team->DesiredMatchCards->push_back(desired);
        owned->push_back(test_kit::inventory::MatchCard("card-" + std::to_string(i), Rarity::RARE, MatchCardType::GOLAZO));
    }
    return client_data::team::records::TeamDataContainer(*team, owned);
}

// Drives the script by hand. A test calls Start, moves the match with FirstBall, Minute and
// PlayCard, and calls Settle wherever the script has to see the tutorial loop's new step. Start
// may run several times in one test, so the state a case changes is either set again in Start or
// cleared by switching the scene off and on.
class MatchTutorialTest : public test_kit::game::MatchScreenFixture {
public:
    // The same GUID is used for the first owned card, for the live team's selected card and in the
    // simulator's notice, so that all three speak of one card.
    static constexpr const char* CARD = "card-0";

    void SetUp() override {
        MatchScreenFixture::SetUp();
        requests = std::make_unique<test_kit::game::ScriptedGameRequests>();
        overlayManager = managers->AddComponent<views::match::overlay::MatchOverlayManager>();
        tutorials = managers->AddComponent<TutorialManager>();
        highlighter = engine.BaseScene().CreateObject("Highlighter").AddComponent<Highlighter>();
        SceneObject& root = *matchScreen.root;
        // The root stays inactive until the popup's handles and the three highlight areas are
        // assigned, so that the controllers are enabled with their scene data in place.
        root.SetActive(false);
        if (root.GetComponent<engine::Canvas>() == nullptr) root.AddComponent<engine::Canvas>();
        test_kit::engine::PlaceAt(root, {0, 0, 360, 640});
        overlay = root.AddComponent<overlay::MatchOverlayDataController>();
        SceneObject& popupObject = root.CreateChild("Quick Substitution");
        popup = popupObject.AddComponent<views::match::QuickSubstitutionPopup>();
        popup->substitutePlayer =
            *popupObject.CreateChild("Substitute").AddComponent<views::team::draggable::DraggablePlayer>();
        popup->playerToReplace =
            *popupObject.CreateChild("Replaced").AddComponent<views::team::draggable::DraggablePlayer>();
        popup->closeButton = popupObject.CreateChild("Close");
        overlay->quickSubstitutionPopup = *popup;
        script = root.AddComponent<Script>();
        script->homeStatsContainer = Area(root, "Home Stats", {10, 560, 160, 60});
        script->awayStatsContainer = Area(root, "Away Stats", {190, 560, 160, 60});
        script->substitutionContainer = Area(root, "Substitution", {10, 20, 100, 60});
        root.SetActive(true);
    }
    void TearDown() override {
        // Taken down before the base fixture, in the reverse order of SetUp, where the base came
        // first.
        requests.reset();
        MatchScreenFixture::TearDown();
    }
    // The area gets a real rectangle, since the highlight and the pointer's tap both work on
    // laid-out objects.
    static SceneObject& Area(SceneObject& root, const std::string& name, engine::Rect rect) {
        return test_kit::engine::AddImage(root, name, engine::Color{}, rect).Object();
    }

    // The first-match loop as the server gives it, at MATCH_SETUP.
    TutorialState& Loop() {
        // The loop has to be set up first, as Start does with SetupState. The caller gets the
        // manager's own state and not a copy, so a step read after a Settle is the current one.
        TutorialState* loop = nullptr;
        EXPECT_TRUE(tutorials->TryGetTutorialState(TutorialLoopType::EXPLAIN_FIRST_MATCH, loop));
        return *loop;
    }
    framework::core::identifiers::UniqueIdentifier<> Step() { return Loop().SubState(); }
    // The reset the script asks for on giving up: deactivated, at its first step.
    bool LoopReset() { return !Loop().IsActive() && Loop().IsAtFirstSubState(); }

    // Joined and connected (pausing allowed unless told), the team answering
    // `cards`, the live teams seated, the screen loaded and refreshed once.
    void Start(int cards = 1, bool allowPause = true, std::shared_ptr<DataContext> context = nullptr,
               RequestStatusCode teamAnswer = RequestStatusCode::OK) {
        // Set up before the controllers load, because the first refresh is what marks the match as
        // scripted and it needs the loop already active at its first step.
        tutorials->SetupState(TutorialLoopType::EXPLAIN_FIRST_MATCH, TutorialLoopState::FORCED_ACTIVE, false, 0);
        ASSERT_TRUE(JoinLiveMatch());
        // Plain replies are put back for both requests on every start. An earlier case of the same
        // test may have left a refused pause or a withheld unpause behind, and the next case would
        // then fail for the wrong reason.
        simulator.Script().SetReply(In::PauseRequestRpc::REQUEST_ID, Reply{});
        simulator.Script().SetReply(In::UnpauseRequestRpc::REQUEST_ID, Reply{});
        ConnectMatch(allowPause);
        // Scripted ahead of the loads below, because the script asks for the user's team while it
        // loads and the answer comes inside that call.
        requests->myTeam.AnswerInsideCall(RequestStatus(teamAnswer), TeamWithCards(cards));
        // The default context holds just the match's GUID, without the join flag. A test that
        // joins a running match passes its own context.
        if (!context) context = std::make_shared<DataContext>(MatchId());
        for (framework::core::controllers::DataController* controller :
             std::initializer_list<framework::core::controllers::DataController*>{overlay, script}) {
            // The context goes in before the load, which is the moment the join flag can disable
            // the script.
            controller->SetDataContext(context);
            controller->TriggerLoadContent(nullptr);
        }
        overlayManager->Unlock();
        SeatTeams();
        Settle();
    }
    // Player 1 has the lowest energy, 90 against the keeper's 95 and the bench player's 100, so he
    // is the tired player whom the quick substitution is expected to replace.
    static void SeatTeams() {
        const std::vector<PlayerLine> squad = {
            {.id = 1, .slot = FormationSlot::CENTER_MIDFIELDER_CENTER, .energy = 90},
            {.id = 2, .slot = FormationSlot::GOALKEEPER, .energy = 95, .keeper = true},
            {.id = 5, .slot = FormationSlot::BENCH, .energy = 100},
        };
        LiveMatch::UsersTeam().Setup(Args(squad, live_match::team::test::NeutralTactics(), "me", "Reds"));
        LiveMatch::OpponentsTeam().Setup(Args(squad, live_match::team::test::NeutralTactics(), "them", "Blues"));
        // The live team needs the card as well as the team request. The request gives the count of
        // cards at the start, while the card notice is matched to the live team by its GUID.
        LiveMatch::UsersTeam().SetSelectedCards({client_data::match::live::LiveMatchCardDataContainer(
            CARD, MatchCardType::GOLAZO, Rarity::RARE,
            client_data::inventory::MatchCardEffectDataContainer(MatchCardType::GOLAZO, Rarity::RARE, 5, 1, 2, 0, 0,
                                                                 {}, {}, {}))});
        CallbackQueue::RunQueuedCallbacks();
    }
    // The simulator's notice of the user's card, as the protocol handler hands it on.
    void PlayCard() {
        ::KLDMatchProtocol::SimulatorOutboundProtocol::CardPlayedMessage message;
        // It must be the GUID seated in SeatTeams. The home flag below follows the user's side, so
        // the notice counts as the user's own card whichever side he plays on.
        message.SetCardGuid(CARD);
        message.SetIsHomeTeam(LiveMatch::IsUserHomeTeam());
        message.SetRemainingDuration(0);
        LiveMatch::OnCardPlayed(message);
        Settle();
    }
    // Queued callbacks run first, so that the refresh sees their results, and again afterwards for
    // what the refresh itself queued. Use it after each action that should move the loop on.
    void Settle() {
        CallbackQueue::RunQueuedCallbacks();
        // One millisecond is enough to run the updates and hardly counts towards the limits of 15
        // and 90 paused seconds that other tests measure to the second.
        Frames(1, TimeSpan::FromSeconds(0.001));
        if (!highlighter->IsHighlighting()) script->TriggerTutorialStateRefresh();
        CallbackQueue::RunQueuedCallbacks();
    }
    void FirstBall() {
        matchManager->HandleMatchEvent(LiveMatchEventDataContainer(MatchEvent::BALL_RECEIVED, 0, 0, {}, {}, "", "",
                                                                   true, false));
        Settle();
    }
    // The clock at `minute` of the first half, then a frame for the script's timed steps.
    void Minute(int minute) {
        // The match clock is in seconds, so minute 20 is handed on as 1200. The frame after it
        // matters as much as the state, since the timed steps are looked at in the script's
        // update.
        matchManager->HandleMatchState(LiveMatchStateDataContainer(
            nullptr, nullptr, float(minute * 60), std::make_shared<const std::vector<LiveMatchEventDataContainer>>()));
        Frames(1, TimeSpan::FromSeconds(0.01));
    }
    bool Paused() { return matchNetwork->IsPausedOnSimulator(); }
    // A pause takes a request and an answer, so tests wait here before they look at the step. The
    // result is false when the state does not come about in time.
    bool WaitPaused(bool paused) {
        return TickUntil([&] { return Paused() == paused; });
    }
    // Counts the pause requests received for this user so far, not those since the last start. A
    // test that runs several cases has to compare with a count taken earlier.
    std::size_t PausesSent() {
        std::size_t count = 0;
        for (const auto& call : simulator.Received(Identity())) count += call.requestId == In::PauseRequestRpc::REQUEST_ID;
        return count;
    }
    // Whole seconds paused, a frame each.
    void PausedFor(int seconds) {
        // Frames of one second let the script add up the time as it would in play. After 89 of
        // them a limit of 90 is still open, and one more reaches it.
        for (int i = 0; i < seconds; ++i) Frames(1, TimeSpan::FromSeconds(1));
    }
    // Gives an empty text when the overlay or its label is missing, so that a missing tooltip
    // shows up as a failed comparison. The tests compare the text with the term keys themselves.
    std::string Tooltip() {
        SceneObject* text = test_kit::engine::Find(engine.Engine(), "Highlighter/Overlay/Tooltip/Text");
        auto* label = text ? text->GetComponent<engine::TextLabel>() : nullptr;
        return label ? label->Text() : std::string();
    }
    void Continue() {
        // Laid out first, as the user sees it.
        Frames(2, TimeSpan::FromSeconds(0.01));
        pointer.Tap("Highlighter/Overlay/Tooltip/Buttons/Button");
        Settle();
    }
    // The script to the wait for the card: marked, first ball, paused at minute 20.
    void ToCardDrag() {
        // The order follows the script: the first ball decides whether the match qualifies, minute
        // 20 asks for the pause, and the loop moves to the card step after the pause is confirmed.
        // Settle before WaitPaused would still find the idle step.
        Start();
        FirstBall();
        Minute(Script::TIME_CARD);
        ASSERT_TRUE(WaitPaused(true));
        Settle();
        ASSERT_EQ(Step(), Steps::CARD_DRAG_CARD());
    }

    std::unique_ptr<test_kit::game::ScriptedGameRequests> requests;
    // These components belong to their scene objects. The pointers are borrowed, and SetUp fills
    // them again for each test.
    views::match::overlay::MatchOverlayManager* overlayManager = nullptr;
    TutorialManager* tutorials = nullptr;
    Highlighter* highlighter = nullptr;
    overlay::MatchOverlayDataController* overlay = nullptr;
    views::match::QuickSubstitutionPopup* popup = nullptr;
    Script* script = nullptr;
    test_kit::engine::Pointer pointer{engine};
};

// Walks the whole loop and checks after each action both the step and whether the match is paused,
// because a step that moves on while the match runs, or the reverse, would leave the user stuck.
TEST_F(MatchTutorialTest, AFirstMatchPlaysItsScriptFromSetUpToTheFinish) {
    Start();
    // 0 is the mark of the first scripted match, distinct from NO_TUTORIAL at -1 and
    // TUTORIAL_DISABLED at -2.
    EXPECT_EQ(script->CurrentMatchTutorial(), 0);
    EXPECT_EQ(script->NumberOfCardsAtStart(), 1);
    EXPECT_TRUE(script->IsTutorialMatch());
    EXPECT_EQ(Step(), Steps::MATCH_IDLE_1());
    FirstBall();
    EXPECT_TRUE(script->MatchHasStarted());

    // At minute 19 nothing may be sent yet; one minute later the same call brings the pause.
    Minute(Script::TIME_CARD - 1);
    EXPECT_EQ(PausesSent(), 0u);
    Minute(Script::TIME_CARD);
    ASSERT_TRUE(WaitPaused(true));
    Settle();
    EXPECT_EQ(Step(), Steps::CARD_DRAG_CARD());
    ASSERT_TRUE(highlighter->IsHighlighting());
    EXPECT_EQ(Tooltip(), Script::DRAG_AND_DROP_TERM);

    // Dismissing the tooltip moves the loop to the wait for the card. The match has to stay paused
    // there, or the user would be choosing a card in a running match.
    Continue();
    EXPECT_EQ(Step(), Steps::CARD_PLAYED_CARD());
    EXPECT_TRUE(Paused());
    PlayCard();
    EXPECT_EQ(Step(), Steps::CARD_STATS_CHANGES());
    ASSERT_TRUE(highlighter->IsHighlighting());
    EXPECT_EQ(Tooltip(), Script::AFFECTED_PLAYERS_TERM);

    Continue();
    EXPECT_EQ(Step(), Steps::MATCH_IDLE_2());
    ASSERT_TRUE(WaitPaused(false));

    Minute(Script::TIME_QUICK_SUBSTITUTION_1);
    ASSERT_TRUE(WaitPaused(true));
    Settle();
    // The forced suggestion of the tired player's substitute, without a close button.
    EXPECT_TRUE(popup->Object().IsActiveSelf());
    EXPECT_EQ(popup->PlayerToReplaceGUID(), PlayerId(1));
    EXPECT_FALSE(popup->closeButton->IsActiveSelf());
    EXPECT_EQ(Step(), Steps::SUBSTITUTION());
    ASSERT_TRUE(highlighter->IsHighlighting());
    EXPECT_EQ(Tooltip(), Script::QUICK_SUBSTITUTION_TERM);

    // The control itself must be used.
    Frames(2, TimeSpan::FromSeconds(0.01));
    // Here the tap goes to the highlighted control and not to the tooltip's button that Continue
    // presses.
    pointer.Tap("MATCH:Root/Substitution");
    Settle();
    EXPECT_FALSE(highlighter->IsHighlighting());
    ASSERT_TRUE(WaitPaused(false));
    EXPECT_EQ(Loop().Availability(), TutorialLoopState::FINISHED);
    // One pause for minute 20 and one for minute 40. A third would mean that a step had fired
    // twice.
    EXPECT_EQ(PausesSent(), 2u);
    EXPECT_NE(script->CurrentMatchTutorial(), Script::TUTORIAL_DISABLED);
    ASSERT_TRUE(test_kit::game::RunUntilRequestsSettle(engine));
}

// Each case spoils one condition. The first ball must then give the script up, and passing both
// timed minutes must neither pause the match nor open the popup.
TEST_F(MatchTutorialTest, AMatchThatDoesNotQualifyGivesTheScriptUpAtTheFirstBall) {
    struct Case {
        const char* name;
        int cards;
        bool allowPause;
        bool failTeam;
    };
    const Case cases[] = {
        {"no card selected", 0, true, false},
        {"pausing not allowed", 1, false, false},
        {"the team request fails", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before Start, so that the failed team request can be told from calls made by
        // earlier cases.
        const std::size_t calls = policy->Calls().size();
        Start(c.cards, c.allowPause, nullptr, c.failTeam ? RequestStatusCode::Fail : RequestStatusCode::OK);
        if (c.failTeam) {
            // The central policy has it; the count stays at none.
            ASSERT_GT(policy->Calls().size(), calls);
            EXPECT_TRUE(policy->Calls().back().status.IsFail());
            EXPECT_EQ(script->NumberOfCardsAtStart(), 0);
        }
        FirstBall();
        EXPECT_EQ(script->CurrentMatchTutorial(), Script::TUTORIAL_DISABLED);
        EXPECT_TRUE(LoopReset());
        // The count carries over from earlier cases, so the check below is that it does not grow.
        const std::size_t pauses = PausesSent();
        Minute(Script::TIME_CARD);
        Minute(Script::TIME_QUICK_SUBSTITUTION_1);
        Settle();
        EXPECT_EQ(PausesSent(), pauses);
        EXPECT_FALSE(popup->Object().IsActiveSelf());
        // Being given up lasts until the scene is disabled. Switching it off and on clears that
        // mark for the next case.
        script->TriggerSceneStateChanged(false);
        script->TriggerSceneStateChanged(true);
    }
}

// Checks both limits from either side, one second short and then exactly reached. The first case
// also shows that the 15 second limit does not count during the wait for the card: 89 seconds pass
// there with the script still going on.
TEST_F(MatchTutorialTest, TheScriptIsGivenUpWhenTheUserDoesNotReact) {
    struct Case {
        const char* name;
        bool dismissStats;  // else the card is never played
        int notYet;         // seconds paused with the script going on
        int limit;          // seconds paused at which it ends
    };
    const Case cases[] = {
        {"the card not played", false, 89, 90},
        {"the statistics highlight dismissed, then idle", true, 14, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToCardDrag();
        Continue();
        if (c.dismissStats) {
            PlayCard();
            Continue();
            // Back in an idle step the match resumes; here it stays paused, as a slow answer would leave it.
            simulator.Script().SetReply(In::UnpauseRequestRpc::REQUEST_ID, Reply{.timing = Reply::Timing::Withhold});
        }
        PausedFor(c.notYet);
        EXPECT_NE(script->CurrentMatchTutorial(), Script::TUTORIAL_DISABLED);
        // Giving up has to resume the match, so the unpause must be answered again before the last
        // second passes. Otherwise the wait for the running match below could not succeed.
        simulator.Script().SetReply(In::UnpauseRequestRpc::REQUEST_ID, Reply{});
        PausedFor(c.limit - c.notYet);
        EXPECT_EQ(script->CurrentMatchTutorial(), Script::TUTORIAL_DISABLED);
        EXPECT_TRUE(LoopReset());
        EXPECT_TRUE(WaitPaused(false));
        script->TriggerSceneStateChanged(false);
        script->TriggerSceneStateChanged(true);
    }
}

TEST_F(MatchTutorialTest, TheTimedStepsFireOnceAndInOrderWhenTheMinutesJumpPastBoth) {
    Start();
    FirstBall();
    // Minute 43 lies past both 20 and 40 in one jump, so both steps are due in the same frame.
    Minute(Script::TIME_QUICK_SUBSTITUTION_1 + 3);
    // That frame: the card step only.
    EXPECT_FALSE(popup->Object().IsActiveSelf());
    ASSERT_TRUE(WaitPaused(true));
    Settle();
    // The card step's pause came first and moved the loop on; the
    // substitution step followed on a later frame, on the pause in place.
    EXPECT_EQ(Step(), Steps::CARD_DRAG_CARD());
    EXPECT_TRUE(popup->Object().IsActiveSelf());
    Frames(5, TimeSpan::FromSeconds(0.1));
    // The substitution step finds the match already paused and sends no second request. At minute
    // 44 neither step fires again.
    EXPECT_EQ(PausesSent(), 1u);
    Minute(Script::TIME_QUICK_SUBSTITUTION_1 + 4);
    Frames(5, TimeSpan::FromSeconds(0.1));
    EXPECT_EQ(PausesSent(), 1u);
}

TEST_F(MatchTutorialTest, APauseThatCannotBeReliedOnGivesTheScriptUp) {
    struct Case {
        const char* name;
        bool refusePause;  // else a reconnect attempt
    };
    const Case cases[] = {{"a refused pause", true}, {"a reconnect while pausing is allowed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        FirstBall();
        if (c.refusePause) {
            // Set after Start, which puts the plain reply back, and before minute 20 sends the
            // request.
            simulator.Script().SetReply(In::PauseRequestRpc::REQUEST_ID, Reply{.code = ResponseCode::FAIL});
            Minute(Script::TIME_CARD);
            ASSERT_TRUE(TickUntil([&] { return script->CurrentMatchTutorial() == Script::TUTORIAL_DISABLED; }));
        } else {
            // Start connected with pausing allowed, which is what makes a reconnect end the
            // script. The check follows without a frame in between, as the handler runs inside the
            // trigger.
            matchNetwork->OnReconnectAttempt.Trigger();
            EXPECT_EQ(script->CurrentMatchTutorial(), Script::TUTORIAL_DISABLED);
        }
        EXPECT_TRUE(LoopReset());
        EXPECT_FALSE(Paused());
        EXPECT_FALSE(highlighter->IsHighlighting());
        script->TriggerSceneStateChanged(false);
        script->TriggerSceneStateChanged(true);
    }
}

TEST_F(MatchTutorialTest, JoiningAMatchInProgressDisablesTheScriptAtLoad) {
    auto context = std::make_shared<DataContext>(MatchId());
    context->Add(DataContextIdentifiers::Match::JOIN_IN_PROGRESS(), true);
    Start(1, true, context);
    EXPECT_EQ(script->CurrentMatchTutorial(), Script::TUTORIAL_DISABLED);
    EXPECT_FALSE(script->IsTutorialMatch());
    // The script is disabled before it asks for the team, so not even that request goes out.
    EXPECT_TRUE(requests->myTeam.Calls().empty());
    FirstBall();
    Minute(Script::TIME_CARD);
    Settle();
    EXPECT_EQ(PausesSent(), 0u);
}

TEST_F(MatchTutorialTest, WithoutTheMatchTypeNothingIsShown) {
    // Loaded before the match type arrived: pausing is not known to be allowed.
    tutorials->SetupState(TutorialLoopType::EXPLAIN_FIRST_MATCH, TutorialLoopState::FORCED_ACTIVE, false, 0);
    // Start is left out here, so no match is joined or connected. The team answer is good and the
    // loop is active, which leaves the unknown match type as the reason that nothing shows.
    requests->myTeam.AnswerInsideCall(RequestStatus(RequestStatusCode::OK), TeamWithCards(1));
    overlay->TriggerLoadContent(nullptr);
    script->TriggerLoadContent(nullptr);
    Settle();
    EXPECT_FALSE(script->IsTutorialMatch());
    EXPECT_FALSE(highlighter->IsHighlighting());
    EXPECT_FALSE(popup->Object().IsActiveSelf());
}

}  // namespace
}  // namespace game::screens::match::tutorial
