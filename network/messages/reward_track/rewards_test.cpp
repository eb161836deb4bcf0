// The reward, claim, spinner and spin messages through the test kit's
// per-class checks, then their validation texts, patch behaviour, key maps
// and the members left out at zero.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/messages/club/club_response.h"
#include "network/messages/inventory_item/packs.h"
#include "network/messages/reward_track/reward_answers.h"
#include "network/messages/reward_track/reward_response.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "network/messages/team/team_response.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "testing/messages/key_checks.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::RewardTrack {
namespace {

using common::json::Deserializer;
using InventoryItem::PackOpenResponse;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkResponse;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using test_kit::messages::Made;
using test_kit::messages::MarchDay;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
template <class T>
using Array = common::reflection::Array<T>;

// Makes an object with nothing but its Identifier set, so the expected text of a nested message
// needs only that id beside what its class writes by default. T must have an Identifier that takes
// a string.
template <class T>
std::shared_ptr<T> WithId(std::string id) {
    auto object = std::make_shared<T>();
    object->Identifier = std::move(id);
    return object;
}

// Sets DefinitionId as well as the id, because the spinner's rules ask for at least one character
// there. SPINNER_S1 spells out the text of Spinner("s1"), so a change here needs the same change
// there.
std::shared_ptr<RewardSpinnerResponse> Spinner(std::string id) {
    auto spinner = WithId<RewardSpinnerResponse>(std::move(id));
    spinner->DefinitionId = "daily";
    return spinner;
}

// These are macros, not constants, so that the compiler can join them with the string literals
// around them. In both texts the id stands twice, near the start and again after the other
// members, and dates are written even when they were not set.
#define SPINNER_S1 "{" TS R"(,"id":"s1","definitionid":"daily","lastspintime":)" ZERO_DATE R"(,"id":"s1",)" TS "}"
#define TRACK_R1 "{" TS R"(,"id":"r1","creationtime":)" ZERO_DATE R"(,"expirationtime":)" ZERO_DATE R"(,"id":"r1",)" TS "}"

// Each row pairs a class with a function that fills it, the text of a default message and the text
// of the filled one. The texts are exact, so a member added, renamed or moved in a class has to be
// followed here.
std::vector<MessageRow> RewardMessagesRows() {
    using NMC = NetworkMessageContent;
    using NR = NetworkResponse;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    // Takes the base by reference so that one function fills the reward members of the plain, spin
    // and claim answers alike. Its values and REWARD_MEMBERS must change together.
    const auto fillReward = [](RewardResponseBase& m) {
        m.Cash = 5;
        m.Coins = 7;
        m.OpenedPack = WithId<PackOpenResponse>("pk1");
        m.GivenPackId = "pk2";
        // The null after r1 shows that an absent element keeps its place in the array: the
        // expected text ends in ",null]".
        m.NewOrUpdatedRewardTracks = Vec<std::shared_ptr<RewardTrackResponse>>({WithId<RewardTrackResponse>("r1"), nullptr});
    };
// Holds no comma at its start or end, so every row that uses it adds its own separators.
#define REWARD_MEMBERS                                                                                           \
    R"("cash":5,"coins":7,"openedpack":{)" TS R"(,"id":"pk1","id":"pk1",)" TS R"(},"givenpackid":"pk2","nurt":[)" \
    TRACK_R1 ",null]"
    std::vector<MessageRow> rows;
    rows.push_back(Row<RewardResponse, NR>("RewardResponse", fillReward, "{" TS "," TS "}",
                                           "{" TS "," REWARD_MEMBERS "," TS "}"));
    rows.push_back(WithPair(
        Row<RewardClaimReference, NMC>(
            "RewardClaimReference",
            [](auto& m) {
                // Both indices are non-zero on purpose: a zero would be left out and the filled
                // text would lose its key, as the default text "{}" shows.
                m.LevelIndex = 2;
                m.RewardDefinitionIndex = 1;
            },
            "{}", R"({"levelindex":2,"rewarddefinitionindex":1})"),
        &RewardClaimReference::LevelIndex, &RewardClaimReference::RewardDefinitionIndex, 0u, 9u));
    rows.push_back(Row<RewardClaimRequest, NDR>(
        "RewardClaimRequest",
        [](auto& m) {
            m.Identifier = "r1";
            // A default reference is written as {} and an absent one as null, so the two stay
            // distinct in the array. In the default message the missing id is written as null,
            // while the missing Rewards key is left out altogether.
            m.Rewards = Vec<std::shared_ptr<RewardClaimReference>>({std::make_shared<RewardClaimReference>(), nullptr});
        },
        R"({"id":null,"id":null})", R"({"id":"r1","rewards":[{},null],"id":"r1"})"));
    rows.push_back(Row<RewardSpinnerResponse, NDS>(
        "RewardSpinnerResponse",
        [](auto& m) {
            m.Identifier = "s1";
            m.Owner = "u1";
            m.DefinitionId = "daily";
            // The day is the second pair of digits in the written date: MarchDay(1) gives 0301
            // followed by the year, and MarchDay(2) in the spin request below gives 0302.
            m.LastSpinTime = MarchDay(1);
            m.Streak = 4;
        },
        "{" TS R"(,"id":null,"lastspintime":)" ZERO_DATE R"(,"id":null,)" TS "}",
        "{" TS R"(,"id":"s1","owner":"u1","definitionid":"daily","lastspintime":"03012024091530125","streak":4,)"
        R"("id":"s1",)" TS "}"));
    rows.push_back(Row<RewardSpinRequest, NDR>(
        "RewardSpinRequest",
        [](auto& m) {
            m.Identifier = "u1";
            m.SpinnerDefinitionId = "daily";
            // Must be true to appear in the text, because false is left out like a zero number.
            // CustomSpinTime differs: the default text carries it as the zero date.
            m.UseCustomSpinTime = true;
            m.CustomSpinTime = MarchDay(2);
        },
        R"({"id":null,"customspintime":)" ZERO_DATE R"(,"id":null})",
        R"({"id":"u1","spinnerdefinitionid":"daily","usecustomspintime":true,"customspintime":"03022024091530125",)"
        R"("id":"u1"})"));
    // The template arguments are spelled out because nullptr has a type of its own and does not
    // name the shared_ptr type of the spinner member.
    rows.push_back(WithPair<RewardSpinResponse, std::shared_ptr<RewardSpinnerResponse>, std::int32_t>(
        Row<RewardSpinResponse, NR>(
            "RewardSpinResponse",
            [fillReward](auto& m) {
                // The reward members are written before the answer's own, whatever order they are
                // set in here. Validation goes the other way round and reports the answer's own
                // members first.
                fillReward(m);
                m.UpdatedRewardSpinner = Spinner("s1");
                m.SegmentIndex = 3;
            },
            "{" TS "," TS "}", "{" TS "," REWARD_MEMBERS R"(,"updatedrewardspinner":)" SPINNER_S1 R"(,"segmentindex":3,)" TS
                                   "}"),
        &RewardSpinResponse::UpdatedRewardSpinner, &RewardSpinResponse::SegmentIndex, nullptr, 0));
    rows.push_back(Row<RewardClaimResponse, NR>(
        "RewardClaimResponse",
        [fillReward](auto& m) {
            fillReward(m);
            m.UpdatedRewardTrack = WithId<RewardTrackResponse>("r1");
            m.UpdatedTeam = WithId<Team::TeamResponse>("t1");
            m.UpdatedClub = WithId<Club::ClubResponse>("c1");
            // A default spin still produces an object holding its two TS parts, not null or a
            // missing key. The team and club are written under the short keys "team" and "club",
            // not under their member names.
            m.Spin = std::make_shared<RewardSpinResponse>();
        },
        "{" TS "," TS "}",
        "{" TS "," REWARD_MEMBERS R"(,"updatedrewardtrack":)" TRACK_R1 R"(,"team":{)" TS R"(,"id":"t1","foundationdate":)"
        ZERO_DATE R"(,"id":"t1",)" TS R"(},"club":{)" TS R"(,"id":"c1","id":"c1",)" TS R"(},"spin":{)" TS "," TS "}," TS
        "}"));
#undef REWARD_MEMBERS
    return rows;
}

// A fixture of its own gives these rows their own suite name. TEST_P and INSTANTIATE_TEST_SUITE_P
// must both use this name, or the rows are not tied to the test.
class RewardMessageRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(RewardMessageRowTest, FollowsTheContract) { test_kit::messages::CheckMessageClass(GetParam()); }

// The row's name becomes the last part of the test name, so a failure points at the message class.
// GoogleTest accepts only unique names made of letters, digits and underscores here, which the
// class names satisfy.
INSTANTIATE_TEST_SUITE_P(RewardMessages, RewardMessageRowTest, ::testing::ValuesIn(RewardMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

TEST(RewardMessagesTest, RulesReportTheirTexts) {
    // Each text starts with the class that holds the rule, not the class being checked: a negative
    // Cash in a RewardClaimResponse is still reported under RewardResponseBase.
    const std::string cash = "RewardResponseBase: 'this.Cash' is less than minimum of 0, or is null";
    const std::string coins = "RewardResponseBase: 'this.Coins' is less than minimum of 0, or is null";
    const std::string track = "RewardClaimResponse: 'this.UpdatedRewardTrack' is null";
    const std::string trackDefinition =
        "RewardTrackResponseBase: 'this.DefinitionId' is less than minimum of 1, or is null";
    const std::string spinner = "RewardSpinResponse: 'this.UpdatedRewardSpinner' is null";
    const std::string definition =
        "RewardSpinnerResponseBase: 'this.DefinitionId' is less than minimum of 1, or is null";
    const std::string streak = "RewardSpinnerResponseBase: 'this.Streak' is less than minimum of 0, or is null";
    const auto invalidOpening = [] {
        auto opening = std::make_shared<PackOpenResponse>();
        // The one player id is an empty string, whose length 0 is below the minimum of 1. The
        // expected text has a literal [i] in place of the element's position.
        opening->OpenedPlayers = Vec<std::optional<std::string>>({""});
        return opening;
    };
    test_kit::messages::CheckRuleCases({
        {"reward with negative currency", Made<RewardResponse>([](auto& m) {
             // Both members break their rule at once, which shows that checking goes on after the
             // first failure.
             m.Cash = -1;
             m.Coins = -2;
         }),
         {cash, coins}},
        {"reward: opened pack and tracks checked, absent tracks skipped",
         Made<RewardResponse>([invalidOpening](auto& m) {
             m.OpenedPack = invalidOpening();
             auto trackWithId = std::make_shared<RewardTrackResponse>();
             trackWithId->DefinitionId = "d";
             // Of the three elements only the middle one is reported: the null is skipped, the
             // default track has no DefinitionId, and "d" has exactly the one character required.
             // So trackDefinition is expected once.
             m.NewOrUpdatedRewardTracks = Vec<std::shared_ptr<RewardTrackResponse>>(
                 {nullptr, std::make_shared<RewardTrackResponse>(), trackWithId});
         }),
         {"PackOpenResponse: 'this.OpenedPlayers[i]' is less than minimum of 1, or is null", trackDefinition}},
        {"default reward", Made<RewardResponse>([](auto&) {}), {}},
        {"claim answer without its track, reward members valid", Made<RewardClaimResponse>([](auto&) {}), {track}},
        {"claim answer: its own members first, then the reward's",
         Made<RewardClaimResponse>([](auto& m) {
             // Three sources feed the expected list in order: the track left unset, the five
             // facilities missing from the default club, and last the Cash of the reward base.
             // Coins stays at 0, which meets its minimum.
             m.Cash = -1;
             m.UpdatedClub = std::make_shared<Club::ClubResponse>();
         }),
         {track, "ClubResponseBase: 'this.ArenaFacility' is null", "ClubResponseBase: 'this.TrainingFacility' is null",
          "ClubResponseBase: 'this.AcademyFacility' is null", "ClubResponseBase: 'this.BoardroomFacility' is null",
          "ClubResponseBase: 'this.TransferFacility' is null", cash}},
        {"claim answer: the spin is checked when present",
         Made<RewardClaimResponse>([](auto& m) {
             m.UpdatedRewardTrack = std::make_shared<RewardTrackResponse>();
             m.Spin = std::make_shared<RewardSpinResponse>();
             // The negative Coins belongs to the nested spin, not to the claim answer. The spin's
             // missing spinner comes first because its own members are checked before its reward
             // members.
             m.Spin->Coins = -1;
         }),
         {spinner, coins}},
        {"claim answer with its track", Made<RewardClaimResponse>([](auto& m) {
             // UpdatedRewardTrack only has to be present. The same default track is reported when
             // it sits in NewOrUpdatedRewardTracks, but no text is expected for it here.
             m.UpdatedRewardTrack = std::make_shared<RewardTrackResponse>();
         }),
         {}},
        {"spin answer without its spinner", Made<RewardSpinResponse>([](auto&) {}), {spinner}},
        {"spin answer with a spinner", Made<RewardSpinResponse>([](auto& m) {
             m.UpdatedRewardSpinner = std::make_shared<RewardSpinnerResponse>();
         }),
         {}},
        {"spinner without definition and with a negative streak", Made<RewardSpinnerResponse>([](auto& m) {
             m.DefinitionId = "";
             m.Streak = -1;
         }),
         {definition, streak}},
        {"spinner", Made<RewardSpinnerResponse>([](auto& m) { m = *Spinner("s"); }), {}},
        {"spin request without its definition", Made<RewardSpinRequest>([](auto&) {}),
         {"RewardSpinRequest: 'this.SpinnerDefinitionId' is less than minimum of 1, or is null"}},
        {"claim request with an absent reference", Made<RewardClaimRequest>([](auto& m) {
             // A null reference is passed over without a text, as a null track is in the reward's
             // array.
             m.Rewards = Vec<std::shared_ptr<RewardClaimReference>>({nullptr});
         }),
         {}},
    });
}

// Both requests check all their members whatever their patch operations select.
TEST(RewardMessagesTest, RequestsValidateAllMembers) {
    // A default claim request breaks no rule, so it expects no texts. A default spin request lacks
    // SpinnerDefinitionId, and that text is expected although the case names usecustomspintime.
    test_kit::messages::CheckPatchCases({
        {"RewardClaimRequest",
         [] { return std::make_shared<RewardClaimRequest>(); },
         false,
         "rewards",
         std::nullopt,
         {},
         {}},
        {"RewardSpinRequest",
         [] { return std::make_shared<RewardSpinRequest>(); },
         false,
         "usecustomspintime",
         "spinnerdefinitionid",
         {"RewardSpinRequest: 'this.SpinnerDefinitionId' is less than minimum of 1, or is null"},
         {}},
    });
}

// ---- key maps ----

TEST(RewardMessagesTest, KeyMapsKnowTheShortKeysAndOnlyTheirOwn) {
    // Each entry passes the lookups for both directions, so the key must lead to the field name
    // and the field name back to the key. The short keys matter most, since they cannot be worked
    // out by lower-casing the member name.
    test_kit::messages::CheckKnownKeys({
        {&RewardResponseBase::SerializationIdToFieldName, &RewardResponseBase::FieldNameToSerializationId, "nurt",
         "NewOrUpdatedRewardTracks"},
        {&RewardClaimResponse::SerializationIdToFieldName, &RewardClaimResponse::FieldNameToSerializationId, "team",
         "UpdatedTeam"},
        {&RewardClaimResponse::SerializationIdToFieldName, &RewardClaimResponse::FieldNameToSerializationId, "club",
         "UpdatedClub"},
        {&RewardSpinResponse::SerializationIdToFieldName, &RewardSpinResponse::FieldNameToSerializationId,
         "segmentindex", "SegmentIndex"},
    });
    // Where a short key exists, the lower-cased member name is not a second way in: "nurt" is
    // known, the long form is refused.
    test_kit::messages::CheckRefusedIds("RewardResponseBase", &RewardResponseBase::SerializationIdToFieldName,
                                        {"neworupdatedrewardtracks", "ts"});
    // "cash" and "nurt" are keys of the reward base. The claim answer's own map refuses them, so
    // it covers only the members the class adds itself.
    test_kit::messages::CheckRefusedIds("RewardClaimResponse", &RewardClaimResponse::SerializationIdToFieldName,
                                        {"updatedteam", "updatedclub", "cash", "nurt"});
    // "Cash" is refused as a member of the base, and "Team" because the field behind the key
    // "team" is called UpdatedTeam.
    test_kit::messages::CheckRefusedFieldNames("RewardClaimResponse", &RewardClaimResponse::FieldNameToSerializationId,
                                               {"Cash", "Team"});
    // "Streak" is the field name, and the key is "streak", so lookups depend on case. "id" is
    // refused by this map although a spinner's text carries it.
    test_kit::messages::CheckRefusedIds("RewardSpinnerResponseBase",
                                        &RewardSpinnerResponseBase::SerializationIdToFieldName, {"id", "Streak"});
}

// ---- wire ----

TEST(RewardMessagesTest, ZeroIndicesAreLeftOutAndReadAsZero) {
    platform::time::ManualClock clock;
    // Declared after the clock, so it is destroyed first and the override ends while the clock
    // still exists.
    platform::time::ScopedClockOverride useClock(clock);
    RewardSpinResponse spin;
    spin.SegmentIndex = 0;
    spin.UpdatedRewardSpinner = std::make_shared<RewardSpinnerResponse>();
    // Segment 0 is a real value that looks the same as an unset one on the wire, so a reader must
    // take a missing key as 0.
    EXPECT_EQ(Written(spin).find("segmentindex"), std::string::npos);
    const RewardClaimReference first;
    EXPECT_EQ(Written(first), "{}");
    // With the second argument true, zero members are written too, which shows that "{}" above
    // comes from leaving them out and not from members unknown to the writer.
    EXPECT_EQ(Written(first, true), R"({"levelindex":0,"rewarddefinitionindex":0})");

    // The text has no "segmentindex", so the 0 expected below comes from the default. The null in
    // "nurt" must survive as an element, giving an array of size 1 and not an empty one.
    const auto read = Deserializer::Deserialize<RewardSpinResponse>(
        R"({"coins":4,"updatedrewardspinner":{"id":"s1","streak":2},"nurt":[null]})");
    // ASSERT and not EXPECT, because the lines below go through these pointers; a failure has to
    // end the test before they are used.
    ASSERT_TRUE(read && read->UpdatedRewardSpinner && read->NewOrUpdatedRewardTracks);
    EXPECT_EQ(read->SegmentIndex, 0);
    EXPECT_EQ(read->Coins, 4);
    EXPECT_EQ(read->UpdatedRewardSpinner->Streak, 2);
    EXPECT_EQ(read->NewOrUpdatedRewardTracks->size(), 1u);
    const auto reference = Deserializer::Deserialize<RewardClaimReference>("{}");
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->LevelIndex, 0u);
    EXPECT_EQ(reference->RewardDefinitionIndex, 0u);
}

TEST(RewardMessagesTest, ClaimAnswerReadsTheShortKeysIntoTheHandWrittenClasses) {
    // The text has neither the claim's track nor the spin's spinner, both of which validation
    // reports as null. Reading still has to succeed, so it does not depend on those rules.
    const auto read = Deserializer::Deserialize<RewardClaimResponse>(
        R"({"team":{"id":"t1"},"club":{"id":"c1"},"openedpack":{"id":"pk"},"spin":{"segmentindex":2}})");
    ASSERT_TRUE(read && read->UpdatedTeam && read->UpdatedClub && read->OpenedPack && read->Spin);
    // Identifier is optional, and comparing it with a filled optional makes an absent id fail the
    // check without being dereferenced.
    EXPECT_EQ(read->UpdatedTeam->Identifier, std::optional<std::string>("t1"));
    EXPECT_EQ(read->UpdatedClub->Identifier, std::optional<std::string>("c1"));
    EXPECT_EQ(read->OpenedPack->Identifier, std::optional<std::string>("pk"));
    EXPECT_EQ(read->Spin->SegmentIndex, 2);
}

}  // namespace
}  // namespace Message::Services::RewardTrack

#undef SPINNER_S1
#undef TRACK_R1
