// The card rules: the pack player's skill over its sources, range, minimum and
// cap; the roles and skill of training cards.

#include "network/message_rules/inventory_item/inventory_item_extensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/reflection/enum_desc.h"
#include "platform/errors/errors.h"
#include "platform/errors/library_errors.h"
#include "testing/logging/log_capture.h"
#include "testing/random/scripted_draws.h"
#include "testing/rules/rule_fixtures.h"

namespace Config::InventoryItemExtensions {
namespace {

using ::Enum::Services::InventoryItem::PackPlayerBaseSkillValueSource;
using ::Enum::Services::InventoryItem::TrainingCardType;
using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::Role;
using ::Enum::Services::Player::SkillType;
using ::Message::Services::InventoryItem::PackPlayerSkill;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::random::ScriptedDraws;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Source = PackPlayerBaseSkillValueSource;
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Stores min and max as given, without ordering them, so that a test can build a crossed range
// such as 20 to 10.
std::shared_ptr<const PackPlayerSkill> MakeSkill(Source source, std::int32_t min, std::int32_t max,
                                                 std::int32_t added) {
    auto skill = std::make_shared<PackPlayerSkill>();
    skill->BaseSkillValueSource = source;
    skill->BaseSkillRange = std::make_shared<::Message::Shared::RangeInt>();
    skill->BaseSkillRange->Min = min;
    skill->BaseSkillRange->Max = max;
    skill->AddedSkillValue = added;
    return skill;
}

// Takes the cap unsigned, as the document holds it, so a case can pass 4294967295 and see it read
// back as -1.
PackConfigRecord Pack(std::uint32_t cap) {
    auto pack = std::make_shared<::Config::PackConfig>();
    pack->Player = std::make_shared<::Config::PackPlayerValues>();
    pack->Player->MaxPackPlayerSkill = cap;
    return PackConfigRecord(std::shared_ptr<const ::Config::PackConfig>(pack));
}

// Repeats the wording of the warning in CalculateSkill; the two have to change together. Numbers
// come in as text, so that a sum such as 4294967294, too large for 32 bits, can be written out.
std::string CapWarning(const std::string& sum, const std::string& cap) {
    return "Unexpected skill sum " + sum + " is higher than configed max " + cap +
           " and will be clamped to it";
}

// The log capture is one shared instance, so it is cleared before each test; lines left by an
// earlier test would otherwise show up in Warnings().
class CalculateSkillTest : public ::testing::Test {
protected:
    CalculateSkillTest() { LogCapture::Instance().Clear(); }
    static std::vector<std::string> Warnings() {
        return LogCapture::Instance().At(LogLevel::WARNING);
    }
};

// One row of the table: the skill's source, range and added value, then the other arguments of
// CalculateSkill, then the outcome. An empty warning means that no warning may be logged, not that
// the warning is ignored.
struct SkillCase {
    const char* name;
    Source source;
    std::int32_t min, max, added;
    std::int32_t team, league, minimum;
    std::uint32_t cap;
    std::optional<std::int64_t> draw;  // the scripted draw of a NONE source
    std::int32_t expected;
    std::optional<std::string> warning;
};

TEST_F(CalculateSkillTest, Cases) {
    // In the first rows the inputs that the source should not read are 99, above the range's top
    // of 20. Reading the wrong one would give 20 plus the added value: the team skill row would
    // return 22 instead of 17. In the crossed rows Min is 20 and Max 10, and a base of 15 or 25 is
    // expected to clamp to 10.
    const SkillCase cases[] = {
        {"drawn base", Source::NONE, 10, 20, 0, 99, 99, 0, 100, 15, 15, {}},
        {"drawn from an empty range", Source::NONE, 10, 10, 0, 99, 99, 0, 100, {}, 10, {}},
        {"team skill", Source::TEAM_SKILL, 10, 20, 2, 15, 99, 0, 100, {}, 17, {}},
        {"league skill", Source::LEAGUE_EXPECTED_TEAM_SKILL, 10, 20, 2, 99, 14, 0, 100, {}, 16, {}},
        {"raised to the range", Source::TEAM_SKILL, 10, 20, 3, 5, 0, 0, 100, {}, 13, {}},
        {"lowered to the range", Source::TEAM_SKILL, 10, 20, 3, 25, 0, 0, 100, {}, 23, {}},
        {"range top itself", Source::TEAM_SKILL, 10, 20, 0, 20, 0, 0, 100, {}, 20, {}},
        {"crossed range, team", Source::TEAM_SKILL, 20, 10, 0, 15, 0, 0, 100, {}, 10, {}},
        {"crossed range, league",
         Source::LEAGUE_EXPECTED_TEAM_SKILL,
         20,
         10,
         1,
         0,
         25,
         0,
         100,
         {},
         11,
         {}},
        {"negative added value", Source::TEAM_SKILL, 10, 20, -5, 15, 0, 0, 100, {}, 10, {}},
        {"minimum replaces a smaller sum",
         Source::TEAM_SKILL,
         10,
         20,
         3,
         12,
         0,
         40,
         100,
         {},
         40,
         {}},
        {"minimum below the sum", Source::TEAM_SKILL, 10, 20, 3, 12, 0, 14, 100, {}, 15, {}},
        {"sum equal to the cap", Source::TEAM_SKILL, 10, 20, 3, 20, 0, 0, 23, {}, 23, {}},
        {"sum above the cap",
         Source::TEAM_SKILL,
         10,
         20,
         4,
         20,
         0,
         0,
         23,
         {},
         23,
         CapWarning("24", "23")},
        {"minimum above the cap",
         Source::TEAM_SKILL,
         10,
         20,
         0,
         12,
         0,
         50,
         40,
         {},
         40,
         CapWarning("50", "40")},
        {"cap of 0", Source::TEAM_SKILL, 0, 20, 5, 0, 0, 0, 0, {}, 0, CapWarning("5", "0")},
        {"cap of 0, sum 0", Source::TEAM_SKILL, 0, 20, 0, 0, 0, 0, 0, {}, 0, {}},
        {"cap of 0, negative sum",
         Source::TEAM_SKILL,
         -20,
         20,
         -3,
         -10,
         0,
         kIntMin,
         0,
         {},
         -13,
         {}},
        {"sum beyond 32 bits",
         Source::TEAM_SKILL,
         0,
         kIntMax,
         kIntMax,
         kIntMax,
         0,
         0,
         2147483647u,
         {},
         kIntMax,
         CapWarning("4294967294", "2147483647")},
        {"cap read as signed",
         Source::TEAM_SKILL,
         0,
         20,
         0,
         5,
         0,
         0,
         4294967295u,
         {},
         -1,
         CapWarning("5", "-1")},
        {"sum below 32 bits",
         Source::TEAM_SKILL,
         kIntMin,
         0,
         kIntMin,
         kIntMin,
         0,
         kIntMin,
         0,
         {},
         kIntMin,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture clears the log once per test, but this test runs the whole table, so each
        // row needs its own clearing.
        LogCapture::Instance().Clear();
        // Made anew for each row, so a draw left over from one row cannot serve the next.
        ScriptedDraws draws;
        // The row with the range 10 to 10 has the source NONE but scripts no draw, and still
        // expects 10.
        if (c.draw)
            draws.Ints({*c.draw});
        EXPECT_EQ(CalculateSkill(MakeSkill(c.source, c.min, c.max, c.added), Pack(c.cap), c.team,
                                 c.league, c.minimum),
                  c.expected);
        // Fails if a scripted draw was not consumed, which catches a NONE source that returned the
        // right number without drawing.
        EXPECT_TRUE(draws.Exhausted());
        if (c.warning) {
            // Matches the whole list, so a warning logged twice fails as well as a wrong text.
            EXPECT_THAT(Warnings(), ElementsAre(*c.warning));
        } else {
            EXPECT_THAT(Warnings(), IsEmpty());
        }
    }
}

// Checks both what is done with the drawn values and which bounds are asked for.
TEST_F(CalculateSkillTest, DrawsFromTheHalfOpenRange) {
    // The three draws are used in call order: 10 and 19, the lowest and highest values of the wide
    // range, then 10 for the narrow one.
    ScriptedDraws draws({}, {10, 19, 10});
    const auto wide = MakeSkill(Source::NONE, 10, 20, 1);
    EXPECT_EQ(CalculateSkill(wide, Pack(100), 0, 0, 0), 11);
    // The drawn 19 plus the added 1 gives 20. The sum may reach Max although the base cannot.
    EXPECT_EQ(CalculateSkill(wide, Pack(100), 0, 0, 0), 20);
    EXPECT_EQ(CalculateSkill(MakeSkill(Source::NONE, 10, 11, 0), Pack(100), 0, 0, 0), 10);
    // The upper bounds arrive as 20 and 11, exactly as configured. A 19 or 21 here would mean that
    // the bound had been adjusted on the way.
    EXPECT_THAT(draws.Ranges(), ElementsAre(std::pair<std::int64_t, std::int64_t>{10, 20},
                                            std::pair<std::int64_t, std::int64_t>{10, 20},
                                            std::pair<std::int64_t, std::int64_t>{10, 11}));
}

// Runs without scripted draws. If Max could be drawn, 11 would be as likely as 10 in each call,
// and 200 calls in a row without it would be practically impossible.
TEST_F(CalculateSkillTest, AOneWideRangeNeverYieldsItsTop) {
    const auto skill = MakeSkill(Source::NONE, 10, 11, 0);
    // ASSERT rather than EXPECT, so the loop stops at the first wrong value instead of reporting
    // up to 200 of them.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(CalculateSkill(skill, Pack(100), 0, 0, 0), 10);
}

// With a team or league source the same crossed range is clamped without an error; only the draw
// rejects it. The error comes before the sum is formed, so no cap warning can follow.
TEST_F(CalculateSkillTest, ADrawnBaseOverACrossedRangeFails) {
    EXPECT_THROW(CalculateSkill(MakeSkill(Source::NONE, 20, 10, 0), Pack(100), 15, 15, 0),
                 ::platform::errors::ArgumentOutOfRangeError);
    EXPECT_THAT(Warnings(), IsEmpty());
}

TEST_F(CalculateSkillTest, AnUnknownSourceIsNotImplementedAndLogsNothing) {
    // 3 is the number right after the known sources as far as the switch goes, -1 lies below them
    // and kIntMax is the far end.
    for (const std::int32_t value : {3, -1, kIntMax}) {
        SCOPED_TRACE(value);
        try {
            // The added 100 and the cap of 0 would trigger the cap warning if the switch let an
            // unknown source through, so the empty log below shows that the error came first.
            CalculateSkill(MakeSkill(static_cast<Source>(value), 10, 20, 100), Pack(0), 15, 15, 0);
            // Reached only when the call returns. It records a failure without throwing, so the
            // loop goes on with the next number.
            ADD_FAILURE() << "no error";
        } catch (const ::platform::errors::NotImplementedError& e) {
            EXPECT_EQ(std::string(e.what()), "Unexpected case: " + std::to_string(value));
            EXPECT_EQ(e.TypeName(), "NotImplementedException");
        }
    }
    EXPECT_THAT(LogCapture::Instance().All(), IsEmpty());
}

// Each case leaves out one input and keeps those checked before it present, so the error can only
// name the one under test.
TEST_F(CalculateSkillTest, AbsentInputsAreNamed) {
    auto noRange = std::make_shared<PackPlayerSkill>();
    // Set to null explicitly, so the case does not depend on what a new message holds by default.
    noRange->BaseSkillRange = nullptr;
    auto noPlayer = std::make_shared<::Config::PackConfig>();
    noPlayer->Player = nullptr;
    const auto skill = MakeSkill(Source::TEAM_SKILL, 10, 20, 0);
    // The calls are wrapped so that each runs inside the try below. They capture the locals by
    // reference and must not outlive this test.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"packPlayerSkill", [] { CalculateSkill(nullptr, Pack(100), 0, 0, 0); }},
        {"packPlayerSkill.BaseSkillRange", [&] { CalculateSkill(noRange, Pack(100), 0, 0, 0); }},
        {"config", [&] { CalculateSkill(skill, PackConfigRecord(), 0, 0, 0); }},
        {"config.Player",
         [&] {
             CalculateSkill(skill,
                            PackConfigRecord(std::shared_ptr<const ::Config::PackConfig>(noPlayer)),
                            0, 0, 0);
         }},
    };
    for (const auto& [name, call] : cases) {
        SCOPED_TRACE(name);
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const ::platform::errors::ArgumentNullError& e) {
            // The expected text is built by the same factory that the code uses, so this pins the
            // name of the argument and not the wording around it.
            EXPECT_STREQ(e.what(), ::platform::errors::MakeArgumentNullError(name).what());
        }
    }
}

// Goes through the card types by reflection, so a card type added later is covered too: if a skill
// shares its name, the numbers must line up, and if none does, STAMINA is expected.
TEST(ToSkillTypeTest, EachSkillCardGivesTheSkillOfItsName) {
    const auto& skills = ::common::reflection::EnumTraits<SkillType>::Desc();
    for (const auto& member : ::common::reflection::EnumTraits<TrainingCardType>::Desc().members) {
        SCOPED_TRACE(member.name);
        const auto* skill = skills.FindByName(member.name);
        const auto expected = skill ? static_cast<SkillType>(skill->value) : SkillType::STAMINA;
        EXPECT_EQ(ToSkillType(static_cast<TrainingCardType>(member.value)), expected);
    }
    // Fixed pairs that do not depend on the reflected names. SPEED and HEADING are the two ends of
    // the accepted span.
    EXPECT_EQ(ToSkillType(TrainingCardType::HEADING), SkillType::HEADING);
    EXPECT_EQ(ToSkillType(TrainingCardType::SPEED), SkillType::SPEED);
    EXPECT_EQ(ToSkillType(TrainingCardType::BASIC), SkillType::STAMINA);
    EXPECT_EQ(ToSkillType(TrainingCardType::DEFAULT), SkillType::STAMINA);
}

TEST(ToSkillTypeTest, NumbersOutsideTheEnumerationGiveStamina) {
    // 99 is one below the STAMINA card's 100. kIntMin shows that the bounds are tested first,
    // since subtracting 100 from it would overflow.
    for (const std::int32_t value : {2, 99, 120, -1, -100, kIntMin, kIntMax}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ToSkillType(static_cast<TrainingCardType>(value)), SkillType::STAMINA);
    }
}

// Threshold 4. SPEED counts only for the forward; FINISHING weighs 10 for the
// forward and at one of five midfield positions (mean 2); TACKLING for the
// midfield and the defence; STAMINA and GOALKEEPING for the goalkeeper, with
// STAMINA 2 for the forward; HEADING nowhere.
PlayerConfigRecord SmallPlayerDocument() {
    using test_kit::rules::WeightsEntry;
    auto config = test_kit::rules::EmptyConfig();
    config->Skills->RelevantSkillWeightThreshold = 4;
    config->Skills->SkillWeights =
        std::make_shared<std::vector<std::shared_ptr<::Config::SkillWeights>>>();
    // A reference to the list inside config, so the entries pushed below land in the document
    // itself.
    auto& entries = *config->Skills->SkillWeights;
    // STAMINA weighs 2 here, below the threshold of 4, so that skill must not bring in the
    // attacker.
    entries.push_back(WeightsEntry(
        PlayingPosition::CENTER_FORWARD,
        {{SkillType::SPEED, 10}, {SkillType::FINISHING, 10}, {SkillType::STAMINA, 2}}));
    entries.push_back(WeightsEntry(PlayingPosition::CENTER_ATTACKING_MIDFIELDER,
                                   {{SkillType::FINISHING, 10}, {SkillType::TACKLING, 10}}));
    // Together with the entry above, TACKLING weighs 10 at all five midfield positions and all
    // three defence positions, so both roles pass the threshold.
    for (const auto position :
         {PlayingPosition::SIDE_ATTACKING_MIDFIELDER, PlayingPosition::CENTER_MIDFIELDER,
          PlayingPosition::SIDE_MIDFIELDER, PlayingPosition::DEFENDING_MIDFIELDER,
          PlayingPosition::CENTER_BACK, PlayingPosition::FULL_BACK, PlayingPosition::WING_BACK}) {
        entries.push_back(WeightsEntry(position, {{SkillType::TACKLING, 10}}));
    }
    // The goalkeeper is the only role STAMINA is relevant to, which makes the fallback of
    // ToSkillType visible in the role tests.
    entries.push_back(WeightsEntry(PlayingPosition::GOALKEEPER,
                                   {{SkillType::GOALKEEPING, 10}, {SkillType::STAMINA, 10}}));
    return PlayerConfigRecord(std::shared_ptr<const ::Config::PlayerConfig>(config));
}

// The last document is absent altogether, which would raise an error if BASIC read it.
TEST(GenerateRolesTest, BasicGivesTheFourRolesWhateverTheDocument) {
    // Compared as a vector, so the order counts as well as the members.
    const std::vector<Role> all{Role::ATTACKER, Role::MIDFIELDER, Role::DEFENDER, Role::GOALKEEPER};
    for (const auto& config : {SmallPlayerDocument(),
                               PlayerConfigRecord(std::shared_ptr<const ::Config::PlayerConfig>(
                                   test_kit::rules::EmptyConfig())),
                               PlayerConfigRecord()}) {
        EXPECT_EQ(GenerateRoles(TrainingCardType::BASIC, config), all);
    }
}

TEST(GenerateRolesTest, OtherTypesGiveTheRolesTheirSkillIsRelevantTo) {
    const auto config = SmallPlayerDocument();
    // HEADING has no weight anywhere and gives an empty list, not an error. DEFAULT and 120 are no
    // skill cards, so they go through STAMINA and end at the goalkeeper.
    const std::pair<TrainingCardType, std::vector<Role>> cases[] = {
        {TrainingCardType::SPEED, {Role::ATTACKER}},
        {TrainingCardType::FINISHING, {Role::ATTACKER}},
        {TrainingCardType::TACKLING, {Role::MIDFIELDER, Role::DEFENDER}},
        {TrainingCardType::GOALKEEPING, {Role::GOALKEEPER}},
        {TrainingCardType::HEADING, {}},
        {TrainingCardType::STAMINA, {Role::GOALKEEPER}},
        {TrainingCardType::DEFAULT, {Role::GOALKEEPER}},
        {static_cast<TrainingCardType>(120), {Role::GOALKEEPER}},
    };
    for (const auto& [type, roles] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_EQ(GenerateRoles(type, config), roles);
    }
}

TEST(GenerateRolesTest, AnAbsentDocumentIsNamedForSkillCards) {
    try {
        // A skill card is needed here, because BASIC returns before the document is looked at.
        GenerateRoles(TrainingCardType::SPEED, PlayerConfigRecord());
        ADD_FAILURE() << "no error";
    } catch (const ::platform::errors::ArgumentNullError& e) {
        EXPECT_STREQ(e.what(), ::platform::errors::MakeArgumentNullError("config").what());
    }
}

}  // namespace
}  // namespace Config::InventoryItemExtensions
