// The match messages through the test kit's per-class checks, then their
// validation, patch behaviour, the document's view for shared rules, key
// maps, readers and the write rules of the wire form.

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
#include "network/messages/club/facility_records.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/inventory_item/match_card_effects.h"
#include "network/messages/match/match_record_parts.h"
#include "network/messages/match/match_requests.h"
#include "network/messages/match/match_response.h"
#include "network/messages/match/match_start.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/match/season_matches_result.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/player/player_records.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/skills.h"
#include "network/messages/simulator/simulator_data.h"
#include "network/messages/team/team_response.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "testing/messages/key_checks.h"
#include "testing/messages/key_tables.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"
#include "testing/messages/wire_texts.h"
#include "testing/records/record_makers.h"

namespace Message::Services::Match {
namespace {

using common::json::Deserializer;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using network::core::message::PatchOperation;
using network::core::message::PatchOperationSelection;
using test_kit::messages::Made;
using test_kit::messages::MarchDay;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::Written;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::records::Record;
using Text = std::optional<std::string>;
namespace ME = Enum::Services::Match;
namespace PE = Enum::Services::Player;
using OperationType = PatchOperation::OperationType;
// Array<T>() is the absent array, while Vec<T>({}) is a present one without elements. The tests
// keep the two apart: a plain write leaves an absent array out but writes an empty one as [], and
// a rule such as the one on SelectedMatchCards refuses only the absent form.
template <class T>
using Array = common::reflection::Array<T>;
// Vec's result is assigned to List members such as FakeRecords as well as to arrays, so one helper
// fills both.
template <class T>
using List = common::reflection::List<T>;
using Player::PlayerRecord;

// Passing nullopt makes a side that fails the Identifier rule; an empty string passes it, since
// that rule only asks for presence.
std::shared_ptr<TeamInfo> Side(Text id) {
    auto team = std::make_shared<TeamInfo>();
    team->Identifier = std::move(id);
    return team;
}

// With the default slot the records are written as {}, which is why many expected texts hold
// "rec":{}. GOALKEEPER adds "f":124.
std::shared_ptr<PlayerMatchRecords> PlayerRecs(PE::FormationSlot slot = PE::FormationSlot::NONE) {
    auto records = std::make_shared<PlayerMatchRecords>();
    records->FinalFormationSlot = slot;
    return records;
}

// The default type lets ReportPlayer("p1") make a plain report player, while the processed tests
// name their class. Records is filled in because its absence breaks a rule, which leaves the
// identifier as the member under test.
template <class P = MatchReportPlayer>
std::shared_ptr<P> ReportPlayer(Text id) {
    auto player = std::make_shared<P>();
    player->Identifier = std::move(id);
    player->Records = PlayerRecs();
    return player;
}

// Outcome is left at its default, so the key "o" appears in an expected text only where a test
// sets a loss or a tie.
template <class T>
std::shared_ptr<T> ReportTeam(Text id) {
    auto team = std::make_shared<T>();
    team->Identifier = std::move(id);
    team->Records = std::make_shared<TeamMatchRecords>();
    return team;
}

std::shared_ptr<RawMatchReportTeam> RawTeam(Text id, std::size_t players) {
    auto team = ReportTeam<RawMatchReportTeam>(std::move(id));
    // ReportPlayer runs once and the vector copies its pointer, so all slots share one player.
    // Replacing a slot touches that slot alone, but changing the player through one slot would
    // change it in all of them. A count of 0 still gives a present, empty array.
    team->Players =
        Vec(std::vector<std::shared_ptr<MatchReportPlayer>>(players, ReportPlayer("p")));
    return team;
}

// A team record that passes its own rules.
std::shared_ptr<Team::TeamResponse> ValidTeam(Text id) {
    // A start side validates its team by the team's own rules. Were a member here to break one of
    // them, extra texts would turn up in every start-side case; the test that removes Jersey shows
    // how such a failure looks.
    auto team = std::make_shared<Team::TeamResponse>();
    team->Identifier = std::move(id);
    team->Jersey = std::make_shared<Team::JerseyData>();
    team->Jersey->PrimaryColor = "a";
    team->Jersey->SecondaryColor = "b";
    team->Jersey->TertiaryColor = "c";
    team->Emblem = std::make_shared<Team::EmblemData>();
    team->Emblem->MainColor = "d";
    team->Emblem->BorderColor = "e";
    team->Tactics = std::make_shared<Team::TacticsData>();
    team->Records = std::make_shared<Team::TeamRecords>();
    team->MatchStreak = Vec<std::shared_ptr<Team::TeamMatchSummary>>({});
    team->Trophies = Vec<std::shared_ptr<Team::TrophyData>>({});
    team->DesiredMatchCards = Vec<std::shared_ptr<Team::MatchCardDescription>>({});
    return team;
}

// A player record that passes its own rules.
std::shared_ptr<Player::PlayerResponse> ValidPlayer(Text id) {
    // As with the team, a start side runs each player's own rules, so this record has to pass them
    // all for a case to show only the fault it plants.
    auto player = std::make_shared<Player::PlayerResponse>();
    player->Identifier = std::move(id);
    player->Records = Player::PlayerRecords::Create();
    player->SeasonRecords = Vec<std::shared_ptr<Player::PlayerRecordsGroup>>({});
    player->Skills = Vec<std::shared_ptr<Player::Skill>>({});
    player->Analysis = std::make_shared<Player::AnalysisData>();
    return player;
}

std::shared_ptr<MatchStartTeam> StartSide(Text id) {
    auto side = std::make_shared<MatchStartTeam>();
    side->Team = ValidTeam(id);
    // One player is the least the Players rule allows, so emptying the array is enough to break
    // it.
    side->Players = Vec<std::shared_ptr<Player::PlayerResponse>>({ValidPlayer("p1")});
    // The cards array has to be present, though it may be empty: an absent one is reported as
    // null.
    side->SelectedMatchCards = Vec<std::shared_ptr<SelectedMatchCard>>({});
    return side;
}

// This function shares its name with the Simulator namespace. Simulator::SimulatorData still
// resolves, because a name before :: is looked up only among namespaces, types and templates,
// while Simulator("s", 1) finds the function.
std::shared_ptr<Simulator::SimulatorData> Simulator(Text tcp, std::int32_t port) {
    auto simulator = std::make_shared<Simulator::SimulatorData>();
    simulator->AddressTcp = std::move(tcp);
    simulator->PortTcp = port;
    return simulator;
}

// The count is signed, and the row for this class uses -2 to show that a negative count is written
// as it stands.
std::shared_ptr<BonusScoreContributionCount> Bonus(ME::BonusScoreContribution type,
                                                   std::int32_t count) {
    auto bonus = std::make_shared<BonusScoreContributionCount>();
    bonus->Type = type;
    bonus->Count = count;
    return bonus;
}

// Only Wins is set, so Tallies(1) is written as {"wins":1}, and Tallies(0) has the same content as
// a new record.
std::shared_ptr<SeasonMatchesResult> Tallies(std::uint32_t wins) {
    auto result = std::make_shared<SeasonMatchesResult>();
    result->Wins = wins;
    return result;
}

std::vector<MessageRow> MatchMessagesRows() {
    using NMC = NetworkMessageContent;
    using NR = NetworkRequest;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    // A row holds a class name, a function that fills a message, the text of a new message and the
    // text of the filled one. TS and ZERO_DATE expand to string literals that the compiler joins
    // to their neighbours; the space before each is needed, since a name directly after a closing
    // quote would be read as a literal suffix.
    std::vector<MessageRow> rows;
    // ---- the parts of the match record ----
    rows.push_back(WithPair(Row<Challenge, NMC>(
                                "Challenge",
                                [](auto& m) {
                                    // The two members are named again after the row, with a second
                                    // pair of values. In every such row these differ from what the
                                    // fill sets, here an absent identifier and BRACKET against
                                    // "c1" and CUP, so the two states cannot be confused.
                                    m.Identifier = "c1";
                                    m.Type = ME::ChallengeType::CUP;
                                },
                                R"({})", R"({"identifier":"c1","type":1})"),
                            &Challenge::Identifier, &Challenge::Type, Text(),
                            ME::ChallengeType::BRACKET));
    // 4000000000 is above the signed 32-bit maximum of 2147483647, so the text would show a
    // negative number if the index were written as signed.
    rows.push_back(Row<CupChallengeData, NMC>(
        "CupChallengeData", [](auto& m) { m.CupRoundIndex = 4000000000u; }, R"({})",
        R"({"cuproundindex":4000000000})"));
    rows.push_back(WithPair(Row<FriendChallengeSettings, NMC>(
                                "FriendChallengeSettings",
                                [](auto& m) {
                                    m.Handicap = true;
                                    m.CoinAmount = 50;
                                },
                                R"({})", R"({"handicap":true,"coinamount":50})"),
                            &FriendChallengeSettings::Handicap,
                            &FriendChallengeSettings::CoinAmount, false, 7u));
    rows.push_back(WithPair(
        Row<FriendChallengeData, NMC>(
            "FriendChallengeData",
            [](auto& m) {
                m.Handicap = true;
                m.CoinAmount = 5;
                auto paid = std::make_shared<GameAccount::CurrencyTransactionAndUserId>();
                paid->TransactionId = "tx1";
                paid->UserId = "u1";
                // The absent second element is expected as null in the text: an array keeps its
                // gaps, so the positions of the other elements do not shift.
                m.EntryTransactions =
                    Vec<std::shared_ptr<GameAccount::CurrencyTransactionAndUserId>>(
                        {paid, nullptr});
            },
            R"({})",
            R"({"handicap":true,"coinamount":5,"entrytransactions":[{"transactionid":"tx1","userid":"u1"},null]})"),
        &FriendChallengeSettings::Handicap, &FriendChallengeSettings::CoinAmount, false, 0u));
    rows.push_back(Row<ChallengeData, NMC>(
        "ChallengeData",
        [](auto& m) {
            // The nested records show the difference between absent and default: a new Cup is
            // written as "cup":{}, while in the text of a new ChallengeData the key does not
            // appear at all.
            m.Challenge = std::make_shared<Challenge>();
            m.Challenge->Identifier = "c1";
            m.Tracker = "tr";
            m.Cup = std::make_shared<CupChallengeData>();
            m.FriendMatch = std::make_shared<FriendChallengeData>();
        },
        R"({})", R"({"challenge":{"identifier":"c1"},"tracker":"tr","cup":{},"friendmatch":{}})"));
    rows.push_back(Row<LeagueData, NMC>(
        "LeagueData",
        [](auto& m) {
            m.RoundInSeason = 3;
            m.LeagueIdentifier = "l1";
            // A group index of -1 differs from the default 0 and so is written. It is also the
            // least value the GroupIndex rule accepts.
            m.GroupIndex = -1;
        },
        R"({})", R"({"roundinseason":3,"leagueidentifier":"l1","groupindex":-1})"));
    rows.push_back(Row<AnalyzeOpponentProgress, NMC>(
        "AnalyzeOpponentProgress",
        [](auto& m) {
            // Dates are written as digits with the month first, so MarchDay(1) begins 0301 and
            // MarchDay(2) begins 0302, each followed by the year. Unlike most members, unset times
            // are not left out: the text of a new record holds both as ZERO_DATE.
            m.StartTime = MarchDay(1);
            m.EndTime = MarchDay(2);
            m.AnalysisClaimed = true;
        },
        R"({"starttime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE "}",
        R"({"starttime":"03012024091530125","endtime":"03022024091530125","analysisclaimed":true})"));
    rows.push_back(Row<TeamInfo, NMC>(
        "TeamInfo",
        [](auto& m) {
            m.Identifier = "t1";
            // A nested progress record with nothing set still writes both of its times, so the
            // expected text has ZERO_DATE inside opponentanalysisprogress.
            m.OpponentAnalysisProgress = std::make_shared<AnalyzeOpponentProgress>();
            m.IsBot = true;
            m.SimulatorClusterId = "eu";
        },
        R"({})",
        R"({"identifier":"t1","opponentanalysisprogress":{"starttime":)" ZERO_DATE
        R"(,"endtime":)" ZERO_DATE R"(},"isbot":true,"simulatorclusterid":"eu"})"));
    rows.push_back(Row<SpecialMatchParameters, NMC>(
        "SpecialMatchParameters",
        [](auto& m) {
            m.ClientControlledStart = true;
            m.AllowSimulationPause = true;
            m.ForcedWinner = "t2";
            // The text keeps the given order, 1 for BIG_WIN and then 0 for CLEAN_SHEET. A zero is
            // written inside an array, although a member that is zero would be left out.
            m.DisabledBonusScoreContributions = Vec<ME::BonusScoreContribution>(
                {ME::BonusScoreContribution::BIG_WIN, ME::BonusScoreContribution::CLEAN_SHEET});
        },
        R"({})",
        R"({"clientcontrolledstart":true,"allowsimulationpause":true,"forcedwinner":"t2",)"
        R"("disabledbonusscorecontributions":[1,0]})"));
    rows.push_back(
        WithPair(Row<BonusScoreContributionCount, NMC>(
                     "BonusScoreContributionCount",
                     [](auto& m) { m = *Bonus(ME::BonusScoreContribution::BIG_WIN, -2); }, R"({})",
                     R"({"type":1,"count":-2})"),
                 &BonusScoreContributionCount::Type, &BonusScoreContributionCount::Count,
                 ME::BonusScoreContribution::CLEAN_SHEET, 9));
    // The fill leaves Effect absent and its key does not appear; the second pair of values covers
    // a card that has one.
    rows.push_back(WithPair(Row<SelectedMatchCard, NMC>(
                                "SelectedMatchCard", [](auto& m) { m.Identifier = "card1"; }, R"({})",
                                R"({"identifier":"card1"})"),
                            &SelectedMatchCard::Identifier, &SelectedMatchCard::Effect, Text("card2"),
                            std::make_shared<InventoryItem::MatchCardEffectSingleRarityResponse>()));
    // ---- reports, records and the result ----
    rows.push_back(Row<MatchEventData, NMC>(
        "MatchEventData",
        [](auto& m) {
            m.MatchEvent = ME::MatchEvent::GOAL;
            m.TimeStamp = 89;
            m.EventPlayer = "p1";
            m.IsHomeTeam = true;
        },
        R"({})", R"({"matchevent":3,"timestamp":89,"eventplayer":"p1","ishometeam":true})"));
    rows.push_back(Row<PlayerMatchRecords, NMC>(
        "PlayerMatchRecords",
        [](auto& m) {
            m.GamesActiveIn = 1;
            m.Records =
                Vec<std::shared_ptr<PlayerRecord>>({Record(PE::PlayerRecordType::SHOT_SUCCESS, 2)});
            // The keys of this class are short forms, gai, rec and f, not the lower-case field
            // names that other messages use. A key guessed from the field name would not match.
            m.FinalFormationSlot = PE::FormationSlot::GOALKEEPER;
        },
        R"({})", R"({"gai":1,"rec":[{"t":116,"c":2}],"f":124})"));
    rows.push_back(
        WithPair(Row<TeamMatchRecords, NMC>(
                     "TeamMatchRecords",
                     [](auto& m) {
                         // A new record already holds an empty list, so even its default text has
                         // "fakerecords":[]. Assigning here replaces that list rather than adding
                         // to it.
                         m.FakeRecords = Vec<std::shared_ptr<PlayerRecord>>(
                             {Record(PE::PlayerRecordType::OWN_GOAL_SCORED, 1)});
                         m.BallPossession = 0.55;
                     },
                     R"({"fakerecords":[]})", R"({"fakerecords":[{"t":102,"c":1}],"bp":0.55})"),
                 &TeamMatchRecordsBase::FakeRecords, &TeamMatchRecordsBase::BallPossession,
                 List<std::shared_ptr<PlayerRecord>>(), 0.25));
    rows.push_back(Row<MatchReportPlayer, NMC>(
        "MatchReportPlayer",
        [](auto& m) {
            m.Identifier = "p1";
            m.EnergyDifference = -0.25;
            m.Records = PlayerRecs(PE::FormationSlot::GOALKEEPER);
            auto ability = std::make_shared<Player::MatchAbilityTriggerData>();
            ability->AbilityIdentifier = "a1";
            // The absent ability is written as null, as in other arrays of records, and the player
            // rules do not report it.
            m.MatchAbilityTriggerDataUpdates =
                Vec<std::shared_ptr<Player::MatchAbilityTriggerData>>({ability, nullptr});
        },
        R"({})", R"({"id":"p1","de":-0.25,"rec":{"f":124},"ma":[{"id":"a1"},null]})"));
    rows.push_back(Row<Player::PlayerMatchReport, NR>(
        "PlayerMatchReport",
        [](auto& m) {
            m.Player = ReportPlayer("p1");
            m.Outcome = ME::MatchOutcome::TIE;
            // The report's own keys are single letters: p for the player, o for the outcome and m
            // for the match.
            m.MatchId = "m1";
        },
        R"({})", R"({"p":{"id":"p1","rec":{}},"o":2,"m":"m1"})"));
    rows.push_back(Row<MatchReportTeamBase, NMC>(
        "MatchReportTeamBase",
        [](auto& m) {
            // The assignment has to come first, because it copies every member of the prepared
            // report and would overwrite an outcome, cards or flag set before it.
            m = *ReportTeam<MatchReportTeamBase>("t1");
            m.Outcome = ME::MatchOutcome::TIE;
            m.UsedCards = Vec<Text>({"c1", std::nullopt});
            m.ChangedTactics = true;
        },
        R"({})", R"({"id":"t1","o":2,"rec":{"fakerecords":[]},"cards":["c1",null],"ct":true})"));
    rows.push_back(Row<RawMatchReportTeam, NMC>(
        "RawMatchReportTeam",
        [](auto& m) {
            // The text lists the members of the shared team report first, then this class's own
            // players.
            m = *RawTeam("t1", 1);
            m.Outcome = ME::MatchOutcome::LOSS;
        },
        R"({})", R"({"id":"t1","o":1,"rec":{"fakerecords":[]},"players":[{"id":"p","rec":{}}]})"));
    rows.push_back(
        WithPair(Row<ProcessedMatchReportPlayer, NMC>(
                     "ProcessedMatchReportPlayer",
                     [](auto& m) {
                         // The prepared player brings the id and records; the lines after it add
                         // the members that only a processed player has. The text follows the same
                         // order, inherited keys before dm and scs.
                         m = *ReportPlayer<ProcessedMatchReportPlayer>("p1");
                         m.MoraleDifference = 0.125;
                         auto change = std::make_shared<Player::SkillChange>();
                         change->SkillType = PE::SkillType::SPEED;
                         change->ValueChange = 0.5;
                         m.SkillChanges = Vec<std::shared_ptr<Player::SkillChange>>({change});
                     },
                     R"({})", R"({"id":"p1","rec":{},"dm":0.125,"scs":[{"t":1,"v":0.5}]})"),
                 &ProcessedMatchReportPlayerBase::MoraleDifference,
                 &ProcessedMatchReportPlayerBase::SkillChanges, -1.0,
                 Array<std::shared_ptr<Player::SkillChange>>()));
    rows.push_back(Row<ProcessedMatchReportTeam, NMC>(
        "ProcessedMatchReportTeam",
        [](auto& m) {
            m = *ReportTeam<ProcessedMatchReportTeam>("t1");
            // CLEAN_SHEET is 0 and still appears in the array. The default text has "bsc":[]
            // because a new processed team starts with an empty list instead of an absent one.
            m.BonusScoreContributions = Vec<ME::BonusScoreContribution>(
                {ME::BonusScoreContribution::CLEAN_SHEET, ME::BonusScoreContribution::BIG_WIN});
            m.MostValuablePlayer = "p1";
            m.Players = Vec<std::shared_ptr<ProcessedMatchReportPlayer>>(
                {ReportPlayer<ProcessedMatchReportPlayer>("p1")});
        },
        R"({"bsc":[]})",
        R"({"id":"t1","rec":{"fakerecords":[]},"bsc":[0,1],"mvp":"p1","players":[{"id":"p1","rec":{}}]})"));
    // Every call makes a new event, so no two messages share one. The rows capture this lambda by
    // value, so each fill has its own copy and does not depend on this function's locals after it
    // returns.
    const auto event = [] {
        auto e = std::make_shared<MatchEventData>();
        e->MatchEvent = ME::MatchEvent::GOAL;
        return e;
    };
    rows.push_back(Row<CompleteMatchRequest, NDR>(
        "CompleteMatchRequest",
        [event](auto& m) {
            // The text has the id both before and after the other members. That is the form of the
            // rows whose base is a database request or response; the plain texts in the WriteRules
            // test have it once.
            m.Identifier = "m1";
            m.TeamHome = RawTeam("h", 0);
            m.TeamAway = RawTeam("a", 0);
            m.Events = Vec<std::shared_ptr<MatchEventData>>({event(), nullptr});
        },
        R"({"id":null,"id":null})",
        R"({"id":"m1","teamhome":{"id":"h","rec":{"fakerecords":[]},"players":[]},"teamaway":{"id":"a",)"
        R"("rec":{"fakerecords":[]},"players":[]},"events":[{"matchevent":3},null],"id":"m1"})"));
    rows.push_back(Row<CompleteMatchResponse, NDS>(
        "CompleteMatchResponse",
        [event](auto& m) {
            m.Identifier = "m1";
            // TeamAway is left absent, so the text shows that its key is dropped instead of
            // written as null, even though the rules require the member.
            m.TeamHome = RawTeam("h", 0);
            m.Events = Vec<std::shared_ptr<MatchEventData>>({event()});
        },
        R"({)" TS R"(,"id":null,"id":null,)" TS R"(})",
        R"({)" TS R"(,"id":"m1","teamhome":{"id":"h","rec":{"fakerecords":[]},"players":[]},)"
        R"("events":[{"matchevent":3}],"id":"m1",)" TS R"(})"));
    rows.push_back(Row<MatchResult, NMC>(
        "MatchResult",
        [event](auto& m) {
            m.TeamHome = ReportTeam<ProcessedMatchReportTeam>("h");
            m.TeamAway = ReportTeam<ProcessedMatchReportTeam>("a");
            m.Events = Vec<std::shared_ptr<MatchEventData>>({nullptr, event()});
        },
        R"({})",
        R"({"teamhome":{"id":"h","rec":{"fakerecords":[]},"bsc":[]},"teamaway":{"id":"a","rec":)"
        R"({"fakerecords":[]},"bsc":[]},"events":[null,{"matchevent":3}]})"));
    // ---- the start record ----
    rows.push_back(Row<MatchStartTeam, NMC>(
        "MatchStartTeam",
        [](auto& m) {
            // A new team is not written as {}: its timestamp, id and foundation date are in the
            // text even when nothing is set.
            m.Team = std::make_shared<Team::TeamResponse>();
            m.Players = Vec<std::shared_ptr<Player::PlayerResponse>>({nullptr});
            auto card = std::make_shared<SelectedMatchCard>();
            card->Identifier = "card1";
            m.SelectedMatchCards = Vec<std::shared_ptr<SelectedMatchCard>>({card, nullptr});
            // These modifiers have exact binary values, so their texts are short and stable. A
            // whole number gets no decimal point: 2 is written as 2.
            m.TrainingSkillModifier = 0.5;
            m.RecentMatchResultsSkillModifier = -0.25;
            m.InactiveUserSkillModifier = 1.5;
            m.BotSkillModifier = 2;
            m.SimulatorClusterId = "eu";
        },
        R"({})",
        R"({"team":{)" TS R"(,"id":null,"foundationdate":)" ZERO_DATE R"(,"id":null,)" TS
        R"(},"players":[null],)"
        R"("selectedmatchcards":[{"identifier":"card1"},null],"trainingskillmodifier":0.5,)"
        R"("recentmatchresultsskillmodifier":-0.25,"inactiveuserskillmodifier":1.5,"botskillmodifier":2,)"
        R"("simulatorclusterid":"eu"})"));
    rows.push_back(Row<MatchStart, NMC>(
        "MatchStart",
        [](auto& m) {
            // With only the home side present, the text holds "teamhome":{} and no away key.
            m.TeamHome = std::make_shared<MatchStartTeam>();
            m.PredeterminedMatch = true;
        },
        R"({})", R"({"teamhome":{},"predeterminedmatch":true})"));
    rows.push_back(Row<MatchStartRequest, NDR>(
        "MatchStartRequest",
        [](auto& m) {
            m.Identifier = "m1";
            m.DurationMinutes = 90.5;
            m.StartTime = MarchDay(5);
            m.Special = std::make_shared<SpecialMatchParameters>();
            // Both flags are set to true because a false flag is left out of the text, so only
            // true can show that the key exists.
            m.ResolveTies = true;
            m.RealMatch = true;
            m.MatchStart = std::make_shared<MatchStart>();
        },
        R"({"id":null,"starttime":)" ZERO_DATE R"(,"id":null})",
        R"({"id":"m1","durationminutes":90.5,"starttime":"03052024091530125","special":{},"resolveties":true,)"
        R"("realmatch":true,"matchstart":{},"id":"m1"})"));
    rows.push_back(Row<MatchStartResponse, NDS>(
        "MatchStartResponse",
        [](auto& m) {
            m.Identifier = "m1";
            // A port other than 0 is needed for porttcp to appear; the MatchResponse row uses port
            // 0 to show the opposite.
            m.Simulator = Simulator("10.0.0.1", 7000);
        },
        R"({)" TS R"(,"id":null,"id":null,)" TS R"(})",
        R"({)" TS R"(,"id":"m1","simulator":{"addresstcp":"10.0.0.1","porttcp":7000},"id":"m1",)" TS
        R"(})"));
    // ---- the match document ----
    rows.push_back(Row<MatchRequest, NDR>(
        "MatchRequest",
        [](auto& m) {
            // The operation is written as "o":1, the number of SET, with the selected key under
            // "n". The list appears twice in the text, once at the start and once after the
            // closing id.
            m.AddPatchOperationSet({"prechatid"});
            m.Identifier = "m1";
            m.State = ME::MatchState::STARTED;
            m.DurationMinutes = 30;
            m.StartTime = MarchDay(1);
            m.Type = ME::MatchType::CHALLENGE;
            m.Challenge = std::make_shared<ChallengeData>();
            m.League = std::make_shared<LeagueData>();
            m.Special = std::make_shared<SpecialMatchParameters>();
            m.CurrentSeason = 7;
            m.TeamHome = Side("h");
            m.TeamAway = Side("a");
            m.PreChatId = "chat";
            m.MatchStart = std::make_shared<MatchStart>();
            m.MatchResult = std::make_shared<MatchResult>();
            m.ResultForwarded = true;
            m.HasReportedLeaderboardError = true;
        },
        R"({"id":null,"starttime":)" ZERO_DATE R"(,"id":null})",
        R"({"patchops":[{"o":1,"s":{"n":"prechatid","i":null,"s":null}}],"id":"m1","state":2,)"
        R"("durationminutes":30,"starttime":"03012024091530125","type":1,"challenge":{},"league":{},)"
        R"("special":{},"currentseason":7,"teamhome":{"identifier":"h"},"teamaway":{"identifier":"a"},)"
        R"("prechatid":"chat","matchstart":{},"matchresult":{},"resultforwarded":true,)"
        R"("hasreportedleaderboarderror":true,"id":"m1","patchops":[{"o":1,"s":{"n":"prechatid","i":null,)"
        R"("s":null}}]})"));
    rows.push_back(Row<MatchResponse, NDS>(
        "MatchResponse",
        [](auto& m) {
            m.Identifier = "m1";
            m.State = ME::MatchState::FORWARD_RESULT;
            m.DurationMinutes = 0.5;
            m.StartTime = MarchDay(1);
            m.EndTime = MarchDay(2);
            m.Type = ME::MatchType::CHALLENGE;
            m.Challenge = std::make_shared<ChallengeData>();
            m.League = std::make_shared<LeagueData>();
            m.Special = std::make_shared<SpecialMatchParameters>();
            // -1 shows that the season is signed and that only 0 counts as the default to leave
            // out.
            m.CurrentSeason = -1;
            m.TeamHome = Side("h");
            m.TeamAway = Side("a");
            // An empty chat id is present, so it is written as "prechatid":"", whereas an absent
            // one would have no key.
            m.PreChatId = "";
            // Port 0 is the default, so the expected text of the simulator holds its address
            // alone.
            m.Simulator = Simulator("s", 0);
            m.MatchStart = std::make_shared<MatchStart>();
            m.MatchResult = std::make_shared<MatchResult>();
            m.ResultForwarded = true;
            m.HasReportedLeaderboardError = true;
        },
        R"({)" TS R"(,"id":null,"starttime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE
        R"(,"id":null,)" TS R"(})",
        R"({)" TS R"(,"id":"m1","state":4,"durationminutes":0.5,"starttime":"03012024091530125",)"
        R"("endtime":"03022024091530125","type":1,"challenge":{},"league":{},"special":{},"currentseason":-1,)"
        R"("teamhome":{"identifier":"h"},"teamaway":{"identifier":"a"},"prechatid":"",)"
        R"("simulator":{"addresstcp":"s"},"matchstart":{},"matchresult":{},"resultforwarded":true,)"
        R"("hasreportedleaderboarderror":true,"id":"m1",)" TS R"(})"));
    // ---- the further match requests ----
    rows.push_back(Row<MatchHistoryRequest, NDR>(
        "MatchHistoryRequest",
        [](auto& m) {
            m.Identifier = "t1";
            // Each limit of the history request has its own flag, and flag and value are written
            // as separate keys. Nothing in the text ties them together, so a reader has to look at
            // both.
            m.UseMatchType = true;
            m.MatchType = ME::MatchType::CHALLENGE;
            m.UseMinStartTime = true;
            m.MinStartTime = MarchDay(3);
            m.UseMaxCount = true;
            m.MaxCount = 20;
        },
        R"({"id":null,"minstarttime":)" ZERO_DATE R"(,"id":null})",
        R"({"id":"t1","usematchtype":true,"matchtype":1,"useminstarttime":true,)"
        R"("minstarttime":"03032024091530125","usemaxcount":true,"maxcount":20,"id":"t1"})"));
    // The three analysis requests have the same two members, so one lambda makes all their rows.
    // The null pointer only carries the class in its type: remove_pointer_t recovers it and the
    // pointer is never dereferenced.
    const auto analysisRow = [](auto* tag, const char* name) {
        using T = std::remove_pointer_t<decltype(tag)>;
        return WithPair(Row<T, NR>(
                            name,
                            [](auto& m) {
                                m.MyTeamId = "a";
                                m.MatchId = "b";
                            },
                            R"({})", R"({"myteamid":"a","matchid":"b"})"),
                        &T::MyTeamId, &T::MatchId, Text("c"), Text());
    };
    rows.push_back(analysisRow(static_cast<OpponentAnalysisStartRequest*>(nullptr),
                               "OpponentAnalysisStartRequest"));
    rows.push_back(analysisRow(static_cast<OpponentAnalysisFinishRequest*>(nullptr),
                               "OpponentAnalysisFinishRequest"));
    rows.push_back(analysisRow(static_cast<OpponentAnalysisClaimRequest*>(nullptr),
                               "OpponentAnalysisClaimRequest"));
    rows.push_back(Row<MatchRescheduleRequest, NDR>(
        "MatchRescheduleRequest",
        [](auto& m) {
            m.Identifier = "m1";
            m.StartTime = MarchDay(4);
            m.Challenge = std::make_shared<ChallengeData>();
            m.League = std::make_shared<LeagueData>();
            // The league owner and the season are members of the reschedule request only; the
            // response below carries the new start time and a flag.
            m.VoidLeagueOwner = "u1";
            m.CurrentSeason = 3;
        },
        R"({"id":null,"starttime":)" ZERO_DATE R"(,"id":null})",
        R"({"id":"m1","starttime":"03042024091530125","challenge":{},"league":{},"voidleagueowner":"u1",)"
        R"("currentseason":3,"id":"m1"})"));
    rows.push_back(Row<MatchRescheduleResponse, NDS>(
        "MatchRescheduleResponse",
        [](auto& m) {
            m.Identifier = "m1";
            // The flag is set so that its key appears in the text; when false it is absent, as the
            // text of a new response shows.
            m.DisableStateProgression = true;
            m.StartTime = MarchDay(4);
        },
        R"({)" TS R"(,"id":null,"starttime":)" ZERO_DATE R"(,"id":null,)" TS R"(})",
        R"({)" TS
        R"(,"id":"m1","disablestateprogression":true,"starttime":"03042024091530125","id":"m1",)" TS
        R"(})"));
    rows.push_back(Row<QuitLeagueResponse, NDS>(
        "QuitLeagueResponse",
        [](auto& m) {
            // The order win, tie, loss gives [0,2,1], which shows that the numbers come from the
            // enum's values and not from positions in the array.
            m.UserLeagueOutcomes = Vec<ME::MatchOutcome>(
                {ME::MatchOutcome::WIN, ME::MatchOutcome::TIE, ME::MatchOutcome::LOSS});
        },
        R"({)" TS R"(,"id":null,"id":null,)" TS R"(})",
        R"({)" TS R"(,"id":null,"userleagueoutcomes":[0,2,1],"id":null,)" TS R"(})"));
    // ---- seasons ----
    rows.push_back(Row<SeasonMatchesRequest, NDR>(
        "SeasonMatchesRequest",
        [](auto& m) {
            m.Identifier = "t1";
            m.Season = 12;
        },
        R"({"id":null,"id":null})", R"({"id":"t1","season":12,"id":"t1"})"));
    rows.push_back(Row<SeasonMatchesResult, NMC>(
        "SeasonMatchesResult",
        [](auto& m) {
            m.Wins = 10;
            m.Losses = 5;
            m.Draws = 3;
            m.Errors = 2;
            // CLEAN_SHEET is 0, so the first bonus is written with its count alone, as
            // {"count":4}. The absent second one stays as null.
            m.Bonuses = Vec<std::shared_ptr<BonusScoreContributionCount>>(
                {Bonus(ME::BonusScoreContribution::CLEAN_SHEET, 4), nullptr});
        },
        R"({})", R"({"wins":10,"losses":5,"draws":3,"errors":2,"bonuses":[{"count":4},null]})"));
    // One generic lambda fills both the request and the response, which works because the members
    // it names are the same in both classes. UserId is separate from the message's Identifier,
    // which stays unset, so the texts still hold "id":null.
    const auto summary = [](auto& m) {
        m.UserId = "t1";
        m.Season = 12;
        m.LeagueId = "l1";
        m.Placement = 2;
        m.PlacementBonusCash = 500;
        m.MatchesLeague = Tallies(1);
        m.MatchesChallenge = std::make_shared<SeasonMatchesResult>();
    };
    // The shared part has no outer braces or leading comma, so that each row can place it between
    // the ids, and the response can add its timestamps around it.
    const std::string summaryText =
        R"("userid":"t1","season":12,"leagueid":"l1","placement":2,)"
        R"("placementbonuscash":500,"matchesleague":{"wins":1},"matcheschallenge":{})";
    rows.push_back(
        Row<SeasonSummaryRequest, NDR>("SeasonSummaryRequest", summary, R"({"id":null,"id":null})",
                                       R"({"id":null,)" + summaryText + R"(,"id":null})"));
    rows.push_back(Row<SeasonSummaryResponse, NDS>(
        "SeasonSummaryResponse", summary, R"({)" TS R"(,"id":null,"id":null,)" TS R"(})",
        R"({)" TS R"(,"id":null,)" + summaryText + R"(,"id":null,)" TS "}"));
    return rows;
}

// A fixture class of its own gives these rows their own suite, apart from others that derive from
// the same base.
class MatchMessageRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(MatchMessageRowTest, FollowsTheContract) {
    // All rows go through the same per-class check, so a new message class needs only a new row
    // above.
    test_kit::messages::CheckMessageClass(GetParam());
}

// The class name becomes part of the test's name. googletest requires such names to be unique
// within the suite and to hold only letters, digits and underscores, so a second row for one class
// would need a different name.
INSTANTIATE_TEST_SUITE_P(MatchMessages, MatchMessageRowTest, ::testing::ValuesIn(MatchMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

TEST(MatchMessagesTest, RulesReportTheirTexts) {
    // The class in a text is the one the rule reports under, which is often a generated base: a
    // TeamInfo without an identifier is reported as TeamInfoBase.
    const auto null = [](const char* cls, const char* member) {
        return std::string(cls) + ": 'this." + member + "' is null";
    };
    // The text holds the letters [i] literally. It tells that an element is absent but not which
    // one, so the expected text is the same for any position.
    const auto element = [](const char* cls, const char* member) {
        return std::string(cls) + ": 'this." + member + "[i]' is null";
    };
    // Too small and absent share one text, so a test cannot tell from it which of the two
    // happened. For texts and arrays the bound applies to the length.
    const auto minimum = [](const char* cls, const char* member, const char* bound) {
        return std::string(cls) + ": 'this." + member + "' is less than minimum of " + bound +
               ", or is null";
    };
    const std::string startPlayersMin = minimum("MatchStartTeamBase", "Players", "1");
    // The bounds are inclusive: the cases below try 10, 11, 16 and 17 players, and only 10 and 17
    // fail.
    const std::string rawRange =
        "RawMatchReportTeam: 'this.Players' is outside range of 11 to 16, or is null";
    const std::string groupIndex = minimum("LeagueData", "GroupIndex", "-1");
    // Starts from a side that passes every rule and then applies one change, so the texts of a
    // case come from that change alone. An empty change therefore gives the passing case.
    const auto start = [](std::function<void(MatchStartTeam&)> change) {
        return Made<MatchStartTeam>([change](auto& m) {
            m = *StartSide("t1");
            change(m);
        });
    };
    const auto raw = [](std::size_t players) {
        return Made<RawMatchReportTeam>([players](auto& m) { m = *RawTeam("t1", players); });
    };
    // Sets both required sides before the change, so that the cases about nested records are not
    // mixed with texts about absent teams.
    const auto response = [](std::function<void(MatchResponse&)> change) {
        return Made<MatchResponse>([change](auto& m) {
            m.TeamHome = Side("h");
            m.TeamAway = Side("a");
            change(m);
        });
    };
    // A case is a name, a maker and the full list of texts in their expected order; an empty list
    // means that the message has to pass.
    test_kit::messages::CheckRuleCases({
        // the match document: required sides, nested records named by their class
        {"default match request",
         Made<MatchRequest>([](auto&) {}),
         {null("MatchRequest", "TeamHome"), null("MatchRequest", "TeamAway")}},
        {"match request with a side without identifier",
         Made<MatchRequest>([](auto& m) {
             // The side is present, so the request's own null check passes and the only text comes
             // from the side's rule.
             m.TeamHome = Side(std::nullopt);
             m.TeamAway = Side("a");
         }),
         {null("TeamInfoBase", "Identifier")}},
        {"default match response",
         Made<MatchResponse>([](auto&) {}),
         {null("MatchResponse", "TeamHome"), null("MatchResponse", "TeamAway")}},
        {"valid match response", response([](auto&) {}), {}},
        {"match response with bad nested records, in member order",
         response([](auto& m) {
             m.League = std::make_shared<LeagueData>();
             // Each nested record is given a fault of its own, and the expected texts follow the
             // document's member order: league, simulator, start record, result. A port of -1 is
             // just below its minimum of 0.
             m.League->GroupIndex = -2;
             m.Simulator = Simulator("s", -1);
             m.MatchStart = std::make_shared<MatchStart>();
             m.MatchResult = std::make_shared<MatchResult>();
         }),
         {groupIndex, minimum("SimulatorDataBase", "PortTcp", "0"),
          null("MatchStartBase", "TeamHome"), null("MatchStartBase", "TeamAway"),
          null("MatchResultBase", "TeamHome"), null("MatchResultBase", "TeamAway")}},
        {"side with an empty identifier", Made<TeamInfo>([](auto& m) { m.Identifier = ""; }), {}},
        // the start record
        {"default start record",
         Made<MatchStart>([](auto&) {}),
         {null("MatchStartBase", "TeamHome"), null("MatchStartBase", "TeamAway")}},
        {"start record with valid sides",
         Made<MatchStart>([](auto& m) {
             // The sides are built by separate calls and share no objects. Between them they cover
             // the passing path through teams, players and cards.
             m.TeamHome = StartSide("h");
             m.TeamAway = StartSide("a");
         }),
         {}},
        {"default start side",
         Made<MatchStartTeam>([](auto&) {}),
         {null("MatchStartTeamBase", "Team"), startPlayersMin,
          null("MatchStartTeamBase", "SelectedMatchCards")}},
        {"valid start side with no cards", start([](auto&) {}), {}},
        {"start side players absent: the minimum text once",
         start([](auto& m) { m.Players = nullptr; }),
         {startPlayersMin}},
        {"start side players empty",
         start([](auto& m) { m.Players = Vec<std::shared_ptr<Player::PlayerResponse>>({}); }),
         {startPlayersMin}},
        {"start side players holding an absent element",
         start([](auto& m) {
             // The valid player keeps the array above its minimum length, so the only text is the
             // one about the absent element.
             m.Players = Vec<std::shared_ptr<Player::PlayerResponse>>({ValidPlayer("p1"), nullptr});
         }),
         {element("MatchStartTeamBase", "Players")}},
        {"start side with an absent card",
         start([](auto& m) {
             // An absent card passes, in contrast to an absent player in the same record. The
             // cards array itself still has to be present.
             m.SelectedMatchCards = Vec<std::shared_ptr<SelectedMatchCard>>({nullptr});
         }),
         {}},
        {"start side with a card whose effect fails its rules",
         start([](auto& m) {
             auto card = std::make_shared<SelectedMatchCard>();
             // The new effect has no rarity and breaks its own rule. Its text arrives under the
             // effect's class, so validation goes from the side through the card to the effect.
             card->Effect = std::make_shared<InventoryItem::MatchCardEffectSingleRarityResponse>();
             m.SelectedMatchCards = Vec<std::shared_ptr<SelectedMatchCard>>({card});
         }),
         {null("MatchCardEffectSingleRarityResponse", "Rarity")}},
        {"start side whose earnings fail their rules",
         start([](auto& m) { m.Earnings = std::make_shared<Club::MatchEarnings>(); }),
         {"MatchEarningsBase: 'this.CapacityEarnedCash' is less than minimum of 1, or is null",
          "MatchEarningsBase: 'this.RevenueEarnedCash' is less than minimum of 1, or is null",
          "MatchEarningsBase: 'this.TicketsSold' is less than minimum of 1, or is null"}},
        {"start side whose team and player fail their own rules",
         start([](auto& m) {
             // StartSide builds new objects on each call, so removing parts of the team and the
             // player here does not reach other cases. The team's text is expected before the
             // player's.
             m.Team->Jersey = nullptr;
             m.Players->front()->Skills = nullptr;
         }),
         {"TeamResponseBase: 'this.Jersey' is null", "PlayerResponseBase: 'this.Skills' is null"}},
        // raw and processed reports
        {"raw team of 10 players", raw(10), {rawRange}},
        {"raw team of 11 players", raw(11), {}},
        {"raw team of 16 players", raw(16), {}},
        {"raw team of 17 players", raw(17), {rawRange}},
        {"raw team without players",
         Made<RawMatchReportTeam>([](auto& m) {
             m = *RawTeam("t1", 0);
             // An absent array gives the same range text as a wrong count, and gives it once,
             // without a separate null text.
             m.Players = nullptr;
         }),
         {rawRange}},
        {"raw team with an absent player",
         Made<RawMatchReportTeam>([](auto& m) {
             // Starts from 11 players so that the count still passes after one slot is emptied;
             // the array keeps its length, and only the element rule reports.
             m = *RawTeam("t1", 11);
             (*m.Players)[3] = nullptr;
         }),
         {element("RawMatchReportTeam", "Players")}},
        {"default team report",
         Made<MatchReportTeamBase>([](auto&) {}),
         {minimum("MatchReportTeamBase", "Identifier", "1"),
          null("MatchReportTeamBase", "Records")}},
        {"team report with an empty identifier and an absent card",
         Made<MatchReportTeamBase>([](auto& m) {
             // An empty identifier has length 0, below the minimum of 1; the next case shows that
             // one letter is enough. Here an absent element is reported, so the cards of a report
             // are stricter than the cards of a start side.
             m = *ReportTeam<MatchReportTeamBase>("");
             m.UsedCards = Vec<Text>({"c1", std::nullopt});
         }),
         {minimum("MatchReportTeamBase", "Identifier", "1"),
          element("MatchReportTeamBase", "UsedCards")}},
        {"team report with a one-letter identifier",
         Made<MatchReportTeamBase>([](auto& m) { m = *ReportTeam<MatchReportTeamBase>("t"); }),
         {}},
        {"default player report",
         Made<MatchReportPlayer>([](auto&) {}),
         {minimum("MatchReportPlayer", "Identifier", "1"), null("MatchReportPlayer", "Records")}},
        {"player report with an empty identifier and an absent ability",
         Made<MatchReportPlayer>([](auto& m) {
             m = *ReportPlayer("");
             // The absent ability adds no text, so the empty identifier is the only failure
             // expected.
             m.MatchAbilityTriggerDataUpdates =
                 Vec<std::shared_ptr<Player::MatchAbilityTriggerData>>({nullptr});
         }),
         {minimum("MatchReportPlayer", "Identifier", "1")}},
        {"player's match report without a player", Made<Player::PlayerMatchReport>([](auto&) {}), {}},
        {"player's match report with a default player",
         Made<Player::PlayerMatchReport>([](auto& m) { m.Player = std::make_shared<MatchReportPlayer>(); }),
         {minimum("MatchReportPlayer", "Identifier", "1"), null("MatchReportPlayer", "Records")}},
        {"ball possession below 0",
         Made<TeamMatchRecords>([](auto& m) { m.BallPossession = -0.1; }),
         {minimum("TeamMatchRecordsBase", "BallPossession", "0")}},
        {"ball possession 0 and an absent fake record",
         Made<TeamMatchRecords>(
             [](auto& m) { m.FakeRecords = Vec<std::shared_ptr<PlayerRecord>>({nullptr}); }),
         {}},
        {"processed player: own texts, then the inherited ones",
         Made<ProcessedMatchReportPlayer>([](auto& m) {
             // The report starts without identifier and records, so both the class's own rule and
             // the inherited ones fail. This fixes their order: own texts first.
             m.SkillChanges = Vec<std::shared_ptr<Player::SkillChange>>({nullptr});
         }),
         {element("ProcessedMatchReportPlayerBase", "SkillChanges"),
          minimum("MatchReportPlayer", "Identifier", "1"), null("MatchReportPlayer", "Records")}},
        {"processed team with an absent player",
         Made<ProcessedMatchReportTeam>([](auto& m) {
             m = *ReportTeam<ProcessedMatchReportTeam>("t1");
             // A single slot gives no count text, so a processed team lacks the 11 to 16 rule of a
             // raw team, while an absent element is still refused.
             m.Players = Vec<std::shared_ptr<ProcessedMatchReportPlayer>>({nullptr});
         }),
         {element("ProcessedMatchReportTeamBase", "Players")}},
        {"default completion",
         Made<CompleteMatchRequest>([](auto&) {}),
         {null("CompleteMatchRequestBase", "TeamHome"),
          null("CompleteMatchRequestBase", "TeamAway")}},
        {"completion with a short raw team and an absent event",
         Made<CompleteMatchRequest>([](auto& m) {
             m.TeamHome = RawTeam("h", 11);
             // The home team has the least count allowed and passes, the away team is one short
             // and fails. The text names only the class, not the side, and the absent event adds
             // nothing.
             m.TeamAway = RawTeam("a", 10);
             m.Events = Vec<std::shared_ptr<MatchEventData>>({nullptr});
         }),
         {rawRange}},
        {"default completion answer",
         Made<CompleteMatchResponse>([](auto&) {}),
         {null("CompleteMatchResponse", "TeamHome"), null("CompleteMatchResponse", "TeamAway")}},
        {"default result",
         Made<MatchResult>([](auto&) {}),
         {null("MatchResultBase", "TeamHome"), null("MatchResultBase", "TeamAway")}},
        // record parts
        {"group index -1", Made<LeagueData>([](auto& m) { m.GroupIndex = -1; }), {}},
        {"group index -2", Made<LeagueData>([](auto& m) { m.GroupIndex = -2; }), {groupIndex}},
        {"group index at the least integer",
         Made<LeagueData>([](auto& m) { m.GroupIndex = INT32_MIN; }),
         {groupIndex}},
        {"challenge with an absent entry payment",
         Made<ChallengeData>([](auto& m) {
             m.FriendMatch = std::make_shared<FriendChallengeData>();
             // An absent payment is allowed, so the check has to step over it; the record passes
             // although the array holds no real entry.
             m.FriendMatch->EntryTransactions =
                 Vec<std::shared_ptr<GameAccount::CurrencyTransactionAndUserId>>({nullptr});
         }),
         {}},
        // seasons
        {"default season summary request",
         Made<SeasonSummaryRequest>([](auto&) {}),
         {minimum("SeasonSummaryRequest", "UserId", "1"),
          null("SeasonSummaryRequest", "MatchesLeague"),
          null("SeasonSummaryRequest", "MatchesChallenge")}},
        {"default season summary",
         Made<SeasonSummaryResponse>([](auto&) {}),
         {minimum("SeasonSummaryResponse", "UserId", "1"),
          null("SeasonSummaryResponse", "MatchesLeague"),
          null("SeasonSummaryResponse", "MatchesChallenge")}},
        {"season summary with an empty user and an absent bonus",
         Made<SeasonSummaryResponse>([](auto& m) {
             // The user id is the only fault. The matches record with an absent bonus passes, and
             // so does one that holds only zeros.
             m.UserId = "";
             m.MatchesLeague = Tallies(1);
             m.MatchesLeague->Bonuses =
                 Vec<std::shared_ptr<BonusScoreContributionCount>>({nullptr});
             m.MatchesChallenge = Tallies(0);
         }),
         {minimum("SeasonSummaryResponse", "UserId", "1")}},
    });
}

// Every request of these Parts: the match request and the player's match
// report check only what their operations select, the others check
// everything whatever is selected.
TEST(MatchMessagesTest, PatchBehaviourOfEveryRequest) {
    // Full validation reports the home side before the away side. The operation tests further down
    // show that selected members instead follow the order of their operations.
    const std::vector<std::string> requestTeams = {"MatchRequest: 'this.TeamHome' is null",
                                                   "MatchRequest: 'this.TeamAway' is null"};
    // The flag is true for the two classes that check only their selection, MatchRequest and
    // PlayerMatchReport. After it come a key that brings no failure and one that does, or nullopt
    // if none can, then the texts of a full check and those of a check limited to the failing key.
    test_kit::messages::CheckPatchCases({
        {"MatchRequest",
         [] { return std::make_shared<MatchRequest>(); },
         true,
         "prechatid",
         "teamhome",
         requestTeams,
         {"MatchRequest: 'this.TeamHome' is null"}},
        {"MatchRescheduleRequest",
         [] {
             auto m = std::make_shared<MatchRescheduleRequest>();
             m->League = std::make_shared<LeagueData>();
             // The league's index is the request's only fault, as the single expected text shows.
             // Because this class ignores selections, that text is expected from the full check
             // and the last list stays empty.
             m->League->GroupIndex = -2;
             return m;
         },
         false,
         "voidleagueowner",
         "league",
         {"LeagueData: 'this.GroupIndex' is less than minimum of -1, or is null"},
         {}},
        {"MatchStartRequest",
         [] {
             auto m = std::make_shared<MatchStartRequest>();
             // The start record has to be present to give any text; its two absent sides are then
             // the failures listed.
             m->MatchStart = std::make_shared<MatchStart>();
             return m;
         },
         false,
         "resolveties",
         "matchstart",
         {"MatchStartBase: 'this.TeamHome' is null", "MatchStartBase: 'this.TeamAway' is null"},
         {}},
        {"CompleteMatchRequest",
         [] { return std::make_shared<CompleteMatchRequest>(); },
         false,
         "id",
         "teamhome",
         {"CompleteMatchRequestBase: 'this.TeamHome' is null",
          "CompleteMatchRequestBase: 'this.TeamAway' is null"},
         {}},
        {"MatchHistoryRequest",
         [] { return std::make_shared<MatchHistoryRequest>(); },
         false,
         "maxcount",
         std::nullopt,
         {},
         {}},
        {"OpponentAnalysisStartRequest",
         [] { return std::make_shared<OpponentAnalysisStartRequest>(); },
         false,
         "myteamid",
         std::nullopt,
         {},
         {}},
        {"OpponentAnalysisFinishRequest",
         [] { return std::make_shared<OpponentAnalysisFinishRequest>(); },
         false,
         "matchid",
         std::nullopt,
         {},
         {}},
        {"OpponentAnalysisClaimRequest",
         [] { return std::make_shared<OpponentAnalysisClaimRequest>(); },
         false,
         "myteamid",
         std::nullopt,
         {},
         {}},
        {"SeasonMatchesRequest",
         [] { return std::make_shared<SeasonMatchesRequest>(); },
         false,
         "season",
         std::nullopt,
         {},
         {}},
        {"PlayerMatchReport",
         [] {
             auto m = std::make_shared<Player::PlayerMatchReport>();
             // ReportPlayer fills in the records, so the empty identifier is the one failure, both
             // for the whole report and for its "p" key alone.
             m->Player = ReportPlayer("");
             return m;
         },
         true,
         "o",
         "p",
         {"MatchReportPlayer: 'this.Identifier' is less than minimum of 1, or is null"},
         {"MatchReportPlayer: 'this.Identifier' is less than minimum of 1, or is null"}},
        {"SeasonSummaryRequest",
         [] { return std::make_shared<SeasonSummaryRequest>(); },
         false,
         "leagueid",
         "userid",
         {"SeasonSummaryRequest: 'this.UserId' is less than minimum of 1, or is null",
          "SeasonSummaryRequest: 'this.MatchesLeague' is null",
          "SeasonSummaryRequest: 'this.MatchesChallenge' is null"},
         {}},
    });
}

TEST(MatchMessagesTest, MatchRequestChecksWhatItsOperationsSelect) {
    struct Case {
        const char* name;
        // Each change both selects members and sets values, so one function describes the whole
        // state of the request before it is checked.
        std::function<void(MatchRequest&)> change;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        {"SET teamaway: the required check",
         [](auto& m) { m.AddPatchOperationSet({"teamaway"}); },
         {"MatchRequest: 'this.TeamAway' is null"}},
        {"SET teamhome: the present side is validated",
         [](auto& m) {
             m.AddPatchOperationSet({"teamhome"});
             // Selecting a member does more than test its presence: the side is there, and the
             // text comes from the rule inside it.
             m.TeamHome = Side(std::nullopt);
         },
         {"TeamInfoBase: 'this.Identifier' is null"}},
        {"SET league: its rule alone",
         [](auto& m) {
             m.AddPatchOperationSet({"league"});
             m.League = std::make_shared<LeagueData>();
             // Both teams are absent too, yet no text about them is expected, because neither was
             // selected.
             m.League->GroupIndex = -5;
         },
         {"LeagueData: 'this.GroupIndex' is less than minimum of -1, or is null"}},
        {"SET of an absent result passes",
         [](auto& m) { m.AddPatchOperationSet({"matchresult"}); },
         {}},
        {"SET of a present start record validates it",
         [](auto& m) {
             m.AddPatchOperationSet({"matchstart"});
             m.MatchStart = std::make_shared<MatchStart>();
             // The home side is valid, so the text about the away side shows that validation went
             // into the start record.
             m.MatchStart->TeamHome = StartSide("h");
         },
         {"MatchStartBase: 'this.TeamAway' is null"}},
        {"INCREMENT of a side passes",
         [](auto& m) { m.AddPatchOperationIncrement({"teamhome"}); },
         {}},
        {"each operation in order",
         [](auto& m) {
             // The away side is selected first and is also reported first, the reverse of what a
             // full check would give.
             m.AddPatchOperationSet({"teamaway"});
             m.AddPatchOperationSet({"teamhome"});
         },
         {"MatchRequest: 'this.TeamAway' is null", "MatchRequest: 'this.TeamHome' is null"}},
        {"a child selection runs the request's own rule",
         [](auto& m) {
             // The selection names prechatid with teamhome as its child. The expected text shows
             // that the child's name is matched against the request's own members, not against
             // members of the chat id.
             m.AddPatchOperation(std::make_shared<PatchOperation>(
                 OperationType::SET,
                 PatchOperationSelection::SimpleChained({"prechatid", "teamhome"})));
         },
         {"MatchRequest: 'this.TeamHome' is null"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new request for every case is needed, because operations add up on a request and
        // earlier ones would still be checked.
        MatchRequest request;
        c.change(request);
        // Starts as false, so a passing case also proves that the helper wrote the flag. The flag
        // has to be true exactly when no texts are expected.
        bool ok = false;
        EXPECT_EQ(test_kit::messages::ValidationTexts(request, &ok), c.texts);
        EXPECT_EQ(ok, c.texts.empty());
    }
}

// ---- the document's view ----

struct ViewCase {
    // The name is only used for the trace that tells which member a failed check belongs to.
    std::string name;
    // Sets the member through the view and reads it back through the view.
    std::function<void(IMatchResponse&)> setThroughView;
    // Takes the view and the record separately so that one call can compare what the getter
    // returns with what the field holds.
    std::function<bool(const IMatchResponse&, const MatchResponse&)> sameOnBoth;
    // Sets the same member directly.
    std::function<void(MatchResponse&)> setDirectly;
};

// V is deduced from the field, the getter, the setter and the value, and all four must agree or
// the call does not compile. That makes it a check of the view's types too: a plain 12 in place of
// 12.5 would conflict with a double member.
template <class V>
ViewCase Property(std::string name, V MatchResponseBase::*member, V (IMatchResponse::*get)() const,
                  void (IMatchResponse::*set)(V), V value) {
    // The value is captured by copy. For a nested record this copies the shared pointer, so all
    // three functions speak of the same object.
    return {std::move(name), [set, value](IMatchResponse& view) { (view.*set)(value); },
            [member, get, value](const IMatchResponse& view, const MatchResponse& record) {
                // Shared pointers compare by address, so a getter or setter that made a copy of a
                // nested record would fail here even if its content were equal.
                return (view.*get)() == value && record.*member == value;
            },
            [member, value](MatchResponse& record) { record.*member = value; }};
}

TEST(MatchMessagesTest, TheViewReadsAndWritesExactlyTheSixteenMembers) {
    using V = IMatchResponse;
    using B = MatchResponseBase;
    // Every value differs from the member's default; with a default value a setter that does
    // nothing would pass unnoticed.
    const std::vector<ViewCase> cases = {
        Property("DurationMinutes", &B::DurationMinutes, &V::GetDurationMinutes,
                 &V::SetDurationMinutes, 12.5),
        Property("StartTime", &B::StartTime, &V::GetStartTime, &V::SetStartTime, MarchDay(1)),
        Property("EndTime", &B::EndTime, &V::GetEndTime, &V::SetEndTime, MarchDay(2)),
        Property("Type", &B::Type, &V::GetType, &V::SetType, ME::MatchType::CHALLENGE),
        Property("Challenge", &B::Challenge, &V::GetChallenge, &V::SetChallenge,
                 std::make_shared<ChallengeData>()),
        Property("League", &B::League, &V::GetLeague, &V::SetLeague,
                 std::make_shared<LeagueData>()),
        Property("Special", &B::Special, &V::GetSpecial, &V::SetSpecial,
                 std::make_shared<SpecialMatchParameters>()),
        Property("CurrentSeason", &B::CurrentSeason, &V::GetCurrentSeason, &V::SetCurrentSeason,
                 -3),
        Property("TeamHome", &B::TeamHome, &V::GetTeamHome, &V::SetTeamHome, Side("h")),
        Property("TeamAway", &B::TeamAway, &V::GetTeamAway, &V::SetTeamAway, Side("a")),
        Property("PreChatId", &B::PreChatId, &V::GetPreChatId, &V::SetPreChatId, Text("chat")),
        Property("Simulator", &B::Simulator, &V::GetSimulator, &V::SetSimulator, Simulator("s", 1)),
        Property("MatchStart", &B::MatchStart, &V::GetMatchStart, &V::SetMatchStart,
                 std::make_shared<MatchStart>()),
        Property("MatchResult", &B::MatchResult, &V::GetMatchResult, &V::SetMatchResult,
                 std::make_shared<MatchResult>()),
        Property("ResultForwarded", &B::ResultForwarded, &V::GetResultForwarded,
                 &V::SetResultForwarded, true),
        Property("HasReportedLeaderboardError", &B::HasReportedLeaderboardError,
                 &V::GetHasReportedLeaderboardError, &V::SetHasReportedLeaderboardError, true),
    };
    // Guards the table itself: if a case is dropped, the test stops here instead of passing with
    // less covered.
    ASSERT_EQ(cases.size(), 16u);
    // Both records are stamped at one instant, so their texts differ only by what is set.
    platform::time::ManualClock clock;
    // Has to be in place before the records in the loop are made, since they take their timestamp
    // from the clock. Locals are destroyed in reverse order, so the override ends before the clock
    // it refers to.
    platform::time::ScopedClockOverride useClock{clock};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One record is changed through the view and the other through its fields, from the same
        // starting state, so a difference in their texts can only come from the view.
        MatchResponse throughView, directly;
        c.setThroughView(throughView);
        c.setDirectly(directly);
        // The same object is passed twice, once seen as the interface and once as the record, so a
        // setter that stored its value elsewhere would be found.
        EXPECT_TRUE(c.sameOnBoth(throughView, throughView));
        // Nothing else changed, State included: both records write the same text.
        EXPECT_EQ(Written(throughView, true), Written(directly, true));
        // The view offers no way to set the state, so it has to keep its starting value after each
        // setter.
        EXPECT_EQ(throughView.State, ME::MatchState::PLANNED);
    }
}

// ---- the write rules of the wire form ----

TEST(MatchMessagesTest, WriteRules) {
    struct Case {
        const char* name;
        // A function and not a finished text, because the table is built before the clock is
        // fixed. Each message is therefore made inside the loop, under the fixed clock.
        std::function<std::string()> written;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"a new match document writes its times and id",
         [] { return Written(MatchResponse()); },
         R"({)" TS R"(,"id":null,"starttime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE "}"},
        {"a new match request writes its start time and id",
         [] { return Written(MatchRequest()); },
         R"({"id":null,"starttime":)" ZERO_DATE "}"},
        {"a history request writes id and minimum start time whatever its flags",
         [] {
             MatchHistoryRequest m;
             // Only the maximum count is switched on, yet minstarttime is still expected: times
             // are written whatever their value, so its presence does not mean that the limit is
             // in use.
             m.UseMaxCount = true;
             m.MaxCount = 5;
             return Written(m);
         },
         R"({"id":null,"minstarttime":)" ZERO_DATE R"(,"usemaxcount":true,"maxcount":5})"},
        {"a winning report that kept its tactics writes neither o nor ct",
         [] { return Written(*ReportTeam<RawMatchReportTeam>("t1")); },
         R"({"id":"t1","rec":{"fakerecords":[]}})"},
        {"skill modifiers at 0 are left out",
         [] {
             MatchStartTeam m;
             // The cluster id gives the text something to hold, so the case shows the four
             // modifiers dropping out while another member is written.
             m.SimulatorClusterId = "eu";
             return Written(m);
         },
         R"({"simulatorclusterid":"eu"})"},
        {"false flags are left out", [] { return Written(SpecialMatchParameters()); },
         R"({})"},
        {"group index 0 is left out", [] { return Written(LeagueData()); }, R"({})"},
        {"group index -1 is written",
         [] {
             LeagueData m;
             // Together with the case before it, this shows that the value left out is 0, not the
             // lowest valid index. A reader that finds no key gets 0 back.
             m.GroupIndex = -1;
             return Written(m);
         },
         R"({"groupindex":-1})"},
        {"an empty outcome array is written",
         [] {
             QuitLeagueResponse m;
             // An empty array says that there are no outcomes and is written as []. The next two
             // cases show the absent array, which has no key in a plain write and is null when all
             // members are asked for.
             m.UserLeagueOutcomes = Vec<ME::MatchOutcome>({});
             return Written(m);
         },
         R"({)" TS R"(,"id":null,"userleagueoutcomes":[]})"},
        {"an absent outcome array is left out",
         [] { return Written(QuitLeagueResponse()); }, R"({)" TS R"(,"id":null})"},
        {"an absent outcome array is null when all members are asked for",
         [] { return Written(QuitLeagueResponse(), true); },
         R"({)" TS R"(,"id":null,"userleagueoutcomes":null})"},
        {"an analysis step writes only its own keys",
         [] {
             OpponentAnalysisStartRequest m;
             // MatchId stays unset and its key is left out. No id or timestamp is expected either,
             // unlike with the database messages above.
             m.MyTeamId = "a";
             return Written(m);
         },
         R"({"myteamid":"a"})"},
        {"a new processed team writes its empty bonus list",
         [] { return Written(ProcessedMatchReportTeam()); }, R"({"bsc":[]})"},
        {"new team records write their empty fake-record list",
         [] { return Written(TeamMatchRecords()); }, R"({"fakerecords":[]})"},
    };
    platform::time::ManualClock clock;
    // Timestamps in the expected texts come from a fixed clock, so the comparison does not depend
    // on when the test runs. It stays in force for the whole loop.
    platform::time::ScopedClockOverride useClock{clock};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.written(), c.text);
    }
    // Each new record has a list of its own.
    EXPECT_NE(TeamMatchRecords().FakeRecords, TeamMatchRecords().FakeRecords);
    // The comparison is by identity, since two empty lists would be equal in content. Both records
    // are alive while it runs, so one cannot reuse the other's address. With a shared list, a
    // bonus added to one team would show up in another.
    EXPECT_NE(ProcessedMatchReportTeam().BonusScoreContributions,
              ProcessedMatchReportTeam().BonusScoreContributions);
}

// ---- key maps ----

TEST(MatchMessagesTest, KeyMapsKnowTheirKeysBothWays) {
// Expands to two arguments, the lookups from key to field name and back, which a function call
// could not put into the braces as two values. It is undefined again at the end of this test so
// that the short name does not spread.
#define KEYS(T) &T::SerializationIdToFieldName, &T::FieldNameToSerializationId
    // Every entry is checked in both directions, so a key changed on one side only is caught.
    // Several keys cannot be worked out from the field name, such as scs for SkillChanges or de
    // for EnergyDifference.
    test_kit::messages::CheckKnownKeys({
        {KEYS(ProcessedMatchReportTeam), "bsc", "BonusScoreContributions"},
        {KEYS(ProcessedMatchReportTeam), "mvp", "MostValuablePlayer"},
        {KEYS(ProcessedMatchReportTeam), "players", "Players"},
        {KEYS(MatchReportTeamBase), "id", "Identifier"},
        {KEYS(MatchReportTeamBase), "o", "Outcome"},
        {KEYS(MatchReportTeamBase), "rec", "Records"},
        {KEYS(MatchReportTeamBase), "cards", "UsedCards"},
        {KEYS(MatchReportTeamBase), "ct", "ChangedTactics"},
        {KEYS(MatchReportPlayer), "id", "Identifier"},
        {KEYS(MatchReportPlayer), "de", "EnergyDifference"},
        {KEYS(MatchReportPlayer), "rec", "Records"},
        {KEYS(MatchReportPlayer), "ma", "MatchAbilityTriggerDataUpdates"},
        {KEYS(ProcessedMatchReportPlayer), "dm", "MoraleDifference"},
        {KEYS(ProcessedMatchReportPlayer), "scs", "SkillChanges"},
        {KEYS(PlayerMatchRecords), "f", "FinalFormationSlot"},
        {KEYS(TeamMatchRecords), "fakerecords", "FakeRecords"},
        {KEYS(TeamMatchRecords), "bp", "BallPossession"},
        {KEYS(MatchResponse), "hasreportedleaderboarderror", "HasReportedLeaderboardError"},
        {KEYS(MatchRequest), "prechatid", "PreChatId"},
    });
    // These keys have to be refused. Some are in the class's written text but are not answered by
    // its own map, such as id and ts for MatchResponse. Others are near misses: State and
    // forcedWinner have the wrong case, and ballpossession is not the short key bp.
    test_kit::messages::CheckRefusedIds({
        {"MatchResponse", &MatchResponse::SerializationIdToFieldName, {"ts", "id", "State"}},
        {"MatchRequest",
         &MatchRequest::SerializationIdToFieldName,
         {"patchops", "simulator", "endtime"}},
        {"MatchStartBase", &MatchStart::SerializationIdToFieldName, {"teams"}},
        {"MatchStartTeamBase", &MatchStartTeam::SerializationIdToFieldName, {"Team"}},
        {"TeamInfoBase", &TeamInfo::SerializationIdToFieldName, {"id"}},
        {"SpecialMatchParametersBase",
         &SpecialMatchParameters::SerializationIdToFieldName,
         {"forcedWinner"}},
        {"MatchResultBase", &MatchResult::SerializationIdToFieldName, {"teams"}},
        {"CompleteMatchRequestBase",
         &CompleteMatchRequest::SerializationIdToFieldName,
         {"id", "patchops"}},
        {"TeamMatchRecordsBase", &TeamMatchRecords::SerializationIdToFieldName, {"ballpossession"}},
        {"ProcessedMatchReportTeamBase",
         &ProcessedMatchReportTeam::SerializationIdToFieldName,
         {"id", "o"}},
        {"ProcessedMatchReportPlayerBase",
         &ProcessedMatchReportPlayer::SerializationIdToFieldName,
         {"id", "rec"}},
        {"RawMatchReportTeam", &RawMatchReportTeam::SerializationIdToFieldName, {"id", "cards"}},
        {"PlayerMatchRecords", &PlayerMatchRecords::SerializationIdToFieldName, {"rec", "gai"}},
        {"SeasonMatchesResultBase", &SeasonMatchesResult::SerializationIdToFieldName, {"bonus"}},
    });
    // The trailing space in "State " shows that names have to match exactly, without trimming.
    test_kit::messages::CheckRefusedFieldNames("MatchResponse",
                                               &MatchResponse::FieldNameToSerializationId,
                                               {"State ", "Identifier", "Timestamp"});
#undef KEYS
}

// ---- readers ----

TEST(MatchMessagesTest, ReadersCreateTheHandWrittenClasses) {
    // The generated base and the hand-written class carry the same name, so a name cannot tell
    // which of them was created. The checks below therefore put each object to the hand-written
    // class's description.
    EXPECT_EQ(MatchResponseBase::Desc().Name(), "MatchResponse");
    EXPECT_EQ(MatchResponse::Desc().Name(), "MatchResponse");
    // The text sets at least one member in each nested record, so every level of the document is
    // really read. Keys that are left out keep the defaults of a new record.
    auto match = Deserializer::Deserialize<MatchResponse>(
        R"({"id":"m1","state":3,"teamhome":{"identifier":"h","opponentanalysisprogress":{"analysisclaimed":true}},)"
        R"("teamaway":{"identifier":"a"},"special":{"forcedwinner":"h"},"simulator":{"porttcp":7000},)"
        R"("matchstart":{"teamhome":{"team":{"id":"h"},"players":[{"id":"p1"}],"selectedmatchcards":[)"
        R"({"identifier":"c1"}]}},"matchresult":{"teamhome":{"id":"h","rec":{"fakerecords":[{"t":116,"c":2}],)"
        R"("bp":0.6},"bsc":[1],"players":[{"id":"p1","rec":{"f":124,"rec":[{"t":102,"c":1}]},"scs":[{"t":3}]}]},)"
        R"("events":[{"matchevent":3,"eventplayer":"p1"}]}})");
    // A failed ASSERT ends the test, which is needed because the lines below dereference all of
    // these pointers. Each level is tested this way before its members are used.
    ASSERT_TRUE(match && match->TeamHome && match->TeamAway && match->Special && match->Simulator &&
                match->MatchStart && match->MatchResult);
    EXPECT_EQ(*match->Identifier, "m1");
    // The 3 in the text reads back as RECEIVED_RESULT, the reverse of how the rows write a state
    // as a number.
    EXPECT_EQ(match->State, ME::MatchState::RECEIVED_RESULT);
    EXPECT_TRUE(TeamInfo::Desc().Describes(*match->TeamHome));
    // The progress object comes without its times, which shows that a reader accepts keys the
    // writer would always write.
    EXPECT_TRUE(match->TeamHome->OpponentAnalysisProgress->AnalysisClaimed);
    EXPECT_TRUE(SpecialMatchParameters::Desc().Describes(*match->Special));
    EXPECT_EQ(*match->Special->ForcedWinner, "h");
    EXPECT_TRUE(Simulator::SimulatorData::Desc().Describes(*match->Simulator));
    EXPECT_EQ(match->Simulator->PortTcp, 7000);
    EXPECT_TRUE(MatchStart::Desc().Describes(*match->MatchStart));
    // A reference into the document, valid only as long as match lives.
    const auto& side = match->MatchStart->TeamHome;
    ASSERT_TRUE(side && side->Team && side->Players && side->SelectedMatchCards);
    EXPECT_TRUE(MatchStartTeam::Desc().Describes(*side));
    EXPECT_TRUE(Team::TeamResponse::Desc().Describes(*side->Team));
    // The player in the text has nothing but an id, so reading does not apply the player rules;
    // the array element still has to be of the hand-written class.
    EXPECT_TRUE(Player::PlayerResponse::Desc().Describes(*side->Players->front()));
    EXPECT_EQ(*side->SelectedMatchCards->front()->Identifier, "c1");
    EXPECT_TRUE(MatchResult::Desc().Describes(*match->MatchResult));
    const auto& home = match->MatchResult->TeamHome;
    ASSERT_TRUE(home && home->Records && home->Players && home->BonusScoreContributions);
    EXPECT_TRUE(ProcessedMatchReportTeam::Desc().Describes(*home));
    EXPECT_TRUE(TeamMatchRecords::Desc().Describes(*home->Records));
    // The count of 2 comes from the team's own record list. The player's list further down holds a
    // count of 1, so a mix-up between the two would show.
    EXPECT_EQ(home->Records->FakeRecords->front()->Count, 2u);
    // Exact comparison works here because the text 0.6 and the literal 0.6 round to the same
    // nearest double.
    EXPECT_EQ(home->Records->BallPossession, 0.6);
    // The list read from the text is the whole content, with 1 read back as BIG_WIN; nothing is
    // left over from the list a new team starts with.
    EXPECT_EQ(*home->BonusScoreContributions,
              std::vector<ME::BonusScoreContribution>{ME::BonusScoreContribution::BIG_WIN});
    const auto& player = home->Players->front();
    ASSERT_TRUE(player && player->Records && player->SkillChanges);
    EXPECT_TRUE(ProcessedMatchReportPlayer::Desc().Describes(*player));
    EXPECT_TRUE(PlayerMatchRecords::Desc().Describes(*player->Records));
    EXPECT_EQ(player->Records->FinalFormationSlot, PE::FormationSlot::GOALKEEPER);
    // Player records reuse the name Records at two levels: the outer one is the player's match
    // record, the inner one its list, whose first entry has type 102.
    EXPECT_EQ(player->Records->Records->front()->Type, PE::PlayerRecordType::OWN_GOAL_SCORED);
    // The change has a type but no value, so this also covers a skill change that is only partly
    // filled.
    EXPECT_EQ(player->SkillChanges->front()->SkillType, PE::SkillType::JUMPING);
    EXPECT_EQ(*match->MatchResult->Events->front()->EventPlayer, "p1");
    // A read that fails its rules reports them under the document's name.
    auto bare = Deserializer::Deserialize<MatchResponse>(R"({"id":"m2"})");
    // The read succeeds although both teams are absent: reading does not validate, so code that
    // needs a complete match has to run the rules itself.
    ASSERT_TRUE(bare);
    EXPECT_EQ(test_kit::messages::ValidationTexts(*bare),
              (std::vector<std::string>{"MatchResponse: 'this.TeamHome' is null",
                                        "MatchResponse: 'this.TeamAway' is null"}));
    // Completion requests read into raw reports with their players.
    auto completion = Deserializer::Deserialize<CompleteMatchRequest>(
        R"({"id":"m1","teamhome":{"id":"h","o":1,"rec":{},"players":[{"id":"p1","de":-0.5,"rec":{"gai":1}}]}})");
    // Only the home team is in the text, and the read still succeeds. The away team stays absent
    // and is not touched below.
    ASSERT_TRUE(completion && completion->TeamHome && completion->TeamHome->Players);
    EXPECT_EQ(completion->TeamHome->Outcome, ME::MatchOutcome::LOSS);
    // EnergyDifference is a member of the raw player report, read here through its short key de;
    // the negative value shows that the sign survives.
    EXPECT_EQ(completion->TeamHome->Players->front()->EnergyDifference, -0.5);
    EXPECT_EQ(completion->TeamHome->Players->front()->Records->GamesActiveIn, 1u);
}

}  // namespace
}  // namespace Message::Services::Match
