// What a pack guarantees about its players: skills from each source with
// their tiers, the copied texts, the nationality rules and the guaranteed
// positions.

#include "client_data/inventory/records/player_preview.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "platform/errors/library_errors.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/player_config.h"
#include "testing/random/scripted_draws.h"

namespace client_data::inventory {
namespace {

namespace kit = test_kit::inventory;
using ::Enum::Services::InventoryItem::PackPlayerBaseSkillValueSource;
using ::Enum::Services::InventoryItem::PackPlayerNationality;
using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::SidePreference;
using Nationality = PlayerPreview::Nationality;
using Sided = PlayerPreview::SidedPlayingPosition;
using Source = PackPlayerBaseSkillValueSource;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::random::ScriptedDraws;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The two skills differ, so an expected value shows which one was read: 55 for the team, 65 for
// the league.
constexpr std::int32_t kTeamSkill = 55;
constexpr std::int32_t kLeagueSkill = 65;

// Builds the preview with a fixed team nationality, SCOTLAND, which differs from the nationality
// that NationalityRules gives the player. A fallback to the team is therefore visible.
PlayerPreview Preview(const kit::PackPlayer& player, std::uint32_t maxPackPlayerSkill = 100) {
    return PlayerPreview({kit::PackDocument(maxPackPlayerSkill), test_kit::player_data::ContainerPlayerConfig()},
                         player, kTeamSkill, kLeagueSkill, Nationality::SCOTLAND);
}

class PlayerPreviewTest : public ::testing::Test {
protected:
    // The log capture is one shared instance, so messages left by an earlier test have to be
    // dropped first.
    PlayerPreviewTest() { LogCapture::Instance().Clear(); }
};

// Runs two skills per row through the constructor and checks the values, their tiers, the random
// draws used and the warnings logged.
TEST_F(PlayerPreviewTest, SkillsFromEachSourceWithTheTierOfTheirValue) {
    struct Row {
        const char* name;
        std::shared_ptr<kit::PackPlayerSkill> start, potential;
        // The current skill is computed first and takes the first draw. With {60, 70} it becomes
        // 60, and the potential skill becomes 70 + 5 = 75.
        std::vector<std::int64_t> draws;  // scripted integer draws, in order
        std::int64_t current, potentialSkill;
        // The rows put 55 in bronze, 60 and 75 in silver and 85 in gold. The tier limits come from
        // the player config of the test kit, so a change there can break these rows.
        const char* currentTier;  // border colour of the configured tier
        const char* potentialTier;
        // Without a value the row must log no warning at all.
        std::optional<std::string> warning;
    };
    // The base skill is first held to the range of the source: a team skill of 55 becomes 70 in 70
    // to 90, and 40 in 0 to 40. The fourth PackSkill argument is added after that, so 65 + 20
    // gives 85. The sum is held last: 55 - 60 = -5 becomes 0 without a warning, while 65 + 40 =
    // 105 becomes 100 with one.
    const Row rows[] = {
        {"team and league skill", kit::PackSkill(Source::TEAM_SKILL, 0, 100),
         kit::PackSkill(Source::LEAGUE_EXPECTED_TEAM_SKILL, 0, 100, 20), {}, 55, 85, "bronze", "gold", {}},
        {"drawn in the base range, start first", kit::PackSkill(Source::NONE, 10, 90),
         kit::PackSkill(Source::NONE, 10, 90, 5), {60, 70}, 60, 75, "silver", "silver", {}},
        {"the team skill held to the base range", kit::PackSkill(Source::TEAM_SKILL, 70, 90),
         kit::PackSkill(Source::TEAM_SKILL, 0, 40), {}, 70, 40, "silver", "bronze", {}},
        {"never below 0", kit::PackSkill(Source::TEAM_SKILL, -20, 100, -60),
         kit::PackSkill(Source::LEAGUE_EXPECTED_TEAM_SKILL, 0, 100, -70), {}, 0, 0, "bronze", "bronze", {}},
        {"held to the configured maximum", kit::PackSkill(Source::TEAM_SKILL, 0, 100),
         kit::PackSkill(Source::LEAGUE_EXPECTED_TEAM_SKILL, 0, 100, 40), {}, 55, 100, "bronze", "gold",
         "Unexpected skill sum 105 is higher than configed max 100 and will be clamped to it"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture clears the log once per test, not per row, so a warning would otherwise
        // carry over into the rows after it.
        LogCapture::Instance().Clear();
        // Has to exist before the preview is built, because the constructor does the drawing.
        ScriptedDraws draws;
        for (const std::int64_t draw : row.draws) draws.Ints({draw});
        const auto preview = Preview(*kit::Player(row.start, row.potential));
        EXPECT_EQ(preview.CurrentSkillRange(), (values::VKDRange{row.current, row.current}));
        EXPECT_EQ(preview.PotentialSkillRange(), (values::VKDRange{row.potentialSkill, row.potentialSkill}));
        EXPECT_EQ(preview.CurrentSkillTier().BorderColor(), row.currentTier);
        EXPECT_EQ(preview.PotentialSkillTier().BorderColor(), row.potentialTier);
        // A draw left over would mean that a skill which should be random was taken from
        // elsewhere.
        EXPECT_TRUE(draws.Exhausted());
        if (row.warning) {
            // Expects exactly one warning, so the skill of the same row that stays within the
            // maximum must not log.
            EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING), ElementsAre(*row.warning));
        } else {
            EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING), IsEmpty());
        }
    }
}

// Builds two previews from one player message. Four draws are used, 30 and 40 for the first and 50
// and 60 for the second, so no drawn skill is kept in the message or shared between previews.
TEST_F(PlayerPreviewTest, ARandomSkillIsDrawnAnewForEveryPreview) {
    ScriptedDraws draws({}, {30, 40, 50, 60});
    const auto player = kit::Player(kit::PackSkill(Source::NONE, 0, 99), kit::PackSkill(Source::NONE, 0, 99));
    const auto first = Preview(*player);
    const auto second = Preview(*player);
    EXPECT_EQ(first.CurrentSkillRange().Min, 30);
    EXPECT_EQ(first.PotentialSkillRange().Min, 40);
    EXPECT_EQ(second.CurrentSkillRange().Min, 50);
    EXPECT_EQ(second.PotentialSkillRange().Min, 60);
    // Each draw asks for the configured base range, and the exact count of four shows that no
    // further draw took place.
    EXPECT_THAT(draws.Ranges(), ElementsAre(std::pair<std::int64_t, std::int64_t>{0, 99},
                                            std::pair<std::int64_t, std::int64_t>{0, 99},
                                            std::pair<std::int64_t, std::int64_t>{0, 99},
                                            std::pair<std::int64_t, std::int64_t>{0, 99}));
}

TEST_F(PlayerPreviewTest, AnUnknownSkillSourceFailsTheConstruction) {
    // The value 7 has to stay outside the known sources, or the skill rule would accept it and the
    // test would lose its point.
    const auto player = kit::Player(nullptr, kit::PackSkill(static_cast<Source>(7), 0, 100));
    try {
        Preview(*player);
        // Reached only when nothing was thrown. Without it the test would pass in silence, as the
        // check of the message sits in the handler.
        ADD_FAILURE() << "no error";
    } catch (const ::platform::errors::NotImplementedError& e) {
        EXPECT_STREQ(e.what(), "Unexpected case: 7");
    }

    // The pack fails with it.
    const auto players = std::make_shared<std::vector<std::shared_ptr<kit::PackPlayer>>>(1, player);
    // One failing player is enough: the pack builds its previews while it is constructed and lets
    // their errors through. The other arguments are only fillers for this check.
    EXPECT_THROW(CardPackDataContainer({kit::PackDocument(), test_kit::player_data::ContainerPlayerConfig(),
                                        test_kit::player_data::TranslationMap({})},
                                       "pack", "", "", {}, {}, {}, {}, {}, {}, {}, std::nullopt, 0, 0, nullptr, {}, {},
                                       nullptr, nullptr, players, 50, 60, Nationality::ENGLAND, false, {}),
                 ::platform::errors::NotImplementedError);
}

// Relies on the defaults of the kit's player for the contract of 2 seasons and the age of 18 to
// 30. The last name is left unset and must stay absent instead of turning into an empty text.
TEST_F(PlayerPreviewTest, CopiesContractNamesAgeAndEventPlayer) {
    auto player = kit::Player();
    player->FirstNameOverride = "Ann";
    player->EventPlayerDefinitionId = "event";
    const auto preview = Preview(*player);
    EXPECT_EQ(preview.ContractDurationSeasons(), 2);
    EXPECT_EQ(preview.FirstName(), "Ann");
    EXPECT_EQ(preview.LastName(), std::nullopt);
    EXPECT_EQ(preview.Age(), (PlayerPreview::AgeRange{18, 30}));
    EXPECT_TRUE(preview.IsEventPlayer());
    EXPECT_EQ(preview.EventPlayerDefinitionId(), "event");

    // An id that is present but empty is the edge case here: having a value is not enough to be an
    // event player. The first preview is already built, so changing the shared player affects only
    // the second.
    player->EventPlayerDefinitionId = "";
    player->Age = nullptr;
    const auto plain = Preview(*player);
    EXPECT_FALSE(plain.IsEventPlayer());
    EXPECT_EQ(plain.Age(), (PlayerPreview::AgeRange{0, 0})) << "an absent age reads as empty";
}

// Covers both ways to read the nationality, the getters and TryGetSpecificNationality, which have
// to agree for each rule.
TEST_F(PlayerPreviewTest, NationalityRules) {
    struct Row {
        const char* name;
        PackPlayerNationality rule;
        bool specific;
        Nationality expected;
    };
    const Row rows[] = {
        {"random: not guaranteed, the value 0", PackPlayerNationality::RANDOM, false, Nationality::ENGLAND},
        {"specific: the player's own", PackPlayerNationality::SPECIFIC, true, Nationality::JAMAICA},
        {"the buyer's: the team's", PackPlayerNationality::SAME_AS_BUYER, true, Nationality::SCOTLAND},
        {"any other value: the team's", static_cast<PackPlayerNationality>(9), true, Nationality::SCOTLAND},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto player = kit::Player();
        player->Nationality = row.rule;
        // Set in every row, also where the rule ignores it, so wrongly using the player's own
        // nationality would show up as JAMAICA.
        player->NationalitySpecific = Nationality::JAMAICA;
        const auto preview = Preview(*player);
        EXPECT_EQ(preview.NationalityIsSpecific(), row.specific);
        EXPECT_EQ(preview.NationalitySpecific(), row.expected);
        // No row expects IRELAND, so the check below proves that the call wrote its output, even
        // in the random row, where it answers false.
        Nationality answered = Nationality::IRELAND;
        EXPECT_EQ(preview.TryGetSpecificNationality(answered), row.specific);
        EXPECT_EQ(answered, row.expected);
    }
}

// With no side given, a full back may end up left or right: both positions are listed and depend
// on the foot. A wing back with the single side BOTH also gets two positions, but from one set, so
// both are certain and the flag stays false.
TEST_F(PlayerPreviewTest, GuaranteedPositions) {
    struct Row {
        const char* name;
        // An empty list and an absent one are separate inputs that have to give the same result:
        // no positions and no dependence on the foot.
        std::optional<std::vector<PlayingPosition>> positions;  // none: absent lists
        std::vector<SidePreference> sides;
        // The matcher compares in sequence, so the rows also fix the order, left before right.
        std::vector<Sided> expected;
        bool dependOnFoot;
    };
    const Row rows[] = {
        {"a central position, whatever the foot", std::vector{PlayingPosition::CENTER_BACK}, {},
         {Sided::CENTER_BACK}, false},
        {"a central position with a side", std::vector{PlayingPosition::GOALKEEPER}, {SidePreference::RIGHT},
         {Sided::GOALKEEPER}, false},
        {"a side position, no side: either variant", std::vector{PlayingPosition::FULL_BACK}, {},
         {Sided::LEFT_FULL_BACK, Sided::RIGHT_FULL_BACK}, true},
        {"a side position, left", std::vector{PlayingPosition::FULL_BACK}, {SidePreference::LEFT},
         {Sided::LEFT_FULL_BACK}, false},
        {"a side position, right", std::vector{PlayingPosition::SIDE_MIDFIELDER}, {SidePreference::RIGHT},
         {Sided::RIGHT_MIDFIELDER}, false},
        {"a side position, both", std::vector{PlayingPosition::WING_BACK}, {SidePreference::BOTH},
         {Sided::LEFT_WING_BACK, Sided::RIGHT_WING_BACK}, false},
        {"a side position, DEFAULT side", std::vector{PlayingPosition::FULL_BACK}, {SidePreference::DEFAULT}, {},
         false},
        {"a side position, two sides: every side", std::vector{PlayingPosition::FULL_BACK},
         {SidePreference::LEFT, SidePreference::RIGHT}, {Sided::LEFT_FULL_BACK, Sided::RIGHT_FULL_BACK}, true},
        {"several possible positions", std::vector{PlayingPosition::CENTER_BACK, PlayingPosition::FULL_BACK}, {}, {},
         false},
        {"no possible position", std::vector<PlayingPosition>{}, {}, {}, false},
        {"absent lists", std::nullopt, {}, {}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto player = kit::Player();
        // The row with absent lists skips this call and relies on the kit's player having no
        // guaranteed positions by default.
        if (row.positions) kit::SetPositions(*player, *row.positions, row.sides);
        const auto preview = Preview(*player);
        EXPECT_THAT(preview.GuaranteedSidedPlayingPositions(), ElementsAreArray(row.expected));
        EXPECT_EQ(preview.PlayingPositionsDependOnFoot(), row.dependOnFoot);

        // Starts with two entries that no row expects together, so the check shows that the call
        // replaces the list and does not append to it.
        std::vector<Sided> answered{Sided::GOALKEEPER, Sided::CENTER_FORWARD};
        // Starts as the opposite of the expected answer, so the check fails if the call leaves the
        // flag untouched.
        bool allGuaranteed = row.dependOnFoot;
        EXPECT_EQ(preview.TryGetSpecificSidedPlayingPositions(answered, allGuaranteed), !row.expected.empty());
        EXPECT_THAT(answered, ElementsAreArray(row.expected));
        EXPECT_EQ(allGuaranteed, !row.dependOnFoot);
    }

    // An absent side list gives no guaranteed positions (an empty one gives
    // every side).
    for (const auto position : {PlayingPosition::FULL_BACK, PlayingPosition::CENTER_BACK}) {
        auto player = kit::Player();
        kit::SetPositions(*player, {position});
        // Removes only the side list and keeps a single possible position, so the missing list
        // alone decides the result. CENTER_BACK makes this plain: with an empty side list it is
        // guaranteed, as the first row above shows.
        player->PossiblePreferredSides = nullptr;
        const auto preview = Preview(*player);
        EXPECT_THAT(preview.GuaranteedSidedPlayingPositions(), IsEmpty());
        EXPECT_FALSE(preview.PlayingPositionsDependOnFoot());
    }
}

// A preview built without a player must answer like one without guarantees, and must still write
// both outputs.
TEST(PlayerPreviewDefaultTest, NoPlayer) {
    const PlayerPreview preview;
    EXPECT_EQ(preview.CurrentSkillRange(), values::VKDRange());
    EXPECT_FALSE(preview.NationalityIsSpecific());
    // The list starts filled and the flag starts false, the reverse of what is expected, so
    // untouched outputs would be noticed.
    std::vector<Sided> positions{Sided::GOALKEEPER};
    bool allGuaranteed = false;
    EXPECT_FALSE(preview.TryGetSpecificSidedPlayingPositions(positions, allGuaranteed));
    EXPECT_THAT(positions, IsEmpty());
    // True although the list is empty: the flag says only that nothing depends on the foot, not
    // that a position exists.
    EXPECT_TRUE(allGuaranteed);
}

}  // namespace
}  // namespace client_data::inventory
