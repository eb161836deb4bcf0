// The getters of the match record over a full record, a bare one and a failed
// read; the side rule of snapshots and start infos; goals and points; the
// season history; the regularity of the live ball updates.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/match/cache/match_data_fixture.h"
#include "client_data/team/data/team_manager.h"
#include "network/config/match/match_sections.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/core/status/request_status_code.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"

namespace client_data::match::cache::test {
namespace {

using network::cache::entry::MakeEntry;
using network::core::status::RequestStatusCode;
using test_kit::http::Reply;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
namespace md = test_kit::match_data;
namespace M = ::Message::Services::Match;

// An absent text prints as "-" and an empty one as nothing, so a row can tell the two apart: "704
// -" means no value came back, not an empty one.
std::string Text(const std::optional<std::string>& text) { return text.value_or("-"); }
template <class T>
std::string Set(const std::shared_ptr<T>& value) {
    // Used where a row cares only whether the part is there; its contents are not compared.
    return value ? "set" : "null";
}
// The number and not the name, so that the service's 503 and the getters' own 704 and 400 read
// alike in the expected texts.
std::string Code(const RequestStatus& status) { return std::to_string(static_cast<int>(status.Code())); }

// Supplies the three states a getter can meet: a record with every part, one with only its sides,
// and a read that fails. Full and Bare build plain records; Held wraps one in an entry that
// already holds it, while Failing returns an empty entry whose read the service refuses.
class MatchGettersTest : public MatchDataTest {
protected:
    // A finished challenge match of every part: league round 7, the
    // social-league challenge, a simulator, a chat, the match start and a
    // result in which home (MVP "mvp-h") scores 2 and an own goal, away 1.
    std::shared_ptr<MatchResponse> Full(std::string_view name, MatchType type = MatchType::CHALLENGE) {
        // Started an hour ago and already with its result: such a record stays valid for good, so
        // the entry holding it has no reason to ask the service.
        auto match = Record(name, MatchState::RECEIVED_RESULT, -TimeSpan::FromHours(1));
        match->Type = type;
        match->League = md::LeagueRound(7);
        // A league match is left without challenge data, which lets the points test compare a
        // record with a challenge id against one without.
        if (type == MatchType::CHALLENGE) {
            match->Challenge = std::make_shared<M::ChallengeData>();
            match->Challenge->Challenge = std::make_shared<M::Challenge>();
            match->Challenge->Challenge->Identifier = "social";
        }
        match->Simulator = std::make_shared<::Message::Services::Simulator::SimulatorData>();
        match->PreChatId = "chat";
        match->MatchStart = md::Start(test_kit::player_data::Team(Id("home"), "Home FC"),
                                      test_kit::player_data::Team(Id("away"), "Away FC"));
        // The outcomes and the goals disagree on purpose of the checks: with the own goal the
        // score is 2 to 2, yet home has WIN and away LOSS. Points for the outcome must therefore
        // come from the report's outcome and not from comparing goals.
        auto home = md::Report(Id("home"), MatchOutcome::WIN, 2, 1);
        // Set on the home report alone; the away report names nobody and so covers the 704 answer
        // of GetMVP.
        home->MostValuablePlayer = "mvp-h";
        match->MatchResult = md::Result(home, md::Report(Id("away"), MatchOutcome::LOSS, 1));
        return match;
    }
    // A started match with its sides and an empty chat id, nothing else.
    std::shared_ptr<MatchResponse> Bare(std::string_view name) {
        // A started record is valid for 5 seconds at a time on the server clock. Reads of a held
        // one have to end within that span, or the entry would turn to the service and the check
        // for zero reads would fail.
        auto match = Record(name, MatchState::STARTED);
        // Empty rather than absent, to show that GetPreMatchChatId treats an empty id as not found
        // and yields no value for it.
        match->PreChatId = "";
        return match;
    }
    // The entry takes its key from the record's Identifier and holds the record from the start, so
    // no route is needed to read it.
    std::shared_ptr<MatchData> Held(const std::shared_ptr<MatchResponse>& record) { return MakeEntry<MatchData>(record); }
    std::shared_ptr<MatchData> Failing(std::string_view name) {
        // The route has to stand before the first read of the entry, which is empty and can only
        // answer by asking the service.
        service.Route(md::GetMatchPath({Id(name)}), Reply{.status = 503});
        return Entry(name);
    }
};

// ---------------------------------------------------------------------------
// Getters.

TEST_F(MatchGettersTest, EachGetterYieldsItsValueAndStatusOverAFullABareAndAFailedRead) {
    // The order matters: positions 0, 1 and 2 are matched with the full, bare and failed columns
    // of each row below.
    const auto full = Full("full");
    const auto bare = Bare("bare");
    const auto entries = std::vector<std::shared_ptr<MatchData>>{Held(full), Held(bare), Failing("failed")};
    using Getter = std::function<std::string(MatchData&)>;
    // Generic over the getter's value type: it frames the loop until the task ends and then writes
    // "<status> <value>", the form of the expected columns. It fits getters that yield a pair.
    const auto read = [this](auto task, auto text) {
        const auto [status, value] = Wait(std::move(task));
        return Code(status) + " " + text(value);
    };
    struct Row {
        const char* name;
        Getter getter;
        std::string full;
        std::string bare;
        std::string failed;
    };
    // Printing the key shows which entry was handed out even though the entry holds no team record
    // yet.
    const auto team = [](const MatchData::TeamPtr& t) { return t ? t->Key() : std::string("null"); };
    const auto info = [](const MatchData::TeamInfoPtr& t) { return t ? Text(t->Identifier) : std::string("null"); };
    const auto report = [](const MatchData::ReportPtr& r) { return r ? Text(r->Identifier) : std::string("null"); };
    // A start info without its team also prints "null", so "200 <id>" needs both parts present.
    const auto startTeam = [](const MatchData::StartTeamPtr& s) {
        return s && s->Team ? Text(s->Team->Identifier) : std::string("null");
    };
    // Enum values go through the same cast as integers, which is why the rows expect numbers: "200
    // 3" for RECEIVED_RESULT and "200 2" for STARTED.
    const auto number = [](auto value) { return std::to_string(static_cast<std::int64_t>(value)); };
    const auto set = [](const auto& value) { return Set(value); };
    const std::string home = Id("home");
    const std::string away = Id("away");
    // The failed column shows both the status of the read, 503, and the value that goes with it:
    // zero for numbers and dates, "-" for texts, "null" for pointers. A new getter needs all three
    // expectations.
    const std::vector<Row> rows{
        {"GetMatchResponse", [&](MatchData& m) {
             // Ids of this run begin with the name given to them, and the first four characters
             // drop the part that changes from run to run. After a failure the text is just "-",
             // which the cut leaves whole.
             return read(m.GetMatchResponse(), [](const auto& r) { return Text(r->Identifier).substr(0, 4); });
         },
         "200 full", "200 bare", "503 -"},
        {"GetStartTime", [&](MatchData& m) {
             return read(m.GetStartTime(), [](const DateTime& t) { return std::to_string(t.Ticks()); });
         },
         "200 " + std::to_string(full->StartTime.Ticks()), "200 " + std::to_string(bare->StartTime.Ticks()), "503 0"},
        {"GetMatchType", [&](MatchData& m) { return read(m.GetMatchType(), number); }, "200 1", "200 0", "503 0"},
        {"GetMatchState", [&](MatchData& m) { return read(m.GetMatchState(), number); }, "200 3", "200 2", "503 0"},
        {"GetLeagueRoundInSeason", [&](MatchData& m) { return read(m.GetLeagueRoundInSeason(), number); }, "200 7",
         "200 0", "503 0"},
        {"GetHomeTeamGUID", [&](MatchData& m) { return read(m.GetHomeTeamGUID(), Text); }, "200 " + home,
         "200 " + home, "503 -"},
        {"GetAwayTeamGUID", [&](MatchData& m) { return read(m.GetAwayTeamGUID(), Text); }, "200 " + away,
         "200 " + away, "503 -"},
        {"GetHomeTeam", [&](MatchData& m) { return read(m.GetHomeTeam(), team); }, "200 " + home, "200 " + home,
         "503 null"},
        {"GetAwayTeam", [&](MatchData& m) { return read(m.GetAwayTeam(), team); }, "200 " + away, "200 " + away,
         "503 null"},
        {"GetTeamInfo of the away id", [&](MatchData& m) {
             // This selector refuses the home side, so the getter has to go on to the second
             // candidate to succeed.
             return read(m.GetTeamInfo([away](const M::TeamInfo& t) { return t.Identifier == away; }), info);
         },
         "200 " + away, "200 " + away, "503 null"},
        {"GetTeamInfo of either", [&](MatchData& m) {
             // Both sides would do here; the home id in the answer pins the order in which they
             // are offered.
             return read(m.GetTeamInfo([](const M::TeamInfo&) { return true; }), info);
         },
         "200 " + home, "200 " + home, "503 null"},
        {"GetTeamInfo of neither", [&](MatchData& m) {
             // NotFound replaces only a successful status: the same selector over the failed read
             // still gives 503.
             return read(m.GetTeamInfo([](const M::TeamInfo&) { return false; }), info);
         },
         "704 null", "704 null", "503 null"},
        {"GetChallengeData", [&](MatchData& m) { return read(m.GetChallengeData(), set); }, "200 set", "200 null",
         "503 null"},
        {"GetSimulatorData", [&](MatchData& m) { return read(m.GetSimulatorData(), set); }, "200 set", "200 null",
         "503 null"},
        {"GetMatchResult", [&](MatchData& m) { return read(m.GetMatchResult(), set); }, "200 set", "200 null",
         "503 null"},
        {"GetPreMatchChatId", [&](MatchData& m) { return read(m.GetPreMatchChatId(), Text); }, "200 chat", "704 -",
         "503 -"},
        {"GetHomeTeamSnapShot", [&](MatchData& m) { return read(m.GetHomeTeamSnapShot(), report); }, "200 " + home,
         "400 null", "503 null"},
        {"GetAwayTeamSnapShot", [&](MatchData& m) { return read(m.GetAwayTeamSnapShot(), report); }, "200 " + away,
         "400 null", "503 null"},
        {"GetTeamStartInfo(home)", [&](MatchData& m) { return read(m.GetTeamStartInfo(true), startTeam); },
         "200 " + home, "400 null", "503 null"},
        {"GetTeamStartInfo(away)", [&](MatchData& m) { return read(m.GetTeamStartInfo(false), startTeam); },
         "200 " + away, "400 null", "503 null"},
        {"GetMVP of home", [&](MatchData& m) { return read(m.GetMVP(home), Text); }, "200 mvp-h", "400 -", "503 -"},
        {"GetMVP of away, who names none", [&](MatchData& m) { return read(m.GetMVP(away), Text); }, "704 -", "400 -",
         "503 -"},
        {"GetMVP of the signed-in team (home)", [&](MatchData& m) { return read(m.GetMVP(), Text); }, "200 mvp-h",
         "400 -", "503 -"},
        {"GetMatchPoints", [&](MatchData& m) {
             // Goals is a tuple of three, so the pair-based helper above does not fit and the text
             // is put together here.
             const auto [status, homeGoals, awayGoals] = Wait(m.GetMatchPoints());
             return Code(status) + " " + std::to_string(homeGoals) + " " + std::to_string(awayGoals);
         },
         // Home: its 2 shots; away: its shot and home's own goal.
         "200 2 2", "400 0 0", "503 0 0"},
    };
    // Must be set before the rows run, since the GetMVP form without a viewpoint asks for the
    // signed-in team. TearDown clears it again.
    callbacks::MyIdentifier::Set(home);
    // The rows share the same three entries, so a getter that changed its entry would disturb the
    // rows after it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.getter(*entries[0]), row.full);
        EXPECT_EQ(row.getter(*entries[1]), row.bare);
        EXPECT_EQ(row.getter(*entries[2]), row.failed);
    }
    EXPECT_EQ(Calls(test_kit::player_data::GetTeamPath({home})) + Calls(test_kit::player_data::GetTeamPath({away})), 0u)
        << "team entries are handed out, not fetched";
    MatchData::TeamPtr held;
    // The GetAwayTeam row made this entry in the team map. Finding it here while no team request
    // was counted shows that the getter creates the entry and leaves fetching to others.
    EXPECT_TRUE(team::data::TeamManager::Teams()->TryGet(away, held));
    EXPECT_EQ(Reads("full") + Reads("bare"), 0u) << "held records are served";
}

// ---------------------------------------------------------------------------
// Side rule.

TEST_F(MatchGettersTest, TheSideRulePicksTheViewpointsSideOrTheOtherAndTheSignedInTeamForNone) {
    const auto record = Full("m1");
    const auto entry = Held(record);
    // An unknown viewpoint also counts as away, so for the empty viewpoint the side alone would
    // not prove that the signed-in team was used; the warning count does.
    callbacks::MyIdentifier::Set(Id("away"));
    struct Row {
        const char* name;
        std::optional<std::string> viewpoint;
        bool otherTeam;
        std::string side;  // "home" or "away"
        bool warned;
    };
    // The side is home when (viewpoint is the home id) differs from otherTeam. Home with otherTeam
    // gives true against true, hence away; a stranger with otherTeam gives false against true,
    // hence home.
    const std::vector<Row> rows{
        {"home", Id("home"), false, "home", false},
        {"home, other team", Id("home"), true, "away", false},
        {"away", Id("away"), false, "away", false},
        {"away, other team", Id("away"), true, "home", false},
        {"neither team", Id("x"), false, "away", false},
        {"neither team, other team", Id("x"), true, "home", false},
        {"empty: the signed-in away team", "", false, "away", true},
        {"absent, other team: home", std::nullopt, true, "home", true},
    };
    // Matched as a part of the logged line, so rewording that warning means changing this text
    // too.
    const std::string warning = "is null or empty, defaulting to my team id";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Lines counts everything captured so far; without clearing, warnings of earlier rows
        // would be added to this one.
        LogCapture::Instance().Clear();
        const auto [status, report] = MatchData::GetTeamSnapShot(record, row.viewpoint, row.otherTeam);
        EXPECT_EQ(status.Code(), RequestStatusCode::OK);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->Identifier, Id(row.side));
        // Counted before the two reads below, because they apply the side rule again and may log
        // the same warning once more.
        EXPECT_EQ(Lines(LogLevel::WARNING, warning), row.warned ? 1u : 0u);

        const auto [startStatus, start] = Wait(entry->GetTeamStartInfo(row.viewpoint, row.otherTeam));
        EXPECT_EQ(startStatus.Code(), RequestStatusCode::OK);
        ASSERT_TRUE(start && start->Team);
        EXPECT_EQ(start->Team->Identifier, Id(row.side));
        const auto [snapStatus, snapshot] = Wait(entry->GetTeamSnapShot(row.viewpoint, row.otherTeam));
        // Compares pointers: the entry hands out the very report object of the stored record and
        // not a copy.
        EXPECT_EQ(snapshot, report);
    }
    const auto bare = Bare("m2");
    // The form that takes a bool skips the viewpoint, so each side's missing report is checked
    // directly.
    for (const bool home : {true, false}) {
        const auto [status, report] = MatchData::GetTeamSnapShot(bare, home);
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpBadRequest);
        EXPECT_EQ(report, nullptr);
    }
    EXPECT_EQ(MatchData::GetTeamSnapShot(bare, Id("home"), false).first.Code(), RequestStatusCode::HttpBadRequest);
}

// ---------------------------------------------------------------------------
// Points.

TEST_F(MatchGettersTest, PointsComeFromTheChosenSidesReportWithTheRecordsChallengeId) {
    const md::PointDocuments documents;
    callbacks::MyIdentifier::Set(Id("home"));
    const auto challenge = Held(Full("challenge"));
    // Same reports as the challenge record, but without challenge data: the win is then worth 5
    // points instead of 3, and the social-league point is gone.
    const auto league = Held(Full("league", MatchType::LEAGUE));
    const auto bare = Held(Bare("bare"));
    const auto failed = Failing("failed");
    struct Row {
        const char* name;
        std::shared_ptr<MatchData> entry;
        std::optional<std::string> team;
        std::string points;  // "<status> <outcome> <outcome points> <social-league points>"
    };
    // Outcome 0 is WIN and also what an empty points record prints, so the failing rows are told
    // from a win by their status and their zero points.
    const std::vector<Row> rows{
        {"the winner of the social-league challenge", challenge, Id("home"), "200 0 3 1"},
        {"its loser", challenge, Id("away"), "200 1 0 0"},
        {"an empty team: the signed-in (home) team", challenge, "", "200 0 3 1"},
        {"a league match: league points, no challenge id", league, Id("home"), "200 0 5 0"},
        {"no result", bare, Id("home"), "400 0 0 0"},
        {"a failed read", failed, Id("home"), "503 0 0 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [status, points] = Wait(row.entry->GetMatchPointsForTeam(documents.Configs(), row.team));
        // One joined text per row, so that a mismatch prints all four figures together.
        EXPECT_EQ(Code(status) + " " + std::to_string(static_cast<int>(points.PointsFromOutcome().Outcome())) + " " +
                      std::to_string(points.PointsFromOutcome().Value()) + " " +
                      std::to_string(points.SocialLeagueGroupPoints()),
                  row.points);
    }
}

// ---------------------------------------------------------------------------
// Season history.

TEST_F(MatchGettersTest, TheSeasonHistoryPostsTheTeamAndSeasonAndKeepsTheServersOrder) {
    // Listed as m2, m1, m3, which is not sorted by id, so reordering in the client would show. The
    // types are mixed and m3 has no result, so dropping such records would show as well.
    service.Route(md::GET_SEASON_MATCHES_PATH,
                  md::MatchesAnswer({Full("m2"), Full("m1", MatchType::LEAGUE), Bare("m3")}));
    const auto [status, records] = Wait(MatchData::GetMatchHistoryInLeagueSeason(Id("team"), 3));
    EXPECT_EQ(status.Code(), RequestStatusCode::OK) << status.ToString();
    ASSERT_NE(records, nullptr);
    std::vector<std::optional<std::string>> ids;
    for (const auto& record : *records) ids.push_back(record->Identifier);
    EXPECT_THAT(ids, ::testing::ElementsAre(Id("m2"), Id("m1"), Id("m3")));

    const auto bodies = Bodies(md::GET_SEASON_MATCHES_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    // Only the two fields are looked for, which leaves the rest of the body and its field order
    // free.
    EXPECT_THAT(bodies.front(), ::testing::HasSubstr("\"id\":\"" + Id("team") + "\""));
    EXPECT_THAT(bodies.front(), ::testing::HasSubstr("\"season\":3"));
    // The single post is the whole traffic: the records of the answer are not read again one by
    // one.
    EXPECT_EQ(service.RequestCount(), 1u);

    // Not stored: an entry of one of them fetches its own record.
    Serve({Full("m2")});
    EXPECT_TRUE(Wait(Entry("m2")->GetMatchState()).first.IsSuccess());
    EXPECT_EQ(Reads("m2"), 1u);

    // Replaces the answer of the same path. The call below has to reach the service again, which
    // it does because the history is not kept.
    service.Route(md::GET_SEASON_MATCHES_PATH, Reply{.status = 503});
    const auto [failedStatus, none] = Wait(MatchData::GetMatchHistoryInLeagueSeason(Id("team"), 3));
    EXPECT_EQ(Code(failedStatus), "503");
    // A null list and not an empty one, so callers must test the pointer before walking the
    // records.
    EXPECT_EQ(none, nullptr);
}

// ---------------------------------------------------------------------------
// Regularity of the live ball updates.

std::shared_ptr<::Config::SimulatorSharedConfig> Rate(double tickrate, std::int32_t ticksUntilUpdate) {
    auto document = std::make_shared<::Config::SimulatorSharedConfig>();
    // Compile raises ArgumentNullError when the document or this part is missing, so both are made
    // even for the invalid rate.
    document->Tickrate = std::make_shared<::Config::TickrateValues>();
    document->Tickrate->SimulatorManagerTickrate = tickrate;
    // Updates per second are the tick rate divided by this count: 50 and 5 give 10, an expected
    // gap of 0.1 s. With a count of 0 there is no division and the tick rate itself is used.
    document->Tickrate->TicksUntilPositionUpdate = ticksUntilUpdate;
    return document;
}

// Each gap between neighbouring arrivals is either normal, adding its distance from the expected
// gap to the total, or abnormal at a second or more, which is counted but adds nothing. Arrivals
// at 0, 0.1, 0.2 and 1.5 s give gaps of 0.1, 0.1 and 1.3 s: two normal without deviation and one
// abnormal, "200 0 2 1".
TEST_F(MatchGettersTest, TheRegularityFiguresFollowTheArrivalGapsAgainstTheConfiguredRate) {
    struct Row {
        const char* name;
        std::vector<double> arrivals;  // seconds
        std::shared_ptr<::Config::SimulatorSharedConfig> config;
        std::string figures;  // "<status> <total ms> <normal> <abnormal>"
        bool invalid = false;
    };
    const auto tenPerSecond = Rate(50, 5);
    // Deviations are summed in ticks of 100 ns before the cut to milliseconds: three times 0.5 ms
    // is 1.5, shown as 1, where cutting each gap first would give 0. The gap of 9,999,999 ticks is
    // 8,999,999 off, shown as 899. In the last row the expected gap of 1000 s is held at
    // 2,147,483,647 ticks, and taking off the 5,000,000 of the real gap leaves 214,248 ms.
    const std::vector<Row> rows{
        {"two on time, one a second late", {0.0, 0.1, 0.2, 1.5}, tenPerSecond, "200 0 2 1"},
        {"three gaps of 0.3 s", {0.0, 0.3, 0.6, 0.9}, tenPerSecond, "200 600 3 0"},
        {"a gap of exactly a second is abnormal", {0.0, 1.0}, tenPerSecond, "200 0 0 1"},
        {"a gap just under a second is normal", {0.0, 0.9999999}, tenPerSecond, "200 899 1 0"},
        {"0.5 ms off twice: 1 ms", {0.0, 0.1005, 0.2010}, tenPerSecond, "200 1 2 0"},
        {"0.5 ms off three times: 1 ms, truncated", {0.0, 0.1005, 0.2010, 0.3015}, tenPerSecond, "200 1 3 0"},
        {"no ticks per update: the tick rate itself", {0.0, 0.2}, Rate(10, 0), "200 100 1 0"},
        {"one arrival", {0.0}, tenPerSecond, "200 0 0 0"},
        {"none", {}, tenPerSecond, "704 0 0 0"},
        {"an invalid rate", {0.0, 0.1}, Rate(0, 0), "200 0 0 0", true},
        {"a rate so slow the expected gap saturates", {0.0, 0.5}, Rate(0.001, 1),
         "200 " + std::to_string((2147483647LL - 5'000'000) / 10'000) + " 1 0"},
    };
    // Taken once, so the arrivals of each row are offsets from the same instant; the clock is set
    // back when the next row begins.
    const DateTime base = Clock().UtcNow();
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture::Instance().Clear();
        // A new entry for each row: a tracker's list only grows, and arrivals left from an earlier
        // row would add gaps of their own.
        const auto entry = Entry("r" + std::to_string(index++));
        for (const double at : row.arrivals) {
            // Adding a half rounds to the nearest tick. Many of these decimals are not exact as
            // doubles, and plain truncation could lose a tick, which the rows at and just under
            // one second cannot bear.
            Clock().SetUtcNow(base + TimeSpan::FromTicks(static_cast<std::int64_t>(at * 10'000'000 + 0.5)));
            // Add takes the time from the clock, so the clock has to be set first.
            entry->GetPositionUpdateTracker().Add();
        }
        EXPECT_EQ(entry->GetPositionUpdateTracker().Any(), !row.arrivals.empty());
        const auto [status, figures] = entry->GetPositionUpdatesResultDataContainer(MatchData::SimulatorConfigs(row.config));
        // The cast cuts the total to whole milliseconds, as the expected figures are written.
        EXPECT_EQ(Code(status) + " " + std::to_string(static_cast<std::int64_t>(figures.TotalVarianceMs())) + " " +
                      std::to_string(figures.SumNormalUpdates()) + " " + std::to_string(figures.SumAbnormalUpdates()),
                  row.figures);
        // The invalid rate leaves the status at 200, because arrivals exist; the zero figures and
        // this one error line are what mark it.
        EXPECT_EQ(Lines(LogLevel::ERROR, "Invalid expectedUpdatesPerSecond from config"), row.invalid ? 1u : 0u);
    }
    EXPECT_EQ(service.RequestCount(), 0u) << "answered without a read";
}

}  // namespace
}  // namespace client_data::match::cache::test
