// The generic appliers and every form of the request chainers: what each
// rewrites in place, when it leaves records alone, and its warnings.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/team/aliases/alias_test_support.h"
#include "testing/logging/log_capture.h"

namespace client_data::team::aliases::test {
namespace {

using Self = TeamAliasCollectionData;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::player_data::Player;
using test_kit::player_data::Team;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace M = ::Message::Services;

// Null pointers in the list are kept as they are, which is how the rows below put absent records
// between present ones.
template <class T>
Self::Records<T> List(std::vector<std::shared_ptr<T>> records) {
    return std::make_shared<std::vector<std::shared_ptr<T>>>(std::move(records));
}

// Shows both values a team alias can change. An absent name prints as "-" and an empty one as
// nothing, so "-/ENGLAND" and "/ENGLAND" are told apart.
std::string TeamText(const M::Team::TeamResponse& team) { return Text(team.TeamName) + "/" + Text(team.Nationality); }

// Leaves Nationality at its default, which the unchanged texts show as ENGLAND. The owner is the
// team id that the alias lookup uses.
std::shared_ptr<M::Player::PlayerAuctionValues> Values(const char* owner) {
    auto values = std::make_shared<M::Player::PlayerAuctionValues>();
    values->Owner = owner;
    values->FirstName = "John";
    values->LastName = "Smith";
    return values;
}
// A null owner gives an auction without a Player, the case in which the nested accessors have
// nothing to read or write.
std::shared_ptr<M::Club::PlayerTransferAuctionResponse> Auction(const char* owner) {
    auto auction = std::make_shared<M::Club::PlayerTransferAuctionResponse>();
    if (owner != nullptr) auction->Player = Values(owner);
    return auction;
}
std::string AuctionText(const M::Club::PlayerTransferAuctionResponse& auction) {
    return auction.Player ? PlayerText(*auction.Player) : "no player";
}
std::shared_ptr<M::Player::SignedScoutResultResponse> Scouted(const char* owner) {
    auto result = std::make_shared<M::Player::SignedScoutResultResponse>();
    result->PlayerSnapshot = Values(owner);
    return result;
}
// This type carries the player fields itself, unlike the auction and scout results, which reach
// them through a PlayerAuctionValues member.
std::shared_ptr<M::Player::PlayerDevelopResponse> Developed(const char* owner) {
    auto player = std::make_shared<M::Player::PlayerDevelopResponse>();
    player->Owner = owner;
    player->FirstName = "John";
    player->LastName = "Smith";
    return player;
}
// Each entry starts as "Own" whatever its id, so a changed name can come only from the alias of
// that id.
std::shared_ptr<M::Leaderboard::LeaderboardEntryResponse> Entry(const char* teamId) {
    auto entry = std::make_shared<M::Leaderboard::LeaderboardEntryResponse>();
    entry->Identifier = teamId;
    entry->TeamName = "Own";
    return entry;
}
// Null entries are passed on as they are and give a leaderboard without a list, which the rows
// describe as "no entries".
std::shared_ptr<M::Leaderboard::TopLeaderboardResponse> Top(Self::Records<M::Leaderboard::LeaderboardEntryResponse> entries) {
    auto top = std::make_shared<M::Leaderboard::TopLeaderboardResponse>();
    top->TopEntries = std::move(entries);
    return top;
}
// A match whose start has the home side t1 and the away side t2, each with one player of its own.
std::shared_ptr<M::Match::MatchResponse> Match(bool started) {
    auto match = std::make_shared<M::Match::MatchResponse>();
    if (!started) return match;
    match->MatchStart = std::make_shared<M::Match::MatchStart>();
    // Both players have the same name and differ in owner, so the name aliases stored for the home
    // player also serve the away player.
    const auto side = [](const char* teamId) {
        auto team = std::make_shared<M::Match::MatchStartTeam>();
        team->Team = Team(teamId, "Own");
        team->Players = List<M::Player::PlayerResponse>({Player("p", teamId, "John", "Smith")});
        return team;
    };
    match->MatchStart->TeamHome = side("t1");
    match->MatchStart->TeamAway = side("t2");
    return match;
}
// Expects matches built by Match: a present start must have a team and at least one player on each
// side, since these are dereferenced unchecked.
std::string MatchText(const M::Match::MatchResponse& match) {
    if (!match.MatchStart) return "no start";
    std::string text;
    const auto sides = match.MatchStart->Teams();
    for (const auto& side : *sides) {
        text += (text.empty() ? "" : "; ") + TeamText(*side->Team) + " " + PlayerText(*side->Players->front());
    }
    return text;
}
// A club whose training history holds two sessions, the second without players.
std::shared_ptr<M::Club::ClubResponse> Club(bool trained) {
    auto club = std::make_shared<M::Club::ClubResponse>();
    if (!trained) return club;
    club->TrainingFacility = std::make_shared<M::Club::TrainingFacilityData>();
    auto session = std::make_shared<M::Club::TrainingSessionSnapshot>();
    session->TrainedPlayers = List<M::Player::PlayerDevelopResponse>({Developed("t1"), Developed("t2")});
    // Besides the session without players there is a null entry at the end, so the walk over the
    // history has to pass both without stopping or failing.
    club->TrainingFacility->TrainingHistory = List<M::Club::TrainingSessionSnapshot>(
        {session, std::make_shared<M::Club::TrainingSessionSnapshot>(), nullptr});
    return club;
}
// Reads the two players of the first session; the other entries matter only in that the walk gets
// past them.
std::string ClubText(const M::Club::ClubResponse& club) {
    if (!club.TrainingFacility) return "no training";
    const auto& players = *club.TrainingFacility->TrainingHistory->front()->TrainedPlayers;
    return PlayerText(*players[0]) + ", " + PlayerText(*players[1]);
}

// `text` must return a std::string: that makes the conditional a string as well, so the separator
// literal can be added in front of it. Nested use flattens, so a leaderboard with two entries adds
// two names to the same line.
template <class T, class F>
std::string Joined(const Self::Records<T>& records, F text) {
    std::string joined;
    for (const auto& record : *records) joined += (joined.empty() ? "" : " | ") + (record ? text(*record) : "null");
    return joined;
}

// How a row is run.
enum class Mode { Bound, Current, Failed, Absent };

// One chainer form: fresh records answered by an unsent request that completes at once.
struct ChainRow {
    // Names the chainer in traces and failure messages, since all rows run through the same test
    // bodies.
    std::string form;
    // Chains (as `mode` says) and sends; the text of the records afterwards.
    std::function<std::string(const std::shared_ptr<Self>&, Mode)> run;
    // Chains onto a request that was sent already.
    std::function<void(const std::shared_ptr<Self>&)> chainSent;
    // The expected text after a run that applied the fixture's aliases; `unchanged` is the text of
    // the same records when nothing was applied.
    std::string aliased;
    std::string unchanged;
};

// Finds the request type from what a row's `make` returns. A pointer to a single record leads to
// One of that record.
template <class V>
struct RequestOf {
    using type = Self::One<typename V::element_type>;
};
// Being more specialised, this wins for a shared list of shared records and gives Many of the
// element. Without it a list would match the general case and become a One of a vector.
template <class E>
struct RequestOf<std::shared_ptr<std::vector<std::shared_ptr<E>>>> {
    using type = Self::Many<E>;
};

// Ties one chainer to its records, its two call forms and its expected texts. The request type
// follows from the type of the records, so a row cannot pair a list with a single-record request.
template <class Make, class Bound, class Current, class Describe>
ChainRow Row(std::string form, Make make, Bound bound, Current current, Describe describe, std::string aliased,
             std::string unchanged) {
    using Value = decltype(make());
    using Request = typename RequestOf<Value>::type;
    ChainRow row;
    row.form = std::move(form);
    // Captures by copy, because the row is run long after the parameters of this function are
    // gone.
    row.run = [=](const std::shared_ptr<Self>& collection, Mode mode) {
        // Made anew for each run: the chainers write into the records, so reused ones would
        // already carry the aliases of an earlier run.
        Value records = make();
        // The records go along with a FAIL status too, so an unchanged text afterwards shows that
        // the status held the step back.
        auto request = Request::ToResult(mode == Mode::Failed ? RequestStatus::FAIL : RequestStatus::SUCCESS, records);
        // Current ignores the collection argument, Absent replaces it with null, and Bound and
        // Failed pass it on, so those two differ in the request's status alone.
        const auto chained = mode == Mode::Current ? current(request)
                                                   : bound(mode == Mode::Absent ? nullptr : collection, request);
        // A chainer adds its step to the request it was given, so callers may keep using their own
        // pointer.
        EXPECT_EQ(chained, request) << "the same request comes back";
        (void)request->SendUnwrapAsync().Get();
        // Describes the records handed in, not the answer of the request, which is what shows that
        // the rewriting happens in place.
        return describe(records);
    };
    // The order is the point here: the request is sent and finished before the chainer is called,
    // and that call is expected to throw.
    row.chainSent = [=](const std::shared_ptr<Self>& collection) {
        auto request = Request::ToResult(RequestStatus::SUCCESS, make());
        (void)request->SendUnwrapAsync().Get();
        bound(collection, request);
    };
    row.aliased = std::move(aliased);
    row.unchanged = std::move(unchanged);
    return row;
}

// The bound and current forms of one chainer, for requests of type R.
#define FORMS(Name, R)                                                                            \
    [](const std::shared_ptr<Self>& c, std::shared_ptr<R> r) { return Self::Name(c, std::move(r)); }, \
        [](std::shared_ptr<R> r) { return Self::Name(std::move(r)); }

// Each FORMS stands for two arguments of Row, the bound lambda and the current one. The lambdas
// are needed because the chainers are overloaded, and an overloaded name alone does not tell a
// template which function is meant. Team t9 has no alias, so its records keep their values in the
// aliased texts too.
std::vector<ChainRow> Rows() {
    using Team1 = Self::One<M::Team::TeamResponse>;
    using TeamN = Self::Many<M::Team::TeamResponse>;
    const auto teamText = [](const auto& team) { return TeamText(*team); };
    const auto teamsText = [](const auto& teams) { return Joined(teams, TeamText); };
    const auto playerText = [](const auto& player) { return PlayerText(*player); };
    // PlayerText is a template, so passing it on as a function needs its type spelled out; the
    // direct call above deduces it.
    const auto playersText = [](const auto& players) { return Joined(players, PlayerText<M::Player::PlayerResponse>); };
    return {
        Row("TeamDataTeamResponseThen (one)", [] { return Team("t1", "Own"); }, FORMS(TeamDataTeamResponseThen, Team1),
            teamText, "Uno/FRANCE", "Own/ENGLAND"),
        Row("TeamDataTeamResponseThen (many)",
            [] { return List<M::Team::TeamResponse>({Team("t1", "Own"), nullptr, Team("t9", "Nine")}); },
            FORMS(TeamDataTeamResponseThen, TeamN), teamsText, "Uno/FRANCE | null | Nine/ENGLAND",
            "Own/ENGLAND | null | Nine/ENGLAND"),
        Row("TeamDataTopLeaderboardResponseThen",
            [] {
                // Two entries, no list, a null answer and one entry, in that order. With t1
                // aliased, t9 not and t2 aliased they read "Uno | Own | no entries | null | Zwei".
                return List<M::Leaderboard::TopLeaderboardResponse>(
                    {Top(List<M::Leaderboard::LeaderboardEntryResponse>({Entry("t1"), Entry("t9")})), Top(nullptr),
                     nullptr, Top(List<M::Leaderboard::LeaderboardEntryResponse>({Entry("t2")}))});
            },
            FORMS(TeamDataTopLeaderboardResponseThen, Self::Many<M::Leaderboard::TopLeaderboardResponse>),
            [](const auto& tops) {
                // The inner Joined uses the same separator as the outer one, so entries and
                // leaderboards appear in one flat line.
                return Joined(tops, [](const M::Leaderboard::TopLeaderboardResponse& top) {
                    return top.TopEntries ? Joined(top.TopEntries, [](const auto& e) { return Text(e.TeamName); })
                                          : std::string("no entries");
                });
            },
            "Uno | Own | no entries | null | Zwei", "Own | Own | no entries | null | Own"),
        Row("TeamDataLeaderboardEntryResponseThen",
            [] { return List<M::Leaderboard::LeaderboardEntryResponse>({Entry("t2"), nullptr, Entry("t1")}); },
            FORMS(TeamDataLeaderboardEntryResponseThen, Self::Many<M::Leaderboard::LeaderboardEntryResponse>),
            [](const auto& entries) { return Joined(entries, [](const auto& e) { return Text(e.TeamName); }); },
            "Zwei | null | Uno", "Own | null | Own"),
        Row("TeamDataMatchResponseThen (one)", [] { return Match(true); },
            FORMS(TeamDataMatchResponseThen, Self::One<M::Match::MatchResponse>),
            [](const auto& match) { return MatchText(*match); },
            "Uno/FRANCE Jean Dupont FRANCE; Zwei/GERMANY Jean Dupont GERMANY",
            "Own/ENGLAND John Smith ENGLAND; Own/ENGLAND John Smith ENGLAND"),
        Row("TeamDataMatchResponseThen (many)",
            [] { return List<M::Match::MatchResponse>({Match(false), nullptr, Match(true)}); },
            FORMS(TeamDataMatchResponseThen, Self::Many<M::Match::MatchResponse>),
            [](const auto& matches) { return Joined(matches, MatchText); },
            "no start | null | Uno/FRANCE Jean Dupont FRANCE; Zwei/GERMANY Jean Dupont GERMANY",
            "no start | null | Own/ENGLAND John Smith ENGLAND; Own/ENGLAND John Smith ENGLAND"),
        Row("PlayerDataPlayerResponseThen (one)", [] { return Player("p", "t1", "John", "Smith"); },
            FORMS(PlayerDataPlayerResponseThen, Self::One<M::Player::PlayerResponse>), playerText,
            "Jean Dupont FRANCE", "John Smith ENGLAND"),
        Row("PlayerDataPlayerResponseThen (many)",
            [] {
                // The first player gets GERMANY with the names Jean Dupont, because stored name
                // aliases are found by name and not by nationality. The player of t9 keeps
                // nationality and names.
                return List<M::Player::PlayerResponse>(
                    {Player("p", "t2", "John", "Smith"), nullptr, Player("q", "t9", "John", "Smith")});
            },
            FORMS(PlayerDataPlayerResponseThen, Self::Many<M::Player::PlayerResponse>), playersText,
            "Jean Dupont GERMANY | null | John Smith ENGLAND", "John Smith ENGLAND | null | John Smith ENGLAND"),
        Row("PlayerDataPlayerTransferAuctionResponseThen (one)", [] { return Auction("t1"); },
            FORMS(PlayerDataPlayerTransferAuctionResponseThen, Self::One<M::Club::PlayerTransferAuctionResponse>),
            [](const auto& auction) { return AuctionText(*auction); }, "Jean Dupont FRANCE", "John Smith ENGLAND"),
        Row("PlayerDataPlayerTransferAuctionResponseThen (many)",
            [] { return List<M::Club::PlayerTransferAuctionResponse>({Auction("t2"), Auction(nullptr), Auction("t1")}); },
            FORMS(PlayerDataPlayerTransferAuctionResponseThen, Self::Many<M::Club::PlayerTransferAuctionResponse>),
            [](const auto& auctions) { return Joined(auctions, AuctionText); },
            "Jean Dupont GERMANY | no player | Jean Dupont FRANCE",
            "John Smith ENGLAND | no player | John Smith ENGLAND"),
        Row("PlayerDataSignedScoutResultResponseThen (one)", [] { return Scouted("t1"); },
            FORMS(PlayerDataSignedScoutResultResponseThen, Self::One<M::Player::SignedScoutResultResponse>),
            [](const auto& result) { return PlayerText(*result->PlayerSnapshot); }, "Jean Dupont FRANCE",
            "John Smith ENGLAND"),
        Row("PlayerDataSignedScoutResultResponseThen (many)",
            [] { return List<M::Player::SignedScoutResultResponse>({Scouted("t9"), Scouted("t2")}); },
            FORMS(PlayerDataSignedScoutResultResponseThen, Self::Many<M::Player::SignedScoutResultResponse>),
            [](const auto& results) {
                return Joined(results, [](const auto& r) { return PlayerText(*r.PlayerSnapshot); });
            },
            "John Smith ENGLAND | Jean Dupont GERMANY", "John Smith ENGLAND | John Smith ENGLAND"),
        Row("PlayerDataClubThen (one)", [] { return Club(true); },
            FORMS(PlayerDataClubThen, Self::One<M::Club::ClubResponse>),
            [](const auto& club) { return ClubText(*club); }, "Jean Dupont FRANCE, Jean Dupont GERMANY",
            "John Smith ENGLAND, John Smith ENGLAND"),
        Row("PlayerDataClubThen (many)", [] { return List<M::Club::ClubResponse>({Club(false), Club(true)}); },
            FORMS(PlayerDataClubThen, Self::Many<M::Club::ClubResponse>),
            [](const auto& clubs) { return Joined(clubs, ClubText); },
            "no training | Jean Dupont FRANCE, Jean Dupont GERMANY",
            "no training | John Smith ENGLAND, John Smith ENGLAND"),
    };
}

#undef FORMS

// Gives each test its own collection, so neither cached aliases nor stored names carry over from
// one test to the next.
class ChainerTest : public AliasTest {
protected:
    // t1 is "Uno" of FRANCE, t2 "Zwei" of GERMANY; John Smith's aliases are asked once and kept.
    void SetUp() override {
        // The override hides the base version, so it has to be called here for the base fixture to
        // be set up at all.
        AliasTest::SetUp();
        collection = Collection({Alias("t1", "Uno", Nationality::FRANCE), Alias("t2", "Zwei", Nationality::GERMANY)});
        // The replies are used in order: first names are asked before last names, so Jean has to
        // stand before Dupont.
        service.Route(GET_PLAYER_NAME_ALIAS_PATH,
                      std::vector<Reply>{NameAliasAnswer({"Jean"}), NameAliasAnswer({"Dupont"})});
    }
    // Is not the current collection until a test calls SetCurrent, which is why the forms without
    // a collection can be run without one first.
    std::shared_ptr<Self> collection;
};

TEST_F(ChainerTest, EachFormRewritesItsRecordsInPlaceOnlyAfterASuccessfulRequest) {
    const std::vector<ChainRow> rows = Rows();
    // Two forms for each of six chainers plus the two leaderboard chainers that take lists only.
    // The check also keeps the loop from passing on an empty table.
    ASSERT_EQ(rows.size(), 14u);
    for (const ChainRow& row : rows) {
        SCOPED_TRACE(row.form);
        // The failed run comes first, so it meets records whose names have not been asked for yet
        // and would show up in the call counts if it asked.
        EXPECT_EQ(row.run(collection, Mode::Failed), row.unchanged);
        EXPECT_EQ(row.run(collection, Mode::Bound), row.aliased);
    }
    // The names were asked once, for the first player met.
    EXPECT_EQ(Calls(GET_PLAYER_NAME_ALIAS_PATH), 2u);
    // One fetch of the collection serves all the rows, since later reads are answered from the
    // cache.
    EXPECT_EQ(Calls(ALIAS_PATH), 1u);
}

// Covers both ways of having no collection, none current and a null one passed explicitly, and
// then the same rows once there is a current one.
TEST_F(ChainerTest, TheFormsWithoutACollectionApplyTheCurrentOne) {
    const std::vector<ChainRow> rows = Rows();
    // No collection yet: the request passes unchanged and nothing is fetched.
    for (const ChainRow& row : rows) EXPECT_EQ(row.run(nullptr, Mode::Current), row.unchanged) << row.form;
    // Run takes the fixture's collection here but hands null to the bound form, so the result has
    // to match that of having no current collection.
    for (const ChainRow& row : rows) EXPECT_EQ(row.run(collection, Mode::Absent), row.unchanged) << row.form;
    // The collection exists in the fixture by now; creating it sends nothing, and a fetch starts
    // only when something reads it.
    EXPECT_EQ(service.RequestCount(), 0u);

    // The rows were built before this call and still pick the collection up, because Current() is
    // asked when a step is chained.
    Self::SetCurrent(collection);
    for (const ChainRow& row : rows) EXPECT_EQ(row.run(nullptr, Mode::Current), row.aliased) << row.form;
}

// Chaining after sending has to fail loudly, since the step could no longer run and the records
// would silently stay without aliases.
TEST_F(ChainerTest, AChainerAppliedToASentRequestRaisesTheRequestsError) {
    for (const ChainRow& row : Rows()) {
        SCOPED_TRACE(row.form);
        try {
            row.chainSent(collection);
            // Reached only when the chainer did not throw, which would otherwise let the row pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), "Cannot add follow-up after request has been sent");
        }
    }
}

// Stops the work halfway by holding a reply, then looks at what has been written so far to prove
// the order of the steps.
TEST_F(ChainerTest, AMatchHandlesHomeBeforeAwayAndEachTeamBeforeItsPlayers) {
    // The home players' first-name request is held.
    Reply held = NameAliasAnswer({"Jean"});
    held.hold = true;
    // Replies in the order of the requests: home first name, home last name, away first name, away
    // last name.
    service.Route(GET_PLAYER_NAME_ALIAS_PATH, std::vector<Reply>{held, NameAliasAnswer({"Dupont"}),
                                                                 NameAliasAnswer({"Hans"}), NameAliasAnswer({"Muller"})});
    // Loads the collection beforehand, so that the one request in flight below is the held name
    // request and not the fetch of the aliases.
    ASSERT_TRUE(collection->Cache().GetCached().Get().first.IsSuccess());
    auto match = Match(true);
    // The away player needs other names than John Smith; those would be found among the stored
    // names by then and no third or fourth request would be sent.
    match->MatchStart->TeamAway->Players->front()->FirstName = "Jack";
    match->MatchStart->TeamAway->Players->front()->LastName = "Brown";
    auto request = Self::One<M::Match::MatchResponse>::ToResult(RequestStatus::SUCCESS, match);
    Self::TeamDataMatchResponseThen(collection, request);
    Task<std::pair<RequestStatus, std::shared_ptr<M::Match::MatchResponse>>> sending = request->SendUnwrapAsync();
    ASSERT_TRUE(service.WaitForInFlight(1));
    EXPECT_FALSE(sending.IsCompleted());
    // The home team is already renamed while its player still has the old names and even the old
    // nationality, because a player's values are written back together after the names arrive. The
    // away side is untouched.
    EXPECT_EQ(MatchText(*match), "Uno/FRANCE John Smith ENGLAND; Own/ENGLAND Jack Brown ENGLAND");
    service.Release();
    (void)sending.Get();
    EXPECT_EQ(MatchText(*match), "Uno/FRANCE Jean Dupont FRANCE; Zwei/GERMANY Hans Muller GERMANY");
    // Two requests for each of the two players, as their names differ and none was stored before.
    EXPECT_EQ(Calls(GET_PLAYER_NAME_ALIAS_PATH), 4u);
}

TEST_F(ChainerTest, AbsentRecordsAndEmptyListsComeBackUnchangedWithNothingSent) {
    // The null pointer is typed, since a bare nullptr would not say whether the single-record or
    // the list form is meant.
    EXPECT_EQ(collection->TeamData(std::shared_ptr<M::Team::TeamResponse>(), Self::TeamDataTeamResponse).Get(), nullptr);
    EXPECT_EQ(collection->TeamData(Self::Records<M::Team::TeamResponse>(), Self::TeamDataTeamResponse).Get(), nullptr);
    const auto empty = List<M::Team::TeamResponse>({});
    // Compares pointers, so the very list passed in has to come back and not an equal copy.
    EXPECT_EQ(collection->TeamData(empty, Self::TeamDataTeamResponse).Get(), empty);
    EXPECT_EQ(collection->PlayerData(std::shared_ptr<M::Player::PlayerResponse>(), Self::PlayerDataPlayerResponse).Get(),
              nullptr);
    const auto players = List<M::Player::PlayerResponse>({});
    EXPECT_EQ(collection->PlayerData(players, Self::PlayerDataPlayerResponse).Get(), players);
    // The static form accepts a null collection and gives the record back as it was, which lets
    // callers skip that check.
    EXPECT_EQ(Self::PlayerData(nullptr, Player("p", "t1", "John", "Smith"), Self::PlayerDataPlayerResponse)
                  .Get()
                  ->FirstName,
              "John")
        << "no collection";
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(ChainerTest, AnAbsentOrEmptyTeamNameIsWrittenAfterAWarning) {
    // Keeps the lines of the team applier only, so warnings from other code cannot upset the exact
    // lists expected below.
    const auto warnings = [] {
        std::vector<std::string> lines;
        for (auto& line : LogCapture::Instance().At(LogLevel::WARNING)) {
            if (line.starts_with("Alias TeamData")) lines.push_back(std::move(line));
        }
        return lines;
    };
    auto absent = Team("t9", std::nullopt);
    auto empty = Team("t9", "");
    EXPECT_EQ(collection->TeamData(absent, Self::TeamDataTeamResponse).Get(), absent);
    (void)collection->TeamData(empty, Self::TeamDataTeamResponse).Get();
    // An absent name is logged as "[null]" and an empty one as nothing before the exclamation
    // mark.
    EXPECT_THAT(warnings(), ElementsAre("Alias TeamData<T> teamName is: [null]!", "Alias TeamData<T> teamName is: !"));
    // Absent stays absent and empty stays empty: writing the value back does not turn one into the
    // other.
    EXPECT_EQ(absent->TeamName, std::nullopt);
    EXPECT_EQ(empty->TeamName, "");

    // Drops the two lines above, so the next check sees those of the list form alone.
    LogCapture::Instance().Clear();
    // The middle team starts with an empty name but has an alias, so three teams give two
    // warnings: the check looks at the name to be written, not at the one read.
    auto teams = List<M::Team::TeamResponse>({Team("t9", std::nullopt), Team("t1", ""), Team("t9", "")});
    (void)collection->TeamData(teams, Self::TeamDataTeamResponse).Get();
    EXPECT_THAT(warnings(), ElementsAre("Alias TeamData<T, TList> teamName is: [null]!",
                                        "Alias TeamData<T, TList> teamName is: !"));
    EXPECT_EQ(Joined(teams, TeamText), "-/ENGLAND | Uno/FRANCE | /ENGLAND");

    // A failed read writes nothing, so it warns of nothing.
    LogCapture::Instance().Clear();
    // A fresh collection is needed, since the fixture's has its aliases cached by now and would
    // not meet the 503 routed next.
    auto failing = Collection({});
    service.Route(ALIAS_PATH, Reply{.status = 503});
    (void)failing->TeamData(Team("t9", std::nullopt), Self::TeamDataTeamResponse).Get();
    EXPECT_THAT(warnings(), IsEmpty());
}

}  // namespace
}  // namespace client_data::team::aliases::test
