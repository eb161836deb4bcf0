// The home screen over scripted requests: its refresh with no data, with a
// failed request and on its happy path, and when the next full refresh is due.
// The steps the test kit can serve run over the data layer's own requests in
// home_screen_service_test.cpp.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/challenge/records/challenge_info_data_container.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/facilities/upgrades/facility_records.h"
#include "client_data/team/containers/team_trophy_data_container.h"
#include "game/views/home/upcoming_match_opponent_lineup.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/onboarding/qualification/qualification_round_data_container.h"
#include "client_data/rewards/records/season_pass_data_containers.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/home/home_data_controller.h"
#include "game/screens/home/home_scene.h"
#include "game/screens/home/home_screen_requests.h"
#include "game/screens/account/home_tickets/home_ticket_requests.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/views/league/league_views_fixture.h"
#include "game/shell/localization/localization_manager.h"
#include "game/views/home/upcoming_match_views.h"
#include "game/views/match/upcoming/upcoming_match_widgets.h"
#include "game/views/league/league_emblem.h"
#include "game/views/team/jersey/team_emblem.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "network/config/club/club_document.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_request.h"
#include "testing/player_data/arena_config.h"
#include "network/rules/positions/player_utils.h"
#include "client_data/player/containers/player_data_container.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "game/views/team/formation/player_formation_root.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/rules/currency_documents.h"
#include "client_data/rewards/records/manager_level_track_data_container.h"
#include "client_data/rewards/records/reward_track_activation_set_data_container.h"
#include "game/screens/guided_content/badges/notification_connection.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/shell/bars/bottom_bar_data_controller.h"
#include "game/shell/top_bar/top_bar_data_controller.h"
#include "engine/layout/layout_rect.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"

namespace game::screens::home::test {
namespace {

using client_data::match::records::UpcomingMatchDataContainer;
using client_data::league::LeagueDataContainer;
using client_data::onboarding::QualificationRoundDataContainer;
using client_data::onboarding::QualificationRoundState;
using client_data::rewards::records::SeasonPassDataContainer;
using Rounds = HomeScreenRequests::Qualification::RoundList;
using framework::core::identifiers::PreferenceIdentifiers;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using platform::time::TimeSpan;
using services::preferences::PreferenceUtilities;
using test_kit::game::ScriptedRequest;
using Facility = HomeScreenRequests::Facility;
using FacilityType = HomeScreenRequests::FacilityType;
using SceneType = framework::core::scene_type::SceneType;
using Emblem = client_data::team::containers::TeamEmblemDataContainer;
using client_data::player::containers::AnalysisState;

// A path names the scene before the colon and then its objects from the top down. The part before
// the colon must match the name under which the fixture's constructor registers the scene, or
// Shown, TextAt and the component lookups below find nothing.
const std::string kRoot = "HOME:Root/";
// Built from kRoot, so it has to stay below it: objects at namespace scope in one source file are
// initialised in the order of their definitions. The same holds for kProfile further down, which
// is built from this one.
const std::string kContent = kRoot + "Content/";

// A scripted request that answers every call with the served answer, through
// the callback queue, when told to.
template <class R, class... A>
struct Served {
    using Request = ScriptedRequest<R, A...>;
    using Result = typename Request::Result;

    explicit Served(std::string name) : request(std::move(name)) {}
    // Sets what later AnswerAll calls hand out and answers nothing by itself. Calls already
    // waiting get the new answer too, since status and result are read only when answering. The
    // value falls back to its default when left out, so serving only a status also drops the value
    // served before.
    void Serve(RequestStatus answer, Result value = {}) {
        status = std::move(answer);
        result = std::move(value);
    }
    // Hands the served answer to the calls not answered yet and tells whether there were any. With
    // three calls made and one answered, it answers calls 1 and 2, leaves `answered` at 3 and
    // returns true; a second run right after that returns false. ScriptedHomeRequests::AnswerAll
    // passes this result on so that Deliver knows when to stop.
    bool AnswerAll() {
        // Taken before the loop, because afterwards `answered` has caught up with the call count
        // and the comparison would always be false.
        const bool any = answered < request.CallCount();
        while (answered < request.CallCount()) request.Answer(answered++, status, result);
        // `answered++` passes the index of the waiting call and moves past it in the same step, so
        // no call is answered twice. The loop condition reads the count anew, so a call made
        // meanwhile is answered in this run as well.
        return any;
    }

    // Assigned into the screen's HomeScreenRequests by ScriptedHomeRequests. The tests read call
    // counts and arguments through this member, so they rely on it sharing its record of calls
    // with what the screen was given.
    Request request;
    // Success with a default value is the starting answer, so a request that a test never mentions
    // behaves as for a user who has no such data.
    RequestStatus status = RequestStatus::SUCCESS;
    Result result{};
    // The number of calls answered so far, and thus the index of the next one to answer. It only
    // grows and never passes the request's call count.
    std::size_t answered = 0;
};

// The screen's requests as scripted ones, bound while this lives.
struct ScriptedHomeRequests {
    // In these members the first template argument is the type of the answer's value and the rest
    // are the request's parameters, which the tests read back with std::get from a recorded call.
    // A new request needs a member here, an assignment in the constructor and a line in AnswerAll;
    // without the last its callers would never get an answer.
    Served<Facility, FacilityType> arena{"RequestGetFacilityInMyTeam"};
    Served<std::int32_t> preparation{"RequestGetPreparation"};
    Served<SeasonPassDataContainer> seasonPass{"RequestGetSeasonPass"};
    // The flag asks for league matches only; the test without data checks that the screen passes
    // true.
    Served<UpcomingMatchDataContainer, bool> upcomingMatch{"RequestGetUpcomingMatch"};
    Served<LeagueDataContainer> league{"RequestGetLeagueInMyTeam"};
    Served<LeagueDataContainer> nextLeague{"RequestGetMyNextLeague"};
    Served<client_data::league::LeagueSeasonSummaryDataContainer> seasonSummary{"RequestGetCurrentLeagueSeasonSummary"};
    Served<DateTime> leagueEndTime{"RequestGetConfigLeagueEndTime"};
    Served<float> endPadding{"RequestGetConfigEndOfSeasonPaddingSeconds"};
    Served<Rounds> rounds{"RequestGetQualificationRounds"};
    Served<void> claim{"RequestClaimNextQualificationMatchReward"};
    Served<HomeScreenRequests::Challenges::InfoArray> challenges{"RequestGetChallenges"};
    Served<std::optional<std::string>> teamName{"RequestGetTeamName"};
    Served<Emblem> teamEmblem{"RequestTeamEmblem"};
    Served<client_data::team::containers::TeamAverageSkillDataContainer> averageSkill{"RequestGetTeamAverageSkill"};
    Served<client_data::team::data::TeamData::MatchOutcomes> matchStreak{"RequestGetMatchStreak"};
    // The flag is false when promotion trophies are to be counted too, which is what the profile
    // button asks for.
    Served<std::int32_t, bool> trophyAmount{"RequestGetMyTrophyAmount"};
    Served<client_data::league::LeagueLeaderboardDataContainer> leaderboard{"RequestGetMyLeagueLeaderboard"};
    Served<std::int32_t> leagueRank{"RequestGetMyLeagueRank"};
    Served<HomeScreenRequests::Accounts::Items> externalTokens{"RequestGetMyExternalTokens"};
    Served<HomeScreenRequests::Teams::Trophies> trophies{"RequestGetMyTrophies"};
    Served<std::string> oauth{"RequestOAuthIdentifier"};
    Served<HomeScreenRequests::Teams::Trophies, std::optional<std::string>> opponentTrophies{"RequestGetTrophiesInTeam"};
    Served<HomeScreenRequests::Formation, std::string> tactic{"RequestGetTacticInTeam"};
    Served<HomeScreenRequests::PlayerList, std::optional<std::string>> players{"RequestGetAllPlayersInTeam"};
    Served<client_data::team::containers::TeamJerseyDataContainer, std::optional<std::string>> jersey{
        "RequestGetTeamJerseyInTeam"};
    Served<Emblem, std::optional<std::string>> opponentEmblem{"RequestTeamEmblemInTeam"};
    Served<client_data::rewards::records::ManagerLevelTrackDataContainer> levelTrack{"RequestGetManagerLevelTrack"};
    Served<client_data::rewards::progress::ManagerLevelProgressDataContainer> levelProgress{
        "RequestGetMyManagerLevelProgress"};
    Served<std::vector<client_data::rewards::records::RewardTrackActivationSetDataContainer>> missions{
        "RequestGetCurrentMissions"};
    Served<std::optional<std::string>> nextQualificationMatch{"RequestGetNextQualificationMatch"};

    // The ticket carousel's first reads, answered at once: no last league
    // match and no ticket.
    std::shared_ptr<const account::home_tickets::HomeTicketRequests> previousTickets;
    // Counts the carousel's ticket requests. These are plain lambdas and not scripted requests, so
    // there is no record of calls to look at.
    std::size_t ticketReads = 0;

    // Replaces both global bindings, the carousel's and the screen's, and keeps what was bound
    // before for the destructor. The object has to exist before the home scene is loaded and used,
    // which the fixture gets by holding it as a member and loading the scene in its constructor
    // body.
    ScriptedHomeRequests() {
        auto ticketRequests = std::make_shared<account::home_tickets::HomeTicketRequests>();
        using Tickets = account::home_tickets::HomeTicketRequests::Tickets;
        using Matches = account::home_tickets::HomeTicketRequests::Matches;
        // Unlike the scripted requests, the ticket requests call back at once, inside the call.
        // They therefore need no line in AnswerAll and never keep Deliver going.
        ticketRequests->RequestGetLastCompletedLeagueMatchStartTimeAsync = [](bool, Matches::TimeCallback callback) {
            callback(RequestStatus::SUCCESS, DateTime{});
        };
        ticketRequests->RequestGetLastCompletedLeagueMatchGUIDAsync = [](Matches::IdCallback callback) {
            // No id rather than an empty one, which together with the default start time above
            // stands for a user without a completed league match.
            callback(RequestStatus::SUCCESS, std::nullopt);
        };
        // Captures `this` for the counter, so the binding must not outlive this object. The
        // destructor takes it out again, and the deleted copy operations keep the object at one
        // address.
        ticketRequests->RequestGetTickets = [this](Tickets::SnoozeList, Tickets::TicketsCallback callback) {
            ++ticketReads;
            callback(RequestStatus::SUCCESS, nullptr, nullptr, false);
        };
        // Bind returns the requests that were in place until now; losing that result would leave
        // the next test with lambdas that point at a destroyed counter.
        previousTickets = account::home_tickets::HomeTicketRequestsBinding::Bind(std::move(ticketRequests));
        // Starts from an empty set of requests rather than from the data layer's, so a request not
        // assigned below stays unset and cannot reach a real service.
        auto requests = std::make_shared<HomeScreenRequests>();
        requests->RequestGetFacilityInMyTeam = arena.request;
        requests->RequestGetPreparation = preparation.request;
        requests->RequestGetSeasonPass = seasonPass.request;
        requests->RequestGetUpcomingMatch = upcomingMatch.request;
        requests->RequestGetLeagueInMyTeam = league.request;
        requests->RequestGetMyNextLeague = nextLeague.request;
        requests->RequestGetCurrentLeagueSeasonSummary = seasonSummary.request;
        requests->RequestGetConfigLeagueEndTime = leagueEndTime.request;
        requests->RequestGetConfigEndOfSeasonPaddingSeconds = endPadding.request;
        requests->RequestGetQualificationRounds = rounds.request;
        requests->RequestClaimNextQualificationMatchReward = claim.request;
        requests->RequestGetChallenges = challenges.request;
        requests->RequestGetTeamName = teamName.request;
        requests->RequestTeamEmblem = teamEmblem.request;
        requests->RequestGetTeamAverageSkill = averageSkill.request;
        requests->RequestGetMatchStreak = matchStreak.request;
        requests->RequestGetMyTrophyAmount = trophyAmount.request;
        requests->RequestGetMyLeagueLeaderboard = leaderboard.request;
        requests->RequestGetMyLeagueRank = leagueRank.request;
        requests->RequestGetMyExternalTokens = externalTokens.request;
        requests->RequestGetMyTrophies = trophies.request;
        requests->RequestOAuthIdentifier = oauth.request;
        requests->RequestGetTrophiesInTeam = opponentTrophies.request;
        requests->RequestGetTacticInTeam = tactic.request;
        requests->RequestGetAllPlayersInTeam = players.request;
        requests->RequestGetTeamJerseyInTeam = jersey.request;
        requests->RequestTeamEmblemInTeam = opponentEmblem.request;
        requests->RequestGetManagerLevelTrack = levelTrack.request;
        requests->RequestGetMyManagerLevelProgress = levelProgress.request;
        requests->RequestGetCurrentMissions = missions.request;
        requests->RequestGetNextQualificationMatch = nextQualificationMatch.request;
        // Bound only once the assignments above are done, so no reader of the binding sees a
        // half-filled set.
        previous = HomeScreenRequestsBinding::Bind(std::move(requests));
    }
    // Puts back both earlier bindings, so that what runs after this object is gone no longer calls
    // into it. The two are independent of each other, so their order does not matter.
    ~ScriptedHomeRequests() {
        HomeScreenRequestsBinding::Bind(std::move(previous));
        account::home_tickets::HomeTicketRequestsBinding::Bind(std::move(previousTickets));
    }
    // A copy would restore the earlier bindings a second time, and the ticket lambda would still
    // count in the original. Declaring these also keeps the compiler from supplying move
    // operations.
    ScriptedHomeRequests(const ScriptedHomeRequests&) = delete;
    ScriptedHomeRequests& operator=(const ScriptedHomeRequests&) = delete;

    // One pass over the requests. It uses `|=` and not `||` because `||` would stop calling
    // AnswerAll after the first request that had something waiting, and the others would be left
    // for later passes, of which Deliver allows only ten.
    bool AnswerAll() {
        bool any = arena.AnswerAll();
        any |= preparation.AnswerAll();
        any |= seasonPass.AnswerAll();
        any |= upcomingMatch.AnswerAll();
        any |= league.AnswerAll();
        any |= nextLeague.AnswerAll();
        any |= seasonSummary.AnswerAll();
        any |= leagueEndTime.AnswerAll();
        any |= endPadding.AnswerAll();
        any |= rounds.AnswerAll();
        any |= claim.AnswerAll();
        any |= challenges.AnswerAll();
        any |= teamName.AnswerAll();
        any |= teamEmblem.AnswerAll();
        any |= averageSkill.AnswerAll();
        any |= matchStreak.AnswerAll();
        any |= trophyAmount.AnswerAll();
        any |= leaderboard.AnswerAll();
        any |= leagueRank.AnswerAll();
        any |= externalTokens.AnswerAll();
        any |= trophies.AnswerAll();
        any |= oauth.AnswerAll();
        any |= opponentTrophies.AnswerAll();
        any |= tactic.AnswerAll();
        any |= players.AnswerAll();
        any |= jersey.AnswerAll();
        any |= opponentEmblem.AnswerAll();
        any |= levelTrack.AnswerAll();
        any |= levelProgress.AnswerAll();
        any |= missions.AnswerAll();
        any |= nextQualificationMatch.AnswerAll();
        return any;
    }

    // The screen's requests as they were bound before the constructor ran, held for the destructor
    // to put back.
    std::shared_ptr<const HomeScreenRequests> previous;
};

// Runs the real home scene and its controller in a headless engine, with scripted requests in
// place of the data layer. A test serves its answers, calls Open for the first refresh or Refresh
// for a further one, and then looks at widgets, recorded calls, policy statuses and analytics.
// Since answers go out only in Deliver, a test decides when the screen gets its data.
class HomeScreenTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the event manager, the popup screens and the
    // bound requests are in place when the scene loads. GoogleTest's ASSERT macros cannot be used
    // in a constructor, hence EXPECT here, and hence the check of `controller` against null at the
    // start of the tests.
    HomeScreenTest() {
        managers.AddComponent<shell::localization::LocalizationManager>();
        engine.Engine().RegisterScene("HOME", BuildHomeScene);
        const auto load = engine.Engine().LoadSceneAdditive("HOME");
        EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<HomeDataController>(engine.Engine(), "HOME:Root");
        // No upcoming match: the data layer's answer for a user between matches.
        requests.upcomingMatch.Serve(RequestStatus::SUCCESS);
    }

    // Brings the home screen up through a scene transition, whose refresh is a full one on the
    // first visit. Served answers must be set before this call if that refresh is to see them. An
    // ASSERT that fails in here ends only this helper, and the calling test goes on.
    void Open() {
        screens.transitions.TransitionToScene(SceneType::HOME);
        ASSERT_TRUE(engine.RunUntil([&] {
            // Delivers on every check, so that requests sent while the transition is still running
            // are answered as they come and not only after it.
            Deliver();
            return !screens.transitions.IsInTransition();
        }));
        // Picks up requests sent after the last delivery inside the wait, so that the caller finds
        // the refresh finished.
        Deliver();
    }
    // Whether this refresh is full depends on the controller's NextUpdate: before that time only
    // the first steps are asked for, so tests that need the match, the league or the details call
    // ForceNextUpdate first. No engine frames run here, and tests that depend on frames run them
    // on their own.
    void Refresh() {
        controller->RefreshEverything();
        Deliver();
    }
    // Answers every request sent, until none is left.
    void Deliver() {
        // An answer only gets queued, the tick runs the callbacks, and these may send the next
        // group of requests, so a refresh takes several rounds. The limit of ten stops a screen
        // that keeps asking from hanging the test. A chain of more than ten groups would need a
        // higher limit or a second Deliver.
        for (int round = 0; round < 10; ++round) {
            const bool any = requests.AnswerAll();
            loop.Pump().Tick();
            // Checked after the tick and not before it, so that callbacks already queued by
            // something else still run once when no request is waiting.
            if (!any) break;
        }
    }
    // False for an object that does not exist as well as for one that is inactive itself or below
    // an inactive parent.
    bool Shown(const std::string& path) {
        const engine::SceneObject* object = test_kit::engine::Find(engine.Engine(), path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), path);
        return text != nullptr ? text->Text() : "<none>";
    }
    // Makes the facility the way a request would answer it: the level sits in the club's record,
    // while the level definitions come from a separate configuration. The tests compare this level
    // with the one the screen stores.
    static Facility Arena(std::uint32_t level) {
        const client_data::facilities::ClubConfigs configs{
            ::Config::ClubConfig::FromResponse(*test_kit::player_data::ClubWithArenaLevels())};
        return Facility(configs, FacilityType::ARENA, test_kit::player_data::Club("club", {.arena = level})->ArenaFacility,
                        {});
    }
    // A league match starting at `start` on the device clock, as the records keep it.
    static UpcomingMatchDataContainer Match(DateTime start, AnalysisState analysis = AnalysisState::NOT_STARTED,
                                            std::string opponent = "opponent") {
        // Gives the match configuration an analyse part with default values instead of leaving it
        // null, as the analysis record below is built on it.
        auto config = std::make_shared<::Config::MatchConfig>();
        config->AnalyseOpponent = std::make_shared<::Config::AnalyseOpponentValues>();
        // `analysis` is the first of the two states in this record, and the second stays at
        // NOT_STARTED. The default arguments therefore make a match whose opponent has not been
        // analysed, so tests that are not about the line-up can leave them out.
        const client_data::match::records::AnalyzeOpponentDataContainer analyzed(
            client_data::match::records::MatchConfigRecord(std::shared_ptr<const ::Config::MatchConfig>(config)), {}, {},
            false, analysis, AnalysisState::NOT_STARTED);
        // The arguments go by position, so a new one in the container has to be matched here. The
        // tests rely on `start` for the due time of the next refresh, on `opponent` for the chat's
        // preference key and the opponent's requests, and on `analyzed` for the line-up and the
        // flare.
        return UpcomingMatchDataContainer("m1", start, true, {}, false, false, 3, 10, std::move(opponent), {}, {}, 64, {},
                                          2, {}, 0, 5, "Lions", "Ann", {}, {}, {}, analyzed);
    }
    // A round in `state`, as the data layer makes it from the round's flags.
    static QualificationRoundDataContainer Round(QualificationRoundState state) {
        using S = QualificationRoundState;
        // A round stays the current one until its reward is claimed, so a claimable round sets
        // both flags. The flags for claimable, claimed and current are 0,0,1 for CURRENT, 1,0,1
        // for FINISHED_AND_CLAIMABLE, 0,1,0 for FINISHED_AND_CLAIMED and all 0 for FUTURE.
        const bool current = state == S::CURRENT || state == S::FINISHED_AND_CLAIMABLE;
        return QualificationRoundDataContainer(
            QualificationRoundDataContainer::LeagueConfigs(std::make_shared<::Config::LeagueConfig>()), {}, {},
            state == S::FINISHED_AND_CLAIMABLE, state == S::FINISHED_AND_CLAIMED, nullptr, nullptr, current, 3, 1);
    }
    // Reads the preference in which the screen stores the arena level. The fallback of -1 is not a
    // level used in these tests, so a value never stored cannot pass for a real one.
    int ArenaLevel() { return PreferenceUtilities::GetPreference(PreferenceIdentifiers::ARENA_BACKGROUND_LEVEL(), -1); }

    // The order of these members matters. They are built from top to bottom and destroyed from
    // bottom to top, so the loop outlives the engine that refers to it, and the scripted requests
    // are unbound before the engine and its scenes go away.
    test_kit::client_data::HeadlessLoop loop;
    test_kit::engine::HeadlessEngine engine{loop};
    // Lives in the engine's base scene, outside the home scene, so the managers on it are not tied
    // to the loading and leaving of HOME or SHOP.
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    // Added in the initialiser and not in the constructor body, so that it is already on the
    // managers object when the popup screens below are built from that object. The reference
    // points to a component that the scene object owns.
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::popups::PopupScreens screens{engine, managers, {SceneType::UPCOMING_MATCH}, {}, {SceneType::HOME}};
    test_kit::engine::Pointer pointer{engine};
    services::analytics::AnalyticsRecorder analytics;
    test_kit::engine::ScopedPreferenceStore preferences;
    // Records the statuses that handled requests pass to the central policy, successes included.
    // Tests therefore look at the status of each call and, when they care about one refresh only,
    // start from the number of calls noted before it.
    test_kit::game::FakeStatusPolicy policy;
    // Binds itself when constructed, which is before the constructor body loads the scene, and
    // unbinds itself first of the members that hold state.
    ScriptedHomeRequests requests;
    // Points at a component owned by the loaded scene, and stays null if the scene has none at its
    // root.
    HomeDataController* controller = nullptr;
};

// The starting answers stand for the user without data here: nothing is served beyond the empty
// match from the fixture's constructor. An empty match with a success status hides both the match
// and the season widget, whereas a failed one would bring up the season panel.
TEST_F(HomeScreenTest, WithNoDataTheScreenShowsNeitherMatchNorSeasonAndKeepsTheRegularContent) {
    ASSERT_NE(controller, nullptr);
    Open();
    EXPECT_EQ(requests.upcomingMatch.request.CallCount(), 1U);
    // Asked for league matches only.
    EXPECT_TRUE(std::get<0>(requests.upcomingMatch.request.Calls().at(0).arguments));
    // The arena step uses the general facility request, so the argument is what tells it apart
    // from a request for another building.
    EXPECT_EQ(std::get<0>(requests.arena.request.Calls().at(0).arguments), FacilityType::ARENA);
    EXPECT_FALSE(Shown(kContent + "RegularContent/UpcomingMatchWidget"));
    EXPECT_FALSE(Shown(kContent + "RegularContent/UpcomingSeasonWidget"));
    EXPECT_TRUE(Shown(kContent + "RegularContent"));
    EXPECT_FALSE(Shown(kContent + "QualificationClaimContent"));
    EXPECT_FALSE(Shown(kContent + "QualificationPlayButton"));
    EXPECT_TRUE(Shown(kContent + "ChallengeButton"));
    EXPECT_TRUE(Shown(kContent + "SeasonPassWidget"));
    // The leading space belongs to the bar's text format, and the zero is the default value of the
    // preparation request.
    EXPECT_EQ(TextAt(kContent + "PreparationBarRoot/PreparationBar/Text"), " 0%");
    EXPECT_EQ(requests.challenges.request.CallCount(), 1U);
    EXPECT_EQ(TextAt(kContent + "ChallengeButton/TitleText"), "");
    // The ticket carousel asked for its tickets and holds only the upcoming-match page.
    EXPECT_EQ(requests.ticketReads, 1U);
    const auto* carousel = test_kit::engine::FindComponent<toolkit::scroll::ScrollSnap>(
        engine.Engine(), kContent + "RegularContent/TicketContainer/Carousel");
    ASSERT_NE(carousel, nullptr);
    // With one page in the carousel, index 0 is the only one it can rest on.
    EXPECT_EQ(carousel->ActivePageIndex(), 0);
}

// While the screen is shown, a cup lobby update refreshes the challenge button.
TEST_F(HomeScreenTest, ACupLobbyUpdateRefreshesTheChallengeButtonOnlyWhileTheScreenIsShown) {
    ASSERT_NE(controller, nullptr);
    Open();
    ASSERT_EQ(requests.challenges.request.CallCount(), 1U);
    // Only the challenge request is looked at, so the test shows that the event alone renews the
    // button without a call to RefreshEverything. Deliver then answers the new request so that
    // nothing is left waiting before the screen changes.
    client_data::events::SubscribableEventManager::OnCupLobbyUpdated().TriggerEvent();
    Deliver();
    EXPECT_EQ(requests.challenges.request.CallCount(), 2U);
    screens.transitions.TransitionToScene(SceneType::SHOP);
    ASSERT_TRUE(engine.RunUntil([&] { return !screens.transitions.IsInTransition(); }));
    // The event is reached through a static accessor, so it fires no matter which screen is up.
    // The count staying at 2 shows that the hidden home screen does not react to it.
    client_data::events::SubscribableEventManager::OnCupLobbyUpdated().TriggerEvent();
    Deliver();
    EXPECT_EQ(requests.challenges.request.CallCount(), 2U);
}

TEST_F(HomeScreenTest, TheHappyPathStoresTheArenaLevelFillsThePreparationBarAndShowsTheMatch) {
    ASSERT_NE(controller, nullptr);
    // Served before Open because the refresh during the opening transition already reads these
    // answers.
    requests.arena.Serve(RequestStatus::SUCCESS, Arena(3));
    requests.preparation.Serve(RequestStatus::SUCCESS, 72);
    requests.upcomingMatch.Serve(RequestStatus::SUCCESS, Match(DateTime::UtcNow() + TimeSpan::FromHours(5)));
    Open();
    // The level is checked in the preferences and not in a widget, because storing it there is the
    // visible result of the arena step.
    EXPECT_EQ(ArenaLevel(), 3);
    EXPECT_EQ(TextAt(kContent + "PreparationBarRoot/PreparationBar/Text"), " 72%");
    EXPECT_TRUE(Shown(kContent + "RegularContent/UpcomingMatchWidget"));
    EXPECT_FALSE(Shown(kContent + "RegularContent/UpcomingSeasonWidget"));
    EXPECT_EQ(TextAt(kContent + "RegularContent/UpcomingMatchWidget/HomeAwayText"),
              shell::localization::LocalizationManager::Term(views::home::UpcomingMatchWidget::HOME_TERM));
    // The pre-match chat is the widget's, set up for the opponent with its six messages.
    const auto* chat = test_kit::engine::FindComponent<views::match::upcoming::UpcomingMatchChatMenu>(
        engine.Engine(), kContent + "RegularContent/UpcomingMatchWidget/Chat");
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(Shown(kContent + "RegularContent/UpcomingMatchWidget/Chat"));
    // The key ends in the opponent's id, here the default id from Match, so the messages are kept
    // apart by opponent.
    EXPECT_EQ(chat->PreferenceKey(), std::string(views::match::upcoming::UpcomingMatchChatMenu::GHOST_MESSAGES_PREFIX) +
                                         "opponent");
    EXPECT_EQ(chat->Messages().size(), views::match::upcoming::UpcomingMatchChatMenu::MESSAGE_COUNT);
    for (const auto& call : policy.Calls()) EXPECT_TRUE(call.status.IsSuccess());
}

// A failed handled request reaches the central status policy and leaves its widget as it was.
TEST_F(HomeScreenTest, AFailedHandledRequestGoesThroughTheStatusPolicyAndLeavesItsWidget) {
    ASSERT_NE(controller, nullptr);
    // Gives the widgets known contents first. Without them, "left as it was" could not be told
    // from "never filled".
    requests.arena.Serve(RequestStatus::SUCCESS, Arena(2));
    requests.preparation.Serve(RequestStatus::SUCCESS, 40);
    Open();
    ASSERT_EQ(ArenaLevel(), 2);
    // The policy has already seen the statuses of the first refresh, so only calls from this index
    // on belong to the failing one.
    const std::size_t before = policy.Calls().size();

    const RequestStatus failed(RequestStatusCode::HttpInternalServerError);
    // The failed answers carry values of their own, 5 and 90. If the screen took a value without
    // looking at the status, the checks below would find these instead of 2 and 40.
    requests.arena.Serve(failed, Arena(5));
    requests.preparation.Serve(failed, 90);
    requests.seasonPass.Serve(failed);
    requests.challenges.Serve(failed);
    // Open has just done a full refresh, so the next one is not due yet. Forcing it makes sure
    // that steps beyond the first ones run too.
    controller->ForceNextUpdate();
    Refresh();
    EXPECT_EQ(ArenaLevel(), 2);
    EXPECT_EQ(TextAt(kContent + "PreparationBarRoot/PreparationBar/Text"), " 40%");
    std::size_t refused = 0;
    for (std::size_t i = before; i < policy.Calls().size(); ++i) {
        refused += policy.Calls()[i].status.Code() == RequestStatusCode::HttpInternalServerError ? 1 : 0;
    }
    // One for each request failed above: arena, preparation, season pass and challenges. A higher
    // number would mean that some other step passed its failure on as well, or that a status was
    // reported twice.
    EXPECT_EQ(refused, 4U);
}

// The next full refresh: two minutes ahead, or the match start when that is sooner.
TEST_F(HomeScreenTest, TheNextFullRefreshIsDueAtTheMatchStartOrAfterTheInterval) {
    // There is no Open here: the due time is set by the controller's refresh, which can be called
    // without showing the screen.
    ASSERT_NE(controller, nullptr);
    struct Case {
        const char* name;
        // Seconds from now to the match start, negative for a match already under way; without a
        // value the row serves an empty match.
        std::optional<double> startInSeconds;
        double dueInSeconds;
    };
    // The due time is the smaller of the start and 120 s, as long as the start lies ahead: 30
    // gives 30, and 300 gives 120. For -60 the smaller value would lie in the past and make each
    // following refresh a full one, so the interval applies there.
    const std::vector<Case> cases{
        {"a match in 30 s", 30.0, 30.0},
        {"a match in 5 min", 300.0, 120.0},
        {"no match", std::nullopt, 120.0},
        {"a match already started", -60.0, 120.0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Taken once for both the match start and the expected due time. The controller reads the
        // clock itself a little later, which is what the tolerance of one second below allows for.
        const DateTime now = DateTime::UtcNow();
        requests.upcomingMatch.Serve(RequestStatus::SUCCESS,
                                     row.startInSeconds ? Match(now + TimeSpan::FromSeconds(*row.startInSeconds))
                                                        : UpcomingMatchDataContainer());
        // Needed from the second row on: the row before has moved the due time ahead, and a
        // refresh that is not due would neither read the new match nor set a new time.
        controller->ForceNextUpdate();
        Refresh();
        EXPECT_NEAR((controller->NextUpdate() - now).TotalSeconds(), row.dueInSeconds, 1.0);
    }
}

TEST_F(HomeScreenTest, ARefreshBeforeTheDueTimeAsksOnlyForTheFirstStepsAndForceNextUpdateMakesItFull) {
    ASSERT_NE(controller, nullptr);
    Open();
    ASSERT_EQ(requests.upcomingMatch.request.CallCount(), 1U);
    // Comes right after the full refresh in Open, so the due time is still ahead. The match count
    // stays at 1 while the first steps, the arena, the preparation and the season pass, are asked
    // a second time.
    Refresh();
    EXPECT_EQ(requests.upcomingMatch.request.CallCount(), 1U);
    EXPECT_EQ(requests.arena.request.CallCount(), 2U);
    EXPECT_EQ(requests.preparation.request.CallCount(), 2U);
    EXPECT_EQ(requests.seasonPass.request.CallCount(), 2U);
    controller->ForceNextUpdate();
    Refresh();
    EXPECT_EQ(requests.upcomingMatch.request.CallCount(), 2U);
}

TEST_F(HomeScreenTest, AReloadOfTheHomeSceneMakesTheNextRefreshFullAReloadOfAnotherDoesNot) {
    ASSERT_NE(controller, nullptr);
    Open();
    ASSERT_EQ(requests.upcomingMatch.request.CallCount(), 1U);
    // The request count rises by one although the interval has not passed, so it is the reload
    // itself that makes the refresh due.
    screens.transitions.ReloadScene(false);
    ASSERT_TRUE(engine.RunUntil([&] {
        Deliver();
        return !screens.transitions.IsInTransition();
    }));
    Deliver();
    EXPECT_EQ(requests.upcomingMatch.request.CallCount(), 2U);

    screens.transitions.TransitionToScene(SceneType::SHOP);
    ASSERT_TRUE(engine.RunUntil([&] { return !screens.transitions.IsInTransition(); }));
    const DateTime due = controller->NextUpdate();
    // DateTime::MinValue() is how the controller marks a forced refresh. If the time had this
    // value already, the comparison after the reload would pass without showing anything.
    ASSERT_NE(due, DateTime::MinValue());
    screens.transitions.ReloadScene(false);
    ASSERT_TRUE(engine.RunUntil([&] { return !screens.transitions.IsInTransition(); }));
    // The same time as before: a reload of the shop neither forces the next home refresh nor runs
    // one that would set a new time.
    EXPECT_EQ(controller->NextUpdate(), due);
}

// Between seasons the upcoming match fails: the next season's panel, or the
// current league's when the season's group fails too; no popup either way.
TEST_F(HomeScreenTest, AFailedUpcomingMatchShowsTheNextSeasonOrFallsBackToTheCurrentLeague) {
    ASSERT_NE(controller, nullptr);
    // The ladder runs from the top league to the bottom one. The user is placed in its back, "B",
    // and its front, "A", is served as the next league.
    const auto ladder = views::league::LeagueViewsTest::Ladder({{"A", 2}, {"B", 0}});
    const RequestStatus failed(RequestStatusCode::HttpInternalServerError);
    // This failure is an expected answer between seasons, so it must lead to the season panel and
    // not to the policy, which the loop after Open checks.
    requests.upcomingMatch.Serve(failed);
    requests.league.Serve(RequestStatus::SUCCESS, ladder.back());
    requests.nextLeague.Serve(RequestStatus::SUCCESS, ladder.front());
    const DateTime seasonEnd = DateTime::UtcNow() + TimeSpan::FromMinutes(10);
    requests.leagueEndTime.Serve(RequestStatus::SUCCESS, seasonEnd);
    requests.endPadding.Serve(RequestStatus::SUCCESS, 30.0F);
    Open();
    EXPECT_FALSE(Shown(kContent + "RegularContent/UpcomingMatchWidget"));
    EXPECT_TRUE(Shown(kContent + "RegularContent/UpcomingSeasonWidget"));
    EXPECT_TRUE(Shown(kContent + "LeagueWidget"));
    for (const auto& call : policy.Calls()) EXPECT_TRUE(call.status.IsSuccess());

    // The season's end, padding included, refreshes the screen by itself.
    const std::size_t arenaCalls = requests.arena.request.CallCount();
    // With a season end at T and a padding of 30 s, the refresh is due at T + 30 s. At T + 20 s
    // nothing may happen yet, and at T + 31 s it must have started.
    engine.Clock().SetUtcNow(seasonEnd + TimeSpan::FromSeconds(20));
    engine.RunFrames(2);
    EXPECT_EQ(requests.arena.request.CallCount(), arenaCalls);
    engine.Clock().SetUtcNow(seasonEnd + TimeSpan::FromSeconds(31));
    engine.RunFrames(2);
    // Exactly one more although two frames have run, so the refresh starts once and not again in
    // each frame after the season's end. The new requests stay unanswered until the next Deliver,
    // which does not matter for a count of calls.
    EXPECT_EQ(requests.arena.request.CallCount(), arenaCalls + 1);

    struct Case {
        const char* name;
        RequestStatus league;
        bool seasonShown;
    };
    const std::vector<Case> cases{{"the current league", RequestStatus::SUCCESS, true}, {"no league", failed, false}};
    // Fails one member of the season's group, which makes the whole group fail, and so the panel
    // has to fall back to the current league. The rows then differ only in whether that league can
    // be read.
    requests.seasonSummary.Serve(failed);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        requests.league.Serve(row.league, ladder.back());
        const std::size_t leagueCalls = requests.league.request.CallCount();
        controller->ForceNextUpdate();
        Refresh();
        // Only checks that the league was asked again, not how often, since more than one step of
        // a refresh may read it. This rules out a panel merely left over from the refresh before.
        EXPECT_GT(requests.league.request.CallCount(), leagueCalls);
        EXPECT_EQ(Shown(kContent + "RegularContent/UpcomingSeasonWidget"), row.seasonShown);
        EXPECT_FALSE(Shown(kContent + "RegularContent/UpcomingMatchWidget"));
    }
    // Covers the rows as well as the opening: neither the failed match, nor the failed season
    // group, nor the failed league may reach the policy.
    for (const auto& call : policy.Calls()) EXPECT_NE(call.status.Code(), RequestStatusCode::HttpInternalServerError);
}

TEST_F(HomeScreenTest, SignInSignOutAndAMatchUpdateMakeTheNextRefreshFull) {
    ASSERT_NE(controller, nullptr);
    struct Case {
        const char* name;
        // Refers to the event in the fixture's manager, so Trigger reaches the handlers the
        // controller has subscribed there.
        framework::core::app_events::EventManager::Event<>& event;
    };
    const std::vector<Case> cases{
        {"OnLogIn", events.OnLogIn}, {"OnLogOut", events.OnLogOut}, {"OnMatchUpdate", events.OnMatchUpdate}};
    Open();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row starts from a fresh full refresh, because the event of the row before has left
        // the due time at its forced value, and a row without an effect would otherwise pass
        // unnoticed.
        controller->ForceNextUpdate();
        Refresh();
        ASSERT_NE(controller->NextUpdate(), DateTime::MinValue());
        row.event.Trigger();
        EXPECT_EQ(controller->NextUpdate(), DateTime::MinValue());
    }
}

// An onboarding user has no league match yet: like success without one.
TEST_F(HomeScreenTest, AnUpcomingMatchAnswerOfIsOnboardingCountsAsSuccessWithoutAMatch) {
    ASSERT_NE(controller, nullptr);
    // Starts with a match on show, so that the later check proves the match was removed and not
    // just never shown.
    requests.upcomingMatch.Serve(RequestStatus::SUCCESS, Match(DateTime::UtcNow() + TimeSpan::FromHours(5)));
    Open();
    ASSERT_TRUE(Shown(kContent + "RegularContent/UpcomingMatchWidget"));
    requests.upcomingMatch.Serve(RequestStatus(RequestStatusCode::IsOnboarding));
    controller->ForceNextUpdate();
    Refresh();
    EXPECT_FALSE(Shown(kContent + "RegularContent/UpcomingMatchWidget"));
    // This is the difference from other failures of the match request: those bring up the season
    // panel, while an onboarding user sees neither panel.
    EXPECT_FALSE(Shown(kContent + "RegularContent/UpcomingSeasonWidget"));
    // Unhandled: no popup for it.
    for (const auto& call : policy.Calls()) EXPECT_NE(call.status.Code(), RequestStatusCode::IsOnboarding);
}

// A user in qualification: the league button gives way to the qualification
// button, which plays the current round's match or claims the final reward.
TEST_F(HomeScreenTest, QualificationRoundsClaimSilentlyShowTheClaimOrPlayTheNextMatch) {
    ASSERT_NE(controller, nullptr);
    using S = QualificationRoundState;
    // `silentClaims` counts the claim requests the refresh sends without a tap, `events` lists the
    // analytics names logged by it, and `match` is the x in the button's "x of y", where y is the
    // number of rounds in the row.
    struct Case {
        const char* name;
        std::vector<S> rounds;
        std::size_t silentClaims;
        std::vector<std::string> events;
        bool claimContainer;
        const char* header;
        int match;
    };
    // A claimable round with others after it is claimed by the refresh itself, while the button
    // still speaks of claiming game 1. A claimable last round is not claimed silently but shown in
    // the claim container. With the first round claimed and the second current, the button offers
    // game 2 of 3.
    const std::vector<Case> cases{
        {"claimable with rounds to come", {S::FINISHED_AND_CLAIMABLE, S::FUTURE, S::FUTURE}, 1,
         {"claim_qualification_1"}, false, "general/claim", 1},
        {"claimable final round", {S::FINISHED_AND_CLAIMED, S::FINISHED_AND_CLAIMED, S::FINISHED_AND_CLAIMABLE}, 0, {},
         true, "general/claim", 3},
        {"current after claimed", {S::FINISHED_AND_CLAIMED, S::CURRENT, S::FUTURE}, 0, {}, false, "general/play", 2},
    };
    // The last argument makes the bottom league a qualification league, which the assertion below
    // confirms. Without it the screen would take the user for an ordinary league member and never
    // ask for the rounds.
    const auto ladder = views::league::LeagueViewsTest::Ladder({{"A", 2}, {"Q", 0}}, true);
    ASSERT_TRUE(ladder.back().IsQualificationLeague());
    requests.league.Serve(RequestStatus::SUCCESS, ladder.back());
    requests.nextLeague.Serve(RequestStatus::SUCCESS, ladder.front());
    Open();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new list for each row, because the answer holds a shared pointer, and filling the old
        // list again would change data the screen may still hold from the row before.
        auto rounds = std::make_shared<std::vector<QualificationRoundDataContainer>>();
        for (const S state : row.rounds) rounds->push_back(Round(state));
        // Checks the Round helper itself: the state is derived from the flags, so a wrong set of
        // flags would otherwise show up as a puzzling failure of the widgets.
        ASSERT_EQ(rounds->back().State(), row.rounds.back());
        requests.rounds.Serve(RequestStatus::SUCCESS, rounds);
        // Calls and events pile up over the rows, so each row compares with the numbers noted
        // before its own refresh.
        const std::size_t claimsBefore = requests.claim.request.CallCount();
        const std::size_t eventsBefore = analytics.Events().size();
        controller->ForceNextUpdate();
        Refresh();
        EXPECT_EQ(requests.claim.request.CallCount() - claimsBefore, row.silentClaims);
        std::vector<std::string> events;
        for (std::size_t i = eventsBefore; i < analytics.Events().size(); ++i) events.push_back(analytics.Events()[i].name);
        EXPECT_EQ(events, row.events);
        EXPECT_TRUE(controller->IsInQualification());
        EXPECT_EQ(Shown(kContent + "QualificationClaimContent"), row.claimContainer);
        // The claim container takes the place of the regular content, so exactly one of the two is
        // visible.
        EXPECT_EQ(Shown(kContent + "RegularContent"), !row.claimContainer);
        EXPECT_TRUE(Shown(kContent + "QualificationPlayButton"));
        EXPECT_FALSE(Shown(kContent + "LeagueWidget"));
        EXPECT_FALSE(Shown(kContent + "ChallengeButton"));
        EXPECT_FALSE(Shown(kContent + "SeasonPassWidget"));
        EXPECT_EQ(TextAt(kContent + "QualificationPlayButton/HeaderText"),
                  shell::localization::LocalizationManager::Term(row.header));
        EXPECT_EQ(TextAt(kContent + "QualificationPlayButton/DescriptionText"),
                  toolkit::basics::StringExtensions::InsertParameters(
                      shell::localization::LocalizationManager::Term("match/qualification_game_x_of_y"),
                      {std::to_string(row.match), std::to_string(row.rounds.size())}));
    }
    // The last row plays: a tap opens the upcoming match.
    engine.RunFrames(2);
    // Goes through the pointer and not through the controller, so it also covers the button's
    // wiring. It uses what the loop left behind, so the row with a current round has to stay the
    // last one.
    pointer.Tap(kContent + "QualificationPlayButton");
    ASSERT_TRUE(engine.RunUntil([&] { return !screens.transitions.IsInTransition(); }));
    EXPECT_EQ(screens.transitions.CurrentSceneType(), SceneType::UPCOMING_MATCH);
}

TEST_F(HomeScreenTest, AUserInALeagueSeesTheLeagueButtonAndNoQualificationButton) {
    ASSERT_NE(controller, nullptr);
    const auto ladder = views::league::LeagueViewsTest::Ladder({{"A", 2}, {"Q", 0}}, true);
    requests.league.Serve(RequestStatus::SUCCESS, ladder.front());
    Open();
    EXPECT_TRUE(Shown(kContent + "LeagueWidget"));
    EXPECT_FALSE(Shown(kContent + "QualificationPlayButton"));
    // Outside qualification the rounds are not even asked for, so nothing can be claimed by
    // accident for a user who is already in a league.
    EXPECT_EQ(requests.rounds.request.CallCount(), 0U);
    EXPECT_EQ(requests.claim.request.CallCount(), 0U);
    EXPECT_FALSE(controller->IsInQualification());
}

// The account platform's items, one per JSON text.
HomeScreenRequests::Accounts::Items ExternalItems(const std::vector<std::string>& data) {
    auto items = std::make_shared<std::vector<std::shared_ptr<Message::Services::VKDAccount::ExternalItemResponse>>>();
    for (const auto& text : data) {
        auto item = std::make_shared<Message::Services::VKDAccount::ExternalItemResponse>();
        // The text is stored as it is and not parsed here, so a test can also pass one that is not
        // valid JSON.
        item->JsonData = text;
        items->push_back(item);
    }
    return items;
}

// Earned trophies, one per external id (empty: none).
HomeScreenRequests::Teams::Trophies Trophies(const std::vector<std::string>& externalIds) {
    using client_data::team::containers::TeamTrophyDataContainer;
    auto team = std::make_shared<::Config::TeamConfig>();
    // The configuration gets a trophy part with an empty list, so the containers have a
    // configuration to refer to although no trophy is defined in it.
    team->Trophy = std::make_shared<::Config::TrophyValues>();
    team->Trophy->Trophies = std::make_shared<std::vector<std::shared_ptr<::Config::Trophy>>>();
    const TeamTrophyDataContainer::Configs configs(test_kit::player_data::TranslationMap({}), team);
    auto list = std::make_shared<std::vector<TeamTrophyDataContainer>>();
    for (const auto& id : externalIds) {
        auto earned = std::make_shared<::Message::Services::Team::TrophyData>();
        // All entries share one identifier, so they differ only in the external id, which is what
        // the count on the profile button depends on.
        earned->Identifier = "cup";
        earned->ExternalId = id;
        list->push_back(TeamTrophyDataContainer(configs, earned));
    }
    return list;
}

const std::string kProfile = kContent + "TeamHighlightRoot/ProfileButtonWidget/";

// The profile and league buttons come from one group of eleven requests: its
// tolerated failures still fill them, any other failure leaves both as they
// were, without a popup.
TEST_F(HomeScreenTest, TheDetailsGroupFillsTheProfileAndLeagueButtonsOrLeavesThemAsTheyWere) {
    ASSERT_NE(controller, nullptr);
    const auto ladder = views::league::LeagueViewsTest::Ladder({{"A", 2}, {"B", 0}});
    requests.league.Serve(RequestStatus::SUCCESS, ladder.front());
    requests.teamName.Serve(RequestStatus::SUCCESS, std::string("Lions"));
    requests.trophyAmount.Serve(RequestStatus::SUCCESS, 7);
    requests.leagueRank.Serve(RequestStatus::SUCCESS, 4);
    // Two items not consumed, one that does not read, and one trophy with an external look.
    requests.externalTokens.Serve(RequestStatus::SUCCESS,
                                  ExternalItems({R"({"consumed":true})", R"({"consumed":false})", "not json", "{}"}));
    requests.trophies.Serve(RequestStatus::SUCCESS, Trophies({"ext-1", ""}));
    requests.oauth.Serve(RequestStatus::SUCCESS, std::string("account-1"));
    Open();
    // ASSERT and not EXPECT, as the next check reads the first recorded call and would throw if
    // there were none.
    ASSERT_EQ(requests.trophyAmount.request.CallCount(), 1U);
    // Promotion trophies count too.
    EXPECT_FALSE(std::get<0>(requests.trophyAmount.request.Calls().at(0).arguments));
    EXPECT_EQ(TextAt(kProfile + "TeamNameText"), "Lions");
    EXPECT_EQ(TextAt(kProfile + "TrophiesText"), "7");
    EXPECT_TRUE(Shown(kProfile + "ExternalItems"));
    // The consumed item is left out. The one marked as not consumed, the text that is no JSON and
    // the object without the field make three, and the trophy with an external id makes four. That
    // the league position below is also 4 is a coincidence of the served values.
    EXPECT_EQ(TextAt(kProfile + "ExternalItems/Text"), "4");
    EXPECT_EQ(TextAt(kContent + "LeagueWidget/PositionText"), "4");
    EXPECT_EQ(TextAt(kContent + "LeagueWidget/LeagueNameText"), ladder.front().LeagueName().value_or("<unnamed>"));

    // One status for each request that a row may vary; `filled` tells whether the group as a whole
    // still counts as answered, in which case both buttons show the row's values.
    struct Case {
        const char* name;
        Served<std::int32_t>* rank;
        RequestStatus rankStatus;
        RequestStatus nameStatus;
        RequestStatus leaderboardStatus;
        RequestStatus tokensStatus;
        RequestStatus oauthStatus;
        bool filled;
    };
    const RequestStatus ok = RequestStatus::SUCCESS;
    const RequestStatus failed(RequestStatusCode::HttpInternalServerError);
    const RequestStatus notFound(RequestStatusCode::NotFound);
    const RequestStatus onboarding(RequestStatusCode::IsOnboarding);
    // What is tolerated depends on the request as well as on the code. NotFound is accepted for
    // the rank, the tokens and the account but not for the leaderboard, which in turn accepts
    // IsOnboarding. The last row is there to catch a rule that tolerates NotFound everywhere.
    const std::vector<Case> cases{
        {"no rank yet", &requests.leagueRank, notFound, ok, ok, ok, ok, true},
        {"an onboarding leaderboard", &requests.leagueRank, ok, ok, onboarding, ok, ok, true},
        {"no tokens and no account", &requests.leagueRank, ok, ok, ok, notFound, notFound, true},
        {"the team name fails", &requests.leagueRank, ok, failed, ok, ok, ok, false},
        {"the rank fails", &requests.leagueRank, failed, ok, ok, ok, ok, false},
        {"the leaderboard is not found", &requests.leagueRank, ok, ok, notFound, ok, ok, false},
    };
    // The name the profile button should be showing, which is the one from the last refresh that
    // filled it.
    std::string shownName = "Lions";
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Differs from row to row, so a name kept from an earlier row can be told from the one
        // just served.
        const std::string name = std::string("Team ") + row.name;
        requests.teamName.Serve(row.nameStatus, name);
        // The value 9 goes along even with NotFound, and in the first row the button does show it:
        // a tolerated answer is used with the value it carries. In the rows that are not filled,
        // the 4 from before must stay.
        row.rank->Serve(row.rankStatus, 9);
        requests.leaderboard.Serve(row.leaderboardStatus);
        requests.externalTokens.Serve(row.tokensStatus, ExternalItems({"{}"}));
        requests.oauth.Serve(row.oauthStatus, std::string("account-1"));
        const std::size_t before = policy.Calls().size();
        controller->ForceNextUpdate();
        Refresh();
        if (row.filled) shownName = name;
        EXPECT_EQ(TextAt(kProfile + "TeamNameText"), shownName);
        EXPECT_EQ(TextAt(kContent + "LeagueWidget/PositionText"), row.filled ? "9" : "4");
        // Holds for the rows that fail as well: this group keeps its failures to itself, and the
        // only sign of them is that the buttons do not change.
        for (std::size_t i = before; i < policy.Calls().size(); ++i) EXPECT_TRUE(policy.Calls()[i].status.IsSuccess());
        requests.leagueRank.Serve(ok, 4);
        // A row that was not filled has left "Lions" and 4 on the buttons, so there is nothing to
        // undo. The other statuses need no reset, since every row serves its own before it
        // refreshes.
        if (!row.filled) continue;
        // Back to the first answers so that the next row starts from them.
        requests.teamName.Serve(ok, std::string("Lions"));
        shownName = "Lions";
        controller->ForceNextUpdate();
        Refresh();
    }
}

// The opponent of the next match: its trophies on every full refresh; its
// line-up once analysed (set up once per opponent), else the emblem's flare
// while the analysis runs and its glow once it can be claimed.
TEST_F(HomeScreenTest, TheOpponentShowsItsLineupOnceAnalysedAndTheEmblemFlareOrGlowBefore) {
    ASSERT_NE(controller, nullptr);
    const std::string match = kContent + "RegularContent/UpcomingMatchWidget/";
    struct Case {
        const char* name;
        AnalysisState analysis;
        std::string opponent;
        // How many line-up requests the row's refresh should send: one when an analysed opponent
        // is met for the first time, none otherwise.
        std::size_t lineupRequests;
        bool flare;
        bool glow;
    };
    // The rows build on each other and must keep their order: the fourth expects no request
    // because the third has already set up the line-up for "t1", and the fifth asks again only
    // because the opponent changes to "t2".
    const std::vector<Case> cases{
        {"not analysed", AnalysisState::NOT_STARTED, "t1", 0, false, false},
        {"analysis running", AnalysisState::IN_PROGRESS, "t1", 0, true, false},
        {"claimable", AnalysisState::CLAIMABLE, "t1", 1, false, false},
        {"claimed, the same opponent", AnalysisState::CLAIMED, "t1", 0, false, false},
        {"claimed, another opponent", AnalysisState::CLAIMED, "t2", 1, false, false},
    };
    requests.opponentTrophies.Serve(RequestStatus::SUCCESS, Trophies({"ext-1"}));
    requests.tactic.Serve(RequestStatus::SUCCESS, HomeScreenRequests::Formation::FORMATION_442);
    Open();
    auto* lineup = test_kit::engine::FindComponent<views::home::UpcomingMatchOpponentLineup>(engine.Engine(),
                                                                                            match + "OpponentLineup");
    ASSERT_NE(lineup, nullptr);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        requests.upcomingMatch.Serve(RequestStatus::SUCCESS,
                                     Match(DateTime::UtcNow() + TimeSpan::FromHours(5), row.analysis, row.opponent));
        // Noted before each refresh, since the counts grow over the rows and only the difference
        // belongs to this one.
        const std::size_t tactics = requests.tactic.request.CallCount();
        const std::size_t trophies = requests.opponentTrophies.request.CallCount();
        controller->ForceNextUpdate();
        Refresh();
        // One per full refresh, whatever the state of the analysis and even for an opponent
        // already shown. Only the line-up is kept from one refresh to the next.
        EXPECT_EQ(requests.opponentTrophies.request.CallCount(), trophies + 1);
        EXPECT_EQ(std::get<0>(requests.opponentTrophies.request.Calls().back().arguments), row.opponent);
        EXPECT_EQ(requests.tactic.request.CallCount() - tactics, row.lineupRequests);
        // The last recorded call belongs to this row only if the row sent one. In the first rows
        // there may be no call at all, and in the fourth the last one stems from the row before.
        if (row.lineupRequests > 0) {
            EXPECT_EQ(std::get<0>(requests.tactic.request.Calls().back().arguments), row.opponent);
            EXPECT_EQ(std::get<0>(requests.players.request.Calls().back().arguments), row.opponent);
            EXPECT_EQ(std::get<0>(requests.jersey.request.Calls().back().arguments), row.opponent);
            EXPECT_EQ(std::get<0>(requests.opponentEmblem.request.Calls().back().arguments), row.opponent);
        }
        const bool analysed = row.analysis == AnalysisState::CLAIMABLE || row.analysis == AnalysisState::CLAIMED;
        // An opponent that is not analysed must leave the id empty, since a remembered id would
        // make the view take the line-up as set up already.
        EXPECT_EQ(lineup->IsSetupFor, analysed ? row.opponent : "");
        EXPECT_EQ(Shown(match + "EmblemFlare"), row.flare);
        EXPECT_EQ(Shown(match + "EmblemGlow"), row.glow);
    }
}

// An analysed opponent's eleven stand on the scene's pitch, one locked token
// a slot with the player's record, the bench without tokens; the pitch hides
// for a match whose opponent is not analysed.
TEST_F(HomeScreenTest, TheAnalysedOpponentsElevenStandOnTheScenesPitch) {
    ASSERT_NE(controller, nullptr);
    using FormationSlot = ::Enum::Services::Player::FormationSlot;
    const std::string lineupPath = kContent + "RegularContent/UpcomingMatchWidget/OpponentLineup/";
    const client_data::player::containers::PlayerContainerConfigs configs(
        test_kit::player_data::TranslationMap({}), test_kit::player_data::ContainerPlayerConfig(),
        test_kit::player_data::FortnightLeague());
    // The id serves as the player's GUID too, which the loop below uses to match tokens to
    // players.
    const auto player = [&](const std::string& id, FormationSlot slot) {
        auto record = test_kit::player_data::Player(id, "t1", "Ann", id);
        test_kit::player_data::GiveSkills(*record, 50);
        record->FormationSlot = slot;
        return client_data::player::containers::PlayerDataContainer(configs, record, 1.0F, false, {});
    };
    // The slots of the formation that is served below as the opponent's tactic. Both must name the
    // same formation, or the players would stand in slots the pitch does not have.
    const auto slots = network::rules::PlayerUtils::GetFormationSlots(HomeScreenRequests::Formation::FORMATION_442);
    ASSERT_EQ(slots.size(), 11U);
    HomeScreenRequests::PlayerList players;
    // Player "p" + i gets slots[i], so the index of a token gives both the player and the slot it
    // is expected to have.
    for (std::size_t i = 0; i < slots.size(); ++i) players.push_back(player("p" + std::to_string(i), slots[i]));
    // The twelfth player is on the bench. The check for eleven tokens further down would fail if
    // the view made one for each player instead of one for each slot.
    players.push_back(player("sub", FormationSlot::BENCH));
    requests.tactic.Serve(RequestStatus::SUCCESS, HomeScreenRequests::Formation::FORMATION_442);
    requests.players.Serve(RequestStatus::SUCCESS, players);
    Open();
    EXPECT_FALSE(Shown(lineupPath + "Board")) << "no match yet";

    requests.upcomingMatch.Serve(RequestStatus::SUCCESS,
                                 Match(DateTime::UtcNow() + TimeSpan::FromHours(5), AnalysisState::CLAIMED, "t1"));
    // The opening refresh has just run with an empty match, so the new one is read only if the
    // refresh is forced.
    controller->ForceNextUpdate();
    Refresh();
    ASSERT_TRUE(Shown(lineupPath + "Board"));
    const auto* board = test_kit::engine::FindComponent<views::team::formation::PlayerFormationRoot>(
        engine.Engine(), lineupPath + "Board");
    ASSERT_NE(board, nullptr);
    const auto* lineup = test_kit::engine::FindComponent<views::home::UpcomingMatchOpponentLineup>(
        engine.Engine(), kContent + "RegularContent/UpcomingMatchWidget/OpponentLineup");
    ASSERT_NE(lineup, nullptr);
    // ASSERT, because the loop below indexes this list up to the number of slots.
    ASSERT_EQ(lineup->draggablePlayers.size(), 11U);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(i);
        const views::team::draggable::DraggablePlayer* token = lineup->draggablePlayers[i].Get();
        ASSERT_NE(token, nullptr);
        EXPECT_TRUE(token->Object().IsActiveInHierarchy());
        // The token type is the one used for dragging players about; on this pitch it is for
        // display only and must stay locked.
        EXPECT_FALSE(token->IsDraggable);
        ASSERT_NE(token->PlayerData(), nullptr);
        EXPECT_EQ(token->PlayerData()->GUID(), "p" + std::to_string(i));
        const auto* slot = token->CurrentPlayerSlot();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->TeamFormationSlot(), slots[i]);
        // Checks the scene's hierarchy besides the token's own idea of its slot, as the two could
        // disagree if a token were assigned but not moved.
        EXPECT_EQ(token->Object().Parent(), &slot->DraggableRoot());
        // On the scene's pitch, not elsewhere.
        const engine::SceneObject* above = token->Object().Parent();
        while (above != nullptr && above != &board->Object()) above = above->Parent();
        // The walk upwards ends at the board or, if the token hangs somewhere else, at null, which
        // makes this comparison fail.
        EXPECT_EQ(above, &board->Object());
    }

    // A different opponent that has not been analysed. The line-up of "t1" must not stay visible
    // next to it.
    requests.upcomingMatch.Serve(RequestStatus::SUCCESS,
                                 Match(DateTime::UtcNow() + TimeSpan::FromHours(5), AnalysisState::NOT_STARTED, "t2"));
    controller->ForceNextUpdate();
    Refresh();
    EXPECT_FALSE(Shown(lineupPath + "Board"));
}

// A mission of one level of `need`, `count` reached; its reward claimed or not.
client_data::rewards::records::RewardTrackDataContainer Mission(std::string id, std::uint32_t need, std::uint32_t count,
                                                                bool claimed) {
    using client_data::rewards::records::RewardTrackDataContainer;
    const RewardTrackDataContainer::Configs config{test_kit::player_data::TranslationMap({}),
                                                   test_kit::rules::AccountRounding(2, 1)};
    test_kit::reward_data::TrackedLevelValues level;
    // Marks the level's reward, index 0, as still to be claimed. Together with the count this
    // decides the state: 1 of 1 unclaimed is REWARD_AVAILABLE, 1 of 3 is IN_PROGRESS, and 1 of 1
    // with nothing left to claim is COMPLETED.
    if (!claimed) level.unclaimed = {0};
    return RewardTrackDataContainer(
        config, test_kit::reward_data::TrackDefinition("mission", {{.need = need, .rewards = {{.amount = 40}}}}),
        test_kit::reward_data::TrackRecord({.identifier = std::move(id), .count = count, .levels = {level}}), 1.0,
        std::nullopt, std::nullopt, std::nullopt);
}

std::vector<client_data::rewards::records::RewardTrackActivationSetDataContainer> MissionSet(
    const std::vector<client_data::rewards::records::RewardTrackDataContainer>& missions) {
    using client_data::rewards::records::RewardTrackActivationSetDataContainer;
    // The list always holds exactly one set, even when `missions` is empty. "No missions" in the
    // test thus means an empty set, while an answer without a list is tried separately with
    // NotFound.
    auto config = std::make_shared<::Config::RewardTrackActivationSet>();
    config->Identifier = "daily";
    config->Name = test_kit::player_data::Link("sets/daily");
    RewardTrackActivationSetDataContainer set({test_kit::player_data::TranslationMap({}), nullptr}, config);
    for (const auto& mission : missions) set.RewardTracks()->push_back(mission);
    return {set};
}

// The missions button: the completed count of all, or the claim look when a
// reward waits, which a tutorial loop other than the missions' keeps away; a
// mission not seen yet switches the home badge on.
TEST_F(HomeScreenTest, TheMissionsButtonCountsMissionsAndShowsTheClaimLookOnlyOutsideOtherTutorialLoops) {
    ASSERT_NE(controller, nullptr);
    using client_data::onboarding::TutorialLoopType;
    using LoopState = ::Enum::Services::GameAccount::TutorialLoopState;
    // The plain fixture has no tutorial or badge manager, so this test adds them, and does so
    // before Open so that they are there for the first refresh.
    auto& tutorials = *managers.AddComponent<guided_content::tutorial::TutorialManager>();
    auto& badges = *managers.AddComponent<guided_content::badges::NotificationManager>();
    const auto available = Mission("available", 1, 1, false);
    const auto running = Mission("running", 3, 1, false);
    const auto done = Mission("done", 1, 1, true);
    // The rows below only make sense if the three missions are in these states, so a mistake in
    // the helper ends the test here.
    ASSERT_EQ(available.State(), client_data::rewards::records::RewardState::REWARD_AVAILABLE);
    ASSERT_EQ(running.State(), client_data::rewards::records::RewardState::IN_PROGRESS);
    ASSERT_EQ(done.State(), client_data::rewards::records::RewardState::COMPLETED);
    const std::string missions = kContent + "MissionsButton/";
    const auto progress = [](int completed, int total) {
        return toolkit::basics::StringExtensions::InsertParameters(
            shell::localization::LocalizationManager::Term("missions/mission_progress"),
            {std::to_string(completed), std::to_string(total)});
    };
    struct Case {
        const char* name;
        std::vector<client_data::rewards::records::RewardTrackDataContainer> missions;
        // The tutorial loop that is active during the row, or no value for none.
        std::optional<TutorialLoopType> loop;
        std::string text;
        bool claimLook;
    };
    // Only claimed missions count as completed. In the row with another loop the single mission
    // has reached its goal but waits for its claim, so the button reads 0 of 1 and not 1 of 1.
    const std::vector<Case> cases{
        {"no missions", {}, std::nullopt, progress(0, 0), false},
        {"one done of two", {done, running}, std::nullopt, progress(1, 2), false},
        {"a reward waits", {done, available}, std::nullopt,
         shell::localization::LocalizationManager::Term("reward/claim_reward"), true},
        {"a reward waits in another loop", {available}, TutorialLoopType::EXPLAIN_HOME, progress(0, 1), false},
        {"a reward waits in the missions loop", {available}, TutorialLoopType::EXPLAIN_MISSIONS,
         shell::localization::LocalizationManager::Term("reward/claim_reward"), true},
    };
    // The ids of the missions used in the rows, stored before Open. This keeps the home badge off
    // during the rows, so that the mission "new" at the end is what switches it on.
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::SEEN_MISSIONS(),
                                       PreferenceIdentifiers::TextList{"available", "running", "done"});
    Open();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        for (const TutorialLoopType type : {TutorialLoopType::EXPLAIN_HOME, TutorialLoopType::EXPLAIN_MISSIONS}) {
            // Both loops are set in each row, which turns off the one the row before may have
            // forced on. For a row without a loop the comparison is false for both types.
            tutorials.SetupState(type, row.loop == type ? LoopState::FORCED_ACTIVE : LoopState::INACTIVE, false, 0);
        }
        requests.missions.Serve(RequestStatus::SUCCESS, MissionSet(row.missions));
        // No ForceNextUpdate here: the missions are read in a refresh that is not due as well,
        // which is why the button follows each newly served set.
        Refresh();
        EXPECT_EQ(TextAt(missions + "AccomplishedText"), row.text);
        EXPECT_EQ(Shown(missions + "ClaimGradient"), row.claimLook);
    }
    const auto* badge = badges.FindConnection(framework::core::identifiers::NotificationIdentifiers::Home::MISSION());
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->IsActive());
    // A missing list is an empty one; a new mission is not seen yet.
    requests.missions.Serve(RequestStatus(RequestStatusCode::NotFound));
    Refresh();
    // The row before left the claim text on the button, so the text 0 of 0 shows that the answer
    // was taken as an empty list and the widget did not simply keep its contents.
    EXPECT_EQ(TextAt(missions + "AccomplishedText"), progress(0, 0));
    requests.missions.Serve(RequestStatus::SUCCESS, MissionSet({Mission("new", 3, 0, false)}));
    Refresh();
    EXPECT_TRUE(badge->IsActive());
    for (const auto& call : policy.Calls()) EXPECT_TRUE(call.status.IsSuccess() || call.status.Code() == RequestStatusCode::NotFound);
}

// The next qualification match opens as a popup with its id, after the start
// event numbered by the rounds already claimed.
TEST_F(HomeScreenTest, PlayingAQualificationMatchOpensItAsAPopupWithItsIdAndLogsTheStart) {
    ASSERT_NE(controller, nullptr);
    using S = QualificationRoundState;
    // With one round claimed and the next one current, the start event gets the number 2, the
    // claimed rounds plus one.
    auto rounds = std::make_shared<std::vector<QualificationRoundDataContainer>>();
    for (const S state : {S::FINISHED_AND_CLAIMED, S::CURRENT, S::FUTURE}) rounds->push_back(Round(state));
    requests.rounds.Serve(RequestStatus::SUCCESS, rounds);
    requests.nextQualificationMatch.Serve(RequestStatus::SUCCESS, std::string("q-match-2"));
    Open();
    const std::size_t eventsBefore = analytics.Events().size();
    const std::size_t stackBefore = screens.transitions.Stack().size();
    // Called directly and not by a tap, since the request, the event and the popup are the subject
    // here and not the button.
    controller->PlayQualificationMatch();
    // Opening waits for the match id, so the request has to be answered before there is a
    // transition to wait for.
    Deliver();
    ASSERT_TRUE(engine.RunUntil([&] { return !screens.transitions.IsInTransition(); }));
    ASSERT_EQ(analytics.Events().size(), eventsBefore + 1);
    EXPECT_EQ(analytics.Events().back().name, "start_qualification_2");
    // Opened over the home screen, which stays below it.
    const auto& stack = screens.transitions.Stack();
    // ASSERT, because the next line reads the entry below the top and needs at least two of them.
    ASSERT_EQ(stack.size(), stackBefore + 1);
    EXPECT_EQ(stack[stack.size() - 2].sceneType, SceneType::HOME);
    const auto* top = &stack.back();
    EXPECT_EQ(top->sceneType, SceneType::UPCOMING_MATCH);
    ASSERT_NE(top->dataContext, nullptr);
    // The id comes from the request's answer and reaches the opened screen through the data
    // context, so this ties the two ends together.
    EXPECT_EQ(top->dataContext->ID(), "q-match-2");

    // A failed request goes through the policy and opens nothing.
    screens.transitions.TransitionToScene(SceneType::HOME);
    // Back to the home screen for the second half. Deliver runs in the wait because the home
    // screen may send requests again as it comes up.
    ASSERT_TRUE(engine.RunUntil([&] {
        Deliver();
        return !screens.transitions.IsInTransition();
    }));
    ASSERT_EQ(screens.transitions.CurrentSceneType(), SceneType::HOME);
    requests.nextQualificationMatch.Serve(RequestStatus(RequestStatusCode::HttpInternalServerError));
    const std::size_t events = analytics.Events().size();
    controller->PlayQualificationMatch();
    Deliver();
    ASSERT_TRUE(engine.RunUntil([&] { return !screens.transitions.IsInTransition(); }));
    // No start event for a match that never opened, which means that the event is logged only once
    // the request has succeeded.
    EXPECT_EQ(analytics.Events().size(), events);
    EXPECT_EQ(screens.transitions.CurrentSceneType(), SceneType::HOME);
    ASSERT_FALSE(policy.Calls().empty());
    // The request is the last one answered, so its status is the last the policy has seen. Unlike
    // the requests of the details group, this one answers a user's action and is handled.
    EXPECT_EQ(policy.Calls().back().status.Code(), RequestStatusCode::HttpInternalServerError);
}

// ---- tutorial steps -----------------------------------------------------------

class HomeTutorialTest : public HomeScreenTest {
public:
    using TutorialLoopType = guided_content::tutorial::TutorialLoopType;
    using Identifier = framework::core::identifiers::UniqueIdentifier<>;
    using LoopState = guided_content::tutorial::TutorialLoopState;

    // Runs after the base constructor has loaded the home scene. The two bars are loaded in
    // addition because several steps point at buttons in them, and a target in a scene that is not
    // loaded could not be found.
    HomeTutorialTest() {
        for (const auto& [name, builder] : {std::pair<const char*, void (*)(engine::Scene&)>{
                                                "BOTTOM_BAR", shell::bars::BuildBottomBarScene},
                                            {"TOP_BAR", shell::top_bar::BuildTopBarScene}}) {
            engine.Engine().RegisterScene(name, builder);
            const auto load = engine.Engine().LoadSceneAdditive(name);
            EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        }
        // Gives every loop type a state, switched off. ActivateOnly can then go through all of
        // them and find the loop that owns a step, and no loop is active until a test asks for
        // one.
        for (const TutorialLoopType type : ::Enum::Services::GameAccount::TutorialLoopTypeExtensions::Values) {
            tutorials.SetupState(type, LoopState::INACTIVE, false, 0);
        }
    }
    // A destructor's body runs before the members and the base class are destroyed, so the
    // highlighter drops its callbacks while the scenes and the controller they may refer to still
    // exist.
    ~HomeTutorialTest() override { highlighter.CloseAndResetCallbacks(); }

    // Only the loop of `step` is active, at that step.
    void ActivateOnly(const Identifier& step) {
        // Switches off every loop before turning one on, so that a step left active by an earlier
        // row cannot compete for the highlighter.
        for (auto* loop : tutorials.GetTutorialStates()) {
            loop->SetAvailability(LoopState::INACTIVE);
            loop->Deactivate();
        }
        guided_content::tutorial::TutorialState* loop = nullptr;
        // Finds the loop by one of its steps, so callers need not know which loop a step belongs
        // to. When this fails, only the helper ends and the test goes on with no active loop.
        ASSERT_TRUE(tutorials.TryGetTutorialState(step, loop));
        loop->SetAvailability(LoopState::FORCED_ACTIVE);
        loop->Activate();
        // The index selects the step within its loop; Activate alone says nothing about which step
        // is wanted.
        loop->SubStateIndex = loop->GetIndexOfSubState(step);
    }
    void RefreshTutorial() {
        // Tells the controller to look at the tutorial again without refreshing the whole screen.
        // Deliver answers what a step may ask for, such as the team name of the home step, and the
        // frames give the highlighter time to appear.
        controller->TriggerTutorialStateRefresh();
        Deliver();
        engine.RunFrames(3);
    }
    // The highlighter is an object of the base scene and not of HOME, so its path has no scene
    // name in front and Shown is not used for it.
    bool BaseShown(const std::string& path) {
        const engine::SceneObject* object = engine.BaseScene().Find(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    std::string BaseText(const std::string& path) {
        const engine::SceneObject* object = engine.BaseScene().Find(path);
        const auto* text = object != nullptr ? object->GetComponent<engine::TextLabel>() : nullptr;
        return text != nullptr ? text->Text() : std::string("<none>");
    }
    // Looks at the highlighter first, so that a text still held by the label of a closed overlay
    // is not taken for a tooltip on show.
    std::string Tooltip() {
        return highlighter.IsHighlighting() ? BaseText("Highlighter/Overlay/Tooltip/Text") : std::string("<none>");
    }
    // The cut-out's frame lies around `target`.
    void ExpectCutOutAround(engine::SceneObject& target) {
        ASSERT_TRUE(BaseShown("Highlighter/Overlay/Frame"));
        // The frame consists of four pieces around the hole, and each piece is looked up by its
        // name and measured in world coordinates, the same ones used for the target.
        const auto edge = [this](const std::string& name) {
            return engine::LayoutRect::On(*engine.BaseScene().Find("Highlighter/Overlay/Frame/" + name)).WorldRect();
        };
        // The middle of the frame's outer edges: with the left piece starting at 100 and the right
        // one ending at 300, x is 200. Only the centre is compared with the target's, within one
        // unit, so the margin around the target may change without breaking this.
        const engine::Vector2 around{(edge("Left").x + edge("Right").XMax()) / 2,
                                     (edge("Bottom").y + edge("Top").YMax()) / 2};
        const engine::Vector2 centre = engine::LayoutRect::On(target).WorldRect().Center();
        EXPECT_NEAR(around.x, centre.x, 1.0F);
        EXPECT_NEAR(around.y, centre.y, 1.0F);
    }
    static std::string Term(const std::string& key) { return shell::localization::LocalizationManager::Term(key); }

    // Being members of the derived class, the tutorial manager and the highlighter are created
    // after the home scene has been loaded, but before this class's constructor body loads the
    // bars and sets up the loops.
    guided_content::tutorial::TutorialManager& tutorials =
        *managers.AddComponent<guided_content::tutorial::TutorialManager>();
    guided_content::tutorial::Highlighter& highlighter =
        *engine.BaseScene().CreateObject("Highlighter").AddComponent<guided_content::tutorial::Highlighter>();
};

// Each home step points at its target with its tooltip and header; a step
// whose target is a registered object waits for it.
TEST_F(HomeTutorialTest, EachStepHighlightsItsTargetWithItsTooltipAndHeader) {
    ASSERT_NE(controller, nullptr);
    using T = framework::core::identifiers::TutorialStateIdentifiers;
    const std::string bar = "BOTTOM_BAR:Root/Bar/";
    struct Case {
        const Identifier& step;
        std::string target;
        const char* tooltip;
        // An empty text means that the step's tooltip has no header, and the test then expects the
        // header object to be hidden.
        const char* header;
    };
    // The paths lead into three scenes: the home screen, the bottom bar and the top bar. Several
    // loops share a target and a tooltip, so each row activates its own step to show that this
    // very step is wired up. As the trace prints the tooltip key, rows with the same key look
    // alike in a failure message.
    const std::vector<Case> cases{
        {T::ExplainTeamPreparation::Optional::GO_TO_PREPARATION(), kContent + "PreparationBarRoot",
         "tutorial/new/explain_home/preparation", "general/preparation"},
        {T::PerformTeamTraining::Optional::GO_TO_CLUB(), bar + "CLUB", "tutorial/perform_team_training/go_to_club", ""},
        {T::StartQualificationMatch::Optional::GO_TO_UPCOMING_MATCH(), kContent + "QualificationPlayButton",
         "tutorial/new/start_first_match/press_play", "tutorial/new/start_first_match/press_play_header"},
        {T::ExplainTeamLineup::Optional::GO_TO_TEAM(), bar + "TEAM", "tutorial/new/explain_lineup/go_to_lineup",
         "team/lineup"},
        {T::AnalyzePlayer::Optional::GO_TO_TEAM(), bar + "TEAM", "tutorial/analyze_player/go_to_squad", ""},
        {T::ClaimSpecialAbility::Optional::GO_TO_TEAM(), bar + "TEAM", "tutorial/analyze_player/go_to_squad", ""},
        {T::ExplainTeamLineupContinued::Optional::GO_TO_TEAM(), bar + "TEAM", "tutorial/analyze_player/go_to_squad", ""},
        {T::ExplainBoostEnergy::Optional::GO_TO_TEAM(), bar + "TEAM", "tutorial/analyze_player/go_to_squad", ""},
        {T::ExplainPromotion::CLAIM_PROMOTION(), kContent + "QualificationPlayButton", "league/promoted", ""},
        {T::ExplainPromotion::LEAGUE_WIDGET(), kContent + "LeagueWidget", "tutorial/new/explain_league/league_widget",
         "general/league"},
        {T::ExplainPromotion::NEXT_OPPONENT(), kContent + "RegularContent/UpcomingMatchWidget",
         "tutorial/new/explain_league/next_opponent", "general/league"},
        {T::ClaimStartPack::Optional::GO_TO_SHOP(), bar + "SHOP", "tutorial/new/starter_pack/go_to_shop", ""},
        {T::OpenStartPack::Optional::GO_TO_INVENTORY(), "TOP_BAR:Root/Bar/InventoryButton",
         "tutorial/explain_inventory/go_to_inventory", ""},
        {T::ExplainMissions::Optional::GO_TO_MISSIONS(), kContent + "MissionsButton",
         "tutorial/new/explain_missions/go_to_missions", "general/missions"},
        {T::SignAcademyPlayer::Optional::GO_TO_CLUB(), bar + "CLUB", "tutorial/sign_academy_player/go_to_club", ""},
        {T::ExplainTransfer::Optional::GO_TO_CLUB(), bar + "CLUB", "tutorial/explain_transfer/go_to_club", ""},
        {T::QueueChallengeMatch::Optional::GO_TO_CHALLENGE(), kContent + "ChallengeButton",
         "tutorial/queue_challenge_match/go_to_challenge", ""},
        {T::UpgradeArena::Optional::GO_TO_CLUB(), bar + "CLUB", "tutorial/upgrade_arena/go_to_club", ""},
        {T::ExplainInventory::Optional::GO_TO_INVENTORY(), "TOP_BAR:Root/Bar/InventoryButton",
         "tutorial/explain_inventory/go_to_inventory", ""},
    };
    // A league user with a match: the league button registered, the match widget shown.
    requests.upcomingMatch.Serve(RequestStatus::SUCCESS, Match(DateTime::UtcNow() + TimeSpan::FromHours(5)));
    Open();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.tooltip);
        // Goes by the row's step alone, so the rows do not depend on each other and can be put in
        // any order.
        ActivateOnly(row.step);
        RefreshTutorial();
        ASSERT_TRUE(highlighter.IsHighlighting());
        EXPECT_EQ(Tooltip(), Term(row.tooltip));
        const bool header = *row.header != '\0';
        EXPECT_EQ(BaseShown("Highlighter/Overlay/Tooltip/Header"), header);
        if (header) {
            EXPECT_EQ(BaseText("Highlighter/Overlay/Tooltip/Header/Text"), Term(row.header));
        }
        engine::SceneObject* target = test_kit::engine::Find(engine.Engine(), row.target);
        ASSERT_NE(target, nullptr);
        // The play button is hidden for a user who is not in qualification, so its rows check only
        // the texts. A hidden target has no meaningful place on the screen to compare with.
        if (target->IsActiveInHierarchy()) ExpectCutOutAround(*target);
        // Closes the highlight, so that the check at the start of the next row cannot be met by
        // what this row has left open.
        highlighter.CloseAndResetCallbacks();
    }
}

TEST_F(HomeTutorialTest, WithoutAnActiveLoopNothingIsHighlightedAndNothingAsked) {
    ASSERT_NE(controller, nullptr);
    Open();
    // The opening refresh asks for the team name too, for the profile button, so only requests
    // after this point can come from the tutorial. The home step is the one that would ask for it.
    const std::size_t names = requests.teamName.request.CallCount();
    RefreshTutorial();
    EXPECT_FALSE(highlighter.IsHighlighting());
    EXPECT_EQ(requests.teamName.request.CallCount(), names);
}

// The first match's step waits until the screen is in qualification, where
// the play button is registered for it.
TEST_F(HomeTutorialTest, TheSecondMatchStepWaitsForThePlayButtonsRegistration) {
    ASSERT_NE(controller, nullptr);
    using T = framework::core::identifiers::TutorialStateIdentifiers;
    Open();
    ActivateOnly(T::SelectMatchCard::Optional::GO_TO_UPCOMING_MATCH());
    RefreshTutorial();
    // The step is active and was refreshed, yet nothing shows, because its target has not been
    // registered while the user is not in qualification.
    EXPECT_FALSE(highlighter.IsHighlighting());

    const auto ladder = views::league::LeagueViewsTest::Ladder({{"A", 2}, {"Q", 0}}, true);
    requests.league.Serve(RequestStatus::SUCCESS, ladder.back());
    auto rounds = std::make_shared<std::vector<QualificationRoundDataContainer>>();
    for (const auto state : {QualificationRoundState::FINISHED_AND_CLAIMED, QualificationRoundState::CURRENT}) {
        rounds->push_back(Round(state));
    }
    requests.rounds.Serve(RequestStatus::SUCCESS, rounds);
    controller->ForceNextUpdate();
    Refresh();
    // There is no RefreshTutorial here. The step has been waiting since its activation, and the
    // refresh that shows the play button is enough to bring up the highlight within a few frames.
    engine.RunFrames(3);
    ASSERT_TRUE(highlighter.IsHighlighting());
    EXPECT_EQ(Tooltip(), Term("tutorial/new/start_second_match/press_play"));
    EXPECT_EQ(BaseText("Highlighter/Overlay/Tooltip/Header/Text"), Term("tutorial/new/start_second_match/the_final_header"));
    ExpectCutOutAround(*test_kit::engine::Find(engine.Engine(), kContent + "QualificationPlayButton"));
}

// The home step: the club text with its two emphasised inserts and the
// introduction, the header with the team's name in upper case, the start
// button and the skip button.
TEST_F(HomeTutorialTest, TheHomeStepShowsTheClubTextAndTheTeamNameInUpperCase) {
    ASSERT_NE(controller, nullptr);
    using T = framework::core::identifiers::TutorialStateIdentifiers;
    // Written in mixed case, so that the header check below can tell a name turned into upper case
    // from one passed on unchanged.
    requests.teamName.Serve(RequestStatus::SUCCESS, std::string("Lions fc"));
    Open();
    ActivateOnly(T::ExplainHome::HOME_GENERIC());
    RefreshTutorial();
    ASSERT_TRUE(highlighter.IsHighlighting());
    using toolkit::basics::StringExtensions;
    // Builds the expected text from the same terms as the screen, so the test does not depend on
    // the wording in any language. The <nobr> tags keep each emphasised term on one line with its
    // icon, and the order of the inserts has to follow the parameters of the club text.
    const std::string club = StringExtensions::InsertParameters(
        Term("tutorial/new/explain_home/club"),
        std::vector<std::string>{"<style=\"Bold (700)\"><nobr>" + Term("general/skill_level") +
                                     " <sprite name=\"Star overall\"></nobr></style>",
                                 "<style=\"Bold (700)\"><nobr>" + Term("general/trophies") +
                                     " <sprite name=\"Trophy\"></nobr></style>"});
    EXPECT_EQ(Tooltip(), club + "\n\n" + Term("tutorial/new/explain_home/intro"));
    EXPECT_EQ(BaseText("Highlighter/Overlay/Tooltip/Header/Text"),
              StringExtensions::InsertParameters(Term("tutorial/explain_home/home_generic_header"),
                                                 std::vector<std::string>{"LIONS FC"}));
    EXPECT_TRUE(BaseShown("Highlighter/Overlay/Tooltip/Buttons/SkipButton"));
    EXPECT_EQ(BaseText("Highlighter/Overlay/Tooltip/Buttons/Button/Label"), Term("tutorial/start_onboarding"));
    // This step points at the whole team area and not only at the profile button inside it, which
    // matches a text about both skill level and trophies.
    ExpectCutOutAround(*test_kit::engine::Find(engine.Engine(), kContent + "TeamHighlightRoot"));
    highlighter.CloseAndResetCallbacks();

    // Without a name nothing shows, as the request failed.
    requests.teamName.Serve(RequestStatus(RequestStatusCode::HttpInternalServerError));
    // Activates the step anew after the highlight was closed. The name is the only answer that has
    // changed, so its failure is what keeps the highlight away.
    ActivateOnly(T::ExplainHome::HOME_GENERIC());
    RefreshTutorial();
    EXPECT_FALSE(highlighter.IsHighlighting());
}

TEST(HomeDataControllerTest, AScreenIsTallEnoughUpToHalfAsWideAsHigh) {
    // The arguments are width and height, and the limit is included: 540 / 1080 is exactly 0.5 and
    // counts as tall enough, 500 / 1080 is about 0.46 and passes, and 600 / 1080 is about 0.56 and
    // does not. The function is static, so neither engine nor scene is needed.
    EXPECT_TRUE(HomeDataController::TallEnoughScreen(540.0F, 1080.0F));
    EXPECT_TRUE(HomeDataController::TallEnoughScreen(500.0F, 1080.0F));
    EXPECT_FALSE(HomeDataController::TallEnoughScreen(600.0F, 1080.0F));
}

}  // namespace
}  // namespace game::screens::home::test
