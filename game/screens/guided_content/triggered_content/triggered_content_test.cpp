// The chain of content checks: the queue over scripted checks, then the
// fourteen checks over the shell's transition and popup managers with
// scripted requests, recording the screens they open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/league/records/league_records.h"
#include "client_data/match/records/match_schedule_records.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/guided_content/triggered_content/content_check_queue.h"
#include "game/screens/guided_content/triggered_content/content_checks.h"
#include "game/screens/guided_content/triggered_content/triggered_content_manager.h"
#include "game/screens/guided_content/triggered_content/scripted_content_requests.h"
#include "game/screens/guided_content/triggered_content/triggered_content_requests.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/views/match/league_start/league_match_manager.h"
#include "testing/engine/fake_device_services.h"
#include "testing/game/request_settle.h"
#include "testing/game/scripted_game_requests.h"
#include "testing/game/scripted_request.h"
#include "testing/shop/shop_records.h"
#include "client_data/shop/records/shop_item_data_container.h"
#include "client_data/values/display_records.h"
#include "network/core/time/server_time.h"

namespace game::screens::guided_content::triggered_content {
namespace {

using framework::core::identifiers::CustomIdentifier;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using platform::time::TimeSpan;
using services::preferences::PreferenceUtilities;
using test_kit::game::ScriptedRequest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Keys = PreferenceIdentifiers::TriggeredContent;
using Bools = std::vector<bool>;
using ScriptedContentRequests = test::ScriptedContentRequests;
using Texts = std::vector<std::string>;

// A status without a value, for a request that fails after an earlier one has succeeded.
const RequestStatus kNotFound{RequestStatusCode::NotFound};

// ---- the queue ----

class ContentCheckQueueTest : public ::testing::Test, protected shell::popups::HeadlessManagers {
protected:
    // Listens to the global event next to the chain's own callback, so the tests can tell a silent
    // stop, where both lists stay empty, from a cancelled chain, where both get false.
    ContentCheckQueueTest() {
        events.OnTriggeredContentCheckFinished.Subscribe([this](bool found) { finished.push_back(found); });
    }

    // A check that waits to be answered through `pending`.
    ContentCheck Waiting(std::string name) {
        // The name is captured by value because the queue calls the check after this function has
        // returned. The report is stored unanswered, which holds the chain at this check until the
        // test answers.
        return [this, name](CheckReport report, std::shared_ptr<RequestGroup>) {
            ran.push_back(name);
            pending.push_back(std::move(report));
        };
    }
    // Appends instead of storing the last value, so a callback that came twice would show up as
    // two entries.
    FoundTriggeredContentCallback Recorder() {
        return [this](bool found) { called.push_back(found); };
    }

    ContentCheckQueue queue;
    // Filled in the order in which checks start, so an index counts the checks that ran and not
    // those that were added.
    std::vector<CheckReport> pending;
    Texts ran;
    // What the callback passed to RunChecks received.
    Bools called;
    // What the finished event carried.
    Bools finished;
};

// Covers a hit in the middle, a hit at the start and no hit. With reports false, true, false the
// chain runs a and b, finds content at b and leaves c out.
TEST_F(ContentCheckQueueTest, TheFirstCheckThatShowsSomethingEndsTheChain) {
    const struct Case {
        Bools reports;
        // The checks expected to start, in order; a check behind the first hit must be missing.
        Texts ran;
        bool found;
    } cases[] = {
        {{false, true, false}, {"a", "b"}, true},
        {{true, false, false}, {"a"}, true},
        {{false, false, false}, {"a", "b", "c"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.reports));
        ran.clear();
        called.clear();
        finished.clear();
        pending.clear();
        // Without a request group a check has nothing to wait for and starts as soon as its turn
        // comes.
        for (const char* name : {"a", "b", "c"}) queue.AddCheck(Waiting(name), nullptr);
        queue.RunChecks(Recorder());
        // A chain that ended early has started fewer checks than there are reports, so the loop
        // also stops at the last pending one.
        for (std::size_t i = 0; i < c.reports.size() && i < pending.size(); ++i) pending[i](c.reports[i]);
        EXPECT_THAT(ran, ElementsAreArray(c.ran));
        EXPECT_THAT(called, ElementsAre(c.found));
        // The event and the callback must agree, and each must come once.
        EXPECT_THAT(finished, ElementsAre(c.found));
        EXPECT_FALSE(queue.IsRunning());
    }
}

// The first round resets with the callback, the second without it. In both, check a has started
// and b is still waiting.
TEST_F(ContentCheckQueueTest, ResettingStopsTheChainWithOrWithoutItsCallbackAndLateReportsDoNothing) {
    for (const bool runCallback : {true, false}) {
        SCOPED_TRACE(runCallback);
        called.clear();
        finished.clear();
        pending.clear();
        queue.AddCheck(Waiting("a"), nullptr);
        queue.AddCheck(Waiting("b"), nullptr);
        queue.RunChecks(Recorder());
        ASSERT_TRUE(queue.IsRunning());
        queue.ResetCurrent(runCallback);
        EXPECT_FALSE(queue.IsRunning());
        // The late false would normally start b and the late true would end the chain with a hit.
        // After the reset neither may have an effect.
        pending.front()(false);
        pending.front()(true);
        // One pending report means that b did not start.
        EXPECT_EQ(pending.size(), 1U);
        // With the callback the chain reports false once; without it the list stays empty.
        EXPECT_EQ(called, runCallback ? Bools{false} : Bools{});
        // Holds in both rounds: the event is sent when the callback is, and left out with it.
        EXPECT_EQ(finished, called);
    }
}

// Starting a chain does not answer the old one at once. The old callback gets its false when the
// old check reports.
TEST_F(ContentCheckQueueTest, ANewChainSupersedesTheRunningOneWhoseNextStepReportsFalse) {
    queue.AddCheck(Waiting("first"), nullptr);
    queue.AddCheck(Waiting("never"), nullptr);
    // A list of its own, so that the answers of the old and the new chain cannot be mixed up.
    Bools first;
    queue.RunChecks([&](bool found) { first.push_back(found); });
    queue.AddCheck(Waiting("second"), nullptr);
    queue.RunChecks(Recorder());
    // Entry 0 belongs to the old chain's check and entry 1 to the new chain's, since both started
    // at once.
    ASSERT_EQ(pending.size(), 2U);
    EXPECT_TRUE(queue.IsRunning());
    // The old chain's check reports true: it is not running any more.
    pending[0](true);
    // The reported true is turned into false, because the content would belong to a chain that has
    // been replaced.
    EXPECT_THAT(first, ElementsAre(false));
    EXPECT_THAT(finished, ElementsAre(false));
    // The end of the old chain must not clear the state of the new one.
    EXPECT_TRUE(queue.IsRunning());
    pending[1](true);
    EXPECT_THAT(called, ElementsAre(true));
    // The old chain's second check is absent: a superseded chain does not move on.
    EXPECT_THAT(ran, ElementsAre("first", "second"));
}

// Here the chain is stopped while it still waits for a request group, before its first check has
// started.
TEST_F(ContentCheckQueueTest, LateGroupAnswersOfACancelledChainDoNothing) {
    ScriptedRequest<bool> request("RequestSomething");
    auto group = RequestGroup::Create();
    group->AddRequest(request, {});
    queue.AddCheck(Waiting("a"), group);
    queue.RunChecks(Recorder());
    queue.ResetCurrent(false);
    request.Answer(0, RequestStatus::SUCCESS, true);
    // Answers reach the group through the callback queue, so it has to be run before the
    // expectations mean anything.
    client_data::callbacks::CallbackQueue::RunQueuedCallbacks();
    // The completed group would have started the check if the chain were still alive.
    EXPECT_THAT(ran, IsEmpty());
    EXPECT_THAT(called, IsEmpty());
    EXPECT_THAT(finished, IsEmpty());
}

// ---- the checks ----

const std::vector<SceneType> kContentScenes = {SceneType::REWARD, SceneType::DAILY_LOGIN_REWARD,
                                               SceneType::RENAME_CLUB, SceneType::SPECIAL_SHOP_OFFER,
                                               SceneType::UPCOMING_MATCH, SceneType::LEAGUE, SceneType::LOGIN};

// Signed in, over the central status policy, so that a request that went
// through it would open its error popup.
class ContentChecksTest : public shell::popups::PopupStatusPolicyTest {
public:
    // The scenes listed above are the ones the checks can open in these tests, besides HOME and
    // the generic popup.
    ContentChecksTest() : PopupStatusPolicyTest(kContentScenes) {
        managers.AddComponent<shell::localization::LocalizationManager>();
        managers.AddComponent<views::match::LeagueMatchManager>();
        events->OnTriggeredContentCheckFinished.Subscribe([this](bool found) { finished.push_back(found); });
        // Filled in through a non-const pointer first, since the fixture then shares the set as
        // const.
        auto own = std::make_shared<ContentChecks>();
        // Notes the start time instead of scheduling a run, so the checks can be tested without
        // the manager.
        own->scheduleContentCheck = [this](DateTime start) { scheduled.push_back(start); };
        checks = own;
    }

    // One chain of the fourteen checks, to its end.
    void Run() {
        // The lists are emptied because several tests run more than one chain and expect the
        // answers of the last one.
        called.clear();
        finished.clear();
        // Added anew for every chain, as the manager does in RunChecks.
        ContentChecks::AddChecks(checks, queue);
        queue.RunChecks([this](bool found) { called.push_back(found); });
        // Requests settle first, then the screens, because an answer may open a screen that still
        // has to finish its transition.
        test_kit::game::RunUntilRequestsSettle(engine);
        screens.Settle();
    }
    // Bottom scene first, so the screen on top is the last entry.
    std::vector<std::string> Stack() { return screens.Stack(); }
    DateTime Now() { return engine.Clock().UtcNow(); }

    // Answers the checks' own requests. A test that arranges nothing gets failures, and a scripted
    // answer stays in force for later runs until it is replaced.
    ScriptedContentRequests requests;
    // Answers the requests made outside the content request set, such as the second fetch of an
    // ongoing match.
    test_kit::game::ScriptedGameRequests gameRequests;
    std::shared_ptr<const ContentChecks> checks;
    // The fixture's own queue, separate from the one inside the manager.
    ContentCheckQueue queue;
    // Start times handed over by the next-match check.
    std::vector<DateTime> scheduled;
    Bools called;
    Bools finished;
};

// A failed request must count as nothing to show: the chain goes through to its end and reports
// false. An error popup would appear above HOME in the stack.
TEST_F(ContentChecksTest, WhenEveryRequestFailsNothingOpensAndNoErrorPopupShows) {
    // The invitation needs no request: seen, it stays away.
    PreferenceUtilities::SetPreference(Keys::SEEN_DISCORD_INVITE(), true);
    Run();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    EXPECT_THAT(called, ElementsAre(false));
    EXPECT_THAT(finished, ElementsAre(false));
    EXPECT_FALSE(queue.IsRunning());
    // The first run recorded nothing it could not read.
    EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(Keys::LAST_SEEN_SEASON_SUMMARY()));
}

// Each case lets one check succeed while the others find nothing, so the resulting screen can be
// traced to that check.
TEST_F(ContentChecksTest, EachCheckShowsItsContentOnceAndEndsTheChain) {
    const struct Case {
        const char* name;
        // Gets the fixture as a parameter, so the lambdas in the table need no capture.
        std::function<void(ContentChecksTest&)> arrange;
        // The expected scenes from bottom to top. A popup lies above HOME, while the upcoming
        // match replaces it.
        Texts stack;
    } cases[] = {
        {"login reward",
         [](ContentChecksTest& t) { t.requests.loginReward.AnswerInsideCall(RequestStatus::SUCCESS, true); },
         {"HOME", "DAILY_LOGIN_REWARD"}},
        {"team skill-up",
         [](ContentChecksTest& t) { t.requests.claimSkillUp.AnswerInsideCall(RequestStatus::SUCCESS, true); },
         {"HOME", "REWARD"}},
        {"rename outside qualification",
         [](ContentChecksTest& t) {
             t.requests.renameRequired.AnswerInsideCall(RequestStatus::SUCCESS, true);
             t.requests.inQualification.AnswerInsideCall(RequestStatus::SUCCESS, false);
         },
         {"HOME", "RENAME_CLUB"}},
        {"the next match already started",
         [](ContentChecksTest& t) {
             // A start five seconds in the past counts as begun, so the match screen opens; a
             // future start would only be scheduled.
             t.requests.nextStart.AnswerInsideCall(RequestStatus::SUCCESS,
                                                   t.Now().AddSeconds(-5));
             t.gameRequests.upcomingMatch.AnswerInsideCall(RequestStatus::SUCCESS, {});
         },
         {"UPCOMING_MATCH"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the answers of the previous case, which would otherwise end this chain too.
        requests.FailAll();
        // A successful false: nothing to claim, so this check lets the chain pass.
        requests.claimSkillUp.AnswerInsideCall(RequestStatus::SUCCESS, false);
        // The invitation has been seen: it would end every chain.
        PreferenceUtilities::SetPreference(Keys::SEEN_DISCORD_INVITE(), true);
        // Comes after the defaults, so that a case can override them; the team skill-up case turns
        // the false above into true.
        c.arrange(*this);
        Run();
        EXPECT_THAT(Stack(), ElementsAreArray(c.stack));
        EXPECT_THAT(called, ElementsAre(true));
        EXPECT_THAT(finished, ElementsAre(true));
        // Returns to a plain HOME, from which the next case's expected stack starts.
        screens.transitions.TransitionToScene(SceneType::HOME);
        screens.Settle();
    }
}

// The same rename answer as in the table above, with the qualification answer turned round; that
// alone keeps the rename screen away.
TEST_F(ContentChecksTest, NoRenameIsAskedWhileInQualification) {
    PreferenceUtilities::SetPreference(Keys::SEEN_DISCORD_INVITE(), true);
    requests.renameRequired.AnswerInsideCall(RequestStatus::SUCCESS, true);
    requests.inQualification.AnswerInsideCall(RequestStatus::SUCCESS, true);
    Run();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    EXPECT_THAT(called, ElementsAre(false));
}

// Scheduling is not content: the check hands the start on and reports false, so the checks behind
// it still get their turn.
TEST_F(ContentChecksTest, AFutureMatchStartSchedulesARunAndReportsNothing) {
    PreferenceUtilities::SetPreference(Keys::SEEN_DISCORD_INVITE(), true);
    // Ten minutes ahead of the engine's clock, which stands still unless the test or the frames
    // move it.
    const DateTime start = engine.Clock().UtcNow().AddSeconds(600);
    requests.nextStart.AnswerInsideCall(RequestStatus::SUCCESS, start);
    Run();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    EXPECT_THAT(scheduled, ElementsAre(start));
    EXPECT_THAT(called, ElementsAre(false));
}

// Follows the marker over four runs: recorded as 2, raised to 4 with the popup, unchanged on a
// repeat, and unchanged when a request fails.
TEST_F(ContentChecksTest, TheSeasonSummaryIsOnlyRecordedFirstThenShownOnceForTheLastFinishedSeason) {
    PreferenceUtilities::SetPreference(Keys::SEEN_DISCORD_INVITE(), true);
    requests.seasonNumber.AnswerInsideCall(RequestStatus::SUCCESS, 3);
    requests.summary.AnswerInsideCall(RequestStatus::SUCCESS,
                                      client_data::league::LeagueSeasonSummaryDataContainer("L1", nullptr, false, {}));
    requests.league.AnswerInsideCall(RequestStatus::SUCCESS, {});
    Run();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    // Season 3 is running, so the last finished one is 3 - 1 = 2. With no marker yet it is stored
    // without a popup.
    EXPECT_EQ(PreferenceUtilities::GetPreference(Keys::LAST_SEEN_SEASON_SUMMARY()), 2);

    // Two seasons later: only the last finished one is shown, once.
    requests.seasonNumber.AnswerInsideCall(RequestStatus::SUCCESS, 5);
    Run();
    EXPECT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    // Season 5 is running, so season 4 is announced. Season 3 also ended since the marker was 2,
    // but it is passed over.
    EXPECT_THAT(screens.TopSettings().Top.Title, ::testing::Eq("Season 4 has ended"));
    EXPECT_THAT(screens.TextsOf(screens.TopSettings()), ElementsAre("league/find_out_rewards"));
    EXPECT_THAT(screens.ButtonsOf(screens.TopSettings()), ElementsAre("general/ok"));
    EXPECT_THAT(called, ElementsAre(true));
    // Stored as the popup is shown, before its button is pressed.
    EXPECT_EQ(PreferenceUtilities::GetPreference(Keys::LAST_SEEN_SEASON_SUMMARY()), 4);
    screens.Press(0);
    screens.Settle();
    // The popup's button leads to the league scene, which replaces HOME.
    EXPECT_THAT(Stack(), ElementsAre("LEAGUE"));

    // The season is still 5 and the marker is 4, so there is no newer finished season to show.
    Run();
    EXPECT_THAT(Stack(), ElementsAre("LEAGUE"));
    EXPECT_THAT(called, ElementsAre(false));

    // A season later, with a failed league request: nothing shows and the
    // marker stays.
    requests.seasonNumber.AnswerInsideCall(RequestStatus::SUCCESS, 6);
    requests.league.AnswerInsideCall(test::NotFound());
    Run();
    EXPECT_THAT(Stack(), ElementsAre("LEAGUE"));
    EXPECT_THAT(called, ElementsAre(false));
    // Season 5 has finished and is newer than 4. Because the marker does not move, a later run
    // with working requests can still show it.
    EXPECT_EQ(PreferenceUtilities::GetPreference(Keys::LAST_SEEN_SEASON_SUMMARY()), 4);
}

// The check's own request finds match m1, but the fetch needed to open it fails. The chain must
// still get its report, or it would stay running and block later requests.
TEST_F(ContentChecksTest, AnOngoingMatchThatCannotBeFetchedAgainReportsNothing) {
    PreferenceUtilities::SetPreference(Keys::SEEN_DISCORD_INVITE(), true);
    requests.ongoing.AnswerInsideCall(RequestStatus::SUCCESS,
                                      client_data::match::records::OngoingMatchDataContainer("m1", {}, {}));
    gameRequests.ongoingMatch.AnswerInsideCall(kNotFound);
    Run();
    EXPECT_THAT(called, ElementsAre(false));
    EXPECT_FALSE(queue.IsRunning());
    // Allows whatever else the stack holds and rules out the match scene.
    EXPECT_THAT(Stack(), ::testing::Not(::testing::Contains("MATCH")));
}

// The window reaches from one hour ago to one hour ahead, so the offer is open in both runs and
// only the stored marker can hold back the second popup.
TEST_F(ContentChecksTest, ASpecialOfferShowsOnceInsideItsWindow) {
    PreferenceUtilities::SetPreference(Keys::SEEN_DISCORD_INVITE(), true);
    // Server time, because the offer's window is judged by it and not by the engine's clock.
    const DateTime now = network::core::time::ServerTime::UtcNow();
    requests.hasSpecialOffer.AnswerInsideCall(RequestStatus::SUCCESS, true);
    requests.offerWindow.AnswerInsideCall(
        RequestStatus::SUCCESS,
        client_data::values::DateTimeDurationDataContainer(test_kit::shop::During(now.AddSeconds(-3600), now.AddSeconds(3600))));
    Run();
    EXPECT_THAT(Stack(), ElementsAre("HOME", "SPECIAL_SHOP_OFFER"));
    EXPECT_THAT(called, ElementsAre(true));
    screens.transitions.CloseAllPopups();
    screens.Settle();
    Run();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    EXPECT_THAT(called, ElementsAre(false));
}

// Covers the choice of the promoted offer, the bound of the stored list and the repeat without a
// popup.
TEST_F(ContentChecksTest, APromotedOfferShowsOnceAndAFullListDropsItsOldestId) {
    PreferenceUtilities::SetPreference(Keys::SEEN_DISCORD_INVITE(), true);
    Texts seen;
    // Ten ids, old_0 to old_9, fill the list, so one more must push an entry out.
    for (int i = 0; i < 10; ++i) seen.push_back("old_" + std::to_string(i));
    PreferenceUtilities::SetPreference(Keys::SEEN_PROMOTED_OFFERS(), seen);
    auto plain = test_kit::shop::Offer("plain", test_kit::shop::Coins(5), "pack");
    auto promoted = test_kit::shop::Offer("promoted", test_kit::shop::Coins(5), "pack");
    promoted->Promoted = true;
    // The plain offer comes first, so taking the first item of the list would pick the wrong one.
    requests.offers.AnswerInsideCall(RequestStatus::SUCCESS, {client_data::shop::ShopItemDataContainer(*plain),
                                                              client_data::shop::ShopItemDataContainer(*promoted)});
    Run();
    EXPECT_THAT(Stack(), ElementsAre("HOME", "SPECIAL_SHOP_OFFER"));
    EXPECT_EQ(screens.transitions.Stack().back().dataContext->ID(), "promoted");
    const Texts after = PreferenceUtilities::GetPreference(Keys::SEEN_PROMOTED_OFFERS());
    ASSERT_EQ(after.size(), 10U);
    // old_0 was dropped to make room, which leaves old_1 in front and the length at ten.
    EXPECT_EQ(after.front(), "old_1");
    // The list holds the time-related id of the item, not the plain ID() compared above.
    EXPECT_EQ(after.back(), client_data::shop::ShopItemDataContainer(*promoted).ShopItemTimeID());
    screens.transitions.CloseAllPopups();
    screens.Settle();

    // Seen: nothing is found, and the list is stored all the same.
    PreferenceUtilities::RemovePreference(Keys::SEEN_PROMOTED_OFFERS());
    PreferenceUtilities::SetPreference(Keys::SEEN_PROMOTED_OFFERS(), after);
    Run();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    EXPECT_THAT(called, ElementsAre(false));
    // The same ten ids in the same order: an offer already seen is not added a second time and
    // pushes nothing out.
    EXPECT_EQ(PreferenceUtilities::GetPreference(Keys::SEEN_PROMOTED_OFFERS()), after);
}

// A successful level request leaves a marker behind but reports false, so it does not end the
// chain.
TEST_F(ContentChecksTest, TheManagerLevelIsOnlyRecorded) {
    PreferenceUtilities::SetPreference(Keys::SEEN_DISCORD_INVITE(), true);
    requests.managerLevel.AnswerInsideCall(RequestStatus::SUCCESS, {});
    Run();
    EXPECT_THAT(called, ElementsAre(false));
    EXPECT_TRUE(PreferenceUtilities::IsPreferenceInitiated(Keys::LAST_SEEN_MANAGER_LEVEL()));
}

// The one test of the checks that leaves the invitation's marker unset. The requests fail, and the
// popup appears all the same.
TEST_F(ContentChecksTest, TheCommunityInvitationShowsOncePerDevice) {
    Run();
    EXPECT_THAT(Stack(), ElementsAre("HOME", "GENERIC_POPUP"));
    EXPECT_EQ(screens.TopSettings().Top.Title, "popup/community/title");
    EXPECT_THAT(called, ElementsAre(true));
    screens.transitions.CloseAllPopups();
    screens.Settle();
    // The marker set by the first run holds back the second popup.
    Run();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    EXPECT_THAT(called, ElementsAre(false));
}

// The order matters to this test as much as the sizes do: a request moved to another group changes
// the list below.
TEST_F(ContentChecksTest, TheWarmUpBuildsTheNineGroupsInItsOrder) {
    const auto groups = ContentChecks::WarmUpRequestGroups();
    ASSERT_EQ(groups.size(), 9U);
    std::vector<std::size_t> sizes;
    // A group has a place for each of its requests before anything has been answered, so the
    // groups need not be run.
    for (const auto& group : groups) sizes.push_back(group->ReceivedObjects().size());
    // The sizes add up to 15, the number of requests that the manager's warm-up test counts one by
    // one.
    EXPECT_THAT(sizes, ElementsAre(2, 3, 1, 1, 2, 3, 1, 1, 1));
}

// ---- the manager ----

class TriggeredContentManagerTest : public ContentChecksTest {
public:
    // The manager member is created before this body runs, so the hooks recorded during set-up are
    // cleared here.
    TriggeredContentManagerTest() {
        PreferenceUtilities::SetPreference(Keys::SEEN_DISCORD_INVITE(), true);
        screens.recorder->Clear();
    }

    // A special offer whose shop refresh answers in the next frame: the
    // chain runs until then.
    void OfferPending() {
        // Keeps a chain open between two frames, which the tests need to cancel it or to make a
        // second request meanwhile.
        requests.hasSpecialOffer.AnswerInsideCall(RequestStatus::SUCCESS, true);
        requests.offerWindow.AnswerInsideCall(RequestStatus::SUCCESS, {});
    }
    FoundTriggeredContentCallback Recorder() {
        return [this](bool found) { called.push_back(found); };
    }
    void Frames() {
        test_kit::game::RunUntilRequestsSettle(engine);
        screens.Settle();
    }

    // Initialised after the base fixture, so the managers it binds to already exist.
    TriggeredContentManager& manager = *managers.AddComponent<TriggeredContentManager>();
};

// The chain's answer decides what the transition does at its end: with content on top the screen's
// hook is left out, without content it is called.
TEST_F(TriggeredContentManagerTest, ATransitionShowsTheLoginRewardInsteadOfTheScreensTransitionedTo) {
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available);
        requests.loginReward.AnswerInsideCall(RequestStatus::SUCCESS, available);
        screens.recorder->Clear();
        // The transition back to HOME at the end of a round runs a chain of its own, whose event
        // must not count in the next round.
        finished.clear();
        screens.transitions.TransitionToScene(SceneType::SHOP);
        Frames();
        const auto hooks = screens.recorder->Texts();
        const bool transitionedTo = std::find(hooks.begin(), hooks.end(), "SHOP.TransitionedTo") != hooks.end();
        if (available) {
            EXPECT_THAT(Stack(), ElementsAre("SHOP", "DAILY_LOGIN_REWARD"));
            EXPECT_FALSE(transitionedTo);
        } else {
            EXPECT_THAT(Stack(), ElementsAre("SHOP"));
            EXPECT_TRUE(transitionedTo);
            EXPECT_THAT(hooks, ::testing::Contains("SHOP.TutorialStateRefreshed"));
        }
        // One event for the transition, carrying the same value as the reward's answer.
        EXPECT_THAT(finished, ElementsAre(available));
        screens.transitions.TransitionToScene(SceneType::HOME);
        Frames();
    }
}

// Two reasons for skipping are covered: a scene that blocks content, and a chain that is already
// running.
TEST_F(TriggeredContentManagerTest, ASkippedRequestCallsBackFalseAtOnceWithoutTheEvent) {
    requests.loginReward.AnswerInsideCall(RequestStatus::SUCCESS, true);
    // On the upcoming match nothing is checked, but its controllers hear
    // that the transition ended.
    screens.transitions.TransitionToScene(SceneType::UPCOMING_MATCH);
    Frames();
    EXPECT_THAT(Stack(), ElementsAre("UPCOMING_MATCH"));
    EXPECT_THAT(screens.recorder->Texts(), ::testing::Contains("UPCOMING_MATCH.TransitionedTo"));
    manager.CheckForTriggeredContent(Recorder());
    // Checked without running a frame: the answer comes inside the call.
    EXPECT_THAT(called, ElementsAre(false));
    // Neither the transition's own request nor the direct one sent the event, although a reward
    // was available.
    EXPECT_THAT(finished, IsEmpty());

    // While a chain runs, a second request is dropped with false.
    requests.loginReward.AnswerInsideCall(RequestStatus::SUCCESS, false);
    screens.transitions.TransitionToScene(SceneType::HOME);
    Frames();
    // From here a chain stays open until the next frame, which leaves room for the second request.
    OfferPending();
    finished.clear();
    called.clear();
    // Separates the running chain's answer from that of the dropped request.
    Bools first;
    manager.CheckForTriggeredContent([&](bool found) { first.push_back(found); });
    ASSERT_TRUE(manager.IsRunning());
    manager.CheckForTriggeredContent(Recorder());
    EXPECT_THAT(called, ElementsAre(false));
    EXPECT_THAT(finished, IsEmpty());
    Frames();
    // The dropped request has not disturbed the first chain, which ends normally and shows its
    // offer.
    EXPECT_THAT(first, ElementsAre(true));
    EXPECT_THAT(finished, ElementsAre(true));
    EXPECT_THAT(Stack(), ElementsAre("HOME", "SPECIAL_SHOP_OFFER"));
}

// A request made during a transition gets no answer at once, neither true nor false; it is held
// back until the transition is over.
TEST_F(TriggeredContentManagerTest, ARequestDuringATransitionRunsAtItsEnd) {
    requests.loginReward.AnswerInsideCall(RequestStatus::SUCCESS, true);
    // The transition's own check runs first and shows the reward; the
    // request made meanwhile waits, then finds the chain over.
    screens.transitions.TransitionToScene(SceneType::SHOP);
    ASSERT_TRUE(screens.transitions.IsInTransition());
    manager.CheckForTriggeredContent(Recorder());
    EXPECT_THAT(called, IsEmpty());
    Frames();
    // The callback must come exactly once; its value is not part of this test.
    EXPECT_EQ(called.size(), 1U);
    EXPECT_THAT(Stack(), ::testing::Contains("DAILY_LOGIN_REWARD"));
}

// The interval counts from the last request of whatever origin, not from the last return of the
// focus.
TEST_F(TriggeredContentManagerTest, FocusRunsAChainOnlyOnceTheIntervalHasPassed) {
    requests.loginReward.AnswerInsideCall(RequestStatus::SUCCESS, true);
    manager.CheckForTriggeredContent();
    Frames();
    // Set to false before the popup is closed, since closing it runs a chain that would open the
    // reward again.
    requests.loginReward.AnswerInsideCall(RequestStatus::SUCCESS, false);
    screens.transitions.CloseAllPopups();
    Frames();
    ASSERT_THAT(Stack(), ElementsAre("HOME"));
    requests.loginReward.AnswerInsideCall(RequestStatus::SUCCESS, true);
    // The close ran a chain of its own, which set the last request's time.
    finished.clear();
    // The message looked for at the end must come from the focus and not from an earlier step.
    log.Clear();
    // 14.9 is below the 15 minutes, so the focus must start nothing, although a reward is waiting.
    engine.Clock().Advance(TimeSpan::FromMinutes(14.9));
    events->OnSuccessfullFocus.Trigger();
    Frames();
    EXPECT_THAT(finished, IsEmpty());
    // Brings the total to 15 minutes. The manager skips only what is below the bound, so this
    // return starts a chain.
    engine.Clock().Advance(TimeSpan::FromMinutes(0.1));
    events->OnSuccessfullFocus.Trigger();
    Frames();
    EXPECT_THAT(finished, ElementsAre(true));
    EXPECT_TRUE(log.AnyContains("Trigger content from focus"));
}

// The start lies 30 seconds ahead and the clock moves 31, so one step passes it.
TEST_F(TriggeredContentManagerTest, TheSameTimeScheduledTwiceRunsOnceAndAgainOnceItHasPassed) {
    const DateTime start = Now().AddSeconds(30);
    manager.ScheduleContentCheck(start);
    manager.ScheduleContentCheck(start);
    Frames();
    EXPECT_THAT(finished, IsEmpty());
    engine.Clock().Advance(TimeSpan::FromSeconds(31));
    Frames();
    // One event for two calls: the second found the time already in the set.
    EXPECT_THAT(finished, ElementsAre(false));
    // The time is past by now, so the manager drops it from its set and accepts it again; the
    // action runs in the next frames.
    manager.ScheduleContentCheck(start);
    Frames();
    EXPECT_THAT(finished, ElementsAre(false, false));
}

// Requests are shared between checks, yet the preload sends each one once. The 15 counters match
// the sizes of the nine groups.
TEST_F(TriggeredContentManagerTest, TheWarmUpStartsEveryGroupOnceAndCallsBackOnce) {
    int answers = 0;
    manager.PreloadRequestGroups([&] { ++answers; });
    Frames();
    EXPECT_EQ(answers, 1);
    for (const std::size_t calls :
         {requests.ongoing.CallCount(), requests.nextStart.CallCount(), requests.seasonNumber.CallCount(),
          requests.summary.CallCount(), requests.league.CallCount(), requests.challenge.CallCount(),
          requests.managerLevel.CallCount(), requests.inQualification.CallCount(),
          requests.renameRequired.CallCount(), requests.hasSpecialOffer.CallCount(),
          requests.offerWindow.CallCount(), requests.offers.CallCount(), requests.loginReward.CallCount(),
          requests.reminderDays.CallCount(), requests.seasonPass.CallCount()}) {
        EXPECT_EQ(calls, 1U);
    }
    // Claiming is left to the check itself, so loading alone does not claim anything.
    EXPECT_EQ(requests.claimSkillUp.CallCount(), 0U);
    // Preloading fetches data without running a chain, so there is no finished event.
    EXPECT_THAT(finished, IsEmpty());
}

// Goes through both connection slots: the loss cancels with an answer, the return makes a request
// that has no callback.
TEST_F(TriggeredContentManagerTest, TheLostConnectionCancelsTheChainAndItsReturnStartsOne) {
    OfferPending();
    manager.CheckForTriggeredContent(Recorder());
    ASSERT_TRUE(manager.IsRunning());
    // An answer of 0 makes the network manager report the connection as lost; the 200 further down
    // brings it back.
    TickWith({0});
    EXPECT_FALSE(manager.IsRunning());
    EXPECT_THAT(called, ElementsAre(false));
    // The event is sent as well, because CancelChecks resets the queue with its callback.
    EXPECT_THAT(finished, ElementsAre(false));
    Frames();
    EXPECT_THAT(Stack(), ElementsAre("HOME")) << "the cancelled chain's refresh opens nothing";

    TickWith({200});
    // The chain is running again without a call from the test, so the return of the connection has
    // requested it.
    EXPECT_TRUE(manager.IsRunning());
    Frames();
    EXPECT_THAT(Stack(), ElementsAre("HOME", "SPECIAL_SHOP_OFFER"));
}

// The five markers set first belong to the user and must go. The next two, and the invitation from
// the fixture, belong to the device and must stay.
TEST_F(TriggeredContentManagerTest, LogoutRemovesTheUsersMarkersKeepsTheDevicesAndStopsTheChainSilently) {
    PreferenceUtilities::SetPreference(Keys::LAST_SEEN_SEASON_SUMMARY(), 3);
    PreferenceUtilities::SetPreference(Keys::LAST_SEEN_MANAGER_LEVEL(), 4);
    PreferenceUtilities::SetPreference(Keys::LAST_VIEWED_FINISHED_CHALLENGE_END_TIME(), Now());
    PreferenceUtilities::SetPreference(Keys::LAST_VIEWED_SPECIAL_OFFER_TIME(), Now());
    PreferenceUtilities::SetPreference(Keys::LEFT_QUALIFICATION_LEAGUE(), true);
    PreferenceUtilities::SetPreference(Keys::LAST_SEEN_SEASON_SUMMARY_IN_SCENE(), 3);
    PreferenceUtilities::SetPreference(Keys::SEEN_PROMOTED_OFFERS(), {"offer_1"});
    OfferPending();
    manager.CheckForTriggeredContent(Recorder());
    ASSERT_TRUE(manager.IsRunning());

    events->OnLogOut.Trigger();
    EXPECT_FALSE(manager.IsRunning());
    Frames();
    // Empty even after the frames in which the offer's refresh answers, so the stopped chain
    // neither reports nor opens a screen.
    EXPECT_THAT(called, IsEmpty());
    EXPECT_THAT(finished, IsEmpty());
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    // Wrapped in the untyped identifier, because the keys hold values of different types and the
    // list needs one element type.
    for (const auto& key : {CustomIdentifier<>(Keys::LAST_SEEN_SEASON_SUMMARY()),
                            CustomIdentifier<>(Keys::LAST_SEEN_MANAGER_LEVEL()),
                            CustomIdentifier<>(Keys::LAST_VIEWED_FINISHED_CHALLENGE_END_TIME()),
                            CustomIdentifier<>(Keys::LAST_VIEWED_SPECIAL_OFFER_TIME()),
                            CustomIdentifier<>(Keys::LEFT_QUALIFICATION_LEAGUE())}) {
        EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(key)) << key.Identifier();
    }
    for (const auto& key : {CustomIdentifier<>(Keys::LAST_SEEN_SEASON_SUMMARY_IN_SCENE()),
                            CustomIdentifier<>(Keys::SEEN_PROMOTED_OFFERS()),
                            CustomIdentifier<>(Keys::SEEN_DISCORD_INVITE())}) {
        EXPECT_TRUE(PreferenceUtilities::IsPreferenceInitiated(key)) << key.Identifier();
    }

    // Signed in again: the season summary is only recorded, as on a fresh
    // install.
    requests.hasSpecialOffer.AnswerInsideCall(test::NotFound());
    requests.seasonNumber.AnswerInsideCall(RequestStatus::SUCCESS, 5);
    requests.summary.AnswerInsideCall(RequestStatus::SUCCESS,
                                      client_data::league::LeagueSeasonSummaryDataContainer("L1", nullptr, false, {}));
    requests.league.AnswerInsideCall(RequestStatus::SUCCESS, {});
    manager.CheckForTriggeredContent(Recorder());
    Frames();
    EXPECT_THAT(called, ElementsAre(false));
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    // Season 5 is running, so 4 is recorded without a popup. Had the marker 3 survived the logout,
    // season 4 would have been shown.
    EXPECT_EQ(PreferenceUtilities::GetPreference(Keys::LAST_SEEN_SEASON_SUMMARY()), 4);
}

// The first sign-in stores true and the second fails, so the false at the end proves that the old
// answer was overwritten.
TEST_F(TriggeredContentManagerTest, EachSignInAsksWhetherTheTeamPlaysInQualification) {
    requests.inQualification.AnswerInsideCall(RequestStatus::SUCCESS, true);
    events->OnLogIn.Trigger();
    Frames();
    EXPECT_TRUE(manager.WasInQualificationAtLogin());
    // A failed request, not a successful false: the manager must treat both as not in
    // qualification.
    requests.inQualification.AnswerInsideCall(test::NotFound());
    events->OnLogIn.Trigger();
    Frames();
    EXPECT_FALSE(manager.WasInQualificationAtLogin());
}

}  // namespace
}  // namespace game::screens::guided_content::triggered_content
