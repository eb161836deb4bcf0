// The team records against the loopback team service and a scripted league
// configuration: the user's own record, the field getters with and without a
// response, the season-end expiry on the server clock, the store hook (the
// match-finish registration and the formation refresh), the match finish and
// the groups every record is made with.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/team/data/team_record_fixture.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/team/tactics_data.h"
#include "testing/client_data/match_finish.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/league_config.h"

namespace client_data::team::data::test {
namespace {

using network::cache::entry::MakeEntry;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::client_data::RaiseMatchFinish;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::player_data::Answer;
using test_kit::player_data::Match;
using test_kit::time::Utc;
using ::testing::ElementsAre;
using TacticsType = ::Enum::Services::Team::TacticsType;
using Nationality = ::Enum::Services::Player::Nationality;
namespace Team = ::Message::Services::Team;

// An absent string reads as "-", which keeps it apart from one that is present but empty.
std::string Text(const std::optional<std::string>& text) { return text.value_or("-"); }

// The helpers watch the records from outside: what a record did is counted in captured log lines,
// and what it fetched in calls to the loopback service. The wording of those log lines is
// therefore part of what these tests depend on.
class TeamDataTest : public TeamRecordTest {
protected:
    // The signed-in user is static state that outlives a test. Left set, it would make MyTeam
    // return a record in a later test that expects nobody to be signed in.
    void TearDown() override {
        callbacks::MyIdentifier::Clear();
        TeamRecordTest::TearDown();
    }

    // The route is built from the record's own identifier, which must be set because it is
    // dereferenced. The service answers with a list, even for one team.
    void ServeTeam(const std::shared_ptr<TeamResponse>& team) {
        service.Route(test_kit::player_data::GetTeamPath({*team->Identifier}), Answer(std::vector{team}));
    }

    // How often `id`'s record heard a finished match / had its player list cleared.
    std::size_t Heard(std::string_view id) const {
        // Only the start of the line is compared, so the match and the two teams that follow may
        // be anything. The text after the id stops one id from matching a longer one that begins
        // the same way.
        return Lines(LogLevel::INFORMATION, "TeamData " + Id(id) + " got OnMatchFinish");
    }
    // The quotes around the type and the id make both exact: a clear of 'OwnedPlayerLoanData' is
    // not counted, nor is one of t10 when t1 is asked for.
    std::size_t PlayerListClears(std::string_view id) const {
        return Lines(LogLevel::DEBUG, "ClearCache of type 'OwnedPlayerData' with id '" + Id(id) + "'");
    }
    // Counts what the capture holds now, so clearing the capture starts the counts again. Compare
    // two counts only when no clear lies between them.
    static std::size_t Lines(LogLevel level, const std::string& start) {
        const auto lines = LogCapture::Instance().At(level);
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); }));
    }
    // Reads the record; how often its team was fetched so far. A second read
    // waits for the validity of what was stored, which reads the clock,
    // before the test moves it.
    std::size_t ReadsOf(const std::shared_ptr<TeamData>& team) const {
        EXPECT_TRUE(team->GetName().Get().first.IsSuccess());
        EXPECT_TRUE(team->GetName().Get().first.IsSuccess());
        // The count is a running total for this team's path, not the fetches of this call. A
        // record that stays valid gives 1 again and again, and the first refetch makes it 2.
        return Calls(test_kit::player_data::GetTeamPath({team->Key()}));
    }
};

// ---------------------------------------------------------------------------
// The user's own record and the groups.

TEST_F(TeamDataTest, MyTeamIsNullSignedOutAndTheMapsEntryOnceSignedIn) {
    // Without a user there is no key to look up, so the answer is null rather than a record with
    // an empty id.
    EXPECT_EQ(TeamManager::MyTeam(), nullptr);
    callbacks::MyIdentifier::Set(Id("me"));
    const auto first = TeamManager::MyTeam();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TeamManager::MyTeam(), first);
    // The pointers are compared, not the contents: the user's team is the same object that any
    // other caller gets from the map, so a store or a clear through one is seen through the other.
    EXPECT_EQ(TeamManager::Teams()->GetOrCreate(Id("me")), first);
    EXPECT_EQ(service.RequestCount(), 0u) << "made without fetching";
}

// The groups share the team's id as their key. The order in which they were made can't be read
// from the record, so the second half of the test takes it from the log of a full clear.
TEST_F(TeamDataTest, EveryRecordIsMadeWithItsThreeGroupsInOrder) {
    const auto team = TeamManager::Teams()->GetOrCreate(Id("t1"));
    EXPECT_EQ(team->PlayerLoans()->Key(), Id("t1"));
    EXPECT_EQ(team->Players()->Key(), Id("t1"));
    EXPECT_EQ(team->RecruitablePlayer()->Key(), Id("t1"));

    // The registry clears the types in the order their first entries were made.
    LogCapture::Instance().Clear();
    // Run after the capture was emptied, so that the lines read below come from this clear alone.
    network::cache::registry::CacheManager::ClearAllCaches();
    std::vector<std::string> order;
    for (const std::string& line : LogCapture::Instance().At(LogLevel::INFORMATION)) {
        for (const char* type : {"OwnedPlayerLoanData", "OwnedPlayerData", "OwnedRecruitableAcademyPlayerListData",
                                 "TeamData"}) {
            // The "::" in front of the type makes the whole name count. Without it, a longer type
            // name that merely ends in "TeamData" would be taken for the team record.
            if (line.starts_with("Clear ") && line.ends_with(std::string("::") + type)) order.push_back(type);
        }
    }
    // TeamData comes last because a record's groups make their entries before the record's own
    // entry is registered. ElementsAre also fails on a type that is missing or cleared twice.
    EXPECT_THAT(order, ElementsAre("OwnedPlayerLoanData", "OwnedPlayerData", "OwnedRecruitableAcademyPlayerListData",
                                   "TeamData"));
}

// ---------------------------------------------------------------------------
// Field getters.

TEST_F(TeamDataTest, EachGetterReadsItsFieldAndAFailedReadGivesAnEmptyRecordsValue) {
    // Made with a formation, the record has two generic tactics entries, which is the "2" expected
    // of GetTactics below.
    auto full = TeamRecord("full", 4u);
    full->UniqueName = "unique";
    full->Nationality = Nationality::FRANCE;
    full->Jersey = std::make_shared<Team::JerseyData>();
    full->Jersey->Pattern = static_cast<::Enum::Services::Team::JerseyPattern>(3);
    full->Emblem = std::make_shared<Team::EmblemData>();
    full->Emblem->Shape = static_cast<::Enum::Services::Team::EmblemShape>(2);
    full->Records = std::make_shared<Team::TeamRecords>();
    full->Records->GoalsScored = 17;
    full->FoundationDate = Utc(2020, 5, 6);
    full->League = std::make_shared<Team::TeamLeagueData>();
    full->League->CurrentId = "league-1";
    full->Bot = std::make_shared<Team::BotTeamData>();
    ServeTeam(full);
    // The second record's fetch always fails, so each getter can be checked for two things at
    // once: that it passes the 503 on and that it falls back to its empty value.
    service.Route(test_kit::player_data::GetTeamPath({Id("failing")}), Reply{.status = 503});

    using Row = std::pair<RequestStatus, std::string>;
    // The getters return different types. Each row turns its result into a status and a text, so
    // that one loop can check them all; a new getter needs only a new row.
    struct Getter {
        const char* name;
        std::function<Row(TeamData&)> read;
        std::string value;  // of the full record
        std::string empty;  // of a failed read
    };
    const auto text = [](const auto& read) { return Row(read.first, Text(read.second)); };
    const std::vector<Getter> getters{
        {"GetName", [&](TeamData& t) { return text(t.GetName().Get()); }, "Name of full", "-"},
        {"GetUniqueName", [&](TeamData& t) { return text(t.GetUniqueName().Get()); }, "unique", "-"},
        {"GetNationality",
         [](TeamData& t) {
             const auto [status, value] = t.GetNationality().Get();
             return Row(status, std::to_string(static_cast<int>(value)));
         },
         std::to_string(static_cast<int>(Nationality::FRANCE)), "0"},
        {"GetJersey",
         [](TeamData& t) {
             const auto [status, value] = t.GetJersey().Get();
             // The pointer is tested before it is read, as the failed read gives null here. "null"
             // in the text column thus means that the whole jersey is missing, not that its
             // pattern is zero.
             return Row(status, value ? std::to_string(static_cast<int>(value->Pattern)) : "null");
         },
         "3", "null"},
        {"GetEmblem",
         [](TeamData& t) {
             const auto [status, value] = t.GetEmblem().Get();
             return Row(status, value ? std::to_string(static_cast<int>(value->Shape)) : "null");
         },
         "2", "null"},
        {"GetRecords",
         [](TeamData& t) {
             const auto [status, value] = t.GetRecords().Get();
             return Row(status, value ? std::to_string(value->GoalsScored) : "null");
         },
         "17", "null"},
        {"GetFoundationDate",
         [](TeamData& t) {
             const auto [status, value] = t.GetFoundationDate().Get();
             // Ticks give an exact comparison. A failed read gives a date of zero ticks, so
             // callers have to look at the status to tell it from a real date.
             return Row(status, std::to_string(value.Ticks()));
         },
         std::to_string(Utc(2020, 5, 6).Ticks()), "0"},
        {"GetTactics",
         [](TeamData& t) {
             const auto [status, value] = t.GetTactics().Get();
             return Row(status, value ? std::to_string(value->GenericTactics->size()) : "null");
         },
         "2", "null"},
        {"GetLeagueData",
         [](TeamData& t) {
             const auto [status, value] = t.GetLeagueData().Get();
             return Row(status, value ? Text(value->CurrentId) : "null");
         },
         "league-1", "null"},
        {"GetCurrentLeagueId", [&](TeamData& t) { return text(t.GetCurrentLeagueId().Get()); }, "league-1", "-"},
        {"GetIsBot",
         [](TeamData& t) {
             const auto [status, value] = t.GetIsBot().Get();
             // The full record holds a BotTeamData with nothing set in it, so the presence of that
             // part alone makes a team a bot. A failed read gives "user", the same value as for a
             // team without it.
             return Row(status, value ? "bot" : "user");
         },
         "bot", "user"},
    };
    const auto fullTeam = TeamManager::Teams()->GetOrCreate(Id("full"));
    const auto failingTeam = TeamManager::Teams()->GetOrCreate(Id("failing"));
    for (const Getter& getter : getters) {
        SCOPED_TRACE(getter.name);
        // Both records are read in each round, so a row covers the field's value and its fallback.
        // SCOPED_TRACE names the getter in a failure, since the line number is the same for all
        // rows.
        const Row value = getter.read(*fullTeam);
        EXPECT_TRUE(value.first.IsSuccess());
        EXPECT_EQ(value.second, getter.value);
        const Row empty = getter.read(*failingTeam);
        EXPECT_EQ(empty.first.Code(), static_cast<RequestStatusCode>(503));
        EXPECT_EQ(empty.second, getter.empty);
    }
    // Kept out of the table because it takes an argument and gives a sequence. On failure that
    // sequence is null, not empty, so it must not be iterated before the status is checked.
    const auto [failedStatus, trophies] = failingTeam->GetTrophies({}).Get();
    EXPECT_EQ(failedStatus.Code(), static_cast<RequestStatusCode>(503));
    EXPECT_EQ(trophies, nullptr) << "no sequence on failure";

    // A team without league data is a successful read with no id. The failed read in the table
    // gives the same missing id, and only the status tells the two apart.
    auto leagueless = TeamRecord("leagueless");
    ServeTeam(leagueless);
    const auto [leagueStatus, leagueId] = TeamManager::Teams()->GetOrCreate(Id("leagueless"))->GetCurrentLeagueId().Get();
    EXPECT_TRUE(leagueStatus.IsSuccess());
    EXPECT_EQ(leagueId, std::nullopt);
}

TEST_F(TeamDataTest, AFetchedTeamCarriesTheUsersAliases) {
    service.Route(test_kit::player_data::GetTeamAliasPath("u1"),
                  test_kit::player_data::TeamAliasAnswer(
                      "u1", {test_kit::player_data::Alias(Id("t1"), "Alias FC", Nationality::FRANCE)}));
    const auto collection = std::make_shared<aliases::TeamAliasCollectionData>("u1");
    // Set before the team is fetched, because the aliases are applied to the answer on its way
    // into the record.
    TeamManager::SetAliases(collection);
    EXPECT_EQ(TeamManager::Aliases(), collection);
    ServeTeam(TeamRecord("t1"));
    const auto team = TeamManager::Teams()->GetOrCreate(Id("t1"));
    // The service itself sends the fixture's name for t1. Both the name and the nationality seen
    // here come from the alias.
    EXPECT_EQ(Text(team->GetName().Get().second), "Alias FC");
    EXPECT_EQ(team->GetNationality().Get().second, Nationality::FRANCE);
}

// ---------------------------------------------------------------------------
// Expiry.

TEST_F(TeamDataTest, ARecordStaysValidUntilTheSeasonsEndPlusThePaddingOnTheServerClock) {
    // Seasons of 24 rounds of an hour: a day each from S.
    const DateTime start = Utc(2024, 2, 1);
    // With 300 seconds of padding, a record stored in the second day, which runs from hour 24 to
    // hour 48, is valid until 48 hours and 300 seconds after the start.
    AnswerSeasons({start, 60, 23, 300});
    // The test clock is the local one. Taking the server offset away here means that the server
    // time worked out from it is exactly start plus the given span.
    const auto atServer = [&](TimeSpan sinceStart) { clock.SetUtcNow(start + sinceStart - SERVER_OFFSET); };
    ServeTeam(TeamRecord("t1"));
    const auto team = TeamManager::Teams()->GetOrCreate(Id("t1"));
    const auto reads = [&] { return ReadsOf(team); };

    // Hour 30 lies inside the second day, so the end that counts is hour 48 and not hour 24.
    atServer(TimeSpan::FromHours(30));
    EXPECT_EQ(reads(), 1u);
    atServer(TimeSpan::FromHours(48) + TimeSpan::FromSeconds(299));
    EXPECT_EQ(reads(), 1u) << "valid into the padding";
    // One second before the limit (299) and one after it (301) enclose the padding. An expiry
    // worked out on the local clock would miss this two-second window.
    atServer(TimeSpan::FromHours(48) + TimeSpan::FromSeconds(301));
    EXPECT_EQ(reads(), 2u) << "fetched again after it";
}

TEST_F(TeamDataTest, AFailedLeagueConfigurationReadKeepsTheRecordTenSeconds) {
    ::Config::LeagueConfig::Clear();
    // Routed after the held configuration was dropped. With a configuration still held, the
    // validity check would not ask the service and would never see this failure.
    config.Reply<::Config::LeagueConfig>(Reply{.status = 503});
    ServeTeam(TeamRecord("t1"));
    const auto team = TeamManager::Teams()->GetOrCreate(Id("t1"));
    const auto reads = [&] { return ReadsOf(team); };
    EXPECT_EQ(reads(), 1u);
    // Nine seconds after the store the record is still valid, so the total stays at one.
    clock.Advance(TimeSpan::FromSeconds(9));
    EXPECT_EQ(reads(), 1u);
    // The advances add up: 9 + 2 = 11 seconds, just past the ten that a record is kept when its
    // season end can't be read.
    clock.Advance(TimeSpan::FromSeconds(2));
    EXPECT_EQ(reads(), 2u);
}

// ---------------------------------------------------------------------------
// The store hook.

TEST_F(TeamDataTest, OwnTeamStoresRegisterOnceAndOtherTeamsStoresNever) {
    // Must come before the stores, as the hook decides at store time whether the team is the
    // user's own.
    callbacks::MyIdentifier::Set(Id("me"));
    Store(TeamRecord("me"));
    Store(TeamRecord("me"));
    Store(TeamRecord("other"));

    RaiseMatchFinish(Match("m1", Id("me"), Id("x")));
    // This match also involves the user's team. A second registration left by the repeated store
    // would be heard here, if not already in the first finish, and raise the count to 2.
    RaiseMatchFinish(Match("m2", Id("other"), Id("me")));
    EXPECT_EQ(Heard("me"), 1u) << "one entry, removed by the first finish";
    EXPECT_EQ(Heard("other"), 0u) << "another team's store registers nothing";

    // The finish cleared the record and took it off the list, so it takes a new store to make it
    // listen again.
    Store(TeamRecord("me"));
    RaiseMatchFinish(Match("m3", Id("me"), Id("x")));
    EXPECT_EQ(Heard("me"), 2u) << "the next store registers again";
}

TEST_F(TeamDataTest, AChangedFormationRefreshesThePlayerGroupOnce) {
    // The two optional values are the formation in the first and in the second store; nullopt
    // stands for a record without that entry.
    struct Row {
        const char* name;
        std::optional<std::uint32_t> before;
        std::optional<std::uint32_t> after;
        bool refreshes;
    };
    // The rows cover each pairing of present and absent. An entry that appears or goes counts as a
    // change just as 3 to 5 does, while absent to absent is equal and refreshes nothing.
    const std::vector<Row> rows{
        {"equal formations", 3u, 3u, false},
        {"a changed formation", 3u, 5u, true},
        {"the entry appears", std::nullopt, 5u, true},
        {"the entry goes", 3u, std::nullopt, true},
        {"neither has it", std::nullopt, std::nullopt, false},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has its own id, t0 to t4, so its clear count starts at zero and no earlier
        // row's store serves as its "before".
        const std::string id = "t" + std::to_string(index++);
        // A refresh clears the player list and fetches it again, so the route has to be there
        // before the second store.
        service.Route(test_kit::player_data::GetPlayerByOwnerPath(Id(id)), Answer(test_kit::player_data::PlayerList{}));
        Store(TeamRecord(id, row.before));
        // There is no earlier record to compare with, so even a first store that brings a
        // formation is no change.
        EXPECT_EQ(PlayerListClears(id), 0u) << "the first store refreshes nothing";
        const auto team = Store(TeamRecord(id, row.after));
        // The exact count matters: 1 shows that the change caused one refresh, not one for each
        // part of the store.
        EXPECT_EQ(PlayerListClears(id), row.refreshes ? 1u : 0u);
        // Joins the refresh's fetch, so that no answer arrives after the test.
        EXPECT_TRUE(team->Players()->GetItemsAsync(false, false).Get().first.IsSuccess());
    }
}

// ---------------------------------------------------------------------------
// Match finish.

TEST_F(TeamDataTest, AMatchOfTwoOtherTeamsClearsNothingAndKeepsTheRecordListening) {
    callbacks::MyIdentifier::Set(Id("me"));
    const auto me = Store(TeamRecord("me"));
    // The record is on the list and hears every finish, then checks whether its own id is one of
    // the two teams. Here it is not, so it keeps its data and its place on the list.
    RaiseMatchFinish(Match("m1", Id("a"), Id("b")));
    EXPECT_TRUE(Cached(me));
    EXPECT_EQ(Heard("me"), 1u);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::INFORMATION),
                ::testing::Contains("TeamData " + Id("me") + " got OnMatchFinish m1 with teams " + Id("a") + " and " +
                                    Id("b")));

    // The user's team is the away side this time, so the check has to look at both teams of a
    // match.
    RaiseMatchFinish(Match("m2", Id("a"), Id("me")));
    EXPECT_EQ(Heard("me"), 2u) << "still registered after the first broadcast";
    EXPECT_FALSE(Cached(me));
}

TEST_F(TeamDataTest, AnOwnMatchClearsTheRecordTheOpponentAndTheirPlayers) {
    // Played from both sides, since the opponent is whichever team of the match is not the user's
    // own.
    for (const bool home : {true, false}) {
        SCOPED_TRACE(home ? "at home" : "away");
        // Each round has an opponent of its own, so nothing cached or cleared in the first round
        // can decide the second.
        const std::string opponentName = home ? "away-side" : "home-side";
        callbacks::MyIdentifier::Set(Id("me"));
        service.Route(test_kit::player_data::GetPlayerByOwnerPath(Id("me")),
                      Answer(test_kit::player_data::PlayerList{Player("mine", Id("me"))}));
        service.Route(test_kit::player_data::GetPlayerByOwnerPath(Id(opponentName)),
                      Answer(test_kit::player_data::PlayerList{Player("theirs", Id(opponentName))}));
        const auto me = Store(TeamRecord("me"));
        const auto opponent = Store(TeamRecord(opponentName));
        // Reading the two lists caches them and also stores the players in them as records of
        // their own. Without these reads the checks after the finish would pass on caches that
        // were never filled.
        ASSERT_TRUE(me->Players()->GetItemsAsync(false, false).Get().first.IsSuccess());
        ASSERT_TRUE(opponent->Players()->GetItemsAsync(false, false).Get().first.IsSuccess());
        const auto mine = player::data::PlayerManager::Players()->GetOrCreate(Id("mine"));
        const auto theirs = player::data::PlayerManager::Players()->GetOrCreate(Id("theirs"));

        RaiseMatchFinish(home ? Match("m", Id("me"), Id(opponentName)) : Match("m", Id(opponentName), Id("me")));

        std::shared_ptr<player::data::OwnedPlayerData::OwnerResponse> list;
        std::shared_ptr<player::data::PlayerResponse> player;
        EXPECT_FALSE(Cached(me));
        // Only the cache is asked here. An ordinary read would fetch the list again and hide that
        // it was cleared.
        EXPECT_FALSE(me->Players()->TryGetCachedResponse(list));
        EXPECT_TRUE(mine->TryGetCachedResponse(player)) << "the own players' records stay";
        EXPECT_FALSE(Cached(opponent));
        EXPECT_FALSE(opponent->Players()->TryGetCachedResponse(list));
        // The two sides differ on purpose: the user's list is dropped but the player records stay,
        // while the opponent loses the list and the player records.
        EXPECT_FALSE(theirs->TryGetCachedResponse(player)) << "the opponent's players are cleared";

        // Taken after the first finish and compared with the count after a second one, so the
        // check holds whatever was logged before.
        const std::size_t heard = Heard("me");
        RaiseMatchFinish(Match("again", Id("me"), Id(opponentName)));
        EXPECT_EQ(Heard("me"), heard) << "the record left the list";
        LogCapture::Instance().Clear();
    }
}

TEST_F(TeamDataTest, AnOpponentThatIsNotCachedIsNotMade) {
    callbacks::MyIdentifier::Set(Id("me"));
    Store(TeamRecord("me"));
    // Nothing has stored or read this opponent, so the finish meets an id that the map does not
    // hold.
    RaiseMatchFinish(Match("m", Id("me"), Id("stranger")));
    // The finish looks the opponent up without creating it. Otherwise each match would leave an
    // empty record behind for a team nobody asked about.
    EXPECT_FALSE(TeamManager::Teams()->Contains(Id("stranger")));
}

}  // namespace
}  // namespace client_data::team::data::test
