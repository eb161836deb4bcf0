// The leaderboard messages through the test kit's per-class checks, then
// their validation, patch behaviour, write forms and readers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/core/message/patch_operation.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"
#include "platform/time/date_time.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::Leaderboard {
namespace {

using common::json::Deserializer;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::PatchOperationSelection;
using OperationType = network::core::message::PatchOperation::OperationType;
using test_kit::messages::Made;
using test_kit::messages::MarchDay;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
using Outcome = Enum::Services::Match::MatchOutcome;
using Type = Enum::Services::Leaderboard::LeaderboardType;
using EntryPtr = std::shared_ptr<LeaderboardEntryResponse>;
using GroupPtr = std::shared_ptr<LeaderboardChangelogOutcomeGroup>;

// Leaves every member but the id and the name at its default. Passing Text() as the name makes a
// row that fails the name rule, which the validation cases below use.
EntryPtr Entry(Text team, Text name) {
    auto entry = std::make_shared<LeaderboardEntryResponse>();
    entry->Identifier = std::move(team);
    entry->TeamName = std::move(name);
    return entry;
}

// Takes both values explicitly, so a test can ask for WIN with 0, the pair that the short write
// form leaves out.
GroupPtr OutcomeGroup(Outcome outcome, std::uint32_t count) {
    auto group = std::make_shared<LeaderboardChangelogOutcomeGroup>();
    group->Outcome = outcome;
    group->Count = count;
    return group;
}

// Every number of a row, from 1 to 9 in member order.
template <class T>
void FillNumbers(T& m) {
    // A template because both the entry request and the entry response carry these members. The
    // values differ from one another, so two swapped members would show up against NUMBERS.
    m.Points = 1;
    m.PlayedGames = 2;
    // The one negative value, so that the expected text covers a minus sign as well.
    m.GamePointsDifference = -3;
    m.GamePointsTotal = 4;
    m.Tiebreaker = 5;
    m.Wins = 6;
    m.Losses = 7;
    m.Draws = 8;
    m.Errors = 9;
}

// Must agree with FillNumbers in both values and order. It has no comma at either end, so the text
// around it has to supply them.
#define NUMBERS                                                                                   \
    R"("points":1,"playedgames":2,"gamepointsdifference":-3,"gamepointstotal":4,"tiebreaker":5,)" \
    R"("wins":6,"losses":7,"draws":8,"errors":9)"
// The written form of Changelog(). The first group shows only its count because WIN is a default
// that is left out, while the null group keeps its slot in the list as null.
#define CHANGELOG \
    R"({"outcomes":[{"count":2},null],"points":6,"lastentrytime":"03092024091530125"})"
// The written form of Entry(id, "T"). Only the bare id tokens are replaced; the "id" inside the
// raw strings is plain text. The argument must be a string literal, since it is joined to its
// neighbours by literal concatenation.
#define ROW(id) "{" TS R"(,"id":")" id R"(","teamname":"T","id":")" id R"(",)" TS "}"

std::shared_ptr<LeaderboardChangelogResponse> Changelog() {
    auto changelog = std::make_shared<LeaderboardChangelogResponse>();
    // The null element is deliberate: it covers a list that holds an absent group, and CHANGELOG
    // expects it to survive writing.
    changelog->Outcomes = Vec<GroupPtr>({OutcomeGroup(Outcome::WIN, 2), nullptr});
    changelog->Points = 6;
    changelog->LastEntryTime = MarchDay(9);
    return changelog;
}

// Each row gives a class, a function that fills an instance, the text expected of a bare instance
// and the text expected of a filled one. The second template argument goes with the shape of the
// texts: NDR rows carry "id" first and again after the class's own members, NDS rows add TS at
// both ends, and NMC rows have neither.
std::vector<MessageRow> LeaderboardMessagesRows() {
    using NMC = NetworkMessageContent;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    std::vector<MessageRow> rows;
    // In the bare text only the id shows, as null; the absent leaderboard and team name and the
    // zero numbers are left out.
    rows.push_back(Row<LeaderboardEntryRequest, NDR>(
        "LeaderboardEntryRequest",
        [](auto& m) {
            m.Identifier = "e1";
            m.Type = Type::CHALLENGE;
            m.LeaderboardId = "blitz-1";
            m.TeamName = "T";
            FillNumbers(m);
        },
        R"({"id":null,"id":null})",
        R"({"id":"e1","type":1,"leaderboardid":"blitz-1","teamname":"T",)" NUMBERS
        R"(,"id":"e1"})"));
    rows.push_back(Row<LeaderboardChangelogEntry, NMC>(
        "LeaderboardChangelogEntry",
        [](auto& m) {
            // A date is written even when it was never set, so the bare text still holds
            // ZERO_DATE, while the outcome and the points vanish at their defaults.
            m.Timestamp = MarchDay(3);
            m.Outcome = Outcome::LOSS;
            m.Points = -1;
        },
        R"({"timestamp":)" ZERO_DATE "}",
        R"({"timestamp":"03032024091530125","outcome":1,"points":-1})"));
    // TIE is written as 2 and the count as 4, so both members appear in the filled text. WIN and
    // 0, passed along with the member pointers, are the values that the short form leaves out.
    rows.push_back(WithPair<LeaderboardChangelogOutcomeGroup, Outcome, std::uint32_t>(
        Row<LeaderboardChangelogOutcomeGroup, NMC>(
            "LeaderboardChangelogOutcomeGroup", [](auto& m) { m = *OutcomeGroup(Outcome::TIE, 4); },
            "{}", R"({"outcome":2,"count":4})"),
        &LeaderboardChangelogOutcomeGroup::Outcome, &LeaderboardChangelogOutcomeGroup::Count,
        Outcome::WIN, 0u));
    // An absent outcome list and zero points are left out of the bare text; the date is the one
    // member that remains.
    rows.push_back(Row<LeaderboardChangelogResponse, NMC>(
        "LeaderboardChangelogResponse", [](auto& m) { m = *Changelog(); },
        R"({"lastentrytime":)" ZERO_DATE "}", CHANGELOG));
    rows.push_back(Row<LeaderboardEntryResponse, NDS>(
        "LeaderboardEntryResponse",
        [](auto& m) {
            m.Identifier = "team";
            // The quotes check escaping. The expected text is a raw string, so its backslashes are
            // literal characters of the written JSON.
            m.TeamName = "T \"1\"";
            FillNumbers(m);
            m.ChangelogResponse = Changelog();
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"team","teamname":"T \"1\"",)" NUMBERS R"(,"changelogresponse":)" CHANGELOG
        R"(,"id":"team",)" TS "}"));
    rows.push_back(Row<GrouplessLeaderboardRequest, NDR>(
        "GrouplessLeaderboardRequest",
        [](auto& m) {
            m.Identifier = "gold";
            // CHALLENGE is written as 1. LEAGUE would be left out as the default and would not
            // show that the member is written at all.
            m.Type = Type::CHALLENGE;
        },
        R"({"id":null,"id":null})", R"({"id":"gold","type":1,"id":"gold"})"));
    rows.push_back(Row<GroupLeaderboardRequest, NDR>(
        "GroupLeaderboardRequest",
        [](auto& m) {
            m.Identifier = "gold";
            m.Group = 3;
        },
        R"({"id":null,"id":null})", R"({"id":"gold","group":3,"id":"gold"})"));
    rows.push_back(Row<TopLeaderboardRequest, NDR>(
        "TopLeaderboardRequest",
        [](auto& m) {
            m.Identifier = "gold";
            // Set here yet missing from the expected text, because LEAGUE is the default value and
            // defaults are left out.
            m.Type = Type::LEAGUE;
            m.Group = 2;
            m.TopEntriesCount = 50;
        },
        R"({"id":null,"id":null})", R"({"id":"gold","group":2,"topentriescount":50,"id":"gold"})"));
    rows.push_back(Row<UserLeaderboardRequest, NDR>(
        "UserLeaderboardRequest",
        [](auto& m) {
            m.Identifier = "blitz";
            m.Type = Type::CHALLENGE;
            m.UserId = "u1";
        },
        R"({"id":null,"id":null})", R"({"id":"blitz","type":1,"userid":"u1","id":"blitz"})"));
    rows.push_back(Row<GrouplessLeaderboardResponse, NDS>(
        "GrouplessLeaderboardResponse",
        [](auto& m) {
            m.Identifier = "gold";
            m.Type = Type::CHALLENGE;
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"gold","type":1,"id":"gold",)" TS "}"));
    rows.push_back(Row<GroupLeaderboardResponse, NDS>(
        "GroupLeaderboardResponse",
        [](auto& m) {
            m.Identifier = "gold";
            // Being left out depends on a value being zero, not on its sign, so -1 has to appear
            // in the text.
            m.Group = -1;
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"gold","group":-1,"id":"gold",)" TS "}"));
    rows.push_back(Row<TopLeaderboardResponse, NDS>(
        "TopLeaderboardResponse",
        [](auto& m) {
            m.Identifier = "gold";
            m.Type = Type::CHALLENGE;
            // Nested rows are written in full, each with its own TS at both ends and its id twice,
            // which is what ROW spells out. Their numbers are all 0 and therefore missing.
            m.TopEntries = Vec<EntryPtr>({Entry("a", "T"), Entry("b", "T")});
            m.TotalEntryCount = 120;
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"gold","type":1,"topentries":[)" ROW("a") "," ROW(
            "b") R"(],"totalentrycount":120,"id":"gold",)" TS "}"));
    rows.push_back(Row<UserLeaderboardResponse, NDS>(
        "UserLeaderboardResponse",
        [](auto& m) {
            m.Identifier = "gold";
            // A bare response holds no entry, and its text then has no "userentry" at all rather
            // than a null one.
            m.UserEntry = Entry("u1", "T");
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"gold","userentry":)" ROW("u1") R"(,"id":"gold",)" TS "}"));
    return rows;
}

// Adds nothing to its base, but gives the rows of this table a test suite name of their own.
class LeaderboardMessageRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(LeaderboardMessageRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes part of the test's name, so names in the table must be unique and made of
// letters, digits and underscores, or GoogleTest rejects them.
INSTANTIATE_TEST_SUITE_P(LeaderboardMessages, LeaderboardMessageRowTest,
                         ::testing::ValuesIn(LeaderboardMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

TEST(LeaderboardMessagesTest, RulesReportTheirTexts) {
    const std::string leaderboard =
        "LeaderboardEntryRequest: 'this.LeaderboardId' is less than minimum of 1, or is null";
    const std::string requestName =
        "LeaderboardEntryRequest: 'this.TeamName' is less than minimum of 1, or is null";
    // The text names the base class even though the cases validate a LeaderboardEntryResponse. For
    // a string, the minimum of 1 means its length, so an absent and an empty name give the same
    // text.
    const std::string rowName =
        "LeaderboardEntryResponseBase: 'this.TeamName' is less than minimum of 1, or is null";
    const std::string rowGames =
        "LeaderboardEntryResponseBase: 'this.PlayedGames' is less than minimum of 0, or is null";
    // The cases below probe the lower bound of -1: the counts -1 and 0 pass, and -2 is the first
    // to fail.
    const auto top = [](std::int32_t count) {
        return Made<TopLeaderboardRequest>([count](auto& m) { m.TopEntriesCount = count; });
    };
    // An absent list passes. In the list of three, the unnamed first row gives rowName, the absent
    // second one gives the text with a literal "[i]" instead of its index, and the named third one
    // gives nothing; the text for the absent entry comes last.
    const auto topList = [](common::reflection::Array<EntryPtr> entries) {
        return Made<TopLeaderboardResponse>([entries](auto& m) { m.TopEntries = entries; });
    };
    // Each case holds a name, a message and the exact texts expected in order, where an empty list
    // means that the message is valid. The bare entry request gives two texts and not three,
    // because its 0 played games meet the minimum of 0.
    test_kit::messages::CheckRuleCases({
        {"entry request made bare",
         Made<LeaderboardEntryRequest>([](auto&) {}),
         {leaderboard, requestName}},
        {"entry request with negative games",
         Made<LeaderboardEntryRequest>([](auto& m) {
             // Both strings are filled in so that the games rule is the only one left to fail.
             m.LeaderboardId = "l";
             m.TeamName = "T";
             m.PlayedGames = -1;
         }),
         {"LeaderboardEntryRequest: 'this.PlayedGames' is less than minimum of 0, or is null"}},
        {"row made bare", Made<LeaderboardEntryResponse>([](auto&) {}), {rowName}},
        {"row with negative games and an empty name",
         Made<LeaderboardEntryResponse>([](auto& m) {
             // Two rules fail at once, which shows that validation goes on after the first failure
             // and reports the name before the games.
             m.TeamName = "";
             m.PlayedGames = -2;
         }),
         {rowName, rowGames}},
        {"a changelog's absent outcome is skipped",
         Made<LeaderboardEntryResponse>([](auto& m) {
             m.TeamName = "T";
             m.ChangelogResponse = std::make_shared<LeaderboardChangelogResponse>();
             // The row is named so that nothing else can fail; the null group must then produce no
             // text of its own.
             m.ChangelogResponse->Outcomes = Vec<GroupPtr>({nullptr});
         }),
         {}},
        {"top count -1", top(-1), {}},
        {"top count 0", top(0), {}},
        {"top count -2",
         top(-2),
         {"TopLeaderboardRequest: 'this.TopEntriesCount' is less than minimum of -1, or is null"}},
        {"top list without entries", topList(nullptr), {}},
        {"top list with an absent entry, the others checked",
         topList(Vec<EntryPtr>({Entry("a", Text()), nullptr, Entry("b", "T")})),
         {rowName, "TopLeaderboardResponse: 'this.TopEntries[i]' is null"}},
        {"user answer without an entry", Made<UserLeaderboardResponse>([](auto&) {}), {}},
        {"user answer with an unnamed entry",
         Made<UserLeaderboardResponse>([](auto& m) { m.UserEntry = Entry("u", Text()); }),
         {rowName}},
    });
}

// The entry request narrows validation to its operations; an INCREMENT of
// "playedgames" must add at least one game.
TEST(LeaderboardMessagesTest, EntryRequestChecksWhatItsOperationsSelect) {
    // The minimum depends on the operation: 0 games is fine for a SET but too few for an
    // INCREMENT, while -1 fails a SET against the minimum of 0.
    const std::string increment =
        "LeaderboardEntryRequest: 'this.PlayedGames' is less than minimum of 1, or is null";
    struct Case {
        const char* name;
        OperationType type;
        std::string key;
        // Stored in PlayedGames in every case, even where the key selects another member. An
        // INCREMENT of "points" with 0 games passes because the stricter minimum applies to
        // "playedgames" alone.
        std::int32_t games;
        std::vector<std::string> texts;
    };
    for (const Case& c : std::vector<Case>{
             {"INCREMENT by 0", OperationType::INCREMENT, "playedgames", 0, {increment}},
             {"INCREMENT by 1", OperationType::INCREMENT, "playedgames", 1, {}},
             {"SET to 0", OperationType::SET, "playedgames", 0, {}},
             {"SET to -1",
              OperationType::SET,
              "playedgames",
              -1,
              {"LeaderboardEntryRequest: 'this.PlayedGames' is less than minimum of 0, or is "
               "null"}},
             {"SET of the leaderboard",
              OperationType::SET,
              "leaderboardid",
              0,
              {"LeaderboardEntryRequest: 'this.LeaderboardId' is less than minimum of 1, or is "
               "null"}},
             {"SET of the points, with an empty leaderboard", OperationType::SET, "points", 0, {}},
             {"INCREMENT of the points", OperationType::INCREMENT, "points", 0, {}},
         }) {
        SCOPED_TRACE(c.name);
        LeaderboardEntryRequest request;
        // Empty in every case, and the team name is never set, so full validation would report
        // both. Cases that expect no text therefore show that unselected rules are skipped.
        request.LeaderboardId = "";
        request.PlayedGames = c.games;
        // The operation has to be on the request before it is validated, since it decides which
        // rules run and which minimum applies.
        if (c.type == OperationType::SET)
            request.AddPatchOperationSet({c.key});
        else
            request.AddPatchOperationIncrement({c.key});
        // Starts as false, so a case that expects success also needs ValidationTexts to set it.
        bool ok = false;
        EXPECT_EQ(ValidationTexts(request, &ok), c.texts);
        EXPECT_EQ(ok, c.texts.empty());
    }
}

// The row validates plainly; its patch check is asked directly.
TEST(LeaderboardMessagesTest, RowPatchCheckOfPlayedGames) {
    // Same rule as for the entry request, but reported under the name of the row's base class.
    const std::string increment =
        "LeaderboardEntryResponseBase: 'this.PlayedGames' is less than minimum of 1, or is null";
    struct Case {
        const char* name;
        OperationType type;
        std::string key;
        std::int32_t games;
        std::vector<std::string> texts;
    };
    for (const Case& c : std::vector<Case>{
             {"INCREMENT by 0", OperationType::INCREMENT, "playedgames", 0, {increment}},
             {"INCREMENT by 3", OperationType::INCREMENT, "playedgames", 3, {}},
             {"SET to 0", OperationType::SET, "playedgames", 0, {}},
             {"SET of the name",
              OperationType::SET,
              "teamname",
              0,
              {"LeaderboardEntryResponseBase: 'this.TeamName' is less than minimum of 1, or is "
               "null"}},
         }) {
        SCOPED_TRACE(c.name);
        // The name stays absent, so the cases on "playedgames" would gain a second text if the
        // check looked beyond its selection. The SET of "teamname" relies on that same absence to
        // fail.
        LeaderboardEntryResponse row;
        row.PlayedGames = c.games;
        std::vector<std::string> texts;
        // No operation is added to the row; its type and selection are passed in as arguments. The
        // callback copies each string_view into a string, so the collected texts do not depend on
        // how long the view stays valid.
        const bool ok = row.ValidatePatchOperationSelection(
            c.type, *PatchOperationSelection::SimpleChained({c.key}),
            [&](std::string_view text) { texts.emplace_back(text); });
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(ok, c.texts.empty());
    }
}

// The queries check all their members whatever their operations select.
TEST(LeaderboardMessagesTest, PatchBehaviourOfTheQueries) {
    // Fills the place where the TopLeaderboardRequest case names "topentriescount"; the cases that
    // use it expect no texts.
    const auto none = std::nullopt;
    test_kit::messages::CheckPatchCases({
        {"GrouplessLeaderboardRequest",
         [] { return std::make_shared<GrouplessLeaderboardRequest>(); },
         false,
         "type",
         none,
         {},
         {}},
        {"GroupLeaderboardRequest",
         [] { return std::make_shared<GroupLeaderboardRequest>(); },
         false,
         "group",
         none,
         {},
         {}},
        {"TopLeaderboardRequest",
         [] {
             auto request = std::make_shared<TopLeaderboardRequest>();
             // -3 lies below the minimum of -1, so this request has a member that fails while
             // "group", the case's first key, is in order.
             request->TopEntriesCount = -3;
             return request;
         },
         false,
         "group",
         "topentriescount",
         {"TopLeaderboardRequest: 'this.TopEntriesCount' is less than minimum of -1, or is null"},
         {}},
        {"UserLeaderboardRequest",
         [] { return std::make_shared<UserLeaderboardRequest>(); },
         false,
         "userid",
         none,
         {},
         {}},
    });
}

// ---- wire ----

TEST(LeaderboardMessagesTest, WriteForms) {
    // Lives until the end of the test, so every message below is made and written while it exists.
    const test_kit::messages::StandingClock clock;
    EXPECT_EQ(Written(LeaderboardChangelogEntry()), R"({"timestamp":)" ZERO_DATE "}");
    EXPECT_EQ(Written(LeaderboardChangelogResponse()), R"({"lastentrytime":)" ZERO_DATE "}");
    EXPECT_EQ(Written(*OutcomeGroup(Outcome::WIN, 0)), "{}") << "a missing outcome reads as WIN";
    // Passing true turns off the omission of defaults, so WIN shows up as 0 next to the zero
    // count.
    EXPECT_EQ(Written(*OutcomeGroup(Outcome::WIN, 0), true), R"({"outcome":0,"count":0})");

    // Group is left at 0 on purpose: the short form drops it, and the full form shows it along
    // with a null "patchops".
    GroupLeaderboardRequest challenge;
    challenge.Identifier = "blitz";
    challenge.Type = Type::CHALLENGE;
    EXPECT_EQ(Written(challenge), R"({"id":"blitz","type":1})") << "group 0 is left out";
    EXPECT_EQ(Written(challenge, true), R"({"patchops":null,"id":"blitz","type":1,"group":0})");

    TopLeaderboardRequest top;
    // A null id is written even in the short form, unlike the type, group and count, which
    // disappear at 0.
    EXPECT_EQ(Written(top), R"({"id":null})") << "a count of 0 is left out";
    top.TopEntriesCount = -1;
    EXPECT_EQ(Written(top), R"({"id":null,"topentriescount":-1})");
    EXPECT_EQ(Written(top, true),
              R"({"patchops":null,"id":null,"type":0,"group":0,"topentriescount":-1})");
}

// ---- readers ----

TEST(LeaderboardMessagesTest, TopListRowsAreEntryResponses) {
    // The first group has no "outcome" and the second row has no numbers, so the text also covers
    // members that the reader has to leave at their defaults.
    const auto top = Deserializer::Deserialize<TopLeaderboardResponse>(
        R"({"id":"gold","group":1,"topentries":[{"id":"a","teamname":"A","points":9,)"
        R"("changelogresponse":{"outcomes":[{"count":3},{"outcome":1,"count":1}],)"
        R"("lastentrytime":"03092024091530125"}},{"id":"b","teamname":"B"}],"totalentrycount":2})");
    // Stops the test here if anything is absent, since the lines below dereference the list and
    // its first row.
    ASSERT_TRUE(top && top->TopEntries && top->TopEntries->size() == 2);
    for (const EntryPtr& entry : *top->TopEntries) {
        ASSERT_TRUE(entry);
        // Applied to a polymorphic object, typeid gives the dynamic type, so this checks the class
        // that the reader made and not just the pointer's declared type.
        EXPECT_EQ(typeid(*entry), typeid(LeaderboardEntryResponse));
    }
    const EntryPtr& first = top->TopEntries->front();
    EXPECT_EQ(first->Points, 9);
    ASSERT_TRUE(first->ChangelogResponse && first->ChangelogResponse->Outcomes);
    // WIN comes from the missing "outcome", the reverse of the writer leaving it out.
    EXPECT_EQ(first->ChangelogResponse->Outcomes->front()->Outcome, Outcome::WIN);
    EXPECT_EQ(first->ChangelogResponse->Outcomes->front()->Count, 3u);
    EXPECT_EQ(first->ChangelogResponse->LastEntryTime, MarchDay(9));
    EXPECT_EQ(top->Group, 1);
    // Holds because both rows have names, neither has negative games and the absent entry count
    // reads as 0, which is above the minimum where one applies.
    EXPECT_TRUE(top->Validate());

    // The single entry is a member of its own and not a list element, so its type is checked
    // separately.
    const auto user = Deserializer::Deserialize<UserLeaderboardResponse>(
        R"({"userentry":{"id":"u1","teamname":"U"}})");
    ASSERT_TRUE(user && user->UserEntry);
    EXPECT_EQ(typeid(*user->UserEntry), typeid(LeaderboardEntryResponse));
}

}  // namespace
}  // namespace Message::Services::Leaderboard

#undef NUMBERS
#undef CHANGELOG
#undef ROW
