// The match-statistics messages through the test kit's per-class checks,
// then their validation, patch behaviour, write rules, key maps and readers.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/core/messages/shared.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/match_statistics/conditions.h"
#include "network/messages/match_statistics/queries.h"
#include "network/messages/match_statistics/query_results.h"
#include "network/messages/match_statistics/records.h"
#include "network/messages/match_statistics/stat_team.h"
#include "network/messages/team/tactics_data.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "testing/messages/key_checks.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::MatchStatistics {
namespace {

using common::json::Deserializer;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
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
namespace SE = Enum::Shared;
namespace ME = Enum::Services::Match;
namespace PE = Enum::Services::Player;
using Conditions = std::vector<std::shared_ptr<StatMatchCondition>>;

// A condition that passes its rules.
std::shared_ptr<StatMatchCondition> Condition(Text name = "Teams.SkillAvg") {
    // Field and Value are the two parts whose absence the rules report, so both are filled here. A
    // default StatMatchCondition has neither and gives two texts.
    auto condition = std::make_shared<StatMatchCondition>();
    // GREATER is written as 4, which is where the "comparison":4 in the expected texts below comes
    // from.
    condition->Comparison = SE::GeneralUserComparison::GREATER;
    condition->Field = std::make_shared<StatMatchConditionField>();
    condition->Field->Name = std::move(name);
    // The value object stays at its defaults, yet it still writes its date-time, so this condition
    // comes out as "value":{"datetime":...} and not as an empty object.
    condition->Value = std::make_shared<StatMatchConditionValue>();
    return condition;
}

// A player part that passes its rules.
std::shared_ptr<StatPlayer> Player() {
    // Skills, SkillsRelativeToAvg and Records each give a text of their own when absent.
    // RealPlayer may stay null, so it is left out here.
    auto player = std::make_shared<StatPlayer>();
    player->Skills = std::make_shared<StatPlayerSkills>();
    player->SkillsRelativeToAvg = std::make_shared<StatPlayerSkills>();
    player->Records = std::make_shared<StatPlayerRecords>();
    return player;
}

// A team part with `players` valid players that passes its rules.
std::shared_ptr<StatTeam> Team(std::size_t players = 11) {
    auto team = std::make_shared<StatTeam>();
    // Before :: the lookup of a name ignores functions, so Team:: still finds the namespace
    // although this function is also called Team.
    team->Tactics = std::make_shared<Team::TacticsData>();
    team->Records = std::make_shared<StatTeamRecords>();
    team->SkillsAvg = std::make_shared<StatPlayerSkills>();
    // The array has to exist before anything is pushed into it. Team(0) therefore yields a present
    // but empty array, which is not the same as the absent one of a default StatTeam.
    team->Players = Vec<std::shared_ptr<StatPlayer>>({});
    // Each slot gets its own player object. Tests change or replace a single player, and with a
    // shared object that change would show up in all the slots.
    for (std::size_t i = 0; i < players; ++i) team->Players->push_back(Player());
    return team;
}

// Each row gives a class name, a function that fills an object, the wire text of a default object
// and the wire text of the filled one. Texts are compared as written, so member order counts:
// adding or moving a member in a class means changing its texts here too.
std::vector<MessageRow> MatchStatisticsMessagesRows() {
    using NMC = NetworkMessageContent;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    std::vector<MessageRow> rows;
    // ---- conditions ----
    rows.push_back(Row<StatMatchConditionField, NMC>(
        "StatMatchConditionField", [](auto& m) { m.Name = "Teams.Players.SkillAvg"; }, R"({})",
        R"({"name":"Teams.Players.SkillAvg"})"));
    // Type, number and text are left out while they hold their defaults, but the date-time is
    // written even then. The default text is therefore not an empty object.
    rows.push_back(Row<StatMatchConditionValue, NMC>(
        "StatMatchConditionValue",
        [](auto& m) {
            // DATE_TIME is written as its number, 2.
            m.ValueType = SE::GeneralValueCondition::DATE_TIME;
            m.Number = -2.5;
            // The quotes inside the text must come out escaped, as \"hi\" within the JSON string.
            m.Text = "say \"hi\"";
            // MarchDay(1) is written as 03012024091530125 and MarchDay(2) as 03022024091530125:
            // month, day and year first, then the time down to milliseconds.
            m.DateTime = MarchDay(1);
        },
        R"({"datetime":)" ZERO_DATE "}",
        R"({"valuetype":2,"number":-2.5,"text":"say \"hi\"","datetime":"03012024091530125"})"));
    // The assignment copies the shared pointers, so the field and value objects outlive the
    // temporary condition they came from.
    rows.push_back(Row<StatMatchCondition, NMC>(
        "StatMatchCondition", [](auto& m) { m = *Condition("Outcome"); }, R"({})",
        R"({"comparison":4,"field":{"name":"Outcome"},"value":{"datetime":)" ZERO_DATE "}}"));
    // The last four arguments name two members and give a value for each. Here these are the text
    // "g" and an array that is present but empty.
    rows.push_back(WithPair(Row<StatMatchQueryGroupStage, NMC>(
                                "StatMatchQueryGroupStage",
                                [](auto& m) {
                                    m.Group = "$skillavg";
                                    // An absent element and an empty string stay apart on the
                                    // wire: the array is written as ["a",null,""].
                                    m.Series = Vec<Text>({"a", std::nullopt, ""});
                                },
                                R"({})", R"({"group":"$skillavg","series":["a",null,""]})"),
                            &StatMatchQueryGroupStage::Group, &StatMatchQueryGroupStage::Series,
                            Text("g"), Vec<Text>({})));
    // ---- query entries, static queries and jobs ----
    const auto entry = [](auto& m) {
        // The parameter is auto& so that this one function fills the request, the response and
        // both static query classes. A change here alters the expected texts of four rows.
        m.Identifier = "q1";
        // The second condition is a null pointer. It keeps its place in the array and is written
        // as null.
        m.QueryConditions = Vec(Conditions{Condition("IsHome"), nullptr});
        // This is above 2147483647, so a signed 32-bit member could not carry it through to the
        // text unchanged.
        m.SampleLimit = 4000000000u;
        m.MatchLimit = 100;
        // A present but default group stage is written as {}, while an absent one is left out.
        m.GroupStage = std::make_shared<StatMatchQueryGroupStage>();
    };
    // This is the wire form of the two conditions set by entry and has to change together with
    // them. The four rows filled through entry all contain it.
    const std::string entryConditions =
        R"("queryconditions":[{"comparison":4,"field":{"name":"IsHome"},"value":{"datetime":)" ZERO_DATE
        R"(}},null])";
    // The identifier is written twice, once at the front and once at the end, and as null in both
    // places when it is unset. The other members of a default request are left out.
    rows.push_back(Row<StatMatchQueryEntryRequest, NDR>(
        "StatMatchQueryEntryRequest", entry, R"({"id":null,"id":null})",
        R"({"id":"q1",)" + entryConditions +
            R"(,"samplelimit":4000000000,"matchlimit":100,"groupstage":{},"id":"q1"})"));
    // A response has the TS text at both ends, outside the pair of ids. The creation time sits
    // between the conditions and the sample limit, and is written as the zero date when unset.
    rows.push_back(Row<StatMatchQueryEntryResponse, NDS>(
        "StatMatchQueryEntryResponse",
        [entry](auto& m) {
            entry(m);
            m.CreationTime = MarchDay(2);
        },
        R"({)" TS R"(,"id":null,"creationtime":)" ZERO_DATE R"(,"id":null,)" TS "}",
        R"({)" TS R"(,"id":"q1",)" + entryConditions +
            R"(,"creationtime":"03022024091530125","samplelimit":4000000000,"matchlimit":100,"groupstage":{},)"
            R"("id":"q1",)" TS "}"));
    // The inherited members are set through entry first. On the wire they also come first: name,
    // warning conditions and the warning flag follow the group stage and precede the second id.
    const auto staticQuery = [entry](auto& m) {
        entry(m);
        m.Name = "goals";
        m.WarningConditions = Vec(Conditions{nullptr});
        m.HasWarning = true;
    };
    // These three members are common to the static request and response, so both rows join this
    // text in behind the group stage.
    const std::string staticMembers =
        R"("name":"goals","warningconditions":[null],"haswarning":true)";
    rows.push_back(Row<StaticStatMatchQueryRequest, NDR>(
        "StaticStatMatchQueryRequest", staticQuery, R"({"id":null,"id":null})",
        R"({"id":"q1",)" + entryConditions +
            R"(,"samplelimit":4000000000,"matchlimit":100,"groupstage":{},)" + staticMembers +
            R"(,"id":"q1"})"));
    // staticQuery does not set a creation time, so even the filled text carries the zero date at
    // that place.
    rows.push_back(Row<StaticStatMatchQueryResponse, NDS>(
        "StaticStatMatchQueryResponse", staticQuery,
        R"({)" TS R"(,"id":null,"creationtime":)" ZERO_DATE R"(,"id":null,)" TS "}",
        R"({)" TS R"(,"id":"q1",)" + entryConditions +
            R"(,"creationtime":)" ZERO_DATE
            R"(,"samplelimit":4000000000,"matchlimit":100,"groupstage":{},)" +
            staticMembers + R"(,"id":"q1",)" TS "}"));
    // The check time is written even when unset, while state and job are dropped.
    // PASSED_REPORT_CONDITIONS appears as 3.
    rows.push_back(Row<StaticQueryStateData, NMC>(
        "StaticQueryStateData",
        [](auto& m) {
            m.State = Enum::Services::MatchStatistics::StaticQueryState::PASSED_REPORT_CONDITIONS;
            m.Job = "j1";
            m.LastReportCheckTime = MarchDay(3);
        },
        R"({"lastreportchecktime":)" ZERO_DATE "}",
        R"({"state":3,"job":"j1","lastreportchecktime":"03032024091530125"})"));
    // Both ends of the text are doubled here: patchops and id open it, and id and patchops close
    // it in reverse order. A job without operations writes no patchops at all, as the default text
    // shows.
    rows.push_back(Row<StatMatchJobRequest, NDR>(
        "StatMatchJobRequest",
        [](auto& m) {
            // One SET operation becomes {"o":1,"s":{"n":"totalmatches","i":null,"s":null}}. The
            // name given is the wire key in lower case, not the member name TotalMatches.
            m.AddPatchOperationSet({"totalmatches"});
            m.Identifier = "j1";
            m.IssuerId = "u1";
            m.QueryConditions = Vec(Conditions{Condition("Outcome")});
            // A negative count shows that the member is signed and is written as it stands, with
            // no clamping to zero.
            m.TotalMatches = -3;
        },
        R"({"id":null,"id":null})",
        R"({"patchops":[{"o":1,"s":{"n":"totalmatches","i":null,"s":null}}],"id":"j1","issuerid":"u1",)"
        R"("queryconditions":[{"comparison":4,"field":{"name":"Outcome"},"value":{"datetime":)" ZERO_DATE
        R"(}}],"totalmatches":-3,"id":"j1","patchops":[{"o":1,"s":{"n":"totalmatches","i":null,"s":null}}]})"));
    // An array whose one element is null is still written, as [null]. It would fail validation,
    // but writing does not apply the rules.
    rows.push_back(Row<StatMatchQueryEntryMetadataRequest, NDR>(
        "StatMatchQueryEntryMetadataRequest",
        [](auto& m) { m.QueryConditions = Vec(Conditions{nullptr}); }, R"({"id":null,"id":null})",
        R"({"id":null,"queryconditions":[null],"id":null})"));
    // ---- results ----
    rows.push_back(Row<StatMatchQueryResultMetadataRangePart, NMC>(
        "StatMatchQueryResultMetadataRangePart",
        [](auto& m) {
            m.ReportTime = MarchDay(4);
            m.SimulatorVersion = 12;
            // The version may be negative on the wire; -1 is written as an ordinary number and is
            // not treated as unset.
            m.ConfigVersion = -1;
            m.X = 0.125;
        },
        R"({"reporttime":)" ZERO_DATE "}",
        R"({"reporttime":"03042024091530125","simulatorversion":12,"configversion":-1,"x":0.125})"));
    // Min and Max are separate objects of the same class, and each writes its own report time even
    // when nothing in it was set.
    rows.push_back(Row<StatMatchQueryResultMetadata, NMC>(
        "StatMatchQueryResultMetadata",
        [](auto& m) {
            m.Matches = 30;
            m.Players = 330;
            m.Min = std::make_shared<StatMatchQueryResultMetadataRangePart>();
            m.Max = std::make_shared<StatMatchQueryResultMetadataRangePart>();
            // Setting X at one end alone tells the two apart in the text. The floating-point 1 is
            // written as 1, without a decimal point.
            m.Max->X = 1;
        },
        R"({})",
        R"({"matches":30,"players":330,"min":{"reporttime":)" ZERO_DATE
        R"(},"max":{"reporttime":)" ZERO_DATE R"(,"x":1}})"));
    // This class extends the plain response, so no id stands between the two TS texts. Its default
    // form is just those two.
    rows.push_back(Row<StatMatchQueryMetadataResponse, NetworkResponse>(
        "StatMatchQueryMetadataResponse",
        [](auto& m) { m.Metadata = std::make_shared<StatMatchQueryResultMetadata>(); },
        R"({)" TS "," TS "}", R"({)" TS R"(,"metadata":{},)" TS "}"));
    // Builds one sample. An empty optional in ys stands for an absent value, which has to stay
    // distinct from a value of zero.
    const auto sample = [](double x, std::int32_t count, std::vector<std::optional<double>> ys) {
        auto s = std::make_shared<StatMatchQueryResultSample>();
        s->X = x;
        s->SampleCount = count;
        // Y starts as an empty array and not as an absent one, so sample(-1, 1, {}) writes "y":[]
        // where a default sample would leave y out.
        s->Y = Vec<std::shared_ptr<Message::Shared::NullableFloat>>({});
        for (const auto& y : ys) {
            std::shared_ptr<Message::Shared::NullableFloat> value;
            // The pointer stays null for an empty optional. For {1.5, nullopt, 0} the result is
            // [{"value":1.5},null,{}]: the zero has an object, but its value is dropped as a
            // default.
            if (y) {
                value = std::make_shared<Message::Shared::NullableFloat>();
                value->Value = *y;
            }
            s->Y->push_back(value);
        }
        return s;
    };
    rows.push_back(Row<StatMatchQueryResultSample, NMC>(
        "StatMatchQueryResultSample",
        [sample](auto& m) {
            m = *sample(0.5, 3, {1.5, std::nullopt, 0});
        },
        R"({})", R"({"x":0.5,"samplecount":3,"y":[{"value":1.5},null,{}]})"));
    // The metadata comes from the base class and is written before the samples, inside the same
    // pair of TS texts.
    rows.push_back(Row<StatMatchQueryResponse, StatMatchQueryMetadataResponse>(
        "StatMatchQueryResponse",
        [sample](auto& m) {
            m.Metadata = std::make_shared<StatMatchQueryResultMetadata>();
            m.Metadata->Matches = 2;
            m.Samples =
                Vec<std::shared_ptr<StatMatchQueryResultSample>>({sample(-1, 1, {}), nullptr});
        },
        R"({)" TS "," TS "}",
        R"({)" TS
        R"(,"metadata":{"matches":2},"samples":[{"x":-1,"samplecount":1,"y":[]},null],)" TS "}"));
    // Both numbers are plain members set by hand: 2.5 with 2 and -3.5 with -4. The second pair
    // checks that negative values are carried as well.
    rows.push_back(WithPair(Row<RoundedFloat, NMC>(
                                "RoundedFloat",
                                [](auto& m) {
                                    m.FloatValue = 2.5;
                                    m.Rounded = 2;
                                },
                                R"({})", R"({"floatvalue":2.5,"rounded":2})"),
                            &RoundedFloat::FloatValue, &RoundedFloat::Rounded, -3.5, -4));
    // ---- the statistics record ----
    rows.push_back(Row<RealPlayerData, NMC>(
        "RealPlayerData", [](auto& m) { m.Identifier = "p1"; }, R"({})", R"({"identifier":"p1"})"));
    // The pair values here are an absent identifier and false, which are also the defaults. IsBot
    // is dropped from the text while it is false.
    rows.push_back(WithPair(Row<RealTeamData, NMC>(
                                "RealTeamData",
                                [](auto& m) {
                                    m.Identifier = "t1";
                                    m.IsBot = true;
                                },
                                R"({})", R"({"identifier":"t1","isbot":true})"),
                            &RealTeamData::Identifier, &RealTeamData::IsBot, Text(), false));
    // The class has nothing to fill, so the default and the filled text are the same empty object.
    rows.push_back(Row<StatPlayerSkills, NMC>(
        "StatPlayerSkills", [](auto&) {}, R"({})", R"({})"));
    // The wire keys are short ones: GamesActiveIn is written as gai and FinalFormationSlot as f,
    // with GOALKEEPER as 124. The order is gai before f.
    rows.push_back(Row<StatPlayerRecords, Match::PlayerMatchRecords>(
        "StatPlayerRecords",
        [](auto& m) {
            m.GamesActiveIn = 1;
            m.FinalFormationSlot = PE::FormationSlot::GOALKEEPER;
        },
        R"({})", R"({"gai":1,"f":124})"));
    // A default record already owns an empty fakerecords array, so its default text is not {}.
    // Wherever a team's records are nested in a larger text, this array appears too.
    rows.push_back(Row<StatTeamRecords, Match::TeamMatchRecords>(
        "StatTeamRecords", [](auto& m) { m.BallPossession = 0.25; }, R"({"fakerecords":[]})",
        R"({"fakerecords":[],"bp":0.25})"));
    rows.push_back(Row<StatPlayer, NMC>(
        "StatPlayer",
        [](auto& m) {
            // Starting from Player() supplies the three required parts, which close the text as
            // three empty objects.
            m = *Player();
            m.RealPlayer = std::make_shared<RealPlayerData>();
            m.RealPlayer->Identifier = "p1";
            m.MainFormationSlot = PE::FormationSlot::GOALKEEPER;
            m.EnergyUsed = 12.5;
            m.EnergyStart = 80;
            m.MoraleStart = 0.75;
            m.SkillAvg = 0.25;
            m.SkillAvgDiff = -0.5;
        },
        R"({})",
        R"({"realplayer":{"identifier":"p1"},"mainformationslot":124,"energyused":12.5,"energystart":80,)"
        R"("moralestart":0.75,"skillavg":0.25,"skillavgdiff":-0.5,"skills":{},"skillsrelativetoavg":{},)"
        R"("records":{}})"));
    rows.push_back(Row<StatTeam, NMC>(
        "StatTeam",
        [](auto& m) {
            // Team(0) supplies tactics, records and average skills. Its empty player array is
            // replaced further down.
            m = *Team(0);
            m.OtherTeam = std::make_shared<StatTeam>();
            // The nested team is otherwise default and writes just {"away":1}. Required parts that
            // are absent are simply left out when writing.
            m.OtherTeam->Away = 1;
            m.RealTeam = std::make_shared<RealTeamData>();
            m.RealTeam->Identifier = "t1";
            m.IsHome = true;
            // TIE is written as 2. The record rows below use LOSS, which is written as 1.
            m.Outcome = ME::MatchOutcome::TIE;
            m.SkillAvg = 50.5;
            m.SkillAvgDiff = -1.5;
            m.RatingAvg = 7;
            m.EnergyUsedSum = 120;
            m.EnergyStartAvg = 90.25;
            m.Players = Vec<std::shared_ptr<StatPlayer>>({std::make_shared<StatPlayer>(), nullptr});
            // The number is set by hand to match the two array slots, one of which is null. It is
            // not worked out from the array when writing.
            m.NOPlayers = 2;
            m.Home = 1;
            m.Away = 2;
            m.Victory = 3;
            m.Loss = 4;
            m.Tie = 1;
        },
        R"({})",
        R"({"otherteam":{"away":1},"realteam":{"identifier":"t1"},"ishome":true,"outcome":2,"skillavg":50.5,)"
        R"("skillavgdiff":-1.5,"ratingavg":7,"energyusedsum":120,"energystartavg":90.25,"tactics":{},)"
        R"("records":{"fakerecords":[]},"skillsavg":{},"players":[{},null],"noplayers":2,"home":1,"away":2,)"
        R"("victory":3,"loss":4,"tie":1})"));
    // Fills the request and the response alike. The report time exists on the response alone, so
    // that row sets it separately.
    const auto record = [](auto& m) {
        m.Identifier = "m1";
        m.RealMatch = true;
        m.SimulatorVersion = 3;
        m.ConfigVersion = 4;
        m.ClientVersion = "1.2.0";
        m.Outcome = ME::MatchOutcome::LOSS;
        m.SkillAvgDiff = 0.5;
        m.SkillAvg = 60;
        m.RatingAvgDiff = -0.25;
        m.RatingAvg = 6.5;
        // A default team and a null one are enough for the wire form: [{},null]. The same list
        // would fail the rules, which want two valid teams.
        m.Teams = Vec<std::shared_ptr<StatTeam>>({std::make_shared<StatTeam>(), nullptr});
    };
    // The text is split at this point because the response puts its report time between realmatch
    // and simulatorversion, while the request has nothing there.
    const std::string recordTail =
        R"("simulatorversion":3,"configversion":4,"clientversion":"1.2.0","outcome":1,"skillavgdiff":0.5,)"
        R"("skillavg":60,"ratingavgdiff":-0.25,"ratingavg":6.5,"teams":[{},null])";
    rows.push_back(Row<StatMatchRequest, NDR>(
        "StatMatchRequest", record, R"({"id":null,"id":null})",
        R"({"id":"m1","realmatch":true,)" + recordTail + R"(,"id":"m1"})"));
    rows.push_back(Row<StatMatchResponse, NDS>(
        "StatMatchResponse",
        [record](auto& m) {
            record(m);
            m.ReportTime = MarchDay(5);
        },
        R"({)" TS R"(,"id":null,"reporttime":)" ZERO_DATE R"(,"id":null,)" TS "}",
        R"({)" TS R"(,"id":"m1","realmatch":true,"reporttime":"03052024091530125",)" + recordTail +
            R"(,"id":"m1",)" TS "}"));
    return rows;
}

// A fixture class of its own gives these rows their own suite, so that the instantiation below
// applies to this suite's tests.
class MatchStatisticsMessageRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(MatchStatisticsMessageRowTest, FollowsTheContract) {
    // The row holds all that the shared check needs, so a new message class is covered by adding a
    // row and needs no new test body.
    test_kit::messages::CheckMessageClass(GetParam());
}

// The generator turns the row's name into the test's name. GoogleTest needs these to be unique and
// made of letters, digits and underscores, so a new row must not reuse a name.
INSTANTIATE_TEST_SUITE_P(MatchStatisticsMessages, MatchStatisticsMessageRowTest,
                         ::testing::ValuesIn(MatchStatisticsMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

using test_kit::messages::ElementText;
using test_kit::messages::MinimumText;
using test_kit::messages::NullText;
using test_kit::messages::RangeText;

TEST(MatchStatisticsMessagesTest, RulesReportTheirTexts) {
    using ConditionArray = common::reflection::Array<std::shared_ptr<StatMatchCondition>>;
    // A deque leaves existing elements where they are when it grows at the end. A vector would
    // move its strings, and the characters of short ones live inside the string object, so the
    // pointers taken by earlier cases would dangle.
    std::deque<std::string> names;  // RuleCase names point into it
    std::vector<test_kit::messages::RuleCase> cases;
    // An empty list of texts means that the object must pass. Otherwise the list gives the
    // expected texts in the order in which validation reports them.
    const auto add = [&](std::string name,
                         std::function<std::shared_ptr<NetworkMessageContent>()> make,
                         std::vector<std::string> texts) {
        // The string must be stored before its c_str() is taken; the parameter itself is gone once
        // this call returns.
        names.push_back(std::move(name));
        cases.push_back({names.back().c_str(), std::move(make), std::move(texts)});
    };
    // The condition arrays of every class that carries one: absent, empty,
    // with an absent element, and with an element failing its own rules.
    const auto conditionCases = [&](const char* cls, const char* declaring, auto make) {
        // cls names the case, while declaring is the class whose name appears in the text. They
        // differ for static queries, whose QueryConditions rule is reported under the inherited
        // class's name.
        const std::string tooFew = MinimumText(declaring, "QueryConditions", "1");
        // make is captured by copy because the case runs at the end of the test, long after this
        // call has returned. An absent array gives the same text as an empty one: both count as
        // fewer than 1.
        add(std::string(cls) + " without conditions", [make] { return make(nullptr); }, {tooFew});
        add(std::string(cls) + " with no condition", [make] { return make(Vec(Conditions{})); },
            {tooFew});
        // One valid condition satisfies the minimum, so the null beside it is reported alone.
        add(std::string(cls) + " with an absent condition",
            [make] {
                return make(Vec(Conditions{Condition(), nullptr}));
            },
            {ElementText(declaring, "QueryConditions")});
        // The element is present, so there is no text about the array itself. Validation goes into
        // the condition and reports its two missing parts under StatMatchConditionBase.
        add(std::string(cls) + " with a condition without field and value",
            [make] { return make(Vec(Conditions{std::make_shared<StatMatchCondition>()})); },
            {NullText("StatMatchConditionBase", "Field"),
             NullText("StatMatchConditionBase", "Value")});
        add(std::string(cls) + " with a valid condition",
            [make] { return make(Vec(Conditions{Condition()})); }, {});
    };
    // The pointer is passed for its type and is never dereferenced, which is why the calls below
    // can hand in a null pointer.
    const auto entryOf = [](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        // The parameter has a fixed type, so both nullptr and the result of Vec convert to it.
        return [](ConditionArray conditions) -> std::shared_ptr<NetworkMessageContent> {
            auto m = std::make_shared<T>();
            m->QueryConditions = std::move(conditions);
            // Jobs and metadata requests have no GroupStage member, so the check has to happen at
            // compile time. For the entry classes the member is filled, as its absence would add a
            // text to each of the condition cases.
            if constexpr (requires { m->GroupStage; })
                m->GroupStage = std::make_shared<StatMatchQueryGroupStage>();
            return m;
        };
    };
    conditionCases("StatMatchQueryEntryRequest", "StatMatchQueryEntryRequest",
                   entryOf(static_cast<StatMatchQueryEntryRequest*>(nullptr)));
    conditionCases("StatMatchQueryEntryResponse", "StatMatchQueryEntryResponse",
                   entryOf(static_cast<StatMatchQueryEntryResponse*>(nullptr)));
    // The static request inherits QueryConditions, so its texts are expected under
    // StatMatchQueryEntryRequest.
    conditionCases("StaticStatMatchQueryRequest", "StatMatchQueryEntryRequest",
                   entryOf(static_cast<StaticStatMatchQueryRequest*>(nullptr)));
    conditionCases("StaticStatMatchQueryResponse", "StatMatchQueryEntryResponse",
                   entryOf(static_cast<StaticStatMatchQueryResponse*>(nullptr)));
    // A job without patch operations is checked in full, so it goes through the same five cases as
    // the other classes.
    conditionCases("StatMatchJobRequest", "StatMatchJobRequest",
                   entryOf(static_cast<StatMatchJobRequest*>(nullptr)));
    conditionCases("StatMatchQueryEntryMetadataRequest", "StatMatchQueryEntryMetadataRequest",
                   entryOf(static_cast<StatMatchQueryEntryMetadataRequest*>(nullptr)));
    // Warning conditions may be absent; their own texts come before the inherited ones.
    const auto staticQuery = [](auto* tag, ConditionArray warnings) {
        using T = std::remove_pointer_t<decltype(tag)>;
        // The array is captured by value since the object is built later, when the cases run.
        // QueryConditions and GroupStage stay unset, so their two texts appear in each case made
        // here.
        return Made<T>([warnings](auto& m) { m.WarningConditions = warnings; });
    };
    // A null warning array adds nothing, and what remains are the two inherited texts. The query
    // conditions, by contrast, need at least one element.
    add("static query without warnings",
        staticQuery(static_cast<StaticStatMatchQueryRequest*>(nullptr), nullptr),
        {MinimumText("StatMatchQueryEntryRequest", "QueryConditions", "1"),
         NullText("StatMatchQueryEntryRequest", "GroupStage")});
    // Traced through: the null warning gives the element text, the default condition gives Field
    // and Value, and then the inherited rules give the missing conditions and group stage, five
    // texts in all.
    add("static query with an absent warning and a failing one",
        staticQuery(static_cast<StaticStatMatchQueryRequest*>(nullptr),
                    Vec(Conditions{nullptr, std::make_shared<StatMatchCondition>()})),
        {ElementText("StaticStatMatchQueryRequest", "WarningConditions"),
         NullText("StatMatchConditionBase", "Field"), NullText("StatMatchConditionBase", "Value"),
         MinimumText("StatMatchQueryEntryRequest", "QueryConditions", "1"),
         NullText("StatMatchQueryEntryRequest", "GroupStage")});
    // The response reports its own warnings under its own name, while the rest comes under
    // StatMatchQueryEntryResponse.
    add("stored static query with an absent warning",
        staticQuery(static_cast<StaticStatMatchQueryResponse*>(nullptr), Vec(Conditions{nullptr})),
        {ElementText("StaticStatMatchQueryResponse", "WarningConditions"),
         MinimumText("StatMatchQueryEntryResponse", "QueryConditions", "1"),
         NullText("StatMatchQueryEntryResponse", "GroupStage")});
    // The remaining rules of the query side.
    add("default condition", Made<StatMatchCondition>([](auto&) {}),
        {NullText("StatMatchConditionBase", "Field"), NullText("StatMatchConditionBase", "Value")});
    // The rules ask for a field object, not for a usable name: an empty name passes, and so does a
    // value whose type was never set.
    add("condition with an empty field and no value type",
        Made<StatMatchCondition>([](auto& m) { m = *Condition(""); }), {});
    add("default metadata answer", Made<StatMatchQueryMetadataResponse>([](auto&) {}),
        {NullText("StatMatchQueryMetadataResponse", "Metadata")});
    // Absent samples are allowed. The one text comes from the inherited metadata rule and carries
    // the base class's name.
    add("default query answer", Made<StatMatchQueryResponse>([](auto&) {}),
        {NullText("StatMatchQueryMetadataResponse", "Metadata")});
    // The first sample is default and passes, so the element text stems from the null alone.
    add("query answer with an absent sample: its own text first",
        Made<StatMatchQueryResponse>([](auto& m) {
            m.Samples = Vec<std::shared_ptr<StatMatchQueryResultSample>>(
                {std::make_shared<StatMatchQueryResultSample>(), nullptr});
        }),
        {ElementText("StatMatchQueryResponse", "Samples"),
         NullText("StatMatchQueryMetadataResponse", "Metadata")});
    // Null values inside Y are accepted, unlike null samples inside Samples. An absent value is a
    // legitimate point of a sample.
    add("sample with an absent value", Made<StatMatchQueryResultSample>([](auto& m) {
            m.Y = Vec<std::shared_ptr<Message::Shared::NullableFloat>>({nullptr});
        }),
        {});
    add("metadata with both ends", Made<StatMatchQueryResultMetadata>([](auto& m) {
            m.Min = std::make_shared<StatMatchQueryResultMetadataRangePart>();
            m.Max = std::make_shared<StatMatchQueryResultMetadataRangePart>();
        }),
        {});
    // The record: two teams exactly, each present and valid.
    const auto teams = [](auto* tag, std::vector<std::shared_ptr<StatTeam>> list) {
        using T = std::remove_pointer_t<decltype(tag)>;
        // The list is copied into the maker, which builds its array later from that copy.
        return Made<T>([list](auto& m) { m.Teams = Vec(list); });
    };
    // The flag picks the class, because the name in the pair is a run-time value and cannot serve
    // as a type argument.
    for (const auto& [cls, request] :
         {std::pair{"StatMatchRequest", true}, std::pair{"StatMatchResponse", false}}) {
        // request is copied into the closure by an initialiser, as it is a structured binding.
        // teams can be held by reference, since make is called within this same pass of the loop.
        const auto make = [request = request, &teams](std::vector<std::shared_ptr<StatTeam>> list) {
            return request ? teams(static_cast<StatMatchRequest*>(nullptr), std::move(list))
                           : teams(static_cast<StatMatchResponse*>(nullptr), std::move(list));
        };
        // Minimum and maximum are both 2, so one text covers too few and too many. It carries the
        // name of the request or response itself.
        const std::string range = RangeText(cls, "Teams", "2", "2");
        add(std::string(cls) + " without teams",
            request ? Made<StatMatchRequest>([](auto&) {}) : Made<StatMatchResponse>([](auto&) {}),
            {range});
        // The one team is valid in itself, which leaves the range text as the sole failure.
        add(std::string(cls) + " with 1 team", make({Team()}), {range});
        add(std::string(cls) + " with 2 teams", make({Team(), Team()}), {});
        add(std::string(cls) + " with 3 teams", make({Team(), Team(), Team()}), {range});
        // The null takes up a slot, so the count of 2 is met and just the element is reported.
        add(std::string(cls) + " with an absent team", make({Team(), nullptr}),
            {ElementText(cls, "Teams")});
        // The count of teams is right here. The failure lies one level down and is reported under
        // StatTeamBase, not under the record.
        add(std::string(cls) + " with a team of 10 players", make({Team(10), Team()}),
            {RangeText("StatTeamBase", "Players", "11", "15")});
    }
    // A team: its records, 11 to 15 players, an absent player not reported.
    const std::string players = RangeText("StatTeamBase", "Players", "11", "15");
    // Four texts are expected in member order. The absent player array is reported through the
    // range rule, as if it held too few, and not through a text for a null member.
    add("default team", Made<StatTeam>([](auto&) {}),
        {NullText("StatTeamBase", "Tactics"), NullText("StatTeamBase", "Records"),
         NullText("StatTeamBase", "SkillsAvg"), players});
    // Both edges are tried from either side: 10 and 16 fail, while 11 and 15 pass.
    for (const auto& [count, texts] :
         {std::pair{10, std::vector<std::string>{players}},
          std::pair{11, std::vector<std::string>{}}, std::pair{15, std::vector<std::string>{}},
          std::pair{16, std::vector<std::string>{players}}})
        add("team of " + std::to_string(count) + " players",
            Made<StatTeam>([count = count](auto& m) { m = *Team(count); }), texts);
    // The null still counts towards the 11, so the range rule holds, and the player array has no
    // rule against absent elements.
    add("team of 11 with an absent player", Made<StatTeam>([](auto& m) {
            m = *Team(11);
            (*m.Players)[4] = nullptr;
        }),
        {});
    // Ten slots remain ten with one of them null, so the range text appears once and the null adds
    // nothing to it.
    add("team of 10 with an absent player: the range text alone", Made<StatTeam>([](auto& m) {
            m = *Team(10);
            (*m.Players)[0] = nullptr;
        }),
        {players});
    // The five texts follow the order of the members: tactics, then records, then the player at
    // index 2 with its three missing parts. The default RealTeam and the null FakeRecords
    // contribute nothing.
    add("team whose nested records fail, in member order", Made<StatTeam>([](auto& m) {
            m = *Team(11);
            m.RealTeam = std::make_shared<RealTeamData>();
            m.Tactics->GenericTactics = Vec<std::shared_ptr<Team::GenericTacticsData>>({nullptr});
            m.Records->FakeRecords = nullptr;
            // The minimum is 0, so -1 falls just below it.
            m.Records->BallPossession = -1;
            (*m.Players)[2] = std::make_shared<StatPlayer>();
        }),
        {ElementText("TacticsDataBase", "GenericTactics"),
         MinimumText("TeamMatchRecordsBase", "BallPossession", "0"),
         NullText("StatPlayerBase", "Skills"), NullText("StatPlayerBase", "SkillsRelativeToAvg"),
         NullText("StatPlayerBase", "Records")});
    add("default player", Made<StatPlayer>([](auto&) {}),
        {NullText("StatPlayerBase", "Skills"), NullText("StatPlayerBase", "SkillsRelativeToAvg"),
         NullText("StatPlayerBase", "Records")});
    add("player with a real player", Made<StatPlayer>([](auto& m) {
            m = *Player();
            m.RealPlayer = std::make_shared<RealPlayerData>();
        }),
        {});
    // The makers run here, while names is still alive; the cases hold pointers into its strings.
    test_kit::messages::CheckRuleCases(cases);
}

// Every request: the job checks only what its operations select, the
// others check everything whatever is selected.
TEST(MatchStatisticsMessagesTest, PatchBehaviourOfEveryRequest) {
    // These come from the array [null, default condition]: one text for the null, then two for the
    // missing parts of the second element.
    const std::vector<std::string> failingCondition = {
        ElementText("StatMatchJobRequest", "QueryConditions"),
        NullText("StatMatchConditionBase", "Field"), NullText("StatMatchConditionBase", "Value")};
    // In each entry the first key names a member that adds no failure to the object, and the
    // second one names a member that does. The job alone carries true; the others carry false and
    // leave their last list empty.
    test_kit::messages::CheckPatchCases({
        {"StatMatchJobRequest",
         [] {
             auto m = std::make_shared<StatMatchJobRequest>();
             m->QueryConditions = Vec(Conditions{nullptr, std::make_shared<StatMatchCondition>()});
             return m;
         },
         true, "issuerid", "queryconditions", failingCondition, failingCondition},
        {"StatMatchQueryEntryRequest",
         [] { return std::make_shared<StatMatchQueryEntryRequest>(); },
         false,
         "samplelimit",
         "groupstage",
         {MinimumText("StatMatchQueryEntryRequest", "QueryConditions", "1"),
          NullText("StatMatchQueryEntryRequest", "GroupStage")},
         {}},
        {"StaticStatMatchQueryRequest",
         [] {
             auto m = std::make_shared<StaticStatMatchQueryRequest>();
             m->WarningConditions = Vec(Conditions{nullptr});
             return m;
         },
         false,
         "haswarning",
         "warningconditions",
         {ElementText("StaticStatMatchQueryRequest", "WarningConditions"),
          MinimumText("StatMatchQueryEntryRequest", "QueryConditions", "1"),
          NullText("StatMatchQueryEntryRequest", "GroupStage")},
         {}},
        {"StatMatchQueryEntryMetadataRequest",
         [] { return std::make_shared<StatMatchQueryEntryMetadataRequest>(); },
         false,
         "id",
         "queryconditions",
         {MinimumText("StatMatchQueryEntryMetadataRequest", "QueryConditions", "1")},
         {}},
        {"StatMatchRequest",
         [] { return std::make_shared<StatMatchRequest>(); },
         false,
         "realmatch",
         "teams",
         {RangeText("StatMatchRequest", "Teams", "2", "2")},
         {}},
    });
}

TEST(MatchStatisticsMessagesTest, JobChecksOnlyTheSelectedConditions) {
    // change is applied to a default job, whose conditions are absent, so a case that touches
    // nothing but the operations already breaks the count rule once that rule is selected.
    struct Case {
        const char* name;
        std::function<void(StatMatchJobRequest&)> change;
        std::vector<std::string> texts;
    };
    // The object is the same in the SET and INCREMENT cases for queryconditions, apart from the
    // operation. SET brings the count rule into play and INCREMENT does not.
    const std::vector<Case> cases = {
        {"SET of another member passes",
         [](auto& m) { m.AddPatchOperationSet({"totalmatches"}); },
         {}},
        {"SET queryconditions: the count rule",
         [](auto& m) { m.AddPatchOperationSet({"queryconditions"}); },
         {MinimumText("StatMatchJobRequest", "QueryConditions", "1")}},
        {"SET queryconditions: the elements are checked",
         [](auto& m) {
             // With one valid and one null condition the count rule passes, so the remaining text
             // proves that a selected array is also checked element by element.
             m.AddPatchOperationSet({"queryconditions"});
             m.QueryConditions = Vec(Conditions{Condition(), nullptr});
         },
         {ElementText("StatMatchJobRequest", "QueryConditions")}},
        {"INCREMENT queryconditions passes",
         [](auto& m) { m.AddPatchOperationIncrement({"queryconditions"}); },
         {}},
        {"no operations: every rule",
         [](auto&) {},
         {MinimumText("StatMatchJobRequest", "QueryConditions", "1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new request for each case keeps the operations added by one case out of the next.
        StatMatchJobRequest request;
        c.change(request);
        // Starting at false means that a call which never set the flag would fail the cases
        // expected to pass.
        bool ok = false;
        EXPECT_EQ(test_kit::messages::ValidationTexts(request, &ok), c.texts);
        // The flag has to agree with the texts: success exactly when none were reported.
        EXPECT_EQ(ok, c.texts.empty());
    }
}

// ---- the write rules of the wire form ----

TEST(MatchStatisticsMessagesTest, WriteRules) {
    // written is a function and not a finished string, so that the message is built and written
    // inside the loop below, after the clock has been replaced.
    struct Case {
        const char* name;
        std::function<std::string()> written;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"the stored record writes its report time right after realmatch",
         [] {
             // RealMatch is false and therefore dropped, so the report time follows the id
             // directly here. SimulatorVersion is set to show what comes after it.
             StatMatchResponse m;
             m.SimulatorVersion = 2;
             return Written(m);
         },
         R"({)" TS R"(,"id":null,"reporttime":)" ZERO_DATE R"(,"simulatorversion":2})"},
        {"a condition value always writes its date-time",
         [] {
             // Number is the one member set; the date-time is written all the same, as the zero
             // date.
             StatMatchConditionValue m;
             m.Number = 5;
             return Written(m);
         },
         R"({"number":5,"datetime":)" ZERO_DATE "}"},
        {"the empty skills record is an empty object", [] { return Written(StatPlayerSkills()); },
         R"({})"},
        {"the empty skills record is an empty object with every member asked for",
         [] { return Written(StatPlayerSkills(), true); }, R"({})"},
        {"absent series elements are null",
         [] {
             StatMatchQueryGroupStage m;
             m.Series = Vec<Text>({std::nullopt, "b"});
             return Written(m);
         },
         R"({"series":[null,"b"]})"},
        {"absent sample values are null",
         [] {
             StatMatchQueryResultSample m;
             m.Y = Vec<std::shared_ptr<Message::Shared::NullableFloat>>({nullptr});
             return Written(m);
         },
         R"({"y":[null]})"},
    };
    // The clock is declared before the override that refers to it, so it is destroyed after it.
    // The override lasts to the end of the test and covers the last check as well.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock{clock};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.written(), c.text);
    }
    // With every member asked for, the report time still follows realmatch.
    EXPECT_NE(Written(StatMatchResponse(), true)
                  .find(R"("realmatch":false,"reporttime":)" ZERO_DATE R"(,"simulatorversion":0,)"),
              std::string::npos);
}

// A team whose other team holds another team is written, read and validated
// through both.
TEST(MatchStatisticsMessagesTest, OtherTeamIsFollowed) {
    // Home and the other team are separate objects with players of their own, so marks set on one
    // do not show on the other.
    auto home = Team(11);
    home->IsHome = true;
    home->OtherTeam = Team(11);
    home->OtherTeam->Outcome = ME::MatchOutcome::LOSS;
    // This mark on the first player makes the two player lists differ, so that swapped teams would
    // be noticed.
    home->OtherTeam->Players->front()->EnergyUsed = 3;
    const std::string text = Written(*home);
    // The loop starts at 1 because the first player is passed in: one given player plus ten plain
    // ones makes the 11 of Team(11).
    const auto playersText = [](const std::string& first) {
        const std::string player = R"({"skills":{},"skillsrelativetoavg":{},"records":{}})";
        std::string all = "[" + first;
        for (int i = 1; i < 11; ++i) all += "," + player;
        return all + "]";
    };
    // Both teams share this stretch of text, which ends right before the player array.
    const std::string rest =
        R"("tactics":{},"records":{"fakerecords":[]},"skillsavg":{},"players":)";
    // The other team is written first, with its outcome in front of the shared part. The outer
    // team's ishome follows once the nested object has closed.
    EXPECT_EQ(
        text,
        R"({"otherteam":{"outcome":1,)" + rest +
            playersText(R"({"energyused":3,"skills":{},"skillsrelativetoavg":{},"records":{}})") +
            R"(},"ishome":true,)" + rest +
            playersText(R"({"skills":{},"skillsrelativetoavg":{},"records":{}})") + "}");
    const auto read = Deserializer::Deserialize<StatTeam>(text);
    // The assertion ends the test on a failed read, since the lines after it dereference both
    // pointers.
    ASSERT_TRUE(read && read->OtherTeam);
    EXPECT_TRUE(StatTeam::Desc().Describes(*read->OtherTeam));
    EXPECT_EQ(read->OtherTeam->Outcome, ME::MatchOutcome::LOSS);
    ASSERT_TRUE(read->OtherTeam->Players && read->OtherTeam->Players->size() == 11);
    EXPECT_EQ(read->OtherTeam->Players->front()->EnergyUsed, 3);
    // Writing the read object again has to give the identical text, which covers members that are
    // not compared one by one here.
    EXPECT_EQ(Written(*read), text);
    EXPECT_EQ(test_kit::messages::ValidationTexts(*read), std::vector<std::string>{});
    // The other team's failures are reported before the team's own.
    read->OtherTeam->Players->pop_back();
    // Together with the line above this leaves 9 of the 11 players, below the minimum of 11.
    read->OtherTeam->Players->pop_back();
    read->Records = nullptr;
    // The nested range text comes first, then the outer team's missing records. The outer
    // parentheses are needed because the preprocessor would split the braced list at its commas.
    EXPECT_EQ(test_kit::messages::ValidationTexts(*read),
              (std::vector<std::string>{RangeText("StatTeamBase", "Players", "11", "15"),
                                        NullText("StatTeamBase", "Records")}));
}

// ---- key maps ----

TEST(MatchStatisticsMessagesTest, KeyMaps) {
// The macro expands to two arguments, one lookup for each direction, so each entry below checks
// that the key leads to the member name and back again.
#define KEYS(T) &T::SerializationIdToFieldName, &T::FieldNameToSerializationId
    test_kit::messages::CheckKnownKeys({
        {KEYS(StatMatchConditionValue), "datetime", "DateTime"},
        {KEYS(StatMatchConditionValue), "valuetype", "ValueType"},
        {KEYS(StatTeam), "noplayers", "NOPlayers"},
        {KEYS(StatTeam), "otherteam", "OtherTeam"},
        {KEYS(StaticStatMatchQueryResponse), "warningconditions", "WarningConditions"},
        {KEYS(StatMatchResponse), "reporttime", "ReportTime"},
    });
#undef KEYS
    // The empty skills record and the memberless record classes refuse every key.
    test_kit::messages::CheckRefusedIds(
        "StatPlayerSkills", &StatPlayerSkills::SerializationIdToFieldName, {"", "skills", "id"});
    // The lookups refuse the empty string as well as a plausible name.
    test_kit::messages::CheckRefusedFieldNames(
        "StatPlayerSkills", &StatPlayerSkills::FieldNameToSerializationId, {"", "Skills"});
    // Both keys do occur in the record's wire text, but they belong to the class it extends. A
    // lookup on StatTeamRecords does not search there.
    test_kit::messages::CheckRefusedIds(
        "StatTeamRecords", &StatTeamRecords::SerializationIdToFieldName, {"fakerecords", "bp"});
    test_kit::messages::CheckRefusedIds(
        "StatPlayerRecords", &StatPlayerRecords::SerializationIdToFieldName, {"f", "gai"});
    // Inherited keys are the base's.
    test_kit::messages::CheckRefusedIds("StaticStatMatchQueryRequest",
                                        &StaticStatMatchQueryRequest::SerializationIdToFieldName,
                                        {"queryconditions", "id"});
    // The lookup expects a wire key, and those are in lower case; the member name with its capital
    // letter is refused.
    test_kit::messages::CheckRefusedIds("StatMatchConditionBase",
                                        &StatMatchCondition::SerializationIdToFieldName, {"Field"});
}

// ---- readers ----

TEST(MatchStatisticsMessagesTest, ReadersCreateTheHandWrittenClasses) {
    // The text leaves out the creation time and both TS parts, and reading still succeeds. It goes
    // through a static response, so inherited members and its own are read together.
    auto query = Deserializer::Deserialize<StaticStatMatchQueryResponse>(
        R"({"id":"q1","queryconditions":[{"comparison":1,"field":{"name":"Outcome"},"value":{"valuetype":2,)"
        R"("datetime":"03012024091530125"}}],"groupstage":{"group":"g","series":[null]},"warningconditions":[]})");
    // An absent member would leave its pointer null, so all of them are tested before the checks
    // below follow them.
    ASSERT_TRUE(query && query->QueryConditions && query->GroupStage && query->WarningConditions);
    const auto& condition = query->QueryConditions->front();
    ASSERT_TRUE(condition && condition->Field && condition->Value);
    // The reader chooses the class of each nested object, as the text carries no class names. The
    // descriptors of the expected classes are asked about the objects it made.
    EXPECT_TRUE(StatMatchCondition::Desc().Describes(*condition));
    EXPECT_TRUE(StatMatchConditionField::Desc().Describes(*condition->Field));
    EXPECT_TRUE(StatMatchConditionValue::Desc().Describes(*condition->Value));
    // Enumerations are read back from their numbers: 1 becomes LESS_OR_EQUAL, and the value type 2
    // becomes DATE_TIME.
    EXPECT_EQ(condition->Comparison, SE::GeneralUserComparison::LESS_OR_EQUAL);
    EXPECT_EQ(condition->Value->ValueType, SE::GeneralValueCondition::DATE_TIME);
    EXPECT_EQ(condition->Value->DateTime, MarchDay(1));
    // A null inside the series is read as one element without text; it is neither skipped nor
    // turned into an empty string.
    EXPECT_EQ(*query->GroupStage->Series, std::vector<Text>{std::nullopt});
    // An empty array in the text gives a present array with no elements. The assertion above has
    // already shown that it is not absent.
    EXPECT_TRUE(query->WarningConditions->empty());

    // Just one end of the metadata is given, and no match counts. Members missing from the text do
    // not stop the read.
    auto result = Deserializer::Deserialize<StatMatchQueryResponse>(
        R"({"metadata":{"min":{"x":1}},"samples":[{"samplecount":2,"y":[null,{"value":0.5}]}]})");
    ASSERT_TRUE(result && result->Metadata && result->Metadata->Min && result->Samples);
    EXPECT_EQ(result->Metadata->Min->X, 1);
    const auto& sample = result->Samples->front();
    ASSERT_TRUE(sample && sample->Y && sample->Y->size() == 2);
    EXPECT_TRUE(StatMatchQueryResultSample::Desc().Describes(*sample));
    // The null keeps its slot, so the 0.5 is found at index 1 and the positions of the values are
    // preserved.
    EXPECT_FALSE((*sample->Y)[0]);
    EXPECT_EQ((*sample->Y)[1]->Value, 0.5);

    // Reading applies no rules, so this incomplete record still comes back as an object.
    // Validation at the end then finds four failures: one team where two are needed, two player
    // slots where 11 are, and a first player lacking both skill parts. The null second player adds
    // nothing.
    auto record = Deserializer::Deserialize<StatMatchResponse>(
        R"({"id":"m1","reporttime":"03052024091530125","teams":[{"realteam":{"identifier":"t1","isbot":true},)"
        R"("tactics":{"generictactics":[{"type":1}]},"records":{"bp":0.5},"skillsavg":{},"players":[)"
        R"({"realplayer":{"identifier":"p1"},"records":{"f":124,"gai":2}},null]}]})");
    // The single team is accepted here because reading and validating are separate steps.
    ASSERT_TRUE(record && record->Teams && record->Teams->size() == 1);
    EXPECT_EQ(record->ReportTime, MarchDay(5));
    const auto& team = record->Teams->front();
    ASSERT_TRUE(team && team->RealTeam && team->Tactics && team->Records && team->SkillsAvg &&
                team->Players);
    EXPECT_TRUE(StatTeam::Desc().Describes(*team));
    EXPECT_TRUE(team->RealTeam->IsBot);
    EXPECT_TRUE(Team::TacticsData::Desc().Describes(*team->Tactics));
    EXPECT_TRUE(StatTeamRecords::Desc().Describes(*team->Records));
    EXPECT_EQ(team->Records->BallPossession, 0.5);
    const auto& player = team->Players->front();
    ASSERT_TRUE(player && player->RealPlayer && player->Records);
    EXPECT_TRUE(StatPlayer::Desc().Describes(*player));
    EXPECT_TRUE(StatPlayerRecords::Desc().Describes(*player->Records));
    // The text gives f before gai, the reverse of the order in which they are written, so the
    // reader does not depend on the order of keys.
    EXPECT_EQ(player->Records->FinalFormationSlot, PE::FormationSlot::GOALKEEPER);
    EXPECT_EQ(player->Records->GamesActiveIn, 2u);
    // A null player is read as a null pointer and counts as a slot, just as it does when a team is
    // built by hand.
    EXPECT_FALSE((*team->Players)[1]);
    // A read that fails its rules reports them under the record's name.
    EXPECT_EQ(test_kit::messages::ValidationTexts(*record),
              (std::vector<std::string>{RangeText("StatMatchResponse", "Teams", "2", "2"),
                                        RangeText("StatTeamBase", "Players", "11", "15"),
                                        NullText("StatPlayerBase", "Skills"),
                                        NullText("StatPlayerBase", "SkillsRelativeToAvg")}));
}

}  // namespace
}  // namespace Message::Services::MatchStatistics
