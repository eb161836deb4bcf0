// The challenge match-maker messages with the cup and blitz records through
// the test kit's per-class checks, then their validation, patch behaviour,
// write forms and readers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/core/messages/shared.h"
#include "network/messages/challenge_match_maker/blitz_tracker_data.h"
#include "network/messages/challenge_match_maker/challenges.h"
#include "network/messages/challenge_match_maker/cup_records.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/match/match_parts.h"
#include "network/messages/match/match_response.h"
#include "platform/time/date_time.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::ChallengeMatchMaker {
namespace {

using common::json::Deserializer;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using network::core::message::NetworkResponse;
using platform::time::DateTime;
using test_kit::messages::Made;
using test_kit::messages::MarchDay;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
using State = Enum::Services::ChallengeMatchMaker::ChallengeTrackerState;
using ChallengeType = Enum::Services::Match::ChallengeType;
using ChallengePtr = std::shared_ptr<Match::Challenge>;
using MatchPtr = std::shared_ptr<CupMatch>;
using RoundPtr = std::shared_ptr<CupRound>;
using EntryPtr = std::shared_ptr<CupEntryData>;

// The identifier may be absent, which the validation cases use to show that a request asks only
// for the challenge object.
ChallengePtr Challenge(Text id, ChallengeType type) {
    auto challenge = std::make_shared<Match::Challenge>();
    challenge->Identifier = std::move(id);
    challenge->Type = type;
    return challenge;
}

std::shared_ptr<Message::Shared::RangeInt> Range(std::int32_t min, std::int32_t max) {
    auto range = std::make_shared<Message::Shared::RangeInt>();
    range->Min = min;
    range->Max = max;
    return range;
}

// Sets the two teams and nothing else. The other texts stay absent and so do not appear in the
// JSON.
MatchPtr CupMatchOf(Text first, Text second) {
    auto match = std::make_shared<CupMatch>();
    match->TeamFirst = std::move(first);
    match->TeamSecond = std::move(second);
    return match;
}

// The start time is fixed, so expected texts can contain it. MarchDay(10) is written with month
// and day in front, as 0310, followed by the year and the time.
RoundPtr Round(std::int32_t index, std::vector<MatchPtr> matches) {
    auto round = std::make_shared<CupRound>();
    round->RoundIndex = index;
    round->StartTime = MarchDay(10);
    round->Matches = Vec(std::move(matches));
    return round;
}

// The abortion time keeps its default value, which is why ZERO_DATE stands for it in CUP_TEXT.
EntryPtr Entry(Text id) {
    auto entry = std::make_shared<CupEntryData>();
    entry->Identifier = std::move(id);
    return entry;
}

std::shared_ptr<BlitzTrackerData> Blitz(Text leaderboard) {
    auto blitz = std::make_shared<BlitzTrackerData>();
    blitz->Leaderboard = std::move(leaderboard);
    return blitz;
}

// A cup that passes: one entry, one round of one match and a skill range.
std::shared_ptr<CupTrackerData> Cup() {
    // Each call builds a new cup with new parts, so a case can change its cup without touching
    // another. CUP_TEXT is the written form of exactly this object; the two have to be changed
    // together.
    auto cup = std::make_shared<CupTrackerData>();
    cup->Entries = Vec<EntryPtr>({Entry("u1")});
    cup->Rounds = Vec<RoundPtr>({Round(0, {CupMatchOf("u1", "u2")})});
    cup->AllowedSkillRange = Range(10, 20);
    return cup;
}

// A macro and not a constant, because the texts are joined from adjacent literals at compile time.
// The round has index 0, which is left out when written, so no "roundindex" appears here, and the
// absent match texts are missing in the same way.
#define CUP_TEXT                                                                              \
    R"({"entries":[{"identifier":"u1","queueabortiontime":)" ZERO_DATE R"(}],"rounds":[)"     \
    R"({"starttime":"03102024091530125","matches":[{"teamfirst":"u1","teamsecond":"u2"}]}],)" \
    R"("allowedskillrange":{"min":10,"max":20}})"
// The members between the two ids of a filled tracker, in the order in which they are written.
// There is no comma at either end; the rows add those. It has to agree with what FillTracker sets:
// type 1 is CUP and state 2 is CUP_IN_PROGRESS.
#define TRACKER_MEMBERS                                                                           \
    R"("challenge":{"identifier":"cup1","type":1},"state":2,"joinabletime":"03012024091530125",)" \
    R"("cleanuptime":"03022024091530125","finishtime":"03032024091530125",)"                      \
    R"("blitz":{"leaderboard":"b-1"},"cup":)" CUP_TEXT

// A template, so that the response and the request get the same values and TRACKER_MEMBERS fits
// both rows.
template <class T>
void FillTracker(T& m) {
    m.Identifier = "k1";
    m.Challenge = Challenge("cup1", ChallengeType::CUP);
    m.State = State::CUP_IN_PROGRESS;
    // Three different days, so that dates written under each other's names would be noticed.
    m.JoinableTime = MarchDay(1);
    m.CleanupTime = MarchDay(2);
    m.FinishTime = MarchDay(3);
    m.Blitz = Blitz("b-1");
    m.Cup = Cup();
}

// The dates of a tracker are written even when they are not set, unlike most absent members. Like
// TRACKER_MEMBERS, this text has no comma at either end.
#define NO_TIMES \
    R"("joinabletime":)" ZERO_DATE R"(,"cleanuptime":)" ZERO_DATE R"(,"finishtime":)" ZERO_DATE

// Builds one row per message class. The two last texts of a row are the JSON of a bare message and
// that of the filled one, and they are compared as text, so the order of members counts as well.
std::vector<MessageRow> ChallengeMatchMakerMessagesRows() {
    using NMC = NetworkMessageContent;
    using NR = NetworkRequest;
    using NS = NetworkResponse;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    std::vector<MessageRow> rows;
    rows.push_back(WithPair<ChallengeQueueRequest, Text, ChallengePtr>(
        Row<ChallengeQueueRequest, NR>(
            "ChallengeQueueRequest",
            [](auto& m) {
                m.UserId = "u1";
                // The type BLITZ does not appear in the expected text, while CUP is written as
                // "type":1 in other rows. A missing type in the JSON therefore reads as a blitz.
                m.Challenge = Challenge("blitz1", ChallengeType::BLITZ);
            },
            "{}", R"({"userid":"u1","challenge":{"identifier":"blitz1"}})"),
        &ChallengeQueueRequest::UserId, &ChallengeQueueRequest::Challenge, Text(),
        Challenge("c", ChallengeType::FRIEND)));
    // The id of a tracker is expected twice, before and after the other members, and it is written
    // as null when it is not set. The database request below follows the same pattern but has no
    // TS part around it.
    rows.push_back(Row<ChallengeTrackerResponse, NDS>(
        "ChallengeTrackerResponse", [](auto& m) { FillTracker(m); },
        "{" TS R"(,"id":null,)" NO_TIMES R"(,"id":null,)" TS "}",
        "{" TS R"(,"id":"k1",)" TRACKER_MEMBERS R"(,"id":"k1",)" TS "}"));
    rows.push_back(Row<ChallengeTrackerRequest, NDR>(
        "ChallengeTrackerRequest", [](auto& m) { FillTracker(m); },
        R"({"id":null,)" NO_TIMES R"(,"id":null})",
        R"({"id":"k1",)" TRACKER_MEMBERS R"(,"id":"k1"})"));
    rows.push_back(Row<ChallengeQueueResponse, NS>(
        "ChallengeQueueResponse",
        [](auto& m) {
            // A nested tracker brings everything its class always writes: its own TS parts, both
            // ids and the three dates, although only the identifier is set.
            m.Tracker = std::make_shared<ChallengeTrackerResponse>();
            m.Tracker->Identifier = "k2";
        },
        "{" TS "," TS "}",
        "{" TS R"(,"tracker":{)" TS R"(,"id":"k2",)" NO_TIMES R"(,"id":"k2",)" TS "}," TS "}"));
    // 1234.5 has an exact binary form, so its text cannot suffer from rounding.
    rows.push_back(Row<ChallengeQueueInfoRequest, NR>(
        "ChallengeQueueInfoRequest", [](auto& m) { m.TeamSkill = 1234.5; }, "{}",
        R"({"teamskill":1234.5})"));
    rows.push_back(Row<ChallengeQueueData, NMC>(
        "ChallengeQueueData",
        [](auto& m) {
            m.Challenge = Challenge("cup1", ChallengeType::CUP);
            m.QueueLength = 7;
            m.TrackerId = "k1";
        },
        "{}", R"({"challenge":{"identifier":"cup1","type":1},"queuelength":7,"trackerid":"k1"})"));
    rows.push_back(Row<ChallengeQueueInfoResponse, NS>(
        "ChallengeQueueInfoResponse",
        [](auto& m) { m.QueueData = std::make_shared<ChallengeQueueData>(); }, "{" TS "," TS "}",
        "{" TS R"(,"queuedata":{},)" TS "}"));
    rows.push_back(Row<ChallengeReportRequest, NR>(
        "ChallengeReportRequest",
        [](auto& m) {
            // The match has nothing but its identifier, yet its start and end times are written as
            // zero dates and its id appears at both ends.
            m.FinishedMatch = std::make_shared<Match::MatchResponse>();
            m.FinishedMatch->Identifier = "m1";
        },
        "{}",
        R"({"finishedmatch":{)" TS R"(,"id":"m1","starttime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE
        R"(,"id":"m1",)" TS "}}"));
    rows.push_back(Row<FriendChallengeRequest, NR>(
        "FriendChallengeRequest",
        [](auto& m) {
            m.UserIdFirst = "u1";
            m.UserIdSecond = "u2";
            m.Match = std::make_shared<Match::FriendChallengeData>();
            m.Match->Handicap = true;
        },
        "{}", R"({"useridfirst":"u1","useridsecond":"u2","match":{"handicap":true}})"));
    // The negative minimum checks that the range is signed all the way to the text.
    rows.push_back(Row<SkillRangeRequest, NR>(
        "SkillRangeRequest", [](auto& m) { m.SkillRange = Range(-5, 40); }, "{}",
        R"({"skillrange":{"min":-5,"max":40}})"));
    // The pair is the opponent and the date, given here as an absent text and a default date.
    rows.push_back(WithPair<ChallengeMatchupHistoryEntry, Text, DateTime>(
        Row<ChallengeMatchupHistoryEntry, NMC>(
            "ChallengeMatchupHistoryEntry",
            [](auto& m) {
                m.OpponentId = "u2";
                m.Date = MarchDay(4);
            },
            R"({"date":)" ZERO_DATE "}", R"({"opponentid":"u2","date":"03042024091530125"})"),
        &ChallengeMatchupHistoryEntry::OpponentId, &ChallengeMatchupHistoryEntry::Date, Text(),
        DateTime()));
    rows.push_back(Row<CupEntryData, NMC>(
        "CupEntryData",
        [](auto& m) {
            m.Identifier = "u1";
            m.EntryTransaction = "tx";
            m.QueueAbortionTime = MarchDay(5);
        },
        R"({"queueabortiontime":)" ZERO_DATE "}",
        R"({"identifier":"u1","entrytransaction":"tx","queueabortiontime":"03052024091530125"})"));
    rows.push_back(Row<CupMatch, NMC>(
        "CupMatch",
        [](auto& m) {
            m.MatchId = "m1";
            m.TeamFirst = "u1";
            m.TeamSecond = "u2";
            m.HomeId = "u2";
            // An empty text is a value and is written as "", whereas an absent text would be left
            // out.
            m.WinnerId = "";
        },
        "{}",
        R"({"matchid":"m1","teamfirst":"u1","teamsecond":"u2","homeid":"u2","winnerid":""})"));
    // The whole message is replaced by a copy of the helper's round. Index 1 is written, while the
    // 0 in CUP_TEXT is not, and the absent second team leaves only "teamfirst" in the match.
    rows.push_back(Row<CupRound, NMC>(
        "CupRound", [](auto& m) { m = *Round(1, {CupMatchOf("a", Text())}); },
        R"({"starttime":)" ZERO_DATE "}",
        R"({"roundindex":1,"starttime":"03102024091530125","matches":[{"teamfirst":"a"}]})"));
    rows.push_back(Row<CupTrackerData, NMC>(
        "CupTrackerData", [](auto& m) { m = *Cup(); }, "{}", CUP_TEXT));
    rows.push_back(Row<BlitzTrackerData, NMC>(
        "BlitzTrackerData",
        [](auto& m) {
            m.Leaderboard = "b-2";
            m.Iteration = 5;
            // An absent text inside a list is written as null, because leaving it out would move
            // the entries behind it. As a member of an object it would be dropped.
            m.FinalParticipants = Vec<Text>({"u1", Text()});
        },
        "{}", R"({"leaderboard":"b-2","iteration":5,"finalparticipants":["u1",null]})"));
    return rows;
}

// A separate fixture type, so that only the rows of this file are run through it.
class ChallengeMatchMakerMessageRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(ChallengeMatchMakerMessageRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The class name of a row names its test, so a failure points to the message directly. Two rows
// with one name would not be accepted.
INSTANTIATE_TEST_SUITE_P(ChallengeMatchMakerMessages, ChallengeMatchMakerMessageRowTest,
                         ::testing::ValuesIn(ChallengeMatchMakerMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

TEST(ChallengeMatchMakerMessagesTest, QueueTrackerAndFriendRules) {
    // Validation reports an absent text and one that is too short with the same message, so one
    // expected text serves both cases.
    const std::string userId =
        "ChallengeQueueRequest: 'this.UserId' is less than minimum of 1, or is null";
    const std::string skill =
        "ChallengeQueueInfoRequest: 'this.TeamSkill' is less than minimum of 0, or is null";
    // Used for the two sides of the limit: 0 passes and -0.5 fails, so the minimum itself is
    // allowed.
    const auto skillOf = [](double value) {
        return Made<ChallengeQueueInfoRequest>([value](auto& m) { m.TeamSkill = value; });
    };
    // A case holds a name, a message and the complete list of expected validation texts in order.
    // An empty list means that the message is valid.
    test_kit::messages::CheckRuleCases({
        {"queue request with an empty user and no challenge",
         Made<ChallengeQueueRequest>([](auto& m) { m.UserId = ""; }),
         {userId, "ChallengeQueueRequest: 'this.Challenge' is null"}},
        {"queue request with a user and a challenge",
         Made<ChallengeQueueRequest>([](auto& m) {
             m.UserId = "u";
             // The challenge has no identifier and the request still passes, so only the presence
             // of the object is required.
             m.Challenge = Challenge(Text(), ChallengeType::BLITZ);
         }),
         {}},
        {"skill 0", skillOf(0), {}},
        {"skill below 0", skillOf(-0.5), {skill}},
        {"tracker without a challenge",
         Made<ChallengeTrackerResponse>([](auto&) {}),
         {"ChallengeTrackerResponse: 'this.Challenge' is null"}},
        {"tracker with a cup and a blitz that fail",
         Made<ChallengeTrackerResponse>([](auto& m) {
             // The challenge is present, so both messages come from the nested parts: the tracker
             // validates its blitz and then its cup. They name the Base classes, since that is
             // where those rules are declared.
             m.Challenge = Challenge("c", ChallengeType::CUP);
             m.Blitz = Blitz(Text());
             m.Cup = std::make_shared<CupTrackerData>();
         }),
         {"BlitzTrackerDataBase: 'this.Leaderboard' is null",
          "CupTrackerDataBase: 'this.AllowedSkillRange' is null"}},
        {"queue answer without a tracker", Made<ChallengeQueueResponse>([](auto&) {}), {}},
        {"queue answer with a tracker without a challenge",
         Made<ChallengeQueueResponse>(
             [](auto& m) { m.Tracker = std::make_shared<ChallengeTrackerResponse>(); }),
         {"ChallengeTrackerResponse: 'this.Challenge' is null"}},
        {"friend challenge made bare",
         Made<FriendChallengeRequest>([](auto& m) {
             // Empty ids fail just as absent ones do, because the minimum length is 1. All three
             // messages are expected, so validation does not stop at the first failure.
             m.UserIdFirst = "";
             m.UserIdSecond = "";
         }),
         {"FriendChallengeRequest: 'this.UserIdFirst' is less than minimum of 1, or is null",
          "FriendChallengeRequest: 'this.UserIdSecond' is less than minimum of 1, or is null",
          "FriendChallengeRequest: 'this.Match' is null"}},
        {"skill range request without a range", Made<SkillRangeRequest>([](auto&) {}), {}},
    });
}

TEST(ChallengeMatchMakerMessagesTest, CupAndBlitzRules) {
    // Shared by the round with an absent list and the round with an empty one, and again by the
    // cup that contains a bare round.
    const std::string matches =
        "CupRoundBase: 'this.Matches' is less than minimum of 1, or is null";
    // Starts from a cup that passes and applies one change, so the reported messages can be traced
    // to that change alone. The change is captured by value, so the closure does not depend on the
    // parameter of a call that has returned.
    const auto cupWith = [](std::function<void(CupTrackerData&)> change) {
        return Made<CupTrackerData>([change](auto& m) {
            m = *Cup();
            change(m);
        });
    };
    test_kit::messages::CheckRuleCases({
        {"round without matches", Made<CupRound>([](auto&) {}), {matches}},
        {"round with no match",
         Made<CupRound>([](auto& m) { m.Matches = Vec<MatchPtr>({}); }),
         {matches}},
        {"round with absent matches",
         Made<CupRound>([](auto& m) {
             // The nulls at positions 0 and 2 give one message each, and the match without teams
             // between them gives none. The message contains the literal "[i]" and not the
             // position, so the two texts are identical.
             m.Matches = Vec<MatchPtr>({nullptr, CupMatchOf(Text(), Text()), nullptr});
         }),
         {"CupRoundBase: 'this.Matches[i]' is null", "CupRoundBase: 'this.Matches[i]' is null"}},
        {"round at index -1",
         Made<CupRound>([](auto& m) { m = *Round(-1, {CupMatchOf("a", "b")}); }),
         {"CupRoundBase: 'this.RoundIndex' is less than minimum of 0, or is null"}},
        {"cup made bare",
         Made<CupTrackerData>([](auto&) {}),
         {"CupTrackerDataBase: 'this.AllowedSkillRange' is null"}},
        {"cup without entries and rounds",
         cupWith([](auto& m) {
             // Absent lists pass: a cup need not have entries or rounds yet. The next case shows
             // that a list that is there may not contain null.
             m.Entries = nullptr;
             m.Rounds = nullptr;
         }),
         {}},
        {"cup with absent entries and rounds",
         cupWith([](auto& m) {
             m.Entries = Vec<EntryPtr>({nullptr});
             m.Rounds = Vec<RoundPtr>({nullptr});
         }),
         {"CupTrackerDataBase: 'this.Entries[i]' is null",
          "CupTrackerDataBase: 'this.Rounds[i]' is null"}},
        {"cup whose entry and round fail",
         cupWith([](auto& m) {
             // Both failures lie one level down, and each message names the class that failed, not
             // the cup. The entry is reported before the round, so the order of the lists matters
             // here.
             m.Entries = Vec<EntryPtr>({Entry(Text())});
             m.Rounds = Vec<RoundPtr>({std::make_shared<CupRound>()});
         }),
         {"CupEntryData: 'this.Identifier' is null", matches}},
        {"entry without an identifier",
         Made<CupEntryData>([](auto&) {}),
         {"CupEntryData: 'this.Identifier' is null"}},
        {"entry with an empty identifier",
         Made<CupEntryData>([](auto& m) { m.Identifier = ""; }),
         {}},
        {"blitz without a leaderboard",
         Made<BlitzTrackerData>([](auto&) {}),
         {"BlitzTrackerDataBase: 'this.Leaderboard' is null"}},
        {"blitz with an empty leaderboard",
         Made<BlitzTrackerData>([](auto& m) { m.Leaderboard = ""; }),
         {}},
    });
}

// The tracker request is the patch-aware class here; every other request
// checks all its members whatever its patch operations select.
TEST(ChallengeMatchMakerMessagesTest, PatchBehaviourOfEveryRequest) {
    // Stands for the failing member in requests that are valid when bare; their lists of expected
    // messages are empty for the same reason.
    const auto none = std::nullopt;
    const std::string challenge = "ChallengeTrackerRequest: 'this.Challenge' is null";
    // The boolean marks the patch-aware class and is true for the tracker request alone. The two
    // names after it are wire names of members, written in lower case, not the C++ names.
    test_kit::messages::CheckPatchCases({
        {"ChallengeTrackerRequest",
         [] { return std::make_shared<ChallengeTrackerRequest>(); },
         true,
         "state",
         "challenge",
         {challenge},
         {challenge}},
        {"ChallengeQueueRequest",
         [] {
             auto request = std::make_shared<ChallengeQueueRequest>();
             // The user id is filled in, so the missing challenge is the only thing left to
             // report.
             request->UserId = "u";
             return request;
         },
         false,
         "userid",
         "challenge",
         {"ChallengeQueueRequest: 'this.Challenge' is null"},
         {}},
        {"ChallengeQueueInfoRequest",
         [] {
             auto request = std::make_shared<ChallengeQueueInfoRequest>();
             // A new request has a skill of 0, which is allowed, so a negative value is needed to
             // make it fail.
             request->TeamSkill = -1;
             return request;
         },
         false,
         "id",
         "teamskill",
         {"ChallengeQueueInfoRequest: 'this.TeamSkill' is less than minimum of 0, or is null"},
         {}},
        {"ChallengeReportRequest",
         [] { return std::make_shared<ChallengeReportRequest>(); },
         false,
         "finishedmatch",
         none,
         {},
         {}},
        {"FriendChallengeRequest",
         [] {
             auto request = std::make_shared<FriendChallengeRequest>();
             // Both ids are filled in, which leaves the missing match as the single failure.
             request->UserIdFirst = "a";
             request->UserIdSecond = "b";
             return request;
         },
         false,
         "useridfirst",
         "match",
         {"FriendChallengeRequest: 'this.Match' is null"},
         {}},
        {"SkillRangeRequest",
         [] { return std::make_shared<SkillRangeRequest>(); },
         false,
         "skillrange",
         none,
         {},
         {}},
    });
}

// With operations the tracker request checks only what they select: its
// cup when a SET names it, through the cup's own rules.
TEST(ChallengeMatchMakerMessagesTest, TrackerRequestChecksItsSelectedCup) {
    ChallengeTrackerRequest request;
    // The bare cup fails because it has no skill range. The request has no challenge either, which
    // would be reported if there were no patch operations.
    request.Cup = std::make_shared<CupTrackerData>();
    // With only the state selected, neither the failing cup nor the missing challenge is looked
    // at, and the request passes.
    request.AddPatchOperationSet({"state"});
    EXPECT_TRUE(request.Validate()) << "only a SET of the state";
    // Operations add up: state and cup are now both selected. The cup's own rule is reported, and
    // the challenge still is not, because no operation names it.
    request.AddPatchOperationSet({"cup"});
    EXPECT_EQ(test_kit::messages::ValidationTexts(request),
              std::vector<std::string>{"CupTrackerDataBase: 'this.AllowedSkillRange' is null"});
}

// ---- wire ----

TEST(ChallengeMatchMakerMessagesTest, WriteForms) {
    // Has to live as long as the responses are being written, since it keeps the TS part of their
    // text fixed.
    const test_kit::messages::StandingClock clock;
    ChallengeQueueInfoRequest info;
    EXPECT_EQ(Written(info), "{}") << "a skill of 0 is left out";
    // With the second argument true, members at their default are written too: the skill as 0 and
    // the absent patch operations as null.
    EXPECT_EQ(Written(info, true), R"({"patchops":null,"teamskill":0})");

    ChallengeTrackerResponse tracker;
    // The id and the TS part are expected once in this form, while the row texts above have them
    // at both ends. Expected texts cannot be copied from one place to the other.
    EXPECT_EQ(Written(tracker), "{" TS R"(,"id":null,)" NO_TIMES "}")
        << "the three dates always, no state at PLANNED";
    tracker.State = State::JOINABLE;
    // JOINABLE is written as 1 and stands between the id and the dates.
    EXPECT_EQ(Written(tracker), "{" TS R"(,"id":null,"state":1,)" NO_TIMES "}");
}

// ---- readers ----

TEST(ChallengeMatchMakerMessagesTest, ReadersCreateTheHandWrittenClasses) {
    // The input leaves out the dates and much else, so this also shows that a reader accepts a
    // partial tracker.
    const auto tracker = Deserializer::Deserialize<ChallengeTrackerResponse>(
        R"({"id":"k1","challenge":{"identifier":"cup1","type":1},"state":2,)"
        R"("cup":{"entries":[{"identifier":"u1"}],"rounds":[{"roundindex":0,"matches":[)"
        R"({"matchid":"m1","teamfirst":"u1","teamsecond":"u2","winnerid":"u2"}]}],)"
        R"("allowedskillrange":{"min":1,"max":9}},"blitz":{"leaderboard":"b-0","iteration":3}})");
    // Everything below dereferences these pointers, so the test must stop here if one is null.
    ASSERT_TRUE(tracker && tracker->Cup && tracker->Blitz);
    // Applied to a dereferenced pointer, typeid gives the class of the object actually created. A
    // reader that made the generated base class would fill in every member correctly and still
    // fail here.
    EXPECT_EQ(typeid(*tracker->Cup), typeid(CupTrackerData));
    EXPECT_EQ(typeid(*tracker->Blitz), typeid(BlitzTrackerData));
    EXPECT_EQ(tracker->Blitz->Iteration, 3);
    // The size is checked before front() is called, because front() on an empty vector is
    // undefined behaviour.
    ASSERT_TRUE(tracker->Cup->Rounds && tracker->Cup->Rounds->size() == 1);
    // A reference into the tracker's own list, valid while the tracker lives and the list is not
    // changed.
    const RoundPtr& round = tracker->Cup->Rounds->front();
    ASSERT_TRUE(round && round->Matches && round->Matches->size() == 1);
    EXPECT_EQ(typeid(*round), typeid(CupRound));
    const MatchPtr& match = round->Matches->front();
    ASSERT_TRUE(match);
    EXPECT_EQ(typeid(*match), typeid(CupMatch));
    EXPECT_EQ(match->WinnerId, "u2");
    EXPECT_EQ(tracker->Cup->AllowedSkillRange->Max, 9);
    // The number 2 from the text has to come back as the state that FillTracker writes as 2.
    EXPECT_EQ(tracker->State, State::CUP_IN_PROGRESS);
    // The tracker passes as read: it has a challenge, a leaderboard and a skill range, and its
    // round has index 0 and one match.
    EXPECT_TRUE(tracker->Validate());
}

}  // namespace
}  // namespace Message::Services::ChallengeMatchMaker

#undef CUP_TEXT
#undef TRACKER_MEMBERS
#undef NO_TIMES
