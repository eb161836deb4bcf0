// The transfer section: the per-class contract, its level records and
// scouting times new and repaired, and the rule forms as tables of texts.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/club/transfer_values.h"
#include "network/config/config_test_values.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_values.h"
#include "testing/messages/message_checks.h"

namespace Config {
namespace {

using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::New;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
using Level = Enum::Services::Player::NationalityRegionLevel;
using Sided = Enum::Services::Player::SidedPlayingPosition;
using Feature = Enum::Services::Club::TransferUpgradeFeature;
using Times = std::shared_ptr<RegionScoutingTime>;

// Both ranges are written as {} because neither Min nor Max is set, and untouched numbers such as
// CreateCoinCost have no key at all. The backslashes continue the macro, and the adjacent raw
// literals join, so no line break gets into the text.
#define NEW_AUCTION                                                                                                 \
    R"({"numberofauctionsmaxdescription":{"key":""},"numberofauctionsmax":[],"upgradefeatures":[],)"               \
    R"("buynowcoincostdescription":{"key":""},"buynowcoincost":[],"startincreasecashpercentoptions":[],)"          \
    R"("bidincreasecashpercentoptions":[],"startbidvaluerangemult":{},"durationhours":{},"playingpositionsortorder":[]})"
// The three records differ only in level. The first shows as {}, the same text as an untouched
// RegionScoutingTime, since a level at its new value is not written.
#define NEW_SCOUT_TIMES R"([{},{"level":1},{"level":2}])"
// NEW_SCOUT_TIMES is expanded where NEW_SCOUT is used, not here, so it must stay defined as long
// as NEW_SCOUT is in use.
#define NEW_SCOUT                                                                                            \
    R"({"scoutingtime":)" NEW_SCOUT_TIMES R"(,"passivedevelopment":{},"quality":{"bonusskilldistribution":)" \
    R"({"segments":[]}},"signing":{"costrange":{}},"finishscoutcostrange":{}})"
#define NEW_RECOMMENDED R"({"queriedrelativeskillrange":{},"queriedagerange":{}})"

// The full text of a new section, used by the last row and by the repair test. The two loan
// templates show as empty strings, not as missing keys, because these members are written even
// when empty.
std::string NewTransferText() {
    std::string levels;
    for (int i = 0; i < 12; ++i)
        levels += i ? ",{}" : "{}";
    return R"({"facilitylevels":[)" + levels + R"(],"auction":)" NEW_AUCTION R"(,"loan":{"inboxtemplates":)"
           R"({"signedloanendloaner":"","signedloanendlender":""}},"scout":)" NEW_SCOUT
           R"(,"player":{},"recommendedauction":)" NEW_RECOMMENDED "}";
}

// A plain row gives a name, a change, the text of an untouched object and the text after the
// change. Rows wrapped in WithPair add two members and a value for each; the template arguments
// after the class are those members' types.
std::vector<MessageRow> TransferRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<TransferFacilityLevels, void>(
        "TransferFacilityLevels",
        [](auto& m) {
            m.NumberOfAuctionsMax = 1;
            m.BuyNowCoinCost = 2;
            m.UpgradeFeatures = 3;
            m.UpgradeCashCost = 40000;
            m.UpgradeTimeMinutes = 180;
        },
        "{}",
        R"({"numberofauctionsmax":1,"buynowcoincost":2,"upgradefeatures":3,"upgradecashcost":40000,"upgradetimeminutes":180})"));
    rows.push_back(Row<TransferAuctionValues, void>(
        "TransferAuctionValues",
        [](auto& m) {
            m.NumberOfAuctionsMaxDescription->Key = "auctions.max";
            m.NumberOfAuctionsMax = Vec<std::uint32_t>({2, 4});
            m.ReturnedOwnerAuctionsMax = 20;
            m.ReturnedOwnerBidsMax = 30;
            // Enum values are written as numbers: NONE as 0 and ENABLE_BUY_NOW_FILTER as 3. The 0
            // is kept because it is an array element; leaving it out would shift the ones after
            // it. In TransferFacilityLevels the member of the same name is a single number.
            m.UpgradeFeatures = Vec<Feature>({Feature::NONE, Feature::ENABLE_BUY_NOW_FILTER});
            m.CreateCoinCost = 1;
            m.BuyNowCoinCost = Vec<std::uint32_t>({10});
            m.BidIncreaseCoinCost = 5;
            // 0.1 and 0.05 have no exact binary form, so the expected text holds only if doubles
            // are written in a short form and not as 0.1000000000000000055.
            m.StartIncreaseCashPercentOptions = Vec<double>({0.1, 0.25});
            m.BidIncreaseCashPercentOptions = Vec<double>({0.05});
            m.DefaultStartBidValueMult = 1.2;
            // One end of each range is set, so the text must show {"min":0.5} and {"max":48}
            // without the other end.
            m.StartBidValueRangeMult->Min = 0.5;
            m.DurationHours->Max = 48;
            m.ExtendTimeThresholdMinutes = 5;
            m.ExtendTimeMinutes = 2;
            m.EndingSoonThresholdMinutes = 60;
            m.EndingSoonIntervalMinutes = 10;
            m.TrialContractDurationDays = 7;
            m.PlayingPositionSortOrder = Vec<Sided>({Sided::CENTER_FORWARD});
        },
        NEW_AUCTION,
        R"({"numberofauctionsmaxdescription":{"key":"auctions.max"},"numberofauctionsmax":[2,4],)"
        R"("returnedownerauctionsmax":20,"returnedownerbidsmax":30,"upgradefeatures":[0,3],"createcoincost":1,)"
        R"("buynowcoincostdescription":{"key":""},"buynowcoincost":[10],"bidincreasecoincost":5,)"
        R"("startincreasecashpercentoptions":[0.1,0.25],"bidincreasecashpercentoptions":[0.05],)"
        R"("defaultstartbidvaluemult":1.2,"startbidvaluerangemult":{"min":0.5},"durationhours":{"max":48},)"
        R"("extendtimethresholdminutes":5,"extendtimeminutes":2,"endingsoonthresholdminutes":60,)"
        R"("endingsoonintervalminutes":10,"trialcontractdurationdays":7,"playingpositionsortorder":[1]})"));
    rows.push_back(Row<RecommendedAuctionValues, void>(
        "RecommendedAuctionValues",
        [](auto& m) {
            m.NumberOfRecommendedAuctions = 6;
            m.UpgradeOtherPlayerMaxSkillDiff = 2.5;
            m.QueriedRelativeSkillRange->Min = -3;
            m.QueriedAgeRange->Max = 21;
        },
        NEW_RECOMMENDED,
        R"({"numberofrecommendedauctions":6,"upgradeotherplayermaxskilldiff":2.5,"queriedrelativeskillrange":{"min":-3},"queriedagerange":{"max":21}})"));
    rows.push_back(WithPair<TransferLoanInboxTemplateValues, Text, Text>(
        Row<TransferLoanInboxTemplateValues, void>(
            "TransferLoanInboxTemplateValues",
            [](auto& m) {
                m.SignedLoanEndLoaner = "loan.end.loaner";
                // Equal to what a new object holds, so this key reads "" in both texts; only the
                // loaner changes.
                m.SignedLoanEndLender = "";
            },
            R"({"signedloanendloaner":"","signedloanendlender":""})", R"({"signedloanendloaner":"loan.end.loaner","signedloanendlender":""})"),
        &TransferLoanInboxTemplateValues::SignedLoanEndLoaner, &TransferLoanInboxTemplateValues::SignedLoanEndLender,
        Text("a"), Text("b")));
    rows.push_back(Row<TransferLoanValues, void>(
        "TransferLoanValues",
        [](auto& m) {
            m.NumberOfIncomingLoansMax = 1;
            m.NumberOfOutgoingLoansMax = 2;
            m.CreateCoinCost = 3;
            m.SignCoinCost = 4;
            m.SignDailyCashMultiplier = 5;
            m.ExpireHours = 6;
            m.LeagueSeasonEndPaddingHours = 7;
            m.ReturningPlayerMinContractHours = 8;
            m.InboxTemplates->SignedLoanEndLender = "loan.end.lender";
        },
        R"({"inboxtemplates":{"signedloanendloaner":"","signedloanendlender":""}})",
        R"({"numberofincomingloansmax":1,"numberofoutgoingloansmax":2,"createcoincost":3,"signcoincost":4,)"
        R"("signdailycashmultiplier":5,"expirehours":6,"leagueseasonendpaddinghours":7,"returningplayermincontracthours":8,)"
        R"("inboxtemplates":{"signedloanendloaner":"","signedloanendlender":"loan.end.lender"}})"));
    rows.push_back(WithPair<TransferPlayerValues, std::uint32_t, std::uint32_t>(
        Row<TransferPlayerValues, void>(
            "TransferPlayerValues",
            [](auto& m) {
                m.ContractDaysLeftMin = 3;
                m.ContractDurationSeasons = 2;
            },
            "{}", R"({"contractdaysleftmin":3,"contractdurationseasons":2})"),
        &TransferPlayerValues::ContractDaysLeftMin, &TransferPlayerValues::ContractDurationSeasons, 1u, 4u));
    rows.push_back(WithPair<RegionScoutingTime, Level, std::uint32_t>(
        Row<RegionScoutingTime, void>(
            "RegionScoutingTime",
            [](auto& m) {
                // SINGLE_NATIONALITY is written as 2, the number in the last record of
                // NEW_SCOUT_TIMES.
                m.Level = Level::SINGLE_NATIONALITY;
                m.ScoutingTimeMinutes = 720;
            },
            "{}", R"({"level":2,"scoutingtimeminutes":720})"),
        &RegionScoutingTime::Level, &RegionScoutingTime::ScoutingTimeMinutes, Level::MULTIPLE_NATIONALITIES, 60u));
    rows.push_back(Row<TransferScoutingPlayerPassiveDevelopment, void>(
        "TransferScoutingPlayerPassiveDevelopment",
        [](auto& m) {
            m.SkillDevelopment = 0.5;
            m.VersionLengthYears = 1;
            m.MaxPlayerVersions = 3;
            m.MinDistanceToPotential = 2;
        },
        "{}", R"({"skilldevelopment":0.5,"versionlengthyears":1,"maxplayerversions":3,"mindistancetopotential":2})"));
    rows.push_back(Row<TransferScoutingPlayerQuality, void>(
        "TransferScoutingPlayerQuality",
        [](auto& m) {
            m.TeamAverageWeight = 0.25;
            m.BonusSkillDistribution->StartX = 1;
            m.QueriedSkillRange = 4;
        },
        R"({"bonusskilldistribution":{"segments":[]}})",
        R"({"teamaverageweight":0.25,"bonusskilldistribution":{"startx":1,"segments":[]},"queriedskillrange":4})"));
    rows.push_back(Row<TransferScoutingPlayerSigning, void>(
        "TransferScoutingPlayerSigning",
        [](auto& m) {
            m.ContractLengthSeasons = 2;
            m.CostMult = 1.5;
            m.CostRange->Max = 900;
        },
        R"({"costrange":{}})", R"({"contractlengthseasons":2,"costmult":1.5,"costrange":{"max":900}})"));
    rows.push_back(Row<TransferScoutValues, void>(
        "TransferScoutValues",
        [](auto& m) {
            // The list replaces the three new records. Its null entry is expected as null, and the
            // second record has no level key because only its minutes are set.
            m.ScoutingTime = Vec<Times>({nullptr, New<RegionScoutingTime>([](auto& t) { t.ScoutingTimeMinutes = 30; })});
            m.ReservationTimeMinutes = 15;
            m.MaxActiveScouts = 2;
            m.FinishScoutHourCost = 10;
            m.FinishScoutCostRange->Min = 5;
        },
        NEW_SCOUT,
        R"({"scoutingtime":[null,{"scoutingtimeminutes":30}],"passivedevelopment":{},"quality":)"
        R"({"bonusskilldistribution":{"segments":[]}},"signing":{"costrange":{}},"reservationtimeminutes":15,)"
        R"("maxactivescouts":2,"finishscouthourcost":10,"finishscoutcostrange":{"min":5}})"));
    rows.push_back(Row<TransferFacilityValues, void>(
        "TransferFacilityValues",
        [](auto& m) {
            // Two entries replace the twelve new records, and writing must neither pad the list
            // nor drop the null. The auction, scout and recommended auction sections are
            // untouched, so their macros appear in the expected text as they are.
            m.FacilityLevels = Vec<std::shared_ptr<TransferFacilityLevels>>(
                {New<TransferFacilityLevels>([](auto& l) { l.UpgradeFeatures = 1; }), nullptr});
            m.Player->ContractDaysLeftMin = 5;
        },
        NewTransferText(),
        R"({"facilitylevels":[{"upgradefeatures":1},null],"auction":)" NEW_AUCTION R"(,"loan":{"inboxtemplates":)"
        R"({"signedloanendloaner":"","signedloanendlender":""}},"scout":)" NEW_SCOUT
        R"(,"player":{"contractdaysleftmin":5},"recommendedauction":)" NEW_RECOMMENDED "}"));
    return rows;
}

class TransferRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(TransferRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Transfer, TransferRowTest, ::testing::ValuesIn(TransferRows()),
                         [](const auto& info) { return info.param.name; });

// Builds the message of a failed minimum. Min("TransferAuctionValues", "ExtendTimeMinutes", "1")
// gives "TransferAuctionValues: 'this.ExtendTimeMinutes' is less than minimum of 1, or is null".
// The bound is text, so it must be spelled as the message has it: "0", not "0.0".
std::string Min(const std::string& cls, const std::string& member, const std::string& bound) {
    return cls + ": 'this." + member + "' is less than minimum of " + bound + ", or is null";
}

TEST(TransferSectionsTest, AuctionRules) {
    using A = TransferAuctionValues;
    const std::string cls = "TransferAuctionValues";
    // Meets the four minimums that a new section fails, then applies the change last, so a case
    // can undo one of them and expect just that message. Copy capture keeps the change alive after
    // valid returns.
    auto valid = [](std::function<void(A&)> change) {
        return Made<A>([=](A& m) {
            m.ExtendTimeMinutes = 1;
            m.EndingSoonIntervalMinutes = 1;
            m.TrialContractDurationDays = 1;
            // For an array the minimum applies to its length, so one entry is enough.
            m.PlayingPositionSortOrder = Vec<Sided>({Sided::DEFAULT});
            change(m);
        });
    };
    // The list after each object is all that is expected of it, {} meaning no message. A
    // multiplier of 0 passes, -0.5 fails, and NaN passes because NaN < 0 is false.
    const std::vector<RuleCase> cases = {
        {"a new auction section", Made<A>([](auto&) {}),
         {Min(cls, "ExtendTimeMinutes", "1"), Min(cls, "EndingSoonIntervalMinutes", "1"),
          Min(cls, "TrialContractDurationDays", "1"), Min(cls, "PlayingPositionSortOrder", "1")}},
        {"every minimum met", valid([](auto&) {}), {}},
        {"an empty sort order", valid([](auto& m) { m.PlayingPositionSortOrder = Vec<Sided>({}); }),
         {Min(cls, "PlayingPositionSortOrder", "1")}},
        {"empty option arrays pass",
         valid([](auto& m) {
             // With a minimum of 0, a length of 0 is enough. The new section holds empty arrays
             // too and gives no message for them.
             m.StartIncreaseCashPercentOptions = Vec<double>({});
             m.BidIncreaseCashPercentOptions = Vec<double>({});
         }),
         {}},
        {"absent option arrays fail",
         valid([](auto& m) {
             // Null has no length, so it fails even a minimum of 0. This differs from the training
             // section's Efficiency, whose element rule lets an absent array pass.
             m.StartIncreaseCashPercentOptions = nullptr;
             m.BidIncreaseCashPercentOptions = nullptr;
         }),
         {Min(cls, "StartIncreaseCashPercentOptions", "0"), Min(cls, "BidIncreaseCashPercentOptions", "0")}},
        {"bid multiplier 0", valid([](auto& m) { m.DefaultStartBidValueMult = 0; }), {}},
        {"bid multiplier -0.5", valid([](auto& m) { m.DefaultStartBidValueMult = -0.5; }),
         {Min(cls, "DefaultStartBidValueMult", "0")}},
        {"bid multiplier NaN", valid([](auto& m) { m.DefaultStartBidValueMult = kNaN; }), {}},
        {"the minute and day minimums at 0, the thresholds at 0",
         valid([](auto& m) {
             // The two thresholds accept 0, while the two members below them need at least 1.
             // EndingSoonIntervalMinutes keeps its 1 from valid, so two messages are expected and
             // not three.
             m.ExtendTimeThresholdMinutes = 0;
             m.EndingSoonThresholdMinutes = 0;
             m.ExtendTimeMinutes = 0;
             m.TrialContractDurationDays = 0;
         }),
         {Min(cls, "ExtendTimeMinutes", "1"), Min(cls, "TrialContractDurationDays", "1")}},
        {"no descriptions and ranges",
         valid([](auto& m) {
             m.NumberOfAuctionsMaxDescription = nullptr;
             m.BuyNowCoinCostDescription = nullptr;
             m.StartBidValueRangeMult = nullptr;
             m.DurationHours = nullptr;
         }),
         {cls + ": 'this.NumberOfAuctionsMaxDescription' is null", cls + ": 'this.BuyNowCoinCostDescription' is null",
          cls + ": 'this.StartBidValueRangeMult' is null", cls + ": 'this.DurationHours' is null"}},
        {"recommended auctions without ranges",
         Made<RecommendedAuctionValues>([](auto& m) {
             // Both ranges may be null without a message, unlike the auction section's ranges
             // above. AssertNoNull still refills QueriedAgeRange, as the last test shows.
             m.QueriedRelativeSkillRange = nullptr;
             m.QueriedAgeRange = nullptr;
         }),
         {}},
        {"recommended auctions with both ranges", Made<RecommendedAuctionValues>([](auto&) {}), {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(TransferSectionsTest, ScoutAndLoanRules) {
    using S = TransferScoutValues;
    using P = TransferScoutingPlayerPassiveDevelopment;
    using Q = TransferScoutingPlayerQuality;
    using G = TransferScoutingPlayerSigning;
    // A two-sided rule has its own wording. Both ends are allowed: 0 and 1 pass, 1.5 gives this
    // message.
    const std::string weight = "TransferScoutingPlayerQuality: 'this.TeamAverageWeight' is outside range of 0 to 1, or is null";
    // Sets the three members that keep a new scout section from passing, two of them inside
    // sub-sections. It dereferences PassiveDevelopment and Signing, so it has to run before a case
    // sets those to null.
    auto validScout = [](S& m) {
        m.FinishScoutHourCost = 1;
        m.PassiveDevelopment->MaxPlayerVersions = 1;
        m.Signing->ContractLengthSeasons = 1;
    };
    // The first case expects messages from the sub-sections as well, so checking a scout section
    // covers what it holds; each message names the class that owns the member.
    const std::vector<RuleCase> cases = {
        {"a new scout section",
         Made<S>([](auto&) {}),
         {Min("TransferScoutingPlayerPassiveDevelopment", "MaxPlayerVersions", "1"),
          Min("TransferScoutingPlayerSigning", "ContractLengthSeasons", "1"), Min("TransferScoutValues", "FinishScoutHourCost", "1")}},
        {"every minimum met", Made<S>(validScout), {}},
        {"finish cost 0, no finish range",
         Made<S>([&](auto& m) {
             // Runs first because it sets FinishScoutHourCost to 1; called after the next line it
             // would undo the 0.
             validScout(m);
             m.FinishScoutHourCost = 0;
             // The missing range adds no message, so the rules treat FinishScoutCostRange as
             // optional.
             m.FinishScoutCostRange = nullptr;
         }),
         {Min("TransferScoutValues", "FinishScoutHourCost", "1")}},
        {"absent scouting times pass",
         Made<S>([&](auto& m) {
             validScout(m);
             // The list itself is present and holds one null record, which the rules pass over.
             m.ScoutingTime = Vec<Times>({nullptr});
         }),
         {}},
        {"no sub-sections",
         Made<S>([&](auto& m) {
             // Called while the sub-sections still exist. Once they are null, each gives one
             // message for itself and none for the members it would have held.
             validScout(m);
             m.PassiveDevelopment = nullptr;
             m.Quality = nullptr;
             m.Signing = nullptr;
         }),
         {"TransferScoutValues: 'this.PassiveDevelopment' is null", "TransferScoutValues: 'this.Quality' is null",
          "TransferScoutValues: 'this.Signing' is null"}},
        {"development at 0", Made<P>([](auto& m) { m.MaxPlayerVersions = 1; }), {}},
        {"development below its bounds",
         Made<P>([](auto& m) {
             // Three members are set below 0, yet four messages are expected: MaxPlayerVersions is
             // left at its new value, which is under its minimum of 1.
             m.SkillDevelopment = -0.1;
             m.VersionLengthYears = -1;
             m.MinDistanceToPotential = -2;
         }),
         {Min("TransferScoutingPlayerPassiveDevelopment", "SkillDevelopment", "0"),
          Min("TransferScoutingPlayerPassiveDevelopment", "VersionLengthYears", "0"),
          Min("TransferScoutingPlayerPassiveDevelopment", "MaxPlayerVersions", "1"),
          Min("TransferScoutingPlayerPassiveDevelopment", "MinDistanceToPotential", "0")}},
        {"team weight 0", Made<Q>([](auto&) {}), {}},
        {"team weight 1", Made<Q>([](auto& m) { m.TeamAverageWeight = 1; }), {}},
        {"team weight 1.5", Made<Q>([](auto& m) { m.TeamAverageWeight = 1.5; }), {weight}},
        {"quality below its bounds, no curve",
         Made<Q>([](auto& m) {
             m.QueriedSkillRange = -0.5;
             m.BonusSkillDistribution = nullptr;
         }),
         {"TransferScoutingPlayerQuality: 'this.BonusSkillDistribution' is null",
          Min("TransferScoutingPlayerQuality", "QueriedSkillRange", "0")}},
        {"signing cost -1, no range",
         Made<G>([](auto& m) {
             // Meets the minimum of 1 that a new signing section fails, leaving the cost
             // multiplier as the one message. The null CostRange adds none.
             m.ContractLengthSeasons = 1;
             m.CostMult = -1;
             m.CostRange = nullptr;
         }),
         {Min("TransferScoutingPlayerSigning", "CostMult", "0")}},
        {"a loan section without templates", Made<TransferLoanValues>([](auto& m) { m.InboxTemplates = nullptr; }),
         {"TransferLoanValues: 'this.InboxTemplates' is null"}},
        {"a transfer section without sections",
         Made<TransferFacilityValues>([](auto& m) {
             // FacilityLevels keeps its new records, which add no message, so the five null
             // sections account for the whole list.
             m.Auction = nullptr;
             m.Loan = nullptr;
             m.Scout = nullptr;
             m.Player = nullptr;
             m.RecommendedAuction = nullptr;
         }),
         {"TransferFacilityValues: 'this.Auction' is null", "TransferFacilityValues: 'this.Loan' is null",
          "TransferFacilityValues: 'this.Scout' is null", "TransferFacilityValues: 'this.Player' is null",
          "TransferFacilityValues: 'this.RecommendedAuction' is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(TransferSectionsTest, AssertNoNullRefillsLevelsScoutingTimesAndSections) {
    const TransferFacilityValues fresh;
    ASSERT_EQ(fresh.FacilityLevels->size(), 12u);
    // Nulls appear at several depths, down to quality's bonusskilldistribution inside scout.
    // Members the text does not name, such as passivedevelopment, keep their new form, which lets
    // the repaired object match a new one.
    auto transfer = common::json::Deserializer::Deserialize<TransferFacilityValues>(
        R"({"facilitylevels":null,"auction":null,"loan":{"inboxtemplates":null},"scout":{"scoutingtime":null,)"
        R"("quality":{"bonusskilldistribution":null},"signing":{"costrange":null},"finishscoutcostrange":null},)"
        R"("player":null,"recommendedauction":{"queriedagerange":null}})");
    ASSERT_TRUE(transfer);
    // Must reach nested objects, not just the top level: the input's scout is present and its
    // nulls are inside it.
    transfer->AssertNoNull();
    EXPECT_EQ(Written(*transfer), NewTransferText());
    // Already covered by the full comparison, but a mismatch here narrows it to the scout section.
    // A null scoutingtime has to come back as the three records with their levels, not as an empty
    // list.
    EXPECT_EQ(Written(*transfer->Scout), NEW_SCOUT) << "the same three scouting times";
}

}  // namespace
}  // namespace Config

#undef NEW_AUCTION
#undef NEW_SCOUT_TIMES
#undef NEW_SCOUT
#undef NEW_RECOMMENDED
