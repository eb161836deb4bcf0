// The club records against the loopback club service: the aliased fetch, the
// user's own club, the expiry of a running upgrade on the server clock, the
// facility getters, the academy rise that clears the user's recruit lists,
// the four club-changing calls (with the timestamp rule and the store guard
// over a logout), and the configuration members.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/club/club_manager.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/club/facilities.h"
#include "network/messages/player/skills.h"
#include "platform/errors/errors.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/client_data/request_answers.h"
#include "testing/client_data/headless_loop.h"
#include "testing/config/translation_samples.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/club_config.h"

namespace client_data::club::test {
namespace {

using network::cache::entry::MakeEntry;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::cache::FakeDataExpirationSource;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::player_data::Answer;
using test_kit::player_data::FacilityLevels;
using ::testing::HasSubstr;
namespace Club = ::Message::Services::Club;
using Aliases = team::aliases::TeamAliasCollectionData;

using test_kit::client_data::Code;

// Renders a facility as its level, or "null" when absent, so a test can compare a whole answer as
// one string. The parameter is the shared base pointer, so the five facility kinds convert to it;
// level 3 gives "L3".
std::string LevelText(const std::shared_ptr<Club::FacilityDataBase>& facility) {
    return facility ? "L" + std::to_string(facility->FacilityLevel) : "null";
}

// Base fixture for the record tests. Its helpers build a club, route it as the service's answer,
// count the fetches for one id, store a newer version through the map and look at what is cached
// without fetching.
class ClubDataTest : public test_kit::player_data::CachedDataTest {
protected:
    // The signed-in identifier is process-wide state, so it is cleared before the base fixture is
    // torn down. Left set, it would make MyClub non-null in a later test that expects nobody
    // signed in.
    void TearDown() override {
        callbacks::MyIdentifier::Clear();
        CachedDataTest::TearDown();
    }

    // Club `name` (made unique to the run) as the service sends it, stamped now on the server clock.
    std::shared_ptr<ClubResponse> ClubRecord(std::string_view name, FacilityLevels levels = {}) {
        return test_kit::player_data::Club(Id(name), levels, ServerTime::UtcNow());
    }
    // Routes the fetch of this club's own id to an answer holding just this club. The identifier
    // is dereferenced, so it must be set.
    void Serve(const std::shared_ptr<ClubResponse>& club) {
        service.Route(test_kit::player_data::GetClubPath({*club->Identifier}), Answer(std::vector{club}));
    }
    std::size_t Reads(const std::string& id) const { return Calls(test_kit::player_data::GetClubPath({id})); }
    // Stores `club` through the map, one second after the last store.
    std::shared_ptr<ClubData> Store(const std::shared_ptr<ClubResponse>& club) {
        // The clock moves before the stamp is taken, so a second store carries a later timestamp
        // than the first and the timestamp rule accepts it. The stamp the caller put in the record
        // is overwritten.
        clock.Advance(TimeSpan::FromSeconds(1));
        club->Timestamp = ServerTime::UtcNow();
        return ClubManager::Clubs()->AddOrRefreshData(club);
    }
    // Looks at the cache without starting a fetch, and answers null when nothing is cached. Tests
    // use it to tell a stored record from one that a read would fetch anew.
    static std::shared_ptr<ClubResponse> Held(const std::shared_ptr<ClubData>& club) {
        std::shared_ptr<ClubResponse> held;
        return club->TryGetCachedResponse(held) ? held : nullptr;
    }

    // Gives `club` a training session with John Smith of team "t1".
    static void AddTrainedPlayer(ClubResponse& club) {
        // The club must already have a training facility, since it is dereferenced below; an
        // earlier history is replaced. With the aliases from UseAliases, this player's name comes
        // back as Jean Dupont, which shows that the alias step ran.
        auto player = std::make_shared<::Message::Services::Player::PlayerDevelopResponse>();
        player->Owner = "t1";
        player->FirstName = "John";
        player->LastName = "Smith";
        auto session = std::make_shared<Club::TrainingSessionSnapshot>();
        // The count-and-value constructor builds a list of exactly one player; the history below
        // is built the same way with one session.
        session->TrainedPlayers =
            std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::PlayerDevelopResponse>>>(
                1, std::move(player));
        club.TrainingFacility->TrainingHistory =
            std::make_shared<std::vector<std::shared_ptr<Club::TrainingSessionSnapshot>>>(1, std::move(session));
    }
    // "<first> <last>" of that player in the held record.
    static std::string TrainedPlayerName(const std::shared_ptr<ClubResponse>& club) {
        // The guards cover a missing record, facility or history. Past them, the history must hold
        // a session and that session a player, because front() on an empty vector is undefined. A
        // missing name part reads as "-".
        if (!club || !club->TrainingFacility || !club->TrainingFacility->TrainingHistory) return "none";
        const auto& player = club->TrainingFacility->TrainingHistory->front()->TrainedPlayers->front();
        return player->FirstName.value_or("-") + " " + player->LastName.value_or("-");
    }
};

// ---------------------------------------------------------------------------
// Fetching and the user's own club.

TEST_F(ClubDataTest, AReadSendsOneGetWhoseAnswerPassesTheAliasStepBeforeItIsStored) {
    // The aliases must be in place before the first read, because the names are replaced on the
    // way into the cache and not when a getter runs.
    UseAliases(Id("me"));
    auto served = ClubRecord("c1");
    AddTrainedPlayer(*served);
    Serve(served);
    // GetOrCreate makes the entry without a request, so the fetch counted further down can only
    // come from the read.
    const auto club = ClubManager::Clubs()->GetOrCreate(Id("c1"));
    EXPECT_EQ(Reads(Id("c1")), 0u) << "made without fetching";

    const auto [status, training] = club->GetTrainingFacility().Get();
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_NE(training, nullptr);
    std::vector<std::string> targets;
    // Other requests, such as those for aliases, may reach the same service, so the list is
    // narrowed to club fetches. ElementsAre then checks both the exact target and that there was
    // one.
    for (const auto& request : service.Requests()) {
        if (request.target.starts_with(test_kit::player_data::GET_CLUB_PATH)) {
            targets.push_back(request.method + " " + request.target);
        }
    }
    // A false flag writes no query.
    EXPECT_THAT(targets, ::testing::ElementsAre("GET /api/club/getclub/" + Id("c1")));
    // The name is checked in the cached record and not in the getter's answer, which proves that
    // the replacement happened before the store.
    EXPECT_EQ(TrainedPlayerName(Held(club)), "Jean Dupont");

    // A different getter reads the same record, so asking for the arena after the training
    // facility costs no second request.
    EXPECT_TRUE(club->GetArenaFacility().Get().first.IsSuccess());
    EXPECT_EQ(Reads(Id("c1")), 1u) << "served from the cache";
}

TEST_F(ClubDataTest, ARecordMadeToRequestImmediatelyFetchesWithoutARead) {
    Serve(ClubRecord("c1"));
    // The entry is made directly, outside the map, because the test needs the second constructor
    // argument, requestImmediately, to be true.
    const auto club = MakeEntry<ClubData>(Id("c1"), true);
    // Nobody awaits that fetch, so the test blocks until the request has arrived. Counting
    // straight away could still see 0.
    ASSERT_TRUE(service.WaitForRequests(1));
    EXPECT_EQ(Reads(Id("c1")), 1u);
    EXPECT_TRUE(club->GetArenaFacility().Get().first.IsSuccess()) << "the read joins that fetch";
    EXPECT_EQ(Reads(Id("c1")), 1u);
}

// Follows the identifier through signed out, signed in and signed out again. MyClub looks at the
// current identifier on each call: the entry made in between doesn't keep it non-null after the
// clear.
TEST_F(ClubDataTest, MyClubIsNullSignedOutAndTheMapsEntryOnceSignedIn) {
    EXPECT_EQ(ClubManager::MyClub(), nullptr);
    callbacks::MyIdentifier::Set(Id("me"));
    const auto mine = ClubManager::MyClub();
    ASSERT_NE(mine, nullptr);
    // Compares pointers: the user's club is the same entry others reach by its id, so a store
    // through the map is visible through MyClub too.
    EXPECT_EQ(ClubManager::Clubs()->GetOrCreate(Id("me")), mine);
    EXPECT_EQ(mine->Key(), Id("me"));
    EXPECT_EQ(service.RequestCount(), 0u) << "made without fetching";
    callbacks::MyIdentifier::Clear();
    EXPECT_EQ(ClubManager::MyClub(), nullptr);
}

// ---------------------------------------------------------------------------
// Expiry.

TEST_F(ClubDataTest, ARunningUpgradeKeepsTheRecordUntilItsEndOnTheServerClock) {
    struct Row {
        const char* name;
        std::optional<TimeSpan> upgradeEndsIn;                        // on the server clock; none: no upgrade
        std::optional<FakeDataExpirationSource::Read> configuration;  // none: nothing configured
        std::optional<TimeSpan> validFor;                              // none: no end of its own
    };
    // The earlier of the two ends wins, and configured values are in minutes. An upgrade of 2
    // hours with ClubData at 5 ends after 5 minutes; with 600, which is 10 hours, it ends after 2
    // hours. The TeamData value of 1 must not shorten the first of these. An unreadable
    // configuration gives 10 seconds, even though the upgrade runs for 2 hours.
    const std::vector<Row> rows{
        {"a training upgrade ending in 2 hours", TimeSpan::FromHours(2), std::nullopt, TimeSpan::FromHours(2)},
        {"no upgrade", std::nullopt, std::nullopt, std::nullopt},
        {"a configured ClubData expiry before the upgrade ends", TimeSpan::FromHours(2),
         FakeDataExpirationSource::Success({{"TeamData", 1.0}, {"ClubData", 5.0}}), TimeSpan::FromMinutes(5)},
        {"a configured ClubData expiry after the upgrade ends", TimeSpan::FromHours(2),
         FakeDataExpirationSource::Success({{"ClubData", 600.0}}), TimeSpan::FromHours(2)},
        {"a configured ClubData expiry without an upgrade", std::nullopt,
         FakeDataExpirationSource::Success({{"ClubData", 30.0}}), TimeSpan::FromMinutes(30)},
        {"an unreadable client configuration", TimeSpan::FromHours(2), FakeDataExpirationSource::Failure(),
         TimeSpan::FromSeconds(10)},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set before the store, because the record's condition is computed after it and reads this
        // source. A row without a configuration gets a successful but empty one, which differs
        // from a failed read.
        expirations.SetDefault(row.configuration.value_or(FakeDataExpirationSource::Success({})));
        // A fresh id per row keeps the records and their fetch counts apart.
        auto served = ClubRecord("c" + std::to_string(index++));
        if (row.upgradeEndsIn) {
            test_kit::player_data::StartUpgrade(*served->TrainingFacility, ServerTime::UtcNow(),
                                                ServerTime::UtcNow() + *row.upgradeEndsIn);
        }
        Serve(served);
        // Storing the record directly fills the cache without a request, so a later rise in the
        // count means that the record had expired.
        const auto club = ClubManager::Clubs()->AddOrRefreshData(served);
        const DateTime storedAt = clock.UtcNow();
        // Reads `since` after the store; whether that fetched again.
        const auto fetchesAt = [&](TimeSpan since) {
            // The offset is taken from the moment of the store, not from the previous check, so
            // successive calls don't add up.
            clock.SetUtcNow(storedAt + since);
            const std::size_t before = Reads(club->Key());
            EXPECT_TRUE(club->GetArenaFacility().Get().first.IsSuccess());
            return Reads(club->Key()) > before;
        };
        // The condition is computed on a worker after the store; this read
        // waits for it before the clock moves.
        EXPECT_FALSE(fetchesAt(TimeSpan::Zero())) << "served from the cache";
        if (row.validFor) {
            // Checks both sides of the boundary. For 2 hours, the read at 1:59:59 is served from
            // the cache and the read at exactly 2:00:00 fetches, so the end itself already counts
            // as expired.
            EXPECT_FALSE(fetchesAt(*row.validFor - TimeSpan::FromSeconds(1))) << "still valid just before its end";
            EXPECT_TRUE(fetchesAt(*row.validFor)) << "fetched again at its end";
        } else {
            // Thirty days lie far beyond the other rows' ends, so a default expiry of hours or
            // days would show up here.
            EXPECT_FALSE(fetchesAt(TimeSpan::FromDays(30))) << "no end of its own";
        }
    }
}

TEST_F(ClubDataTest, AFailedFetchKeepsNoRecordSoTheNextReadFetchesAgain) {
    const std::string id = Id("c1");
    // The replies are used in turn: the first fetch gets 503 and the second gets the club.
    service.Route(test_kit::player_data::GetClubPath({id}),
                  std::vector<Reply>{Reply{.status = 503}, Answer(std::vector{ClubRecord("c1")})});
    const auto club = ClubManager::Clubs()->GetOrCreate(id);
    EXPECT_EQ(Code(club->GetArenaFacility().Get().first), 503);
    const auto [status, arena] = club->GetArenaFacility().Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_NE(arena, nullptr);
    // Two fetches for two reads: the failure was not cached and did not block the retry.
    EXPECT_EQ(Reads(id), 2u);
}

// ---------------------------------------------------------------------------
// Getters.

TEST_F(ClubDataTest, GettersAnswerTheReadsStatusWithTheRecordsFacilities) {
    // Each facility's level tells it apart: arena 1, training 2, academy 3, boardroom 4, transfer 5.
    const FacilityLevels levels{1, 2, 3, 4, 5};
    using Shape = std::function<void(ClubResponse&)>;
    // Marks a facility as upgrading from now for one hour, long enough that the upgrade is still
    // running when the row is read.
    const auto start = [](std::shared_ptr<Club::FacilityDataBase> facility) {
        test_kit::player_data::StartUpgrade(*facility, ServerTime::UtcNow(), ServerTime::UtcNow() + TimeSpan::FromHours(1));
    };
    // Writes the answer as status, type number and level. "200 2 L2" is a successful read with
    // TRAINING upgrading at level 2, and "200 0 null" is DEFAULT with no facility.
    const auto active = [](ClubData& club) {
        const auto [status, type, facility] = club.GetActiveUpgradeFacility().Get();
        return std::to_string(Code(status)) + " " + std::to_string(static_cast<int>(type)) + " " + LevelText(facility);
    };
    // The type is captured by value, since the returned reader runs after this call has ended.
    const auto byType = [](FacilityType type) {
        return [type](ClubData& club) {
            const auto [status, facility] = club.GetFacilityDataBase(type).Get();
            return std::to_string(Code(status)) + " " + LevelText(facility);
        };
    };
    // Takes a pointer to a member getter, so one helper serves the five getters although their
    // return types differ. LevelText accepts each result through the base pointer.
    const auto one = [](auto getter) {
        return [getter](ClubData& club) {
            const auto [status, facility] = (club.*getter)().Get();
            return std::to_string(Code(status)) + " " + LevelText(facility);
        };
    };
    // A row shapes the served club, reads it and compares the text. An empty shape makes the fetch
    // fail, so "no change to the club" needs a function of its own, which is `plain`.
    struct Row {
        const char* name;
        std::optional<Shape> shape;  // none: the read fails with 503
        std::function<std::string(ClubData&)> read;
        std::string expected;
    };
    const Shape plain = [](ClubResponse&) {};
    const std::vector<Row> rows{
        {"all five, in their order", plain,
         [](ClubData& club) {
             // The tuple's order differs from the order of the levels: arena, transfer, boardroom,
             // training, academy. Levels 1 to 5 therefore come out as L1 L5 L4 L2 L3, and two
             // swapped elements would change the text.
             const auto [status, arena, transfer, boardroom, training, academy] = club.GetAllFacilities().Get();
             return std::to_string(Code(status)) + " " + LevelText(arena) + " " + LevelText(transfer) + " " +
                    LevelText(boardroom) + " " + LevelText(training) + " " + LevelText(academy);
         },
         "200 L1 L5 L4 L2 L3"},
        {"all five of a failed read", std::nullopt,
         [](ClubData& club) {
             const auto [status, arena, transfer, boardroom, training, academy] = club.GetAllFacilities().Get();
             return std::to_string(Code(status)) + " " + LevelText(arena) + " " + LevelText(transfer) + " " +
                    LevelText(boardroom) + " " + LevelText(training) + " " + LevelText(academy);
         },
         "503 null null null null null"},
        {"the arena", plain, one(&ClubData::GetArenaFacility), "200 L1"},
        {"the training", plain, one(&ClubData::GetTrainingFacility), "200 L2"},
        {"the academy", plain, one(&ClubData::GetAcademyFacility), "200 L3"},
        {"the boardroom", plain, one(&ClubData::GetBoardroomFacility), "200 L4"},
        {"the transfer", plain, one(&ClubData::GetTransferFacility), "200 L5"},
        {"the training of a failed read", std::nullopt, one(&ClubData::GetTrainingFacility), "503 null"},
        {"by type: ARENA", plain, byType(FacilityType::ARENA), "200 L1"},
        {"by type: TRAINING", plain, byType(FacilityType::TRAINING), "200 L2"},
        {"by type: ACADEMY", plain, byType(FacilityType::ACADEMY), "200 L3"},
        {"by type: BOARDROOM", plain, byType(FacilityType::BOARDROOM), "200 L4"},
        {"by type: TRANSFER", plain, byType(FacilityType::TRANSFER), "200 L5"},
        {"by type: DEFAULT", plain, byType(FacilityType::DEFAULT), "200 null"},
        {"by type: another number", plain, byType(static_cast<FacilityType>(6)), "200 null"},
        {"by type after a failed read", std::nullopt, byType(FacilityType::ARENA), "503 null"},
        {"no upgrade", plain, active, "200 0 null"},
        {"the active upgrade of a failed read", std::nullopt, active, "503 0 null"},
        {"boardroom and training upgrading: training first",
         Shape([&](ClubResponse& club) {
             // The boardroom is started before the training facility, so the expected "200 2 L2"
             // shows that the getter's own order decides and not the order in which upgrades
             // began.
             start(club.BoardroomFacility);
             start(club.TrainingFacility);
         }),
         active, "200 2 L2"},
        {"transfer and arena upgrading: the arena first",
         Shape([&](ClubResponse& club) {
             start(club.TransferFacility);
             start(club.ArenaFacility);
         }),
         active, "200 1 L1"},
        {"academy and boardroom upgrading: the academy first",
         Shape([&](ClubResponse& club) {
             start(club.BoardroomFacility);
             start(club.AcademyFacility);
         }),
         active, "200 3 L3"},
        {"no arena and the transfer upgrading",
         Shape([&](ClubResponse& club) {
             // A missing arena must be passed over without being dereferenced, and the search must
             // still reach the transfer facility, the last one it looks at.
             club.ArenaFacility = nullptr;
             start(club.TransferFacility);
         }),
         active, "200 5 L5"},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto served = ClubRecord("g" + std::to_string(index++), levels);
        if (row.shape) {
            (*row.shape)(*served);
            Serve(served);
        } else {
            service.Route(test_kit::player_data::GetClubPath({*served->Identifier}), Reply{.status = 503});
        }
        // The entry is new for this id, so the read has to fetch and meets the route set just
        // above, whether that is the shaped club or the 503.
        EXPECT_EQ(row.read(*ClubManager::Clubs()->GetOrCreate(*served->Identifier)), row.expected);
    }
}

// ---------------------------------------------------------------------------
// The store hook.

TEST_F(ClubDataTest, AnAcademyRiseOfTheOwnClubClearsTheUsersRecruitLists) {
    const std::string me = Id("me");
    // The hook acts only for the club whose id is the signed-in identifier, so the same id serves
    // as user, club and team here.
    callbacks::MyIdentifier::Set(me);
    // The recruit lists' expiry is read from the club configuration, so it must be answerable
    // before the lists are fetched.
    test_kit::player_data::AnswerRecruitLists(config, {{test_kit::time::Utc(2024, 1, 1), 24}});
    service.Route(test_kit::player_data::GetRecruitListsByOwnerPath({me}),
                  Answer(std::vector{test_kit::player_data::RecruitList(me, 0, std::nullopt)}));
    const auto lists = team::data::TeamManager::Teams()->GetOrCreate(me)->RecruitablePlayer();
    // Fills the lists' cache with the first fetch. Without it, the later read would fetch anyway
    // and prove nothing about the clear.
    ASSERT_TRUE(lists->GetItemsAsync(true, false).Get().first.IsSuccess());
    const auto listReads = [&] { return Calls(test_kit::player_data::GetRecruitListsByOwnerPath({me})); };

    // This first record has nothing to compare with and clears nothing; the next store, from level
    // 2 to 3, is the rise that clears.
    Store(test_kit::player_data::Club(me, {.academy = 2}));
    Store(test_kit::player_data::Club(me, {.academy = 3}));
    ASSERT_TRUE(lists->GetItemsAsync(true, false).Get().first.IsSuccess());
    EXPECT_EQ(listReads(), 2u) << "the lists were fetched again";
    // Another read stays at two fetches, so the second count came from the clear and not from
    // lists that are never cached.
    ASSERT_TRUE(lists->GetItemsAsync(true, false).Get().first.IsSuccess());
    EXPECT_EQ(listReads(), 2u);
}

TEST_F(ClubDataTest, OnlyARiseOfTheOwnClubsAcademyClearsAndTheTeamIsMadeWhenAbsent) {
    // One row is a pair of stores: `before` sets up the old record, where wanted, and `after` is
    // the store under test. `clears` is the expected result for both the log line and the team.
    struct Row {
        const char* name;
        bool signedIn;
        bool ownClub;
        std::optional<std::uint32_t> before;  // the academy level stored first; none: no first record
        std::optional<std::uint32_t> after;   // none: the new record has no academy
        bool beforeHasAcademy;
        bool clears;
    };
    const std::vector<Row> rows{
        {"the own club from 2 to 3", true, true, 2u, 3u, true, true},
        {"another club from 2 to 3", true, false, 2u, 3u, true, false},
        {"the first record of the own club", true, true, std::nullopt, 3u, true, false},
        {"an equal level", true, true, 3u, 3u, true, false},
        {"a lower level", true, true, 3u, 2u, true, false},
        {"a new record without an academy", true, true, 2u, std::nullopt, true, false},
        {"an old record without an academy", true, true, 2u, 3u, false, false},
        {"nobody signed in", false, true, 2u, 3u, true, false},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // New ids per row mean that no team exists for this user yet, which the last check of the
        // loop relies on.
        const std::string me = Id("me" + std::to_string(index));
        const std::string clubId = row.ownClub ? me : Id("other" + std::to_string(index));
        ++index;
        // An empty optional leaves nobody signed in, so even a club with the user's id doesn't
        // count as the own club.
        callbacks::MyIdentifier::Set(row.signedIn ? std::optional<std::string>(me) : std::nullopt);
        if (row.before) {
            auto first = test_kit::player_data::Club(clubId, {.academy = *row.before});
            if (!row.beforeHasAcademy) first->AcademyFacility = nullptr;
            Store(first);
        }
        // Forgets the log lines of the setup store, so the count below covers the second store
        // alone.
        LogCapture::Instance().Clear();
        // The level 1 is a filler for the row without a new academy, since the facility is removed
        // again on the next line.
        auto next = test_kit::player_data::Club(clubId, {.academy = row.after.value_or(1)});
        if (!row.after) next->AcademyFacility = nullptr;
        const auto club = Store(next);
        // The hook doesn't decide whether a record is kept: it is stored in the rows that clear
        // and in those that don't.
        EXPECT_NE(Held(club), nullptr) << "stored";
        // The clear is observed through its debug line, which carries the list's type name and the
        // user's id. A rise must log it exactly once.
        const std::string clearLine = "ClearCache of type 'OwnedRecruitableAcademyPlayerListData' with id '" + me + "'";
        const auto lines = LogCapture::Instance().At(LogLevel::DEBUG);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), clearLine), row.clears ? 1 : 0);
        std::shared_ptr<team::data::TeamData> team;
        // TryGet reports whether the map has the team. As the id is new, finding it means that the
        // hook made it, and a row that clears nothing must not leave a team behind.
        EXPECT_EQ(team::data::TeamManager::Teams()->TryGet(me, team), row.clears) << "the team made to clear";
    }
}

// ---------------------------------------------------------------------------
// The club-changing calls.

struct ChangeCall {
    const char* name;
    std::string path;  // empty: the finish path of the club
    std::function<Task<RequestStatus>(ClubData&)> call;
    std::vector<std::string> bodyHas;  // texts the request body holds (the club id is added)
    // True for the reset, whose answer is cached with SUCCESS (200). The others cache it with the
    // status of their own answer, such as 202.
    bool storesAsSuccess;
};

// The table that runs the same four tests over each club-changing call. The numbers in the bodies
// are the enum values: ACADEMY is 3 and TRAINING is 2. The finish call has no body texts because
// its path carries the club's id.
std::vector<ChangeCall> ChangeCalls() {
    return {
        {"start", test_kit::player_data::START_FACILITY_UPGRADE_PATH,
         [](ClubData& club) { return club.StartFacilityUpgrade(FacilityType::ACADEMY, 2); },
         {"\"facility\":3", "\"subupgradeindex\":2"}, false},
        {"finish", "", [](ClubData& club) { return club.FinishActiveFacilityUpgrade(); }, {}, false},
        {"reset", test_kit::player_data::RESET_FACILITY_PATH,
         [](ClubData& club) { return club.ResetFacilityLevelAsync(FacilityType::TRAINING, 4); },
         {"\"facility\":2", "\"facilitylevel\":4"}, true},
        {"rename", test_kit::player_data::RENAME_ARENA_PATH,
         [](ClubData& club) { return club.RenameArena("New Park"); }, {"\"newarenaname\":\"New Park\""}, false},
    };
}

class ClubChangeTest : public ClubDataTest {
protected:
    // A cached club named `name` whose arena is "Old Park", and the path `call` reaches for it.
    std::shared_ptr<ClubData> Cached(std::string_view name) {
        // The starting point of the change tests: the record is cached by one real fetch, so the
        // fetch count stands at 1, and "Old Park" marks it as the old version.
        auto held = ClubRecord(name);
        held->ArenaFacility->ArenaName = "Old Park";
        Serve(held);
        const auto club = ClubManager::Clubs()->GetOrCreate(*held->Identifier);
        EXPECT_TRUE(club->GetArenaFacility().Get().first.IsSuccess());
        return club;
    }
    // The finish path depends on the club's id and so can't be a constant in the table; an empty
    // path stands for it.
    static std::string PathOf(const ChangeCall& call, const ClubData& club) {
        return call.path.empty() ? test_kit::player_data::FinishFacilityUpgradePath(club.Key()) : call.path;
    }
    // The service's answer: the club with its arena renamed to "New Park", stamped `stamp`.
    Reply Changed(const ClubData& club, DateTime stamp, int status = 200) {
        // The answer differs from the cached club in its training level of 4 and its arena name,
        // so a test can see which of the two is held. The trained player lets it check the alias
        // step as well.
        auto answer = test_kit::player_data::Club(club.Key(), {.training = 4}, stamp);
        answer->ArenaFacility->ArenaName = "New Park";
        AddTrainedPlayer(*answer);
        Reply reply = Answer(std::vector{answer});
        reply.status = status;
        return reply;
    }
    // Reads the record that the entry currently holds. It gives "none" when there is no record or
    // no arena, and "-" when the arena has no name.
    static std::string ArenaName(const std::shared_ptr<ClubData>& club) {
        const auto held = club->Response();
        return held && held->ArenaFacility ? held->ArenaFacility->ArenaName.value_or("-") : "none";
    }
};

TEST_F(ClubChangeTest, EachCallSendsItsRequestAndStoresTheAliasedAnswer) {
    UseAliases(Id("me"));
    int index = 0;
    for (const ChangeCall& call : ChangeCalls()) {
        SCOPED_TRACE(call.name);
        const auto club = Cached("c" + std::to_string(index++));
        // Makes the answer's stamp one second newer than the cached record's, so that the
        // timestamp rule lets it in.
        clock.Advance(TimeSpan::FromSeconds(1));
        // Status 202 is a success that differs from the usual 200, so the checks below can tell
        // which status was returned and which was stored.
        service.Route(PathOf(call, *club), Changed(*club, ServerTime::UtcNow(), 202));

        const RequestStatus status = call.call(*club).Get();
        EXPECT_EQ(Code(status), 202);
        // No two rows share a path, so exactly one body is expected even though the service is
        // kept for the whole loop.
        const auto bodies = Bodies(PathOf(call, *club));
        ASSERT_EQ(bodies.size(), 1u);
        for (const std::string& text : call.bodyHas) EXPECT_THAT(bodies[0], HasSubstr(text));
        if (!call.path.empty()) {
            EXPECT_THAT(bodies[0], HasSubstr("\"id\":\"" + club->Key() + "\""));
        }

        EXPECT_EQ(ArenaName(club), "New Park");
        EXPECT_EQ(TrainedPlayerName(club->Response()), "Jean Dupont") << "through the alias step";
        const auto [readStatus, training] = club->GetTrainingFacility().Get();
        EXPECT_EQ(Code(readStatus), call.storesAsSuccess ? 200 : 202) << "the status stored with it";
        EXPECT_EQ(LevelText(training), "L4");
        // The one fetch is the one made by Cached: the getter above was answered from the stored
        // answer.
        EXPECT_EQ(Reads(club->Key()), 1u) << "no fetch after the call";
    }
}

TEST_F(ClubChangeTest, AFailedCallLeavesTheCacheAsItWas) {
    int index = 0;
    for (const ChangeCall& call : ChangeCalls()) {
        SCOPED_TRACE(call.name);
        const auto club = Cached("c" + std::to_string(index++));
        // A refused call must neither replace the record nor drop it, so both the old arena name
        // and the cached state are checked.
        service.Route(PathOf(call, *club), Reply{.status = 403});
        EXPECT_EQ(Code(call.call(*club).Get()), 403);
        EXPECT_EQ(ArenaName(club), "Old Park");
        EXPECT_NE(Held(club), nullptr) << "still cached";
    }
}

TEST_F(ClubChangeTest, AnOlderAnswerIsRefusedWithAWarningAndTheCallStillSucceeds) {
    int index = 0;
    for (const ChangeCall& call : ChangeCalls()) {
        SCOPED_TRACE(call.name);
        const auto club = Cached("c" + std::to_string(index++));
        // The answer is stamped one minute before the present, while the cached record was stamped
        // moments ago, so the answer is the older one and must be refused.
        service.Route(PathOf(call, *club), Changed(*club, ServerTime::UtcNow() - TimeSpan::FromMinutes(1)));
        LogCapture::Instance().Clear();
        EXPECT_TRUE(call.call(*club).Get().IsSuccess());
        EXPECT_EQ(ArenaName(club), "Old Park");
        const auto warnings = LogCapture::Instance().At(LogLevel::WARNING);
        // Only the fixed beginning of the warning is compared. The count of 1 shows that the
        // refusal is logged once per call.
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [](const std::string& line) {
                                    return line.starts_with("Rejecting TrySetCache because timestamp is older than current: ");
                                }),
                  1);
    }
}

TEST_F(ClubChangeTest, AnAnswerArrivingAfterALogoutsClearIsNotStored) {
    int index = 0;
    for (const ChangeCall& call : ChangeCalls()) {
        SCOPED_TRACE(call.name);
        const auto club = Cached("c" + std::to_string(index++));
        // The answer is made newer than the record, so the timestamp rule would accept it and the
        // store guard is what must keep it out.
        clock.Advance(TimeSpan::FromSeconds(1));
        Reply held = Changed(*club, ServerTime::UtcNow());
        // A held reply stays at the service until Release, which lets the test put the logout
        // between the request and its answer.
        held.hold = true;
        service.Route(PathOf(call, *club), held);
        Task<RequestStatus> calling = call.call(*club);
        // Waiting until the request is in flight makes sure that the call began before the clear.
        // Otherwise the order would depend on the threads.
        ASSERT_TRUE(service.WaitForInFlight(1));
        CacheManager::ClearAllCaches();
        service.Release();
        EXPECT_TRUE(calling.Get().IsSuccess()) << "the call's status still comes back";
        EXPECT_EQ(Held(club), nullptr) << "nothing stored after the clear";
        EXPECT_EQ(ArenaName(club), "none") << "the clear forgot the old record and the answer was not stored";
    }
}

TEST_F(ClubChangeTest, ANegativeResetLevelRaisesAndSendsNothing) {
    const auto club = ClubManager::Clubs()->GetOrCreate(Id("c1"));
    // The task is not awaited here, so the error has to be raised by the call itself and not
    // delivered through the returned task.
    EXPECT_THROW((void)club->ResetFacilityLevelAsync(FacilityType::ARENA, -1), platform::errors::ArgumentOutOfRangeError);
    EXPECT_EQ(service.RequestCount(), 0u);
}

// ---------------------------------------------------------------------------
// The configuration members.

TEST_F(ClubDataTest, TheConfigurationMembersAnswerTheSameOnAnyRecordAndRaiseInsideARequestAsFail) {
    test_kit::player_data::AnswerClub(config);
    const auto [status, document] = ::Config::ClubConfig::Get().Get();
    ASSERT_TRUE(status.IsSuccess());
    // The settings pair an empty set of translations with the fetched club configuration. The
    // members get their data from this argument, which is why two unfetched records can be
    // compared.
    const facilities::TranslationsAndClubConfigs settings(test_kit::config::TranslationMap({}), document);
    const auto mine = ClubManager::Clubs()->GetOrCreate(Id("c1"));
    const auto other = ClubManager::Clubs()->GetOrCreate(Id("c2"));

    EXPECT_EQ(mine->UpgradedFacilityConfigs(settings, FacilityType::TRANSFER, 1),
              other->UpgradedFacilityConfigs(settings, FacilityType::TRANSFER, 1));
    EXPECT_EQ(mine->GetFacilityConfigValue(settings, facilities::FacilityConfigValue::TRANSFER_BUY_NOW_COIN_COST, 2),
              other->GetFacilityConfigValue(settings, facilities::FacilityConfigValue::TRANSFER_BUY_NOW_COIN_COST, 2));
    const auto upgraded = mine->GetUpgradedFacilityConfigValues(settings, FacilityType::ACADEMY, 3);
    EXPECT_EQ(upgraded.second, other->GetUpgradedFacilityConfigValues(settings, FacilityType::ACADEMY, 3).second);
    EXPECT_EQ(upgraded.second.size(), 4u);
    EXPECT_EQ(Reads(Id("c1")) + Reads(Id("c2")), 0u) << "no record is read";

    test_kit::client_data::HeadlessLoop loop;
    // The work runs as a tracked request that hands its result to the callback as a status. The
    // lambda discards the member's return value, so a failure can reach the callback only as a
    // raised error.
    const auto [answered] = test_kit::client_data::AnswerOf<RequestStatus>(loop, [&](auto callback) {
        (void)runner::TrackedTask::Run(
            callback, [&] { (void)mine->GetUpgradedFacilityConfigValues(settings, FacilityType::TRAINING, 9); }, false,
            {}, std::string("RequestGetUpgradedFacilityConfigValues"));
    });
    // Level 9 lies past the configured training levels; the member raises, and the request turns
    // that into FAIL instead of letting the error escape.
    EXPECT_EQ(answered.Code(), RequestStatus::FAIL.Code()) << "a level past the levels";
}

}  // namespace
}  // namespace client_data::club::test
