// The social-league records and the social groups through the test kit's
// per-class checks, then their validation, patch behaviour, write orders and
// readers.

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
#include "network/messages/social_league/social_groups.h"
#include "network/messages/social_league/social_league_data.h"
#include "platform/time/date_time.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::SocialLeague {
namespace {

using common::json::Deserializer;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using platform::time::DateTime;
using test_kit::messages::Made;
using test_kit::messages::MarchDay;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
using FriendState = Enum::Services::Social::FriendRequestState;
using TrophyPtr = std::shared_ptr<SocialLeagueTrophyData>;
using RecordPtr = std::shared_ptr<SocialLeagueRecordData>;
using PlayerGroupPtr = std::shared_ptr<SocialLeaguePlayerRecordsGroup>;
using PlayerRecordsPtr = std::shared_ptr<SocialLeaguePlayerRecords>;
using MemberRecordsPtr = std::shared_ptr<SocialGroupMemberRecords>;
using MemberPtr = std::shared_ptr<SocialGroupMemberResponse>;

// The earn time is fixed at MarchDay(2), which the expected texts spell "03022024091530125"; the
// argument shows up as the day digits, so MarchDay(4) gives "0304...". An empty `id` makes a
// trophy without an identifier.
TrophyPtr Trophy(Text id, std::uint32_t season) {
    auto trophy = std::make_shared<SocialLeagueTrophyData>();
    trophy->Identifier = std::move(id);
    trophy->EarnTime = MarchDay(2);
    trophy->Season = season;
    return trophy;
}

PlayerRecordsPtr PlayerRecords(std::uint32_t goals, std::uint32_t assists) {
    auto records = std::make_shared<SocialLeaguePlayerRecords>();
    records->GoalsScored = goals;
    records->AssistsMade = assists;
    return records;
}

// `records` may be null. The validation test uses that to build a player group that must fail.
PlayerGroupPtr PlayerGroup(Text id, PlayerRecordsPtr records) {
    auto group = std::make_shared<SocialLeaguePlayerRecordsGroup>();
    group->Identifier = std::move(id);
    group->Records = std::move(records);
    return group;
}

// Wins(0) is a present object whose only counter is at its default. It satisfies the null checks
// of validation, yet is written as {}.
MemberRecordsPtr Wins(std::uint32_t wins) {
    auto records = std::make_shared<SocialGroupMemberRecords>();
    records->WonMatches = wins;
    return records;
}

// A group that passes: a name, both arrays and both records.
void FillValidGroup(SocialGroupResponse& group) {
    // The arrays are empty rather than null because validation rejects a null Trophies or Records
    // but accepts empty ones. Members stays unset, since a group without it passes. Callers change
    // single members after this call to produce one chosen failure.
    group.Name = "Lions";
    group.Trophies = Vec<TrophyPtr>({});
    group.Records = Vec<RecordPtr>({});
    group.RecordsLifetime = Wins(0);
    group.RecordsSeason = Wins(0);
}

// The text of Trophy("t1", 3). It is a macro so that the compiler can join it with the string
// literals next to it, which a constant could not do. A change to the Trophy helper's date must be
// repeated here.
#define TROPHY R"({"id":"t1","earntime":"03022024091530125","season":3})"

// Builds one row per message class: a name, a function that fills an instance, the text expected
// for a default instance and the text expected for the filled one. The second template argument
// names the base kind of the message. The order of keys in the texts is part of the expectation,
// so moving a member in a class's write order means changing its row.
std::vector<MessageRow> SocialLeagueMessagesRows() {
    using NMC = NetworkMessageContent;
    using NR = NetworkRequest;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    std::vector<MessageRow> rows;
    // The default text still holds the earn time, because dates are written even when zero, while
    // the absent identifier and the season of 0 are left out.
    rows.push_back(Row<SocialLeagueTrophyData, NMC>(
        "SocialLeagueTrophyData", [](auto& m) { m = *Trophy("t1", 3); },
        R"({"earntime":)" ZERO_DATE "}", TROPHY));
    rows.push_back(Row<SocialLeagueRecordData, NMC>(
        "SocialLeagueRecordData",
        [](auto& m) {
            m.Identifier = "r1";
            m.LastEarnTime = MarchDay(4);
            m.TeamId = "team";
            m.PlayerId = "player";
            // A negative value shows that this member is signed, unlike the trophy's season or the
            // win counters.
            m.Value = -7;
        },
        R"({"lastearntime":)" ZERO_DATE "}",
        R"({"id":"r1","lastearntime":"03042024091530125","teamid":"team","playerid":"player","value":-7})"));
    // The identifier stands twice in these texts, once after the leading TS part and once before
    // the closing one, and it is written as null when absent. Other members at their defaults are
    // left out, which is why the default text shows nothing between the two.
    rows.push_back(Row<SocialLeagueSummaryResponse, NDS>(
        "SocialLeagueSummaryResponse",
        [](auto& m) {
            m.Identifier = "s1";
            m.SocialGroupId = "g1";
            m.Season = 4;
            m.Placement = 2;
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"s1","socialgroupid":"g1","season":4,"placement":2,"id":"s1",)" TS "}"));
    rows.push_back(Row<SocialLeagueFinishRequest, NR>(
        "SocialLeagueFinishRequest",
        [](auto& m) {
            m.GroupLeaderboardId = "gl";
            m.ChallengeLeaderboardId = "cl";
            // The season is signed in this request, so -1 has to come out as -1 and not as a large
            // unsigned number.
            m.Season = -1;
        },
        "{}", R"({"groupleaderboardid":"gl","challengeleaderboardid":"cl","season":-1})"));
    rows.push_back(Row<SocialLeagueTeamRecords, NMC>(
        "SocialLeagueTeamRecords",
        [](auto& m) {
            // The counters hold different values, so two swapped keys would change the text. The
            // expected order puts goals and assists ahead of clean sheets and big wins, and the
            // negative BiggestWin checks that its sign is kept.
            m.WonMatches = 1;
            m.LostMatches = 2;
            m.DrawMatches = 3;
            m.GoalsScored = 4;
            m.AssistsMade = 5;
            m.CleanSheetMatches = 6;
            m.BigWinMatches = 7;
            m.BiggestWin = -2;
        },
        "{}", R"({"wm":1,"lm":2,"dm":3,"gsc":4,"am":5,"csm":6,"bwm":7,"bw":-2})"));
    // WithPair adds two members and a second pair of values to the row. The member pointers go
    // through the generated base, where the counters are declared. 4000000000 does not fit a
    // signed 32-bit integer, so the expected text holds only if the counter is written as
    // unsigned.
    rows.push_back(WithPair<SocialLeaguePlayerRecordsBase, std::uint32_t, std::uint32_t>(
        Row<SocialLeaguePlayerRecords, NMC>(
            "SocialLeaguePlayerRecords", [](auto& m) { m = *PlayerRecords(3, 4000000000u); }, "{}",
            R"({"gsc":3,"am":4000000000})"),
        &SocialLeaguePlayerRecordsBase::GoalsScored, &SocialLeaguePlayerRecordsBase::AssistsMade,
        0u, 9u));
    // The nested player has 1 goal and 0 assists, so its object shrinks to {"gsc":1}. The second
    // pair turns this around: no identifier, and records with 0 goals and 2 assists.
    rows.push_back(WithPair<SocialLeaguePlayerRecordsGroup, Text, PlayerRecordsPtr>(
        Row<SocialLeaguePlayerRecordsGroup, NMC>(
            "SocialLeaguePlayerRecordsGroup",
            [](auto& m) { m = *PlayerGroup("p1", PlayerRecords(1, 0)); }, "{}",
            R"({"identifier":"p1","records":{"gsc":1}})"),
        &SocialLeaguePlayerRecordsGroup::Identifier, &SocialLeaguePlayerRecordsGroup::Records,
        Text(), PlayerRecords(0, 2)));
    // A null entry in the player list is written as null and keeps its place, in contrast to a
    // null member, which is left out together with its key.
    rows.push_back(Row<SocialLeagueTeamRecordsGroup, NMC>(
        "SocialLeagueTeamRecordsGroup",
        [](auto& m) {
            m.Identifier = "team";
            m.Records = std::make_shared<SocialLeagueTeamRecords>();
            m.Records->BiggestWin = 3;
            m.Players = Vec<PlayerGroupPtr>({PlayerGroup("p1", PlayerRecords(2, 1)), nullptr});
        },
        "{}",
        R"({"identifier":"team","records":{"bw":3},"players":[{"identifier":"p1",)"
        R"("records":{"gsc":2,"am":1}},null]})"));
    // The second pair sets an empty group id against an absent user id, two states that an
    // optional string keeps apart.
    rows.push_back(WithPair<SocialGroupAndUserRequest, Text, Text>(
        Row<SocialGroupAndUserRequest, NR>(
            "SocialGroupAndUserRequest",
            [](auto& m) {
                m.SocialGroupId = "g1";
                m.UserId = "u1";
            },
            "{}", R"({"socialgroupid":"g1","userid":"u1"})"),
        &SocialGroupAndUserRequest::SocialGroupId, &SocialGroupAndUserRequest::UserId, Text(""),
        Text()));
    // The pair names members of SocialGroupAndUserRequest, from which this request inherits them.
    // In the text those two come first and the derived class's own flag follows.
    rows.push_back(WithPair<SocialGroupAndUserRequest, Text, Text>(
        Row<SocialGroupAdminSetRequest, NR>(
            "SocialGroupAdminSetRequest",
            [](auto& m) {
                m.SocialGroupId = "g1";
                m.UserId = "u2";
                m.Admin = true;
            },
            "{}", R"({"socialgroupid":"g1","userid":"u2","admin":true})"),
        &SocialGroupAndUserRequest::SocialGroupId, &SocialGroupAndUserRequest::UserId, Text("g2"),
        Text("u3")));
    rows.push_back(Row<SocialGroupCreateRequest, NDR>(
        "SocialGroupCreateRequest",
        [](auto& m) {
            // The quote and the line break need escaping. The expected text is a raw literal, so
            // its \" and \n are a backslash plus a character, exactly as they stand in the JSON.
            m.Name = "Lions \"FC\"";
            m.Description = "line\nbreak";
            m.Private = true;
            m.FounderId = "u1";
        },
        R"({"id":null,"id":null})",
        R"({"id":null,"name":"Lions \"FC\"","description":"line\nbreak","private":true,)"
        R"("founderid":"u1","id":null})"));
    // Name is left unset on purpose: an update that carries only a description and the private
    // flag has no name key at all.
    rows.push_back(Row<SocialGroupUpdateRequest, NDR>(
        "SocialGroupUpdateRequest",
        [](auto& m) {
            m.Identifier = "g1";
            m.Description = "new";
            m.Private = true;
        },
        R"({"id":null,"id":null})", R"({"id":"g1","description":"new","private":true,"id":"g1"})"));
    rows.push_back(Row<SocialGroupInviteCreateRequest, NDR>(
        "SocialGroupInviteCreateRequest",
        [](auto& m) {
            m.Owner = "u1";
            m.SocialGroupId = "g1";
            m.UserId = "u2";
        },
        R"({"id":null,"id":null})",
        R"({"id":null,"owner":"u1","socialgroupid":"g1","userid":"u2","id":null})"));
    rows.push_back(Row<SocialGroupInviteResponse, NDS>(
        "SocialGroupInviteResponse",
        [](auto& m) {
            m.Identifier = "i1";
            m.Owner = "u1";
            m.SocialGroupId = "g1";
            m.UserId = "u2";
            m.Date = MarchDay(5);
            // The state is written as its number, here 2, and not as a name. The date before it
            // appears in the default text too, while a state of 0 does not.
            m.State = FriendState::DECLINED;
        },
        "{" TS R"(,"id":null,"date":)" ZERO_DATE R"(,"id":null,)" TS "}",
        "{" TS R"(,"id":"i1","owner":"u1","socialgroupid":"g1","userid":"u2",)"
        R"("date":"03052024091530125","state":2,"id":"i1",)" TS "}"));
    rows.push_back(WithPair<SocialGroupMember, DateTime, bool>(
        Row<SocialGroupMember, NMC>(
            "SocialGroupMember",
            [](auto& m) {
                m.JoinDate = MarchDay(6);
                m.Admin = true;
            },
            R"({"joindate":)" ZERO_DATE "}", R"({"joindate":"03062024091530125","admin":true})"),
        &SocialGroupMember::JoinDate, &SocialGroupMember::Admin, DateTime(), false));
    // A derived member class: the inherited join date comes first and the group id last. Admin
    // stays false and so leaves no key. The pair again goes through the base class's members, this
    // time with a later date and true.
    rows.push_back(WithPair<SocialGroupMember, DateTime, bool>(
        Row<SocialGroupMemberData, NMC>(
            "SocialGroupMemberData",
            [](auto& m) {
                m.JoinDate = MarchDay(6);
                m.SocialGroupId = "g1";
            },
            R"({"joindate":)" ZERO_DATE "}",
            R"({"joindate":"03062024091530125","socialgroupid":"g1"})"),
        &SocialGroupMember::JoinDate, &SocialGroupMember::Admin, MarchDay(7), true));
    rows.push_back(Row<SocialGroupMemberRecords, NMC>(
        "SocialGroupMemberRecords", [](auto& m) { m.WonMatches = 12; }, "{}", R"({"wm":12})"));
    // The join date is not set here and is still written as the zero date. RecordsSeason holds
    // Wins(0) and gives "recordsseason":{}, whereas the default text, where both records are null,
    // has neither key.
    rows.push_back(Row<SocialGroupMemberResponse, NMC>(
        "SocialGroupMemberResponse",
        [](auto& m) {
            m.Admin = true;
            m.Identifier = "u1";
            m.RecordsLifetime = Wins(30);
            m.RecordsSeason = Wins(0);
        },
        R"({"joindate":)" ZERO_DATE "}",
        R"({"joindate":)" ZERO_DATE
        R"(,"admin":true,"identifier":"u1","recordslifetime":{"wm":30},)"
        R"("recordsseason":{}})"));
    rows.push_back(Row<SocialGroupResponse, NDS>(
        "SocialGroupResponse",
        [](auto& m) {
            // Starts from the valid group and then replaces some members. RecordsLifetime keeps
            // its Wins(0) and is therefore expected as {}.
            FillValidGroup(m);
            m.Identifier = "g1";
            m.ChatId = "c1";
            m.Description = "d";
            m.Private = true;
            // The three arrays cover a filled entry, an entry at its defaults and null entries.
            // The default record still writes its zero date, and the nulls stay in place.
            m.Trophies = Vec<TrophyPtr>({Trophy("t1", 3), nullptr});
            m.Records = Vec<RecordPtr>({std::make_shared<SocialLeagueRecordData>()});
            m.Members = Vec<MemberPtr>({nullptr});
            m.RecordsSeason = Wins(4);
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"g1","chatid":"c1","name":"Lions","description":"d","private":true,)"
        R"("trophies":[)" TROPHY R"(,null],"records":[{"lastearntime":)" ZERO_DATE R"(}],)"
        R"("members":[null],"recordslifetime":{},"recordsseason":{"wm":4},"id":"g1",)" TS "}"));
    rows.push_back(Row<SocialGroupUserResponse, NDS>(
        "SocialGroupUserResponse",
        [](auto& m) {
            m.Identifier = "u1";
            m.Group = std::make_shared<SocialGroupMemberData>();
            m.Group->SocialGroupId = "g1";
            // The absent text sits in the middle, so dropping it instead of writing null would
            // shift "p2" forward and change the text.
            m.UnclaimedPacks = Vec<Text>({"p1", Text(), "p2"});
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"u1","group":{"joindate":)" ZERO_DATE R"(,"socialgroupid":"g1"},)"
        R"("unclaimedpacks":["p1",null,"p2"],"id":"u1",)" TS "}"));
    return rows;
}

// An own fixture class gives these rows a suite name of their own. TEST_P and the instantiation
// below must both name this class, or the rows are not run.
class SocialLeagueMessageRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(SocialLeagueMessageRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes the test's name, so it has to be unique among the rows and made of
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(SocialLeagueMessages, SocialLeagueMessageRowTest,
                         ::testing::ValuesIn(SocialLeagueMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

TEST(SocialLeagueMessagesTest, RecordGroupsNeedTheirRecordsAndPlayers) {
    // The full messages, with class and member, are compared. Renaming a class or a member
    // therefore means changing these strings as well.
    const std::string records = "SocialLeagueTeamRecordsGroup: 'this.Records' is null";
    const std::string players = "SocialLeagueTeamRecordsGroup: 'this.Players' is null";
    const std::string playerRecords = "SocialLeaguePlayerRecordsGroup: 'this.Records' is null";
    // Records is always present here, so a failure can come from the player list alone. `list` may
    // be null, which stands for an absent list.
    const auto team = [](std::shared_ptr<std::vector<PlayerGroupPtr>> list) {
        return Made<SocialLeagueTeamRecordsGroup>([list](auto& m) {
            m.Records = std::make_shared<SocialLeagueTeamRecords>();
            m.Players = list;
        });
    };
    // Each case gives a label, an object and the messages its validation must produce; an empty
    // list means that it passes. The bare team group expects two messages, so checking goes on
    // after the first null. The case with p1 and p2 shows that validation descends into the list:
    // p1 is complete, p2 has no records, and the team group reports p2's message. For the summary,
    // a null group id and an empty one give the same message, and one character is enough.
    test_kit::messages::CheckRuleCases({
        {"team group made bare",
         Made<SocialLeagueTeamRecordsGroup>([](auto&) {}),
         {records, players}},
        {"team group without players", team(nullptr), {players}},
        {"team group with records and an empty list", team(Vec<PlayerGroupPtr>({})), {}},
        {"an absent player group is skipped", team(Vec<PlayerGroupPtr>({nullptr})), {}},
        {"a player group without records fails the team group",
         team(Vec<PlayerGroupPtr>(
             {PlayerGroup("p1", PlayerRecords(1, 1)), PlayerGroup("p2", nullptr)})),
         {playerRecords}},
        {"player group made bare",
         Made<SocialLeaguePlayerRecordsGroup>([](auto&) {}),
         {playerRecords}},
        {"summary without a group",
         Made<SocialLeagueSummaryResponse>([](auto&) {}),
         {"SocialLeagueSummaryResponse: 'this.SocialGroupId' is less than minimum of 1, or is "
          "null"}},
        {"summary with an empty group",
         Made<SocialLeagueSummaryResponse>([](auto& m) { m.SocialGroupId = ""; }),
         {"SocialLeagueSummaryResponse: 'this.SocialGroupId' is less than minimum of 1, or is "
          "null"}},
        {"summary with a group",
         Made<SocialLeagueSummaryResponse>([](auto& m) { m.SocialGroupId = "g"; }),
         {}},
    });
}

TEST(SocialLeagueMessagesTest, GroupsNeedANameTheirArraysAndRecords) {
    // A text that must have at least one character produces this message for null and for empty
    // alike, so the two cases share a string.
    const std::string name =
        "SocialGroupResponse: 'this.Name' is less than minimum of 1, or is null";
    const std::string founder =
        "SocialGroupCreateRequest: 'this.FounderId' is less than minimum of 1, or is null";
    const std::string createName =
        "SocialGroupCreateRequest: 'this.Name' is less than minimum of 1, or is null";
    // Applies `change` to a group that would pass, so the expected messages stem from that change.
    // The bare group below is made directly instead, in order to miss the name as well.
    const auto group = [](std::function<void(SocialGroupResponse&)> change) {
        return Made<SocialGroupResponse>([change](auto& m) {
            FillValidGroup(m);
            change(m);
        });
    };
    // Either argument may be null, so that a member can lack one of its two records while the
    // group around it is complete.
    const auto memberWith = [](MemberRecordsPtr lifetime, MemberRecordsPtr season) {
        auto member = std::make_shared<SocialGroupMemberResponse>();
        member->RecordsLifetime = std::move(lifetime);
        member->RecordsSeason = std::move(season);
        return member;
    };
    // The bare group lists the name first, then the arrays, then the two records. A group without
    // Members passes, but a member that is present gets checked: the one with Wins(1) and no
    // season records fails the whole group with its own message. A user response passes without a
    // group, since that member is optional.
    test_kit::messages::CheckRuleCases({
        {"group without its four required members",
         group([](auto& m) {
             m.Trophies = nullptr;
             m.Records = nullptr;
             m.RecordsLifetime = nullptr;
             m.RecordsSeason = nullptr;
         }),
         {"SocialGroupResponse: 'this.Trophies' is null",
          "SocialGroupResponse: 'this.Records' is null",
          "SocialGroupResponse: 'this.RecordsLifetime' is null",
          "SocialGroupResponse: 'this.RecordsSeason' is null"}},
        {"group made bare: the name first",
         Made<SocialGroupResponse>([](auto&) {}),
         {name, "SocialGroupResponse: 'this.Trophies' is null",
          "SocialGroupResponse: 'this.Records' is null",
          "SocialGroupResponse: 'this.RecordsLifetime' is null",
          "SocialGroupResponse: 'this.RecordsSeason' is null"}},
        {"group without members", group([](auto&) {}), {}},
        {"absent elements are skipped",
         group([](auto& m) {
             // Null entries pass in all three arrays, although a null Trophies or Records array
             // itself does not.
             m.Trophies = Vec<TrophyPtr>({nullptr});
             m.Records = Vec<RecordPtr>({nullptr});
             m.Members = Vec<MemberPtr>({nullptr});
         }),
         {}},
        {"group with an empty name", group([](auto& m) { m.Name = ""; }), {name}},
        {"a member without records fails the group",
         group([&](auto& m) { m.Members = Vec<MemberPtr>({memberWith(Wins(1), nullptr)}); }),
         {"SocialGroupMemberResponse: 'this.RecordsSeason' is null"}},
        {"member made bare",
         Made<SocialGroupMemberResponse>([](auto&) {}),
         {"SocialGroupMemberResponse: 'this.RecordsLifetime' is null",
          "SocialGroupMemberResponse: 'this.RecordsSeason' is null"}},
        {"user without a group", Made<SocialGroupUserResponse>([](auto&) {}), {}},
        {"create request made bare",
         Made<SocialGroupCreateRequest>([](auto&) {}),
         {createName, founder}},
        {"create request with a name and an empty founder",
         Made<SocialGroupCreateRequest>([](auto& m) {
             m.Name = "Lions";
             // The name is valid here, so the empty founder is the one thing left to report.
             m.FounderId = "";
         }),
         {founder}},
        {"create request with a name and a founder",
         Made<SocialGroupCreateRequest>([](auto& m) {
             // One character each, the shortest texts that satisfy the minimum of 1.
             m.Name = "L";
             m.FounderId = "u";
         }),
         {}},
    });
}

// Every request checks all its members whatever its patch operations select.
TEST(SocialLeagueMessagesTest, PatchBehaviourOfEveryRequest) {
    // Each case supplies a function that makes the request rather than a finished object, so every
    // call yields a new, unshared one. Five of the requests are made bare and expect no messages.
    test_kit::messages::CheckPatchCases({
        {"SocialLeagueFinishRequest",
         [] { return std::make_shared<SocialLeagueFinishRequest>(); },
         false,
         "season",
         std::nullopt,
         {},
         {}},
        {"SocialGroupAndUserRequest",
         [] { return std::make_shared<SocialGroupAndUserRequest>(); },
         false,
         "userid",
         std::nullopt,
         {},
         {}},
        {"SocialGroupAdminSetRequest",
         [] { return std::make_shared<SocialGroupAdminSetRequest>(); },
         false,
         "admin",
         std::nullopt,
         {},
         {}},
        {"SocialGroupCreateRequest",
         [] {
             auto request = std::make_shared<SocialGroupCreateRequest>();
             // With the name filled in, the founder is the only required member missing, and so
             // the case expects that single message.
             request->Name = "Lions";
             return request;
         },
         false,
         "private",
         "founderid",
         {"SocialGroupCreateRequest: 'this.FounderId' is less than minimum of 1, or is null"},
         {}},
        {"SocialGroupUpdateRequest",
         [] { return std::make_shared<SocialGroupUpdateRequest>(); },
         false,
         "private",
         std::nullopt,
         {},
         {}},
        {"SocialGroupInviteCreateRequest",
         [] { return std::make_shared<SocialGroupInviteCreateRequest>(); },
         false,
         "userid",
         std::nullopt,
         {},
         {}},
    });
}

// ---- wire ----

TEST(SocialLeagueMessagesTest, WriteOrdersAndLeftOutDefaults) {
    // Declared first and kept to the end of the test, so every Written call below runs while it is
    // alive.
    const test_kit::messages::StandingClock clock;
    SocialGroupAdminSetRequest admin;
    admin.SocialGroupId = "g1";
    admin.UserId = "u1";
    EXPECT_EQ(Written(admin), R"({"socialgroupid":"g1","userid":"u1"})")
        << "a withdrawal writes the base members only";
    // Passing true writes the members at their defaults too. It adds the patchops key at the front
    // and the false flag at the end, both missing from the short form above.
    EXPECT_EQ(Written(admin, true),
              R"({"patchops":null,"socialgroupid":"g1","userid":"u1","admin":false})");

    SocialGroupInviteResponse invite;
    // Written gives the leading TS part and the identifier once, whereas the row texts above
    // repeat both at the end. The two kinds of expectation cannot be copied from one to the other.
    EXPECT_EQ(Written(invite), "{" TS R"(,"id":null,"date":)" ZERO_DATE "}");
    // The state appears as soon as it differs from its default: ACCEPTED is written as 1, while
    // the untouched state above left no key. The full form below shows that default as 0.
    invite.State = FriendState::ACCEPTED;
    EXPECT_EQ(Written(invite), "{" TS R"(,"id":null,"date":)" ZERO_DATE R"(,"state":1})");
    EXPECT_EQ(Written(SocialGroupInviteResponse(), true),
              "{" TS
              R"(,"id":null,"owner":null,"socialgroupid":null,"userid":null,"date":)" ZERO_DATE
              R"(,"state":0})");

    SocialGroupMemberData data;
    data.SocialGroupId = "g1";
    // With the flag set, it lands between the join date and the group id, since the inherited
    // members are written before the class's own.
    data.Admin = true;
    EXPECT_EQ(Written(data), R"({"joindate":)" ZERO_DATE R"(,"admin":true,"socialgroupid":"g1"})");
    SocialGroupMemberResponse member;
    member.Identifier = "u1";
    // The two absent records leave no key, although validation would reject this member. Writing
    // does not depend on the object being valid.
    EXPECT_EQ(Written(member), R"({"joindate":)" ZERO_DATE R"(,"identifier":"u1"})");

    SocialLeagueTeamRecords records;
    EXPECT_EQ(Written(records), "{}");
    EXPECT_EQ(Written(records, true),
              R"({"wm":0,"lm":0,"dm":0,"gsc":0,"am":0,"csm":0,"bwm":0,"bw":0})");
    // A value is left out for being zero, not for being below one: -2 differs from the default and
    // is written.
    records.BiggestWin = -2;
    EXPECT_EQ(Written(records), R"({"bw":-2})");
}

// ---- readers ----

TEST(SocialLeagueMessagesTest, ReadersCreateTheHandWrittenClasses) {
    // The text has gaps on purpose: no chat id, no join date and no earn time for the record.
    // Reading must accept them. The empty season object must still create a records object,
    // because a null there would fail Validate below.
    const auto group = Deserializer::Deserialize<SocialGroupResponse>(
        R"({"id":"g1","name":"Lions","trophies":[{"id":"t1","earntime":"03022024091530125",)"
        R"("season":3},null],"records":[{"id":"r1","value":5}],"members":[{"identifier":"u1",)"
        R"("admin":true,"recordslifetime":{"wm":3},"recordsseason":{"wm":1}}],)"
        R"("recordslifetime":{"wm":9},"recordsseason":{}})");
    // The assertions end the test here if a pointer is null, before the lines below dereference
    // it.
    ASSERT_TRUE(group && group->Trophies && group->Members);
    // The null trophy counts as an entry, so the size is 2 and not 1.
    ASSERT_EQ(group->Trophies->size(), 2u);
    const TrophyPtr& trophy = group->Trophies->front();
    ASSERT_TRUE(trophy);
    // typeid on the dereferenced pointer gives the class of the object that was really created,
    // and the comparison is exact: an instance of a derived class would fail too.
    EXPECT_EQ(typeid(*trophy), typeid(SocialLeagueTrophyData));
    EXPECT_EQ(trophy->Identifier, "t1");
    EXPECT_EQ(trophy->EarnTime, MarchDay(2));
    EXPECT_EQ(trophy->Season, 3u);
    EXPECT_EQ(group->Trophies->back(), nullptr);
    // The member has 3 lifetime wins and 1 season win, so reading one into the other would show up
    // here.
    EXPECT_EQ(group->Members->front()->RecordsSeason->WonMatches, 1u);
    EXPECT_TRUE(group->Members->front()->Admin);
    // The group passes with a null trophy in it, because absent entries are skipped while the
    // required members are all present.
    EXPECT_TRUE(group->Validate());

    const auto team = Deserializer::Deserialize<SocialLeagueTeamRecordsGroup>(
        R"({"identifier":"team","records":{"wm":2,"bw":-3},"players":[{"identifier":"p1",)"
        R"("records":{"gsc":4,"am":1}}]})");
    ASSERT_TRUE(team && team->Records && team->Players && team->Players->size() == 1);
    // The team records and the player records are checked for their exact class, since each
    // arrives as a nested object that the reader has to create itself.
    EXPECT_EQ(typeid(*team->Records), typeid(SocialLeagueTeamRecords));
    // A negative difference has to survive reading with its sign.
    EXPECT_EQ(team->Records->BiggestWin, -3);
    const auto& player = team->Players->front();
    ASSERT_TRUE(player && player->Records);
    EXPECT_EQ(typeid(*player->Records), typeid(SocialLeaguePlayerRecords));
    EXPECT_EQ(player->Records->GoalsScored, 4u);
    // Passes because the team has both records and a player list, and its one player has records
    // too.
    EXPECT_TRUE(team->Validate());
}

}  // namespace
}  // namespace Message::Services::SocialLeague

#undef TROPHY
