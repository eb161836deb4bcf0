// The challenge document: the tracker clean-up and both messages through the
// per-class contract, the ordered texts of a new message, the buffer-size,
// challenge-list and clean-up rules, the clean-up entries refilled by type,
// the accessor's names and picker, and one fetch through the config-service
// double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/challenge/challenge.h"
#include "network/config/challenge/challenge_definitions.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/challenge/social_league_challenge.h"
#include "testing/config/challenge_samples.h"
#include "testing/config/document_checks.h"
#include "testing/config/document_fetch_test.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using common::json::Deserializer;
using network::core::status::RequestStatusCode;
using test_kit::config::challenge::MakeValid;
using test_kit::config::challenge::Valid;
using test_kit::messages::ElementText;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::MinimumText;
using test_kit::messages::New;
using test_kit::messages::NullText;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Type = Enum::Services::Match::ChallengeType;
using Text = std::optional<std::string>;

// Being a string literal, this joins its neighbouring raw literals at compile time. The first
// entry is an empty object because its type is 0 and the writer leaves out numbers that are zero;
// the others show their types 1 to 3.
#define CLEANUP R"([{},{"type":1},{"type":2},{"type":3}])"

// The members of a new document message, as written, in three parts: the
// challenge lists, the social-league and onboarding challenges, and the
// points and hot-team texts; the clean-up entries and dividers go between the
// last two.
std::string Lists(const char* cups = "[]") {
    // This part has no leading comma, so it has to come straight after the opening brace, while
    // the parts that follow each bring their own. The argument lets a row replace the cup list, as
    // the request row does with "[null]".
    return std::string(R"("blitzchallenges":[],"cupchallenges":)") + cups;
}
// The nested texts come from writing default objects, so a change inside either class does not
// have to be repeated here. The literal layout of the social-league section is pinned by its own
// row test.
std::string Challenges() {
    return R"(,"socialleaguechallenge":)" + Written(SocialLeagueChallenge()) + R"(,"onboardingchallenge":)" +
           Written(OnboardingChallenge());
}
std::string Tail() {
    return R"(,"points":)" + Written(BonusMatchPointValues()) + R"(,"hotteamtext":)" + Written(HotTeamTextValues());
}
// The result has no braces, because each message closes the object with different members: the
// response adds its tags, id and TS, the request just tags and id.
std::string NewMembers() {
    return Lists() + Challenges() + R"(,"trackercleanup":)" CLEANUP R"(,"cupdividers":[])" + Tail();
}

// Each row holds a class name, a setter, the text of a new object and the text after the setter
// has run. CheckMessageClass later receives these rows one at a time.
std::vector<MessageRow> ChallengeRows() {
    std::vector<MessageRow> rows;
    // The two member pointers are followed by one value for each, in the same order. CUP and 1.25
    // differ from the defaults and from what the setter assigns, so a mixed-up value would show.
    rows.push_back(WithPair<TrackerCleanup, Type, double>(
        Row<TrackerCleanup, void>(
            "TrackerCleanup",
            [](auto& m) {
                // The enum is written as its number, so BRACKET becomes "type":3.
                m.Type = Type::BRACKET;
                m.CleanupDurationMinutes = 90.5;
            },
            "{}", R"({"type":3,"cleanupdurationminutes":90.5})"),
        &TrackerCleanup::Type, &TrackerCleanup::CleanupDurationMinutes, Type::CUP, 1.25));
    rows.push_back(Row<ChallengeConfigResponse, void>(
        "ChallengeConfigResponse",
        [](auto& m) {
            // The identifier is written under the key "id", near the end of the text, and a new
            // message writes it as null instead of an empty string.
            m.Identifier = "ChallengeConfig";
            // While they are zero, this number and the two after it do not appear in the text.
            // Once set they land between the onboarding challenge and the clean-up list, which is
            // why the second text is assembled from parts and not from NewMembers.
            m.TrackerHistoryLength = 20;
            m.UpcomingTrackerDays = 1.5;
            m.BlitzLeaderboardBufferSize = 3;
            // Replaces all four default entries with one absent entry, which must be written as
            // null and not dropped from the list.
            m.TrackerCleanup = Vec<std::shared_ptr<TrackerCleanup>>({nullptr});
            // 4000000000 is above the signed 32-bit maximum of 2147483647, so passing it through a
            // signed integer would change the written text.
            m.CupDividers = Vec<std::uint32_t>({40, 4000000000u});
        },
        "{" + NewMembers() + R"(,"abtags":null,"id":null,)" TS "}",
        "{" + Lists() + Challenges() +
            R"(,"trackerhistorylength":20,"upcomingtrackerdays":1.5,"blitzleaderboardbuffersize":3,)"
            R"("trackercleanup":[null],"cupdividers":[40,4000000000])" +
            Tail() + R"(,"abtags":null,"id":"ChallengeConfig",)" TS "}"));
    rows.push_back(Row<ChallengeConfigRequest, void>(
        "ChallengeConfigRequest",
        [](auto& m) {
            m.ABTags = Vec<Text>({"b"});
            // Emptying the list differs from setting the pointer to null: the member is still
            // written, as "trackercleanup":[].
            m.TrackerCleanup->clear();
            m.CupChallenges->push_back(nullptr);
        },
        "{" + NewMembers() + R"(,"abtags":null,"id":null})",
        "{" + Lists("[null]") + Challenges() + R"(,"trackercleanup":[],"cupdividers":[])" + Tail() + R"(,"abtags":["b"],"id":null})"));
    return rows;
}

// GoogleTest takes the suite name from the fixture class, so this empty subclass gives the rows a
// name of their own while the parameter handling stays in the shared base.
class ChallengeRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(ChallengeRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The class name becomes the last part of the test name. GoogleTest needs these names to be unique
// within the suite and made of letters, digits and underscores, so two rows must not share one.
INSTANTIATE_TEST_SUITE_P(Challenge, ChallengeRowTest, ::testing::ValuesIn(ChallengeRows()),
                         [](const auto& info) { return info.param.name; });

// A document message that passes validation.
template <class T>
void ValidDocument(T& m) {
    // Changes just what a new message fails on: its two challenge sections and the buffer size.
    // The sections can be dereferenced because the constructor has already created them, so this
    // must run before a case sets any of them to null.
    Valid(*m.SocialLeagueChallenge);
    Valid(*m.OnboardingChallenge);
    m.BlitzLeaderboardBufferSize = 1;
}

// Each case pairs a message with the exact texts that validation should give, in order; an empty
// list means that the message passes.
TEST(ChallengeDocumentTest, RuleForms) {
    using R = ChallengeConfigResponse;
    // Expected three times in a new message: twice from the social-league section, for its group
    // and in-group rewards, and once from the onboarding challenge.
    const std::string kResources = MinimumText("ChallengeRewards", "ResourceRewards", "1");
    // The order is part of the check. The first five texts belong to the social-league section and
    // the last five to the onboarding challenge, whose polynomial is reported before its own
    // identifier.
    const std::vector<std::string> newSections = {
        MinimumText("SocialLeagueChallenge", "LeaderboardIdSuffix", "1"),
        MinimumText("SocialLeagueChallenge", "MinimumRewardContribution", "1"),
        MinimumText("SocialLeagueChallengePackRewards", "Packs", "1"),
        kResources,
        kResources,
        MinimumText("ConfigPolynomial", "Components", "1"),
        MinimumText("BaseChallenge", "Identifier", "1"),
        "ChallengeDisplayValues: 'this.HeaderColor' is outside range of 6 to 6, or is null",
        "ChallengeDisplayValues: 'this.ContentColor' is outside range of 6 to 6, or is null",
        kResources};
    // The buffer text comes after the texts of all nested sections and carries the name of the
    // concrete message class. The base list is copied, so the second call does not inherit the
    // text added by the first.
    auto withBuffer = [&](std::string cls) {
        auto texts = newSections;
        texts.push_back(MinimumText(cls, "BlitzLeaderboardBufferSize", "1"));
        return texts;
    };
    const std::vector<RuleCase> cases = {
        {"a new response", Made<R>([](auto&) {}), withBuffer("ChallengeConfigResponse")},
        {"a new request names itself", Made<ChallengeConfigRequest>([](auto&) {}), withBuffer("ChallengeConfigRequest")},
        {"a valid document with a buffer of 1", Made<R>([](auto& m) { ValidDocument(m); }), {}},
        {"a buffer of 0", Made<R>([](auto& m) {
             ValidDocument(m);
             m.BlitzLeaderboardBufferSize = 0;
         }),
         {MinimumText("ChallengeConfigResponse", "BlitzLeaderboardBufferSize", "1")}},
        {"absent lists and sections", Made<R>([](auto& m) {
             ValidDocument(m);
             m.BlitzChallenges = nullptr;
             m.CupChallenges = nullptr;
             m.SocialLeagueChallenge = nullptr;
             m.OnboardingChallenge = nullptr;
             // Eight members are set to null here but six texts are expected: the clean-up list
             // and the cup dividers may be absent, and the other six may not.
             m.TrackerCleanup = nullptr;
             m.CupDividers = nullptr;
             m.Points = nullptr;
             m.HotTeamText = nullptr;
         }),
         {NullText("ChallengeConfigResponse", "BlitzChallenges"), NullText("ChallengeConfigResponse", "CupChallenges"),
          NullText("ChallengeConfigResponse", "SocialLeagueChallenge"),
          NullText("ChallengeConfigResponse", "OnboardingChallenge"), NullText("ChallengeConfigResponse", "Points"),
          NullText("ChallengeConfigResponse", "HotTeamText")}},
        {"absent challenges fail, present ones are validated in list order", Made<R>([](auto& m) {
             ValidDocument(m);
             // The absent entry sits between a valid and a failing one, so the identifier text
             // after it proves that validation carries on past a null. That text names
             // BaseChallenge, where the rule is declared, and not BlitzChallenge.
             m.BlitzChallenges = Vec<std::shared_ptr<BlitzChallenge>>(
                 {MakeValid<BlitzChallenge>(), nullptr, New<BlitzChallenge>([](auto& b) {
                      Valid(b);
                      b.Identifier = "";
                  })});
             m.CupChallenges = Vec<std::shared_ptr<CupChallenge>>({nullptr, New<CupChallenge>([](auto& c) {
                                                                       Valid(c);
                                                                       c.Rounds = 0;
                                                                   })});
         }),
         {ElementText("ChallengeConfigResponse", "BlitzChallenges"), MinimumText("BaseChallenge", "Identifier", "1"),
          ElementText("ChallengeConfigResponse", "CupChallenges"), MinimumText("CupChallenge", "Rounds", "1")}},
        {"clean-up entries absent or present pass", Made<R>([](auto& m) {
             ValidDocument(m);
             // The null joins the four default entries. Unlike the blitz and cup lists, this list
             // gives no text for an absent element.
             m.TrackerCleanup->push_back(nullptr);
         }),
         {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(ChallengeDocumentTest, ReadTextsKeepAbsentElementsAndCleanUpEntries) {
    const std::string valid = Written(*New<ChallengeConfigResponse>([](auto& m) { ValidDocument(m); }));
    // Strips the outer braces so that another member can be appended to a complete valid document.
    const std::string body = valid.substr(1, valid.size() - 2);

    // The body already has "cupchallenges":[], so the key occurs twice and the test relies on the
    // later value being the one that counts.
    auto read = Deserializer::Deserialize<ChallengeConfigResponse>("{" + body + R"(,"cupchallenges":[null]})");
    ASSERT_TRUE(read);
    EXPECT_EQ(ValidationTexts(*read), std::vector<std::string>{ElementText("ChallengeConfigResponse", "CupChallenges")});
    // Repair fills absent members but must not invent a challenge in place of a null element; the
    // size check below also guards the at(0) call.
    read->AssertNoNull();
    ASSERT_EQ(read->CupChallenges->size(), 1u);
    EXPECT_FALSE(read->CupChallenges->at(0)) << "an absent cup stays absent";

    // "[null]" has to come last, because the check after the loop inspects the message that the
    // final pass leaves in read. A null there also shows that the later list replaced the four
    // written entries instead of extending them.
    for (const char* cleanup : {"null", "[null]"}) {
        SCOPED_TRACE(cleanup);
        read = Deserializer::Deserialize<ChallengeConfigResponse>("{" + body + R"(,"trackercleanup":)" + cleanup + "}");
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->Validate());
    }
    EXPECT_FALSE(read->TrackerCleanup->at(0));
}

TEST(ChallengeDocumentTest, RepairGivesOneCleanUpEntryPerChallengeType) {
    // The untouched object is a response and the repaired one a request, so the constructor and
    // the repair are held to the same result across both message classes.
    const ChallengeConfigResponse fresh;
    ChallengeConfigRequest repaired;
    repaired.TrackerCleanup = nullptr;
    repaired.BlitzChallenges = nullptr;
    repaired.CupDividers = nullptr;
    repaired.Points = nullptr;
    repaired.OnboardingChallenge = nullptr;
    repaired.AssertNoNull();
    // The size is asserted before the elements are read, since at() throws beyond the end. Index
    // and enum value must agree: entry 2, for example, is FRIEND.
    for (const auto& list : {fresh.TrackerCleanup, repaired.TrackerCleanup}) {
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(static_cast<int>(list->at(i)->Type), i) << "BLITZ, CUP, FRIEND, BRACKET";
            EXPECT_EQ(list->at(i)->CleanupDurationMinutes, 0.0);
        }
    }
    ASSERT_TRUE(repaired.BlitzChallenges && repaired.CupDividers && repaired.Points && repaired.OnboardingChallenge);
    // Points was null before the repair, so these three outcome entries come from the newly made
    // section. The next check likewise looks inside the new onboarding challenge, not merely at
    // its pointer.
    EXPECT_EQ(repaired.Points->OutcomePoints->size(), 3u);
    EXPECT_TRUE(repaired.OnboardingChallenge->Display && repaired.OnboardingChallenge->BotTeamPointsCurve->RangeX);
}

TEST(ChallengeDocumentTest, TheAccessorsNamesAndPicker) {
    test_kit::config::CheckDocumentNames<ChallengeConfig>("ChallengeConfig");
    test_kit::config::CheckPickerAtEveryPosition<ChallengeConfig>(
        [](const auto& record) { return ChallengeConfigExtensions::ChallengeConfig(record); });
    // A default accessor leaves its sections null, whereas a default message creates them in its
    // constructor.
    EXPECT_FALSE(ChallengeConfig().BlitzChallenges || ChallengeConfig().Points) << "sections come from a response";
}

using ChallengeFetchTest = test_kit::config::DocumentFetchTest<ChallengeConfig>;

TEST_F(ChallengeFetchTest, OneFetchOfTwoBlitzesAndACup) {
    auto response = std::make_shared<ChallengeConfigResponse>();
    ValidDocument(*response);
    response->BlitzChallenges->push_back(New<BlitzChallenge>([](auto& b) {
        Valid(b);
        b.Identifier = "blitz-1";
        b.Activation->StartTime = test_kit::messages::MarchDay(2);
        b.Activation->ActiveDurationMinutes = 60;
        b.Activation->Repeating = true;
    }));
    response->BlitzChallenges->push_back(New<BlitzChallenge>([](auto& b) {
        Valid(b);
        b.Identifier = "blitz-2";
        // The second blitz travels without an activation, so the list mixes a full entry with a
        // partly absent one.
        b.Activation = nullptr;
    }));
    response->CupChallenges->push_back(New<CupChallenge>([](auto& c) {
        Valid(c);
        c.Identifier = "cup-1";
        c.Rounds = 3;
    }));
    // Index 1 is the CUP entry among the four that a new response already holds; the same index is
    // read back after the fetch.
    response->TrackerCleanup->at(1)->CleanupDurationMinutes = 30;
    response->Points->BonusPoints->push_back(New<BonusPoints>([](auto& p) { p.Points = 2; }));
    // The answer has to be registered before the fetch below asks for it.
    config.Answer<ChallengeConfig>(response);

    const auto [status, value] = ChallengeConfig::Get().Get();
    EXPECT_EQ(status, RequestStatusCode::HttpOK);
    // A fatal assertion, because the lines below dereference each of these sections.
    ASSERT_TRUE(value && value->BlitzChallenges && value->CupChallenges && value->TrackerCleanup && value->Points);
    ASSERT_EQ(value->BlitzChallenges->size(), 2u);
    const auto& first = value->BlitzChallenges->at(0);
    // The element keeps its concrete class on the way through and is not reduced to BaseChallenge.
    EXPECT_EQ(first->GetClassDesc().Name(), "BlitzChallenge");
    EXPECT_EQ(first->Identifier, "blitz-1");
    EXPECT_EQ(first->Activation->StartTime, test_kit::messages::MarchDay(2));
    EXPECT_TRUE(first->Activation->Repeating);
    EXPECT_EQ(value->BlitzChallenges->at(1)->Identifier, "blitz-2");
    ASSERT_EQ(value->CupChallenges->size(), 1u);
    EXPECT_EQ(value->CupChallenges->at(0)->Rounds, 3);
    EXPECT_EQ(value->BlitzLeaderboardBufferSize, 1u);
    EXPECT_EQ(value->TrackerCleanup->at(1)->CleanupDurationMinutes, 30.0);
    EXPECT_EQ(value->Points->BonusPoints->at(0)->Points, 2);

    const auto requests = config.RequestsFor<ChallengeConfig>();
    // One call to the accessor must cause exactly one request. ElementsAre below likewise demands
    // a single Authorization value, so a duplicated header would fail.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/api/config/getconfig/ChallengeConfig");
    EXPECT_THAT(requests[0].Values("Authorization"), ::testing::ElementsAre(std::string("Bearer ") + TOKEN));
}

}  // namespace
}  // namespace Config

#undef CLEANUP
