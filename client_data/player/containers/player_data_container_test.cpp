// The player record and the analysis states over the kit's player document:
// one-skill profiles make each position's average one chosen skill, so the
// records below set the averages they test directly.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/player/containers/analysis_state.h"
#include "client_data/player/containers/player_data_container.h"
#include "network/core/time/server_time.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_records.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/time/civil_time.h"

namespace client_data::player::containers {
namespace {

using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using ::testing::ElementsAre;
using test_kit::player_data::ClaimedSlot;
using test_kit::player_data::UnclaimedSlot;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using Loan = transfer::loans::PlayerLoanDataContainer;


// Averages by position: CENTER_FORWARD 70, CAM 65, SIDE_AM 62, CM (the main
// position) 61, SIDE_MIDFIELDER 64, the rest 40.
constexpr std::array<double, 10> AVERAGES{70, 65, 62, 61, 64, 40, 40, 40, 40, 40};

// Gives each test a signed-in team, a document, a league and a stopped clock. A test adjusts the
// record from Record and then passes it to Build, because most values are read out of the record
// during construction.
class PlayerDataContainerTest : public ::testing::Test {
protected:
    // The same id as Record's default owner, so a record made without arguments belongs to the
    // signed-in team.
    void SetUp() override { callbacks::MyIdentifier::Set("me"); }
    void TearDown() override {
        // The signed-in id and the server offset are process-wide, so both are put back here to
        // keep one test's values from reaching the next.
        callbacks::MyIdentifier::Clear();
        ServerTime::SetServerOffset(TimeSpan::Zero());
    }

    // Passing std::nullopt makes a player without an owner. GiveSkills sets the skills so that the
    // position averages are those listed in AVERAGES.
    std::shared_ptr<PlayerResponse> Record(std::optional<std::string> owner = "me") {
        auto record = test_kit::player_data::Player("p1", std::move(owner), "Ann", "Lee");
        test_kit::player_data::GiveSkills(*record, AVERAGES);
        return record;
    }
    // Fixes the scout flag to false; tests that need the flag or another document call the
    // constructor directly.
    PlayerDataContainer Build(const std::shared_ptr<PlayerResponse>& record, float energy = 0.5f, Loan loan = {}) {
        return PlayerDataContainer(configs, record, energy, false, std::move(loan));
    }

    // In order: the translations, the player document and the league. The one translation is the
    // name checked in the trait test, and the league's season of 14 days is the factor in the
    // seasonal salary.
    PlayerContainerConfigs configs{test_kit::player_data::TranslationMap({{"trait/2/name", "Salary"}}),
                                   test_kit::player_data::ContainerPlayerConfig(),
                                   test_kit::player_data::FortnightLeague()};
    // Declared before the override that is built from it, so it is also destroyed after it.
    platform::time::ManualClock clock{test_kit::time::Utc(2024, 3, 1, 10, 0, 0)};
    platform::time::ScopedClockOverride clockOverride{clock};
};

// Sets the two numbers the lifetime average is made of: 4 games with a sum of 25 average 6.25.
// Zero games have no average and are rated 0.
std::shared_ptr<::Message::Services::Player::PlayerRecords> Games(std::uint32_t games, double ratingSum) {
    auto records = ::Message::Services::Player::PlayerRecords::Create();
    records->GamesActiveIn = games;
    records->RatingSum = ratingSum;
    return records;
}

// ---------------------------------------------------------------------------
// Identity, condition and rating.

TEST_F(PlayerDataContainerTest, EnergyAndMoraleAsWholePercentagesHalfToEven) {
    // The first two rows sit on ties, where half to even goes both ways: 74.5 falls to 74 and 75.5
    // rises to 76, and for morale 12.5 falls to 12 and 13.5 rises to 14. The last row covers both
    // ends of the range.
    const struct {
        float energy;
        double morale;
        std::int32_t energyPercent, moralePercent;
    } rows[] = {{0.745f, 0.125, 74, 12}, {0.755f, 0.135, 76, 14}, {1.0f, 0.0, 100, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.energy);
        auto record = Record();
        record->Energy = 0.1;  // the argument counts, not the stored energy
        record->Morale = row.morale;
        const auto player = Build(record, row.energy);
        EXPECT_EQ(player.Energy(), row.energyPercent);
        EXPECT_EQ(player.Morale(), row.moralePercent);
    }
}

TEST_F(PlayerDataContainerTest, RatingToOnePlaceAndItsTierColour) {
    // The quarters are exact in binary, so 6.25, 6.75 and 7.25 are true ties when rounded to one
    // place. The rows around 7 separate the two results: 349 / 50 = 6.98 displays as 7.0 yet is
    // still "poor", while exactly 7.0 is "good".
    const struct {
        const char* name;
        std::shared_ptr<::Message::Services::Player::PlayerRecords> records;
        float rating;
        std::optional<std::string> color;
    } rows[] = {
        {"no games", Games(0, 0), 0.0f, "unrated"},
        {"no records", nullptr, 0.0f, "unrated"},
        {"6.25", Games(4, 25), 6.2f, "poor"},
        {"6.75", Games(4, 27), 6.8f, "poor"},
        {"6.98 shows 7.0 but takes the tier of the unrounded average", Games(50, 349), 7.0f, "poor"},
        {"7.25", Games(4, 29), 7.2f, "good"},
        {"7.0 takes the tier at 7", Games(4, 28), 7.0f, "good"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto record = Record();
        record->Records = row.records;
        const auto player = Build(record);
        EXPECT_FLOAT_EQ(player.Rating(), row.rating);
        EXPECT_EQ(player.RatingColor(), row.color);
    }
    auto record = Record();
    record->Records = Games(2, 2);  // 1.0: below every tier but 0
    auto document = std::make_shared<::Config::PlayerConfig>(*configs.Value2());
    document->RatingHistory = std::make_shared<::Config::PlayerRatingHistoryValues>(*document->RatingHistory);
    // With the last tier gone an average of 1.0 reaches no tier, so the colour is absent and not
    // some fallback value.
    document->RatingHistory->Tiers->pop_back();
    // Built directly, because Build would use the fixture's document and not the shortened one.
    const PlayerDataContainer noTier(PlayerContainerConfigs(configs.Value1(), document, configs.Value3()), record, 0.5f,
                                     false, {});
    EXPECT_EQ(noTier.RatingColor(), std::nullopt);
}

TEST_F(PlayerDataContainerTest, FieldsFromTheRecordAndTheArguments) {
    auto record = Record();
    record->JerseyNumber = 9;
    record->Age = 23;
    record->Height = 1.85;
    // Over the league's 14 days this makes the expected seasonal salary 100 * 14 = 1400.
    record->DailySalary = 100;
    record->PlayerValue = 5000;
    record->MatchesLeft = 3;
    // The two external fields feed different flags: the id makes the player external, and the
    // reference makes it wait for conversion.
    record->ExternalId = "x1";
    record->ExternalRef = "ref";
    record->EventPlayerDefinitionId = "ev";
    record->FormationSlot = FormationSlot::CENTER_FORWARD_CENTER;
    // The arguments are a count and a value, so the list holds one entry, the captaincy.
    record->SpecialFormationSlots = std::make_shared<std::vector<SpecialFormationSlot>>(1, SpecialFormationSlot::TEAM_CAPTAIN);
    // One claimed slot and two unclaimed ones whose required skills lie on either side of the
    // boundary: the main position's average is 61, so 61 is met and 62 is not.
    record->SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>>>(
        std::vector{ClaimedSlot(SpecialAbilityType::AMBIDEXTROUS, "both", 0), UnclaimedSlot(61), UnclaimedSlot(62)});

    // Calls the constructor directly to pass true for the scout flag.
    const PlayerDataContainer player(configs, record, 0.5f, true, {});
    EXPECT_EQ(player.GUID(), "p1");
    EXPECT_EQ(player.ScoutReservationId(), player.GUID());
    EXPECT_EQ(player.OwnerGUID(), "me");
    EXPECT_EQ(player.JerseyNumber(), 9);
    EXPECT_EQ(player.Age(), 23);
    EXPECT_FLOAT_EQ(player.Height(), 1.85f);
    EXPECT_EQ(player.CurrentSeasonalSalary(), 1400);
    EXPECT_EQ(player.CurrentValue(), 5000);
    EXPECT_EQ(player.MatchesLeft(), 3);
    EXPECT_TRUE(player.IsExternalPlayer());
    EXPECT_TRUE(player.WaitingForConversion());
    EXPECT_TRUE(player.IsEventPlayer());
    EXPECT_TRUE(player.HasScoutReservation());
    EXPECT_TRUE(player.IsCaptain());
    EXPECT_FALSE(player.HasRatingHistory());
    // Follows from the main position, a central midfielder, although the player is lined up at
    // centre forward.
    EXPECT_EQ(player.PreferredRole(), Role::MIDFIELDER);
    EXPECT_EQ(player.AverageSkill().AchievedSkill(), 61);
    EXPECT_EQ(player.SkillTier().BorderColor(), "silver");

    // Collects both properties slot by slot, so that one comparison checks order, numbering and
    // claimability. The claimed slot also answers false for claimable.
    std::vector<std::int32_t> slots;
    std::vector<bool> claimable;
    for (const auto& slot : *player.SpecialAbilities()) {
        slots.push_back(slot.SlotIndex());
        claimable.push_back(slot.UnclaimedData().Claimable());
    }
    EXPECT_THAT(slots, ElementsAre(0, 1, 2));
    EXPECT_THAT(claimable, ElementsAre(false, true, false)) << "the whole main-position average, 61, is the skill";

    const PlayerDataContainer copy = player;
    // Compares shared pointers, so it holds when both players point at the same list and would
    // fail for an equal but separate one.
    EXPECT_EQ(copy.SpecialAbilities(), player.SpecialAbilities()) << "copies share their lists";
    EXPECT_EQ(copy.PlayerTraits(), player.PlayerTraits());
}

TEST_F(PlayerDataContainerTest, PotentialFromTheMainPositionsMaxima) {
    auto record = Record();
    record->Skills->at(3)->Maximum = 70;  // FINISHING, the CM profile's skill
    record->Skills->at(3)->MaximumKnown = true;
    // A known maximum leaves nothing uncertain, so both ends of the range equal it.
    EXPECT_EQ(Build(record).PotentialSkill().Min().Potential(), 70);
    EXPECT_EQ(Build(record).PotentialSkill().Max().Potential(), 70);
    record->Skills->at(3)->MaximumKnown = false;
    // With the maximum unknown the range runs from the current value to the top of the scale. The
    // fraction makes the rounding visible: 60.2 becomes 61, where truncation would give 60.
    record->Skills->at(3)->Value = 60.2;
    EXPECT_EQ(Build(record).PotentialSkill().Min().Potential(), 61) << "the value rounded up";
    EXPECT_EQ(Build(record).PotentialSkill().Max().Potential(), 99) << "the scale's top";
    EXPECT_TRUE(Build(record).PotentialSkill().Max().Show());
}

// ---------------------------------------------------------------------------
// Position averages.

TEST_F(PlayerDataContainerTest, AveragesAtSlotsWithTheWrongSidePenalty) {
    // The penalty is 5, as the paying rows show: the side midfielder's 64 becomes 59 and the
    // attacking side midfielder's 62 becomes 57. Both results also fall from silver to bronze, so
    // the tier is seen to use the reduced average. DEFAULT as a preference has neither foot and
    // pays even on the left.
    const struct {
        const char* name;
        SidePreference side;
        FormationSlot slot;
        double average;
        const char* tier;
    } rows[] = {
        {"bench: the main position", SidePreference::RIGHT, FormationSlot::BENCH, 61, "silver"},
        {"out of the line-up", SidePreference::RIGHT, FormationSlot::NONE, 61, "silver"},
        {"a central slot", SidePreference::LEFT, FormationSlot::CENTER_FORWARD_CENTER, 70, "silver"},
        {"left foot on the right side pays", SidePreference::LEFT, FormationSlot::RIGHT_MIDFIELDER, 59, "bronze"},
        {"left foot on the left side", SidePreference::LEFT, FormationSlot::LEFT_MIDFIELDER, 64, "silver"},
        {"both feet never pay", SidePreference::BOTH, FormationSlot::RIGHT_MIDFIELDER, 64, "silver"},
        {"no side pays everywhere", SidePreference::DEFAULT, FormationSlot::LEFT_ATTACKING_MIDFIELDER, 57, "bronze"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto record = Record();
        record->PreferredSide = row.side;
        // The assigned slot is set to the slot under test, so the assigned-slot methods must agree
        // with those that take a slot.
        record->FormationSlot = row.slot;
        const auto player = Build(record);
        // Compares the unconverted average, which would reveal a small deviation that a
        // whole-number skill could hide.
        EXPECT_DOUBLE_EQ(player.GetAverageSkillAtSlot(row.slot).UnconvertedSkillAverage(), row.average);
        EXPECT_DOUBLE_EQ(player.AverageSkillAtAssignedSlot().UnconvertedSkillAverage(), row.average);
        EXPECT_EQ(player.GetSkillTierAtSlot(row.slot).BorderColor(), row.tier);
        EXPECT_EQ(player.SkillTierAtAssignedSlot().BorderColor(), row.tier);
    }
}

TEST_F(PlayerDataContainerTest, TheSettersReplaceTheFunctionAndTheTiers) {
    auto player = Build(Record());
    // Copied before the replacement, so the last check can show that the copy does not depend on
    // what the player holds later.
    const auto original = player.AverageSkillFromSidedPlayingPositionFunction();
    player.SetAverageSkillFromSidedPlayingPositionFunction([](SidedPlayingPosition) { return AverageSkillDataContainer(85.0); });
    EXPECT_EQ(player.GetAverageSkillAtSlot(FormationSlot::BENCH).AchievedSkill(), 85);
    // The tier follows the replaced function too, because it is looked up from the slot's average:
    // 85 is gold where the original 61 was silver.
    EXPECT_EQ(player.GetSkillTierAtSlot(FormationSlot::BENCH).BorderColor(), "gold");
    player.SetStoredSkillTierValues(nullptr);
    // Without tiers there is no colour to give, and the lookup returns none instead of failing.
    EXPECT_EQ(player.GetSkillTierAtSlot(FormationSlot::BENCH).BorderColor(), std::nullopt);
    EXPECT_EQ(original(SidedPlayingPosition::CENTER_FORWARD).AchievedSkill(), 70) << "a copied function keeps its record";
}

// ---------------------------------------------------------------------------
// Contract, loan, ownership.

TEST_F(PlayerDataContainerTest, ContractLoanAndOwnershipDecideCanTransfer) {
    ::Message::Services::Club::PlayerTransferLoanResponse running;
    running.Identifier = "l1";
    // SIGNED counts as an active loan and EXPIRED does not; the two loans differ in nothing else.
    running.State = transfer::loans::TransferLoanState::SIGNED;
    ::Message::Services::Club::PlayerTransferLoanResponse ended = running;
    ended.State = transfer::loans::TransferLoanState::EXPIRED;
    // Builds a contract from the three fields that matter here: the type decides academy, the
    // auction id decides listed, and the loan id is kept as the player's.
    const auto contract = [](ContractType type, std::optional<std::string> auction, std::optional<std::string> loan) {
        auto made = std::make_shared<::Message::Services::Player::PlayerContract>();
        made->ContractType = type;
        made->TransferAuction = std::move(auction);
        made->TransferLoan = std::move(loan);
        return made;
    };
    // Each refusing row has one reason to refuse, so a dropped condition in CanTransfer makes a
    // row fail. The first row has a running loan but no contract to carry its id, so the loan
    // isn't active. The second shows that empty ids read as absent ones. An ended loan keeps its
    // id but no longer blocks a transfer.
    const struct {
        const char* name;
        std::optional<std::string> owner;
        std::shared_ptr<::Message::Services::Player::PlayerContract> contract;
        Loan loan;
        bool listed, academy, activeLoan, canTransfer;
        std::string loanId;
    } rows[] = {
        {"no contract", "me", nullptr, Loan(running), false, false, false, true, ""},
        {"plain contract", "me", contract(ContractType::PAID, "", ""), Loan(), false, false, false, true, ""},
        {"listed", "me", contract(ContractType::PAID, "a1", std::nullopt), Loan(), true, false, false, false, ""},
        {"loaned out", "me", contract(ContractType::PAID, std::nullopt, "l1"), Loan(running), false, false, true, false, "l1"},
        {"an ended loan", "me", contract(ContractType::PAID, std::nullopt, "l1"), Loan(ended), false, false, false, true, "l1"},
        {"academy", "me", contract(ContractType::JUNIOR, std::nullopt, std::nullopt), Loan(), false, true, false, false, ""},
        {"another team's", "them", nullptr, Loan(), false, false, false, false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto record = Record(row.owner);
        record->Contract = row.contract;
        const auto player = Build(record, 0.5f, row.loan);
        EXPECT_EQ(player.IsListed(), row.listed);
        EXPECT_EQ(player.IsAcademyPlayer(), row.academy);
        EXPECT_EQ(player.HasActiveLoan(), row.activeLoan);
        EXPECT_EQ(player.LoanGUID(), row.loanId);
        EXPECT_EQ(player.CanTransfer(), row.canTransfer);
        // Ownership alone decides this flag, so it stays true for listed, loaned and academy
        // players that can't be transferred.
        EXPECT_EQ(player.IsMyPlayer(), row.owner == "me");
    }
}

TEST_F(PlayerDataContainerTest, CanTransferReadsTheSignedInIdAtCallTimeIsMyPlayerDoesNot) {
    const auto mine = Build(Record("me"));
    const auto theirs = Build(Record("other"));
    // Switches teams after both players are built. Their stored flags must stay as they were,
    // while CanTransfer must swap its answers.
    callbacks::MyIdentifier::Set("other");
    EXPECT_TRUE(mine.IsMyPlayer());
    EXPECT_FALSE(mine.CanTransfer());
    EXPECT_FALSE(theirs.IsMyPlayer());
    EXPECT_TRUE(theirs.CanTransfer());
    callbacks::MyIdentifier::Clear();
    // With nobody signed in no id can match, so a player that was transferable a moment ago no
    // longer is.
    EXPECT_FALSE(theirs.CanTransfer());
    // Owner and signed-in id are both absent here and would compare equal; the expected false
    // depends on the explicit test for a signed-in id.
    EXPECT_FALSE(Build(Record(std::nullopt)).IsMyPlayer()) << "nobody signed in owns no player";
}

// ---------------------------------------------------------------------------
// Status effects, traits and failures.

TEST_F(PlayerDataContainerTest, StatusEffectsKeepTheFirstOfEachKindOnTheDeviceClock) {
    // Puts the server three hours ahead of the device, so a converted end time is three hours
    // earlier than the one in the record.
    ServerTime::SetServerOffset(TimeSpan::FromHours(3));
    const DateTime end = test_kit::time::Utc(2024, 3, 5, 12, 0, 0);
    const auto effect = [](PlayerStatusEffect type, DateTime endTime) {
        auto made = std::make_shared<StatusEffectData>();
        made->Type = type;
        made->EndTime = endTime;
        return made;
    };
    auto record = Record();
    EXPECT_FALSE(Build(record).IsInjured());
    // The default record is typed INJURED although the player is fit, so only IsInjured tells the
    // two cases apart; the end time is the minimum.
    EXPECT_EQ(Build(record).Injury().StatusEffectType(), PlayerStatusEffect::INJURED);
    EXPECT_EQ(Build(record).Injury().Duration(), DateTime::MinValue());

    record->StatusEffects->push_back(effect(PlayerStatusEffect::HOT, end));
    record->StatusEffects->push_back(effect(PlayerStatusEffect::INJURED, end));
    // A second injury ending two days later, so the end time reveals which of the two was kept.
    record->StatusEffects->push_back(effect(PlayerStatusEffect::INJURED, end + TimeSpan::FromDays(2)));
    const auto player = Build(record);
    EXPECT_TRUE(player.IsInjured());
    // Three effects of two kinds leave two entries.
    EXPECT_EQ(player.StatusEffects()->size(), 2u);
    EXPECT_EQ(player.Injury().Duration(), end - TimeSpan::FromHours(3)) << "the first, converted to the device clock";

    const auto many = StatusEffectDataContainer::CreateMany(record->StatusEffects);
    // The conversion itself keeps repeats; dropping them is done by the player's constructor when
    // it fills its map.
    ASSERT_EQ(many.size(), 3u);
    EXPECT_EQ(many[2].Duration(), end + TimeSpan::FromDays(2) - TimeSpan::FromHours(3));
    EXPECT_TRUE(StatusEffectDataContainer::CreateMany(nullptr).empty());
    // The constructor taking a type and a time stores the time unchanged, even though the
    // three-hour offset is still in force.
    EXPECT_EQ(StatusEffectDataContainer(PlayerStatusEffect::COLD, end).Duration(), end);
}

TEST_F(PlayerDataContainerTest, TraitsAreTheOrderedTypesAtThePlayersLevels) {
    auto record = Record();
    // The one trait the player holds; the other configured types must still appear, at level 0.
    auto held = std::make_shared<::Message::Services::Player::PlayerTraitLevel>();
    held->TraitType = PlayerTraitType::MATCH_PERFORMANCE;
    held->TraitLevel = 1;
    record->PlayerTraits->push_back(held);
    record->Analysis = std::make_shared<::Message::Services::Player::AnalysisData>();
    record->Analysis->Progress = std::make_shared<::Message::Services::Player::AnalysisProgressData>();
    // The first analysis step is under way and ends in an hour, which gives the traits revealed by
    // that step a state different from the others.
    record->Analysis->Progress->TargetStage = 1;
    record->Analysis->Progress->End = ServerTime::UtcNow() + TimeSpan::FromHours(1);

    const auto player = Build(record);
    // Split into three lists so that a failure shows whether order, level or state is wrong.
    std::vector<PlayerTraitType> types;
    std::vector<std::int32_t> levels;
    std::vector<AnalysisState> states;
    for (const auto& trait : *player.PlayerTraits()) {
        types.push_back(trait.TraitType());
        levels.push_back(trait.TraitLevel());
        states.push_back(trait.GetAnalysisState());
    }
    // Configured display order, not the record's: the only held trait comes last.
    EXPECT_THAT(types, ElementsAre(PlayerTraitType::SALARY, PlayerTraitType::PSYCHE, PlayerTraitType::MATCH_PERFORMANCE));
    EXPECT_THAT(levels, ElementsAre(0, 0, 1));
    // A trait takes the state of the step that reveals it. The first two belong to the running
    // step and the third to one that has not begun.
    EXPECT_THAT(states, ElementsAre(AnalysisState::IN_PROGRESS, AnalysisState::IN_PROGRESS, AnalysisState::NOT_STARTED));
    // The name comes from the fixture's single translation entry.
    EXPECT_EQ(player.PlayerTraits()->front().CategoryName(), "Salary");
}

TEST_F(PlayerDataContainerTest, ARecordWithoutItsListsFailsConstruction) {
    const struct {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers and the table
        // needs no std::function.
        void (*clear)(PlayerResponse&);
    } rows[] = {
        {"skills", [](PlayerResponse& r) { r.Skills = nullptr; }},
        {"traits", [](PlayerResponse& r) { r.PlayerTraits = nullptr; }},
        {"status effects", [](PlayerResponse& r) { r.StatusEffects = nullptr; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto record = Record();
        row.clear(*record);
        // Clearing one list per row shows that each check works by itself.
        EXPECT_THROW(Build(record), platform::errors::ArgumentError);
    }
    auto document = std::make_shared<::Config::PlayerConfig>(*configs.Value2());
    // Removes the section from a copied document, so the fixture's own configuration keeps it. A
    // gap in the configuration raises a different error type from a gap in the record.
    document->RatingHistory = nullptr;
    EXPECT_THROW(PlayerDataContainer(PlayerContainerConfigs(configs.Value1(), document, configs.Value3()), Record(), 0.5f,
                                     false, {}),
                 platform::errors::InvalidOperationError);
}

TEST_F(PlayerDataContainerTest, EveryMemberReadsThroughTheInterface) {
    auto record = Record();
    record->Nationality = ::Enum::Services::Player::Nationality::FRANCE;
    record->Morale = 0.3;
    // An average of 29 / 4 = 7.25, shown as 7.2 and above the tier boundary at 7.
    record->Records = Games(4, 29);
    record->JerseyNumber = 7;
    record->ExternalId = "x";
    record->ExternalImage = "img";
    record->ExternalCollection = "col";
    record->FormationSlot = FormationSlot::RIGHT_MIDFIELDER;
    record->PreferredSide = SidePreference::LEFT;
    record->Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
    record->Contract->ContractType = ContractType::JUNIOR;
    record->Contract->TransferAuction = "a";
    // A default effect is enough to make the player injured, because the check looks at the kind
    // and not at the end time.
    record->StatusEffects->push_back(std::make_shared<StatusEffectData>());
    const auto built = Build(record, 0.9f);
    // Reading through the base reference makes each call below go through virtual dispatch. The
    // object is held in a named variable so that it outlives the reference.
    const IPlayerData& player = built;

    EXPECT_EQ(player.GUID(), "p1");
    EXPECT_EQ(player.FirstName(), "Ann");
    EXPECT_EQ(player.LastName(), "Lee");
    EXPECT_EQ(player.GetNationality(), ::Enum::Services::Player::Nationality::FRANCE);
    EXPECT_EQ(player.Energy(), 90);
    EXPECT_EQ(player.Morale(), 30);
    EXPECT_FLOAT_EQ(player.Rating(), 7.2f);
    EXPECT_EQ(player.RatingColor(), "good");
    EXPECT_EQ(player.JerseyNumber(), 7);
    EXPECT_TRUE(player.IsAcademyPlayer());
    EXPECT_TRUE(player.IsInjured());
    EXPECT_TRUE(player.IsListed());
    EXPECT_TRUE(player.IsExternalPlayer());
    EXPECT_EQ(player.ExternalId(), "x");
    EXPECT_EQ(player.ExternalImage(), "img");
    EXPECT_EQ(player.ExternalCollection(), "col");
    // The pointers are asserted first, since the checks after them dereference the list and read
    // its front.
    ASSERT_NE(player.PlayingPositions(), nullptr);
    ASSERT_NE(player.SuboptimalPlayingPositions(), nullptr);
    ASSERT_FALSE(player.PlayingPositions()->empty());
    EXPECT_EQ(player.PlayingPositions()->front(), SidedPlayingPosition::CENTER_MIDFIELDER) << "the main position first";
    EXPECT_EQ(player.TeamFormationSlot(), FormationSlot::RIGHT_MIDFIELDER);
    EXPECT_EQ(player.AverageSkill().AchievedSkill(), 61);
    EXPECT_EQ(player.SkillTier().BorderColor(), "silver");
    // The left-footed player stands on the right, so the side midfielder's 64 loses the penalty of
    // 5, while the main average above stays at 61.
    EXPECT_EQ(player.GetAverageSkillAtSlot(FormationSlot::RIGHT_MIDFIELDER).AchievedSkill(), 59);
    EXPECT_EQ(player.GetSkillTierAtSlot(FormationSlot::RIGHT_MIDFIELDER).BorderColor(), "bronze");
}

// ---------------------------------------------------------------------------
// Analysis states.

TEST(AnalysisStatesTest, StepsAndTheOverallState) {
    // These tests have no fixture, so the clock is stopped here; otherwise the row that ends
    // exactly now would depend on how fast the test runs.
    platform::time::ManualClock clock{test_kit::time::Utc(2024, 3, 1, 10, 0, 0)};
    platform::time::ScopedClockOverride clockOverride{clock};
    ServerTime::SetServerOffset(TimeSpan::FromHours(3));
    const std::shared_ptr<const ::Config::PlayerConfig> config = test_kit::player_data::ContainerPlayerConfig();
    // The end is set relative to server time, the clock the states are judged by. The stage counts
    // from one, so stage 3 is the third entry of the states.
    const auto progress = [](std::uint32_t stage, TimeSpan fromNow) {
        auto made = std::make_shared<::Message::Services::Player::AnalysisProgressData>();
        made->TargetStage = stage;
        made->End = ServerTime::UtcNow() + fromNow;
        return made;
    };
    using S = AnalysisState;
    // The index is the number of steps already finished: 2 gives two CLAIMED entries, and 4
    // finishes them all. Progress changes just the step it targets, and the overall state follows
    // that step. The last row fixes the boundary: an end equal to the current time is already
    // claimable.
    const struct {
        const char* name;
        std::int32_t index;
        std::shared_ptr<::Message::Services::Player::AnalysisProgressData> progress;
        S overall;
        AnalysisStates states;
    } rows[] = {
        {"index 2, no progress", 2, nullptr, S::NOT_STARTED, {S::CLAIMED, S::CLAIMED, S::NOT_STARTED, S::NOT_STARTED}},
        {"index 4", 4, nullptr, S::CLAIMED, {S::CLAIMED, S::CLAIMED, S::CLAIMED, S::CLAIMED}},
        {"stage 3 ending in an hour", 2, progress(3, TimeSpan::FromHours(1)), S::IN_PROGRESS,
         {S::CLAIMED, S::CLAIMED, S::IN_PROGRESS, S::NOT_STARTED}},
        // Two hours ahead of the device clock, one hour behind the server's.
        {"stage 3 after its end on the server clock", 2, progress(3, -TimeSpan::FromHours(1)), S::CLAIMABLE,
         {S::CLAIMED, S::CLAIMED, S::CLAIMABLE, S::NOT_STARTED}},
        {"stage 3 ending now", 2, progress(3, TimeSpan::Zero()), S::CLAIMABLE,
         {S::CLAIMED, S::CLAIMED, S::CLAIMABLE, S::NOT_STARTED}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [overall, states] = GetAnalysisStates(config, row.index, row.progress);
        EXPECT_EQ(overall, row.overall);
        EXPECT_EQ(states, row.states);
    }
    // The document has four steps, so valid stages run from 1 to 4, and these are the nearest
    // values outside on both sides.
    for (const std::uint32_t stage : {0u, 5u}) {
        SCOPED_TRACE(stage);
        EXPECT_THROW(GetAnalysisStates(config, 2, progress(stage, TimeSpan::FromHours(1))),
                     platform::errors::ArgumentOutOfRangeError);
    }
    // Copies the document and its skill section before replacing the analysis, so the shared
    // configuration used above keeps its steps. With no steps at all, index 0 must report not
    // started and not treat an empty list as finished.
    auto noSteps = std::make_shared<::Config::PlayerConfig>(*config);
    noSteps->Skills = std::make_shared<::Config::SkillValues>(*config->Skills);
    noSteps->Skills->Analysis = std::make_shared<::Config::AnalysisValues>();
    EXPECT_EQ(GetAnalysisStates(std::shared_ptr<const ::Config::PlayerConfig>(noSteps), 0, nullptr).first, S::NOT_STARTED);
    // The offset is process-wide and there is no TearDown here to reset it.
    ServerTime::SetServerOffset(TimeSpan::Zero());
}

}  // namespace
}  // namespace client_data::player::containers
