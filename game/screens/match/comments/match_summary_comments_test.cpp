// The comments block of the match summary on a headless engine, reading a
// signed-in account's world on the local service through the data layer:
// each case stores the played match it shows in the world first (the user
// at home against a seeded bot). The block's scene is made by hand: the
// panel and four rows. The central status policy is a recording one.

#include "game/screens/match/comments/match_summary_comments_data_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/shell/localization/localization_manager.h"
#include "game/views/match/summary/match_summary_widgets.h"
#include "network/cache/registry/cache_manager.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/team_response.h"
#include "network/rules/league/match_utils.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/fake_status_policy.h"
#include "testing/local_service/local_world.h"
#include "testing/match_data/match_makers.h"
#include "tools/local_service/world/seed.h"

namespace game::screens::match::comments {
namespace {

namespace M = ::Message::Services::Match;
namespace Players = ::Message::Services::Player;
namespace LMM = ::Message::Services::LeagueMatchMaker;
using engine::SceneObject;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using platform::time::DateTime;
using platform::time::TimeSpan;
using MatchType = ::Enum::Services::Match::MatchType;
using MatchState = ::Enum::Services::Match::MatchState;

// A seeded bot of the account's league.
const std::string OPPONENT = "bot-team-07";
// Also the limit the tests run into: a fifth comment has to be refused.
constexpr int ROWS = 4;

// A server error for a replaced route, used to make one chosen read fail.
tools::local_service::Answer Refusal() { return {.status = 500, .headers = {}, .body = {}}; }

// What the summary is opened with. The defaults describe a match watched live and seen by the
// user; a flag left false is not put into the context at all, so the controller meets a missing
// entry, not a stored false.
struct Opening {
    bool watchedLive = true;
    bool missedLeague = false;
    // Empty: the signed-in user's own.
    std::string viewpoint;
};

// The member order matters: the engine is built on the world's loop, and the scene, the managers
// and the event manager come from the engine. Members are destroyed in reverse, so the world
// outlives everything that runs on its loop.
class MatchSummaryCommentsTest : public ::testing::Test {
public:
    test_kit::local_service::LocalWorld world;
    test_kit::engine::HeadlessEngine engine{world.Loop()};
    engine::Scene& scene = engine.BaseScene();
    SceneObject& managers = scene.CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    test_kit::game::FakeStatusPolicy policy;
    MatchSummaryCommentsDataController* screen = nullptr;
    SceneObject* panel = nullptr;
    int stored = 0;

    MatchSummaryCommentsTest() {
        // Has to exist before the controller wakes, because waking looks up every text.
        managers.AddComponent<shell::localization::LocalizationManager>();
        SceneObject& root = scene.CreateObject("Root");
        // The tree is put together while switched off, so the controller becomes active only after
        // its panel, rows and labels are connected.
        root.SetActive(false);
        root.AddComponent<framework::core::controllers::SceneRoot>();
        screen = root.AddComponent<MatchSummaryCommentsDataController>();
        panel = &root.CreateChild("Comments");
        screen->matchCommentsContainer = *panel;
        for (int i = 0; i < ROWS; ++i) {
            SceneObject& rowObject = panel->CreateChild("Row" + std::to_string(i));
            auto& row = *rowObject.AddComponent<views::match::summary::MatchSummaryMatchComment>();
            row.signText = *rowObject.CreateChild("Sign").AddComponent<engine::TextLabel>();
            row.commentText = *rowObject.CreateChild("Text").AddComponent<engine::TextLabel>();
            screen->matchComments.emplace_back(row);
        }
        root.SetActive(true);
        root.GetComponent<framework::core::controllers::SceneRoot>()->MarkInitialized();
        engine.Frame();
    }
    // Requests are finished before the caches are emptied, so no late answer can fill them again.
    // The caches are cleared through a static call and are not part of the fixture, while ids such
    // as "played-1" recur in each test; without the clearing, one test could read another's match.
    ~MatchSummaryCommentsTest() override {
        Settle();
        network::cache::registry::CacheManager::ClearAllCaches();
    }

    // Runs frames until the world has settled, then waits for the service to be idle. The last
    // frame lets the scene take in what arrived during that wait.
    void Settle() {
        world.Settle([this] { engine.Frame(); });
        EXPECT_TRUE(world.Loop().WaitUntil(&test_kit::local_service::LocalWorld::Idle));
        engine.Frame();
    }

    // Stores a played match of the user at home under `given` (empty: a new
    // id); the id.
    std::string Store(std::uint32_t goals, std::uint32_t against, MatchType type, const std::string& given = {}) {
        // The counter is raised before use, so the first id is "played-1". A new id for each match
        // keeps the cases of one test from sharing a record.
        const std::string id = given.empty() ? "played-" + std::to_string(++stored) : given;
        auto changes = world.Service().Store().Begin(world.Account());
        // EXPECT with a plain return, because a fatal ASSERT can only be used in a function that
        // returns void. The later checks in the two store functions follow the same pattern.
        EXPECT_TRUE(changes);
        if (!changes) return id;
        const auto team = [&](const std::string& teamId) {
            return std::dynamic_pointer_cast<::Message::Services::Team::TeamResponse>(
                changes->Find(::Message::Services::Team::TeamResponse::Desc(), teamId));
        };
        // The scorer is the first player of the squad.
        std::shared_ptr<Players::PlayerResponse> scorer;
        // The cast gives null for a record of another type, and the loop stops at the first real
        // player.
        for (const auto& record : changes->OwnedBy(Players::PlayerResponse::Desc(), world.Account())) {
            scorer = std::dynamic_pointer_cast<Players::PlayerResponse>(record);
            if (scorer) break;
        }
        EXPECT_TRUE(scorer);
        if (!scorer) return id;
        using namespace test_kit::match_data;
        auto match = MatchRecord(id, MatchState::RECEIVED_RESULT,
                                 tools::local_service::world::SeedBaseTime() + TimeSpan::FromDays(1), 90, type);
        // The account is passed as the home side throughout, here and in the start and score
        // below, so the tests can expect UserIsHomeTeam() to be true.
        SetSides(*match, world.Account(), OPPONENT);
        match->MatchStart = Start(team(world.Account()), team(OPPONENT), {scorer});
        match->MatchResult = Score(world.Account(), goals, OPPONENT, against);
        // The first home player of the result gets the scorer's id, so the result names a player
        // who is really in the squad.
        match->MatchResult->TeamHome->Players->front()->Identifier = scorer->Identifier;
        // Only a league match carries a league round; a challenge is stored without one.
        if (type == MatchType::LEAGUE) match->League = LeagueRound(1, std::string("league-1"));
        changes->Put(*match);
        // Nothing is committed on the early returns above, so a failed setup does not leave half a
        // match behind.
        changes->Commit(DateTime::UtcNow());
        return id;
    }

    // Stores a played match under the seeded league's placeholder id of
    // round 1, matchup 1, and gives that matchup the match's result, as the
    // service does; the id.
    std::string StoreFake(std::uint32_t goals, std::uint32_t against, MatchType type) {
        constexpr std::int32_t round = 1;
        constexpr std::int32_t matchup = 1;
        // The id is derived from the round and the matchup instead of the counter, so it matches
        // the placeholder the seeded league already holds.
        const std::string id = network::rules::FakeLeagueMatchIdentifier::Construct(round, matchup);
        // Store commits its own changes, so the match can be found by its id in the second set of
        // changes opened next.
        Store(goals, against, type, id);
        auto changes = world.Service().Store().Begin(world.Account());
        EXPECT_TRUE(changes);
        if (!changes) return id;
        const auto match = std::dynamic_pointer_cast<M::MatchResponse>(changes->Find(M::MatchResponse::Desc(), id));
        const auto leagues = changes->All(LMM::TrackedGroupLeagueResponse::Desc());
        EXPECT_TRUE(match);
        // The fixture is taken from the front of the list, which is only certain to be the right
        // league if there is exactly one.
        EXPECT_EQ(leagues.size(), 1U);
        if (!match || leagues.size() != 1) return id;
        const auto league = std::dynamic_pointer_cast<LMM::TrackedGroupLeagueResponse>(leagues.front());
        EXPECT_TRUE(league && league->DeterministicRounds);
        if (!league || !league->DeterministicRounds) return id;
        // Rounds count from 1 but the list from 0, so round 1 is at index 0. The matchup number is
        // used as it is: matchup 1 is the second entry.
        const auto& fixture =
            league->DeterministicRounds->at(std::size_t{round - 1})->Matchups->at(std::size_t{matchup});
        EXPECT_EQ(fixture->MatchId, id) << "the seeded placeholder counts rounds from 1, as the client does";
        fixture->Result = match->MatchResult;
        changes->Put(*league);
        changes->Commit(DateTime::UtcNow());
        return id;
    }

    // Takes the controller through a whole opening and returns when its request chain has ended,
    // so a test can check the rows straight away. It may be called repeatedly on the same
    // controller.
    void Open(const std::string& id, const Opening& opening = {}) {
        // An empty id gives a context without an id, which is not the same as having no context.
        auto context = id.empty() ? std::make_shared<DataContext>() : std::make_shared<DataContext>(id);
        if (opening.watchedLive) context->Add(DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE(), true);
        if (opening.missedLeague) context->Add(DataContextIdentifiers::MatchSummary::IS_MISSED_LEAGUE_MATCH(), true);
        if (!opening.viewpoint.empty()) {
            context->Add(DataContextIdentifiers::MatchSummary::VIEWPOINT_USER_GUID(), opening.viewpoint);
        }
        // Set before loading is triggered, because LoadContent reads the match id and the flags
        // from it.
        screen->SetDataContext(std::move(context));
        screen->TriggerLoadContent(nullptr);
        screen->TriggerSceneStateChanged(true);
        screen->TriggerTransitionedTo();
        Settle();
    }

    // What a user would read in one row: the sign and the text.
    struct Shown {
        std::string sign;
        std::string text;
    };
    // Reads the rows from top to bottom and skips the inactive ones, whose labels may still hold
    // an old text. IsActiveSelf ignores the parent, so a row counts even under a hidden panel; the
    // tests therefore check the panel separately.
    std::vector<Shown> Rows() const {
        std::vector<Shown> rows;
        for (const auto& handle : screen->matchComments) {
            const auto* row = handle.Get();
            if (row == nullptr || !row->Object().IsActiveSelf()) continue;
            rows.push_back({row->signText->Text(), row->commentText->Text()});
        }
        return rows;
    }
    // Counts only the failed statuses among the calls the policy recorded; a successful one adds
    // 0.
    std::size_t Refusals() const {
        std::size_t refused = 0;
        for (const auto& call : policy.Calls()) refused += call.status.IsSuccess() ? 0 : 1;
        return refused;
    }
    // Every text the block can show, in English.
    static std::set<std::string> AllTexts() {
        // Texts with a placeholder are stored unfilled, so a row that shows a player's name will
        // not be found in this set.
        std::set<std::string> texts;
        const TermLists& keys = TermLists::Keys();
        for (std::size_t s = 0; s < SUBJECT_COUNT; ++s) {
            for (const auto& key : keys.positive[s]) texts.insert(shell::localization::LocalizationManager::Term(key));
            for (const auto& key : keys.negative[s]) texts.insert(shell::localization::LocalizationManager::Term(key));
        }
        return texts;
    }
};

TEST_F(MatchSummaryCommentsTest, TheTermListsHoldTheEnglishTexts) {
    const auto& clean = screen->terms.positive[static_cast<std::size_t>(MatchCommentSubject::DefensivePlay)];
    ASSERT_EQ(clean.size(), 2U);
    EXPECT_EQ(clean[0], "The defence held firm.");
    // Searching backwards from position 0 can match only at the very start, so npos means the text
    // does not begin with the key path, as a key shown in place of its text would.
    for (const std::string& text : AllTexts()) EXPECT_EQ(text.rfind("match/summary/comments/", 0), std::string::npos) << text;
}

// Calls AddComment directly, without opening a match, so the row order and the limit are tested
// apart from the selection.
TEST_F(MatchSummaryCommentsTest, AddCommentFillsTheRowsInOrderUntilEveryRowIsUsed) {
    EXPECT_FALSE(screen->AddComment(true, {}, "Ann")) << "an empty list writes nothing";
    EXPECT_EQ(screen->Comments(), 0U);
    for (int i = 0; i < ROWS; ++i) {
        // Lists with a single text leave no choice to the picking, so the exact words can be
        // expected. The name replaces the placeholder: row 2 reads "Well played, Ann2!" with a
        // plus.
        EXPECT_TRUE(screen->AddComment(i % 2 == 0, {"Well played, {[name]}!"}, "Ann" + std::to_string(i)));
    }
    // All four rows are used, so this fifth text is refused and the count stays at 4.
    EXPECT_FALSE(screen->AddComment(true, {"One more"}, ""));
    ASSERT_EQ(screen->Comments(), std::size_t(ROWS));
    for (int i = 0; i < ROWS; ++i) {
        SCOPED_TRACE(i);
        const auto& row = *screen->matchComments[static_cast<std::size_t>(i)];
        EXPECT_TRUE(row.Object().IsActiveSelf());
        EXPECT_EQ(row.signText->Text(), i % 2 == 0 ? "+" : "-");
        EXPECT_EQ(row.commentText->Text(), "Well played, Ann" + std::to_string(i) + "!");
    }
}

// The result is read in a handled group, so its failure goes to the central policy and the
// callback that would open the panel has nothing to show.
TEST_F(MatchSummaryCommentsTest, WithoutAMatchNothingIsShownAndThePolicyHearsOfIt) {
    Open("");
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_TRUE(Rows().empty());
    EXPECT_GE(Refusals(), 1U);
}

TEST_F(MatchSummaryCommentsTest, AFailedMatchReadGoesThroughThePolicyAndShowsNothing) {
    const std::string id = Store(2, 0, MatchType::LEAGUE);
    // Replaced before opening, so the first read of this match already fails.
    world.Service().Replace("GET", "/api/match/getmatch/" + id, [](const tools::local_service::Request&) { return Refusal(); });
    Open(id);
    EXPECT_GE(Refusals(), 1U);
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_TRUE(Rows().empty());
}

// The counterpart of the failed match read: here the result arrives and the panel opens, and only
// then does the skills group fail. That group gives its status to the controller, which stops
// quietly, so the policy records no failure.
TEST_F(MatchSummaryCommentsTest, AFailedCommentsChainLeavesThePanelWithoutRows) {
    const std::string id = Store(2, 0, MatchType::LEAGUE);
    // The opponent's average skill is read from its team.
    world.Service().Replace("GET", "/api/team/getteam/" + OPPONENT, [](const tools::local_service::Request&) { return Refusal(); });
    Open(id);
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Refusals(), 0U) << "the chain's groups hand their status to the block";
}

TEST_F(MatchSummaryCommentsTest, AWinWatchedLiveShowsPraiseFirst) {
    Open(Store(2, 0, MatchType::LEAGUE));
    EXPECT_EQ(Refusals(), 0U);
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_TRUE(screen->UserIsHomeTeam());
    const auto rows = Rows();
    // A win aims at two positive remarks at least; the clean sheet and
    // Default always hold.
    ASSERT_GE(rows.size(), 2U);
    // The controller's counter and the rows really visible must agree.
    EXPECT_EQ(rows.size(), screen->Comments());
    EXPECT_EQ(rows[0].sign, "+");
    EXPECT_EQ(rows[1].sign, "+");
    const auto texts = AllTexts();
    for (const Shown& row : rows) {
        EXPECT_TRUE(row.sign == "+" || row.sign == "-") << row.sign;
        // A text without a name must be one of the known ones. A text with a name is not in the
        // set, so for it the test only asks that no placeholder is left.
        EXPECT_TRUE(texts.count(row.text) == 1 || row.text.find("{[") == std::string::npos) << row.text;
        EXPECT_FALSE(row.text.empty());
    }
}

// Runs the two flags, the match type and the viewpoint through the same controller. Cases that
// show nothing come after cases that show rows, so the test also proves that loading hides what
// the match before had left.
TEST_F(MatchSummaryCommentsTest, CommentsOnlyForALeagueMatchWatchedLiveOrAMissedLeagueMatchFromTheUsersViewpoint) {
    struct Case {
        const char* name;
        MatchType type;
        Opening opening;
        bool shown;
    };
    const Case cases[] = {
        {"a league match watched live", MatchType::LEAGUE, {}, true},
        {"a challenge watched live", MatchType::CHALLENGE, {}, false},
        {"a missed league match, whatever its type", MatchType::CHALLENGE, {.watchedLive = false, .missedLeague = true, .viewpoint = {}}, true},
        {"neither flag", MatchType::LEAGUE, {.watchedLive = false, .missedLeague = false, .viewpoint = {}}, false},
        {"another manager's viewpoint", MatchType::LEAGUE, {.watchedLive = true, .missedLeague = false, .viewpoint = OPPONENT}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The score is 2:0 in each case, so only the type and the opening can change the outcome.
        Open(Store(2, 0, c.type), c.opening);
        EXPECT_EQ(panel->IsActiveSelf(), c.shown);
        EXPECT_EQ(!Rows().empty(), c.shown);
    }
    // Showing no comments is a normal result and must not reach the policy as a failure.
    EXPECT_EQ(Refusals(), 0U);
}

// The same type and opening show nothing for an ordinary challenge in the table above. Here the
// rows appear because the controller passes LEAGUE for a fake match.
TEST_F(MatchSummaryCommentsTest, AFakeLeagueMatchWatchedLiveIsTakenAsALeagueMatchWhateverTheTypeItsRecordHolds) {
    // A placeholder league match's record may hold any type: its type is not read.
    Open(StoreFake(2, 0, MatchType::CHALLENGE));
    EXPECT_EQ(Refusals(), 0U);
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_TRUE(screen->UserIsHomeTeam());
    const auto rows = Rows();
    ASSERT_GE(rows.size(), 2U);
    EXPECT_EQ(rows.size(), screen->Comments());
    EXPECT_EQ(rows[0].sign, "+");
}

}  // namespace
}  // namespace game::screens::match::comments
