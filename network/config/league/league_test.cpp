// The league document: both messages through the per-class contract, the
// ordered texts of new and emptied messages, repair, the accessor's names,
// the value sharing its sections with its response, the pickers at every
// position, and one fetch through the config-service double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/json/serializer.h"
#include "common/swizzle/swizzle.h"
#include "network/config/league/league.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/config/values/curves.h"
#include "testing/config/document_fetch_test.h"
#include "testing/messages/default_texts.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using common::swizzle::Swizzle;
using network::core::status::RequestStatusCode;
using test_kit::messages::DefaultOf;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::New;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
namespace M = LeagueMatchMaker;

// The members of a new document message, as written.
std::string DefaultMembers() {
    // Joined without outer braces so each row can put its own tail after it. Empty texts and
    // arrays are written, while the two numeric members stay out of the text as long as they are
    // zero.
    return R"("points":)" + DefaultOf<MatchPointValues>() + R"(,"seasons":)" + DefaultOf<SeasonValues>() +
           R"(,"bots":)" + DefaultOf<LeagueBotValues>() +
           R"(,"onboardingleague":"","leagues":[],"groupleagues":[],"voidleagues":[])";
}

std::vector<MessageRow> LeagueRows() {
    std::vector<MessageRow> rows;
    const std::string members = DefaultMembers();
    // The cut falls just before the comma that leads into the onboarding member, so a filled row
    // can append its own tail starting with a comma. If that key were not found, substr would
    // return the whole string and the filled texts would repeat members.
    const std::string head = members.substr(0, members.find(R"(,"onboardingleague")"));
    // A row pairs a class name with a function that fills a message, the text of a new message and
    // the text expected after filling.
    rows.push_back(Row<LeagueConfigResponse, void>(
        "LeagueConfigResponse",
        [](auto& m) {
            m.Identifier = "LeagueConfig";
            m.OnboardingLeague = "onboarding";
            m.ClientAverageAttendance = 1234.5;
            m.RequiredUsersToUpdateVoidLeagueStats = 20;
            // A default tracker still writes its empty identifier, so the element appears as an
            // object with one key, while its zero amounts are left out.
            m.GroupLeagues->push_back(std::make_shared<M::GroupLeagueTrackerValues>());
            // An absent element is written as null and keeps its place in the array.
            m.VoidLeagues->push_back(nullptr);
        },
        "{" + members + R"(,"abtags":null,"id":null,)" TS "}",
        "{" + head +
            R"(,"onboardingleague":"onboarding","clientaverageattendance":1234.5,)"
            R"("requireduserstoupdatevoidleaguestats":20,"leagues":[],"groupleagues":[{"leagueidentifier":""}],)"
            R"("voidleagues":[null],"abtags":null,"id":"LeagueConfig",)" TS "}"));
    // The request carries the same members as the response, but its text closes right after the
    // id, without the TS piece that ends the response.
    rows.push_back(Row<LeagueConfigRequest, void>(
        "LeagueConfigRequest",
        [](auto& m) {
            // Without this assignment the tags are written as null and not as an empty array,
            // which is how they appear in the response row above.
            m.ABTags = Vec<Text>({"x"});
            m.RequiredUsersToUpdateVoidLeagueStats = 3;
        },
        "{" + members + R"(,"abtags":null,"id":null})",
        "{" + head +
            R"(,"onboardingleague":"","requireduserstoupdatevoidleaguestats":3,"leagues":[],"groupleagues":[],)"
            R"("voidleagues":[],"abtags":["x"],"id":null})"));
    return rows;
}

// Parameterized suites are instantiated by fixture name, so a type of its own keeps these rows
// apart from other suites built on the same base.
class LeagueRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(LeagueRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes the test's suffix, so names must be unique within the suite and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(League, LeagueRowTest, ::testing::ValuesIn(LeagueRows()),
                         [](const auto& info) { return info.param.name; });

// A new season has zero rounds, which is below the minimum of 1. The text is prefixed with the
// section's class and so stays the same whichever message contains the season.
const std::string kSeasonRounds = "SeasonValues: 'this.SeasonLengthRounds' is less than minimum of 1, or is null";
// One text covers both an empty and an absent array, so several cases below can share it.
const std::string kLeagues = "LeagueConfigResponse: 'this.Leagues' is less than minimum of 1, or is null";

// Sets what the league rules ask for: a name that is not empty, two colours of six characters and
// at least one polynomial component. The identifier has no rule and only tells leagues apart.
std::shared_ptr<LeagueValues> ValidLeague(std::string id) {
    return New<LeagueValues>([&id](auto& m) {
        m.Identifier = id;
        m.Name = "League " + id;
        m.PrimaryColor = "FF8800";
        m.SecondaryColor = "112233";
        // A new reward already has its polynomial, but with no components, and that alone would
        // fail validation.
        m.Reward->PlacementBonusSalaries->Components->push_back(std::make_shared<ConfigPolynomialComponent>());
    });
}

TEST(LeagueDocumentTest, RuleForms) {
    using R = LeagueConfigResponse;
    // Each case has a label, a factory and the expected texts; an empty list means the message
    // passes. A document's own texts start with the class actually validated, so the request
    // reports its leagues under its own name while the nested season's text is unchanged.
    const std::vector<RuleCase> cases = {
        {"a new message", Made<R>([](auto&) {}), {kSeasonRounds, kLeagues}},
        {"the request's own name", Made<LeagueConfigRequest>([](auto&) {}),
         {kSeasonRounds, "LeagueConfigRequest: 'this.Leagues' is less than minimum of 1, or is null"}},
        {"points, seasons, bots and leagues absent; trackers absent add nothing", Made<R>([](auto& m) {
             // An absent section gives one text about itself and nothing about its content, so the
             // season-length text is gone here. The two tracker arrays may be absent without any
             // text.
             m.Points = nullptr;
             m.Seasons = nullptr;
             m.Bots = nullptr;
             m.Leagues = nullptr;
             m.GroupLeagues = nullptr;
             m.VoidLeagues = nullptr;
         }),
         {"LeagueConfigResponse: 'this.Points' is null", "LeagueConfigResponse: 'this.Seasons' is null",
          "LeagueConfigResponse: 'this.Bots' is null", kLeagues}},
        {"a valid document", Made<R>([](auto& m) {
             // Ten rounds meet the minimum of 1 and a single valid league meets the array's
             // minimum, so nothing is reported.
             m.Seasons->SeasonLengthRounds = 10;
             m.Leagues->push_back(ValidLeague("gold"));
         }),
         {}},
        {"leagues with an absent second element", Made<R>([](auto& m) {
             // The season is made valid so that the absent league is the only thing left to
             // report. Two elements satisfy the count even though one is null, and the text holds
             // a literal [i], not the index.
             m.Seasons->SeasonLengthRounds = 10;
             m.Leagues = Vec<std::shared_ptr<LeagueValues>>({ValidLeague("gold"), nullptr});
         }),
         {"LeagueConfigResponse: 'this.Leagues[i]' is null"}},
        {"each league validated, then the trackers", Made<R>([](auto& m) {
             m.Seasons->SeasonLengthRounds = 10;
             // The first league borrows only a valid reward, so its name and both colours fail but
             // its polynomial does not. The null after it adds the element text, which shows that
             // checking goes on past a failing league.
             m.Leagues = Vec<std::shared_ptr<LeagueValues>>(
                 {New<LeagueValues>([](auto& l) { *l.Reward = *ValidLeague("x")->Reward; }), nullptr});
             // An absent array of trackers passes, but an absent element inside one is reported.
             m.GroupLeagues->push_back(nullptr);
             // The second tracker is new, so its promotion amount of 0 fails the minimum of 1
             // after the null before it has been reported.
             m.VoidLeagues = Vec<std::shared_ptr<M::VoidLeagueTrackerValues>>(
                 {nullptr, std::make_shared<M::VoidLeagueTrackerValues>()});
         }),
         {"LeagueValues: 'this.Name' is less than minimum of 1, or is null",
          "LeagueValues: 'this.PrimaryColor' is outside range of 6 to 6, or is null",
          "LeagueValues: 'this.SecondaryColor' is outside range of 6 to 6, or is null",
          "LeagueConfigResponse: 'this.Leagues[i]' is null", "LeagueConfigResponse: 'this.GroupLeagues[i]' is null",
          "LeagueConfigResponse: 'this.VoidLeagues[i]' is null",
          "VoidLeagueTrackerValues: 'this.PromotionAmount' is less than minimum of 1, or is null"}},
        {"after repair every member is there and the empty leagues still fail", Made<R>([](auto& m) {
             m.Points = nullptr;
             m.Seasons = nullptr;
             m.Bots = nullptr;
             m.Leagues = nullptr;
             m.GroupLeagues = nullptr;
             m.VoidLeagues = nullptr;
             // Repair turns the nulls into defaults, not into valid values: the new season has 0
             // rounds and the new league array is empty. The result is the same two texts as for a
             // new message, with no null texts left.
             m.AssertNoNull();
         }),
         {kSeasonRounds, kLeagues}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

// Looks at the repaired objects directly, since the rule texts cannot show the size of the outcome
// table or whether nested curves exist.
TEST(LeagueDocumentTest, ANewMessageHoldsThreeOutcomesAndRepairFillsEverything) {
    const LeagueConfigResponse fresh;
    // Stops the test on a wrong size, because the loop below indexes all three entries.
    ASSERT_EQ(fresh.Points->OutcomePoints->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Each entry's outcome equals its position, so index 2 holds the outcome with value 2, and
        // all of them start with 0 points.
        EXPECT_EQ(static_cast<int>(fresh.Points->OutcomePoints->at(i)->Outcome), i);
        EXPECT_EQ(fresh.Points->OutcomePoints->at(i)->Points, 0);
    }

    LeagueConfigResponse repaired;
    repaired.Points = nullptr;
    repaired.Bots = nullptr;
    repaired.Leagues = nullptr;
    repaired.VoidLeagues = nullptr;
    // The onboarding text is cleared along with the sections to show that repair treats the two
    // differently.
    repaired.OnboardingLeague = std::nullopt;
    repaired.AssertNoNull();
    ASSERT_TRUE(repaired.Points && repaired.Bots && repaired.Leagues && repaired.VoidLeagues);
    EXPECT_EQ(repaired.Points->OutcomePoints->size(), 3u);
    // The bots section was absent as a whole, so this checks that its replacement arrives with its
    // nested children and not just as a bare object.
    EXPECT_TRUE(repaired.Bots->BotVsBotResults->WinChance);
    EXPECT_TRUE(repaired.Leagues->empty());
    EXPECT_FALSE(repaired.OnboardingLeague) << "texts are not filled";
}

TEST(LeagueDocumentTest, TheAccessorsConstantsAndNames) {
    EXPECT_EQ(LeagueConfig::DOCUMENT_NAME, "LeagueConfig");
    EXPECT_EQ(LeagueConfig::CACHE_NAME, "Config.LeagueConfig");
    EXPECT_EQ(LeagueConfig::TIMING_SCOPE, "GetLeagueConfigResponse");
    EXPECT_EQ(LeagueConfig::PATH, "/getconfig/LeagueConfig");
    EXPECT_EQ(LeagueConfig::BACKGROUND_UPDATE_INTERVAL_MINUTES, 5);
    using V = LeagueConfig::Variants;
    // A name of only spaces counts as no name and gives the plain document id; any other name is
    // appended to that id.
    EXPECT_EQ(V::IdFromName("   "), "LeagueConfig");
    EXPECT_EQ(V::IdFromName("Spring"), "LeagueConfigSpring");
    // The reverse mapping removes the document id from the front. With nothing left after it there
    // is no name, so the result is nullopt and not an empty string.
    EXPECT_EQ(V::NameFromId("LeagueConfig"), std::nullopt);
    EXPECT_EQ(V::NameFromId("LeagueConfigSpring2025"), "Spring2025");
    // An id that does not start with this document's name comes back unchanged.
    EXPECT_EQ(V::NameFromId("LeaderboardConfig"), "LeaderboardConfig");

    const LeagueConfig fresh;
    // Unlike a new response, which creates its sections, a new accessor value holds none. Code
    // that reads a default value has to check for null first.
    EXPECT_FALSE(fresh.Points || fresh.Seasons || fresh.Bots || fresh.Leagues || fresh.GroupLeagues || fresh.VoidLeagues);
    EXPECT_FALSE(fresh.OnboardingLeague) << "filled from the response";
    EXPECT_EQ(fresh.ClientAverageAttendance, 0.0);
    EXPECT_EQ(fresh.RequiredUsersToUpdateVoidLeagueStats, 0u);
}

TEST(LeagueDocumentTest, AValueSharesItsSectionsWithItsResponse) {
    LeagueConfigResponse response;
    response.OnboardingLeague = "onboarding";
    response.RequiredUsersToUpdateVoidLeagueStats = 9;
    // The response is copied into a new shared object, but the copy still points at the same
    // sections, so the checks below can compare against the local response.
    const auto value = LeagueConfig::GetValueFromResponse(std::make_shared<LeagueConfigResponse>(response));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->OnboardingLeague, "onboarding");
    EXPECT_EQ(value->RequiredUsersToUpdateVoidLeagueStats, 9u);
    EXPECT_EQ(value->Seasons, response.Seasons);
    // Changing the value reaches the response through the shared section. Anyone who needs an
    // independent document has to copy the sections too.
    value->Seasons->RoundLengthMinutes = 45;
    value->Leagues->push_back(ValidLeague("gold"));
    EXPECT_EQ(response.Seasons->RoundLengthMinutes, 45.0) << "the response's section changed too";
    EXPECT_EQ(response.Leagues->size(), 1u) << "the arrays are shared too";

    // The way back hands over the same section again, so a round trip does not separate the two
    // objects.
    const auto back = LeagueConfig::GetResponseFromValue(value);
    EXPECT_EQ(back->Points, response.Points);
    EXPECT_EQ(back->VoidLeagues, response.VoidLeagues);
}

// The picker finds the document at every position of one- to five-value records.
template <class D, class Pick, std::size_t... I>
void PickAtEveryPosition(const D& doc, Pick pick, std::index_sequence<I...>) {
    using O = std::shared_ptr<int>;
    // The filler has a different type from the document, so exactly one element of each record has
    // the type the picker is looking for.
    const O other = std::make_shared<int>(0);
    constexpr std::size_t n = sizeof...(I);
    auto at = [&]<std::size_t P>() {
        // The return type is deduced for each K. With if constexpr the untaken branch is
        // discarded, so document and filler can have different types; a plain if would give
        // conflicting return types and not compile.
        auto value = [&]<std::size_t K>() {
            if constexpr (K == P)
                return doc;
            else
                return other;
        };
        // Types and values are expanded from the same index pack and stay aligned. For three
        // elements and P = 1 the record is filler, document, filler.
        const Swizzle<std::conditional_t<I == P, D, O>...> record(value.template operator()<I>()...);
        // Shared pointers compare by address, so the picker must return this very document and not
        // an equal one.
        EXPECT_EQ(pick(record), doc) << "position " << P << " of " << n;
    };
    (at.template operator()<I>(), ...);
}

TEST(LeagueDocumentTest, ThePickerAtEveryPosition) {
    using Document = std::shared_ptr<const LeagueConfig>;
    const Document doc = std::make_shared<LeagueConfig>();
    // A generic lambda is passed because every record length and position is a different Swizzle
    // type, and the call has to be resolved anew for each.
    auto pick = [](const auto& record) { return LeagueConfigExtensions::LeagueConfig(record); };
    // The five calls cover 1 + 2 + 3 + 4 + 5 = 15 placements of the document.
    PickAtEveryPosition(doc, pick, std::make_index_sequence<1>());
    PickAtEveryPosition(doc, pick, std::make_index_sequence<2>());
    PickAtEveryPosition(doc, pick, std::make_index_sequence<3>());
    PickAtEveryPosition(doc, pick, std::make_index_sequence<4>());
    PickAtEveryPosition(doc, pick, std::make_index_sequence<5>());
}

using LeagueFetchTest = test_kit::config::DocumentFetchTest<LeagueConfig>;

// The values meet the rules tested above: ten rounds, one valid league and a promotion amount of
// 2.
TEST_F(LeagueFetchTest, OneFetchOfAFullDocument) {
    auto response = std::make_shared<LeagueConfigResponse>();
    // Only entries 0 and 2 are changed; the entry between them keeps its default of 0 points.
    response->Points->OutcomePoints->at(0)->Points = 3;
    response->Points->OutcomePoints->at(2)->Points = 1;
    response->Seasons->SeasonLengthRounds = 10;
    response->Seasons->RoundLengthMinutes = 60;
    response->Seasons->StartTime =
        platform::time::DateTime::FromCivil(2024, 3, 4, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);
    response->Bots->GroupBotSkill->Max = 70;
    response->OnboardingLeague = "onboarding";
    response->ClientAverageAttendance = 0.75;
    response->Leagues->push_back(ValidLeague("gold"));
    response->GroupLeagues->push_back(New<M::GroupLeagueTrackerValues>([](auto& g) {
        g.LeagueIdentifier = "gold";
        g.GroupAmount = 4;
    }));
    response->VoidLeagues->push_back(New<M::VoidLeagueTrackerValues>([](auto& v) {
        v.PromotionAmount = 2;
        v.Bots->push_back(New<M::VoidLeagueBotValues>([](auto& b) { b.Identifier = "bot"; }));
    }));
    // The answer has to be in place before Get is called, since the fetch is served from it.
    config.Answer<LeagueConfig>(response);

    // The first Get starts the fetch and the second takes its result, which unpacks into a status
    // and the document value.
    const auto [status, value] = LeagueConfig::Get().Get();
    EXPECT_EQ(status, RequestStatusCode::HttpOK);
    // Stops before the reads below if the value or one of these sections is absent, as each read
    // goes through these pointers.
    ASSERT_TRUE(value && value->Points && value->Seasons && value->Leagues && value->VoidLeagues);
    EXPECT_EQ(value->Points->OutcomePoints->at(0)->Points, 3);
    EXPECT_EQ(value->Seasons->StartTime, response->Seasons->StartTime);
    EXPECT_EQ(value->Bots->GroupBotSkill->Max, 70u);
    EXPECT_EQ(value->OnboardingLeague, "onboarding");
    EXPECT_EQ(value->ClientAverageAttendance, 0.75);
    ASSERT_EQ(value->Leagues->size(), 1u);
    EXPECT_EQ(value->Leagues->at(0)->PrimaryColor, "FF8800");
    EXPECT_EQ(value->GroupLeagues->at(0)->GroupAmount, 4u);
    EXPECT_EQ(value->VoidLeagues->at(0)->Bots->at(0)->Identifier, "bot");

    const auto requests = config.RequestsFor<LeagueConfig>();
    // Exactly one request is expected, and the size is asserted first because the checks below
    // index element 0.
    ASSERT_EQ(requests.size(), 1u);
    // Only the end of the target is compared, so whatever stands before the path does not matter
    // here.
    EXPECT_THAT(requests[0].target, ::testing::EndsWith("/getconfig/LeagueConfig"));
    // ElementsAre also fixes the count: a missing or repeated Authorization header fails.
    EXPECT_THAT(requests[0].Values("Authorization"), ::testing::ElementsAre(std::string("Bearer ") + TOKEN));
}

}  // namespace
}  // namespace Config
