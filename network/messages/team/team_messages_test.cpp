// The team, tactics and team-service messages through the test kit's
// per-class checks, then their validation, patch behaviour, key maps and wire
// edge cases.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/config/values/curves.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/messages/player/record_parts.h"
#include "network/messages/team/tactics_data.h"
#include "network/messages/team/team_records.h"
#include "network/messages/team/team_requests.h"
#include "network/messages/team/team_response.h"
#include "network/messages/team/trophy_data.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "testing/messages/key_checks.h"
#include "testing/messages/key_tables.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::Team {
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
using test_kit::messages::MarchDay;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::Vec;
using test_kit::messages::Written;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;
namespace TE = Enum::Services::Team;
namespace PE = Enum::Services::Player;
namespace IE = Enum::Services::InventoryItem;
using OperationType = PatchOperation::OperationType;
// A shared pointer to a vector: nullptr stands for an absent list, which the messages tell apart
// from a present empty one.
template <class T>
using Array = common::reflection::Array<T>;

// Pattern stays at its default and is left out of the JSON, so the expected jerseys show only c1,
// c2 and c3. std::nullopt makes a colour absent, which is not the same as "".
std::shared_ptr<JerseyData> Jersey(Text c1, Text c2, Text c3) {
    auto jersey = std::make_shared<JerseyData>();
    jersey->PrimaryColor = std::move(c1);
    jersey->SecondaryColor = std::move(c2);
    jersey->TertiaryColor = std::move(c3);
    return jersey;
}

// Shape and Symbol keep their defaults, so a written emblem shows only its two colours.
std::shared_ptr<EmblemData> Emblem(Text main, Text border) {
    auto emblem = std::make_shared<EmblemData>();
    emblem->MainColor = std::move(main);
    emblem->BorderColor = std::move(border);
    return emblem;
}

// Takes over the list pointer without copying the list. Passing nullptr drops the "unlocked" key
// from the JSON, whereas an empty list is written as [].
std::shared_ptr<GenericTacticsData> Setting(TE::TacticsType type, std::uint32_t current,
                                            Array<std::uint32_t> unlocked) {
    auto setting = std::make_shared<GenericTacticsData>();
    setting->Type = type;
    setting->Current = current;
    setting->Unlocked = std::move(unlocked);
    return setting;
}

// GOLAZO and EPIC appear in the expected texts as "cardtype":105 and "cardrarity":3. A DEFAULT
// rarity is not written.
std::shared_ptr<MatchCardDescription> Card(IE::MatchCardType type, IE::CardRarity rarity) {
    auto card = std::make_shared<MatchCardDescription>();
    card->CardType = type;
    card->CardRarity = rarity;
    return card;
}

// The vector is filled with copies of one pointer, so every entry is the same card object. That is
// enough for rules on the count, but changing one entry would change them all. Cards(0) is present
// and empty, not absent.
Array<std::shared_ptr<MatchCardDescription>> Cards(std::size_t count) {
    return Vec(std::vector<std::shared_ptr<MatchCardDescription>>(
        count, Card(IE::MatchCardType::GOLAZO, IE::CardRarity::EPIC)));
}

// EarnTime keeps its default, which is still written, so each trophy made here carries ZERO_DATE
// in the expected texts.
std::shared_ptr<TrophyData> Trophy(Text id) {
    auto trophy = std::make_shared<TrophyData>();
    trophy->Identifier = std::move(id);
    return trophy;
}

// The members a team record needs to pass validation, on the request and on
// the response alike.
template <class T>
void ValidTeam(T& m) {
    // Every colour needs at least one character; an absent or empty one is reported by JerseyData
    // itself.
    m.Jersey = Jersey("red", "white", "black");
    m.Emblem = Emblem("gold", "navy");
    // Holds no GenericTactics list, which passes; only a null entry inside a list fails.
    m.Tactics = std::make_shared<TacticsData>();
    m.Records = std::make_shared<TeamRecords>();
    // Present but empty: the team rule asks only that the list exists, unlike TrophyAddRequest,
    // which wants at least one trophy.
    m.Trophies = Vec<std::shared_ptr<TrophyData>>({});
    m.DesiredMatchCards = Cards(0);
}

// Builds the table that drives the contract test. Each row names a class, fills an object, and
// gives the JSON of a default object and then of the filled one. The second template argument is
// the message kind. WithPair adds two members and a value for each. Numbers at zero and flags at
// false are left out of the texts, while some ids and dates are written even when unset.
std::vector<MessageRow> TeamMessagesRows() {
    using NMC = NetworkMessageContent;
    using NR = NetworkRequest;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    std::vector<MessageRow> rows;
    // ---- the team record ----
    rows.push_back(Row<TeamLeagueData, NMC>(
        "TeamLeagueData",
        [](auto& m) {
            m.CurrentId = "l2";
            m.CurrentGroup = -1;
            m.PreviousId = "l1";
            m.PreviousGroup = 3;
            m.HighestId = "l3";
            // Above 2147483647, so the season has to be written as unsigned; as a signed 32-bit
            // number it would come out negative.
            m.CurrentSeason = 4000000000u;
            m.HighestSeason = 9;
        },
        R"({})", R"({"cid":"l2","cgp":-1,"pid":"l1","pgp":3,"hid":"l3","cs":4000000000,"hs":9})"));
    // Both members are declared in BigWinBase, so the template arguments name the base explicitly
    // while the row itself is about BigWin.
    rows.push_back(WithPair<BigWinBase, std::uint32_t, std::uint32_t>(
        Row<BigWin, NMC>(
            "BigWin",
            [](auto& m) {
                m.GamePointsWinner = 5;
                m.GamePointsLoser = 1;
            },
            R"({})", R"({"gamepointswinner":5,"gamepointsloser":1})"),
        &BigWinBase::GamePointsWinner, &BigWinBase::GamePointsLoser, 4u, 0u));
    rows.push_back(Row<TeamRecords, NMC>(
        "TeamRecords",
        [](auto& m) {
            m.BiggestWin = std::make_shared<BigWin>();
            // GamePointsLoser stays 0 and is left out, so the nested text is just
            // {"gamepointswinner":3}.
            m.BiggestWin->GamePointsWinner = 3;
            m.BiggestCrowd = 1;
            m.BiggestWinStreak = 2;
            m.HighestLeagueRank = 3;
            m.GoalsScored = 4;
            m.GoalsConceded = 5;
            m.ChallengesLost = 6;
            m.LeagueGamesLost = 7;
            m.ChallengesWon = 8;
            m.LeagueGamesWon = 9;
            m.InjuriesReceived = 10;
            m.AchievementsCompleted = 11;
            // The largest 32-bit unsigned value; a signed conversion would show -1.
            m.MissionsCompleted = 4294967295u;
        },
        R"({})",
        R"({"bw":{"gamepointswinner":3},"bc":1,"bs":2,"hr":3,"gs":4,"gc":5,"cl":6,"ll":7,"cw":8,)"
        R"("lw":9,"ir":10,"ac":11,"mc":4294967295})"));
    rows.push_back(Row<TeamMatchSummary, NMC>(
        "TeamMatchSummary",
        [](auto& m) {
            // Enumerations are written as numbers: TIE becomes 2 here, and LOSS becomes 1 in the
            // TeamResponse row.
            m.Outcome = Enum::Services::Match::MatchOutcome::TIE;
            m.GoalsScored = 2;
            m.GoalsConceded = 2;
        },
        R"({})", R"({"outcome":2,"goalsscored":2,"goalsconceded":2})"));
    rows.push_back(Row<JerseyData, NMC>(
        "JerseyData",
        [](auto& m) {
            m.Pattern = TE::JerseyPattern::PATTERN_4;
            m.PrimaryColor = "#ff0000";
            // A present empty string is written as "", where an absent one would drop the key.
            // Writing does not apply the rule that a colour needs one character.
            m.SecondaryColor = "";
            m.TertiaryColor = "blue";
        },
        R"({})", R"({"p":4,"c1":"#ff0000","c2":"","c3":"blue"})"));
    rows.push_back(Row<EmblemData, NMC>(
        "EmblemData",
        [](auto& m) {
            m.Shape = TE::EmblemShape::SHAPE_9;
            m.Symbol = TE::EmblemSymbol::SYMBOL_71;
            m.MainColor = "gold";
            m.BorderColor = "navy";
        },
        R"({})", R"({"shape":9,"symbol":71,"maincolor":"gold","bordercolor":"navy"})"));
    // Here the members belong to the row's own class, so the template arguments are deduced,
    // unlike for BigWin. The pair also covers an absent identifier through Text().
    rows.push_back(WithPair(Row<TrophyLeagueData, NMC>(
                                "TrophyLeagueData",
                                [](auto& m) {
                                    m.Identifier = "premier";
                                    m.SeasonNumber = 12;
                                },
                                R"({})", R"({"id":"premier","season":12})"),
                            &TrophyLeagueData::Identifier, &TrophyLeagueData::SeasonNumber, Text(),
                            13u));
    rows.push_back(Row<TrophyEffect, NMC>(
        "TrophyEffect",
        [](auto& m) {
            m.UsePosition = true;
            m.Position = PE::SidedPlayingPosition::GOALKEEPER;
            m.UseNationality = true;
            m.Nationality = static_cast<PE::Nationality>(7);
            m.AllSkills = true;
            m.SkillType = PE::SkillType::HEADING;
            // 0.25 has an exact binary form, so its text carries no rounding digits.
            m.Value = 0.25;
        },
        R"({})",
        R"({"useposition":true,"position":14,"usenationality":true,"nationality":7,"allskills":true,)"
        R"("skilltype":19,"value":0.25})"));
    rows.push_back(Row<TrophyData, NMC>(
        "TrophyData",
        [](auto& m) {
            m.Identifier = "cup";
            // MarchDay(2) is written with a leading 0302 and MarchDay(1) with 0301, so the day
            // follows the month in the date text.
            m.EarnTime = MarchDay(2);
            m.League = std::make_shared<TrophyLeagueData>();
            // Only the season is set, so the league is written without its id. Inside a league an
            // absent id is omitted, while the database requests write "id":null.
            m.League->SeasonNumber = 3;
            // List entries keep their places: a null entry becomes null and a default effect
            // becomes {}.
            m.EffectOverrides =
                Vec<std::shared_ptr<TrophyEffect>>({nullptr, std::make_shared<TrophyEffect>()});
            m.ExternalId = "x1";
            m.ExternalImage = "img";
            m.ExternalName = "name";
        },
        R"({"earntime":)" ZERO_DATE R"(})",
        R"({"id":"cup","earntime":"03022024091530125","league":{"season":3},"effectoverrides":[null,)"
        R"({}],"externalid":"x1","externalimage":"img","externalname":"name"})"));
    rows.push_back(WithPair(Row<BotTeamData, NMC>(
                                "BotTeamData",
                                [](auto& m) {
                                    m.UseInChallengeMatchMaking = true;
                                    m.AverageSkill = 61;
                                },
                                R"({})", R"({"uicmm":true,"averageskill":61})"),
                            &BotTeamData::UseInChallengeMatchMaking, &BotTeamData::AverageSkill,
                            false, 0u));
    // The id comes twice in the text, and so does patchops when it is set: once near the front and
    // once at the end. Even a default request writes "id":null twice, and the expected texts spell
    // out both.
    rows.push_back(Row<TeamRequest, NDR>(
        "TeamRequest",
        [](auto& m) {
            // The SET operation becomes "o":1, and its selection names the wire key in "n", with
            // "i" and "s" null.
            m.AddPatchOperationSet({"jersey"});
            m.Identifier = "t1";
            m.TeamName = "Rovers";
            m.UniqueName = "rovers";
            m.Jersey = Jersey("a", "b", "c");
            m.Emblem = Emblem("d", "e");
            m.Nationality = static_cast<PE::Nationality>(3);
            // A nested object without any set member is written as {} and not dropped; the same
            // goes for records, league and bot below.
            m.Tactics = std::make_shared<TacticsData>();
            m.FoundationDate = MarchDay(1);
            m.Records = std::make_shared<TeamRecords>();
            m.Trophies = Vec<std::shared_ptr<TrophyData>>({Trophy("cup")});
            m.League = std::make_shared<TeamLeagueData>();
            m.DesiredMatchCards = Cards(1);
            m.Bot = std::make_shared<BotTeamData>();
        },
        R"({"id":null,"foundationdate":)" ZERO_DATE R"(,"id":null})",
        R"({"patchops":[{"o":1,"s":{"n":"jersey","i":null,"s":null}}],"id":"t1","teamname":"Rovers",)"
        R"("uniquename":"rovers","jersey":{"c1":"a","c2":"b","c3":"c"},"emblem":{"maincolor":"d",)"
        R"("bordercolor":"e"},"nationality":3,"tactics":{},"foundationdate":"03012024091530125",)"
        R"("records":{},"trophies":[{"id":"cup","earntime":)" ZERO_DATE
        R"(}],"league":{},"desiredmatchcards":[{"cardtype":105,"cardrarity":3}],"bot":{},"id":"t1",)"
        R"("patchops":[{"o":1,"s":{"n":"jersey","i":null,"s":null}}]})"));
    // Both ends of the text carry the TS part and an id, also for a default object.
    rows.push_back(Row<TeamResponse, NDS>(
        "TeamResponse",
        [](auto& m) {
            m.Identifier = "t1";
            m.TeamName = "Rovers";
            m.UniqueName = "rovers";
            m.Jersey = Jersey("a", "b", "c");
            m.Emblem = Emblem("d", "e");
            m.Nationality = static_cast<PE::Nationality>(3);
            m.Tactics = std::make_shared<TacticsData>();
            // PRESSURE is written as type 7. The 0 inside the unlocked list is kept, since leaving
            // out zeros applies to members and not to list entries.
            m.Tactics->GenericTactics = Vec<std::shared_ptr<GenericTacticsData>>(
                {Setting(TE::TacticsType::PRESSURE, 2, Vec<std::uint32_t>({0, 2}))});
            m.FoundationDate = MarchDay(1);
            m.Records = std::make_shared<TeamRecords>();
            m.Records->GoalsScored = 12;
            m.WinStreak = 4;
            auto summary = std::make_shared<TeamMatchSummary>();
            summary->Outcome = Enum::Services::Match::MatchOutcome::LOSS;
            m.MatchStreak = Vec<std::shared_ptr<TeamMatchSummary>>({summary});
            m.Trophies = Vec<std::shared_ptr<TrophyData>>({Trophy("cup"), nullptr});
            m.League = std::make_shared<TeamLeagueData>();
            m.League->CurrentId = "l1";
            // Goes out under the short key csa and keeps its minus sign.
            m.ClaimedSkillAverage = -3;
            m.DesiredMatchCards = Cards(2);
            m.Bot = std::make_shared<BotTeamData>();
        },
        R"({)" TS R"(,"id":null,"foundationdate":)" ZERO_DATE R"(,"id":null,)" TS R"(})",
        R"({)" TS
        R"(,"id":"t1","teamname":"Rovers","uniquename":"rovers","jersey":{"c1":"a","c2":"b",)"
        R"("c3":"c"},"emblem":{"maincolor":"d","bordercolor":"e"},"nationality":3,)"
        R"("tactics":{"generictactics":[{"type":7,"current":2,"unlocked":[0,2]}]},)"
        R"("foundationdate":"03012024091530125","records":{"gs":12},"winstreak":4,)"
        R"("matchstreak":[{"outcome":1}],"trophies":[{"id":"cup","earntime":)" ZERO_DATE
        R"(},null],"league":{"cid":"l1"},"csa":-3,"desiredmatchcards":[{"cardtype":105,)"
        R"("cardrarity":3},{"cardtype":105,"cardrarity":3}],"bot":{},"id":"t1",)" TS R"(})"));
    // ---- tactics and unlocks ----
    rows.push_back(Row<GenericTacticsData, NMC>(
        "GenericTacticsData",
        [](auto& m) {
            // The text has no "type": TEAM_FORMATION is the default value of Type and is left out.
            // Assignment gives m a list of its own, so the temporary setting shares nothing with
            // it.
            m = *Setting(TE::TacticsType::TEAM_FORMATION, 16, Vec<std::uint32_t>({0, 16}));
        },
        R"({})", R"({"current":16,"unlocked":[0,16]})"));
    rows.push_back(Row<TacticsData, NMC>(
        "TacticsData",
        [](auto& m) {
            // Tells an absent list from an empty one. MENTALITY has nullptr and no "unlocked" key,
            // while PASS writes "unlocked":[] and drops its Current of 0.
            m.GenericTactics = Vec<std::shared_ptr<GenericTacticsData>>(
                {Setting(TE::TacticsType::MENTALITY, 4, nullptr),
                 Setting(TE::TacticsType::PASS, 0, Vec<std::uint32_t>({}))});
        },
        R"({})", R"({"generictactics":[{"type":1,"current":4},{"type":3,"unlocked":[]}]})"));
    rows.push_back(Row<TacticsFeatureUnlockData, NMC>(
        "TacticsFeatureUnlockData",
        [](auto& m) {
            // The null entry stays in front of the setting, so positions in the list are
            // preserved.
            m.GenericTactics = Vec<std::shared_ptr<GenericTacticsData>>(
                {nullptr, Setting(TE::TacticsType::LONG_SHOOT, 1, Vec<std::uint32_t>({1, 2}))});
        },
        R"({})", R"({"generictactics":[null,{"type":6,"current":1,"unlocked":[1,2]}]})"));
    rows.push_back(Row<MatchCardFeatureUnlockData, NMC>(
        "MatchCardFeatureUnlockData", [](auto& m) { m.AdditionalMatchCardSlots = 2; }, R"({})",
        R"({"additionalmatchcardslots":2})"));
    // Pairs an absent Tactics with a present default MatchCards, so one member of the pair is
    // null.
    rows.push_back(WithPair(
        Row<TeamFeatureUnlockRequest, NDR>(
            "TeamFeatureUnlockRequest",
            [](auto& m) {
                m.Identifier = "t1";
                m.Tactics = std::make_shared<TacticsFeatureUnlockData>();
                m.MatchCards = std::make_shared<MatchCardFeatureUnlockData>();
                m.MatchCards->AdditionalMatchCardSlots = 1;
            },
            R"({"id":null,"id":null})",
            R"({"id":"t1","tactics":{},"matchcards":{"additionalmatchcardslots":1},"id":"t1"})"),
        &TeamFeatureUnlockRequest::Tactics, &TeamFeatureUnlockRequest::MatchCards,
        std::shared_ptr<TacticsFeatureUnlockData>(),
        std::make_shared<MatchCardFeatureUnlockData>()));
    rows.push_back(Row<SetTeamTacticsRequest, NDR>(
        "SetTeamTacticsRequest",
        [](auto& m) {
            m.Identifier = "t1";
            m.Tactics = std::make_shared<TacticsData>();
            // The setting has no Unlocked list, so the request carries just its type and current
            // value.
            m.Tactics->GenericTactics = Vec<std::shared_ptr<GenericTacticsData>>(
                {Setting(TE::TacticsType::TACKLE, 2, nullptr)});
        },
        R"({"id":null,"id":null})",
        R"({"id":"t1","tactics":{"generictactics":[{"type":2,"current":2}]},"id":"t1"})"));
    rows.push_back(
        WithPair(Row<MatchCardDescription, NMC>(
                     "MatchCardDescription",
                     [](auto& m) { m = *Card(IE::MatchCardType::TIKI_TAKA, IE::CardRarity::RARE); },
                     R"({})", R"({"cardtype":104,"cardrarity":2})"),
                 &MatchCardDescription::CardType, &MatchCardDescription::CardRarity,
                 IE::MatchCardType::DEFAULT, IE::CardRarity::COMMON));
    rows.push_back(Row<MatchCardSelectionSetRequest, NDR>(
        "MatchCardSelectionSetRequest",
        [](auto& m) {
            m.Identifier = "t1";
            // BRICK_WALL is written as 100, and the DEFAULT rarity vanishes, leaving
            // {"cardtype":100}. The null after it is kept.
            m.CardData = Vec<std::shared_ptr<MatchCardDescription>>(
                {Card(IE::MatchCardType::BRICK_WALL, IE::CardRarity::DEFAULT), nullptr});
        },
        R"({"id":null,"id":null})", R"({"id":"t1","carddata":[{"cardtype":100},null],"id":"t1"})"));
    // ---- the remaining team-service messages ----
    rows.push_back(Row<TeamUpdateRequest, NDR>(
        "TeamUpdateRequest",
        [](auto& m) {
            // As in TeamRequest, the operation is written at both ends of the text.
            m.AddPatchOperationSet({"teamname"});
            m.Identifier = "t1";
            m.TeamName = "United";
            m.UniqueName = "united";
            m.Jersey = Jersey("a", "b", "c");
            m.Emblem = Emblem("d", "e");
            m.Nationality = static_cast<PE::Nationality>(5);
        },
        R"({"id":null,"id":null})",
        R"({"patchops":[{"o":1,"s":{"n":"teamname","i":null,"s":null}}],"id":"t1",)"
        R"("teamname":"United","uniquename":"united","jersey":{"c1":"a","c2":"b","c3":"c"},)"
        R"("emblem":{"maincolor":"d","bordercolor":"e"},"nationality":5,"id":"t1","patchops":[{"o":1,)"
        R"("s":{"n":"teamname","i":null,"s":null}}]})"));
    // Makes a new alias per call, so no two rows share one object. The fillers below capture this
    // lambda by value because the returned rows outlive the function; a reference would dangle.
    const auto alias = [] {
        auto a = std::make_shared<TeamAlias>();
        a->TeamId = "t2";
        a->TeamNameAlias = true;
        a->TeamName = "Them";
        a->NationalityAlias = true;
        a->Nationality = static_cast<PE::Nationality>(2);
        return a;
    };
    rows.push_back(Row<TeamAlias, NMC>(
        "TeamAlias", [alias](auto& m) { m = *alias(); }, R"({})",
        R"({"teamid":"t2","teamnamealias":true,"teamname":"Them","nationalityalias":true,)"
        R"("nationality":2})"));
    rows.push_back(Row<TeamAliasCollectionResponse, NDS>(
        "TeamAliasCollectionResponse",
        [alias](auto& m) {
            m.Identifier = "u1";
            m.Aliases = Vec<std::shared_ptr<TeamAlias>>({alias(), nullptr});
        },
        R"({)" TS R"(,"id":null,"id":null,)" TS R"(})",
        R"({)" TS R"(,"id":"u1","aliases":[{"teamid":"t2","teamnamealias":true,"teamname":"Them",)"
        R"("nationalityalias":true,"nationality":2},null],"id":"u1",)" TS R"(})"));
    // A NetworkRequest, not a database request: the default text is {} and holds no id at all.
    rows.push_back(WithPair(
        Row<TeamAliasSetRequest, NR>(
            "TeamAliasSetRequest",
            [alias](auto& m) {
                m.UserId = "u1";
                m.Alias = alias();
            },
            R"({})",
            R"({"userid":"u1","alias":{"teamid":"t2","teamnamealias":true,"teamname":"Them",)"
            R"("nationalityalias":true,"nationality":2}})"),
        &TeamAliasSetRequest::UserId, &TeamAliasSetRequest::Alias, Text("u2"),
        std::shared_ptr<TeamAlias>()));
    rows.push_back(WithPair(
        Row<UniqueNameResppnse, NDS>(
            "UniqueNameResppnse",
            [](auto& m) {
                m.Identifier = "n1";
                m.UniquePart = "rovers";
                m.Occurrences = 3;
            },
            R"({)" TS R"(,"id":null,"id":null,)" TS R"(})",
            R"({)" TS R"(,"id":"n1","uniquepart":"rovers","occurrences":3,"id":"n1",)" TS R"(})"),
        &UniqueNameResppnse::UniquePart, &UniqueNameResppnse::Occurrences, Text("x"), -1));
    rows.push_back(Row<BotGenerateRequest, NR>(
        "BotGenerateRequest",
        [](auto& m) {
            // A default request leaves this null and writes {}, although the rule cases below
            // refuse a null range.
            m.SkillRange = std::make_shared<Config::ConfigMinMaxUInt>();
            m.SkillRange->Min = 30;
            m.SkillRange->Max = 50;
            m.BotAmount = 8;
            // Shortened to cmm on the wire, while the similar flag in BotTeamData uses uicmm.
            m.IncludeInChallengeMatchMaking = true;
        },
        R"({})", R"({"skillrange":{"min":30,"max":50},"botamount":8,"cmm":true})"));
    rows.push_back(WithPair(
        Row<BotTownNameResponse, NDS>(
            "BotTownNameResponse",
            [](auto& m) {
                m.Identifier = "b1";
                m.Nationality = static_cast<PE::Nationality>(4);
                m.TownName = "Smallville";
            },
            R"({)" TS R"(,"id":null,"id":null,)" TS R"(})",
            R"({)" TS R"(,"id":"b1","nationality":4,"townname":"Smallville","id":"b1",)" TS R"(})"),
        &BotTownNameResponse::Nationality, &BotTownNameResponse::TownName,
        static_cast<PE::Nationality>(0), Text()));
    rows.push_back(WithPair(
        Row<TeamReportMatchRequest, NDR>(
            "TeamReportMatchRequest",
            [](auto& m) {
                m.Identifier = "t1";
                m.RecordChanges = std::make_shared<TeamRecords>();
                // Only the crowd is set; the untouched counters are 0 and left out, so the change
                // is written as {"bc":20000}.
                m.RecordChanges->BiggestCrowd = 20000;
                m.MatchSummary = std::make_shared<TeamMatchSummary>();
                m.MatchSummary->GoalsScored = 1;
            },
            R"({"id":null,"id":null})",
            R"({"id":"t1","recordchanges":{"bc":20000},"matchsummary":{"goalsscored":1},"id":"t1"})"),
        &TeamReportMatchRequest::RecordChanges, &TeamReportMatchRequest::MatchSummary,
        std::shared_ptr<TeamRecords>(), std::make_shared<TeamMatchSummary>()));
    rows.push_back(Row<TrophyAddRequest, NDR>(
        "TrophyAddRequest",
        [](auto& m) {
            m.Identifier = "t1";
            m.Trophies = Vec<std::shared_ptr<TrophyData>>({Trophy("cup"), Trophy("league")});
        },
        R"({"id":null,"id":null})",
        R"({"id":"t1","trophies":[{"id":"cup","earntime":)" ZERO_DATE
        R"(},{"id":"league","earntime":)" ZERO_DATE R"(}],"id":"t1"})"));
    rows.push_back(Row<SeasonStartUserReport, NMC>(
        "SeasonStartUserReport",
        [](auto& m) {
            m.UserIdentifier = "u1";
            m.NewLeagueId = "l2";
            m.NewLeagueGroup = 4;
        },
        R"({})", R"({"uid":"u1","lid":"l2","lgp":4})"));
    rows.push_back(Row<SeasonStartReportRequest, NR>(
        "SeasonStartReportRequest",
        [](auto& m) {
            m.StartingSeason = 7;
            // The absent league id in the middle is written as null, so the order of the ids keeps
            // its gap.
            m.DescendingLeagueIds = Vec<Text>({"l3", std::nullopt, "l1"});
            auto user = std::make_shared<SeasonStartUserReport>();
            user->UserIdentifier = "u1";
            m.Users = Vec<std::shared_ptr<SeasonStartUserReport>>({user});
        },
        R"({})", R"({"s":7,"lids":["l3",null,"l1"],"users":[{"uid":"u1"}]})"));
    // Captured by value below for the same reason as alias.
    const auto trait = [] {
        auto level = std::make_shared<Player::PlayerTraitLevel>();
        level->TraitType = PE::PlayerTraitType::PSYCHE;
        level->TraitLevel = 2;
        return level;
    };
    rows.push_back(
        WithPair(Row<WeightedPlayerTraitLevel, NMC>(
                     "WeightedPlayerTraitLevel",
                     [trait](auto& m) {
                         m.Weight = 10;
                         m.TraitLevel = trait();
                     },
                     R"({})", R"({"weight":10,"traitlevel":{"traittype":3,"traitlevel":2}})"),
                 &WeightedPlayerTraitLevel::Weight, &WeightedPlayerTraitLevel::TraitLevel, -5,
                 std::shared_ptr<Player::PlayerTraitLevel>()));
    rows.push_back(WithPair(
        Row<PlayerTraitLevelLimitedSet, NMC>(
            "PlayerTraitLevelLimitedSet",
            [trait](auto& m) {
                // The outer type is SALARY, written as 2, while the nested level is PSYCHE,
                // written as 3. The two differ, so a mix-up of the levels would show.
                m.TraitType = PE::PlayerTraitType::SALARY;
                auto weighted = std::make_shared<WeightedPlayerTraitLevel>();
                weighted->Weight = 1;
                weighted->TraitLevel = trait();
                m.TraitLevels = Vec<std::shared_ptr<WeightedPlayerTraitLevel>>({weighted});
            },
            R"({})",
            R"({"traittype":2,"traitlevels":[{"weight":1,"traitlevel":{"traittype":3,"traitlevel":2}}]})"),
        &PlayerTraitLevelLimitedSet::TraitType, &PlayerTraitLevelLimitedSet::TraitLevels,
        PE::PlayerTraitType::PSYCHE, Array<std::shared_ptr<WeightedPlayerTraitLevel>>()));
    return rows;
}

// GoogleTest groups parameterized tests by the fixture's name, so a subclass keeps these rows
// apart from any other suite built on MessageRowTest.
class TeamMessageRowTest : public test_kit::messages::MessageRowTest {};

// Runs once for each row, so a failure names the message class through the suffix set below.
TEST_P(TeamMessageRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The class name becomes the suffix of the test name. GoogleTest accepts only letters, digits and
// underscores there, and two rows with the same name would clash.
INSTANTIATE_TEST_SUITE_P(TeamMessages, TeamMessageRowTest, ::testing::ValuesIn(TeamMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

TEST(TeamMessagesTest, RulesReportTheirTexts) {
    // request("Jersey") gives "TeamRequest: 'this.Jersey' is null".
    const auto request = [](const char* member) {
        return std::string("TeamRequest: 'this.") + member + "' is null";
    };
    const auto response = [](const char* member) {
        // Names TeamResponseBase although the cases validate a TeamResponse, so these texts do not
        // follow the class under test.
        return std::string("TeamResponseBase: 'this.") + member + "' is null";
    };
    // One text covers both too many cards and no list, so the case name has to tell them apart.
    const std::string requestCards =
        "TeamRequest: 'this.DesiredMatchCards' is outside range of 0 to 3, or is null";
    const std::string responseCards =
        "TeamResponseBase: 'this.DesiredMatchCards' is outside range of 0 to 3, or is null";
    const std::string winStreak =
        "TeamResponseBase: 'this.WinStreak' is less than minimum of 0, or is null";
    const auto jerseyText = [](const char* member) {
        // The minimum is one character: "a" passes, while "" and an absent colour give the same
        // text.
        return std::string("JerseyData: 'this.") + member +
               "' is less than minimum of 1, or is null";
    };
    const auto emblemText = [](const char* member) {
        return std::string("EmblemData: 'this.") + member +
               "' is less than minimum of 1, or is null";
    };
    // The i is literal and no index is filled in, so two null settings produce this text twice.
    const std::string tacticsElement = "TacticsDataBase: 'this.GenericTactics[i]' is null";
    const std::string trophiesMin =
        "TrophyAddRequest: 'this.Trophies' is less than minimum of 1, or is null";
    // Starts from a request that passes and then applies the change, so any text reported comes
    // from that change. The order matters: ValidTeam run second would overwrite the faulty
    // members.
    const auto teamRequest = [](std::function<void(TeamRequest&)> change) {
        // change is copied into the filler, which keeps it usable after this lambda has returned.
        return Made<TeamRequest>([change](auto& m) {
            ValidTeam(m);
            change(m);
        });
    };
    const auto teamResponse = [](std::function<void(TeamResponse&)> change) {
        return Made<TeamResponse>([change](auto& m) {
            ValidTeam(m);
            // ValidTeam sets only what request and response share, so the response's own required
            // list is added here.
            m.MatchStreak = Vec<std::shared_ptr<TeamMatchSummary>>({});
            change(m);
        });
    };
    // A default range is enough, since the bot cases test only that a range is present.
    const auto skillRange = [] { return std::make_shared<Config::ConfigMinMaxUInt>(); };
    // Each case pairs a message with the complete list of texts expected, in order. Validation
    // does not stop at the first failure, and the texts of a nested object appear at the place of
    // the member that holds it: bad colours come before the tactics, and the card count comes
    // last. An empty list means the message passes.
    test_kit::messages::CheckRuleCases({
        // the team record: required and nested records, named by their class
        {"default team request",
         Made<TeamRequest>([](auto&) {}),
         {request("Jersey"), request("Emblem"), request("Tactics"), request("Records"),
          request("Trophies"), requestCards}},
        {"valid team request", teamRequest([](auto&) {}), {}},
        {"team request with bad nested records, going on after each",
         teamRequest([](auto& m) {
             // The primary colour is absent and the tertiary empty, yet both give the same kind of
             // text; the secondary "b" passes in between.
             m.Jersey = Jersey(std::nullopt, "b", "");
             m.Emblem = Emblem("", "e");
             m.Tactics->GenericTactics =
                 Vec<std::shared_ptr<GenericTacticsData>>({nullptr, nullptr});
             m.DesiredMatchCards = Cards(4);
         }),
         {jerseyText("PrimaryColor"), jerseyText("TertiaryColor"), emblemText("MainColor"),
          tacticsElement, tacticsElement, requestCards}},
        {"team request with absent trophies and league, bot and absent trophy present",
         teamRequest([](auto& m) {
             // Neither a null trophy nor one without an identifier fails here. TrophyAddRequest,
             // in contrast, refuses null entries.
             m.Trophies = Vec<std::shared_ptr<TrophyData>>({nullptr, Trophy(std::nullopt)});
             // League and Bot are not required; the valid request above leaves both null.
             m.League = std::make_shared<TeamLeagueData>();
             m.Bot = std::make_shared<BotTeamData>();
         }),
         {}},
        {"desired cards at the bound",
         teamRequest([](auto& m) { m.DesiredMatchCards = Cards(3); }),
         {}},
        {"desired cards above the bound",
         teamRequest([](auto& m) { m.DesiredMatchCards = Cards(4); }),
         {requestCards}},
        {"desired cards absent",
         teamRequest([](auto& m) { m.DesiredMatchCards = nullptr; }),
         {requestCards}},
        {"default team response",
         Made<TeamResponse>([](auto&) {}),
         {response("Jersey"), response("Emblem"), response("Tactics"), response("Records"),
          response("MatchStreak"), response("Trophies"), responseCards}},
        {"valid team response", teamResponse([](auto&) {}), {}},
        {"win streak 0", teamResponse([](auto& m) { m.WinStreak = 0; }), {}},
        {"win streak -1", teamResponse([](auto& m) { m.WinStreak = -1; }), {winStreak}},
        {"response cards above the bound and a bad jersey",
         teamResponse([](auto& m) {
             m.Jersey = Jersey("a", "", "c");
             // Texts follow the order of the rules: jersey, win streak, then cards.
             m.WinStreak = -5;
             m.DesiredMatchCards = Cards(5);
         }),
         {jerseyText("SecondaryColor"), winStreak, responseCards}},
        {"response with absent streak entries",
         teamResponse(
             [](auto& m) { m.MatchStreak = Vec<std::shared_ptr<TeamMatchSummary>>({nullptr}); }),
         {}},
        // jersey and emblem colours
        {"jersey colours absent",
         Made<JerseyData>([](auto&) {}),
         {jerseyText("PrimaryColor"), jerseyText("SecondaryColor"), jerseyText("TertiaryColor")}},
        {"jersey colours empty",
         Made<JerseyData>([](auto& m) { m = *Jersey("", "", ""); }),
         {jerseyText("PrimaryColor"), jerseyText("SecondaryColor"), jerseyText("TertiaryColor")}},
        {"jersey colours of one character",
         Made<JerseyData>([](auto& m) { m = *Jersey("a", "b", "c"); }),
         {}},
        {"emblem colours absent",
         Made<EmblemData>([](auto&) {}),
         {emblemText("MainColor"), emblemText("BorderColor")}},
        {"emblem colours empty",
         Made<EmblemData>([](auto& m) { m = *Emblem("", ""); }),
         {emblemText("MainColor"), emblemText("BorderColor")}},
        // tactics
        {"tactics without a list", Made<TacticsData>([](auto&) {}), {}},
        {"unlocks with an absent setting",
         Made<TacticsFeatureUnlockData>([](auto& m) {
             // TacticsFeatureUnlockData accepts the null entry that TacticsData refuses.
             m.GenericTactics = Vec<std::shared_ptr<GenericTacticsData>>({nullptr});
         }),
         {}},
        {"tactics request with an absent setting",
         Made<SetTeamTacticsRequest>([](auto& m) {
             m.Tactics = std::make_shared<TacticsData>();
             // The failure lies inside the nested tactics and is reported under TacticsDataBase,
             // with no text from the request itself.
             m.Tactics->GenericTactics = Vec<std::shared_ptr<GenericTacticsData>>({nullptr});
         }),
         {tacticsElement}},
        {"card selection of 5",
         Made<MatchCardSelectionSetRequest>([](auto& m) { m.CardData = Cards(5); }),
         {}},
        // the remaining requests
        {"default update request",
         Made<TeamUpdateRequest>([](auto&) {}),
         {"TeamUpdateRequest: 'this.Jersey' is null", "TeamUpdateRequest: 'this.Emblem' is null"}},
        {"update request with an empty emblem colour",
         Made<TeamUpdateRequest>([](auto& m) {
             m.Jersey = Jersey("a", "b", "c");
             // The jersey above is complete, so the only text comes from the border colour.
             m.Emblem = Emblem("d", "");
         }),
         {emblemText("BorderColor")}},
        {"trophy grant absent", Made<TrophyAddRequest>([](auto&) {}), {trophiesMin}},
        {"trophy grant empty",
         Made<TrophyAddRequest>([](auto& m) { m.Trophies = Vec<std::shared_ptr<TrophyData>>({}); }),
         {trophiesMin}},
        {"trophy grant holding an absent element",
         Made<TrophyAddRequest>([](auto& m) {
             // The count of two satisfies the minimum; the null entry is reported by a separate
             // rule.
             m.Trophies = Vec<std::shared_ptr<TrophyData>>({Trophy("cup"), nullptr});
         }),
         {"TrophyAddRequest: 'this.Trophies[i]' is null"}},
        {"trophy grant of one",
         Made<TrophyAddRequest>(
             [](auto& m) { m.Trophies = Vec<std::shared_ptr<TrophyData>>({Trophy("cup")}); }),
         {}},
        {"default bot request",
         Made<BotGenerateRequest>([](auto&) {}),
         {"BotGenerateRequest: 'this.SkillRange' is null",
          "BotGenerateRequest: 'this.BotAmount' is less than minimum of 1, or is null"}},
        {"bot request of 0",
         Made<BotGenerateRequest>([skillRange](auto& m) { m.SkillRange = skillRange(); }),
         {"BotGenerateRequest: 'this.BotAmount' is less than minimum of 1, or is null"}},
        {"bot request of 1",
         Made<BotGenerateRequest>([skillRange](auto& m) {
             m.SkillRange = skillRange();
             // The smallest amount that passes; the case above leaves it at its default and fails.
             m.BotAmount = 1;
         }),
         {}},
        {"alias and report requests have no failing rule",
         Made<TeamReportMatchRequest>([](auto& m) {
             m.RecordChanges = std::make_shared<TeamRecords>();
             m.RecordChanges->BiggestWin = std::make_shared<BigWin>();
             m.MatchSummary = std::make_shared<TeamMatchSummary>();
         }),
         {}},
        {"trait levels with an absent level",
         Made<PlayerTraitLevelLimitedSet>([](auto& m) {
             // Holds a null entry and an entry whose TraitLevel is null; neither is reported.
             m.TraitLevels = Vec<std::shared_ptr<WeightedPlayerTraitLevel>>(
                 {nullptr, std::make_shared<WeightedPlayerTraitLevel>()});
         }),
         {}},
    });
}

// Every request of these services: the two patch-aware ones check only what
// their operations select, the others check everything whatever is selected.
TEST(TeamMessagesTest, PatchBehaviourOfEveryRequest) {
    // A case gives the name, a factory, whether the request follows its patch operations, a key
    // without a rule, a key with a failing rule if there is one, the texts of a full check, and
    // the texts with that second key selected. The last list stays empty for the requests that
    // ignore selections, since their full texts apply either way.
    test_kit::messages::CheckPatchCases({
        {"TeamRequest",
         [] {
             auto m = std::make_shared<TeamRequest>();
             // An empty colour instead of a null jersey shows that selecting "jersey" also checks
             // inside the object. Selection cuts the six texts of the full check down to this one.
             m->Jersey = Jersey("", "b", "c");
             return m;
         },
         true,
         "teamname",
         "jersey",
         {"JerseyData: 'this.PrimaryColor' is less than minimum of 1, or is null",
          "TeamRequest: 'this.Emblem' is null", "TeamRequest: 'this.Tactics' is null",
          "TeamRequest: 'this.Records' is null", "TeamRequest: 'this.Trophies' is null",
          "TeamRequest: 'this.DesiredMatchCards' is outside range of 0 to 3, or is null"},
         {"JerseyData: 'this.PrimaryColor' is less than minimum of 1, or is null"}},
        {"TeamUpdateRequest",
         [] { return std::make_shared<TeamUpdateRequest>(); },
         true,
         "nationality",
         "jersey",
         {"TeamUpdateRequest: 'this.Jersey' is null", "TeamUpdateRequest: 'this.Emblem' is null"},
         {"TeamUpdateRequest: 'this.Jersey' is null"}},
        {"TeamFeatureUnlockRequest",
         [] { return std::make_shared<TeamFeatureUnlockRequest>(); },
         false,
         "id",
         std::nullopt,
         {},
         {}},
        {"SetTeamTacticsRequest",
         [] {
             auto m = std::make_shared<SetTeamTacticsRequest>();
             m->Tactics = std::make_shared<TacticsData>();
             // Makes the check fail, so the case can show that selecting "id" does not silence it.
             m->Tactics->GenericTactics = Vec<std::shared_ptr<GenericTacticsData>>({nullptr});
             return m;
         },
         false,
         "id",
         "tactics",
         {"TacticsDataBase: 'this.GenericTactics[i]' is null"},
         {}},
        {"MatchCardSelectionSetRequest",
         [] { return std::make_shared<MatchCardSelectionSetRequest>(); },
         false,
         "id",
         std::nullopt,
         {},
         {}},
        {"TeamAliasSetRequest",
         [] { return std::make_shared<TeamAliasSetRequest>(); },
         false,
         "userid",
         std::nullopt,
         {},
         {}},
        {"BotGenerateRequest",
         [] { return std::make_shared<BotGenerateRequest>(); },
         false,
         "cmm",
         "botamount",
         {"BotGenerateRequest: 'this.SkillRange' is null",
          "BotGenerateRequest: 'this.BotAmount' is less than minimum of 1, or is null"},
         {}},
        {"TeamReportMatchRequest",
         [] { return std::make_shared<TeamReportMatchRequest>(); },
         false,
         "id",
         std::nullopt,
         {},
         {}},
        {"TrophyAddRequest",
         [] {
             auto m = std::make_shared<TrophyAddRequest>();
             // The list has the required one entry, so only the null entry is reported.
             m->Trophies = Vec<std::shared_ptr<TrophyData>>({nullptr});
             return m;
         },
         false,
         "id",
         "trophies",
         {"TrophyAddRequest: 'this.Trophies[i]' is null"},
         {}},
        {"SeasonStartReportRequest",
         [] { return std::make_shared<SeasonStartReportRequest>(); },
         false,
         "s",
         std::nullopt,
         {},
         {}},
    });
}

TEST(TeamMessagesTest, PatchAwareRequestsCheckTheirSelections) {
    // Builds a SET operation on a path of wire keys, outermost first: {"league", "emblem"} selects
    // emblem inside league.
    const auto chained = [](std::vector<std::string> names) {
        return std::make_shared<PatchOperation>(OperationType::SET,
                                                PatchOperationSelection::SimpleChained(names));
    };
    struct Case {
        const char* name;
        // Held as the common base so that both request classes fit one table.
        std::shared_ptr<NetworkMessageContent> request;
        std::vector<std::string> texts;
    };
    // Starts from a default request, which alone would report six texts. Whatever is missing from
    // a case's list was skipped because of its operations or filled in by the change.
    const auto team = [](std::function<void(TeamRequest&)> change) {
        auto m = std::make_shared<TeamRequest>();
        change(*m);
        return std::shared_ptr<NetworkMessageContent>(m);
    };
    // The same for TeamUpdateRequest, whose default reports two texts, for Jersey and Emblem.
    const auto update = [](std::function<void(TeamUpdateRequest&)> change) {
        auto m = std::make_shared<TeamUpdateRequest>();
        change(*m);
        return std::shared_ptr<NetworkMessageContent>(m);
    };
    // The INCREMENT case leaves Trophies null and selects it, yet nothing is reported: the rule
    // runs for a SET operation and not for an INCREMENT.
    const std::vector<Case> cases = {
        {"a valid selected jersey passes without records",
         team([](auto& m) {
             m.AddPatchOperationSet({"jersey"});
             // Emblem, Tactics, Records, Trophies and the cards are all absent, but none of them
             // is selected.
             m.Jersey = Jersey("a", "b", "c");
         }),
         {}},
        {"four selected desired cards",
         team([](auto& m) {
             m.AddPatchOperationSet({"desiredmatchcards"});
             // The selected list still gets its range check, and 4 lies outside 0 to 3.
             m.DesiredMatchCards = Cards(4);
         }),
         {"TeamRequest: 'this.DesiredMatchCards' is outside range of 0 to 3, or is null"}},
        {"each operation in order",
         team([](auto& m) {
             // Selects records before tactics, so the texts come in that order. A full check
             // reports Tactics first.
             m.AddPatchOperationSet({"records"});
             m.AddPatchOperationSet({"tactics"});
         }),
         {"TeamRequest: 'this.Records' is null", "TeamRequest: 'this.Tactics' is null"}},
        {"INCREMENT of a checked key passes",
         team([](auto& m) { m.AddPatchOperationIncrement({"trophies"}); }),
         {}},
        {"a child selection runs the request's own rule",
         team([&chained](auto& m) {
             m.AddPatchOperation(chained({"teamname", "bot"}));
             // A child name is enough to run a rule: emblem under league runs the request's own
             // Emblem rule. The path {"teamname", "bot"} meets no rule, so it reports nothing.
             m.AddPatchOperation(chained({"league", "emblem"}));
         }),
         {"TeamRequest: 'this.Emblem' is null"}},
        {"update: nationality alone passes without jersey and emblem",
         update([](auto& m) { m.AddPatchOperationSet({"nationality"}); }),
         {}},
        {"update: selected emblem with an empty colour",
         update([](auto& m) {
             m.AddPatchOperationSet({"emblem"});
             // Jersey stays null without a text, since only the emblem is selected.
             m.Emblem = Emblem("", "b");
         }),
         {"EmblemData: 'this.MainColor' is less than minimum of 1, or is null"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as false, so a case that passes proves the call has set it.
        bool ok = false;
        // Compares the whole list, so a missing, extra or misplaced text fails the case.
        EXPECT_EQ(test_kit::messages::ValidationTexts(*c.request, &ok), c.texts);
        // The result must agree with the texts: valid exactly when none is reported.
        EXPECT_EQ(ok, c.texts.empty());
    }
}

// ---- key maps ----

TEST(TeamMessagesTest, KeyMapsKnowTheirKeysBothWays) {
    // Each entry holds the two lookup functions of a class, a wire key and the field it belongs
    // to, such as csa and ClaimedSkillAverage. Keys are looked up per class: TrophyData and
    // TrophyLeagueData each map their own "id" to Identifier.
    test_kit::messages::CheckKnownKeys({
        {&TeamResponse::SerializationIdToFieldName, &TeamResponse::FieldNameToSerializationId,
         "csa", "ClaimedSkillAverage"},
        {&TeamLeagueData::SerializationIdToFieldName, &TeamLeagueData::FieldNameToSerializationId,
         "pgp", "PreviousGroup"},
        {&TeamRecords::SerializationIdToFieldName, &TeamRecords::FieldNameToSerializationId, "bw",
         "BiggestWin"},
        {&TeamRecords::SerializationIdToFieldName, &TeamRecords::FieldNameToSerializationId, "mc",
         "MissionsCompleted"},
        {&JerseyData::SerializationIdToFieldName, &JerseyData::FieldNameToSerializationId, "c3",
         "TertiaryColor"},
        {&BotTeamData::SerializationIdToFieldName, &BotTeamData::FieldNameToSerializationId,
         "uicmm", "UseInChallengeMatchMaking"},
        {&BotGenerateRequest::SerializationIdToFieldName,
         &BotGenerateRequest::FieldNameToSerializationId, "cmm", "IncludeInChallengeMatchMaking"},
        {&SeasonStartReportRequest::SerializationIdToFieldName,
         &SeasonStartReportRequest::FieldNameToSerializationId, "lids", "DescendingLeagueIds"},
        {&SeasonStartUserReport::SerializationIdToFieldName,
         &SeasonStartUserReport::FieldNameToSerializationId, "lgp", "NewLeagueGroup"},
        {&TrophyData::SerializationIdToFieldName, &TrophyData::FieldNameToSerializationId, "id",
         "Identifier"},
        {&TrophyLeagueData::SerializationIdToFieldName,
         &TrophyLeagueData::FieldNameToSerializationId, "id", "Identifier"},
    });
    // The lookups match exact wire keys. They refuse a lower-cased field name such as
    // claimedskillaverage, whose key is csa, and an upper-case "P" where the key is "p". They also
    // refuse "id", "ts" and "patchops" on these messages, although the JSON written for them
    // contains those keys.
    test_kit::messages::CheckRefusedIds({
        {"TeamResponseBase",
         &TeamResponse::SerializationIdToFieldName,
         {"ts", "id", "claimedskillaverage"}},
        {"TeamRequest",
         &TeamRequest::SerializationIdToFieldName,
         {"patchops", "id", "csa", "winstreak"}},
        {"TeamRecordsBase", &TeamRecords::SerializationIdToFieldName, {"biggestwin"}},
        {"JerseyData", &JerseyData::SerializationIdToFieldName, {"pattern", "P"}},
        {"UniqueNameResppnse",
         &UniqueNameResppnse::SerializationIdToFieldName,
         {"ts", "id", "unique"}},
        {"TacticsDataBase", &TacticsData::SerializationIdToFieldName, {"type"}},
    });
    // The reverse lookup wants the C++ field name exactly: the wire key uniquepart is refused, and
    // so is UniquePart with a trailing space.
    test_kit::messages::CheckRefusedFieldNames("UniqueNameResppnse",
                                               &UniqueNameResppnse::FieldNameToSerializationId,
                                               {"uniquepart", "UniquePart "});
}

// ---- readers ----

TEST(TeamMessagesTest, ReadersCreateTheHandWrittenClasses) {
    // One text reaches several levels down, for example trophies to league to season, so nested
    // readers run as well as the outer one. Keys left out, such as jersey, do not stop the
    // reading.
    auto team = Deserializer::Deserialize<TeamResponse>(
        R"({"id":"t1","records":{"bw":{"gamepointswinner":4},"gs":2},"matchstreak":[{"outcome":2}],)"
        R"("trophies":[{"id":"cup","league":{"id":"l1","season":3}}],)"
        R"("tactics":{"generictactics":[{"type":7,"current":1,"unlocked":[0,1]}]},"bot":{"uicmm":true}})");
    // Ends the test here when a listed member is missing, since the checks below dereference these
    // pointers.
    ASSERT_TRUE(team && team->Records && team->Records->BiggestWin && team->MatchStreak &&
                team->Trophies && team->Tactics && team->Tactics->GenericTactics && team->Bot);
    EXPECT_EQ(team->Records->BiggestWin->GamePointsWinner, 4u);
    EXPECT_EQ(team->Records->GoalsScored, 2u);
    // The number 2 comes back as TIE, the reverse of what the TeamMatchSummary row writes.
    EXPECT_EQ(team->MatchStreak->front()->Outcome, Enum::Services::Match::MatchOutcome::TIE);
    EXPECT_EQ(team->Trophies->front()->League->SeasonNumber, 3u);
    const auto& setting = team->Tactics->GenericTactics->front();
    EXPECT_EQ(setting->Type, TE::TacticsType::PRESSURE);
    EXPECT_EQ(*setting->Unlocked, (std::vector<std::uint32_t>{0, 1}));
    EXPECT_TRUE(team->Bot->UseInChallengeMatchMaking);
    // Has no id, and the reader still returns the request; the missing id is no error.
    auto unlock = Deserializer::Deserialize<TeamFeatureUnlockRequest>(
        R"({"tactics":{"generictactics":[{"type":1}]},"matchcards":{"additionalmatchcardslots":2}})");
    ASSERT_TRUE(unlock && unlock->Tactics && unlock->MatchCards);
    EXPECT_EQ(unlock->MatchCards->AdditionalMatchCardSlots, 2u);
    EXPECT_EQ(unlock->Tactics->GenericTactics->front()->Type, TE::TacticsType::MENTALITY);
}

}  // namespace
}  // namespace Message::Services::Team
