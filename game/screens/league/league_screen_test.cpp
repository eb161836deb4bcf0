// The league standings over scripted requests, since their placement-change
// cases need a table of ten with placements before and after a match. The
// cases against the services are in league_screen_service_test.cpp and
// league_screen_paging_test.cpp.

#include <gtest/gtest.h>

#include "game/screens/league/league_screen_fixture.h"

namespace game::screens::league::test {
namespace {

// A scripted request that answers every call with the served answer, through
// the callback queue, when told to.
template <class R, class... A>
struct Served {
    using Request = ScriptedRequest<R, A...>;
    using Result = typename Request::Result;

    explicit Served(std::string name) : request(std::move(name)) {}
    // Sets the answer for calls not yet answered, including ones already sent. Calls answered
    // earlier keep what they got. Left out, the value is an empty result, as suits a failing
    // status.
    void Serve(RequestStatus answer, Result value = {}) {
        status = std::move(answer);
        result = std::move(value);
    }
    bool AnswerAll() {
        // Read before the loop, because afterwards the two counts are equal. With three calls sent
        // and one answered, this pass answers calls 1 and 2 and returns true; the next pass
        // returns false unless a new call came in.
        const bool any = answered < request.CallCount();
        while (answered < request.CallCount()) request.Answer(answered++, status, result);
        return any;
    }

    Request request;
    // Until Serve is called, a request is answered with success and a default result, so a test
    // scripts only the requests it cares about.
    RequestStatus status = RequestStatus::SUCCESS;
    Result result{};
    // Index of the first call still waiting for its answer. It only grows, so no call is answered
    // twice.
    std::size_t answered = 0;
};

// The screen's requests as scripted ones, bound while this lives.
struct ScriptedLeagueRequests {
    Served<LeagueLeaderboardDataContainer> myLeaderboard{"RequestGetMyLeagueLeaderboard"};
    Served<Leagues> allLeagues{"RequestGetAllMyLeagues"};
    Served<LeagueSeasonSummaryDataContainer> lastSummary{"RequestGetLastLeagueSeasonSummary"};
    Served<LeagueLeaderboardDataContainer, Id, std::int32_t> groupLeaderboard{"RequestGetGroupLeagueLeaderboard"};
    Served<LeagueTopPlayerCategoryDataContainer, Category> myTopPlayers{"RequestGetBestPlayerRecordsFromMyLeague"};
    Served<LeagueTopPlayerCategoryDataContainer, Category, Id, std::int32_t> topPlayers{
        "RequestGetBestPlayerRecordsFromLeague"};
    Served<LeagueSeasonSummaryDataContainer, Id> closestSummary{"RequestGetClosestLeagueSeasonSummary"};
    Served<LeagueStatsDataContainer, Id> stats{"RequestGetLeagueStats"};
    Served<RoundMatches, std::int32_t> myRoundMatches{"RequestGetRoundMatchesMyCurrentLeague"};
    Served<RoundMatches, Id, std::int32_t, std::int32_t> roundMatches{"RequestGetRoundMatchesInLeague"};

    ScriptedLeagueRequests() {
        auto requests = std::make_shared<LeagueScreenRequests>();
        requests->RequestGetMyLeagueLeaderboard = myLeaderboard.request;
        requests->RequestGetAllMyLeagues = allLeagues.request;
        requests->RequestGetLastLeagueSeasonSummary = lastSummary.request;
        requests->RequestGetGroupLeagueLeaderboard = groupLeaderboard.request;
        requests->RequestGetBestPlayerRecordsFromMyLeague = myTopPlayers.request;
        requests->RequestGetBestPlayerRecordsFromLeague = topPlayers.request;
        requests->RequestGetClosestLeagueSeasonSummary = closestSummary.request;
        requests->RequestGetLeagueStats = stats.request;
        requests->RequestGetRoundMatchesMyCurrentLeague = myRoundMatches.request;
        requests->RequestGetRoundMatchesInLeague = roundMatches.request;
        // Bind hands back the set that was bound before; it is kept so that the destructor can
        // restore it.
        previous = LeagueScreenRequestsBinding::Bind(std::move(requests));
        // No test here serves a last season, so the default is a missing one and not a success
        // with an empty summary.
        lastSummary.Serve(RequestStatus(RequestStatusCode::NotFound));
    }
    ~ScriptedLeagueRequests() { LeagueScreenRequestsBinding::Bind(std::move(previous)); }
    // A copy would restore the earlier binding a second time when destroyed, so copying is ruled
    // out.
    ScriptedLeagueRequests(const ScriptedLeagueRequests&) = delete;
    ScriptedLeagueRequests& operator=(const ScriptedLeagueRequests&) = delete;

    bool AnswerAll() {
        bool any = false;
        // The calls are joined with |= and not ||, which would stop at the first request with a
        // waiting call and leave the later ones unanswered in this pass.
        any |= myLeaderboard.AnswerAll();
        any |= allLeagues.AnswerAll();
        any |= lastSummary.AnswerAll();
        any |= groupLeaderboard.AnswerAll();
        any |= myTopPlayers.AnswerAll();
        any |= topPlayers.AnswerAll();
        any |= closestSummary.AnswerAll();
        any |= stats.AnswerAll();
        any |= myRoundMatches.AnswerAll();
        any |= roundMatches.AnswerAll();
        return any;
    }

    std::shared_ptr<const LeagueScreenRequests> previous;
};

class LeagueScreenTest : public ::testing::Test {
protected:
    using LeagueDataContainer = client_data::league::LeagueDataContainer;
    using SceneType = framework::core::scene_type::SceneType;

    // The members are built before this body runs, so the scripted requests are already bound when
    // the scene loads. The scene is loaded here but not yet opened; a test first serves its
    // answers and then calls one of the open helpers.
    LeagueScreenTest() {
        parts.managers.AddComponent<LocalizationManager>();
        client_data::callbacks::MyIdentifier::Set("me");
        // A set start time keeps the outcome independent of the day the test runs.
        parts.engine.Clock().SetUtcNow(test_kit::league::kSeasonStart + platform::time::TimeSpan::FromMinutes(150));
        parts.engine.Engine().RegisterScene("LEAGUE", BuildLeagueScene);
        const auto load = parts.engine.Engine().LoadSceneAdditive("LEAGUE");
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(parts.engine.RunUntil([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<LeagueDataController>(parts.engine.Engine(), "LEAGUE:Root");
        // Highest league first. The standings tests rely on the ends of this list: A has no
        // promotion zone and C no relegation zone.
        ladder = views::league::LeagueViewsTest::Ladder({{"A", 2}, {"B", 3}, {"C", 0}}, false, {1, 2});
    }
    // The identifier is set through a static call and outlives the fixture, so it is cleared to
    // keep later tests from running as "me".
    ~LeagueScreenTest() override { client_data::callbacks::MyIdentifier::Set(std::nullopt); }

    // The load's answers: the user's standings, the ladder.
    void Serve(std::optional<std::string> myLeague, std::int32_t group = 1) {
        if (myLeague) {
            // The null entries stand for standings without a table. ServeTable calls this function
            // and then replaces the answer with a filled one.
            requests.myLeaderboard.Serve(RequestStatus::SUCCESS, LeagueLeaderboardDataContainer(myLeague, group, nullptr));
        } else {
            requests.myLeaderboard.Serve(RequestStatus(RequestStatusCode::IsOnboarding));
        }
        // Lowest first, as the data layer lists the ladder.
        requests.allLeagues.Serve(RequestStatus::SUCCESS,
                                  std::make_shared<std::vector<LeagueDataContainer>>(ladder.rbegin(), ladder.rend()));
    }
    // The assertion inside returns only from this helper, so a failed transition is reported but
    // does not by itself end the test.
    void Open() {
        parts.screens.transitions.TransitionToScene(SceneType::LEAGUE);
        ASSERT_TRUE(parts.engine.RunUntil([&] {
            // Requests are answered between frames while the transition runs, since the scripted
            // ones get no answer on their own and a load waiting for one would not finish.
            Deliver();
            return !parts.screens.transitions.IsInTransition();
        }));
        Deliver();
    }
    // Answers every request sent, until none is left.
    void Deliver() {
        // A callback run by the pump may send further requests, which the next round answers. The
        // pump also runs in the last round, when nothing was waiting. The limit of ten rounds
        // keeps a screen that asks again after every answer from hanging the test.
        for (int round = 0; round < 10; ++round) {
            const bool any = requests.AnswerAll();
            loop.Pump().Tick();
            if (!any) break;
        }
    }
    // Runs the load and the scene's activation again on the same controller, without a transition.
    // The answers are delivered in between, so the activation sees the newly served data.
    void Reload() {
        controller->TriggerLoadContent(nullptr);
        Deliver();
        controller->TriggerSceneStateChanged(true);
    }
    engine::SceneObject& At(const std::string& path) { return parts.At(path); }
    bool Shown(const std::string& path) { return parts.Shown(path); }
    bool OnPage(const std::string& path) { return parts.OnPage(path); }
    std::string TextAt(const std::string& path) { return parts.TextAt(path); }

    // Declared before the parts, which are built with a reference to it and have to be destroyed
    // first.
    test_kit::client_data::HeadlessLoop loop;
    ScreenParts parts{loop};
    // Declared after the parts, so the earlier binding is back in place before the parts are torn
    // down.
    ScriptedLeagueRequests requests;
    std::vector<LeagueDataContainer> ladder;
    // Not owned: it points at a component of the loaded scene.
    LeagueDataController* controller = nullptr;
};

// ---- the standings -------------------------------------------------------------
// A group of ten teams "t1" ... "t10" in placement order, the user's ("me")
// at `mine`, placed `previous` before the last match; every other team kept
// its place.

class LeagueStandingsTest : public LeagueScreenTest {
protected:
    using Entry = client_data::challenge::leaderboards::LeaderboardEntryDataContainer;
    // Length of one simulated frame in seconds, so twenty frames make a second.
    static constexpr float kStep = 0.05F;

    static Entry Team(const std::string& id, std::int32_t previous, std::int32_t placement, bool mine) {
        // The name is the id plus " FC". Drawn cuts off these three characters and RowOf adds them
        // again, so the ending must stay the same in all three.
        auto response = test_kit::records::Row(id, id + " FC", 7);
        // The order matters: the old place is assigned and snapshotted before the new one
        // overwrites it. For a climb from 5th to 3rd the snapshot holds 5 and the current
        // placement is 3.
        response->AssignPlacement(previous);
        response->SnapshotPlacement();
        response->AssignPlacement(placement);
        return Entry(response, ::Enum::Services::Player::Nationality::SWEDEN, 0, false, mine);
    }
    // `mine` 0: the user is not in the table.
    void ServeTable(const std::string& league, std::int32_t group, std::int32_t mine, std::int32_t previous) {
        auto entries = std::make_shared<std::vector<Entry>>();
        for (std::int32_t placement = 1; placement <= 10; ++placement) {
            const bool isMine = placement == mine;
            // The user takes the place of the team with that number: with `mine` 3 there is no
            // "t3". The other teams get the same old and new place, so the user's old place can be
            // shared with another team, as 5 is with "t5" after a climb from 5th to 3rd.
            entries->push_back(Team(isMine ? "me" : "t" + std::to_string(placement), isMine ? previous : placement,
                                    placement, isMine));
        }
        // Comes first because it also sets a standings answer, one without entries, which the next
        // line overwrites. In the other order the table would be lost.
        Serve(league, group);
        requests.myLeaderboard.Serve(RequestStatus::SUCCESS, LeagueLeaderboardDataContainer(league, group, entries));
    }
    void OpenAfterAMatch(bool flag = true) {
        auto context = std::make_shared<framework::core::identifiers::DataContext>();
        // The request for the animation travels in the scene's data context; Open passes none, so
        // nothing moves after it.
        if (flag) context->Add(framework::core::identifiers::DataContextIdentifiers::League::SHOW_STANDING_CHANGE(), true);
        parts.screens.transitions.TransitionToScene(SceneType::LEAGUE, context);
        ASSERT_TRUE(parts.engine.RunUntil([&] {
            Deliver();
            return !parts.screens.transitions.IsInTransition();
        }));
        Deliver();
    }
    engine::SceneObject& Table() { return At(kPages + "TablePage/Standings/Content"); }
    // The shown children of the table: team ids of rows, "|" for a separator.
    std::vector<std::string> Drawn() {
        // Walks the children in display order. A row that is moving hangs under the hover parent
        // and is therefore missing from this list.
        std::vector<std::string> drawn;
        for (engine::SceneObject* child : Table().Children()) {
            if (!child->IsActiveSelf()) continue;
            if (auto* row = child->GetComponent<views::league::LeagueLeaderboardElement>()) {
                const std::string name = row->teamNameText.Get()->Text();
                drawn.push_back(name.substr(0, name.size() - 3));
            } else if (child->Name().find("Spacer") == std::string::npos) {
                // Whatever is shown, is not a row and is not named as a spacer counts as a
                // separator.
                drawn.push_back("|");
            }
        }
        return drawn;
    }
    // The shown rows' numbers and placement colours, in order.
    std::vector<std::string> Numbers() {
        // Separators are skipped, so the index counts rows only: entry 4 is the fifth row even
        // when a separator stands above it.
        std::vector<std::string> numbers;
        for (engine::SceneObject* child : Table().Children()) {
            auto* row = child->GetComponent<views::league::LeagueLeaderboardElement>();
            if (child->IsActiveSelf() && row != nullptr) numbers.push_back(row->placementText.Get()->Text());
        }
        return numbers;
    }
    engine::SceneObject* RowOf(const std::string& id) {
        // Both parents are searched, because a row leaves the table for the hover parent while it
        // moves.
        for (engine::SceneObject* parent : {&Table(), &At(kRoot + "HoverParent")}) {
            for (engine::SceneObject* child : parent->Children()) {
                auto* row = child->GetComponent<views::league::LeagueLeaderboardElement>();
                // The whole name is compared, so "t1" does not find "t10 FC".
                if (child->IsActiveSelf() && row != nullptr && row->teamNameText.Get()->Text() == id + " FC")
                    return child;
            }
        }
        return nullptr;
    }
    bool Hovering(const std::string& id) {
        engine::SceneObject* row = RowOf(id);
        // Also false when no shown row has this id.
        return row != nullptr && row->Parent() == &At(kRoot + "HoverParent");
    }
    bool Blocked() { return Shown(kRoot + "ClickBlocker"); }
    void Seconds(float seconds) {
        // The small tolerance absorbs the rounding error of the repeated addition, so that a
        // length of 0.05 runs exactly one frame and 0.3 runs six.
        for (float t = 0.0F; t < seconds - 1e-4F; t += kStep) {
            parts.engine.Frame(platform::time::TimeSpan::FromSeconds(kStep));
            Deliver();
        }
    }
    engine::Color ColorOf(const engine::SceneObject& object) {
        return object.GetComponent<engine::Image>()->GetColor();
    }
};

TEST_F(LeagueStandingsTest, AnEmptyTableLeavesTheStandingsToggleOffAndDrawsNoRow) {
    Serve("B");
    OpenAfterAMatch();
    EXPECT_FALSE(OnPage(kPages + "TablePage/TableToggles/StandingsToggle"));
    EXPECT_EQ(controller->standingsRowPool.UsedObjectCount(), 0);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_FALSE(controller->MyEntryIsSetup());
    // Longer than the two seconds an animation waits before it starts.
    Seconds(3.0F);
    EXPECT_FALSE(Blocked());
}

TEST_F(LeagueStandingsTest, WithoutTheUsersTeamThereIsNoOwnRowAndNoAnimation) {
    // Placements run from 1 to 10, so 0 matches none of them and the table holds "t1" to "t10".
    ServeTable("B", 1, 0, 0);
    OpenAfterAMatch();
    EXPECT_TRUE(OnPage(kPages + "TablePage/TableToggles/StandingsToggle"));
    // Ten rows and the two separators of league B.
    EXPECT_EQ(Drawn().size(), 12U);
    EXPECT_FALSE(controller->MyEntryIsSetup());
    EXPECT_EQ(TextAt(kPages + "MyPositionPage/MyPosition/TeamNameText"), "");
    // The header's other rules: the own league without the own row.
    EXPECT_EQ(TextAt(kContent + "Header/HeaderText"), "");
    // The table page stays closed and nothing moves.
    EXPECT_FALSE(controller->tableToggle.Get()->IsToggled());
    const auto drawn = Drawn();
    // The blocker is on for only part of an animation, so it is looked at once a second and not
    // just at the end.
    for (int i = 0; i < 4; ++i) {
        Seconds(1.0F);
        EXPECT_FALSE(Blocked());
    }
    EXPECT_EQ(Drawn(), drawn);
}

TEST_F(LeagueStandingsTest, AFailedGroupRefreshGoesThroughTheStatusPolicyAndKeepsTheTable) {
    ServeTable("B", 1, 4, 4);
    Open();
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 12U);
    // The first load has already been answered, so this failure reaches only the refresh that
    // SwitchGroup sends.
    requests.myLeaderboard.Serve(RequestStatus(RequestStatusCode::HttpInternalServerError));
    controller->SwitchGroup(1);
    Deliver();
    // Fatal, because calling back() on an empty list is undefined.
    ASSERT_FALSE(parts.policy.Calls().empty());
    EXPECT_EQ(parts.policy.Calls().back().status.Code(), RequestStatusCode::HttpInternalServerError);
    EXPECT_EQ(Drawn(), drawn);
    EXPECT_TRUE(controller->MyEntryIsSetup());
}

TEST_F(LeagueStandingsTest, TheTableIsColouredByZoneWithSeparatorsAtTheZonesBorders) {
    // A: no promotion (P 0, relegation from index 6); B: P 2, relegation from
    // index 7; C: P 3, no relegation.
    const struct {
        const char* league;
        std::vector<std::string> drawn;
        bool promotion;
        bool demotion;
        // Rows with an index below `promoted` are in the promotion zone, those from
        // `relegatedFrom` on in the relegation zone. The values 0 and 10 leave a zone empty in a
        // table of ten.
        int promoted;
        int relegatedFrom;
    } cases[] = {
        {"A", {"t1", "t2", "t3", "t4", "t5", "me", "|", "t7", "t8", "t9", "t10"}, false, true, 0, 6},
        {"B", {"t1", "t2", "|", "t3", "t4", "t5", "me", "t7", "|", "t8", "t9", "t10"}, true, true, 2, 7},
        {"C", {"t1", "t2", "t3", "|", "t4", "t5", "me", "t7", "t8", "t9", "t10"}, true, false, 3, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.league);
        ServeTable(c.league, 0, 6, 6);
        // Only the first case goes through the transition; the later ones load their table into
        // the open screen.
        if (std::string(c.league) == "A") {
            Open();
        } else {
            Reload();
        }
        ASSERT_EQ(controller->CurrentLeagueID(), c.league);
        std::vector<std::string> drawn = Drawn();
        // The own row is taken out of both lists, so this compares the order of the other teams
        // and the places of the separators among them.
        drawn.erase(std::remove(drawn.begin(), drawn.end(), std::string("me")), drawn.end());
        std::vector<std::string> expected = c.drawn;
        expected.erase(std::remove(expected.begin(), expected.end(), std::string("me")), expected.end());
        EXPECT_EQ(drawn, expected);
        // A league without a zone has no separator object for it, so the pointer must be null.
        EXPECT_EQ(controller->PromotionSeparator().Get() != nullptr, c.promotion);
        EXPECT_EQ(controller->DemotionSeparator().Get() != nullptr, c.demotion);
        if (auto* separator = controller->PromotionSeparator().Get()) {
            EXPECT_EQ(ColorOf(*separator), controller->promotionColor);
        }
        if (auto* separator = controller->DemotionSeparator().Get()) {
            EXPECT_EQ(ColorOf(*separator), controller->demotionColor);
        }
        int index = 0;
        for (engine::SceneObject* child : Table().Children()) {
            auto* row = child->GetComponent<views::league::LeagueLeaderboardElement>();
            if (!child->IsActiveSelf() || row == nullptr) continue;
            // For league B this gives indexes 0 and 1 the promotion colour, 2 to 6 the neutral one
            // and 7 to 9 the demotion colour.
            const engine::Color expectedColor = index < c.promoted        ? controller->promotionColor
                                                : index < c.relegatedFrom ? controller->neutralColor
                                                                          : controller->demotionColor;
            EXPECT_EQ(row->placementImage.Get()->GetColor(), expectedColor) << index;
            EXPECT_EQ(controller->GetPlacementColor(index), expectedColor) << index;
            ++index;
        }
        // Without this count, a table with missing rows would pass the colour checks above.
        EXPECT_EQ(index, 10);
        // The own row again in the my-position block.
        EXPECT_TRUE(controller->MyEntryIsSetup());
        EXPECT_EQ(TextAt(kPages + "MyPositionPage/MyPosition/TeamNameText"), "me FC");
        EXPECT_EQ(TextAt(kPages + "MyPositionPage/MyPosition/Placement/PlacementText"), "6");
    }
}

// The expected orders follow from sorting by old place, with the user's key moved by one. After
// the climb, key 5 would tie with t5, and the user, received earlier, would be drawn fourth; key 6
// gives fifth. After the drop, key 3 would put the user behind t3; key 2 gives third.
TEST_F(LeagueStandingsTest, WithTheFlagTheUsersRowIsDrawnAtItsOldPlace) {
    const struct {
        const char* name;
        std::int32_t mine;
        std::int32_t previous;
        bool flag;
        std::vector<std::string> top;
    } cases[] = {
        // Keys 1, 2, 4, 5, user 6, 6: the tie keeps the received order.
        {"a climb from 5th to 3rd", 3, 5, true, {"t1", "t2", "t4", "t5", "me", "t6"}},
        // The user's key 2 ties with t2 and sorts after it.
        {"a drop from 3rd to 5th", 5, 3, true, {"t1", "t2", "me", "t3", "t4", "t6"}},
        // Key 5 ties with t5; the user stays before it.
        {"no change", 4, 4, true, {"t1", "t2", "t3", "me", "t5", "t6"}},
        {"a climb without the flag", 3, 5, false, {"t1", "t2", "me", "t4", "t5", "t6"}},
    };
    bool opened = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServeTable("C", 0, c.mine, c.previous);
        if (!opened) {
            opened = true;
            Open();
        }
        auto context = std::make_shared<framework::core::identifiers::DataContext>();
        if (c.flag) context->Add(framework::core::identifiers::DataContextIdentifiers::League::SHOW_STANDING_CHANGE(), true);
        // Set before the reload, which has to find the flag when it draws the rows.
        controller->SetDataContext(context);
        Reload();
        std::vector<std::string> drawn = Drawn();
        drawn.erase(std::remove(drawn.begin(), drawn.end(), std::string("|")), drawn.end());
        // All the user's moves lie within the first five places, so the top six rows show them. A
        // shorter table would be padded with empty strings and fail the comparison.
        drawn.resize(6);
        EXPECT_EQ(drawn, c.top);
        const auto at = std::find(c.top.begin(), c.top.end(), std::string("me")) - c.top.begin();
        // The my-position block shows the drawn place and not the new one: in the climb the user
        // stands at index 4, so it reads "5" although the placement is already 3.
        EXPECT_EQ(TextAt(kPages + "MyPositionPage/MyPosition/Placement/PlacementText"), std::to_string(at + 1));
    }
}

TEST_F(LeagueStandingsTest, TheClimbWaitsTwoSecondsMovesTheRowsAcrossTheSeparatorAndWiggles) {
    // C promotes 3: the promotion separator stands after index 2.
    ServeTable("C", 0, 3, 5);
    OpenAfterAMatch();
    EXPECT_TRUE(controller->tableToggle.Get()->IsToggled());
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"t1", "t2", "t4", "|", "t5", "me", "t6", "t7", "t8", "t9", "t10"}));
    // Rows show their new placements until renumbered.
    EXPECT_EQ(Numbers()[4], "3");

    // The wait.
    Seconds(1.8F);
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(Hovering("me"));
    Seconds(0.3F);
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(Hovering("me"));
    // t4, third before, crosses the separator.
    EXPECT_TRUE(Hovering("t4"));

    // Frame by frame: the user's row rises on the screen, enlarged; the
    // blocker stays on until the separator's run ends.
    std::vector<float> heights;
    float largest = 1.0F;
    bool releasedWhileWiggling = false;
    bool wiggled = false;
    // Forty frames are two seconds, enough for both the move and the wiggle to finish.
    for (int frame = 0; frame < 40; ++frame) {
        Seconds(kStep);
        // The height is recorded only while the row hovers; back in the table, the layout decides
        // where it stands.
        if (engine::SceneObject* me = RowOf("me"); me != nullptr && Hovering("me")) {
            heights.push_back(engine::LayoutRect::On(*me).PivotWorldPosition().y);
            largest = std::max(largest, engine::LayoutRect::On(*me).LocalScale().y);
        }
        if (controller->WiggleRotation() != 0.0F) {
            wiggled = true;
            // Remembers whether the blocker was off in at least one wiggling frame. The move
            // across the separator and the wiggle overlap, and the one that ends first already
            // releases it.
            releasedWhileWiggling |= !Blocked();
            EXPECT_FALSE(Hovering("me"));
        } else if (Hovering("t4")) {
            EXPECT_TRUE(Blocked()) << frame;
        }
    }
    ASSERT_GE(heights.size(), 2U);
    EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end()));
    // The sorted check also accepts equal heights, so this one makes sure the row really rose.
    EXPECT_LT(heights.front(), heights.back());
    EXPECT_FLOAT_EQ(largest, LeagueDataController::LIST_CHANGE_ENLARGE_SIZE);
    EXPECT_TRUE(wiggled);
    // Each run releases the blocker at its own end.
    EXPECT_TRUE(releasedWhileWiggling);

    // The user third, t4 moved below the separator; renumbered.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"t1", "t2", "me", "|", "t4", "t5", "t6", "t7", "t8", "t9", "t10"}));
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(controller->WiggleRotation(), 0.0F);
    EXPECT_FALSE(Blocked());
    EXPECT_FLOAT_EQ(engine::LayoutRect::On(*RowOf("me")).LocalScale().y, 1.0F);
    // t4 now has index 3, the first one below the three promoted places, so its colour has changed
    // too.
    EXPECT_EQ(RowOf("t4")->GetComponent<views::league::LeagueLeaderboardElement>()->placementImage.Get()->GetColor(),
              controller->neutralColor);
}

// The zones keep their sizes while the user passes through. Leaving the top two lets t2 move up
// over the promotion separator, and entering the relegation zone pushes t7 up out of it over the
// other one.
TEST_F(LeagueStandingsTest, ADropAcrossBothSeparatorsMovesOneRowToEach) {
    // B: P 2, relegation from index 7; from 2nd to 9th the user crosses both.
    ServeTable("B", 1, 9, 2);
    OpenAfterAMatch();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"t1", "me", "|", "t2", "t3", "t4", "t5", "t6", "|", "t7", "t8", "t10"}));
    Seconds(2.1F);
    EXPECT_TRUE(Hovering("me"));
    EXPECT_TRUE(Hovering("t2"));
    EXPECT_TRUE(Hovering("t7"));
    Seconds(2.0F);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"t1", "t2", "|", "t3", "t4", "t5", "t6", "t7", "|", "t8", "me", "t10"}));
    EXPECT_FALSE(Blocked());
}

TEST_F(LeagueStandingsTest, NoChangeRunsOnlyTheWiggle) {
    ServeTable("B", 1, 4, 4);
    OpenAfterAMatch();
    const auto drawn = Drawn();
    Seconds(2.05F);
    std::vector<float> turns;
    for (int frame = 0; frame < 10; ++frame) {
        // With the old and the new place equal, the row has nowhere to go and stays in the table.
        EXPECT_FALSE(Hovering("me"));
        // The blocker marks the frames of the wiggle. At 0.05 s a frame, a run of 0.3 s gives
        // about six samples, hence the minimum of five below.
        if (Blocked()) turns.push_back(controller->WiggleRotation());
        Seconds(kStep);
    }
    // One full wave of a degree over 0.3 s: up, then down.
    ASSERT_GE(turns.size(), 5U);
    // Samples lie a sixth of the wave apart, so one falls within 30 degrees of the crest, where a
    // sine of height 1 is still about 0.87. The limit of 0.5 leaves room for that; the trough is
    // alike.
    EXPECT_GT(*std::max_element(turns.begin(), turns.end()), 0.5F);
    EXPECT_LT(*std::min_element(turns.begin(), turns.end()), -0.5F);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(controller->WiggleRotation(), 0.0F);
    EXPECT_EQ(Drawn(), drawn);
}

TEST(LeagueStandingsHiddenScale, TakesBackTheSpacingRoundedToTwoDecimals) {
    const struct {
        float spacing;
        float height;
        float scale;
    } cases[] = {
        {4.0F, 44.0F, -0.1F},    // -0.0959
        {3.0F, 25.0F, -0.12F},   // exactly -0.125: the half goes to the even 2
        {31.0F, 50.0F, -0.62F},  // exactly -0.625
        {10.0F, 40.0F, -0.25F},  // -0.255 as a float lies just short of the half
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(LeagueDataController::HiddenScale(c.spacing, c.height), c.scale) << c.spacing << "/" << c.height;
    }
}

}  // namespace
}  // namespace game::screens::league::test
