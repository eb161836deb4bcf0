// The player record, contracts, records, creation, scouting, marketplace, the
// player request and the academy lists through the test kit's per-class
// checks, then their validation and wire edge cases.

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
#include "network/messages/player/academy_lists.h"
#include "network/messages/player/creation.h"
#include "network/messages/player/marketplace.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_records.h"
#include "network/messages/player/player_request.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/scouting.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/sample_dates.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::Player {
namespace {

using common::json::Deserializer;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using network::core::message::NetworkResponse;
using network::core::message::PatchOperation;
using network::core::message::PatchOperationSelection;
using test_kit::messages::Made;
using test_kit::messages::MayDay;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::Written;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;
namespace E = Enum::Services::Player;
using OperationType = PatchOperation::OperationType;
// Behaves as a nullable pointer to a list. Null stands for an absent list and differs from an
// empty one: the writer leaves out the first and writes [] for the second, and the validation
// cases below use both.
template <class T>
using Array = common::reflection::Array<T>;

// The row texts show the id at both ends, before and after the class's own members. The texts in
// WireEdgeCases show it once, so expectations cannot be copied from one place to the other.
#define DB_DEFAULT R"({"id":null,"id":null})"
// TS has to be a string literal, since it is joined to its neighbours by literal concatenation at
// compile time. The default texts of scouting responses with dates are spelled out in their rows
// instead, because the dates stand between the two ids.
#define RESPONSE_DEFAULT "{" TS R"(,"id":null,"id":null,)" TS "}"

// Builds a records block from (type, count) pairs, keeping their order and any duplicates. An
// empty pair list gives a block whose lists are present but empty.
std::shared_ptr<PlayerRecords> Block(std::uint32_t games, double rating,
                                     std::vector<std::pair<E::PlayerRecordType, std::uint32_t>> counts) {
    // Create() supplies the two lists. A plainly constructed PlayerRecords has none, as its text
    // {} in WireEdgeCases shows, and the push_back below would then go through a null list.
    auto block = PlayerRecords::Create();
    block->GamesActiveIn = games;
    block->RatingSum = rating;
    for (auto [type, count] : counts) {
        auto record = std::make_shared<PlayerRecord>();
        record->Type = type;
        record->Count = count;
        block->Records->push_back(record);
    }
    return block;
}

// A group that passes validation: the rules of PlayerRecordsGroup report a missing league block
// and a missing challenge block separately, so both are set. League, season and group number stay
// unset, which no rule objects to.
std::shared_ptr<PlayerRecordsGroup> Group() {
    auto group = std::make_shared<PlayerRecordsGroup>();
    group->RecordsLeague = PlayerRecords::Create();
    group->RecordsChallenge = PlayerRecords::Create();
    return group;
}

// Neither orders nor checks its bounds. Whole values are written without a fraction, so Range(50,
// 70) becomes {"min":50,"max":70}.
std::shared_ptr<Message::Shared::RangeFloat> Range(float min, float max) {
    auto range = std::make_shared<Message::Shared::RangeFloat>();
    range->Min = min;
    range->Max = max;
    return range;
}

// A player record that passes validation.
void ValidRecord(PlayerResponse& m) {
    // These four members are the ones the "fresh record" case reports as null. The remaining
    // members may keep their defaults, since a jersey number of 0 and an energy of 0 lie inside
    // their ranges. A new required member of the record has to be set here too, or the cases built
    // on this helper gain an extra text.
    m.Records = PlayerRecords::Create();
    m.SeasonRecords = Vec<std::shared_ptr<PlayerRecordsGroup>>({});
    m.Skills = Vec<std::shared_ptr<Skill>>({});
    m.Analysis = std::make_shared<AnalysisData>();
}

// Gives one row per message class: its name, a function that fills a fresh message, the text of
// the untouched message and the text of the filled one. The second template argument goes with the
// shape of the default text: plain content and plain requests without dates start from {},
// database requests carry the id, and responses carry the TS pieces. Members left at null, zero or
// false do not appear, while the id of a database message and dates are written even when unset.
std::vector<MessageRow> PlayerMessagesIIRows() {
    using NMC = NetworkMessageContent;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    std::vector<MessageRow> rows;
    // ---- contracts ----
    rows.push_back(Row<PlayerContract, NMC>(
        "PlayerContract",
        [](auto& m) {
            m.ContractType = E::PlayerContractType::LOAN;
            m.Owner = "team";
            // Negative on purpose: the sign has to survive the writer. The contract has no range
            // rule that objects to it in the cases below.
            m.Cost = -5;
            m.StartTime = MayDay(1);
            // MayDay puts its argument into the third and fourth digits of the date text, so day 1
            // gives 05012025083000250 and day 11 gives 05112025083000250. Using two different days
            // makes a swap of start and end visible.
            m.EndTime = MayDay(11);
            m.IsRetiring = true;
            m.HasSentEndingNotification = true;
            m.TransferAuction = "a1";
            // An empty text that is set is still written, as "transferloan":"", while an unset one
            // would be left out. PlayerContract::HasTransferLoanListing treats the two alike, so
            // the difference exists on the wire and not in the contract's rules.
            m.TransferLoan = "";
        },
        R"({"starttime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE "}",
        R"({"contracttype":4,"owner":"team","cost":-5,"starttime":"05012025083000250","endtime":"05112025083000250",)"
        R"("isretiring":true,"hassentendingnotification":true,"transferauction":"a1","transferloan":""})"));
    // ---- records ----
    rows.push_back(WithPair(Row<PlayerRecord, NMC>(
                                "PlayerRecord",
                                [](auto& m) {
                                    m.Type = E::PlayerRecordType::SHOT_SUCCESS;
                                    // Fits an unsigned 32-bit count but not a signed one, whose
                                    // maximum is 2147483647. Passing through a signed value would
                                    // turn it into -294967296 on the usual platforms, and the
                                    // expected text would no longer match.
                                    m.Count = 4000000000u;
                                },
                                "{}", R"({"t":116,"c":4000000000})"),
                            &PlayerRecord::Type, &PlayerRecord::Count, E::PlayerRecordType::ASSIST_MADE, 2u));
    rows.push_back(Row<PlayerRecords, NMC>(
        "PlayerRecords",
        [](auto& m) {
            m.GamesActiveIn = 3;
            auto time = std::make_shared<FormationSlotTime>();
            // Enums are written as numbers, and GOALKEEPER differs between the enums used in these
            // rows: 124 as a FormationSlot here, 14 as a SidedPlayingPosition and 10 as a
            // PlayingPosition. A member moved to another of these enums keeps compiling with the
            // same name but changes its wire value.
            time->Slot = E::FormationSlot::GOALKEEPER;
            time->Time = 90;
            m.FormationSlotTimes = Vec<std::shared_ptr<FormationSlotTime>>({time});
            m.RatingSum = 21.5;
            // Takes just the list. The zero games and zero rating of the temporary block go away
            // with it, so the 3 and 21.5 set above are what gets written.
            m.Records = Block(0, 0, {{E::PlayerRecordType::YELLOW_CARD, 1}})->Records;
        },
        "{}", R"({"gai":3,"fst":[{"slot":124,"time":90}],"rat":21.5,"rec":[{"t":104,"c":1}]})"));
    rows.push_back(Row<PlayerRecordsGroup, NMC>(
        "PlayerRecordsGroup",
        [](auto& m) {
            m.LeagueId = "l1";
            m.Season = 4;
            m.Group = -1;
            // The two ways of making a block stand side by side here: the plain one has null lists
            // and becomes {}, the one from Create() has empty lists and becomes
            // {"fst":[],"rec":[]}.
            m.RecordsLeague = std::make_shared<PlayerRecords>();
            m.RecordsChallenge = PlayerRecords::Create();
        },
        "{}", R"({"lid":"l1","season":4,"group":-1,"recordsleague":{},"recordschallenge":{"fst":[],"rec":[]}})"));
    rows.push_back(Row<PlayerRatingHistoryEntry, NMC>(
        "PlayerRatingHistoryEntry",
        [](auto& m) {
            m.MatchId = "m1";
            m.Rating = 7.5;
            m.Slot = E::FormationSlot::BENCH;
        },
        "{}", R"({"matchid":"m1","rating":7.5,"slot":1})"));
    // The template arguments name the two member types because the pair values are null: a bare
    // nullptr has its own type, std::nullptr_t, and says nothing of the record or the list it
    // stands for.
    rows.push_back(WithPair<PlayerSeasonRecordsRequest, std::shared_ptr<PlayerRecordsGroup>,
                            Array<std::shared_ptr<PlayerRecordsGroup>>>(
        Row<PlayerSeasonRecordsRequest, NDR>(
            "PlayerSeasonRecordsRequest",
            [](auto& m) {
                m.Identifier = "p1";
                m.Records = std::make_shared<PlayerRecordsGroup>();
                // A null element is written as null and keeps its place in the list. A row tests
                // the wire form, so its content need not be valid: PatchOrWholeRequests has the
                // same null group refused by the rules.
                m.RecordsHistory = Vec<std::shared_ptr<PlayerRecordsGroup>>({nullptr});
            },
            DB_DEFAULT, R"({"id":"p1","records":{},"recordshistory":[null],"id":"p1"})"),
        &PlayerSeasonRecordsRequest::Records, &PlayerSeasonRecordsRequest::RecordsHistory, nullptr, nullptr));
    rows.push_back(WithPair<PlayerSeasonRecordsResponse, std::shared_ptr<PlayerRecordsGroup>,
                            Array<std::shared_ptr<PlayerRecordsGroup>>>(
        Row<PlayerSeasonRecordsResponse, NDS>(
            "PlayerSeasonRecordsResponse",
            [](auto& m) {
                m.Identifier = "p1";
                // The list is empty but set, so it appears as [], while Records stays null and has
                // no key in the text. The same difference decides validation, where a null history
                // is reported.
                m.RecordsHistory = Vec<std::shared_ptr<PlayerRecordsGroup>>({});
            },
            RESPONSE_DEFAULT, "{" TS R"(,"id":"p1","recordshistory":[],"id":"p1",)" TS "}"),
        &PlayerSeasonRecordsResponse::Records, &PlayerSeasonRecordsResponse::RecordsHistory, Group(), nullptr));
    // Derives from the plain request and not from the database one, so neither text has an id.
    // LeagueId goes out under the short key lid, as it does in PlayerRecordsGroup.
    rows.push_back(Row<SeasonRecordsLeaderboardRequest, NetworkRequest>(
        "SeasonRecordsLeaderboardRequest",
        [](auto& m) {
            m.LeagueId = "l1";
            m.Season = 2;
            m.Group = 3;
            m.LeaderboardType = E::SeasonRecordsLeaderboardType::ASSISTS;
            m.EntryCount = 5;
            m.AlwaysIncludeTies = true;
        },
        "{}", R"({"lid":"l1","season":2,"group":3,"leaderboardtype":3,"entrycount":5,"alwaysincludeties":true})"));
    // ---- the player record ----
    rows.push_back(Row<PlayerResponse, NDS>(
        "PlayerResponse",
        [](auto& m) {
            m.Identifier = "p1";
            m.Owner = "team";
            m.Age = 21;
            // The fractions in these rows, such as 0.5, 0.25, 7.5 and 21.5, are exact in binary,
            // so the expected text does not depend on how a writer rounds its last digits.
            m.Energy = 0.5;
            m.Records = PlayerRecords::Create();
            m.SeasonRecords = Vec<std::shared_ptr<PlayerRecordsGroup>>({Group()});
            m.JerseyNumber = 7;
            // An untouched contract is not empty on the wire: its two dates are written as
            // ZERO_DATE inside the nested object. A null contract would have no key at all.
            m.Contract = std::make_shared<PlayerContract>();
            // Above the signed 32-bit maximum of 2147483647, so narrowing the value to a signed
            // type would show in the text.
            m.PlayerValue = 3000000000u;
            m.Skills = Vec<std::shared_ptr<Skill>>({});
            m.Analysis = std::make_shared<AnalysisData>();
            m.MatchesLeft = -1;
        },
        RESPONSE_DEFAULT,
        "{" TS R"(,"id":"p1","owner":"team","age":21,"energy":0.5,"records":{"fst":[],"rec":[]},)"
        R"("seasonrecords":[{"recordsleague":{"fst":[],"rec":[]},"recordschallenge":{"fst":[],"rec":[]}}],"jnum":7,)"
        R"("contract":{"starttime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE R"(},"playervalue":3000000000,)"
        R"("skills":[],"analysis":{},"matchesleft":-1,"id":"p1",)" TS "}"));
    // ---- creation ----
    rows.push_back(Row<PlayerCreateRequest, NDR>(
        "PlayerCreateRequest",
        [](auto& m) {
            m.Identifier = "p1";
            m.Age = 17;
            m.NationalityNoRandom = true;
            // Some keys are abbreviations and not the lower-cased field name: JerseyNumber becomes
            // jnum and SpecialFormationSlots becomes sfslots, while SkillStart becomes skillstart.
            // Renaming a field therefore does not tell what its key should be.
            m.JerseyNumber = 99;
            m.SpecialFormationSlots = Vec<E::SpecialFormationSlot>({E::SpecialFormationSlot::PENALTY_TAKER});
            // The recruit data is left untouched, yet it contributes two zero dates, starttime and
            // expirationtime, to the text of the request around it.
            m.AcademyRecruit = std::make_shared<AcademyRecruitData>();
            m.SkillStart = 40;
            m.SkillPotentialForceMainRole = true;
            m.CreateExternal = true;
        },
        DB_DEFAULT,
        R"({"id":"p1","age":17,"nationalitynorandom":true,"jnum":99,"sfslots":[2],"academyrecruit":{"starttime":)" ZERO_DATE
        R"(,"expirationtime":)" ZERO_DATE R"(},"skillstart":40,"skillpotentialforcemainrole":true,"createexternal":true,"id":"p1"})"));
    // The identifier is left unset here, and the filled text still has "id":null at both ends.
    // Among the request's own members, by contrast, unset ones are simply missing.
    rows.push_back(WithPair(Row<PlayerGenerateRequest, NDR>(
                                "PlayerGenerateRequest",
                                [](auto& m) {
                                    m.SkillMin = 40;
                                    m.SkillMax = 60;
                                },
                                DB_DEFAULT, R"({"id":null,"skillmin":40,"skillmax":60,"id":null})"),
                            &PlayerGenerateRequest::SkillMin, &PlayerGenerateRequest::SkillMax, 1u, 2u));
    rows.push_back(Row<EventPlayerDefinition, NMC>(
        "EventPlayerDefinition",
        [](auto& m) {
            m.Identifier = "legend";
            // An untouched link is written as {}. Leaving the pointer null would drop the key, and
            // the rules of EventPlayerDefinition report a null name or description.
            m.Name = std::make_shared<Message::Shared::TranslationLink>();
            m.Description = std::make_shared<Message::Shared::TranslationLink>();
        },
        "{}", R"({"identifier":"legend","name":{},"description":{}})"));
    rows.push_back(WithPair(Row<NationalityRegionSettings, NMC>(
                                "NationalityRegionSettings",
                                [](auto& m) {
                                    m.Identifier = "europe";
                                    // Written as 1. The level a fresh region starts with is left
                                    // out, as the "world" region in WireEdgeCases shows, so a
                                    // reader has to supply that default itself.
                                    m.Level = E::NationalityRegionLevel::MULTIPLE_NATIONALITIES;
                                },
                                "{}", R"({"identifier":"europe","level":1})"),
                            &NationalityRegionSettings::Identifier, &NationalityRegionSettings::Level, Text("x"),
                            E::NationalityRegionLevel::SINGLE_NATIONALITY));
    // ---- marketplace ----
    rows.push_back(Row<PlayerAuctionValues, NDS>(
        "PlayerAuctionValues",
        [](auto& m) {
            m.Identifier = "p1";
            m.LastName = "Ng";
            // The cast picks a value by its number, so the expected text does not depend on the
            // name of any nationality. The key is nation here, whereas PlayerNameAliasRequest
            // below writes its own Nationality under nationality.
            m.Nationality = static_cast<E::Nationality>(3);
            m.GoodPlayingPositions = Vec<E::SidedPlayingPosition>({E::SidedPlayingPosition::GOALKEEPER});
            m.PlayingPositionSorting = -2;
            // An unset skill goes out as null and is also accepted by validation, in contrast to a
            // null list of skills, which is reported.
            m.Skills = Vec<std::shared_ptr<Skill>>({nullptr});
            m.AverageSkill = 55.5;
            m.PotentialSkill = Range(50, 70);
            // A slot without claim data and with its default skill threshold becomes {}. The
            // threshold is not written, so the text alone does not show what the slot needs to
            // unlock.
            m.SpecialAbilities = Vec<std::shared_ptr<SpecialAbilityData>>({std::make_shared<SpecialAbilityData>()});
        },
        RESPONSE_DEFAULT,
        "{" TS R"(,"id":"p1","lastname":"Ng","nation":3,"gpps":[14],"pps":-2,"skills":[null],"averageskill":55.5,)"
        R"("potentialskill":{"min":50,"max":70},"sas":[{}],"id":"p1",)" TS "}"));
    rows.push_back(Row<PlayerMarketplace, NDS>(
        "PlayerMarketplace",
        [](auto& m) {
            m.Identifier = "p1";
            m.ExternalId = "x1";
            m.MatchesLeft = 3;
            // This field and price begin with a small letter, unlike the members around them. The
            // key is fully lower-case, and KeyMapsKnowTheirKeys checks that the field name itself
            // keeps its inner capitals.
            m.itemTypeId = "card";
            m.price = 1.25;
        },
        RESPONSE_DEFAULT,
        "{" TS R"(,"id":"p1","externalid":"x1","matchesleft":3,"itemtypeid":"card","price":1.25,"id":"p1",)" TS "}"));
    rows.push_back(Row<PlayerNameAliasRequest, NetworkRequest>(
        "PlayerNameAliasRequest",
        [](auto& m) {
            m.Nationality = static_cast<E::Nationality>(2);
            m.NameType = E::PlayerNameType::LAST_NAME;
            // The elements are optional texts. An unset one is written as null and not skipped, so
            // the names after it would keep their positions.
            m.Names = Vec<Text>({"Smith", std::nullopt});
        },
        "{}", R"({"nationality":2,"nametype":1,"names":["Smith",null]})"));
    // A plain response has no id: its default text is just the two TS pieces with a comma between
    // them, which is why RESPONSE_DEFAULT does not fit here.
    rows.push_back(Row<PlayerNameAliasResponse, NetworkResponse>(
        "PlayerNameAliasResponse",
        [](auto& m) { m.Aliases = Vec<Text>({"Smyth"}); },
        "{" TS "," TS "}", "{" TS R"(,"aliases":["Smyth"],)" TS "}"));
    rows.push_back(Row<RenewPlayerRequest, NDR>(
        "RenewPlayerRequest",
        [](auto& m) {
            m.Identifier = "p1";
            m.DurationSeasons = 2;
        },
        DB_DEFAULT, R"({"id":"p1","durationseasons":2,"id":"p1"})"));
    // ---- scouting ----
    rows.push_back(Row<PlayerScoutCreateRequest, NDR>(
        "PlayerScoutCreateRequest",
        [](auto& m) {
            m.Owner = "team";
            // A region without identifier is enough for the wire form {}. The same region is
            // refused by validation, where the text comes from NationalityRegionSettings and not
            // from the request holding it.
            m.Region = std::make_shared<NationalityRegionSettings>();
            m.PlayingPositions = Vec<E::SidedPlayingPosition>({E::SidedPlayingPosition::CENTER_BACK});
        },
        DB_DEFAULT, R"({"id":null,"owner":"team","region":{},"playingpositions":[9],"id":null})"));
    rows.push_back(Row<PlayerScoutResponse, NDS>(
        "PlayerScoutResponse",
        [](auto& m) {
            m.Identifier = "s1";
            m.ScoutedPlayers = 3;
            m.StartTime = MayDay(1);
            // The field is spelled Endtime here, while the contract has EndTime. Both lower-case
            // to endtime, so the spelling matters to field-name lookups and to C++ code but not to
            // the key on the wire.
            m.Endtime = MayDay(2);
        },
        "{" TS R"(,"id":null,"starttime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE R"(,"id":null,)" TS "}",
        "{" TS R"(,"id":"s1","scoutedplayers":3,"starttime":"05012025083000250","endtime":"05022025083000250","id":"s1",)" TS
        "}"));
    rows.push_back(Row<PlayerScoutReservationData, NMC>(
        "PlayerScoutReservationData",
        [](auto& m) {
            m.UserId = "u1";
            // The date keeps its key even in an untouched reservation, so the default text of this
            // class is not {}. The coins and days are left out there because they are 0.
            m.ReservationEndtime = MayDay(3);
            m.ContractCostCoins = 10;
            m.ContractDurationDays = 28;
        },
        R"({"reservationendtime":)" ZERO_DATE "}",
        R"({"userid":"u1","reservationendtime":"05032025083000250","contractcostcoins":10,"contractdurationdays":28})"));
    rows.push_back(Row<ScoutablePlayerResponse, NDS>(
        "ScoutablePlayerResponse",
        [](auto& m) {
            m.Identifier = "p1";
            // The nested reservation is untouched and still shows its zero date. With no
            // reservation at all the key disappears, which is how the text tells a reserved player
            // from an unreserved one.
            m.Reservation = std::make_shared<PlayerScoutReservationData>();
        },
        RESPONSE_DEFAULT,
        "{" TS R"(,"id":"p1","reservation":{"reservationendtime":)" ZERO_DATE R"(},"id":"p1",)" TS "}"));
    rows.push_back(Row<SignedScoutResultResponse, NDS>(
        "SignedScoutResultResponse",
        [](auto& m) {
            m.SignTime = MayDay(4);
            m.Cost = 7;
        },
        "{" TS R"(,"id":null,"signtime":)" ZERO_DATE R"(,"id":null,)" TS "}",
        "{" TS R"(,"id":null,"signtime":"05042025083000250","cost":7,"id":null,)" TS "}"));
    rows.push_back(Row<ScoutablePlayersGenerateRequest, NetworkRequest>(
        "ScoutablePlayersGenerateRequest",
        [](auto& m) {
            // Seven different numbers, one per member, so that two members written under each
            // other's keys cannot cancel out. With equal values a swap of minimum and maximum
            // would go unseen.
            m.StartingSkillMin = 1;
            m.StartingSkillMax = 2;
            m.PotentialSkillMin = 3;
            m.PotentialSkillMax = 4;
            m.LowestJerseyNumber = 5;
            m.HighestJerseyNumber = 6;
            m.NumberOfPlayers = 7;
        },
        "{}",
        R"({"startingskillmin":1,"startingskillmax":2,"potentialskillmin":3,"potentialskillmax":4,)"
        R"("lowestjerseynumber":5,"highestjerseynumber":6,"numberofplayers":7})"));
    // The pair mixes a date and a floating-point skill. The value is written 2.0 and not 2, which
    // gives it the type double; in the other pairs the suffix u or the enum name plays that part.
    rows.push_back(WithPair(Row<ScoutablePlayerVersion, NMC>(
                                "ScoutablePlayerVersion",
                                [](auto& m) {
                                    m.StartTime = MayDay(5);
                                    m.Skill = 61.5;
                                },
                                R"({"starttime":)" ZERO_DATE "}", R"({"starttime":"05052025083000250","skill":61.5})"),
                            &ScoutablePlayerVersion::StartTime, &ScoutablePlayerVersion::Skill, MayDay(6), 2.0));
    // ---- the player request ----
    rows.push_back(Row<PlayerRequest, NDR>(
        "PlayerRequest",
        [](auto& m) {
            // The operation names a member by its wire key, energy, and not by its field name. The
            // operation list shows up at both ends of the text in mirrored order: patchops then id
            // in front, id then patchops at the back.
            m.AddPatchOperationSet({"energy"});
            m.Identifier = "p1";
            m.Energy = 0.25;
            // Neither this list nor the position below is named by the operation, yet both are
            // written. Writing does not filter members by the patch list; the operation's effect
            // on validation is tested in PatchOrWholeRequests.
            m.RatingHistory = Vec<std::shared_ptr<PlayerRatingHistoryEntry>>({});
            m.MainPlayingPosition = E::PlayingPosition::GOALKEEPER;
        },
        DB_DEFAULT,
        R"({"patchops":[{"o":1,"s":{"n":"energy","i":null,"s":null}}],"id":"p1","energy":0.25,"ratinghistory":[],"mpps":10,)"
        R"("id":"p1","patchops":[{"o":1,"s":{"n":"energy","i":null,"s":null}}]})"));
    // ---- academy lists ----
    rows.push_back(Row<RecruitableAcademyPlayerListRequest, NDR>(
        "RecruitableAcademyPlayerListRequest",
        [](auto& m) {
            m.Identifier = "club";
            // Not 0, because index 0 is the default and would be left out of the text, as the
            // "list 0" case in WireEdgeCases shows.
            m.ListIndex = 2;
        },
        DB_DEFAULT, R"({"id":"club","listindex":2,"id":"club"})"));
    rows.push_back(Row<RecruitableAcademyPlayerListResponse, NDS>(
        "RecruitableAcademyPlayerListResponse",
        [](auto& m) {
            m.Identifier = "club";
            m.ListIndex = 1;
            // A response inside a response repeats the whole scheme: the nested player brings its
            // own TS pieces and its own doubled id. The player is not valid here, since its
            // records, skills and analysis are null.
            auto player = std::make_shared<PlayerResponse>();
            player->Identifier = "r1";
            m.Players = Vec<std::shared_ptr<PlayerResponse>>({player});
        },
        RESPONSE_DEFAULT,
        "{" TS R"(,"id":"club","listindex":1,"players":[{)" TS R"(,"id":"r1","id":"r1",)" TS R"(}],"id":"club",)" TS "}"));
    return rows;
}

// Adds nothing to the kit's fixture except a name of its own, which keeps these rows in a separate
// suite. TEST_P and INSTANTIATE_TEST_SUITE_P below have to use this same name to find each other.
class PlayerMessageIIRowTest : public test_kit::messages::MessageRowTest {};

// Runs once per row, so a failure in one message class does not hide the results of the others.
TEST_P(PlayerMessageIIRowTest, FollowsTheContract) { test_kit::messages::CheckMessageClass(GetParam()); }

// The row's name becomes the suffix of the test name. GoogleTest accepts only letters, digits and
// underscores there and wants each name once, so a second row for the same class needs a different
// name.
INSTANTIATE_TEST_SUITE_P(PlayerMessagesII, PlayerMessageIIRowTest, ::testing::ValuesIn(PlayerMessagesIIRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

TEST(PlayerMessagesIITest, RulesReportTheirTexts) {
    // Each text starts with the class that declares the rule, which for a PlayerResponse is
    // PlayerResponseBase. The [i] in the element texts is literal and not an index, so two bad
    // elements give the same text twice. Changing the wording or the declaring class breaks these
    // comparisons.
    const std::string recordsNull = "PlayerResponseBase: 'this.Records' is null";
    const std::string seasonNull = "PlayerResponseBase: 'this.SeasonRecords' is null";
    const std::string seasonElement = "PlayerResponseBase: 'this.SeasonRecords[i]' is null";
    const std::string skillsNull = "PlayerResponseBase: 'this.Skills' is null";
    const std::string analysisNull = "PlayerResponseBase: 'this.Analysis' is null";
    const std::string jersey = "PlayerResponseBase: 'this.JerseyNumber' is outside range of 0 to 99, or is null";
    const std::string energy = "PlayerResponseBase: 'this.Energy' is outside range of 0 to 1, or is null";
    const std::string auctionJersey = "PlayerAuctionValues: 'this.JerseyNumber' is outside range of 0 to 99, or is null";
    const std::string listMin = "RecruitableAcademyPlayerListResponse: 'this.Players' is less than minimum of 1, or is null";
    const std::string listElement = "RecruitableAcademyPlayerListResponse: 'this.Players[i]' is null";
    // Starts from a valid record and then applies the change, so the texts of a case come from
    // that change alone. The function is captured by value, so the inner lambda does not depend on
    // the lifetime of the helper's parameter.
    auto record = [](std::function<void(PlayerResponse&)> change) {
        return Made<PlayerResponse>([change](auto& m) {
            ValidRecord(m);
            change(m);
        });
    };
    // Sets the two members an untouched PlayerAuctionValues is reported for, skills and potential
    // skill. The change runs last and can therefore replace them, as the case with unset skills
    // does.
    auto auction = [](std::function<void(PlayerAuctionValues&)> change) {
        return Made<PlayerAuctionValues>([change](auto& m) {
            m.Skills = Vec<std::shared_ptr<Skill>>({});
            m.PotentialSkill = Range(1, 2);
            change(m);
        });
    };
    // Passes the list on as it is, null included, so the absent and the empty list can be
    // compared. Both give the same minimum text.
    auto list = [](Array<std::shared_ptr<PlayerResponse>> players) {
        return Made<RecruitableAcademyPlayerListResponse>([players](auto& m) { m.Players = players; });
    };
    // Makes a new player on each call, because a list element is a shared pointer and not a value.
    auto validPlayer = [] {
        auto player = std::make_shared<PlayerResponse>();
        ValidRecord(*player);
        return player;
    };
    // Each case holds a label, a message and the texts expected from it; an empty list of texts
    // means the message passes. Ranges are tested at their edges: jersey 99 passes while 100 and
    // -1 do not, and energy 1 passes while 1.0001 does not.
    test_kit::messages::CheckRuleCases({
        // the player record
        {"fresh record", Made<PlayerResponse>([](auto&) {}), {recordsNull, seasonNull, skillsNull, analysisNull}},
        {"valid record", record([](auto&) {}), {}},
        {"jersey 99", record([](auto& m) { m.JerseyNumber = 99; }), {}},
        {"jersey 100", record([](auto& m) { m.JerseyNumber = 100; }), {jersey}},
        {"jersey -1", record([](auto& m) { m.JerseyNumber = -1; }), {jersey}},
        {"energy 1", record([](auto& m) { m.Energy = 1; }), {}},
        {"energy 1.0001", record([](auto& m) { m.Energy = 1.0001; }), {energy}},
        {"two null season groups", record([](auto& m) {
             // Two null groups give two texts, so checking goes on after the first bad element.
             m.SeasonRecords = Vec<std::shared_ptr<PlayerRecordsGroup>>({nullptr, nullptr});
         }),
         {seasonElement, seasonElement}},
        {"a season group without its blocks", record([](auto& m) {
             // The group exists, so the element rule is satisfied, and the check then continues
             // inside it. The texts name PlayerRecordsGroup and give no hint of the season list
             // they were reached through.
             m.SeasonRecords = Vec<std::shared_ptr<PlayerRecordsGroup>>({std::make_shared<PlayerRecordsGroup>()});
         }),
         {"PlayerRecordsGroup: 'this.RecordsLeague' is null", "PlayerRecordsGroup: 'this.RecordsChallenge' is null"}},
        {"a null skill", record([](auto& m) { m.Skills->push_back(nullptr); }), {}},
        {"a null status effect", record([](auto& m) {
             // One of the two elements is null and one is untouched. A single text comes back,
             // which shows that an untouched status effect passes its own rules.
             m.StatusEffects = Vec<std::shared_ptr<StatusEffectData>>({nullptr, std::make_shared<StatusEffectData>()});
         }),
         {"PlayerResponseBase: 'this.StatusEffects[i]' is null"}},
        {"measures and salary", record([](auto& m) {
             // Five members break their rules at once and five texts are expected: a failing rule
             // does not end the check. Energy and jersey number keep their valid defaults and stay
             // silent.
             m.Age = -1;
             m.Height = -1;
             m.Weight = -1;
             m.Morale = -0.5;
             m.DailySalary = -1;
         }),
         {"PlayerResponseBase: 'this.Age' is less than minimum of 0, or is null",
          "PlayerResponseBase: 'this.Height' is less than minimum of 0, or is null",
          "PlayerResponseBase: 'this.Weight' is less than minimum of 0, or is null",
          "PlayerResponseBase: 'this.Morale' is outside range of 0 to 1, or is null",
          "PlayerResponseBase: 'this.DailySalary' is less than minimum of 0, or is null"}},
        {"a bad skill and a bad ability slot", record([](auto& m) {
             // Both faults lie in nested messages, so the texts carry the nested classes' names.
             // The skill's maximum of 100 is one above its limit. The null slot in the list is
             // passed over, unlike a null season group or status effect, and the claim is reported
             // for its missing ability.
             auto skill = std::make_shared<Skill>();
             skill->Maximum = 100;
             m.Skills->push_back(skill);
             auto slot = std::make_shared<SpecialAbilityData>();
             slot->ClaimData = std::make_shared<SpecialAbilityClaimData>();
             m.SpecialAbilities = Vec<std::shared_ptr<SpecialAbilityData>>({nullptr, slot});
         }),
         {"SkillBase: 'this.Maximum' is outside range of 0 to 99, or is null",
          "SpecialAbilityClaimData: 'this.ClaimedAbility' is null"}},
        // records
        {"season group without challenge", Made<PlayerRecordsGroup>([](auto& m) {
             // Setting just the league block leaves one text, which shows that the two blocks are
             // checked independently.
             m.RecordsLeague = PlayerRecords::Create();
         }),
         {"PlayerRecordsGroup: 'this.RecordsChallenge' is null"}},
        {"records with null lists' elements", Made<PlayerRecords>([](auto& m) {
             // Null elements in these two lists are accepted, in contrast to the season groups
             // above. Code that walks the lists has to expect null entries even after a successful
             // validation.
             m.Records = Vec<std::shared_ptr<PlayerRecord>>({nullptr});
             m.FormationSlotTimes = Vec<std::shared_ptr<FormationSlotTime>>({nullptr});
         }),
         {}},
        {"season records response empty", Made<PlayerSeasonRecordsResponse>([](auto&) {}),
         {"PlayerSeasonRecordsResponse: 'this.Records' is null",
          "PlayerSeasonRecordsResponse: 'this.RecordsHistory' is null"}},
        {"season records response with a null group", Made<PlayerSeasonRecordsResponse>([](auto& m) {
             // A complete group keeps the rule on Records quiet, so the one text left belongs to
             // the null element of the history.
             m.Records = Group();
             m.RecordsHistory = Vec<std::shared_ptr<PlayerRecordsGroup>>({nullptr});
         }),
         {"PlayerSeasonRecordsResponse: 'this.RecordsHistory[i]' is null"}},
        // creation
        {"default create request", Made<PlayerCreateRequest>([](auto&) {}), {}},
        {"create request skills", Made<PlayerCreateRequest>([](auto& m) {
             // One value above the range and one below it, each reported under its own member. An
             // untouched create request passes, since 0 lies inside the range.
             m.SkillStart = 100;
             m.SkillPotential = -1;
         }),
         {"PlayerCreateRequest: 'this.SkillStart' is outside range of 0 to 99, or is null",
          "PlayerCreateRequest: 'this.SkillPotential' is outside range of 0 to 99, or is null"}},
        {"create request start 99, age, jersey", Made<PlayerCreateRequest>([](auto& m) {
             // 99 is the last accepted skill and yields no text; age and jersey number account for
             // both. The untouched contract with its zero dates is accepted as well.
             m.SkillStart = 99;
             m.Age = -1;
             m.JerseyNumber = 100;
             m.Contract = std::make_shared<PlayerContract>();
         }),
         {"PlayerCreateRequest: 'this.Age' is less than minimum of 0, or is null",
          "PlayerCreateRequest: 'this.JerseyNumber' is outside range of 0 to 99, or is null"}},
        {"default event player", Made<EventPlayerDefinition>([](auto&) {}),
         {"EventPlayerDefinition: 'this.Identifier' is less than minimum of 1, or is null",
          "EventPlayerDefinition: 'this.Name' is null", "EventPlayerDefinition: 'this.Description' is null"}},
        {"region with an empty identifier", Made<NationalityRegionSettings>([](auto& m) { m.Identifier = ""; }),
         {"NationalityRegionSettings: 'this.Identifier' is less than minimum of 1, or is null"}},
        {"default generate request", Made<PlayerGenerateRequest>([](auto&) {}), {}},
        // scouting
        {"default scout", Made<PlayerScoutResponse>([](auto&) {}),
         {"PlayerScoutResponse: 'this.Region' is null",
          "PlayerScoutResponse: 'this.PlayingPositions' is less than minimum of 1, or is null",
          "PlayerScoutResponse: 'this.ScoutedPlayers' is less than minimum of 1, or is null"}},
        {"scout with a region without identifier and no positions", Made<PlayerScoutCreateRequest>([](auto& m) {
             // The nested region is reported under its own name, followed by the request's empty
             // position list. The missing owner is not reported.
             m.Region = std::make_shared<NationalityRegionSettings>();
             m.PlayingPositions = Vec<E::SidedPlayingPosition>({});
         }),
         {"NationalityRegionSettings: 'this.Identifier' is less than minimum of 1, or is null",
          "PlayerScoutCreateRequest: 'this.PlayingPositions' is less than minimum of 1, or is null"}},
        {"reservation of cost 0", Made<PlayerScoutReservationData>([](auto& m) {
             // The coins stay at their default 0, which the minimum of 1 refuses, while the days
             // sit exactly on their minimum and pass. The untouched end time draws no text either.
             m.UserId = "u1";
             m.ContractDurationDays = 1;
         }),
         {"PlayerScoutReservationData: 'this.ContractCostCoins' is less than minimum of 1, or is null"}},
        {"default reservation", Made<PlayerScoutReservationData>([](auto&) {}),
         {"PlayerScoutReservationData: 'this.UserId' is null",
          "PlayerScoutReservationData: 'this.ContractCostCoins' is less than minimum of 1, or is null",
          "PlayerScoutReservationData: 'this.ContractDurationDays' is less than minimum of 1, or is null"}},
        {"result without a reservation", Made<ScoutablePlayerResponse>([](auto&) {}), {}},
        {"result with a bad reservation", Made<ScoutablePlayerResponse>([](auto& m) {
             // Coins and days are lifted to their minimum so that the missing user is the one
             // fault left. The reservation itself is optional, as the case before shows, but once
             // present it has to be valid.
             m.Reservation = std::make_shared<PlayerScoutReservationData>();
             m.Reservation->ContractCostCoins = 1;
             m.Reservation->ContractDurationDays = 1;
         }),
         {"PlayerScoutReservationData: 'this.UserId' is null"}},
        {"signed result without a snapshot", Made<SignedScoutResultResponse>([](auto&) {}),
         {"SignedScoutResultResponse: 'this.PlayerSnapshot' is null"}},
        {"signed result with jersey 120", Made<SignedScoutResultResponse>([](auto& m) {
             // The snapshot needs skills and a potential skill before its jersey number can be
             // tested alone. The text names PlayerAuctionValues, the class of the snapshot, and
             // not the signed result holding it.
             m.PlayerSnapshot = std::make_shared<PlayerAuctionValues>();
             m.PlayerSnapshot->Skills = Vec<std::shared_ptr<Skill>>({});
             m.PlayerSnapshot->PotentialSkill = Range(1, 2);
             m.PlayerSnapshot->JerseyNumber = 120;
         }),
         {auctionJersey}},
        {"version skill -1", Made<ScoutablePlayerVersion>([](auto& m) { m.Skill = -1; }),
         {"ScoutablePlayerVersion: 'this.Skill' is less than minimum of 0, or is null"}},
        // marketplace
        {"auction jersey 100", auction([](auto& m) { m.JerseyNumber = 100; }), {auctionJersey}},
        {"auction jersey -1", auction([](auto& m) { m.JerseyNumber = -1; }), {auctionJersey}},
        {"auction jersey 0", auction([](auto& m) { m.JerseyNumber = 0; }), {}},
        {"auction jersey 99", auction([](auto& m) { m.JerseyNumber = 99; }), {}},
        {"auction skills all unset", auction([](auto& m) {
             // Null entries are accepted as long as the list itself exists; the next case shows
             // the null list being refused.
             m.Skills = Vec<std::shared_ptr<Skill>>({nullptr, nullptr});
         }),
         {}},
        {"default auction values", Made<PlayerAuctionValues>([](auto&) {}),
         {"PlayerAuctionValues: 'this.Skills' is null", "PlayerAuctionValues: 'this.PotentialSkill' is null"}},
        {"auction measures in order", auction([](auto& m) {
             // Each measure has a lower bound of 0 and is reported on its own. The average skill
             // is checked without regard to the skills list, which is empty here.
             m.Age = -1;
             m.DailySalary = -1;
             m.AverageSkill = -1;
         }),
         {"PlayerAuctionValues: 'this.Age' is less than minimum of 0, or is null",
          "PlayerAuctionValues: 'this.DailySalary' is less than minimum of 0, or is null",
          "PlayerAuctionValues: 'this.AverageSkill' is less than minimum of 0, or is null"}},
        {"marketplace average -0.5", Made<PlayerMarketplace>([](auto& m) { m.AverageSkill = -0.5; }),
         {"PlayerMarketplace: 'this.AverageSkill' is less than minimum of 0, or is null"}},
        // the player request, whole mode
        {"player request with an empty operation list", Made<PlayerRequest>([](auto& m) {
             // An operation list that is set but empty does not make the request a patch. The
             // whole-message rules still run and report the missing records and analysis, as they
             // would without a list.
             m.PatchOperations = std::make_shared<std::vector<std::shared_ptr<PatchOperation>>>();
         }),
         {"PlayerRequest: 'this.Records' is null", "PlayerRequest: 'this.Analysis' is null"}},
        {"player request with a null status effect", Made<PlayerRequest>([](auto& m) {
             // Records and analysis are enough for a whole player request. It has no skills or
             // season records to require, unlike the player response, so the null status effect is
             // the one thing reported.
             m.Records = PlayerRecords::Create();
             m.Analysis = std::make_shared<AnalysisData>();
             m.StatusEffects = Vec<std::shared_ptr<StatusEffectData>>({nullptr, std::make_shared<StatusEffectData>()});
         }),
         {"PlayerRequest: 'this.StatusEffects[i]' is null"}},
        // academy lists
        {"list of two unset players", list(Vec<std::shared_ptr<PlayerResponse>>({nullptr, nullptr})),
         {listElement, listElement}},
        {"empty list", list(Vec<std::shared_ptr<PlayerResponse>>({})), {listMin}},
        {"absent list", list(nullptr), {listMin}},
        {"list with a valid player", list(Vec<std::shared_ptr<PlayerResponse>>({validPlayer()})), {}},
        {"list with a fresh player", list(Vec<std::shared_ptr<PlayerResponse>>({std::make_shared<PlayerResponse>()})),
         {recordsNull, seasonNull, skillsNull, analysisNull}},
        {"list request", Made<RecruitableAcademyPlayerListRequest>([](auto&) {}), {}},
    });
}

// Both modes of the two patch-or-whole requests.
TEST(PlayerMessagesIITest, PatchOrWholeRequests) {
    // The same limits as in the player response, but the texts start with PlayerRequest, which
    // declares these rules itself.
    const std::string energy = "PlayerRequest: 'this.Energy' is outside range of 0 to 1, or is null";
    const std::string jersey = "PlayerRequest: 'this.JerseyNumber' is outside range of 0 to 99, or is null";
    // Returns the common base pointer, so player requests and season records requests fit into one
    // table. The message starts untouched and without operations, which means a change that adds
    // none leaves it in whole mode.
    auto player = [](std::function<void(PlayerRequest&)> change) {
        auto m = std::make_shared<PlayerRequest>();
        change(*m);
        return std::shared_ptr<NetworkMessageContent>(m);
    };
    auto season = [](std::function<void(PlayerSeasonRecordsRequest&)> change) {
        auto m = std::make_shared<PlayerSeasonRecordsRequest>();
        change(*m);
        return std::shared_ptr<NetworkMessageContent>(m);
    };
    // Builds a SET whose selection leads from one name to the next, for example from contract down
    // to energy. The Set and Increment helpers on the request are used for the plain cases.
    const auto chained = [](std::vector<std::string> names) {
        return std::make_shared<PatchOperation>(OperationType::SET, PatchOperationSelection::SimpleChained(names));
    };
    struct Case {
        const char* name;
        std::shared_ptr<NetworkMessageContent> request;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        {"SET energy reports only the energy rule", player([](auto& m) {
             // In whole mode this request would also be reported for its null records and
             // analysis. With a SET on energy just the energy rule runs, and 1.5 lies outside 0 to
             // 1.
             m.AddPatchOperationSet({"energy"});
             m.Energy = 1.5;
         }),
         {energy}},
        {"INCREMENT energy passes", player([](auto& m) {
             // The same 1.5 passes here: the range rule is applied to a value that is set and not
             // to one that is added.
             m.AddPatchOperationIncrement({"energy"});
             m.Energy = 1.5;
         }),
         {}},
        {"SET firstname passes", player([](auto& m) { m.AddPatchOperationSet({"firstname"}); }), {}},
        {"SET jnum 100", player([](auto& m) {
             // The operation uses the wire key jnum. The text that comes back names the field,
             // JerseyNumber.
             m.AddPatchOperationSet({"jnum"});
             m.JerseyNumber = 100;
         }),
         {jersey}},
        {"SET contract without a contract", player([](auto& m) { m.AddPatchOperationSet({"contract"}); }), {}},
        {"SET contract with a contract", player([](auto& m) {
             // The untouched contract passes, and so does the missing one in the case before.
             // Records behave differently: a SET on them without a value is reported, as a later
             // case shows.
             m.AddPatchOperationSet({"contract"});
             m.Contract = std::make_shared<PlayerContract>();
         }),
         {}},
        {"a child selection runs the request's own rule", player([&chained](auto& m) {
             // Energy is selected below contract, and still the request's own Energy of 2 is
             // reported. No contract is set, so the text cannot stem from the contract.
             m.AddPatchOperation(chained({"contract", "energy"}));
             m.Energy = 2;
         }),
         {energy}},
        {"SET records without records", player([](auto& m) { m.AddPatchOperationSet({"records"}); }),
         {"PlayerRequest: 'this.Records' is null"}},
        {"season records: SET records with a valid group", season([](auto& m) {
             // The missing history would be reported in whole mode, as the next case shows. Naming
             // records alone keeps that rule out.
             m.AddPatchOperationSet({"records"});
             m.Records = Group();
         }),
         {}},
        {"season records whole", season([](auto& m) { m.Records = Group(); }),
         {"PlayerSeasonRecordsRequest: 'this.RecordsHistory' is null"}},
        {"season records: SET recordshistory with a null group", season([](auto& m) {
             // Records is null as well but is not named by the operation, so the null element of
             // the history gives the single text.
             m.AddPatchOperationSet({"recordshistory"});
             m.RecordsHistory = Vec<std::shared_ptr<PlayerRecordsGroup>>({nullptr});
         }),
         {"PlayerSeasonRecordsRequest: 'this.RecordsHistory[i]' is null"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as false so that a valid case fails if the flag is never written. The flag must
        // be true exactly when no texts came back.
        bool ok = false;
        EXPECT_EQ(ValidationTexts(*c.request, &ok), c.texts);
        EXPECT_EQ(ok, c.texts.empty());
    }
}

// ---- key maps ----

TEST(PlayerMessagesIITest, KeyMapsKnowTheirKeys) {
    struct Case {
        const char* name;
        // One function type for the lookups of five classes. Each returns a reference to a name,
        // which has to outlive the call.
        std::function<const std::string&(std::string_view)> idToField;
        std::vector<std::string> known;
        std::vector<std::string> refused;
    };
    // Lookups are case-sensitive: owner is a key, Owner is not. Each class knows just the keys of
    // the level that declares its map, so id, ts and patchops are refused, and a player request
    // also refuses age and skills. The case name doubles as the class name in the error text,
    // hence PlayerResponseBase for a lookup made through PlayerResponse.
    const std::vector<Case> cases = {
        {"PlayerResponseBase", &PlayerResponse::SerializationIdToFieldName, {"owner", "sas", "matchesleft"},
         {"ts", "id", "Owner"}},
        {"PlayerContractBase", &PlayerContract::SerializationIdToFieldName, {"contracttype", "transferloan"},
         {"id", "ContractType"}},
        {"PlayerRequest", &PlayerRequest::SerializationIdToFieldName, {"nation", "matchesleft"},
         {"Nation", "id", "patchops", "age", "skills"}},
        {"PlayerMarketplace", &PlayerMarketplace::SerializationIdToFieldName, {"itemtypeid", "price"}, {"ts"}},
        {"RecruitableAcademyPlayerListResponse", &RecruitableAcademyPlayerListResponse::SerializationIdToFieldName,
         {"players"}, {"id"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& key : c.known) EXPECT_NO_THROW(c.idToField(key)) << key;
        for (const auto& key : c.refused) {
            // EXPECT_THROW would check the type of the error but not its text, so the exception is
            // caught by hand. ADD_FAILURE does not throw, and the loop goes on with the next key.
            try {
                c.idToField(key);
                ADD_FAILURE() << key << " was accepted";
            } catch (const platform::errors::ArgumentError& e) {
                EXPECT_EQ(std::string(e.what()), key + " is not a valid serialization id for message " + c.name);
            }
        }
    }
    // Both directions are checked where key and field differ by more than case or by inner
    // capitals: nation leads to Nationality, and itemTypeId leads to itemtypeid.
    EXPECT_EQ(PlayerRequest::SerializationIdToFieldName("nation"), "Nationality");
    EXPECT_EQ(PlayerMarketplace::FieldNameToSerializationId("itemTypeId"), "itemtypeid");
    try {
        // The field is called Cost and cost is its key. The lookup from field to key must refuse
        // the key and not fall back to ignoring case.
        PlayerContract::FieldNameToSerializationId("cost");
        ADD_FAILURE() << "a key was taken as a field name";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(std::string(e.what()), "cost is not a valid field name for message PlayerContractBase");
    }
    // The sizes the classes give: every member's key maps back to its name.
    struct Size {
        const char* name;
        const common::reflection::ClassDesc& desc;
        std::size_t keys;
    };
    // The counts cover members a class declares itself. The contract's 9 are the nine members
    // filled in its row above. The 26 of PlayerRequest are the keys in its every-member text below
    // without the inherited patchops and id. Adding or removing a member means changing the number
    // here.
    for (const auto& s : std::vector<Size>{{"PlayerResponseBase", PlayerResponseBase::Desc(), 34},
                                           {"PlayerContractBase", PlayerContractBase::Desc(), 9},
                                           {"PlayerRequest", PlayerRequest::Desc(), 26},
                                           {"PlayerCreateRequest", PlayerCreateRequest::Desc(), 24},
                                           {"PlayerGenerateRequest", PlayerGenerateRequest::Desc(), 2},
                                           {"EventPlayerDefinition", EventPlayerDefinition::Desc(), 3},
                                           {"NationalityRegionSettings", NationalityRegionSettings::Desc(), 2}}) {
        EXPECT_EQ(s.desc.OwnMembers().size(), s.keys) << s.name;
    }
}

// ---- wire edge cases ----

TEST(PlayerMessagesIITest, WireEdgeCases) {
    platform::time::ManualClock clock;  // responses stamp "ts" when made
    // Has to be in place before the first response is made, both below and inside the table.
    // Declared after the clock, it is destroyed before it, so the override does not outlive the
    // clock it refers to.
    platform::time::ScopedClockOverride useClock(clock);
    // Messages that need a member set get a variable, and so do some untouched ones; the others
    // are written straight from temporaries in the table.
    PlayerCreateRequest noRandom;
    noRandom.NationalityNoRandom = true;
    NationalityRegionSettings allNations;
    allNations.Identifier = "world";
    PlayerGenerateRequest bounds;
    bounds.SkillMin = 40;
    bounds.SkillMax = 60;
    ScoutablePlayerVersion zeroSkill;
    PlayerScoutReservationData freeReservation;
    // Coins and days stay at 0 and are therefore missing from the text. Validation refuses such a
    // reservation, so this is a matter of the wire form alone.
    freeReservation.UserId = "u1";
    PlayerMarketplace noPrice;
    PlayerNameAliasRequest firstNames;
    // The list has one unset name and must come out as [null] and not as []. The name type stays
    // at its default and is left out.
    firstNames.Names = Vec<Text>({std::nullopt});
    RenewPlayerRequest noSeasons;
    RecruitableAcademyPlayerListRequest firstList;
    firstList.Identifier = "club";
    PlayerContract smallest;
    struct Case {
        const char* name;
        std::string written;
        std::string expected;
    };
    // The texts are made while the table is built, so changing a message afterwards has no effect
    // on its case. Passing true to Written adds the members at their defaults: a generation of
    // zeros goes from {} to a text with seven zeros and a null patchops. The id of a database
    // message is written in both forms.
    const std::vector<Case> cases = {
        {"default create request", Written(PlayerCreateRequest()), R"({"id":null})"},
        {"create request keeping its nationality", Written(noRandom), R"({"id":null,"nationalitynorandom":true})"},
        {"region of every nationality", Written(allNations), R"({"identifier":"world"})"},
        {"default generate request", Written(PlayerGenerateRequest()), R"({"id":null})"},
        {"generate request bounds", Written(bounds), R"({"id":null,"skillmin":40,"skillmax":60})"},
        {"default scout", Written(PlayerScoutResponse()),
         "{" TS R"(,"id":null,"starttime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE "}"},
        {"reservation of cost 0", Written(freeReservation), R"({"userid":"u1","reservationendtime":)" ZERO_DATE "}"},
        {"result without a reservation", Written(ScoutablePlayerResponse()), "{" TS R"(,"id":null})"},
        {"version of skill 0", Written(zeroSkill), R"({"starttime":)" ZERO_DATE "}"},
        {"generation of zeros", Written(ScoutablePlayersGenerateRequest()), "{}"},
        {"generation of zeros, every member", Written(ScoutablePlayersGenerateRequest(), true),
         R"({"patchops":null,"startingskillmin":0,"startingskillmax":0,"potentialskillmin":0,"potentialskillmax":0,)"
         R"("lowestjerseynumber":0,"highestjerseynumber":0,"numberofplayers":0})"},
        {"default auction values", Written(PlayerAuctionValues()), "{" TS R"(,"id":null})"},
        {"marketplace without price", Written(noPrice), "{" TS R"(,"id":null})"},
        {"marketplace, every member", Written(noPrice, true),
         "{" TS R"(,"id":null,"owner":null,"firstname":null,"lastname":null,"nation":0,"gpps":null,"averageskill":0,)"
         R"("externalid":null,"externalimage":null,"externalcollection":null,"externalref":null,"matchesleft":0,)"
         R"("itemtypeid":null,"price":0})"},
        {"first names with an unset name", Written(firstNames), R"({"names":[null]})"},
        {"renewal of 0 seasons", Written(noSeasons), R"({"id":null})"},
        {"list 0", Written(firstList), R"({"id":"club"})"},
        {"smallest contract", Written(smallest), R"({"starttime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE "}"},
        {"default records", Written(PlayerRecords()), "{}"},
        {"created records", Written(*PlayerRecords::Create()), R"({"fst":[],"rec":[]})"},
        {"fresh player record", Written(PlayerResponse()), "{" TS R"(,"id":null})"},
        {"player request, every member", Written(PlayerRequest(), true),
         R"({"patchops":null,"id":null,"owner":null,"firstname":null,"lastname":null,"height":0,"weight":0,"nation":0,)"
         R"("playertraits":null,"eventplayerdefinitionid":null,"energy":0,"morale":0,"records":null,"ratinghistory":null,)"
         R"("jnum":0,"fslot":0,"sfslots":null,"preferredside":0,"mpps":0,"contract":null,"status":null,"analysis":null,)"
         R"("sas":null,"externalid":null,"externalimage":null,"externalcollection":null,"externalref":null,"matchesleft":0})"},
    };
    for (const auto& c : cases) {
        // Goes on after a mismatch, so one run lists the failing cases together by name.
        EXPECT_EQ(c.written, c.expected) << c.name;
    }
}

TEST(PlayerMessagesIITest, ReadersKeepDefaultsForMissingKeys) {
    // The counterpart of the writer leaving out defaults: index 0 is written as {"id":"club"}, so
    // reading that same text must give 0 again.
    auto list = Deserializer::Deserialize<RecruitableAcademyPlayerListRequest>(R"({"id":"club"})");
    // Stops the test if nothing was read, because the next line goes through the pointer.
    ASSERT_TRUE(list);
    EXPECT_EQ(list->ListIndex, 0u);
    auto alias = Deserializer::Deserialize<PlayerNameAliasRequest>(R"({"names":["a"]})");
    ASSERT_TRUE(alias);
    // The writer leaves this value out, as the "first names" case shows, so a text without the key
    // has to mean FIRST_NAME. Another default would change the meaning of texts already written.
    EXPECT_EQ(alias->NameType, E::PlayerNameType::FIRST_NAME);
    auto player = Deserializer::Deserialize<PlayerResponse>(
        R"({"records":{"rec":[]},"contract":{},"contracthistory":[{}],"seasonrecords":[{"recordsleague":{}}]})");
    // The pointers dereferenced further down are checked first, since a failed EXPECT alone would
    // let the test run on into a null pointer.
    ASSERT_TRUE(player && player->Records && player->Contract && player->ContractHistory);
    // The cast succeeds only if the object was created as the derived class. A PlayerContractBase
    // made in its place could hold the same data but would lack rules such as HasExpired and
    // CanRelease.
    EXPECT_TRUE(std::dynamic_pointer_cast<PlayerRecords>(player->Records)) << "readers create the rule classes";
    // The same holds for list elements, which the reader creates one by one. The text gives
    // exactly one entry, so front() has something to return.
    EXPECT_TRUE(std::dynamic_pointer_cast<PlayerContract>(player->ContractHistory->front()));
    // Two levels down, through a list element and then a member of it, the derived class must
    // still be the one created.
    EXPECT_TRUE(std::dynamic_pointer_cast<PlayerRecords>(player->SeasonRecords->front()->RecordsLeague));
}

}  // namespace
}  // namespace Message::Services::Player

#undef DB_DEFAULT
#undef RESPONSE_DEFAULT
