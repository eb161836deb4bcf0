// The live player record over the kit's player document: skill tiers at 80
// (gold), 60 (silver) and 0 (bronze), rating tiers at 7 ("good") and 0
// ("poor") with an "unrated" colour.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/match/live/live_player_data_container.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/rules/positions/player_utils.h"
#include "platform/errors/errors.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/records/record_makers.h"

namespace client_data::match::live {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using test_kit::records::Counted;
using test_kit::records::RecordType;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;
using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
using ::Message::Services::Match::PlayerMatchRecords;
using ::Message::Services::Match::ProcessedMatchReportPlayer;
using ::Message::Services::Player::PlayerResponse;

// Only the type and the display value vary between tests; the other arguments stay fixed. The type
// decides where the value lands: the tests below see ENERGY_BOOST change the energy and BRICK_WALL
// change the skill bonus.
MatchCardEffectDataContainer Card(MatchCardType type, std::int32_t displayValue) {
    return MatchCardEffectDataContainer(type, CardRarity::COMMON, displayValue, 1, 5, 0, 0, nullptr, nullptr,
                                        nullptr);
}

// A player whose base average at every position is (`steps` / 200) with 200
// steps a point, so a rebuilt average (100 steps) is told from the base.
LivePlayerDataContainer PlayerWithBase(std::int32_t steps, FormationSlot slot = FormationSlot::CENTER_MIDFIELDER_CENTER) {
    LivePlayerDataContainer player;
    // The function ignores the position it is asked for, so a result depends only on the player's
    // state. With 12000 steps it gives 12000 / 200 = 60, the base most skill tests here use.
    player.SetAverageSkillFromSidedPlayingPositionFunction(
        [steps](SidedPlayingPosition) { return AverageSkillDataContainer(steps, 200); });
    // Choosing the slot also opens an entry of 0 for it in the slot time map, which the slot tests
    // below rely on.
    player.SetTeamFormationSlot(slot);
    return player;
}

// ---------------------------------------------------------------------------
// Skill at a slot.

TEST(LivePlayerSkillTest, SkillAtSlotFollowsBonusRedCardAndInjury) {
    // The bonus is added before the injury halves the skill: (60 + 4) / 2 = 32, where halving
    // first would give 34. A red card or a heavy injury gives 0 whatever the bonus is.
    const struct {
        const char* name;
        std::int32_t bonus;
        bool redCard;
        bool injured;
        bool heavy;
        // True only for the row where nothing changes the skill; the expected step count is chosen
        // from it.
        bool base;  // the base record itself
        double average;
    } rows[] = {
        {"fit, no bonus", 0, false, false, false, true, 60},
        {"bonus", 4, false, false, false, false, 64},
        {"red card", 0, true, false, false, false, 0},
        {"red card with a bonus", 4, true, false, false, false, 0},
        {"light injury with a bonus", 4, false, true, false, false, 32},
        {"light injury", 0, false, true, false, false, 30},
        {"heavy injury with a bonus", 4, false, true, true, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LivePlayerDataContainer player = PlayerWithBase(12000);
        // A card is added only for a nonzero bonus, so the rows without one run on a player that
        // never had a card effect.
        if (row.bonus != 0) player.AddMatchCardEffect(Card(MatchCardType::BRICK_WALL, row.bonus));
        if (row.redCard) player.AddRedCard();
        if (row.injured) player.AddInjury(row.heavy);

        const AverageSkillDataContainer skill = player.GetAverageSkillAtSlot(FormationSlot::CENTER_MIDFIELDER_CENTER);
        EXPECT_DOUBLE_EQ(skill.UnconvertedSkillAverage(), row.average);
        // The step count tells which path was taken. An unchanged skill is returned as the
        // function made it, with its 200 steps, while a changed one is built anew from the average
        // and so carries the default steps.
        EXPECT_EQ(skill.StepsRequiredForSkillup(), row.base ? 200 : AverageSkillDataContainer::DEFAULT_STEPS);
        // AverageSkill() reads the skill at the player's current slot, which PlayerWithBase set to
        // the same centre midfield slot, so the two calls must agree.
        EXPECT_DOUBLE_EQ(player.AverageSkill().UnconvertedSkillAverage(), row.average);
    }
}

TEST(LivePlayerSkillTest, SkillAtSlotAsksTheFunctionForTheSlotsPosition) {
    // Declared before the player because the stored function captures it by reference; it must
    // live at least as long as the player that holds the function.
    std::vector<SidedPlayingPosition> asked;
    LivePlayerDataContainer player;
    player.SetAverageSkillFromSidedPlayingPositionFunction([&asked](SidedPlayingPosition position) {
        asked.push_back(position);
        return AverageSkillDataContainer(50.0);
    });
    player.GetAverageSkillAtSlot(FormationSlot::GOALKEEPER);
    // The bench has no playing position of its own. The function is still called, with the zero
    // value of the enum, so a function set here must accept that value.
    player.GetAverageSkillAtSlot(FormationSlot::BENCH);
    // The exact list also checks the number of calls: one for each slot asked, in order, with no
    // extra lookup.
    EXPECT_THAT(asked, ElementsAre(network::rules::PlayerUtils::ToSidedPlayingPosition(FormationSlot::GOALKEEPER),
                                   SidedPlayingPosition{}));
    // The empty record has no function: every slot gives the empty average.
    EXPECT_DOUBLE_EQ(LivePlayerDataContainer().AverageSkill().UnconvertedSkillAverage(), 0);
}

TEST(LivePlayerSkillTest, SkillTierAtSlotFollowsTheStoredTiers) {
    // Stays untouched until the last check, where it stands for a source that has neither tiers
    // nor a skill function.
    PlayerDataContainer empty;
    // Held for the whole test, since the source below takes its tier values from this document.
    auto document = test_kit::player_data::ContainerPlayerConfig();
    const struct {
        const char* name;
        std::int32_t bonus;
        std::optional<std::string> border;
    } rows[] = {{"59 is bronze", 0, "bronze"}, {"59 + 1 is silver", 1, "silver"}, {"59 + 21 is gold", 21, "gold"}};
    PlayerDataContainer source;
    source.SetStoredSkillTierValues(document->Skills->SkillTiers);
    // The base of 59 lies one point under silver, so the smallest whole bonus is enough to show
    // that the tier comes from the skill with the bonus and not from the base.
    source.SetAverageSkillFromSidedPlayingPositionFunction(
        [](SidedPlayingPosition) { return AverageSkillDataContainer(59.0); });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh player is made for each row because a card bonus adds up on the record; reusing
        // one would carry the 1 of the silver row into the gold row.
        LivePlayerDataContainer player(source);
        if (row.bonus != 0) player.AddMatchCardEffect(Card(MatchCardType::BRICK_WALL, row.bonus));
        EXPECT_EQ(player.GetSkillTierAtSlot(FormationSlot::CENTER_MIDFIELDER_CENTER).BorderColor(), row.border);
    }
    // Without stored tiers every skill has the default tier.
    EXPECT_EQ(LivePlayerDataContainer(empty).SkillTier().BorderColor(), std::nullopt);
}

// ---------------------------------------------------------------------------
// Operations.

TEST(LivePlayerOperationsTest, CardEffectsAreSymmetricAndNotClamped) {
    LivePlayerDataContainer player = PlayerWithBase(60 * 200);
    // Starts near 100 so that the boost of 10 passes it: 95 + 10 gives 105. A cap at 100 would
    // also break the removal, which would then give 90 instead of 95.
    player.SetEnergy(95);
    const auto energy = Card(MatchCardType::ENERGY_BOOST, 10);
    player.AddMatchCardEffect(energy);
    EXPECT_EQ(player.Energy(), 105);
    EXPECT_DOUBLE_EQ(player.AverageSkill().UnconvertedSkillAverage(), 60);  // the bonus is untouched
    // Removal subtracts the card's own value, so the same card must be passed to both calls to get
    // back to the starting energy.
    player.RemoveMatchCardEffect(energy);
    EXPECT_EQ(player.Energy(), 95);

    const auto skill = Card(MatchCardType::BRICK_WALL, 45);
    player.AddMatchCardEffect(skill);
    // The same card counts again each time it is added: 60 + 45 + 45 = 150. Nothing looks for
    // duplicates, and the skill is not held to 100.
    player.AddMatchCardEffect(skill);
    EXPECT_EQ(player.Energy(), 95);
    EXPECT_DOUBLE_EQ(player.AverageSkill().UnconvertedSkillAverage(), 150);
    player.RemoveMatchCardEffect(skill);
    player.RemoveMatchCardEffect(skill);
    // One removal more than there were additions. The bonus becomes 45 + 45 - 3 * 45 = -45, and 60
    // - 45 leaves 15.
    player.RemoveMatchCardEffect(skill);
    EXPECT_DOUBLE_EQ(player.AverageSkill().UnconvertedSkillAverage(), 15);  // below the base: no floor either
    // This brings the bonus from -45 back to exactly 0, the value at which the function's own
    // record is returned again.
    player.AddMatchCardEffect(skill);
    EXPECT_EQ(player.AverageSkill().StepsRequiredForSkillup(), 200);  // back to the base itself

    // Sums saturate at the int range instead of overflowing.
    player.SetEnergy(std::numeric_limits<std::int32_t>::max());
    player.AddMatchCardEffect(energy);
    EXPECT_EQ(player.Energy(), std::numeric_limits<std::int32_t>::max());
}

TEST(LivePlayerOperationsTest, SecondLighterInjuryKeepsOneEntryAndTheHeavyFlag) {
    // The second injury is light in both runs, so the heavy flag can only come from the first one.
    // Both orders must end with the same status list.
    for (const bool firstHeavy : {false, true}) {
        SCOPED_TRACE(firstHeavy);
        LivePlayerDataContainer player;
        // COLD is listed twice to show what adding an injury does to the list: repeated effects
        // are reduced to their first occurrence, the order is kept and INJURED goes to the end.
        player.SetStatusEffects(std::make_shared<const std::vector<PlayerStatusEffect>>(
            std::vector<PlayerStatusEffect>{PlayerStatusEffect::COLD, PlayerStatusEffect::HOT, PlayerStatusEffect::COLD}));
        // Keeps hold of the first array, so that it can be compared after the player has moved on
        // to another one.
        const auto before = player.StatusEffects();
        player.AddInjury(firstHeavy);
        // A later light injury must not add a second INJURED entry, nor clear a heavy flag that is
        // already set.
        player.AddInjury(false);
        EXPECT_THAT(*player.StatusEffects(),
                    ElementsAre(PlayerStatusEffect::COLD, PlayerStatusEffect::HOT, PlayerStatusEffect::INJURED));
        EXPECT_EQ(player.HeavyInjury(), firstHeavy);
        // An injured player is not disabled by the status alone: with two light injuries
        // IsInjured() is true while IsDisabled() stays false.
        EXPECT_EQ(player.IsDisabled(), firstHeavy);
        EXPECT_TRUE(player.IsInjured());
        // A new array: the old one, which copies may share, is unchanged.
        EXPECT_THAT(*before, ElementsAre(PlayerStatusEffect::COLD, PlayerStatusEffect::HOT, PlayerStatusEffect::COLD));
    }
    LivePlayerDataContainer empty;
    // An empty record has a null status list, so the first injury has to create the list rather
    // than extend one.
    empty.AddInjury(true);
    EXPECT_THAT(*empty.StatusEffects(), ElementsAre(PlayerStatusEffect::INJURED));
}

TEST(LivePlayerOperationsTest, SlotTimeIsKeptWhenReturningToASlot) {
    LivePlayerDataContainer player = PlayerWithBase(100);
    // Replaces the entry of 0 that PlayerWithBase opened with 30.5, a value that would be visibly
    // lost if the return to the slot started its time again.
    player.SetFormationSlotTime(std::make_shared<const std::map<FormationSlot, float>>(
        std::map<FormationSlot, float>{{FormationSlot::CENTER_MIDFIELDER_CENTER, 30.5f}}));
    // The first visit to a slot adds an entry of 0. The move back on the next line finds an entry
    // already there and must leave its 30.5 alone.
    player.SetTeamFormationSlot(FormationSlot::BENCH);
    player.SetTeamFormationSlot(FormationSlot::CENTER_MIDFIELDER_CENTER);
    EXPECT_EQ(player.TeamFormationSlot(), FormationSlot::CENTER_MIDFIELDER_CENTER);
    // The entries come in the key order of the map, not in the order in which the slots were
    // visited.
    EXPECT_THAT(*player.FormationSlotTime(),
                ElementsAre(Pair(FormationSlot::BENCH, 0.0f), Pair(FormationSlot::CENTER_MIDFIELDER_CENTER, 30.5f)));
}

TEST(LivePlayerOperationsTest, CanSubstituteInOnlyFromTheBenchFitAndNotTakenOff) {
    // The first row meets every condition; the others start from it and break one each, so a
    // condition that is no longer checked shows up as its own failing row.
    const struct {
        const char* name;
        FormationSlot slot;
        bool heavyInjury;
        bool injured;
        bool swappedOut;
        bool expected;
    } rows[] = {
        {"fit on the bench", FormationSlot::BENCH, false, false, false, true},
        {"on the field", FormationSlot::CENTER_MIDFIELDER_CENTER, false, false, false, false},
        {"heavy injury without the status", FormationSlot::BENCH, true, false, false, false},
        {"injured", FormationSlot::BENCH, false, true, false, false},
        {"taken off earlier", FormationSlot::BENCH, false, false, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LivePlayerDataContainer player;
        player.SetTeamFormationSlot(row.slot);
        // AddInjury(true) sets both the heavy flag and the INJURED status. Replacing the list with
        // an empty one leaves the flag alone, which shows that the flag keeps a player out without
        // the status.
        if (row.heavyInjury) {
            player.AddInjury(true);
            player.SetStatusEffects(std::make_shared<const std::vector<PlayerStatusEffect>>());
        }
        // A light injury is enough to keep a player on the bench, even though it does not disable
        // him.
        if (row.injured) player.AddInjury(false);
        player.SetSwappedOut(row.swappedOut);
        EXPECT_EQ(player.CanSubstituteIn(), row.expected);
    }
}

TEST(LivePlayerOperationsTest, CopyTakenBeforeASlotChangeKeepsItsMap) {
    LivePlayerDataContainer player = PlayerWithBase(100, FormationSlot::LEFT_FULL_BACK);
    // The copy and the player may hold the same time map at this point, so a slot change must put
    // a new map in place instead of writing to the old one.
    const LivePlayerDataContainer copy = player;
    const auto shared = copy.FormationSlotTime();
    player.SetTeamFormationSlot(FormationSlot::RIGHT_FULL_BACK);
    // Compares the pointers, so the copy must still hold the very same map; the next check makes
    // sure that its contents did not change either.
    EXPECT_EQ(copy.FormationSlotTime(), shared);
    EXPECT_THAT(*copy.FormationSlotTime(), ElementsAre(Pair(FormationSlot::LEFT_FULL_BACK, 0.0f)));
    EXPECT_EQ(copy.TeamFormationSlot(), FormationSlot::LEFT_FULL_BACK);
    EXPECT_THAT(*player.FormationSlotTime(),
                ElementsAre(Pair(FormationSlot::LEFT_FULL_BACK, 0.0f), Pair(FormationSlot::RIGHT_FULL_BACK, 0.0f)));
}

TEST(LivePlayerOperationsTest, EmptyRecordAndDerivedFlags) {
    // The lists and the map of an empty record are null, not empty, so a caller has to check them
    // before reading. The derived flags below must cope with that themselves.
    const LivePlayerDataContainer player;
    EXPECT_TRUE(player.GUID().empty());
    EXPECT_EQ(player.StatusEffects(), nullptr);
    EXPECT_EQ(player.FormationSlotTime(), nullptr);
    EXPECT_EQ(player.PlayingPositions(), nullptr);
    EXPECT_FALSE(player.IsInjured());
    EXPECT_FALSE(player.IsListed());
    EXPECT_FALSE(player.IsExternalPlayer());
    // A new record is fit and not taken off, so it is the missing bench slot that stops it: the
    // first row of the substitution test gets true by setting that slot.
    EXPECT_FALSE(player.CanSubstituteIn());
}

// ---------------------------------------------------------------------------
// From the player record.

class LivePlayerFromRecordTest : public ::testing::Test {
protected:
    client_data::player::containers::PlayerContainerConfigs configs{
        test_kit::player_data::TranslationMap({}), test_kit::player_data::ContainerPlayerConfig(),
        test_kit::player_data::FortnightLeague()};
};

TEST_F(LivePlayerFromRecordTest, CopiesTheFieldsAndStartsTheMatch) {
    auto record = test_kit::player_data::Player("p1", "me", "Ann", "Lee", Nationality::ENGLAND);
    test_kit::player_data::GiveSkills(*record, {70, 65, 62, 61, 64, 40, 40, 40, 40, 40});
    record->JerseyNumber = 8;
    // The record holds morale as a fraction, while the live player holds whole percent: 0.25
    // becomes 25.
    record->Morale = 0.25;
    record->FormationSlot = FormationSlot::LEFT_MIDFIELDER;
    record->ExternalId = "ext";
    record->ExternalImage = "image";
    record->ExternalCollection = "collection";
    // The effects are added with COLD first, the reverse of the order expected below, so the check
    // can tell a sorted list from one that just keeps the record's order.
    for (const auto type : {PlayerStatusEffect::COLD, PlayerStatusEffect::INJURED}) {
        auto effect = std::make_shared<::Message::Services::Player::StatusEffectData>();
        effect->Type = type;
        record->StatusEffects->push_back(effect);
    }
    // The energy comes from the 0.75 given here, not from the player record, and is read as 75 on
    // the live player.
    const PlayerDataContainer source(configs, record, 0.75f, false, {});

    const LivePlayerDataContainer player(source);
    EXPECT_EQ(player.GUID(), "p1");
    EXPECT_EQ(player.FirstName(), "Ann");
    EXPECT_EQ(player.LastName(), "Lee");
    EXPECT_EQ(player.JerseyNumber(), 8);
    EXPECT_EQ(player.GetNationality(), Nationality::ENGLAND);
    EXPECT_EQ(player.Energy(), 75);
    EXPECT_EQ(player.Morale(), 25);
    EXPECT_EQ(player.Rating(), source.Rating());
    EXPECT_EQ(player.RatingColor(), source.RatingColor());
    // These are pointer comparisons, here and for the abilities and tiers below: the live player
    // shares the source's lists instead of building equal ones.
    EXPECT_EQ(player.PlayingPositions(), source.PlayingPositions());
    EXPECT_EQ(player.SuboptimalPlayingPositions(), source.SuboptimalPlayingPositions());
    EXPECT_EQ(player.SpecialAbilities(), source.SpecialAbilities());
    EXPECT_EQ(player.StoredSkillTierValues(), source.StoredSkillTierValues());
    EXPECT_EQ(player.ExternalId(), "ext");
    EXPECT_EQ(player.ExternalImage(), "image");
    EXPECT_EQ(player.ExternalCollection(), "collection");
    EXPECT_TRUE(player.IsExternalPlayer());
    EXPECT_EQ(player.TeamFormationSlot(), FormationSlot::LEFT_MIDFIELDER);
    // The player's own function (70 at centre forward), halved for the injury.
    EXPECT_DOUBLE_EQ(source.GetAverageSkillAtSlot(FormationSlot::CENTER_FORWARD_CENTER).UnconvertedSkillAverage(), 70);
    // The injury from the record takes effect at once, without a call to AddInjury: 70 / 2 = 35.
    EXPECT_DOUBLE_EQ(player.GetAverageSkillAtSlot(FormationSlot::CENTER_FORWARD_CENTER).UnconvertedSkillAverage(), 35);
    // The tier is taken from the halved skill. Even the 70 at centre forward would come to 35,
    // well below the 60 that silver needs.
    EXPECT_EQ(player.SkillTier().BorderColor(), "bronze");
    // Status effects in the map's order.
    EXPECT_THAT(*player.StatusEffects(), ElementsAre(PlayerStatusEffect::INJURED, PlayerStatusEffect::COLD));
    EXPECT_TRUE(player.IsInjured());
    // The match starts with one entry, for the slot the player begins in, and no time spent there.
    EXPECT_THAT(*player.FormationSlotTime(), ElementsAre(Pair(FormationSlot::LEFT_MIDFIELDER, 0.0f)));
    EXPECT_FALSE(player.SwappedOut() || player.SwappedIn() || player.IsGoalkeeper() || player.YellowCard() ||
                 player.RedCard() || player.HeavyInjury());
    EXPECT_EQ(player.PassesAttempted() + player.PassesSuccessful() + player.Tackles() + player.Shots() +
                  player.Goals() + player.Assists() + player.Concedes() + player.Saves(),
              0);
    EXPECT_EQ(player.TotalMatchTime(), 0.0f);
}

// ---------------------------------------------------------------------------
// From a match report.

class LivePlayerFromReportTest : public ::testing::Test {
protected:
    // The parts of a report that the tests vary. Each setter returns the report itself, so a test
    // can chain just the ones it needs and leave the rest at the defaults: no counts, no slot
    // times and one game.
    struct Report {
        Counted counts;
        std::vector<std::pair<FormationSlot, double>> slotTimes;
        FormationSlot finalSlot = FormationSlot::CENTER_MIDFIELDER_CENTER;
        std::uint32_t games = 1;
        double ratingSum = 6.5;

        Report& Counts(Counted value) { counts = std::move(value); return *this; }
        Report& SlotTimes(std::vector<std::pair<FormationSlot, double>> value) { slotTimes = std::move(value); return *this; }
        Report& FinalSlot(FormationSlot value) { finalSlot = value; return *this; }
        Report& Rating(std::uint32_t gamesValue, double sum) { games = gamesValue; ratingSum = sum; return *this; }
    };

    // Turns the short description into the message the constructor reads. The id is the same p7
    // that the response below carries.
    static std::shared_ptr<ProcessedMatchReportPlayer> MakeReport(const Report& made) {
        auto report = std::make_shared<ProcessedMatchReportPlayer>();
        report->Identifier = "p7";
        report->Records = std::make_shared<PlayerMatchRecords>();
        report->Records->Records = test_kit::records::Records(made.counts);
        report->Records->FormationSlotTimes =
            std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::FormationSlotTime>>>();
        // The times are added in the order given, so a test can list slots out of order and see
        // that the player's map sorts them.
        for (const auto& [slot, time] : made.slotTimes) {
            report->Records->FormationSlotTimes->push_back(test_kit::records::SlotTime(slot, time));
        }
        report->Records->FinalFormationSlot = made.finalSlot;
        report->Records->GamesActiveIn = made.games;
        report->Records->RatingSum = made.ratingSum;
        return report;
    }

    // Reads the fixture's config and response at the time of the call, so a test may change the
    // document first and then build a player that sees the change.
    LivePlayerDataContainer Build(const Report& made) const {
        return LivePlayerDataContainer(config, *MakeReport(made), response);
    }

    // Must stay above config, because members are initialised in the order of declaration and
    // config takes this pointer. Both then refer to one document, which the tests below edit
    // through this member.
    std::shared_ptr<::Config::PlayerConfig> document = test_kit::player_data::ContainerPlayerConfig();
    LivePlayerDataContainer::PlayerConfigRecord config{document};
    std::shared_ptr<PlayerResponse> response = [] {
        auto player = test_kit::player_data::Player("p7", "me", "Bo", "Kim", Nationality::GERMANY);
        test_kit::player_data::GiveSkills(*player, {70, 65, 62, 61, 64, 40, 40, 40, 40, 40});
        player->JerseyNumber = 10;
        // Exact binary fractions that come to 12.5 and 37.5 percent, so they lie precisely between
        // two whole numbers and show how halves are rounded.
        player->Energy = 0.125;
        player->Morale = 0.375;
        player->ExternalId = "";
        return player;
    }();
};

TEST_F(LivePlayerFromReportTest, CountersFromEachRecordType) {
    // PASS_SUCCESS is listed twice, at the start and at the end, to show that repeated types add
    // up instead of the last one winning.
    const LivePlayerDataContainer player = Build(Report().Counts({{RecordType::PASS_SUCCESS, 3},
                                                             {RecordType::PASS_FAIL, 2},
                                                             {RecordType::TACKLE_SUCCESS, 4},
                                                             {RecordType::SHOT_SUCCESS, 1},
                                                             {RecordType::SHOT_BLOCKED, 5},
                                                             {RecordType::SHOT_MISSED, 6},
                                                             {RecordType::ASSIST_MADE, 7},
                                                             {RecordType::GOALKEEPER_SHOT_CONCEDED, 8},
                                                             {RecordType::GOALKEEPER_SHOT_BLOCKED, 9},
                                                             {RecordType::PASS_SUCCESS, 10}}));
    // Both entries count: 3 + 10 = 13.
    EXPECT_EQ(player.PassesSuccessful(), 13);
    EXPECT_EQ(player.PassesAttempted(), 2);  // the failed passes alone
    EXPECT_EQ(player.Tackles(), 4);
    EXPECT_EQ(player.Goals(), 1);
    // Scored, blocked and missed shots together: 1 + 5 + 6 = 12. The scored one is also the single
    // goal above.
    EXPECT_EQ(player.Shots(), 12);
    EXPECT_EQ(player.Assists(), 7);
    EXPECT_EQ(player.Concedes(), 8);
    EXPECT_EQ(player.Saves(), 9);
    EXPECT_FALSE(player.YellowCard() || player.RedCard() || player.IsInjured());
    // A player from a report has an empty status list when there is no injury, unlike the empty
    // record, whose list is null.
    EXPECT_THAT(*player.StatusEffects(), ElementsAre());

    // Two injury records still give one INJURED entry, and they never make the injury heavy.
    const LivePlayerDataContainer carded = Build(Report().Counts({{RecordType::YELLOW_CARD, 1}, {RecordType::INJURY, 2}}));
    EXPECT_TRUE(carded.YellowCard());
    EXPECT_FALSE(carded.RedCard());
    EXPECT_THAT(*carded.StatusEffects(), ElementsAre(PlayerStatusEffect::INJURED));
    EXPECT_FALSE(carded.HeavyInjury());
}

TEST_F(LivePlayerFromReportTest, SwappedFlagsAndGoalkeeperTime) {
    const struct {
        const char* name;
        FormationSlot finalSlot;
        std::vector<std::pair<FormationSlot, double>> slotTimes;
        bool redCard;
        // Taken off means ending on the bench with time in another slot; came on means ending
        // elsewhere with time on the bench. A red card turns both off, as the sent off rows show
        // with the same times. Keeper needs time above 0 in the goalkeeper slot.
        bool swappedOut, swappedIn, goalkeeper;
    } rows[] = {
        {"taken off", FormationSlot::BENCH, {{FormationSlot::BENCH, 20}, {FormationSlot::CENTER_FORWARD_CENTER, 70}}, false,
         true, false, false},
        {"sent off, ending on the bench", FormationSlot::BENCH, {{FormationSlot::BENCH, 20}, {FormationSlot::CENTER_FORWARD_CENTER, 70}},
         true, false, false, false},
        {"came on", FormationSlot::CENTER_FORWARD_CENTER, {{FormationSlot::BENCH, 60}, {FormationSlot::CENTER_FORWARD_CENTER, 30}}, false, false,
         true, false},
        {"came on and was sent off", FormationSlot::CENTER_FORWARD_CENTER, {{FormationSlot::BENCH, 60}, {FormationSlot::CENTER_FORWARD_CENTER, 30}},
         true, false, false, false},
        {"benched throughout", FormationSlot::BENCH, {{FormationSlot::BENCH, 90}}, false, false, false, false},
        {"keeper", FormationSlot::GOALKEEPER, {{FormationSlot::GOALKEEPER, 90}}, false, false, false, true},
        {"keeper slot without time", FormationSlot::CENTER_FORWARD_CENTER, {{FormationSlot::GOALKEEPER, 0}, {FormationSlot::CENTER_FORWARD_CENTER, 90}},
         false, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Counted counts;
        // The record is added only when wanted, so the other rows run with an empty list of
        // counts.
        if (row.redCard) counts.emplace_back(RecordType::RED_CARD, 1);
        const LivePlayerDataContainer player =
            Build(Report().Counts(counts).SlotTimes(row.slotTimes).FinalSlot(row.finalSlot));
        EXPECT_EQ(player.RedCard(), row.redCard);
        EXPECT_EQ(player.SwappedOut(), row.swappedOut);
        EXPECT_EQ(player.SwappedIn(), row.swappedIn);
        EXPECT_EQ(player.IsGoalkeeper(), row.goalkeeper);
        // The final slot is kept as the report gives it, also for a player who was sent off.
        EXPECT_EQ(player.TeamFormationSlot(), row.finalSlot);
    }
}

TEST_F(LivePlayerFromReportTest, RatingColourOverTheTiers) {
    // The colour follows the average, the sum divided by the games: 15 / 2 = 7.5 passes 7. With no
    // games the average reads as 0, which reaches the lowest tier, and only a value below 0 is
    // unrated.
    const struct {
        const char* name;
        std::uint32_t games;
        double ratingSum;
        std::optional<std::string> color;
    } rows[] = {
        {"7.5 reaches 7", 2, 15, "good"},
        {"exactly 7", 1, 7, "good"},
        {"6.9", 1, 6.9, "poor"},
        {"no games reads 0", 0, 0, "poor"},
        {"below every tier", 1, -1, "unrated"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const LivePlayerDataContainer player = Build(Report().Rating(row.games, row.ratingSum));
        EXPECT_EQ(player.RatingColor(), row.color);
        // Rating() is the sum as reported, while the colour uses the average: the first row has a
        // rating of 15 and the colour for 7.5.
        EXPECT_FLOAT_EQ(player.Rating(), static_cast<float>(row.ratingSum));
    }
    // The tier reached has no colour: the unrated colour, not a lower tier's.
    document->RatingHistory->Tiers->front()->Color.reset();
    EXPECT_EQ(Build(Report().Rating(1, 8)).RatingColor(), "unrated");
    // With neither a colour on the tier nor an unrated tier to fall back on, the player has no
    // colour at all, and building it still succeeds.
    document->RatingHistory->UnratedTier.reset();
    EXPECT_EQ(Build(Report().Rating(1, 8)).RatingColor(), std::nullopt);
}

TEST_F(LivePlayerFromReportTest, IdentityConditionAndTimes) {
    namespace Extensions = ::Message::Services::Player::PlayerResponseExtensions;
    using ComfortLevel = ::Enum::Services::Player::ComfortLevel;
    // The slots are listed out of order and include the bench, so one report shows both the
    // sorting of the map and which times count towards the total.
    const LivePlayerDataContainer player =
        Build(Report()
                  .SlotTimes({{FormationSlot::CENTER_FORWARD_CENTER, 30.25},
                              {FormationSlot::BENCH, 10},
                              {FormationSlot::RIGHT_MIDFIELDER, 50}})
                  .FinalSlot(FormationSlot::RIGHT_MIDFIELDER));
    EXPECT_EQ(player.GUID(), "p7");
    EXPECT_EQ(player.FirstName(), "Bo");
    EXPECT_EQ(player.LastName(), "Kim");
    EXPECT_EQ(player.JerseyNumber(), 10);
    EXPECT_EQ(player.GetNationality(), Nationality::GERMANY);
    EXPECT_FALSE(player.IsExternalPlayer());
    EXPECT_FALSE(player.IsAcademyPlayer());
    // Half to even: 12.5 gives 12, 37.5 gives 38.
    EXPECT_EQ(player.Energy(), 12);
    EXPECT_EQ(player.Morale(), 38);
    // The expected positions come from the same response and config: GOOD comfort gives the
    // playing positions, NEUTRAL the suboptimal ones.
    EXPECT_THAT(*player.PlayingPositions(), ::testing::ElementsAreArray(Extensions::GetSidedPlayingPositions(
                                                response, config, ComfortLevel::GOOD)));
    EXPECT_THAT(*player.SuboptimalPlayingPositions(), ::testing::ElementsAreArray(Extensions::GetSidedPlayingPositions(
                                                          response, config, ComfortLevel::NEUTRAL)));
    // Without this, the comparison above would also pass if both lists were empty.
    EXPECT_FALSE(player.PlayingPositions()->empty());
    EXPECT_EQ(player.SpecialAbilities(), nullptr);
    EXPECT_EQ(player.StoredSkillTierValues(), document->Skills->SkillTiers);
    // Time on the bench is left out of the total: 30.25 + 50 = 80.25, although the 10 minutes
    // there do stay in the map below.
    EXPECT_FLOAT_EQ(player.TotalMatchTime(), 80.25f);
    EXPECT_THAT(*player.FormationSlotTime(),
                ElementsAre(Pair(FormationSlot::BENCH, 10.0f), Pair(FormationSlot::CENTER_FORWARD_CENTER, 30.25f),
                            Pair(FormationSlot::RIGHT_MIDFIELDER, 50.0f)));
    // Every position's base is the empty average.
    EXPECT_DOUBLE_EQ(player.AverageSkill().UnconvertedSkillAverage(), 0);
    // A skill of 0 still reaches a tier, because bronze starts at 0.
    EXPECT_EQ(player.SkillTier().BorderColor(), "bronze");
}

TEST_F(LivePlayerFromReportTest, AbsentPartsAndRecords) {
    // Missing records are treated as a match without events: the counters are 0, the slot is NONE,
    // the time map is empty but not null, and the rating of 0 gives "poor".
    ProcessedMatchReportPlayer bare;  // no id, no records
    const LivePlayerDataContainer player(config, bare, response);
    EXPECT_TRUE(player.GUID().empty());
    EXPECT_EQ(player.TeamFormationSlot(), FormationSlot::NONE);
    EXPECT_EQ(player.Shots(), 0);
    EXPECT_THAT(*player.FormationSlotTime(), ElementsAre());
    EXPECT_EQ(player.RatingColor(), "poor");

    // The report may lack its parts, but the response and the config document are required, and a
    // null in either place throws before a player exists.
    EXPECT_THROW(LivePlayerDataContainer(config, bare, nullptr), platform::errors::ArgumentNullError);
    EXPECT_THROW(LivePlayerDataContainer(LivePlayerDataContainer::PlayerConfigRecord{nullptr}, bare, response),
                 platform::errors::ArgumentNullError);
    // A document without a rating history is a different kind of error from a missing argument.
    // This comes last because it changes the document that config shares.
    document->RatingHistory.reset();
    EXPECT_THROW(LivePlayerDataContainer(config, bare, response), platform::errors::InvalidOperationError);
}

// ---------------------------------------------------------------------------
// Copies.

TEST(LivePlayerCopyTest, CopyWithAndWithoutReset) {
    LivePlayerDataContainer player = PlayerWithBase(60 * 200, FormationSlot::CENTER_FORWARD_CENTER);
    player.SetGUID("p1");
    player.SetEnergy(80);
    player.SetRatingColor("good");
    // Replaces the map that came with the slot, giving the copy two entries with time, of which
    // only one belongs to the current slot.
    player.SetFormationSlotTime(std::make_shared<const std::map<FormationSlot, float>>(
        std::map<FormationSlot, float>{{FormationSlot::BENCH, 10}, {FormationSlot::CENTER_FORWARD_CENTER, 35}}));
    player.SetSwappedIn(true);
    player.SetYellowCard(true);
    player.SetGoals(2);
    player.SetSaves(1);
    player.SetTotalMatchTime(35);
    // Raises the skill to 60 + 5 = 65, a value that tells a copy with the bonus from one without
    // it.
    player.AddMatchCardEffect(Card(MatchCardType::BRICK_WALL, 5));
    // The card bonus goes with a plain copy.
    EXPECT_DOUBLE_EQ(LivePlayerDataContainer(player, false).AverageSkill().UnconvertedSkillAverage(), 65);
    // Added only after the check for 65, because a heavy injury brings the skill to 0 and would
    // hide the bonus.
    player.AddInjury(true);

    const LivePlayerDataContainer kept(player, false);
    EXPECT_EQ(kept.GUID(), "p1");
    EXPECT_TRUE(kept.SwappedIn() && kept.YellowCard() && kept.HeavyInjury());
    EXPECT_EQ(kept.Goals(), 2);
    EXPECT_EQ(kept.Saves(), 1);
    EXPECT_EQ(kept.TotalMatchTime(), 35.0f);
    EXPECT_THAT(*kept.FormationSlotTime(),
                ElementsAre(Pair(FormationSlot::BENCH, 10.0f), Pair(FormationSlot::CENTER_FORWARD_CENTER, 35.0f)));
    // The same list, not an equal one: a plain copy shares it, which holds up because AddInjury
    // makes a new array instead of changing the old one.
    EXPECT_EQ(kept.StatusEffects(), player.StatusEffects());

    const LivePlayerDataContainer reset(player, true);
    EXPECT_EQ(reset.GUID(), "p1");
    // A reset clears what belongs to one match. Identity, energy, rating colour and the current
    // slot are not part of that and stay.
    EXPECT_EQ(reset.Energy(), 80);
    EXPECT_EQ(reset.RatingColor(), "good");
    EXPECT_EQ(reset.TeamFormationSlot(), FormationSlot::CENTER_FORWARD_CENTER);
    // The injury stays as a status; the heavy flag and the match so far go.
    EXPECT_TRUE(reset.IsInjured());
    EXPECT_FALSE(reset.HeavyInjury());
    EXPECT_FALSE(reset.SwappedIn() || reset.YellowCard());
    EXPECT_EQ(reset.Goals() + reset.Saves(), 0);
    EXPECT_EQ(reset.TotalMatchTime(), 0.0f);
    // The map is started afresh for the current slot alone: the bench entry is dropped and the 35
    // goes back to 0.
    EXPECT_THAT(*reset.FormationSlotTime(), ElementsAre(Pair(FormationSlot::CENTER_FORWARD_CENTER, 0.0f)));
    // The card bonus is gone too (the light injury halves the base alone).
    EXPECT_DOUBLE_EQ(reset.AverageSkill().UnconvertedSkillAverage(), 30);
    // The plain copy kept the heavy flag, so its skill is 0, where the reset copy has only the
    // light effect.
    EXPECT_DOUBLE_EQ(kept.AverageSkill().UnconvertedSkillAverage(), 0);
}

}  // namespace
}  // namespace client_data::match::live
