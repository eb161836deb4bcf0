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
#include "platform/time/date_time.h"
#include "testing/messages/message_checks.h"

namespace Message::Services::Player {
namespace {

using common::json::Deserializer;
using common::json::SerializationArguments;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using network::core::message::NetworkResponse;
using network::core::message::PatchOperation;
using network::core::message::PatchOperationSelection;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;
namespace E = Enum::Services::Player;
using OperationType = PatchOperation::OperationType;
template <class T>
using Array = common::reflection::Array<T>;

#define TS "\"ts\":\"01012024000000000\""
#define ZERO_DATE "\"01010001000000000\""
#define DB_DEFAULT R"({"id":null,"id":null})"
#define RESPONSE_DEFAULT "{" TS R"(,"id":null,"id":null,)" TS "}"

DateTime May(int day) { return DateTime::FromCivil(2025, 5, day, 8, 30, 0, 250, DateTimeKind::Utc); }

template <class T>
std::string Written(const T& object, bool all = false) {
    return "{" + test_kit::messages::SelfWritten(object, SerializationArguments{all, true}).first + "}";
}

std::shared_ptr<PlayerRecords> Block(std::uint32_t games, double rating,
                                     std::vector<std::pair<E::PlayerRecordType, std::uint32_t>> counts) {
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

std::shared_ptr<PlayerRecordsGroup> Group() {
    auto group = std::make_shared<PlayerRecordsGroup>();
    group->RecordsLeague = PlayerRecords::Create();
    group->RecordsChallenge = PlayerRecords::Create();
    return group;
}

std::shared_ptr<Message::Shared::RangeFloat> Range(float min, float max) {
    auto range = std::make_shared<Message::Shared::RangeFloat>();
    range->Min = min;
    range->Max = max;
    return range;
}

// A player record that passes validation.
void ValidRecord(PlayerResponse& m) {
    m.Records = PlayerRecords::Create();
    m.SeasonRecords = Vec<std::shared_ptr<PlayerRecordsGroup>>({});
    m.Skills = Vec<std::shared_ptr<Skill>>({});
    m.Analysis = std::make_shared<AnalysisData>();
}

std::vector<MessageRow> Rows() {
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
            m.Cost = -5;
            m.StartTime = May(1);
            m.EndTime = May(11);
            m.IsRetiring = true;
            m.HasSentEndingNotification = true;
            m.TransferAuction = "a1";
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
                                    m.Count = 4000000000u;
                                },
                                "{}", R"({"t":116,"c":4000000000})"),
                            &PlayerRecord::Type, &PlayerRecord::Count, E::PlayerRecordType::ASSIST_MADE, 2u));
    rows.push_back(Row<PlayerRecords, NMC>(
        "PlayerRecords",
        [](auto& m) {
            m.GamesActiveIn = 3;
            auto time = std::make_shared<FormationSlotTime>();
            time->Slot = E::FormationSlot::GOALKEEPER;
            time->Time = 90;
            m.FormationSlotTimes = Vec<std::shared_ptr<FormationSlotTime>>({time});
            m.RatingSum = 21.5;
            m.Records = Block(0, 0, {{E::PlayerRecordType::YELLOW_CARD, 1}})->Records;
        },
        "{}", R"({"gai":3,"fst":[{"slot":124,"time":90}],"rat":21.5,"rec":[{"t":104,"c":1}]})"));
    rows.push_back(Row<PlayerRecordsGroup, NMC>(
        "PlayerRecordsGroup",
        [](auto& m) {
            m.LeagueId = "l1";
            m.Season = 4;
            m.Group = -1;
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
    rows.push_back(WithPair<PlayerSeasonRecordsRequest, std::shared_ptr<PlayerRecordsGroup>,
                            Array<std::shared_ptr<PlayerRecordsGroup>>>(
        Row<PlayerSeasonRecordsRequest, NDR>(
            "PlayerSeasonRecordsRequest",
            [](auto& m) {
                m.Identifier = "p1";
                m.Records = std::make_shared<PlayerRecordsGroup>();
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
                m.RecordsHistory = Vec<std::shared_ptr<PlayerRecordsGroup>>({});
            },
            RESPONSE_DEFAULT, "{" TS R"(,"id":"p1","recordshistory":[],"id":"p1",)" TS "}"),
        &PlayerSeasonRecordsResponse::Records, &PlayerSeasonRecordsResponse::RecordsHistory, Group(), nullptr));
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
            m.Energy = 0.5;
            m.Records = PlayerRecords::Create();
            m.SeasonRecords = Vec<std::shared_ptr<PlayerRecordsGroup>>({Group()});
            m.JerseyNumber = 7;
            m.Contract = std::make_shared<PlayerContract>();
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
            m.JerseyNumber = 99;
            m.SpecialFormationSlots = Vec<E::SpecialFormationSlot>({E::SpecialFormationSlot::PENALTY_TAKER});
            m.AcademyRecruit = std::make_shared<AcademyRecruitData>();
            m.SkillStart = 40;
            m.SkillPotentialForceMainRole = true;
            m.CreateExternal = true;
        },
        DB_DEFAULT,
        R"({"id":"p1","age":17,"nationalitynorandom":true,"jnum":99,"sfslots":[2],"academyrecruit":{"starttime":)" ZERO_DATE
        R"(,"expirationtime":)" ZERO_DATE R"(},"skillstart":40,"skillpotentialforcemainrole":true,"createexternal":true,"id":"p1"})"));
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
            m.Name = std::make_shared<Message::Shared::TranslationLink>();
            m.Description = std::make_shared<Message::Shared::TranslationLink>();
        },
        "{}", R"({"identifier":"legend","name":{},"description":{}})"));
    rows.push_back(WithPair(Row<NationalityRegionSettings, NMC>(
                                "NationalityRegionSettings",
                                [](auto& m) {
                                    m.Identifier = "europe";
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
            m.Nationality = static_cast<E::Nationality>(3);
            m.GoodPlayingPositions = Vec<E::SidedPlayingPosition>({E::SidedPlayingPosition::GOALKEEPER});
            m.PlayingPositionSorting = -2;
            m.Skills = Vec<std::shared_ptr<Skill>>({nullptr});
            m.AverageSkill = 55.5;
            m.PotentialSkill = Range(50, 70);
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
            m.Names = Vec<Text>({"Smith", std::nullopt});
        },
        "{}", R"({"nationality":2,"nametype":1,"names":["Smith",null]})"));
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
            m.Region = std::make_shared<NationalityRegionSettings>();
            m.PlayingPositions = Vec<E::SidedPlayingPosition>({E::SidedPlayingPosition::CENTER_BACK});
        },
        DB_DEFAULT, R"({"id":null,"owner":"team","region":{},"playingpositions":[9],"id":null})"));
    rows.push_back(Row<PlayerScoutResponse, NDS>(
        "PlayerScoutResponse",
        [](auto& m) {
            m.Identifier = "s1";
            m.ScoutedPlayers = 3;
            m.StartTime = May(1);
            m.Endtime = May(2);
        },
        "{" TS R"(,"id":null,"starttime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE R"(,"id":null,)" TS "}",
        "{" TS R"(,"id":"s1","scoutedplayers":3,"starttime":"05012025083000250","endtime":"05022025083000250","id":"s1",)" TS
        "}"));
    rows.push_back(Row<PlayerScoutReservationData, NMC>(
        "PlayerScoutReservationData",
        [](auto& m) {
            m.UserId = "u1";
            m.ReservationEndtime = May(3);
            m.ContractCostCoins = 10;
            m.ContractDurationDays = 28;
        },
        R"({"reservationendtime":)" ZERO_DATE "}",
        R"({"userid":"u1","reservationendtime":"05032025083000250","contractcostcoins":10,"contractdurationdays":28})"));
    rows.push_back(Row<ScoutablePlayerResponse, NDS>(
        "ScoutablePlayerResponse",
        [](auto& m) {
            m.Identifier = "p1";
            m.Reservation = std::make_shared<PlayerScoutReservationData>();
        },
        RESPONSE_DEFAULT,
        "{" TS R"(,"id":"p1","reservation":{"reservationendtime":)" ZERO_DATE R"(},"id":"p1",)" TS "}"));
    rows.push_back(Row<SignedScoutResultResponse, NDS>(
        "SignedScoutResultResponse",
        [](auto& m) {
            m.SignTime = May(4);
            m.Cost = 7;
        },
        "{" TS R"(,"id":null,"signtime":)" ZERO_DATE R"(,"id":null,)" TS "}",
        "{" TS R"(,"id":null,"signtime":"05042025083000250","cost":7,"id":null,)" TS "}"));
    rows.push_back(Row<ScoutablePlayersGenerateRequest, NetworkRequest>(
        "ScoutablePlayersGenerateRequest",
        [](auto& m) {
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
    rows.push_back(WithPair(Row<ScoutablePlayerVersion, NMC>(
                                "ScoutablePlayerVersion",
                                [](auto& m) {
                                    m.StartTime = May(5);
                                    m.Skill = 61.5;
                                },
                                R"({"starttime":)" ZERO_DATE "}", R"({"starttime":"05052025083000250","skill":61.5})"),
                            &ScoutablePlayerVersion::StartTime, &ScoutablePlayerVersion::Skill, May(6), 2.0));
    // ---- the player request ----
    rows.push_back(Row<PlayerRequest, NDR>(
        "PlayerRequest",
        [](auto& m) {
            m.AddPatchOperationSet({"energy"});
            m.Identifier = "p1";
            m.Energy = 0.25;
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
            m.ListIndex = 2;
        },
        DB_DEFAULT, R"({"id":"club","listindex":2,"id":"club"})"));
    rows.push_back(Row<RecruitableAcademyPlayerListResponse, NDS>(
        "RecruitableAcademyPlayerListResponse",
        [](auto& m) {
            m.Identifier = "club";
            m.ListIndex = 1;
            auto player = std::make_shared<PlayerResponse>();
            player->Identifier = "r1";
            m.Players = Vec<std::shared_ptr<PlayerResponse>>({player});
        },
        RESPONSE_DEFAULT,
        "{" TS R"(,"id":"club","listindex":1,"players":[{)" TS R"(,"id":"r1","id":"r1",)" TS R"(}],"id":"club",)" TS "}"));
    return rows;
}

class PlayerMessageIIRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(PlayerMessageIIRowTest, FollowsTheContract) { test_kit::messages::CheckMessageClass(GetParam()); }

INSTANTIATE_TEST_SUITE_P(PlayerMessagesII, PlayerMessageIIRowTest, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Message::Services::Player
