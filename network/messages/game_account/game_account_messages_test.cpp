// The game-account, onboarding, tutorial and promo-code messages through the
// test kit's per-class checks, then their validation, the patch-aware account
// request, the onboarding record's starting state, completion and log, and
// the written forms.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "common/reflection/class_desc.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/game_account/onboarding_data.h"
#include "network/messages/game_account/tutorial.h"
#include "network/messages/inventory_item/packs.h"
#include "network/messages/vkd_account/account.h"
#include "network/messages/vkd_account/tokens.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "testing/logging/log_capture.h"
#include "testing/messages/key_checks.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::GameAccount {
namespace {

using common::json::Deserializer;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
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
using Text = std::optional<std::string>;
using Texts = std::vector<std::string>;
namespace GE = Enum::Services::GameAccount;
template <class T>
using Array = common::reflection::Array<T>;
template <class T>
using List = common::reflection::List<T>;

// Passing {} for a text makes it absent, which is not the same as empty: an absent opponent or
// match writes no key.
std::shared_ptr<OnboardingLeagueMatchData> LeagueMatch(Text opponent, Text match, bool achieved, bool claimed) {
    auto entry = std::make_shared<OnboardingLeagueMatchData>();
    entry->Opponent = std::move(opponent);
    entry->Match = std::move(match);
    entry->RewardAchieved = achieved;
    entry->RewardClaimed = claimed;
    return entry;
}

std::shared_ptr<TutorialLoopEdit> Edit(GE::TutorialLoopType type, GE::TutorialLoopState state) {
    auto edit = std::make_shared<TutorialLoopEdit>();
    edit->Type = type;
    edit->State = state;
    return edit;
}

// What a record made without arguments writes under MessageRowTest's clock.
#define ONBOARDING_DEFAULT                                                                                    \
    R"({"loginrewardlastclaimdate":)" ZERO_DATE R"(,"onboardingchallenge":{"starttime":)" ZERO_DATE           \
    R"(,"lastmatchreporttime":)" ZERO_DATE R"(,"stats":{}},"tutorial":{"lastloopfinishtime":"01012024000000000",)" \
    R"("loops":[]}})"
// The fragment has no comma at either end, so the text around it must supply them. These dates are
// written even at their smallest value.
#define ACCOUNT_DATES                                                                                    \
    R"("creationdate":)" ZERO_DATE R"(,"rewardtracklastfreeaborttime":)" ZERO_DATE R"(,"lastactivity":)" \
    ZERO_DATE

// Each row holds a class name, a filler, the text of an untouched object and the text of the
// filled one. gtest calls this function while registering tests, before a fixture exists, so what
// depends on the time belongs in the fillers and not in values built here.
std::vector<MessageRow> GameAccountMessagesRows() {
    using NMC = NetworkMessageContent;
    using NR = NetworkRequest;
    using NRS = NetworkResponse;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    std::vector<MessageRow> rows;
    // The loop type is given by number where its name does not matter. FINISHED is written as 3,
    // and the pair combines a zero type with a state other than zero.
    rows.push_back(WithPair(Row<TutorialLoopEdit, NMC>(
                                "TutorialLoopEdit",
                                [](auto& m) { m = *Edit(static_cast<GE::TutorialLoopType>(3), GE::TutorialLoopState::FINISHED); },
                                "{}", R"({"type":3,"state":3})"),
                            &TutorialLoopEdit::Type, &TutorialLoopEdit::State, static_cast<GE::TutorialLoopType>(0),
                            GE::TutorialLoopState::ACTIVE));
    // Type and State are declared in TutorialLoopEdit, so the pair names that class although the
    // row is for TutorialLoop. The member that TutorialLoop adds is written after the inherited
    // ones.
    rows.push_back(WithPair<TutorialLoopEdit, GE::TutorialLoopType, GE::TutorialLoopState>(
        Row<TutorialLoop, NMC>("TutorialLoop",
                               [](auto& m) {
                                   m.Type = static_cast<GE::TutorialLoopType>(2);
                                   m.State = GE::TutorialLoopState::ACTIVE;
                                   m.FollowUpMissionResolved = true;
                               },
                               "{}", R"({"type":2,"state":1,"followupmissionresolved":true})"),
        &TutorialLoopEdit::Type, &TutorialLoopEdit::State, static_cast<GE::TutorialLoopType>(5),
        GE::TutorialLoopState::INACTIVE));
    rows.push_back(Row<TutorialData, NMC>(
        "TutorialData",
        [](auto& m) {
            m.State = GE::TutorialState::COMPLETED_LOOPS;
            // MarchDay gives a day of March 2024 at 09:15:30.125, so day 1 is written as
            // 03012024091530125.
            m.LastLoopFinishTime = MarchDay(1);
            m.NextLoopGroup = 2;
            // A loop at its defaults is written as {}, and an absent loop keeps its place in the
            // list as null.
            m.Loops = Vec<std::shared_ptr<TutorialLoop>>({std::make_shared<TutorialLoop>(), nullptr});
        },
        R"({"lastloopfinishtime":)" ZERO_DATE "}",
        R"({"state":10,"lastloopfinishtime":"03012024091530125","nextloopgroup":2,"loops":[{},null]})"));
    // The edits sit inside the two id keys, and FORCED_ACTIVE is written as 2. An untouched
    // request writes no loops key, because its list is null and not empty.
    rows.push_back(Row<TutorialLoopRequest, NDR>(
        "TutorialLoopRequest",
        [](auto& m) {
            m.Identifier = "u1";
            m.Loops = Vec<std::shared_ptr<TutorialLoopEdit>>(
                {Edit(static_cast<GE::TutorialLoopType>(1), GE::TutorialLoopState::FORCED_ACTIVE)});
        },
        R"({"id":null,"id":null})", R"({"id":"u1","loops":[{"type":1,"state":2}],"id":"u1"})"));
    rows.push_back(Row<PromoCodeRequest, NR>(
        "PromoCodeRequest",
        [](auto& m) {
            m.UserId = "u1";
            // The value holds a quote and a single backslash, and both have to be escaped in the
            // text.
            m.PromoCode = "WIN\"2\\";
        },
        "{}", R"({"userid":"u1","promocode":"WIN\"2\\"})"));
    rows.push_back(Row<PromoCodeResponse, NRS>(
        "PromoCodeResponse",
        [](auto& m) {
            m.InventoryPackId = "inv1";
            // The nested pack answer is a full response and writes its own ts and id keys at both
            // ends, inside the ts keys of the outer one.
            m.OpenedPack = std::make_shared<InventoryItem::PackOpenResponse>();
            m.OpenedPack->AddedCoins = 5;
        },
        "{" TS "," TS "}",
        "{" TS R"(,"inventorypackid":"inv1","openedpack":{)" TS R"(,"id":null,"addedcoins":5,"id":null,)" TS "}," TS
        "}"));
    rows.push_back(Row<OnboardingLeagueMatchData, NMC>(
        "OnboardingLeagueMatchData", [](auto& m) { m = *LeagueMatch("bot1", "m1", true, true); }, "{}",
        R"({"opponent":"bot1","match":"m1","rewardachieved":true,"rewardclaimed":true})"));
    rows.push_back(Row<OnboardingChallengeStats, NMC>(
        "OnboardingChallengeStats",
        [](auto& m) {
            m.Points = 9;
            m.PlayedGames = 4;
            m.GamePointsDifference = -2;
            m.GamePointsTotal = 7;
            m.Tiebreaker = 1;
            m.Wins = 3;
            m.Losses = 1;
            // Zero is not written even when it was assigned, so draws is missing from the text.
            // The negative points difference stays.
            m.Draws = 0;
            m.Errors = 2;
        },
        "{}",
        R"({"points":9,"playedgames":4,"gamepointsdifference":-2,"gamepointstotal":7,"tiebreaker":1,"wins":3,)"
        R"("losses":1,"errors":2})"));
    rows.push_back(Row<OnboardingChallengeData, NMC>(
        "OnboardingChallengeData",
        [](auto& m) {
            m.Active = true;
            m.HasStartTime = true;
            m.StartTime = MarchDay(1);
            m.LastMatchReportTime = MarchDay(2);
            m.LeaderboardRewardClaimed = true;
            m.LeaderboardRewardAmount = 300;
            m.LeaderboardRandomSeed = -7;
            // A present object is written even when its members are at zero, so stats appears as
            // {}. In the untouched row above the text the member is null and has no key.
            m.Stats = std::make_shared<OnboardingChallengeStats>();
        },
        R"({"starttime":)" ZERO_DATE R"(,"lastmatchreporttime":)" ZERO_DATE "}",
        R"({"active":true,"hasstarttime":true,"starttime":"03012024091530125","lastmatchreporttime":)"
        R"("03022024091530125","leaderboardrewardclaimed":true,"leaderboardrewardamount":300,)"
        R"("leaderboardrandomseed":-7,"stats":{}})"));
    // The filler changes a record that its constructor has already set up, so it can write through
    // OnboardingChallenge and Tutorial without making them first. The text of the untouched record
    // shows the same thing: challenge, stats, tutorial and an empty loop list are there from the
    // start.
    rows.push_back(Row<OnboardingData, NMC>(
        "OnboardingData",
        [](auto& m) {
            m.NotificationEnableClaimed = true;
            m.LoginRewardLastClaimDate = MarchDay(3);
            m.LoginRewardNextStage = 2;
            m.LoginRewardNotifications = Vec<Enum::Services::Push::DeviceNotificationType>(
                {Enum::Services::Push::DeviceNotificationType::LOGIN_REMINDER});
            // The match and both flags are left at absent and false, so the entry is written with
            // the opponent alone.
            m.LeagueMatches = Vec<std::shared_ptr<OnboardingLeagueMatchData>>({LeagueMatch("bot1", {}, false, false)});
            m.OnboardingChallenge->LeaderboardRandomSeed = 4;
            // Setting the list to null removes the loops key, which the record has as [] by
            // default.
            m.Tutorial->Loops = nullptr;
        },
        ONBOARDING_DEFAULT,
        R"({"notificationenableclaimed":true,"loginrewardlastclaimdate":"03032024091530125",)"
        R"("loginrewardnextstage":2,"loginrewardnotifications":[24],"leaguematches":[{"opponent":"bot1"}],)"
        R"("onboardingchallenge":{"starttime":)" ZERO_DATE R"(,"lastmatchreporttime":)" ZERO_DATE
        R"(,"leaderboardrandomseed":4,"stats":{}},"tutorial":{"lastloopfinishtime":"01012024000000000"}})"));
    rows.push_back(Row<OnboardingChallengeRewardRequest, NDR>(
        "OnboardingChallengeRewardRequest",
        [](auto& m) {
            m.Identifier = "u1";
            m.Placement = 3;
        },
        R"({"id":null,"id":null})", R"({"id":"u1","placement":3,"id":"u1"})"));
    // It takes the account by base reference, so the tokens answer, which derives from it, is
    // filled by the same code.
    const auto fillAccount = [](GameAccountResponse& m) {
        m.Identifier = "u1";
        m.CreationDate = MarchDay(1);
        // 5000000000 does not fit in 32 bits, signed or unsigned, so a narrower type anywhere on
        // the way would change the text.
        m.Coins = 5000000000;
        m.ReservedCoins = 1;
        m.Cash = 20;
        m.ReservedCash = 2;
        m.RewardTrackLastFreeAbortTime = MarchDay(2);
        // The new record takes the current time as its last loop finish time. The expected text
        // has 1 January 2024 there, so the filler has to run under the fixture's clock.
        m.Onboarding = std::make_shared<OnboardingData>();
        m.LastActivity = MarchDay(3);
        m.PreferredSimulatorClusterId = "eu";
        m.IsFrozen = true;
    };
// The leading id is included but the closing one is not, because the tokens answer writes its
// tokens key between the account members and the closing id.
#define ACCOUNT_MEMBERS                                                                                         \
    R"("id":"u1","creationdate":"03012024091530125","coins":5000000000,"reservedcoins":1,"cash":20,)"         \
    R"("reservedcash":2,"rewardtracklastfreeaborttime":"03022024091530125","onboarding":)" ONBOARDING_DEFAULT \
    R"(,"lastactivity":"03032024091530125","preferredsimulatorclusterid":"eu","isfrozen":true)"
    rows.push_back(Row<GameAccountResponse, NDS>("GameAccountResponse", fillAccount,
                                                 "{" TS R"(,"id":null,)" ACCOUNT_DATES R"(,"id":null,)" TS "}",
                                                 "{" TS "," ACCOUNT_MEMBERS R"(,"id":"u1",)" TS "}"));
    rows.push_back(Row<GameAccountTokensResponse, NDS>(
        "GameAccountTokensResponse",
        [fillAccount](auto& m) {
            // The lambda holds fillAccount by copy because the row outlives this function, where a
            // reference would dangle.
            fillAccount(m);
            // A tokens answer at its defaults has nothing but its two ts keys, so the nested
            // object is written as those alone.
            m.Tokens = std::make_shared<VKDAccount::TokensResponse>();
        },
        "{" TS R"(,"id":null,)" ACCOUNT_DATES R"(,"id":null,)" TS "}",
        "{" TS "," ACCOUNT_MEMBERS R"(,"tokens":{)" TS "," TS R"(},"id":"u1",)" TS "}"));
    // With the types given, nullptr converts to an absent account, and the pair then combines it
    // with a present pack.
    rows.push_back(WithPair<OnboardingRewardClaimResponse, std::shared_ptr<GameAccountResponse>,
                            std::shared_ptr<InventoryItem::PackOpenResponse>>(
        Row<OnboardingRewardClaimResponse, NRS>(
            "OnboardingRewardClaimResponse",
            [](auto& m) {
                // Both nested answers stay at their defaults. The account therefore writes its
                // three dates and no onboarding key, and each of them carries its own ts and id
                // keys.
                m.Account = std::make_shared<GameAccountResponse>();
                m.PackOpen = std::make_shared<InventoryItem::PackOpenResponse>();
            },
            "{" TS "," TS "}",
            "{" TS R"(,"account":{)" TS R"(,"id":null,)" ACCOUNT_DATES R"(,"id":null,)" TS R"(},"packopen":{)" TS
            R"(,"id":null,"id":null,)" TS "}," TS "}"),
        &OnboardingRewardClaimResponse::Account, &OnboardingRewardClaimResponse::PackOpen, nullptr,
        std::make_shared<InventoryItem::PackOpenResponse>()));
    // Unlike the account answer, the request has no dates to write, so its untouched form is the
    // two id keys and nothing between them.
    rows.push_back(Row<GameAccountRequest, NDR>(
        "GameAccountRequest",
        [](auto& m) {
            m.Identifier = "u1";
            m.Onboarding = std::make_shared<OnboardingData>();
        },
        R"({"id":null,"id":null})", R"({"id":"u1","onboarding":)" ONBOARDING_DEFAULT R"(,"id":"u1"})"));
    rows.push_back(Row<GameAccountABTags, NDS>(
        "GameAccountABTags",
        [](auto& m) {
            m.Identifier = "u1";
            // An absent tag inside the list is written as null to keep the positions of the
            // others, whereas an absent member drops its key.
            m.ABTags = Vec<Text>({"a", std::nullopt, "b\"c"});
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"u1","abtags":["a",null,"b\"c"],"id":"u1",)" TS "}"));
    rows.push_back(Row<GameAccountActivity, NDS>(
        "GameAccountActivity",
        [](auto& m) {
            m.Identifier = "u1";
            // The activity date is also part of the untouched text, at its smallest value, while
            // the address and the frozen flag appear only when set.
            m.LastActivity = MarchDay(4);
            m.LastActiveIpAddress = "10.0.0.1";
            m.IsFrozen = true;
        },
        "{" TS R"(,"id":null,"lastactivity":)" ZERO_DATE R"(,"id":null,)" TS "}",
        "{" TS R"(,"id":"u1","lastactivity":"03042024091530125","lastactiveipaddress":"10.0.0.1","isfrozen":true,)"
        R"("id":"u1",)" TS "}"));
    rows.push_back(Row<GameAccountPreferredSimulatorClusterRequest, NDR>(
        "GameAccountPreferredSimulatorClusterRequest",
        [](auto& m) {
            m.Identifier = "u1";
            m.PreferredSimulatorClusterId = "eu-2";
        },
        R"({"id":null,"id":null})", R"({"id":"u1","preferredsimulatorclusterid":"eu-2","id":"u1"})"));
    rows.push_back(Row<VKDAccountLinkNewRequest, NDR>(
        "VKDAccountLinkNewRequest",
        [](auto& m) {
            m.Identifier = "u1";
            // The nested request is a database request too, so its own id keys are written as null
            // around the email, apart from the identifier of the outer one.
            m.NewVKDAccount = std::make_shared<VKDAccount::VKDAccountGameAccountRequest>();
            m.NewVKDAccount->Email = "a@b.c";
        },
        R"({"id":null,"id":null})", R"({"id":"u1","newvkdaccount":{"id":null,"email":"a@b.c","id":null},"id":"u1"})"));
    rows.push_back(WithPair(Row<NameFreezeSettings, NR>("NameFreezeSettings",
                                                        [](auto& m) {
                                                            m.LimitSkip = 100;
                                                            // A negative number is written like another value,
                                                            // and only 0 would leave the key out.
                                                            m.TeamsPerRun = -1;
                                                        },
                                                        "{}", R"({"limitskip":100,"teamsperrun":-1})"),
                            &NameFreezeSettings::LimitSkip, &NameFreezeSettings::TeamsPerRun, 0, 50));
#undef ACCOUNT_MEMBERS
    return rows;
}

// The base fixture supplies the fixed clock that the ts texts in the rows rely on.
class GameAccountMessageRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(GameAccountMessageRowTest, FollowsTheContract) { test_kit::messages::CheckMessageClass(GetParam()); }

// The row's name ends the gtest name, so two rows may not have the same one and a failure names
// its class directly.
INSTANTIATE_TEST_SUITE_P(GameAccountMessages, GameAccountMessageRowTest, ::testing::ValuesIn(GameAccountMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

TEST(GameAccountMessagesTest, AccountRules) {
    // The text names GameAccountResponse even when a tokens answer is checked, since the rule
    // belongs to the class that declares the member.
    const std::string onboarding = "GameAccountResponse: 'this.Onboarding' is null";
    const auto valid = [](GameAccountResponse& m) { m.Onboarding = std::make_shared<OnboardingData>(); };
    // Each case has a name, an object and the texts its validation must give, in order. An empty
    // list means that the object is valid.
    test_kit::messages::CheckRuleCases({
        {"coins below 0: one minimum text", Made<GameAccountResponse>([valid](auto& m) {
             // The record is set first so that its own missing-record text does not join the one
             // for the coins.
             valid(m);
             m.Coins = -1;
         }),
         {"GameAccountResponse: 'this.Coins' is less than minimum of 0, or is null"}},
        {"every balance 0 with an onboarding record", Made<GameAccountResponse>(valid), {}},
        {"the four balances, then the onboarding", Made<GameAccountResponse>([](auto& m) {
             // Validation does not stop at the first failure: four balances at -1 and no record
             // give five texts, the balances first.
             m.Coins = -1;
             m.ReservedCoins = -1;
             m.Cash = -1;
             m.ReservedCash = -1;
         }),
         {"GameAccountResponse: 'this.Coins' is less than minimum of 0, or is null",
          "GameAccountResponse: 'this.ReservedCoins' is less than minimum of 0, or is null",
          "GameAccountResponse: 'this.Cash' is less than minimum of 0, or is null",
          "GameAccountResponse: 'this.ReservedCash' is less than minimum of 0, or is null", onboarding}},
        {"the onboarding record is checked", Made<GameAccountResponse>([](auto& m) {
             m.Onboarding = std::make_shared<OnboardingData>();
             // The account passes the check on to its record. The text names OnboardingDataBase,
             // which declares the matches, and has a literal [i] where one might look for the
             // index.
             m.Onboarding->LeagueMatches = Vec<std::shared_ptr<OnboardingLeagueMatchData>>({nullptr});
         }),
         {"OnboardingDataBase: 'this.LeagueMatches[i]' is null"}},
        {"tokens answer with valid tokens and no onboarding", Made<GameAccountTokensResponse>([](auto& m) {
             // The tokens at their defaults add no text, so the missing record is the only
             // failure. The next case shows that the tokens may also be absent.
             m.Tokens = std::make_shared<VKDAccount::TokensResponse>();
         }),
         {onboarding}},
        {"tokens answer without tokens", Made<GameAccountTokensResponse>(valid), {}},
        {"link request without its account", Made<VKDAccountLinkNewRequest>([](auto&) {}), {}},
        {"claim answer: account and pack checked", Made<OnboardingRewardClaimResponse>([](auto& m) {
             // Both nested answers are broken, the account by its missing record and the pack by
             // an empty player id. The account's text has to come first.
             m.Account = std::make_shared<GameAccountResponse>();
             m.PackOpen = std::make_shared<InventoryItem::PackOpenResponse>();
             m.PackOpen->OpenedPlayers = Vec<Text>({""});
         }),
         {onboarding, "PackOpenResponse: 'this.OpenedPlayers[i]' is less than minimum of 1, or is null"}},
    });
}

TEST(GameAccountMessagesTest, OnboardingAndTutorialRules) {
    // The minimum applies to the number of loops, and a null list gives the same text as an empty
    // one.
    const std::string loops = "TutorialLoopRequest: 'this.Loops' is less than minimum of 1, or is null";
    test_kit::messages::CheckRuleCases({
        {"absent league match", Made<OnboardingData>([](auto& m) {
             // Entries are checked in list order and a null one does not end the loop, so the text
             // for the empty opponent stands between the two for null entries. The absent match of
             // the middle entry brings no text.
             m.LeagueMatches = Vec<std::shared_ptr<OnboardingLeagueMatchData>>(
                 {nullptr, LeagueMatch("", {}, false, false), nullptr});
         }),
         {"OnboardingDataBase: 'this.LeagueMatches[i]' is null",
          "OnboardingLeagueMatchData: 'this.Opponent' is less than minimum of 1, or is null",
          "OnboardingDataBase: 'this.LeagueMatches[i]' is null"}},
        {"challenge statistics checked through the record", Made<OnboardingData>([](auto& m) {
             // The failure lies three levels down, so it is found only if the record checks its
             // challenge and the challenge checks its statistics. The constructor made both
             // objects, which is why they can be used here directly.
             m.OnboardingChallenge->Stats->PlayedGames = -1;
         }),
         {"OnboardingChallengeStats: 'this.PlayedGames' is less than minimum of 0, or is null"}},
        {"placement 0", Made<OnboardingChallengeRewardRequest>([](auto&) {}),
         {"OnboardingChallengeRewardRequest: 'this.Placement' is less than minimum of 1, or is null"}},
        {"placement 1", Made<OnboardingChallengeRewardRequest>([](auto& m) { m.Placement = 1; }), {}},
        {"loop request without loops", Made<TutorialLoopRequest>([](auto&) {}), {loops}},
        {"loop request with no loops", Made<TutorialLoopRequest>([](auto& m) {
             m.Loops = Vec<std::shared_ptr<TutorialLoopEdit>>({});
         }),
         {loops}},
        {"loop request with an absent loop", Made<TutorialLoopRequest>([](auto& m) {
             // Only the null entry is reported. The second edit, left at its defaults, is valid,
             // and a list of two meets the minimum of one.
             m.Loops = Vec<std::shared_ptr<TutorialLoopEdit>>({nullptr, std::make_shared<TutorialLoopEdit>()});
         }),
         {"TutorialLoopRequest: 'this.Loops[i]' is null"}},
        {"tutorial with an absent loop", Made<TutorialData>([](auto& m) {
             // The stored tutorial accepts a null loop, although the loop request above refuses
             // one.
             m.Loops = Vec<std::shared_ptr<TutorialLoop>>({nullptr});
         }),
         {}},
        {"promo code request accepts anything", Made<PromoCodeRequest>([](auto& m) { m.PromoCode = ""; }), {}},
        {"loop edit accepts anything", Made<TutorialLoopEdit>([](auto& m) {
             // A state outside the named values passes, so code that reads an edit cannot count on
             // validation to keep its state in range.
             m.State = static_cast<GE::TutorialLoopState>(-9);
         }),
         {}},
        {"promo code answer checks its pack", Made<PromoCodeResponse>([](auto& m) {
             m.OpenedPack = std::make_shared<InventoryItem::PackOpenResponse>();
             // The code answer has no failure of its own here. The text comes from the opened
             // pack, whose list holds a null card.
             m.OpenedPack->OpenedCards = Vec<std::shared_ptr<InventoryItem::CardResponse>>({nullptr});
         }),
         {"PackOpenResponse: 'this.OpenedCards[i]' is null"}},
    });
}

TEST(GameAccountMessagesTest, AccountRequestIsPatchAware) {
    const std::string onboarding = "GameAccountRequest: 'this.Onboarding' is null";
    // A request with patch operations is checked only for the members they select. Without a SET
    // on onboarding the missing record may go unreported, and with one it must be reported.
    test_kit::messages::CheckPatchCases({
        {"GameAccountRequest",
         [] { return std::make_shared<GameAccountRequest>(); },
         true,
         "id",
         "onboarding",
         {onboarding},
         {onboarding}},
    });
    GameAccountRequest deeper;
    // The keys form one chain, and onboarding is found in second place as well as in first.
    deeper.AddPatchOperationSet({"id", "onboarding"});
    EXPECT_EQ(test_kit::messages::ValidationTexts(deeper), Texts{onboarding}) << "a SET on the key deeper in a chain";
    GameAccountRequest other;
    // The first operation does not touch the record, but the second begins with it. One matching
    // operation among several is enough, and the text comes only once.
    other.AddPatchOperationSet({"isfrozen"});
    other.AddPatchOperationSet({"onboarding", "tutorial"});
    EXPECT_EQ(test_kit::messages::ValidationTexts(other), Texts{onboarding});
}

// The other requests check all their members whatever their patch operations select.
TEST(GameAccountMessagesTest, OtherRequestsValidateAllMembers) {
    // The false in these cases sets them apart from the account request. Selecting id does not
    // hide a missing loop list or placement 0, and the link request has no rule that an untouched
    // object breaks, so its texts are empty.
    test_kit::messages::CheckPatchCases({
        {"TutorialLoopRequest",
         [] { return std::make_shared<TutorialLoopRequest>(); },
         false,
         "id",
         "loops",
         {"TutorialLoopRequest: 'this.Loops' is less than minimum of 1, or is null"},
         {}},
        {"OnboardingChallengeRewardRequest",
         [] { return std::make_shared<OnboardingChallengeRewardRequest>(); },
         false,
         "id",
         "placement",
         {"OnboardingChallengeRewardRequest: 'this.Placement' is less than minimum of 1, or is null"},
         {}},
        {"VKDAccountLinkNewRequest",
         [] { return std::make_shared<VKDAccountLinkNewRequest>(); },
         false,
         "id",
         std::nullopt,
         {},
         {}},
    });
}

// ---- the onboarding record ----

class OnboardingTest : public ::testing::Test {
protected:
    // The clock must stay declared before the override, which is built from it and has to be
    // destroyed first.
    platform::time::ManualClock clock_;
    platform::time::ScopedClockOverride useClock_{clock_};
};

TEST_F(OnboardingTest, StartingStates) {
    // The time is set before the cases are built, because the record's constructor reads the clock
    // for the tutorial's last loop finish time.
    clock_.SetUtcNow(MarchDay(6));
    struct Case {
        const char* name;
        OnboardingData record;
        bool active;
        std::int32_t seed;
    };
    // The two-argument form sets the active flag and the leaderboard seed. The form without
    // arguments must match false and 0.
    const Case cases[] = {
        {"no arguments", OnboardingData(), false, 0},
        {"active with a seed", OnboardingData(true, 77), true, 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& r = c.record;
        EXPECT_FALSE(r.NotificationEnableClaimed);
        EXPECT_EQ(r.LoginRewardLastClaimDate, DateTime::MinValue());
        EXPECT_EQ(r.LoginRewardNextStage, 0);
        EXPECT_EQ(r.LoginRewardNotifications, nullptr);
        EXPECT_EQ(r.LeagueMatches, nullptr);
        // A record without league matches counts as completed, also in its starting state.
        EXPECT_TRUE(r.Completed());
        ASSERT_TRUE(r.Tutorial);
        // One flag drives two members: the tutorial state here and the challenge's Active below.
        EXPECT_EQ(r.Tutorial->State, c.active ? GE::TutorialState::ACTIVE : GE::TutorialState::INACTIVE);
        EXPECT_EQ(r.Tutorial->LastLoopFinishTime, MarchDay(6));
        EXPECT_EQ(r.Tutorial->NextLoopGroup, 0u);
        // The starting loop list is empty but not null, so it can be used without a check and is
        // written as [].
        ASSERT_TRUE(r.Tutorial->Loops);
        EXPECT_TRUE(r.Tutorial->Loops->empty());
        ASSERT_TRUE(r.OnboardingChallenge);
        const auto& challenge = *r.OnboardingChallenge;
        EXPECT_EQ(challenge.Active, c.active);
        // An active challenge still has no start time, so the smallest date in StartTime goes with
        // HasStartTime being false.
        EXPECT_FALSE(challenge.HasStartTime);
        EXPECT_EQ(challenge.StartTime, DateTime::MinValue());
        EXPECT_EQ(challenge.LastMatchReportTime, DateTime::MinValue());
        EXPECT_FALSE(challenge.LeaderboardRewardClaimed);
        EXPECT_EQ(challenge.LeaderboardRewardAmount, 0);
        EXPECT_EQ(challenge.LeaderboardRandomSeed, c.seed);
        ASSERT_TRUE(challenge.Stats);
        // The second argument asks for every member, so zeros are written that the short form
        // would leave out.
        EXPECT_EQ(Written(*challenge.Stats, true),
                  R"({"points":0,"playedgames":0,"gamepointsdifference":0,"gamepointstotal":0,"tiebreaker":0,)"
                  R"("wins":0,"losses":0,"draws":0,"errors":0})");
        EXPECT_TRUE(r.Validate());
    }
}

TEST_F(OnboardingTest, ARecordReadStartsFromTheDefaultState) {
    clock_.SetUtcNow(MarchDay(6));
    // The reader builds the record with its default constructor and then applies the keys it
    // finds, so an empty object equals a new record. Both take their finish time from the same
    // fixed clock, without which the texts could differ.
    const auto with = Deserializer::Deserialize<GameAccountResponse>(R"({"onboarding":{}})");
    ASSERT_TRUE(with && with->Onboarding);
    EXPECT_EQ(Written(*with->Onboarding), Written(OnboardingData()));
    EXPECT_TRUE(OnboardingData::Desc().Describes(*with->Onboarding));
    // Reading one key of the challenge must not cost the record its other parts, so the tutorial
    // is still there although the JSON does not mention it.
    const auto partial = Deserializer::Deserialize<OnboardingData>(R"({"onboardingchallenge":{"active":true}})");
    ASSERT_TRUE(partial && partial->Tutorial && partial->OnboardingChallenge);
    EXPECT_TRUE(partial->OnboardingChallenge->Active);
    // Without the key the account keeps a null record. The default state comes only with an
    // onboarding object in the JSON.
    const auto without = Deserializer::Deserialize<GameAccountResponse>(R"({"coins":3})");
    ASSERT_TRUE(without);
    EXPECT_EQ(without->Onboarding, nullptr);
}

TEST(OnboardingDataTest, CompletedByTheLastEntryOnly) {
    struct Case {
        const char* name;
        Array<std::shared_ptr<OnboardingLeagueMatchData>> matches;
        bool completed;
    };
    // Only the claimed flag varies and the achieved flag stays false, so completion depends on the
    // claim alone.
    const auto claimed = [](bool c) { return LeagueMatch("o", {}, false, c); };
    // Earlier entries have no say: unclaimed then claimed is completed, claimed then unclaimed is
    // not.
    const Case cases[] = {
        {"absent", nullptr, true},
        {"empty", Vec<std::shared_ptr<OnboardingLeagueMatchData>>({}), true},
        {"last claimed, earlier not", Vec<std::shared_ptr<OnboardingLeagueMatchData>>({claimed(false), claimed(true)}),
         true},
        {"last not claimed, earlier claimed",
         Vec<std::shared_ptr<OnboardingLeagueMatchData>>({claimed(true), claimed(false)}), false},
        {"one unclaimed", Vec<std::shared_ptr<OnboardingLeagueMatchData>>({claimed(false)}), false},
    };
    for (const auto& c : cases) {
        OnboardingData record;
        record.LeagueMatches = c.matches;
        EXPECT_EQ(record.Completed(), c.completed) << c.name;
    }
}

TEST(OnboardingDataTest, DebugLogOfTheLeagueMatches) {
    using test_kit::logging::LogCapture;
    using test_kit::logging::LogLevel;
    // The capture is a single shared object, so it may hold lines from earlier work until it is
    // cleared.
    auto& log = LogCapture::Instance();
    struct Case {
        const char* name;
        Array<std::shared_ptr<OnboardingLeagueMatchData>> matches;
        Texts errors;
        Texts infos;
    };
    // Entries are numbered from 1, won is RewardAchieved and claimed is RewardClaimed. An absent
    // match is logged as empty text, which leaves two spaces before the bracket in the first line.
    const Case cases[] = {
        {"absent", nullptr, {"League matches is null"}, {}},
        {"empty", Vec<std::shared_ptr<OnboardingLeagueMatchData>>({}), {"League matches is 0"}, {}},
        {"two entries, the first without a match",
         Vec<std::shared_ptr<OnboardingLeagueMatchData>>(
             {LeagueMatch("o1", {}, true, false), LeagueMatch("o2", "m2", false, true)}),
         {},
         {"LM 1 has match  (won: True, claimed: False)", "LM 2 has match m2 (won: False, claimed: True)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OnboardingData record;
        record.LeagueMatches = c.matches;
        // Clearing comes after the record is built and just before the call, so only lines from
        // the call itself are compared.
        log.Clear();
        record.DebugLogLeagueMatches();
        EXPECT_EQ(log.At(LogLevel::ERROR), c.errors);
        EXPECT_EQ(log.At(LogLevel::INFORMATION), c.infos);
        // The total catches lines at other levels, which the two comparisons above would not see.
        EXPECT_EQ(log.All().size(), c.errors.size() + c.infos.size());
    }
}

// ---- wire ----

TEST(GameAccountMessagesTest, WrittenForms) {
    // The account cases write ts, so the clock has to stay fixed until the loop at the end has
    // run.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock(clock);
    struct Case {
        const char* name;
        // The pointer is to the common base, so one table can hold different classes, and the text
        // must still show the members of the actual class.
        std::shared_ptr<NetworkMessageContent> object;
        bool all;
        std::string text;
    };
    auto tutorial = std::make_shared<TutorialData>();
    auto tutorialWithLoops = std::make_shared<TutorialData>();
    tutorialWithLoops->Loops = Vec<std::shared_ptr<TutorialLoop>>({});
    auto nullLoop = std::make_shared<TutorialData>();
    nullLoop->Loops = Vec<std::shared_ptr<TutorialLoop>>({nullptr});
    // CLAIM_PACK and INACTIVE are both 0, so the short form is {} and cannot be told from an
    // untouched edit. Writing all members shows the two zeros.
    auto claimPack = Edit(GE::TutorialLoopType::CLAIM_PACK, GE::TutorialLoopState::INACTIVE);
    auto account = std::make_shared<GameAccountResponse>();
    auto tokens = std::make_shared<GameAccountTokensResponse>();
    tokens->IsFrozen = true;
    tokens->Tokens = std::make_shared<VKDAccount::TokensResponse>();
    auto code = std::make_shared<PromoCodeRequest>();
    code->PromoCode = "A1b2";
    // These texts have ts and id once, at the front of the outer object, where the row texts for
    // the same classes repeat them at the end. The nested tokens object still has ts twice, so
    // texts cannot simply be moved between the two tables.
    const Case cases[] = {
        {"tutorial at its defaults: the date alone", tutorial, false, R"({"lastloopfinishtime":)" ZERO_DATE "}"},
        {"tutorial with an empty loop list", tutorialWithLoops, false,
         R"({"lastloopfinishtime":)" ZERO_DATE R"(,"loops":[]})"},
        {"tutorial with an absent loop", nullLoop, false, R"({"lastloopfinishtime":)" ZERO_DATE R"(,"loops":[null]})"},
        {"claim-pack loop inactive", claimPack, false, "{}"},
        {"claim-pack loop inactive, all members", claimPack, true, R"({"type":0,"state":0})"},
        {"default account: its three dates beside the base keys", account, false,
         "{" TS R"(,"id":null,)" ACCOUNT_DATES "}"},
        {"tokens after every account member", tokens, false,
         "{" TS R"(,"id":null,)" ACCOUNT_DATES R"(,"isfrozen":true,"tokens":{)" TS "," TS "}}"},
        {"a plain promo code", code, false, R"({"promocode":"A1b2"})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Written(*c.object, c.all), c.text) << c.name;
}

TEST(GameAccountMessagesTest, PromoCodesStayValidJson) {
    PromoCodeRequest request;
    request.PromoCode = "a\"b\\c\x01" "d";
    const std::string text = Written(request);
    EXPECT_EQ(text, R"({"promocode":"a\"b\\c\u0001d"})");
    // Reading the text back must undo the three escapes and give the same characters.
    const auto read = Deserializer::Deserialize<PromoCodeRequest>(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->PromoCode, request.PromoCode);
}

TEST(GameAccountMessagesTest, TokensMakeTheirHoldersSecret) {
    using common::reflection::HoldsSecrets;
    // The tokens answer is secret through its tokens and the link request through the nested
    // account request. The plain account answer is not, so the mark does not pass from a derived
    // class to its base.
    EXPECT_TRUE(HoldsSecrets(GameAccountTokensResponse::Desc()));
    EXPECT_TRUE(HoldsSecrets(VKDAccountLinkNewRequest::Desc()));
    EXPECT_FALSE(HoldsSecrets(GameAccountResponse::Desc()));
}

TEST(GameAccountMessagesTest, KeyMapsNameTheirClass) {
    // The two maps must be inverse to each other for these keys: lower-case key to member name,
    // and back.
    test_kit::messages::CheckKnownKeys({
        {&GameAccountTokensResponse::SerializationIdToFieldName, &GameAccountTokensResponse::FieldNameToSerializationId,
         "tokens", "Tokens"},
        {&OnboardingDataBase::SerializationIdToFieldName, &OnboardingDataBase::FieldNameToSerializationId,
         "leaguematches", "LeagueMatches"},
        {&GameAccountABTags::SerializationIdToFieldName, &GameAccountABTags::FieldNameToSerializationId, "abtags",
         "ABTags"},
    });
    // A map knows only the members its own class declares, so the inherited coins and id are
    // refused under the name of the tokens answer.
    test_kit::messages::CheckRefusedIds("GameAccountTokensResponse",
                                        &GameAccountTokensResponse::SerializationIdToFieldName, {"coins", "id"});
    // OnboardingData is asked here, but the refusal names OnboardingDataBase, because the function
    // is inherited from there. Completion is computed from the matches and has no key.
    test_kit::messages::CheckRefusedIds("OnboardingDataBase", &OnboardingData::SerializationIdToFieldName,
                                        {"completed"});
    // Type and State belong to the map of TutorialLoopEdit, so TutorialLoop refuses them although
    // it has both members.
    test_kit::messages::CheckRefusedFieldNames("TutorialLoop", &TutorialLoop::FieldNameToSerializationId,
                                               {"Type", "State"});
}

}  // namespace
}  // namespace Message::Services::GameAccount

#undef ONBOARDING_DEFAULT
#undef ACCOUNT_DATES
