// The league match-maker messages through the test kit's per-class checks,
// then their validation, patch behaviour, write orders and readers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/messages/league_match_maker/i_tracked_league_response.h"
#include "network/messages/league_match_maker/league_kind_values.h"
#include "network/messages/league_match_maker/league_rounds.h"
#include "network/messages/league_match_maker/league_tracker_values.h"
#include "network/messages/match/match_response.h"
#include "network/messages/match/report_classes.h"
#include "platform/time/date_time.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::LeagueMatchMaker {
namespace {

using common::json::Deserializer;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using platform::time::DateTime;
using test_kit::messages::Made;
using test_kit::messages::MarchDay;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
using Movement = Enum::Services::LeagueMatchMaker::LeagueMovement;
using UserPtr = std::shared_ptr<LeagueUser>;
using BotPtr = std::shared_ptr<VoidLeagueBotValues>;
using BotArray = common::reflection::Array<BotPtr>;
using BaseMatchupPtr = std::shared_ptr<LeagueGroupBaseMatchup>;
using MatchupPtr = std::shared_ptr<LeagueGroupMatchup>;
using RoundPtr = std::shared_ptr<LeagueGroupDeterministicRound>;
using UserList = common::reflection::List<UserPtr>;

// The bot flag stays false unless asked for, and a false flag is left out when written, so
// User("u1") appears in the expected texts as {"identifier":"u1"} alone.
UserPtr User(Text id, bool bot = false) {
    auto user = std::make_shared<LeagueUser>();
    user->Identifier = std::move(id);
    user->IsBot = bot;
    return user;
}

BotPtr Bot(Text id) {
    auto bot = std::make_shared<VoidLeagueBotValues>();
    bot->Identifier = std::move(id);
    return bot;
}

// The start time has to stay the one whose written form the START macro holds; the expected texts
// of base matchups and of whole leagues both depend on that match.
BaseMatchupPtr BaseMatchup(Text matchId) {
    auto matchup = std::make_shared<LeagueGroupBaseMatchup>();
    matchup->MatchId = std::move(matchId);
    matchup->StartTime = MarchDay(8);
    return matchup;
}

// Sets neither a match id nor a start time, so its text has no "matchid" key but still carries
// "starttime" with the zero date, unlike the matchups made by BaseMatchup.
MatchupPtr Matchup(Text home, Text away) {
    auto matchup = std::make_shared<LeagueGroupMatchup>();
    matchup->Home = std::move(home);
    matchup->Away = std::move(away);
    return matchup;
}

// Takes null entries and an empty vector as they come. An empty one gives an array that is present
// but has no elements, which the round's rule rejects just like a missing array.
RoundPtr DeterministicRound(std::vector<BaseMatchupPtr> matchups) {
    auto round = std::make_shared<LeagueGroupDeterministicRound>();
    round->Matchups = Vec(std::move(matchups));
    return round;
}

// A tracked league that passes: a league, one user and one round.
template <class T>
void FillValidLeague(T& league) {
    // These three members are exactly the ones a bare league is reported for, so a filled league
    // passes with season 0 and no final round. The validation cases start from here and break one
    // thing at a time; a new required member has to be filled here too.
    league.LeagueIdentifier = "gold";
    league.Users = Vec<UserPtr>({User("u1")});
    league.DeterministicRounds = Vec<RoundPtr>({DeterministicRound({BaseMatchup("m1")})});
}

// A macro and not a constant, because only neighbouring string literals are joined at compile
// time; it is spliced between raw literals below. It carries no comma of its own, so the text
// around it has to supply one.
#define START R"("starttime":"03082024091530125")"
// The text of what FillLeague sets, from the season to the final round, without the identifier.
// The two have to change together. Subclass members are expected after "finalround", so the rows
// add them behind this macro.
#define LEAGUE_MEMBERS                                                             \
    R"("season":-1,"leagueidentifier":"gold","users":[{"identifier":"u1"},null],)" \
    R"("deterministicrounds":[{"matchups":[{"matchid":"m1",)" START R"(}]}],)"     \
    R"("finalround":{"matchups":[{"starttime":)" ZERO_DATE R"(,"home":"u1","away":"u2"}]})"

// A match record with its identifier only, nested.
#define MATCH_TEXT \
    "{" TS R"(,"id":"m1","starttime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE R"(,"id":"m1",)" TS "}"

// Works on any of the tracked league responses because they share these public members. Season -1
// is the lowest value the rule accepts and, not being 0, is also written out.
template <class T>
void FillLeague(T& league) {
    league.Identifier = "t1";
    league.Season = -1;
    FillValidLeague(league);
    // Has to come after FillValidLeague, which creates the list: earlier there would be nothing to
    // push to, and a later fill would replace the list and lose the null. The null entry is
    // expected in the text as null, not dropped.
    league.Users->push_back(nullptr);
    league.FinalRound = std::make_shared<LeagueGroupRound>();
    league.FinalRound->Matchups = Vec<MatchupPtr>({Matchup("u1", "u2")});
}

// Each row gives a class, a function that fills it, the text of an untouched message and the text
// of the filled one. Where WithPair adds two members, the values it is given differ from the
// filled ones, for example "gold" and 2 against an absent text and 0.
std::vector<MessageRow> LeagueMatchMakerMessagesRows() {
    using NMC = NetworkMessageContent;
    using NR = NetworkRequest;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    std::vector<MessageRow> rows;
    // Takes the base class by reference, so the same function also fills the qualification, group
    // and void values. Both members get non-default values, since a default would not show up in
    // the text.
    const auto fillValues = [](LeagueTrackerValues& m) {
        m.LeagueIdentifier = "gold";
        m.DemotionAmount = 2;
    };
    rows.push_back(WithPair<LeagueTrackerValuesBase, Text, std::uint32_t>(
        Row<LeagueTrackerValues, NMC>("LeagueTrackerValues", fillValues, "{}",
                                      R"({"leagueidentifier":"gold","demotionamount":2})"),
        &LeagueTrackerValuesBase::LeagueIdentifier, &LeagueTrackerValuesBase::DemotionAmount,
        Text(), 0u));
    // The qualification values add no key of their own: the expected text equals that of
    // LeagueTrackerValues. Only the class name and the values of the pair differ.
    rows.push_back(WithPair<LeagueTrackerValuesBase, Text, std::uint32_t>(
        Row<QualificationLeagueTrackerValues, NMC>(
            "QualificationLeagueTrackerValues", [&](auto& m) { fillValues(m); }, "{}",
            R"({"leagueidentifier":"gold","demotionamount":2})"),
        &LeagueTrackerValuesBase::LeagueIdentifier, &LeagueTrackerValuesBase::DemotionAmount,
        Text("q"), 1u));
    // The pair names members of the shared base, while the group's own member is covered by the
    // text, where it follows the base members.
    rows.push_back(WithPair<LeagueTrackerValuesBase, Text, std::uint32_t>(
        Row<GroupLeagueTrackerValues, NMC>(
            "GroupLeagueTrackerValues",
            [&](auto& m) {
                fillValues(m);
                m.GroupAmount = 8;
            },
            "{}", R"({"leagueidentifier":"gold","demotionamount":2,"groupamount":8})"),
        &LeagueTrackerValuesBase::LeagueIdentifier, &LeagueTrackerValuesBase::DemotionAmount,
        Text("silver"), 3u));
    // Two pairs are nested here: the inner one takes the members of the shared base, the outer one
    // those that the void league adds. Their template arguments name different classes for that
    // reason.
    rows.push_back(WithPair<VoidLeagueTrackerValuesBase, std::uint32_t, BotArray>(
        WithPair<LeagueTrackerValuesBase, Text, std::uint32_t>(
            Row<VoidLeagueTrackerValues, NMC>(
                "VoidLeagueTrackerValues",
                [&](auto& m) {
                    fillValues(m);
                    m.PromotionAmount = 3;
                    // The null keeps its place in the array and is written as null, so the second
                    // entry shows that absent elements are not skipped on writing.
                    m.Bots = Vec<BotPtr>({Bot("b1"), nullptr});
                },
                "{}",
                R"({"leagueidentifier":"gold","demotionamount":2,"promotionamount":3,)"
                R"("bots":[{"identifier":"b1"},null]})"),
            &LeagueTrackerValuesBase::LeagueIdentifier, &LeagueTrackerValuesBase::DemotionAmount,
            Text(), 5u),
        &VoidLeagueTrackerValuesBase::PromotionAmount, &VoidLeagueTrackerValuesBase::Bots, 1u,
        BotArray()));
    rows.push_back(Row<VoidLeagueBotValues, NMC>(
        "VoidLeagueBotValues", [](auto& m) { m = *Bot("b1"); }, "{}", R"({"identifier":"b1"})"));
    // The season is unsigned in this request, unlike in the group, void and league messages, which
    // accept -1. 4000000000 is above the signed 32-bit maximum of 2147483647 and would come out as
    // -294967296 if it were handled as signed.
    rows.push_back(Row<LeagueTrackerGetRequest, NR>(
        "LeagueTrackerGetRequest", [](auto& m) { m.Season = 4000000000u; }, "{}",
        R"({"season":4000000000})"));
    // The row texts of database responses carry "id" twice, before and after the class's own
    // members, and both are there even when the identifier is null. The texts compared through
    // Written further down have it once, so the two forms can't be swapped.
    rows.push_back(Row<LeagueTrackerResponse, NDS>(
        "LeagueTrackerResponse",
        [](auto& m) {
            m.Identifier = "s3";
            m.Round = -1;
            m.Season = 3;
            m.Finished = true;
            auto group = std::make_shared<GroupLeagueTrackerValues>();
            // Only the group amount is set, so the nested text is {"groupamount":2}: defaults are
            // left out inside nested messages as well.
            group->GroupAmount = 2;
            m.GroupLeaguesConfigSnapshot =
                Vec<std::shared_ptr<GroupLeagueTrackerValues>>({group, nullptr});
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"s3","round":-1,"season":3,"finished":true,)"
        R"("groupleaguesconfigsnapshot":[{"groupamount":2},null],"id":"s3",)" TS "}"));
    rows.push_back(Row<TrackedLeagueGetGroupRequest, NR>(
        "TrackedLeagueGetGroupRequest",
        [](auto& m) {
            m.Season = 2;
            m.LeagueIdentifier = "gold";
        },
        "{}", R"({"season":2,"leagueidentifier":"gold"})"));
    // Members of the base request are written first, so "groupindex" comes after "season" and
    // "leagueidentifier".
    rows.push_back(Row<TrackedGroupLeagueGetGroupRequest, NR>(
        "TrackedGroupLeagueGetGroupRequest",
        [](auto& m) {
            m.Season = 2;
            m.LeagueIdentifier = "gold";
            m.GroupIndex = 5;
        },
        "{}", R"({"season":2,"leagueidentifier":"gold","groupindex":5})"));
    // -1 is a real value here, the lowest that passes validation, and it is written like any other
    // non-zero season. Only 0 is left out.
    rows.push_back(Row<TrackedLeagueGetVoidRequest, NR>(
        "TrackedLeagueGetVoidRequest", [](auto& m) { m.Season = -1; }, "{}", R"({"season":-1})"));
    rows.push_back(Row<TrackedVoidLeagueGetVoidRequest, NR>(
        "TrackedVoidLeagueGetVoidRequest",
        [](auto& m) {
            m.Season = 1;
            m.Owner = "u1";
        },
        "{}", R"({"season":1,"owner":"u1"})"));
    // A database request writes its identifier even when it is null, while the other members
    // disappear at their defaults. That is why the untouched text is not "{}" as it is for the
    // plain requests.
    rows.push_back(Row<TrackedVoidLeagueCreateRequest, NDR>(
        "TrackedVoidLeagueCreateRequest", [](auto& m) { m.Owner = "u1"; },
        R"({"id":null,"id":null})", R"({"id":null,"owner":"u1","id":null})"));
    rows.push_back(WithPair<LeagueUser, Text, bool>(
        Row<LeagueUser, NMC>(
            "LeagueUser", [](auto& m) { m = *User("u1", true); }, "{}",
            R"({"identifier":"u1","isbot":true})"),
        &LeagueUser::Identifier, &LeagueUser::IsBot, Text("u2"), false));
    // The start time has no left-out form, so even an untouched matchup writes it. The result
    // shows the other side of the rule: an absent one has no key, but one that is present and
    // empty is written as {}.
    rows.push_back(Row<LeagueGroupBaseMatchup, NMC>(
        "LeagueGroupBaseMatchup",
        [](auto& m) {
            m = *BaseMatchup("m1");
            m.Result = std::make_shared<Match::MatchResult>();
        },
        R"({"starttime":)" ZERO_DATE "}", R"({"matchid":"m1",)" START R"(,"result":{}})"));
    rows.push_back(Row<LeagueGroupDeterministicRound, NMC>(
        "LeagueGroupDeterministicRound",
        [](auto& m) {
            m = *DeterministicRound({BaseMatchup("m1"), nullptr});
        },
        "{}", R"({"matchups":[{"matchid":"m1",)" START R"(},null]})"));
    // Home and away belong to the derived matchup and follow the base members. The start time is
    // not set, so the zero date stands in both texts.
    rows.push_back(WithPair<LeagueGroupMatchupBase, Text, Text>(
        Row<LeagueGroupMatchup, NMC>(
            "LeagueGroupMatchup",
            [](auto& m) {
                m.MatchId = "m2";
                m.Home = "u1";
                m.Away = "u2";
            },
            R"({"starttime":)" ZERO_DATE "}",
            R"({"matchid":"m2","starttime":)" ZERO_DATE R"(,"home":"u1","away":"u2"})"),
        &LeagueGroupMatchupBase::Home, &LeagueGroupMatchupBase::Away, Text(), Text("u3")));
    // The away side is an absent text and therefore has no key at all, whereas the absent matchup
    // after it is an array element and is written as null.
    rows.push_back(Row<LeagueGroupRound, NMC>(
        "LeagueGroupRound",
        [](auto& m) {
            m.Matchups = Vec<MatchupPtr>({Matchup("u1", Text()), nullptr});
        },
        "{}", R"({"matchups":[{"starttime":)" ZERO_DATE R"(,"home":"u1"},null]})"));
    rows.push_back(Row<TrackedLeagueResponse, NDS>(
        "TrackedLeagueResponse", [](auto& m) { FillLeague(m); },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"t1",)" LEAGUE_MEMBERS R"(,"id":"t1",)" TS "}"));
    // Differs from the plain tracked league only by "groupindex", which is expected after the
    // shared members and before the second "id".
    rows.push_back(Row<TrackedGroupLeagueResponse, NDS>(
        "TrackedGroupLeagueResponse",
        [](auto& m) {
            FillLeague(m);
            m.GroupIndex = 3;
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"t1",)" LEAGUE_MEMBERS R"(,"groupindex":3,"id":"t1",)" TS "}"));
    rows.push_back(Row<TrackedVoidLeagueResponse, NDS>(
        "TrackedVoidLeagueResponse",
        [](auto& m) {
            FillLeague(m);
            m.Owner = "u9";
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"t1",)" LEAGUE_MEMBERS R"(,"owner":"u9","id":"t1",)" TS "}"));
    // The member is called Identifier but its key is "id", and it appears on both sides of "round"
    // and "opponentid".
    rows.push_back(WithPair<QualificationMatchRequest, std::uint32_t, Text>(
        Row<QualificationMatchRequest, NDR>(
            "QualificationMatchRequest",
            [](auto& m) {
                m.Identifier = "u1";
                m.Round = 2;
                m.OpponentId = "bot";
            },
            R"({"id":null,"id":null})", R"({"id":"u1","round":2,"opponentid":"bot","id":"u1"})"),
        &QualificationMatchRequest::Round, &QualificationMatchRequest::OpponentId, 0u, Text()));
    // The request itself has no "id" in its text; the ones in MATCH_TEXT belong to the nested
    // match, which keeps its doubled identifier and writes both of its times although neither is
    // set.
    rows.push_back(Row<LeagueMatchReportRequest, NR>(
        "LeagueMatchReportRequest",
        [](auto& m) {
            m.FinishedMatch = std::make_shared<Match::MatchResponse>();
            m.FinishedMatch->Identifier = "m1";
        },
        "{}", R"({"finishedmatch":)" MATCH_TEXT "}"));
    // The enum is written as its number, so DEMOTE gives 2. The pair uses PROMOTE, which is 0 and
    // would leave no key behind.
    rows.push_back(WithPair<LeagueResultsUserSet, Movement, UserList>(
        Row<LeagueResultsUserSet, NMC>(
            "LeagueResultsUserSet",
            [](auto& m) {
                m.Movement = Movement::DEMOTE;
                m.Users = Vec<UserPtr>({User("u1"), nullptr});
            },
            "{}", R"({"movement":2,"users":[{"identifier":"u1"},null]})"),
        &LeagueResultsUserSet::Movement, &LeagueResultsUserSet::Users, Movement::PROMOTE,
        UserList()));
    // A set made without changes has movement 0 and no users, so it is written as {}; the absent
    // set next to it is written as null. The two stay distinct in the text.
    rows.push_back(Row<LeagueResultsGroup, NMC>(
        "LeagueResultsGroup",
        [](auto& m) {
            m.UserSets = Vec<std::shared_ptr<LeagueResultsUserSet>>(
                {std::make_shared<LeagueResultsUserSet>(), nullptr});
        },
        "{}", R"({"usersets":[{},null]})"));
    // The pair sets an absent array against the filled one, which holds a single null and is
    // written as [null].
    rows.push_back(WithPair<LeagueResults, Text,
                            common::reflection::Array<std::shared_ptr<LeagueResultsGroup>>>(
        Row<LeagueResults, NMC>(
            "LeagueResults",
            [](auto& m) {
                m.LeagueId = "gold";
                m.Groups = Vec<std::shared_ptr<LeagueResultsGroup>>({nullptr});
            },
            "{}", R"({"leagueid":"gold","groups":[null]})"),
        &LeagueResults::LeagueId, &LeagueResults::Groups, Text(), nullptr));
    // 12.5 and 0.25 have exact binary forms, so their texts do not depend on rounding. The whole
    // number 3 is expected without a decimal point.
    rows.push_back(Row<LeagueStatsResponse, NDS>(
        "LeagueStatsResponse",
        [](auto& m) {
            m.Identifier = "gold";
            m.AverageTeamSkill = 12.5;
            m.AverageManagerLevel = 0.25;
            m.AverageArenaLevel = 3;
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"gold","averageteamskill":12.5,"averagemanagerlevel":0.25,)"
        R"("averagearenalevel":3,"id":"gold",)" TS "}"));
    return rows;
}

// GoogleTest ties parameters to a fixture by its name, so this subclass gives the league rows a
// suite of their own without adding behaviour.
class LeagueMatchMakerMessageRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(LeagueMatchMakerMessageRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes part of the test name. GoogleTest needs such names to be unique and made
// of letters, digits and underscores, which plain class names satisfy; a second row for the same
// class needs another name.
INSTANTIATE_TEST_SUITE_P(LeagueMatchMakerMessages, LeagueMatchMakerMessageRowTest,
                         ::testing::ValuesIn(LeagueMatchMakerMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

TEST(LeagueMatchMakerMessagesTest, TrackerValuesAndSeasonBounds) {
    // A rule's text names the class that declares the rule, not the one being validated:
    // VoidLeagueTrackerValues is reported under its base. The same holds for the requests and
    // leagues below that inherit their rules.
    const std::string promotion =
        "VoidLeagueTrackerValuesBase: 'this.PromotionAmount' is less than minimum of 1, or is null";
    // The arguments are captured by copy because they end with this call, while the filling
    // function is handed on to Made.
    const auto voidLeague = [](std::uint32_t promotion, BotArray bots) {
        return Made<VoidLeagueTrackerValues>([promotion, bots](auto& m) {
            m.PromotionAmount = promotion;
            m.Bots = bots;
        });
    };
    // The league identifier is filled in so that the season is the only rule that can fail.
    const auto groupRequest = [](std::int32_t season) {
        return Made<TrackedLeagueGetGroupRequest>([season](auto& m) {
            m.Season = season;
            m.LeagueIdentifier = "gold";
        });
    };
    // The owner stays absent on purpose: the case at season -1 expects no text, which also shows
    // that a missing owner is accepted.
    const auto voidRequest = [](std::int32_t season) {
        return Made<TrackedVoidLeagueGetVoidRequest>([season](auto& m) { m.Season = season; });
    };
    // Starts from a valid league, since a bare one would add texts for its identifier, users and
    // rounds to the one about the season.
    const auto league = [](std::int32_t season) {
        return Made<TrackedLeagueResponse>([season](auto& m) {
            FillValidLeague(m);
            m.Season = season;
        });
    };
    const auto tracker = [](std::int32_t round) {
        return Made<LeagueTrackerResponse>([round](auto& m) { m.Round = round; });
    };
    // Each case lists the texts that validation should give, and an empty list means the message
    // passes. Limits are tested from both sides: promotion amount 0 fails and 1 passes, season or
    // round -2 fails and -1 passes.
    test_kit::messages::CheckRuleCases({
        {"promotion amount 0", voidLeague(0, nullptr), {promotion}},
        {"promotion amount 1 without bots", voidLeague(1, nullptr), {}},
        {"an absent bot is skipped", voidLeague(1, Vec<BotPtr>({nullptr, Bot("b")})), {}},
        {"group request at season -1", groupRequest(-1), {}},
        {"group request at season -2",
         groupRequest(-2),
         {"TrackedLeagueGetGroupRequest: 'this.Season' is less than minimum of -1, or is null"}},
        {"group request without a league",
         Made<TrackedGroupLeagueGetGroupRequest>([](auto&) {}),
         {"TrackedLeagueGetGroupRequest: 'this.LeagueIdentifier' is less than minimum of 1, or is "
          "null"}},
        {"void request at season -1", voidRequest(-1), {}},
        {"void request at season -2",
         voidRequest(-2),
         {"TrackedLeagueGetVoidRequest: 'this.Season' is less than minimum of -1, or is null"}},
        {"league at season -1", league(-1), {}},
        {"league at season -2",
         league(-2),
         {"TrackedLeagueResponse: 'this.Season' is less than minimum of -1, or is null"}},
        {"tracker at round -1", tracker(-1), {}},
        {"tracker at round -2",
         tracker(-2),
         {"LeagueTrackerResponse: 'this.Round' is less than minimum of -1, or is null"}},
        {"a tracker's group league is validated",
         Made<LeagueTrackerResponse>([](auto& m) {
             // Neither entry adds a text: the null is skipped, and group values left at their
             // defaults break no rule.
             m.GroupLeaguesConfigSnapshot = Vec<std::shared_ptr<GroupLeagueTrackerValues>>(
                 {nullptr, std::make_shared<GroupLeagueTrackerValues>()});
         }),
         {}},
    });
}

TEST(LeagueMatchMakerMessagesTest, TrackedLeagueNeedsUsersAndRounds) {
    // For a list the minimum of 1 is its length. A missing list and an empty one give this same
    // text, so the cases for both expect it.
    const std::string users =
        "TrackedLeagueResponse: 'this.Users' is less than minimum of 1, or is null";
    const std::string rounds =
        "TrackedLeagueResponse: 'this.DeterministicRounds' is less than minimum of 1, or is null";
    // The text holds a literal [i] and not the position, so it reads the same whichever round is
    // absent.
    const std::string roundElement = "TrackedLeagueResponse: 'this.DeterministicRounds[i]' is null";
    const std::string matchups =
        "LeagueGroupDeterministicRound: 'this.Matchups' is less than minimum of 1, or is null";
    // The change runs after the valid fill, so it can undo a single member and leave the others
    // valid. It is taken as a std::function so that each case can pass its own lambda.
    const auto league = [](std::function<void(TrackedLeagueResponse&)> change) {
        return Made<TrackedLeagueResponse>([change](auto& m) {
            FillValidLeague(m);
            change(m);
        });
    };
    // Null elements are treated differently by list: an absent user is passed over, while an
    // absent round is an error of its own. The bare league shows the texts in member order:
    // identifier, users, rounds.
    test_kit::messages::CheckRuleCases({
        {"league made bare",
         Made<TrackedLeagueResponse>([](auto&) {}),
         {"TrackedLeagueResponse: 'this.LeagueIdentifier' is less than minimum of 1, or is null",
          users, rounds}},
        {"empty users", league([](auto& m) { m.Users = Vec<UserPtr>({}); }), {users}},
        {"an absent user is skipped",
         league([](auto& m) { m.Users = Vec<UserPtr>({nullptr}); }),
         {}},
        {"empty rounds",
         league([](auto& m) { m.DeterministicRounds = Vec<RoundPtr>({}); }),
         {rounds}},
        {"an absent second round: one element text, the first and third still checked",
         league([](auto& m) {
             // Checking does not stop at the null. The first round has no matchups and gives the
             // matchups text, the second gives the element text, and the third gives the matchups
             // text again, so three texts are expected in that order.
             m.DeterministicRounds =
                 Vec<RoundPtr>({DeterministicRound({}), nullptr, DeterministicRound({})});
         }),
         {matchups, roundElement, matchups}},
        {"a final round without matchups",
         league([](auto& m) { m.FinalRound = std::make_shared<LeagueGroupRound>(); }),
         {"LeagueGroupRoundBase: 'this.Matchups' is less than minimum of 1, or is null"}},
        {"a group league checks the tracked league's members",
         Made<TrackedGroupLeagueResponse>([](auto& m) {
             // The rule is inherited, so the expected text still names TrackedLeagueResponse
             // although a group league is validated.
             FillValidLeague(m);
             m.Users = nullptr;
         }),
         {users}},
    });
}

// The opposite of the league's rule for rounds holds inside a round: an absent matchup is skipped,
// and a matchup without a result is valid. Only a missing or empty matchup array fails.
TEST(LeagueMatchMakerMessagesTest, RoundsAndResults) {
    const std::string matchups =
        "LeagueGroupDeterministicRound: 'this.Matchups' is less than minimum of 1, or is null";
    test_kit::messages::CheckRuleCases({
        {"round with an empty matchup array",
         Made<LeagueGroupDeterministicRound>([](auto& m) { m.Matchups = Vec<BaseMatchupPtr>({}); }),
         {matchups}},
        {"round without matchups", Made<LeagueGroupDeterministicRound>([](auto&) {}), {matchups}},
        {"round whose only matchup has no result",
         Made<LeagueGroupDeterministicRound>(
             [](auto& m) { m = *DeterministicRound({BaseMatchup("m")}); }),
         {}},
        {"final round with an absent matchup",
         Made<LeagueGroupRound>([](auto& m) { m.Matchups = Vec<MatchupPtr>({nullptr}); }),
         {}},
        {"results with absent groups, sets and users",
         Made<LeagueResults>([](auto& m) {
             // Puts a null at each depth: groups hold a null and a group, that group holds a null
             // and a set, and that set holds a null user. Each present element leads the check one
             // level down, and no level reports the null it meets.
             auto group = std::make_shared<LeagueResultsGroup>();
             auto set = std::make_shared<LeagueResultsUserSet>();
             set->Users = Vec<UserPtr>({nullptr});
             group->UserSets = Vec<std::shared_ptr<LeagueResultsUserSet>>({nullptr, set});
             m.Groups = Vec<std::shared_ptr<LeagueResultsGroup>>({nullptr, group});
         }),
         {}},
    });
}

// Every request checks all its members whatever its patch operations select.
TEST(LeagueMatchMakerMessagesTest, PatchBehaviourOfEveryRequest) {
    // Stands in the fifth column for rows where no member breaks a rule. The two rows that name a
    // key there, "leagueidentifier" and "season", are also the two that expect a text.
    const auto none = std::nullopt;
    // Each case brings a function that makes a new request, so no state is carried over between
    // uses.
    test_kit::messages::CheckPatchCases({
        {"LeagueTrackerGetRequest",
         [] { return std::make_shared<LeagueTrackerGetRequest>(); },
         false,
         "season",
         none,
         {},
         {}},
        {"TrackedGroupLeagueGetGroupRequest",
         [] { return std::make_shared<TrackedGroupLeagueGetGroupRequest>(); },
         false,
         "groupindex",
         "leagueidentifier",
         {"TrackedLeagueGetGroupRequest: 'this.LeagueIdentifier' is less than minimum of 1, or is "
          "null"},
         {}},
        {"TrackedVoidLeagueGetVoidRequest",
         [] {
             // A new request has season 0, which satisfies the minimum of -1. Without -5 nothing
             // would be broken and the expected text could not appear.
             auto request = std::make_shared<TrackedVoidLeagueGetVoidRequest>();
             request->Season = -5;
             return request;
         },
         false,
         "owner",
         "season",
         {"TrackedLeagueGetVoidRequest: 'this.Season' is less than minimum of -1, or is null"},
         {}},
        {"TrackedVoidLeagueCreateRequest",
         [] { return std::make_shared<TrackedVoidLeagueCreateRequest>(); },
         false,
         "owner",
         none,
         {},
         {}},
        {"QualificationMatchRequest",
         [] { return std::make_shared<QualificationMatchRequest>(); },
         false,
         "round",
         none,
         {},
         {}},
        {"LeagueMatchReportRequest",
         [] { return std::make_shared<LeagueMatchReportRequest>(); },
         false,
         "id",
         none,
         {},
         {}},
    });
}

// ---- wire ----

TEST(LeagueMatchMakerMessagesTest, WriteOrdersAndLeftOutDefaults) {
    // Has to be a named local: a temporary would be destroyed at the end of this statement, before
    // the messages below are written.
    const test_kit::messages::StandingClock clock;
    VoidLeagueTrackerValues values;
    values.PromotionAmount = 1;
    EXPECT_EQ(Written(values), R"({"promotionamount":1})") << "no bots, no key";
    // With true as second argument the defaults are written too: null for the identifier and the
    // bots, 0 for the demotion amount. This makes the full member order visible, base members
    // before derived ones.
    EXPECT_EQ(Written(values, true),
              R"({"leagueidentifier":null,"demotionamount":0,"promotionamount":1,"bots":null})");
    EXPECT_TRUE(values.Validate());

    // The full form of a subclass shows where its own member goes, "groupindex" after
    // "finalround". Unset lists and the final round appear as null.
    TrackedGroupLeagueResponse group;
    group.GroupIndex = 2;
    group.LeagueIdentifier = "gold";
    EXPECT_EQ(Written(group, true),
              "{" TS R"(,"id":null,"season":0,"leagueidentifier":"gold","users":null,)"
              R"("deterministicrounds":null,"finalround":null,"groupindex":2})");
    // The short form of a sibling: users, rounds and final round vanish, but "id" stays although
    // it is null, and season 4 is kept because it is not 0.
    TrackedVoidLeagueResponse owned;
    owned.Owner = "u1";
    owned.Season = 4;
    EXPECT_EQ(Written(owned), "{" TS R"(,"id":null,"season":4,"owner":"u1"})");

    // In the full form "patchops" precedes the request's own members. The short texts of the rows
    // above never show it because no operations are set there.
    TrackedGroupLeagueGetGroupRequest groupRequest;
    groupRequest.GroupIndex = 1;
    EXPECT_EQ(Written(groupRequest, true),
              R"({"patchops":null,"season":0,"leagueidentifier":null,"groupindex":1})");
    TrackedVoidLeagueGetVoidRequest voidRequest;
    EXPECT_EQ(Written(voidRequest, true), R"({"patchops":null,"season":0,"owner":null})");

    EXPECT_EQ(Written(LeagueGroupBaseMatchup()), R"({"starttime":)" ZERO_DATE "}")
        << "the start time always";
    // Since PROMOTE is 0, a set that promotes looks the same in the short form as one whose
    // movement was never set; a text without the key therefore stands for PROMOTE. STAY is 1 and
    // gets its key.
    LeagueResultsUserSet set;
    EXPECT_EQ(Written(set), "{}") << "PROMOTE is 0: no movement";
    set.Movement = Movement::STAY;
    EXPECT_EQ(Written(set), R"({"movement":1})");

    // Averages are left out one by one: setting the middle one writes that key alone, with no
    // zeros for its neighbours.
    LeagueStatsResponse stats;
    EXPECT_EQ(Written(stats), "{" TS R"(,"id":null})");
    stats.AverageManagerLevel = 12.5;
    EXPECT_EQ(Written(stats), "{" TS R"(,"id":null,"averagemanagerlevel":12.5})");
}

// ---- readers ----

TEST(LeagueMatchMakerMessagesTest, ReadersCreateTheHandWrittenClasses) {
    // The null entry checks reading in the same way as the rows check writing: it must remain an
    // element, so the size is 2 and not 1.
    const auto tracker = Deserializer::Deserialize<LeagueTrackerResponse>(
        R"({"id":"s1","round":2,"groupleaguesconfigsnapshot":[{"leagueidentifier":"gold",)"
        R"("demotionamount":1,"groupamount":4},null]})");
    // ASSERT ends the test here when something is missing, so the lines after it can dereference.
    // The EXPECT lines go on after a failure and are used for plain values.
    ASSERT_TRUE(tracker && tracker->GroupLeaguesConfigSnapshot);
    ASSERT_EQ(tracker->GroupLeaguesConfigSnapshot->size(), 2u);
    const auto& group = tracker->GroupLeaguesConfigSnapshot->front();
    ASSERT_TRUE(group);
    // typeid on a dereferenced polymorphic object gives its actual class, so this fails if the
    // reader creates the generated base instead of the class derived from it.
    EXPECT_EQ(typeid(*group), typeid(GroupLeagueTrackerValues));
    EXPECT_EQ(group->LeagueIdentifier, "gold");
    EXPECT_EQ(group->GroupAmount, 4u);
    EXPECT_TRUE(tracker->Validate());

    const auto values = Deserializer::Deserialize<VoidLeagueTrackerValues>(
        R"({"promotionamount":2,"bots":[{"identifier":"b1"},{"identifier":"b2"}]})");
    // The order of the conditions matters: && stops at the first false one, so the array is not
    // touched unless the message and the array both exist.
    ASSERT_TRUE(values && values->Bots && values->Bots->size() == 2);
    for (const BotPtr& bot : *values->Bots) {
        ASSERT_TRUE(bot);
        EXPECT_EQ(typeid(*bot), typeid(VoidLeagueBotValues));
    }
    // The last element is "b2", so the reader keeps the order of the text.
    EXPECT_EQ(values->Bots->back()->Identifier, "b2");

    // The interface name is an alias of TrackedLeagueResponse, so the reader can create it
    // directly; an abstract class could not be instantiated here.
    const auto league = Deserializer::Deserialize<ITrackedLeagueResponse>(
        R"({"leagueidentifier":"gold","users":[{"identifier":"u1"},{"identifier":"u2","isbot":true}],)"
        R"("deterministicrounds":[{"matchups":[{"matchid":"m1"}]}],)"
        R"("finalround":{"matchups":[{"matchid":"f1","home":"u2","away":"u1"}]}})");
    ASSERT_TRUE(league && league->FinalRound && league->FinalRound->Matchups);
    EXPECT_EQ(typeid(*league->FinalRound), typeid(LeagueGroupRound));
    const MatchupPtr& final = league->FinalRound->Matchups->front();
    ASSERT_TRUE(final);
    // Matchups of the final round must be the derived class, because home and away exist only
    // there and not on the base matchups of the deterministic rounds.
    EXPECT_EQ(typeid(*final), typeid(LeagueGroupMatchup));
    EXPECT_EQ(final->Home, "u2");
    EXPECT_EQ(final->MatchId, "f1");
    // Only the second user has "isbot" in the text, so the flag is checked on the last element.
    EXPECT_TRUE(league->Users->back()->IsBot);
    // The text gives no season and no start times. Season stays 0, above the minimum of -1, and
    // missing start times break no rule, so the league passes.
    EXPECT_TRUE(league->Validate());
}

}  // namespace
}  // namespace Message::Services::LeagueMatchMaker

#undef START
#undef LEAGUE_MEMBERS
#undef MATCH_TEXT
