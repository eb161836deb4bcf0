// A challenge tracker: its validity, the cup it follows, its end time and
// display record, and the list of the user read while it is replaced.

#include <gtest/gtest.h>

#include "client_data/challenge/trackers/challenge_data_fixture.h"

namespace client_data::challenge::trackers {
namespace {

// The casts give null for any other dynamic type, so this fails as soon as the creator or the
// fixture's entry is a different kind of tracker. No tracker is served for either id, because only
// the type of the entry matters here.
TEST_F(ChallengeDataTest, TheCreatorAlwaysMakesAChallengeData) {
    EXPECT_NE(std::dynamic_pointer_cast<ChallengeData>(ChallengeManager::DataCreator(Id("any"))), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ChallengeData>(EntryOf("other")), nullptr);
}

// How long a stored tracker holds, by state, with the class expiration of
// one minute configured: the refetch happens exactly at `validFor`.
TEST_F(ChallengeDataTest, ValidityFollowsTheState) {
    // UNSTARTED gives the cup a round without a start time. STARTED and UNCONFIGURED both give it
    // a round starting now, but UNCONFIGURED also points the tracker at a challenge id that is
    // meant to be absent from the document. NO_CUP passes no rounds at all, which also suits the
    // cup rows that are still joinable.
    enum CupRounds { NO_CUP, UNSTARTED, STARTED, UNCONFIGURED };
    struct Case {
        const char* name;
        State state;
        Type type;
        std::optional<TimeSpan> joinable;  // from now; absent: the latest time
        std::optional<TimeSpan> finish;
        bool entrant;
        std::optional<TimeSpan> validFor;  // absent: never expires
        CupRounds cup = NO_CUP;
    };
    const TimeSpan minute = TimeSpan::FromMinutes(1);
    const TimeSpan tenSeconds = TimeSpan::FromSeconds(10);
    ServeDocuments();
    // A round that starts now ends one round length later (over the minute).
    const auto now = ServerTime::UtcNow();
    // The length is measured on a probe round instead of being written out, so the test follows
    // the served configuration. It has to exceed the minute, or the "round-end" row could not be
    // told apart from one that fell back to the class expiration.
    const TimeSpan roundLength = RoundEnd(Round({Match(Me(), "x")}, now)) - now;
    ASSERT_GT(roundLength, minute);
    // Each state has its own clock: a planned tracker holds until its joinable time, a joinable or
    // cleanup one until its finish time, and a cup in progress until the end of its round. Without
    // such a time the class expiration of a minute applies. An entrant's cup is read again after
    // ten seconds although its finish is an hour away. State 7 is outside the named ones and
    // behaves like FINISHED.
    const std::vector<Case> cases{
        {"planned", State::PLANNED, Type::BLITZ, TimeSpan::FromMinutes(5), std::nullopt, false, TimeSpan::FromMinutes(5)},
        {"planned-open", State::PLANNED, Type::BLITZ, std::nullopt, std::nullopt, false, minute},
        {"joinable", State::JOINABLE, Type::CUP, std::nullopt, TimeSpan::FromHours(1), false, TimeSpan::FromHours(1)},
        {"joinable-open", State::JOINABLE, Type::BLITZ, std::nullopt, std::nullopt, false, minute},
        {"entrant", State::JOINABLE, Type::CUP, std::nullopt, TimeSpan::FromHours(1), true, tenSeconds},
        {"cleanup", State::CLEANUP, Type::BLITZ, std::nullopt, TimeSpan::FromMinutes(30), false, TimeSpan::FromMinutes(30)},
        {"cleanup-open", State::CLEANUP, Type::BLITZ, std::nullopt, std::nullopt, false, minute},
        {"finished", State::FINISHED, Type::BLITZ, std::nullopt, TimeSpan::FromMinutes(2), false, std::nullopt},
        {"unknown", static_cast<State>(7), Type::BLITZ, std::nullopt, TimeSpan::FromMinutes(2), false, std::nullopt},
        {"round-end", State::CUP_IN_PROGRESS, Type::CUP, std::nullopt, TimeSpan::FromHours(1), false, roundLength,
         STARTED},
        {"round-entrant", State::CUP_IN_PROGRESS, Type::CUP, std::nullopt, TimeSpan::FromHours(1), true, tenSeconds,
         STARTED},
        // No round end can be computed: fetched again as after a failed read.
        {"unstarted-cup", State::CUP_IN_PROGRESS, Type::CUP, std::nullopt, TimeSpan::FromHours(1), false, tenSeconds,
         UNSTARTED},
        {"unconfigured-cup", State::CUP_IN_PROGRESS, Type::CUP, std::nullopt, TimeSpan::FromHours(1), false, tenSeconds,
         UNCONFIGURED},
    };
    // The documents are read before the clock moves, so each condition is computed on the pool.
    ASSERT_TRUE(network::core::requests::RequestFactory::Swizzle::Create(::Config::ChallengeConfig::Request(),
                                                                         ::Config::MatchConfig::Request(),
                                                                         ::Config::SimulatorSharedConfig::Request())
                    .Get()
                    .first.IsSuccess());
    // The value is in minutes, which is why the "-open" rows expect `minute`.
    expirations.SetDefault(test_kit::cache::FakeDataExpirationSource::Success({{"ChallengeData", 1.0}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by all rows, so it is emptied here and the count at the end of a row
        // sees that row's lines alone.
        test_kit::logging::LogCapture::Instance().Clear();
        auto tracker = Stamped(c.name, "blitz", c.type, c.state);
        if (c.type == Type::CUP) {
            // This replaces the "blitz" challenge id given to Stamped above, since the cup rows
            // must follow a cup in the document or, for UNCONFIGURED, none.
            tracker->Challenge->Identifier = Id(c.cup == UNCONFIGURED ? "no-such-cup" : "cup");
            std::optional<std::vector<std::shared_ptr<CupRound>>> rounds;
            if (c.cup != NO_CUP) {
                // The start is taken from the clock as it stands in this row. Earlier rows have
                // moved the clock, so the `now` read before the loop would put the round's start
                // in the past and shorten the expected wait.
                const auto start = c.cup == UNSTARTED ? std::nullopt : std::optional<DateTime>(ServerTime::UtcNow());
                rounds = std::vector{Round({Match(c.entrant ? Me() : "y", "x")}, start)};
            }
            Cup(*tracker, c.entrant ? std::vector<std::string>{Me(), "x"} : std::vector<std::string>{"y", "x"}, rounds);
        }
        // Both times are offsets from the present moment for the same reason. A row without an
        // offset keeps what Stamped has set.
        if (c.joinable) tracker->JoinableTime = ServerTime::UtcNow() + *c.joinable;
        if (c.finish) tracker->FinishTime = ServerTime::UtcNow() + *c.finish;
        // Stored as received (the wire's text would round the latest time
        // down to its milliseconds), and served for the refetch.
        ServeTracker(tracker);
        const auto entry = ChallengeManager::Challenges()->AddOrRefreshData(tracker);
        ASSERT_NE(Read(*entry), nullptr);
        // A row that never expires still needs some wait; thirty days is far beyond every other
        // limit in the table.
        const TimeSpan wait = c.validFor ? *c.validFor : TimeSpan::FromDays(30);
        // The two steps bracket the limit. For "entrant" the first read is at 9 seconds and must
        // use the held tracker, the second is at 11 seconds and must fetch once. A row that never
        // expires stays at zero calls after both reads.
        clock.Advance(wait - TimeSpan::FromSeconds(1));
        Read(*entry);
        EXPECT_EQ(TrackerCalls(c.name), 0u);
        clock.Advance(TimeSpan::FromSeconds(2));
        Read(*entry);
        EXPECT_EQ(TrackerCalls(c.name), c.validFor ? 1u : 0u);
        // The expected text names the blitz challenge, which works because both rows that never
        // expire, "finished" and "unknown", are blitzes.
        if (!c.validFor) {
            EXPECT_EQ(CountContaining("Challenge " + Id("blitz") + " tracker " + Id(c.name) +
                                      " cache won't expire since challenge has finished"),
                      1u);
        }
    }
}

// A failed document read holds the tracker 10 seconds, whatever its state
// and the class expiration.
TEST_F(ChallengeDataTest, AFailedDocumentReadHoldsTheTrackerTenSeconds) {
    // A minute is configured so that a refetch after eleven seconds cannot be the work of the
    // class expiration.
    expirations.SetDefault(test_kit::cache::FakeDataExpirationSource::Success({{"ChallengeData", 1.0}}));
    // With the challenge document answering 500 the expiry cannot be worked out from it, whereas
    // the tracker itself is served normally.
    config.Reply<::Config::ChallengeConfig>(Reply{.status = 500});
    auto tracker = Stamped("unread", "blitz", Type::BLITZ, State::JOINABLE);
    // The finish is an hour away, the time a joinable tracker would otherwise be held for, so the
    // ten seconds can come from the failed read alone.
    tracker->FinishTime = ServerTime::UtcNow() + TimeSpan::FromHours(1);
    ServeTracker(tracker);
    const auto entry = ChallengeManager::Challenges()->AddOrRefreshData(tracker);
    Read(*entry);
    // Nine seconds is inside the hold and causes no call; two more make eleven, and the next read
    // fetches the tracker once.
    clock.Advance(TimeSpan::FromSeconds(9));
    Read(*entry);
    EXPECT_EQ(TrackerCalls("unread"), 0u);
    clock.Advance(TimeSpan::FromSeconds(2));
    Read(*entry);
    EXPECT_EQ(TrackerCalls("unread"), 1u);
    EXPECT_FALSE(test_kit::logging::LogCapture::Instance().AnyContains("has cached state"));
}

// Three trackers with the same id go into one entry. The first two name the same leaderboard and
// must share one board object while the state moves from planned to joinable; the third names
// another leaderboard and must bring a new object. The boards are compared by pointer, because
// code that holds the board has to go on seeing the live one.
TEST_F(ChallengeDataTest, ABlitzKeepsItsBoardWhileTheLeaderboardIdStays) {
    ServeDocuments();
    const auto map = ChallengeManager::Challenges();
    auto first = Stamped("b", "blitz", Type::BLITZ, State::PLANNED);
    Blitz(*first, Id("board"));
    const auto entry = map->AddOrRefreshData(first);
    const auto board = entry->LeaderboardData();
    ASSERT_NE(board, nullptr);
    TakeEntriesOffAfterwards(board);
    EXPECT_EQ(board->GetIdentifier(), Id("board"));
    EXPECT_FALSE(board->Active());
    const auto record = Record();
    // Two null pointers would compare equal in the next check, so the rewards have to exist before
    // the board's reward lookup is compared with them.
    ASSERT_NE(record.Value1()->BlitzChallenges->at(0)->Rewards, nullptr);
    EXPECT_EQ(board->GetChallengeRewards()(record, Id("blitz")), record.Value1()->BlitzChallenges->at(0)->Rewards);

    clock.Advance(TimeSpan::FromSeconds(1));
    auto second = Stamped("b", "blitz", Type::BLITZ, State::JOINABLE);
    Blitz(*second, Id("board"));
    second->FinishTime = ServerTime::UtcNow() + TimeSpan::FromHours(2);
    map->AddOrRefreshData(second);
    // The board is the same object, now active. It is updated in place, and it takes over the
    // finish time two hours ahead together with the entry.
    EXPECT_EQ(entry->LeaderboardData(), board);
    EXPECT_TRUE(board->Active());
    EXPECT_EQ(entry->ExpirationTime(), second->FinishTime);
    EXPECT_EQ(board->ExpirationTime(), second->FinishTime);

    // A new run of the blitz: a new board.
    clock.Advance(TimeSpan::FromSeconds(1));
    auto third = Stamped("b", "blitz", Type::BLITZ, State::JOINABLE);
    Blitz(*third, Id("board2"));
    map->AddOrRefreshData(third);
    const auto next = entry->LeaderboardData();
    ASSERT_NE(next, nullptr);
    TakeEntriesOffAfterwards(next);
    // A different leaderboard id must not be written into the old board, which would mix the
    // standings of two runs for anyone still holding it.
    EXPECT_NE(next, board);
    EXPECT_EQ(next->GetIdentifier(), Id("board2"));
    EXPECT_EQ(entry->SocialGroupLeaderboardData(), nullptr);
}

// The same cup is stored twice to go through both paths, first creating the entry and then
// refreshing it; the refresh is the one that can remove it. The trackers "m" and "j" then repeat
// the two steps with one condition changed each: the user is listed, or the cup is not yet in
// progress.
TEST_F(ChallengeDataTest, ACupInProgressWithoutTheUserLeavesTheMap) {
    ServeDocuments();
    const auto map = ChallengeManager::Challenges();
    const DateTime start = ServerTime::UtcNow();
    // The creation path: the hook finds nothing to remove, the map then keeps the entry.
    auto other = Stamped("c", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    Cup(*other, {"x", "y"}, std::vector{Round({Match("x", "y")}, start)});
    const auto created = map->AddOrRefreshData(other);
    // The caller that creates the entry still gets it back, even though the user does not play in
    // the cup.
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(map->Contains(Id("c")));
    // A later tracker of the same cup without the user takes it out.
    clock.Advance(TimeSpan::FromSeconds(1));
    auto later = Stamped("c", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    // The third argument decides the match for "x". The teams are still the same two without the
    // user, and that absence is what takes the entry out.
    Cup(*later, {"x", "y"}, std::vector{Round({Match("x", "y", "x")}, start)});
    map->AddOrRefreshData(later);
    EXPECT_FALSE(map->Contains(Id("c")));

    // Listing the user keeps it; other states are not touched.
    auto mine = Stamped("m", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    Cup(*mine, {Me(), "y"}, std::vector{Round({Match(Me(), "y")}, start)});
    map->AddOrRefreshData(mine);
    clock.Advance(TimeSpan::FromSeconds(1));
    // The same object is stored again with a newer time, so the second call is a refresh of an
    // existing entry, the path on which "c" was removed above.
    mine->Timestamp = ServerTime::UtcNow();
    map->AddOrRefreshData(mine);
    EXPECT_TRUE(map->Contains(Id("m")));
    auto joinable = Stamped("j", "cup", Type::CUP, State::JOINABLE);
    // The user is missing from this cup too, so it is the JOINABLE state alone that keeps the
    // entry in the map.
    Cup(*joinable, {"x"});
    map->AddOrRefreshData(joinable);
    clock.Advance(TimeSpan::FromSeconds(1));
    joinable->Timestamp = ServerTime::UtcNow();
    map->AddOrRefreshData(joinable);
    EXPECT_TRUE(map->Contains(Id("j")));
}

// The user wins in round 0 as the first team, plays as the second team in round 1, and round 2
// holds a match whose teams are not known yet. The result must therefore be round 1's match:
// either side of a match counts, and a later round without the user is passed over.
TEST_F(ChallengeDataTest, TheLatestMatchIsInTheLastRoundTheUserPlays) {
    auto tracker = Stamped("c", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    const auto early = Match(Me(), "x", Me());
    const auto late = Match("y", Me());
    Cup(*tracker, {Me(), "x", "y", "z"},
        std::vector{Round({Match("y", "z", "y"), early}), Round({late}), Round({Match(std::nullopt, std::nullopt)})});
    std::int32_t round = -1;
    EXPECT_EQ(ChallengeData::GetMyLatestMatch(Me(), tracker, round), late);
    EXPECT_EQ(round, 1);
    // The round still holds 1 from the call before, so the 0 checked next shows that a search
    // without a result resets it.
    EXPECT_EQ(ChallengeData::GetMyLatestMatch("nobody", tracker, round), nullptr);
    EXPECT_EQ(round, 0);
    EXPECT_EQ(ChallengeData::GetMyLatestMatch(Me(), nullptr, round), nullptr);
}

// FinishedCup compares the tracker held before with the new one and answers true when the user's
// latest match has gained a winner in between. Whether the user is that winner comes back
// separately in `hasWon`, so a lost match also counts as finished.
TEST_F(ChallengeDataTest, FinishedCupDecidesOnTheUsersLatestMatch) {
    auto& log = test_kit::logging::LogCapture::Instance();
    const auto open = Stamped("c", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    Cup(*open, {Me(), "x"}, std::vector{Round({Match(Me(), "x")})});
    const auto won = Stamped("c", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    Cup(*won, {Me(), "x"}, std::vector{Round({Match(Me(), "x", Me())})});
    const auto lost = Stamped("c", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    Cup(*lost, {Me(), "x"}, std::vector{Round({Match(Me(), "x", "x")})});
    // Starting at -1 makes the 0 checked below a value that the call has written.
    std::int32_t round = -1;
    bool hasWon = false;
    EXPECT_TRUE(ChallengeData::FinishedCup(Me(), open, won, round, hasWon));
    EXPECT_TRUE(hasWon);
    EXPECT_EQ(round, 0);
    EXPECT_TRUE(ChallengeData::FinishedCup(Me(), open, lost, round, hasWon));
    EXPECT_FALSE(hasWon);
    EXPECT_FALSE(ChallengeData::FinishedCup(Me(), open, open, round, hasWon));  // no winner yet
    EXPECT_FALSE(ChallengeData::FinishedCup(Me(), won, won, round, hasWon));    // the same match
    // This has to be checked before the next call, because that call is the one that logs the line
    // and the capture keeps what it has seen.
    EXPECT_FALSE(log.AnyContains("Assuming previous cup, handle as if not updating"));
    // Without a previous tracker there is nothing to compare with. Even a match the user has won
    // is then not reported as newly finished, and `hasWon` stays false, so an old victory is not
    // taken for a new one.
    EXPECT_FALSE(ChallengeData::FinishedCup(Me(), nullptr, won, round, hasWon));
    EXPECT_FALSE(hasWon);
    EXPECT_TRUE(log.AnyContains("Assuming previous cup, handle as if not updating"));
}

TEST_F(ChallengeDataTest, TheEndTime) {
    auto activation = std::make_shared<::Config::ChallengeActivationData>();
    // The window opened 30 minutes ago and repeats every 60 + 60 = 120 minutes. The present moment
    // is minute 30, inside the active part that ends at minute 60.
    activation->StartTime = ServerTime::UtcNow() - TimeSpan::FromMinutes(30);
    activation->ActiveDurationMinutes = 60;
    activation->InactiveDurationMinutes = 60;
    activation->Repeating = true;
    ServeDocuments(Document(activation));
    const auto record = Record(activation);

    auto blitz = Stamped("b", "blitz", Type::BLITZ, State::JOINABLE);
    ServeTracker(blitz);
    const auto entry = EntryOf("b");
    // Inside the active part: its end; in the inactive part: the end of the next window.
    EXPECT_EQ(entry->GetEndTime(record).Get(),
              std::make_pair(RequestStatus(RequestStatus::SUCCESS), activation->StartTime + TimeSpan::FromMinutes(60)));
    // This moves the clock to minute 75, in the inactive part from 60 to 120. The next window runs
    // from 120 to 180, hence the expected end at minute 180.
    clock.Advance(TimeSpan::FromMinutes(45));
    EXPECT_EQ(entry->GetEndTime(record).Get(),
              std::make_pair(RequestStatus(RequestStatus::SUCCESS), activation->StartTime + TimeSpan::FromMinutes(180)));

    // The cup has no windows; a cup in progress without a started round has no end.
    auto cup = Stamped("c", "cup", Type::CUP, State::JOINABLE);
    ServeTracker(cup);
    EXPECT_EQ(EntryOf("c")->GetEndTime(record).Get().first.Code(), RequestStatusCode::NotFound);
    auto running = Stamped("r", "cup", Type::CUP, State::CUP_IN_PROGRESS);
    // The round is given no start time, so no round end can be worked out from it.
    Cup(*running, {Me()}, std::vector{Round({Match(Me(), "x")})});
    ServeTracker(running);
    EXPECT_EQ(EntryOf("r")->GetEndTime(record).Get().first.Code(), RequestStatusCode::NotFound);
    EXPECT_TRUE(entry->HasGivenRewards(record).Get().IsSuccess());
}

// The friend row names a cup that does exist, so its Fail comes from the type of the tracker. The
// other two have a supported type but name a challenge that the document lacks, and get
// HttpBadRequest.
TEST_F(ChallengeDataTest, TheDisplayRecordOfTypesAndMissingChallenges) {
    ServeDocuments();
    // The challenge document is the second of the three; the other two are left null because these
    // cases are expected to fail without them.
    const ChallengeDataBase::InfoConfigs configs(nullptr, Record().Value1(), nullptr);
    struct Case {
        const char* name;
        Type type;
        const char* challenge;
        RequestStatusCode code;
    };
    for (const Case& c : {Case{"friend", Type::FRIEND, "cup", RequestStatusCode::Fail},
                          Case{"blitz", Type::BLITZ, "missing", RequestStatusCode::HttpBadRequest},
                          Case{"cup", Type::CUP, "missing", RequestStatusCode::HttpBadRequest}}) {
        SCOPED_TRACE(c.name);
        auto tracker = Stamped(c.name, c.challenge, c.type, State::JOINABLE);
        ServeTracker(tracker);
        EXPECT_EQ(EntryOf(c.name)->GetChallengeInfoDataContainerAsync(configs).Get().first.Code(), c.code);
    }
}

// The cup record: the final's winner leads; the user is active while still
// in the cup, in the states where that is asked.
TEST_F(ChallengeDataTest, TheCupRecordNamesTheLeaderAndWhetherTheUserIsActive) {
    ServeDocuments();
    const ChallengeDataBase::InfoConfigs configs(nullptr, Record().Value1(), nullptr);
    auto winner = std::make_shared<::Message::Services::Team::TeamResponse>();
    winner->Identifier = Id("w");
    winner->TeamName = "Winners";
    winner->Emblem = std::make_shared<::Message::Services::Team::EmblemData>();
    winner->Emblem->MainColor = "#00ff00";
    // Only the team of the final's winner is answered for, as the leader's name and emblem are the
    // only team data that the rows expect.
    service.Route(test_kit::player_data::GetTeamPath({Id("w")}), test_kit::player_data::Answer(std::vector{winner}));
    const DateTime start = ServerTime::UtcNow();
    // In PLAYING both semi-finals are open. In LOST the user is out and no final is listed yet.
    // The last two add a final between "x" and "w", won by "w" in DECIDED and still open in
    // UNDECIDED_FINAL.
    enum Rounds { NONE, PLAYING, LOST, DECIDED, UNDECIDED_FINAL };
    struct Case {
        const char* name;
        State state;
        Rounds rounds;
        bool userActive;
        bool leader;
    };
    // The user is among the entrants in every row, so "planned" shows that entry alone does not
    // make the user active, while in "joinable" it does. Once rounds are listed, it depends on
    // whether the user has lost: compare "cleanup-playing" with "cleanup-lost".
    for (const Case& c : {Case{"planned", State::PLANNED, NONE, false, false},
                          Case{"joinable", State::JOINABLE, NONE, true, false},
                          Case{"playing", State::CUP_IN_PROGRESS, PLAYING, true, false},
                          Case{"lost", State::CUP_IN_PROGRESS, LOST, false, false},
                          Case{"cleanup-playing", State::CLEANUP, PLAYING, true, false},
                          Case{"cleanup-lost", State::CLEANUP, LOST, false, false},
                          Case{"undecided-final", State::CLEANUP, UNDECIDED_FINAL, false, false},
                          Case{"decided", State::CLEANUP, DECIDED, false, true}}) {
        SCOPED_TRACE(c.name);
        auto tracker = Stamped(c.name, "cup", Type::CUP, c.state);
        std::optional<std::vector<std::shared_ptr<CupRound>>> rounds;
        // The other semi-final is always won by "w"; only the winner of the user's own match is
        // chosen by the caller.
        const auto semis = [&](const std::string& myWinner) {
            return Round({Match(Me(), "x", myWinner), Match(Id("w"), "y", Id("w"))}, start);
        };
        switch (c.rounds) {
            case NONE:
                break;
            case PLAYING:
                rounds = std::vector{Round({Match(Me(), "x"), Match(Id("w"), "y")}, start)};
                break;
            case LOST:
                rounds = std::vector{semis("x")};
                break;
            case UNDECIDED_FINAL:
                rounds = std::vector{semis("x"), Round({Match("x", Id("w"))}, start)};
                break;
            case DECIDED:
                rounds = std::vector{semis("x"), Round({Match("x", Id("w"), Id("w"))}, start)};
                break;
        }
        // All four teams are entered whatever the rounds, which is why the player amount below is
        // 4 even for rows without any round.
        Cup(*tracker, {Me(), "x", Id("w"), "y"}, rounds);
        ServeTracker(tracker);
        const auto [status, record] = EntryOf(c.name)->GetChallengeInfoDataContainerAsync(configs).Get();
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        EXPECT_EQ(record.UserActive(), c.userActive);
        EXPECT_EQ(record.PlayerAmount(), 4);
        // An open final has no leader, so the name is absent and the emblem a default one, rather
        // than one of the finalists being guessed.
        EXPECT_EQ(record.LeaderTeamName(), c.leader ? std::optional<std::string>("Winners") : std::nullopt);
        EXPECT_EQ(record.LeaderEmblem(),
                  c.leader ? ChallengeDataBase::Emblem(winner->Emblem) : ChallengeDataBase::Emblem());
        // Even the decided cup has not ended for the record while its tracker is in CLEANUP.
        EXPECT_FALSE(record.HasEnded());
    }
}

// A won round refreshes the inventory (in the background); a lost one and a
// first tracker do not.
TEST_F(ChallengeDataTest, AWonCupRoundRefreshesTheInventory) {
    // The refresh itself runs in the background and is seen here through the number of card
    // requests: a list that is still held answers without a request, a refreshed one needs
    // another.
    auto& log = test_kit::logging::LogCapture::Instance();
    const std::string cardsPath = "/api/inventoryitem/getcardbyowner/" + Me();
    service.Route(cardsPath, Reply{.body = R"({"c":[],"v":null})"});
    service.Route("/api/inventoryitem/getpackbyowner/" + Me(), Reply{.body = R"({"c":[],"v":null})"});
    const auto inventory = std::make_shared<inventory::InventoryManager>(Me());
    inventory::InventoryManager::MyInventory(inventory);
    // This first read is the 1 in the expected `1 + c.reads`.
    ASSERT_TRUE(inventory->GetCards().Get().first.IsSuccess());  // the list is held from here on
    const auto map = ChallengeManager::Challenges();
    const DateTime start = ServerTime::UtcNow();
    struct Case {
        const char* name;
        bool withOld;
        std::string winner;
        std::size_t reads;
    };
    // The won row has to stay last. The request count is never reset, so its extra read would also
    // be counted in rows after it that expect 1.
    for (const Case& c : {Case{"first", false, Me(), 0}, Case{"lost", true, "x", 0}, Case{"won", true, Me(), 1}}) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Storing the undecided match first turns the decided tracker into an update. The "first"
        // row skips this and shows that a win without an earlier tracker refreshes nothing.
        if (c.withOld) {
            auto open = Stamped(c.name, "cup", Type::CUP, State::CUP_IN_PROGRESS);
            Cup(*open, {Me(), "x"}, std::vector{Round({Match(Me(), "x")}, start)});
            map->AddOrRefreshData(open);
            clock.Advance(TimeSpan::FromSeconds(1));
        }
        auto decided = Stamped(c.name, "cup", Type::CUP, State::CUP_IN_PROGRESS);
        Cup(*decided, {Me(), "x"}, std::vector{Round({Match(Me(), "x", c.winner)}, start)});
        map->AddOrRefreshData(decided);
        // A held list answers at once; a refreshed one is read again.
        EXPECT_TRUE(inventory->GetCards().Get().first.IsSuccess());
        // The count is 1 after "first" and "lost", and 2 after "won".
        EXPECT_EQ(Calls(cardsPath), 1 + c.reads);
        EXPECT_EQ(log.AnyContains("Assuming previous cup, handle as if not updating"), !c.withOld);
    }
    // The inventory is set for the whole process, so it is taken out again to keep later tests
    // from using this one.
    inventory::InventoryManager::MyInventory(nullptr);
}

// Four readers load the list while this thread keeps swapping two entries. Each read must give one
// of the two whole handles, never null or a mixture.
TEST_F(ChallengeDataTest, TheUsersListIsReplacedWhileOthersReadIt) {
    const auto first = network::cache::entry::MakeEntry<OwnedChallengeData>(Id("one"));
    const auto second = network::cache::entry::MakeEntry<OwnedChallengeData>(Id("two"));
    EXPECT_EQ(ChallengeManager::MyChallenges(), nullptr);
    // A list has to be in place before the readers start, since a null read would count as wrong.
    ChallengeManager::SetMyChallenges(first);
    // The readers may set this at the same moment, so a plain bool would be a data race.
    std::atomic<bool> wrong{false};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        // The references stay valid because the threads are joined before these locals go out of
        // scope.
        readers.emplace_back([&wrong, &first, &second] {
            for (int n = 0; n < 2000; ++n) {
                const auto read = ChallengeManager::MyChallenges();
                if (read != first && read != second) wrong = true;
            }
        });
    }
    // Even steps set the second entry and odd ones the first, so the handle changes on every step,
    // starting with a change from the first to the second.
    for (int n = 0; n < 2000; ++n) ChallengeManager::SetMyChallenges(n % 2 ? first : second);
    // The joins must come before `wrong` is read, or a reader could still report a bad handle
    // after the check.
    for (auto& reader : readers) reader.join();
    EXPECT_FALSE(wrong);
}

}  // namespace
}  // namespace client_data::challenge::trackers
