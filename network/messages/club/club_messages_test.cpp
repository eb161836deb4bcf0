// The club record, its five facilities and the facility requests through the
// test kit's per-class checks, then their validation, patch behaviour, key
// maps and readers.

#include <cstdint>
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
#include "network/messages/club/club_response.h"
#include "network/messages/club/facility_data.h"
#include "network/messages/club/facility_records.h"
#include "network/messages/inventory_item/training_card_effects.h"
#include "network/messages/reward_track/trigger_result.h"
#include "network/messages/player/skill.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "testing/messages/key_checks.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"
#include "testing/messages/sample_dates.h"

namespace Message::Services::Club {
namespace {

using common::json::Deserializer;
using common::json::SerializationArguments;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using Player::PlayerDevelopResponse;
using test_kit::messages::JuneDay;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;
namespace E = Enum::Services::Club;
namespace IE = Enum::Services::InventoryItem;
using DevelopPtr = std::shared_ptr<PlayerDevelopResponse>;
using SessionPtr = std::shared_ptr<TrainingSessionSnapshot>;
using PickPtr = std::shared_ptr<PickSnapshot>;
using CardUsePtr = std::shared_ptr<InventoryItem::TrainingCardUseRequest>;
using TrackChangePtr = std::shared_ptr<RewardTrack::RewardTrackTriggerResult>;
// The rule cases pass nullptr for an absent array and Vec({}) for an empty one. Several rules
// answer the two differently.
template <class T>
using Array = common::reflection::Array<T>;

// The fragments below are joined as adjacent string literals. Each brings its own quotes, while
// commas between members belong to the surrounding text unless the fragment contains them.
#define TS "\"ts\":\"01012024000000000\""
// The text of DateTime::MinValue. Dates that were never set are still written, which is why this
// shows up in default texts where other unset members are missing.
#define ZERO_DATE "\"01010001000000000\""
// The id is written twice, before and after a request's own members, and is written even when
// null. The checks compare whole texts, so both the repetition and the order matter.
#define DB_DEFAULT R"({"id":null,"id":null})"
// A response wraps the same pair of ids in a timestamp at each end.
#define DB_RESPONSE_DEFAULT "{" TS R"(,"id":null,"id":null,)" TS "}"
// Of the seven shared members only the two dates appear. The others hold their defaults and are
// left out.
#define FACILITY_DEFAULT \
    R"({"activeupgradestart":)" ZERO_DATE R"(,"activeupgradeend":)" ZERO_DATE "}"
// What Facility(level) writes.
#define FACILITY_MEMBERS(level)                                                           \
    R"("facilitylevel":)" #level R"(,"activeupgrade":true,"activesubupgradeindex":2,)"    \
    R"("activeupgradestart":"06012025180509007","activeupgradeend":"06022025180509007",)" \
    R"("previousupgradefinishedactive":true,"finishedsubupgradeindices":[0,1])"
// The id must be a string literal, because it is joined to its neighbours by adjacency.
#define DEVELOP(id) "{" TS R"(,"id":")" id R"(","id":")" id R"(",)" TS "}"
// Must be kept in step with Session(): 104, 3 and 2 are the numbers written for FINISHING, EPIC
// and TEAM_SENIORS. The absent second player is written as null and not dropped, so positions in
// the array are kept.
#define SESSION                                                                        \
    R"({"timestamp":"06032025180509007","totalskilldifference":1.5,)"                  \
    R"("averageenergydifference":-0.25,"cardtype":104,"cardrarity":3,"targettype":2,)" \
    R"("trainedplayers":[)" DEVELOP("p1") R"(,null]})"
// Must be kept in step with Pick(). The date text runs from month and day through the year to
// milliseconds, as JuneDay(4) giving 0604 at the front shows.
#define PICK R"({"timestamp":"06042025180509007","playerid":"p9"})"

// The text that SelfWritten returns has no outer braces, so they are added here. With all set,
// members that hold their defaults are written too; otherwise most of them are left out.
template <class T>
std::string Written(const T& object, bool all = false) {
    return "{" + test_kit::messages::SelfWritten(object, SerializationArguments{all, true}).first +
           "}";
}

// The shared members of a facility, with an upgrade under way.
template <class T>
void Facility(T& m, std::uint32_t level) {
    // Only the level varies between callers. Every other value here is spelled out in
    // FACILITY_MEMBERS, so a change to one needs the same change in the other.
    m.FacilityLevel = level;
    m.ActiveUpgrade = true;
    m.ActiveSubUpgradeIndex = 2;
    m.ActiveUpgradeStart = JuneDay(1);
    m.ActiveUpgradeEnd = JuneDay(2);
    m.PreviousUpgradeFinishedActive = true;
    m.FinishedSubUpgradeIndices = Vec<std::int32_t>({0, 1});
}

// Sets nothing but the identifier, which is why DEVELOP shows only ids and timestamps.
DevelopPtr Develop(Text id) {
    auto player = std::make_shared<PlayerDevelopResponse>();
    player->Identifier = std::move(id);
    return player;
}

// A session written as SESSION.
SessionPtr Session() {
    // Builds new objects on each call, so rows that hold several sessions don't share them.
    auto s = std::make_shared<TrainingSessionSnapshot>();
    s->Timestamp = JuneDay(3);
    s->TotalSkillDifference = 1.5;
    s->AverageEnergyDifference = -0.25;
    s->CardType = IE::TrainingCardType::FINISHING;
    s->CardRarity = IE::CardRarity::EPIC;
    s->TargetType = IE::TrainingCardTargetType::TEAM_SENIORS;
    s->TrainedPlayers = Vec<DevelopPtr>({Develop("p1"), nullptr});
    return s;
}

// A session that passes validation.
SessionPtr ValidSession() {
    // One absent player is enough: the rule counts elements and doesn't object to null ones. The
    // other members can keep their defaults.
    auto s = std::make_shared<TrainingSessionSnapshot>();
    s->TrainedPlayers = Vec<DevelopPtr>({nullptr});
    return s;
}

// A card use that passes validation.
CardUsePtr CardUse() {
    // The user and the target are what validation asks for. A card use without them yields one
    // text for each, as the training card cases show.
    auto c = std::make_shared<InventoryItem::TrainingCardUseRequest>();
    c->Identifier = "k1";
    c->UserId = "u1";
    c->TargetId = "p1";
    return c;
}

// A pick written as PICK, used both for the row of its own class and inside the academy's history.
PickPtr Pick() {
    auto p = std::make_shared<PickSnapshot>();
    p->Timestamp = JuneDay(4);
    p->PlayerId = "p9";
    return p;
}

// The five facilities of a club that passes validation.
void ValidClub(ClubResponseBase& m) {
    // Default-made facilities are sufficient, because the rules of the club ask only that each is
    // present and valid, and a facility without a history passes. Callers can then dereference all
    // five.
    m.ArenaFacility = std::make_shared<ArenaFacilityData>();
    m.TrainingFacility = std::make_shared<TrainingFacilityData>();
    m.AcademyFacility = std::make_shared<AcademyFacilityData>();
    m.BoardroomFacility = std::make_shared<BoardroomFacilityData>();
    m.TransferFacility = std::make_shared<TransferFacilityData>();
}

// Each row gives a class, a function that fills an object, the text expected of a new object and
// the text expected once filled. The row's name becomes part of a test name, so it must be unique
// and made of letters, digits or underscores.
std::vector<MessageRow> AllClassesRows() {
    using NMC = NetworkMessageContent;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    std::vector<MessageRow> rows;
    // ---- the facility base and the facility requests ----
    rows.push_back(Row<FacilityFeatureUnlockData, NMC>(
        "FacilityFeatureUnlockData",
        [](auto& m) {
            // Enumerators are written as numbers, ARENA as 1 and TRANSFER as 5. The last value is
            // made by a cast and must come out as 9 in the same way, with no check against the
            // named values.
            m.UnlockedFacilities =
                Vec<E::FacilityType>({E::FacilityType::ARENA, E::FacilityType::TRANSFER,
                                      static_cast<E::FacilityType>(9)});
        },
        R"({})", R"({"unlockedfacilities":[1,5,9]})"));
    // WithPair hands two members and a value for each to the kit, so the types have to match in
    // order: here a facility and a signed index, which may be negative.
    rows.push_back(
        WithPair(Row<UpgradeFacilityRequest, NDR>(
                     "UpgradeFacilityRequest",
                     [](auto& m) {
                         m.Identifier = "c1";
                         m.Facility = E::FacilityType::ARENA;
                         m.SubUpgradeIndex = 2;
                     },
                     DB_DEFAULT, R"({"id":"c1","facility":1,"subupgradeindex":2,"id":"c1"})"),
                 &UpgradeFacilityRequest::Facility, &UpgradeFacilityRequest::SubUpgradeIndex,
                 E::FacilityType::TRAINING, -1));
    rows.push_back(WithPair(
        Row<FacilityLevelRequest, NDR>(
            "FacilityLevelRequest",
            [](auto& m) {
                m.Identifier = "c1";
                m.Facility = E::FacilityType::BOARDROOM;
                // Larger than 2147483647, the highest signed 32-bit value, so a level handled as
                // signed anywhere on the way would not be written as 4000000000.
                m.FacilityLevel = 4000000000u;
            },
            DB_DEFAULT, R"({"id":"c1","facility":4,"facilitylevel":4000000000,"id":"c1"})"),
        &FacilityLevelRequest::Facility, &FacilityLevelRequest::FacilityLevel,
        E::FacilityType::DEFAULT, 7u));
    rows.push_back(Row<ClubFeatureUnlockRequest, NDR>(
        "ClubFeatureUnlockRequest",
        [](auto& m) {
            m.Identifier = "c1";
            // The nested object is absent in a new request, as the default text without a
            // facilities key shows, so it has to be created before its list can be set.
            m.Facilities = std::make_shared<FacilityFeatureUnlockData>();
            m.Facilities->UnlockedFacilities = Vec<E::FacilityType>({E::FacilityType::ACADEMY});
        },
        DB_DEFAULT, R"({"id":"c1","facilities":{"unlockedfacilities":[3]},"id":"c1"})"));
    // ---- the arena ----
    rows.push_back(Row<ArenaFacilityData, NMC>(
        "ArenaFacilityData",
        [](auto& m) {
            // The 3 here and the one in FACILITY_MEMBERS(3) below must agree.
            Facility(m, 3);
            m.ArenaName = "Old Ground";
        },
        FACILITY_DEFAULT, "{" FACILITY_MEMBERS(3) R"(,"arenaname":"Old Ground"})"));
    rows.push_back(Row<MatchEarnings, NMC>(
        "MatchEarnings",
        [](auto& m) {
            // The highest unsigned 32-bit value, which must be written in full. It isn't the sum
            // of the arrays below, and the row expects no such relation.
            m.TotalEarnedCash = 4294967295u;
            m.CapacityEarnedCash = Vec<std::uint32_t>({10, 20, 30});
            m.RevenueEarnedCash = Vec<std::uint32_t>({1, 2, 3, 4, 5});
            m.TotalTicketsSold = 600;
            m.TotalTicketsMax = 1000;
            m.TicketsSold = Vec<std::uint32_t>({300, 200, 100});
        },
        R"({})",
        R"({"totalearnedcash":4294967295,"capacityearnedcash":[10,20,30],)"
        R"("revenueearnedcash":[1,2,3,4,5],"totalticketssold":600,"totalticketsmax":1000,)"
        R"("ticketssold":[300,200,100]})"));
    rows.push_back(Row<ArenaRenameRequest, NDR>(
        "ArenaRenameRequest",
        [](auto& m) {
            m.Identifier = "c1";
            m.NewArenaName = "New Ground";
        },
        DB_DEFAULT, R"({"id":"c1","newarenaname":"New Ground","id":"c1"})"));
    // ---- training ----
    rows.push_back(Row<TrainingSessionSnapshot, NMC>(
        "TrainingSessionSnapshot", [](auto& m) { m = *Session(); },
        R"({"timestamp":)" ZERO_DATE "}", SESSION));
    // The history is the facility's own member and follows the shared ones in the text.
    rows.push_back(Row<TrainingFacilityData, NMC>(
        "TrainingFacilityData",
        [](auto& m) {
            Facility(m, 1);
            m.TrainingHistory = Vec<SessionPtr>({Session()});
        },
        FACILITY_DEFAULT, "{" FACILITY_MEMBERS(1) R"(,"traininghistory":[)" SESSION "]}"));
    // The nested card use is a request too, so its text repeats its id at both ends just like the
    // outer one.
    rows.push_back(Row<TrainRequest, NDR>(
        "TrainRequest",
        [](auto& m) {
            m.Identifier = "c1";
            m.TrainingCards = Vec<CardUsePtr>({CardUse()});
        },
        DB_DEFAULT, R"({"id":"c1","trainingcards":[{"id":"k1","userid":"u1","targetid":"p1","id":"k1"}],"id":"c1"})"));
    rows.push_back(Row<TrainResponse, NDS>(
        "TrainResponse",
        [](auto& m) {
            m.Identifier = "c1";
            // Two equal sessions, so the expected text also covers the separator between elements.
            m.TrainingSessions = Vec<SessionPtr>({Session(), Session()});
            // A result with nothing set still writes its timestamps, its null ids and two unset
            // dates, which is the long tail of the expected text below.
            m.RewardTrackChanges = Vec<TrackChangePtr>({std::make_shared<RewardTrack::RewardTrackTriggerResult>()});
        },
        DB_RESPONSE_DEFAULT,
        "{" TS R"(,"id":"c1","trainingsessions":[)" SESSION "," SESSION R"(],"rewardtrackchanges":[{)" TS R"(,"id":null,"creationtime":)" ZERO_DATE
        R"(,"expirationtime":)" ZERO_DATE R"(,"id":null,)" TS R"(}],"id":"c1",)" TS "}"));
    // ---- academy, boardroom, transfer facility ----
    rows.push_back(WithPair(
        Row<PickSnapshot, NMC>(
            "PickSnapshot", [](auto& m) { m = *Pick(); }, R"({"timestamp":)" ZERO_DATE "}", PICK),
        &PickSnapshot::Timestamp, &PickSnapshot::PlayerId, JuneDay(5), Text()));
    rows.push_back(Row<AcademyFacilityData, NMC>(
        "AcademyFacilityData",
        [](auto& m) {
            Facility(m, 2);
            m.PickHistory = Vec<PickPtr>({Pick(), Pick()});
        },
        FACILITY_DEFAULT, "{" FACILITY_MEMBERS(2) R"(,"pickhistory":[)" PICK "," PICK "]}"));
    rows.push_back(Row<PickRequest, NDR>(
        "PickRequest",
        [](auto& m) {
            m.Identifier = "c1";
            m.PlayerId = "p9";
        },
        DB_DEFAULT, R"({"id":"c1","playerid":"p9","id":"c1"})"));
    // The boardroom and the transfer facility write nothing beyond the shared members. Their rows
    // name the base class whose key look-ups the kit should use.
    rows.push_back(test_kit::messages::WithLookUpsOf<BoardroomFacilityDataBase>(
        Row<BoardroomFacilityData, NMC>(
            "BoardroomFacilityData", [](auto& m) { Facility(m, 4); }, FACILITY_DEFAULT,
            "{" FACILITY_MEMBERS(4) "}")));
    rows.push_back(
        test_kit::messages::WithLookUpsOf<TransferFacilityDataBase>(Row<TransferFacilityData, NMC>(
            "TransferFacilityData", [](auto& m) { Facility(m, 5); }, FACILITY_DEFAULT,
            "{" FACILITY_MEMBERS(5) "}")));
    // A class that writes no members: new and filled objects both give an empty object.
    rows.push_back(Row<ScoutResult, NMC>(
        "ScoutResult", [](auto&) {}, R"({})", R"({})"));
    // ---- the club ----
    rows.push_back(Row<ClubRequest, NDR>(
        "ClubRequest", [](auto& m) { m.Identifier = "c1"; }, DB_DEFAULT,
        R"({"id":"c1","id":"c1"})"));
    // Mixes facilities that are filled, partly filled and nearly new, so the nested texts show
    // that each one leaves out its own defaults independently. They are written in the order
    // arena, training, academy, boardroom, transfer.
    rows.push_back(Row<ClubResponse, NDS>(
        "ClubResponse",
        [](auto& m) {
            m.Identifier = "c1";
            // Has to come first, because the lines after it write through the facility pointers it
            // creates.
            ValidClub(m);
            m.ArenaFacility->ArenaName = "Old Ground";
            Facility(*m.TrainingFacility, 2);
            m.TrainingFacility->TrainingHistory = Vec<SessionPtr>({Session()});
            m.AcademyFacility->PickHistory = Vec<PickPtr>({Pick()});
            Facility(*m.BoardroomFacility, 4);
            m.TransferFacility->FacilityLevel = 5;
        },
        DB_RESPONSE_DEFAULT,
        "{" TS R"(,"id":"c1","arenafacility":{"activeupgradestart":)" ZERO_DATE
        R"(,"activeupgradeend":)" ZERO_DATE
        R"(,"arenaname":"Old Ground"},"trainingfacility":{)" FACILITY_MEMBERS(
            2) R"(,"traininghistory":[)" SESSION R"(]},"academyfacility":{)"
               R"("activeupgradestart":)" ZERO_DATE R"(,"activeupgradeend":)" ZERO_DATE
               R"(,"pickhistory":[)" PICK R"(]},"boardroomfacility":{)" FACILITY_MEMBERS(
                   4) R"(},"transferfacility":{"facilitylevel":5,"activeupgradestart":)" ZERO_DATE
                      R"(,"activeupgradeend":)" ZERO_DATE R"(},"id":"c1",)" TS "}"));
    return rows;
}

// Adds nothing to the kit's fixture. It gives the suite its own name for the instantiation below.
class ClubMessageRows : public test_kit::messages::MessageRowTest {};

// Runs once per row, so a failing class is reported under its own name and doesn't stop the
// others.
TEST_P(ClubMessageRows, PassesTheMessageChecks) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// Uses the row's name as the suffix of the test name in place of the default running number.
INSTANTIATE_TEST_SUITE_P(AllClasses, ClubMessageRows, ::testing::ValuesIn(AllClassesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- the facility record ----

TEST(ClubMessagesTest, NewFacilityHoldsTheTemplateDefaults) {
    // Held through the shared base, so a single loop can check the same seven members on all five
    // concrete classes.
    const std::vector<std::shared_ptr<FacilityDataBase>> facilities = {
        std::make_shared<ArenaFacilityData>(), std::make_shared<TrainingFacilityData>(),
        std::make_shared<AcademyFacilityData>(), std::make_shared<BoardroomFacilityData>(),
        std::make_shared<TransferFacilityData>()};
    for (const auto& f : facilities) {
        // The checks in the loop are the same for each facility, so a failure needs the class name
        // to show which one it came from.
        SCOPED_TRACE(std::string(f->GetClassDesc().Name()));
        EXPECT_EQ(f->FacilityLevel, 0u);
        EXPECT_FALSE(f->ActiveUpgrade);
        EXPECT_EQ(f->ActiveSubUpgradeIndex, 0);
        EXPECT_EQ(f->ActiveUpgradeStart, DateTime::MinValue());
        EXPECT_EQ(f->ActiveUpgradeEnd, DateTime::MinValue());
        EXPECT_FALSE(f->PreviousUpgradeFinishedActive);
        // The list must be absent, not merely empty: an empty array would be written out as [].
        EXPECT_FALSE(f->FinishedSubUpgradeIndices);
    }
}

TEST(ClubMessagesTest, FacilityWritesTheSharedMembersBeforeItsOwn) {
    ArenaFacilityData arena;
    // With all members requested, even null and false are written. This exposes the full order:
    // the seven shared members first, the arena's own name last.
    EXPECT_EQ(Written(arena, true),
              R"({"facilitylevel":0,"activeupgrade":false,"activesubupgradeindex":0,)"
              R"("activeupgradestart":)" ZERO_DATE R"(,"activeupgradeend":)" ZERO_DATE
              R"(,"previousupgradefinishedactive":false,"finishedsubupgradeindices":null,)"
              R"("arenaname":null})");
    AcademyFacilityData academy;
    // An array that is present but empty is not a default, so it is written as [] even when
    // defaults are left out. The absent list of finished sub-upgrades disappears from the same
    // text.
    academy.PickHistory = Vec<PickPtr>({});
    academy.FacilityLevel = 1;
    EXPECT_EQ(Written(academy), R"({"facilitylevel":1,"activeupgradestart":)" ZERO_DATE
                                R"(,"activeupgradeend":)" ZERO_DATE R"(,"pickhistory":[]})");
}

// ---- validation ----

TEST(ClubMessagesTest, ValidationTexts) {
    // The expected texts are compared literally, so they are shared here between the cases that
    // repeat them.
    const std::string trainedMin =
        "TrainingSessionSnapshot: 'this.TrainedPlayers' is less than minimum of 1, or is null";
    const std::string trainingCardsMin = "TrainRequest: 'this.TrainingCards' is less than minimum of 1, or is null";
    // The text names MatchEarningsBase although the object is a MatchEarnings, and the club's text
    // below does the same with ClubResponseBase. The tests must spell the base name.
    const std::string earnings = "MatchEarningsBase: 'this.";
    const std::string earningsTail = "' is less than minimum of 1, or is null";
    const std::string arenaName =
        "ArenaRenameRequest: 'this.NewArenaName' is less than minimum of 1, or is null";
    const std::string clubNull = "ClubResponseBase: 'this.";
    // Takes the arrays in the order capacity, revenue, tickets, which is also the order of the
    // expected texts. All three have the same type, so swapped arguments would compile.
    const auto earningsWith = [](Array<std::uint32_t> capacity, Array<std::uint32_t> revenue,
                                 Array<std::uint32_t> tickets) {
        return Made<MatchEarnings>([=](auto& m) {
            m.CapacityEarnedCash = capacity;
            m.RevenueEarnedCash = revenue;
            m.TicketsSold = tickets;
        });
    };
    // The single element is zero on purpose of the rule: the minimum of 1 applies to the number of
    // elements, not to their values.
    const auto one = Vec<std::uint32_t>({0});
    const auto none = Vec<std::uint32_t>({});
    // Starts from a club that passes and applies one change, so any text that appears comes from
    // that change alone.
    const auto clubWithout = [](std::function<void(ClubResponseBase&)> drop) {
        return Made<ClubResponse>([drop](auto& m) {
            ValidClub(m);
            drop(m);
        });
    };
    // Each case holds a name, an object and the complete list of texts in order; an empty list
    // means that the object passes. Absent trained players give two texts, the minimum and then
    // the null one, while an empty list gives just the first. The earnings arrays give a single
    // text in both situations.
    test_kit::messages::CheckRuleCases({
        // the trained players: the two-text rule
        {"trained players absent",
         Made<TrainingSessionSnapshot>([](auto&) {}),
         {trainedMin, "TrainingSessionSnapshot: 'this.TrainedPlayers' is null"}},
        {"trained players empty",
         Made<TrainingSessionSnapshot>([](auto& m) { m.TrainedPlayers = Vec<DevelopPtr>({}); }),
         {trainedMin}},
        {"trained players of absent elements",
         Made<TrainingSessionSnapshot>([](auto& m) {
             m.TrainedPlayers = Vec<DevelopPtr>({nullptr, nullptr});
         }),
         {}},
        {"each present trained player is validated",
         Made<TrainingSessionSnapshot>([](auto& m) {
             // The expected text names PlayerDevelopResponse, so validating a session goes on into
             // the players it holds.
             auto player = Develop("p1");
             player->Skills = Vec<std::shared_ptr<Player::Skill>>({});
             m.TrainedPlayers = Vec<DevelopPtr>({player, Develop("p2")});
         }),
         {"PlayerDevelopResponse: 'this.Skills' is null"}},
        // the earnings arrays
        {"earnings arrays absent",
         earningsWith(nullptr, nullptr, nullptr),
         {earnings + "CapacityEarnedCash" + earningsTail,
          earnings + "RevenueEarnedCash" + earningsTail, earnings + "TicketsSold" + earningsTail}},
        {"earnings arrays empty",
         earningsWith(none, none, none),
         {earnings + "CapacityEarnedCash" + earningsTail,
          earnings + "RevenueEarnedCash" + earningsTail, earnings + "TicketsSold" + earningsTail}},
        {"earnings revenue empty",
         earningsWith(one, none, one),
         {earnings + "RevenueEarnedCash" + earningsTail}},
        {"earnings of one element each", earningsWith(one, one, one), {}},
        // the histories
        {"training history absent", Made<TrainingFacilityData>([](auto&) {}), {}},
        {"training history with a missing session",
         Made<TrainingFacilityData>([](auto& m) {
             // The text contains the letters [i] literally, so it does not say which element was
             // missing.
             m.TrainingHistory = Vec<SessionPtr>({ValidSession(), nullptr});
         }),
         {"TrainingFacilityDataBase: 'this.TrainingHistory[i]' is null"}},
        {"training history with an invalid session",
         Made<TrainingFacilityData>([](auto& m) {
             // The invalid session comes first and contributes both of its own texts, and the
             // valid one after it adds nothing.
             m.TrainingHistory =
                 Vec<SessionPtr>({std::make_shared<TrainingSessionSnapshot>(), ValidSession()});
         }),
         {trainedMin, "TrainingSessionSnapshot: 'this.TrainedPlayers' is null"}},
        {"pick history with a missing pick",
         Made<AcademyFacilityData>([](auto& m) {
             // Two missing picks give the same text twice: checking goes on past the first
             // failure, and the present pick between them adds none.
             m.PickHistory = Vec<PickPtr>({nullptr, Pick(), nullptr});
         }),
         {"AcademyFacilityDataBase: 'this.PickHistory[i]' is null",
          "AcademyFacilityDataBase: 'this.PickHistory[i]' is null"}},
        {"train response with a missing session",
         Made<TrainResponse>([](auto& m) {
             // The missing session stands before a valid one and yields one text. A response whose
             // session list is absent altogether passes, as the next case shows.
             m.TrainingSessions = Vec<SessionPtr>({nullptr, ValidSession()});
         }),
         {"TrainResponse: 'this.TrainingSessions[i]' is null"}},
        {"train response without sessions", Made<TrainResponse>([](auto&) {}), {}},
        {"train response with an absent reward-track change",
         Made<TrainResponse>([](auto& m) { m.RewardTrackChanges = Vec<TrackChangePtr>({nullptr}); }),
         {}},
        // the training cards
        {"train request without cards", Made<TrainRequest>([](auto&) {}), {trainingCardsMin}},
        {"train request with no cards",
         Made<TrainRequest>([](auto& m) { m.TrainingCards = Vec<CardUsePtr>({}); }),
         {trainingCardsMin}},
        {"train request with a missing card",
         Made<TrainRequest>([](auto& m) { m.TrainingCards = Vec<CardUsePtr>({nullptr, CardUse()}); }),
         {"TrainRequest: 'this.TrainingCards[i]' is null"}},
        {"train request with an invalid card",
         Made<TrainRequest>([](auto& m) {
             // A card that is present is validated itself, so both texts name its class and not
             // TrainRequest.
             m.TrainingCards = Vec<CardUsePtr>({std::make_shared<InventoryItem::TrainingCardUseRequest>()});
         }),
         {"TrainingCardUseRequest: 'this.UserId' is less than minimum of 1, or is null",
          "TrainingCardUseRequest: 'this.TargetId' is less than minimum of 1, or is null"}},
        // the arena name
        {"arena name absent", Made<ArenaRenameRequest>([](auto&) {}), {arenaName}},
        {"arena name empty",
         Made<ArenaRenameRequest>([](auto& m) { m.NewArenaName = ""; }),
         {arenaName}},
        {"arena name of one character",
         Made<ArenaRenameRequest>([](auto& m) { m.NewArenaName = "A"; }),
         {}},
        // the club record
        {"club without facilities",
         Made<ClubResponse>([](auto&) {}),
         {clubNull + "ArenaFacility' is null", clubNull + "TrainingFacility' is null",
          clubNull + "AcademyFacility' is null", clubNull + "BoardroomFacility' is null",
          clubNull + "TransferFacility' is null"}},
        {"club without the arena",
         clubWithout([](auto& m) { m.ArenaFacility = nullptr; }),
         {clubNull + "ArenaFacility' is null"}},
        {"club without the training facility",
         clubWithout([](auto& m) { m.TrainingFacility = nullptr; }),
         {clubNull + "TrainingFacility' is null"}},
        {"club without the academy",
         clubWithout([](auto& m) { m.AcademyFacility = nullptr; }),
         {clubNull + "AcademyFacility' is null"}},
        {"club without the boardroom",
         clubWithout([](auto& m) { m.BoardroomFacility = nullptr; }),
         {clubNull + "BoardroomFacility' is null"}},
        {"club without the transfer facility",
         clubWithout([](auto& m) { m.TransferFacility = nullptr; }),
         {clubNull + "TransferFacility' is null"}},
        {"club with all five", clubWithout([](auto&) {}), {}},
        {"club validates its facilities",
         clubWithout([](auto& m) {
             // Both failures lie inside facilities and neither hides the other. The texts follow
             // the order of the facilities, training before academy.
             m.TrainingFacility->TrainingHistory = Vec<SessionPtr>({nullptr});
             m.AcademyFacility->PickHistory = Vec<PickPtr>({nullptr});
         }),
         {"TrainingFacilityDataBase: 'this.TrainingHistory[i]' is null",
          "AcademyFacilityDataBase: 'this.PickHistory[i]' is null"}},
        // classes without a failing rule
        {"feature unlock request with an empty unlock",
         Made<ClubFeatureUnlockRequest>(
             [](auto& m) { m.Facilities = std::make_shared<FacilityFeatureUnlockData>(); }),
         {}},
        {"upgrade request",
         Made<UpgradeFacilityRequest>([](auto& m) { m.SubUpgradeIndex = -1; }),
         {}},
        {"scout result", Made<ScoutResult>([](auto&) {}), {}},
    });
}

// Every request of the club's facilities checks all its members whatever its
// patch operations select.
TEST(ClubMessagesTest, PatchBehaviourOfEveryRequest) {
    // Only the arena rename and the train request have a rule that a new object fails, so those
    // two cases name the member concerned and its text. The others give no such member and expect
    // no texts.
    test_kit::messages::CheckPatchCases({
        {"UpgradeFacilityRequest",
         [] { return std::make_shared<UpgradeFacilityRequest>(); },
         false,
         "facility",
         std::nullopt,
         {},
         {}},
        {"FacilityLevelRequest",
         [] { return std::make_shared<FacilityLevelRequest>(); },
         false,
         "facilitylevel",
         std::nullopt,
         {},
         {}},
        {"ClubFeatureUnlockRequest",
         [] { return std::make_shared<ClubFeatureUnlockRequest>(); },
         false,
         "id",
         std::nullopt,
         {},
         {}},
        {"ArenaRenameRequest",
         [] { return std::make_shared<ArenaRenameRequest>(); },
         false,
         "id",
         "newarenaname",
         {"ArenaRenameRequest: 'this.NewArenaName' is less than minimum of 1, or is null"},
         {}},
        {"TrainRequest",
         [] { return std::make_shared<TrainRequest>(); },
         false,
         "id",
         "trainingcards",
         {"TrainRequest: 'this.TrainingCards' is less than minimum of 1, or is null"},
         {}},
        {"PickRequest",
         [] { return std::make_shared<PickRequest>(); },
         false,
         "playerid",
         std::nullopt,
         {},
         {}},
        {"ClubRequest",
         [] { return std::make_shared<ClubRequest>(); },
         false,
         "id",
         std::nullopt,
         {},
         {}},
    });
}

// ---- key maps ----

TEST(ClubMessagesTest, KeyMapsKnowTheirOwnKeysAndNameTheirClassOnRefusal) {
    // Each case gives both maps of a class with one key and its field name, so the translation is
    // checked in both directions.
    test_kit::messages::CheckKnownKeys({
        {&FacilityDataBaseBase::SerializationIdToFieldName,
         &FacilityDataBaseBase::FieldNameToSerializationId, "previousupgradefinishedactive",
         "PreviousUpgradeFinishedActive"},
        {&UpgradeFacilityRequest::SerializationIdToFieldName,
         &UpgradeFacilityRequest::FieldNameToSerializationId, "subupgradeindex", "SubUpgradeIndex"},
        {&ArenaFacilityData::SerializationIdToFieldName,
         &ArenaFacilityData::FieldNameToSerializationId, "arenaname", "ArenaName"},
        {&TrainingSessionSnapshot::SerializationIdToFieldName,
         &TrainingSessionSnapshot::FieldNameToSerializationId, "trainedplayers", "TrainedPlayers"},
        {&ClubResponse::SerializationIdToFieldName, &ClubResponse::FieldNameToSerializationId,
         "transferfacility", "TransferFacility"},
    });
    // A map knows only the keys its own class declares. "id" is written by the request but refused
    // here, "Facility" is a field name and not a key, and "facilitylevel" belongs to another
    // class.
    test_kit::messages::CheckRefusedIds("UpgradeFacilityRequest",
                                        &UpgradeFacilityRequest::SerializationIdToFieldName,
                                        {"id", "Facility", "facilitylevel"});
    // The look-up is reached through FacilityDataBase, but the refusal names FacilityDataBaseBase.
    // "facilitylevel" is refused because this direction expects the field name FacilityLevel.
    test_kit::messages::CheckRefusedFieldNames("FacilityDataBaseBase",
                                               &FacilityDataBase::FieldNameToSerializationId,
                                               {"facilitylevel", "ArenaName", "Identifier"});
    // The arena inherits its level and even writes it, yet its own map refuses the key. Callers
    // that need shared members have to ask the map of the facility base.
    test_kit::messages::CheckRefusedIds(
        "ArenaFacilityDataBase", &ArenaFacilityData::SerializationIdToFieldName, {"facilitylevel"});
    test_kit::messages::CheckRefusedIds(
        "ClubResponseBase", &ClubResponse::SerializationIdToFieldName, {"id", "ts", "arena"});
}

// ---- readers ----

TEST(ClubMessagesTest, ClubReaderCreatesTheConcreteFacilities) {
    // The input leaves out most members and the timestamps, which reading must accept. It sets at
    // least one member in each facility, so the checks below can tell that all five were filled.
    auto club = Deserializer::Deserialize<ClubResponse>(
        R"({"id":"c1","arenafacility":{"facilitylevel":3,"arenaname":"Old Ground"},)"
        R"("trainingfacility":{"activeupgrade":true,"traininghistory":[{"targettype":1,)"
        R"("trainedplayers":[{"id":"p1","skills":[{"t":2,"v":40.5}]},null]}]},)"
        R"("academyfacility":{"finishedsubupgradeindices":[0,2],"pickhistory":[{"playerid":"p9"}]},)"
        R"("boardroomfacility":{"facilitylevel":4},"transferfacility":{"activesubupgradeindex":-1}})");
    ASSERT_TRUE(club);
    EXPECT_EQ(club->Identifier, "c1");
    // Fatal, since everything after it reads through these five pointers.
    ASSERT_TRUE(club->ArenaFacility && club->TrainingFacility && club->AcademyFacility &&
                club->BoardroomFacility && club->TransferFacility);
    // Stored as base pointers, so the name in the loop must come from the object itself. A reader
    // that created only the shared base would fail here.
    const std::vector<std::pair<std::shared_ptr<FacilityDataBase>, std::string>> facilities = {
        {club->ArenaFacility, "ArenaFacilityData"},
        {club->TrainingFacility, "TrainingFacilityData"},
        {club->AcademyFacility, "AcademyFacilityData"},
        {club->BoardroomFacility, "BoardroomFacilityData"},
        {club->TransferFacility, "TransferFacilityData"}};
    for (const auto& [facility, name] : facilities) {
        EXPECT_EQ(facility->GetClassDesc().Name(), name);
    }
    EXPECT_EQ(club->ArenaFacility->FacilityLevel, 3u);
    EXPECT_EQ(club->ArenaFacility->ArenaName, "Old Ground");
    EXPECT_TRUE(club->TrainingFacility->ActiveUpgrade);
    // Guards the call to front() on the next line.
    ASSERT_TRUE(club->TrainingFacility->TrainingHistory);
    const auto& session = club->TrainingFacility->TrainingHistory->front();
    // The reverse of the writing rule: the number 1 in the text becomes the enumerator PLAYER.
    EXPECT_EQ(session->TargetType, IE::TrainingCardTargetType::PLAYER);
    // The null in the input has to survive as an element, so the size is 2 and not 1.
    ASSERT_TRUE(session->TrainedPlayers && session->TrainedPlayers->size() == 2);
    ASSERT_TRUE(session->TrainedPlayers->front() && session->TrainedPlayers->front()->Skills);
    // The short key "v" fills Value. 40.5 has an exact binary form, so comparing for equality is
    // sound.
    EXPECT_EQ(session->TrainedPlayers->front()->Skills->front()->Value, 40.5);
    EXPECT_FALSE(session->TrainedPlayers->back());
    EXPECT_EQ(*club->AcademyFacility->FinishedSubUpgradeIndices, (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(club->AcademyFacility->PickHistory->front()->PlayerId, "p9");
    EXPECT_EQ(club->BoardroomFacility->FacilityLevel, 4u);
    EXPECT_EQ(club->TransferFacility->ActiveSubUpgradeIndex, -1);
    // The club passes with a null trained player and with several members never set, in line with
    // the rules checked above: all five facilities are present and the one session has at least
    // one element.
    EXPECT_TRUE(club->Validate());
}

}  // namespace
}  // namespace Message::Services::Club

#undef TS
#undef ZERO_DATE
#undef DB_DEFAULT
#undef DB_RESPONSE_DEFAULT
#undef FACILITY_DEFAULT
#undef FACILITY_MEMBERS
#undef DEVELOP
#undef SESSION
#undef PICK
