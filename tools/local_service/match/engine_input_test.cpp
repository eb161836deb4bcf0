/*
 * Checks the conversion from service records to engine input, using seeded teams and sample
 * documents read from JSON as well as records built in the tests. Documents and Bot load what
 * MakeEngineTeam needs, and Card builds a selected card by hand. The first test also plays a whole
 * match with the result, so it covers the hand-over to MatchEngine. The file-based tests need the
 * KLD_MATCH_SEED and KLD_MATCH_SAMPLES directories to be defined by the build.
 */
#include "tools/local_service/match/engine_input.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "common/json/json_reader.h"
#include "network/core/message/network_message.h"
#include "network/messages/inventory_item/match_card_effects.h"
#include "tools/local_service/match/match_engine.h"

namespace tools::local_service::match {
namespace {

using common::json::Deserializer;
using ::Message::Services::Player::PlayerResponse;
using ::Message::Services::Team::TeamResponse;

// A stream that fails to open simply yields no text, so the one emptiness check covers both a
// missing and an empty file and names the path in the error.
std::string Text(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    if (text.str().empty())
        throw std::runtime_error(path + ": empty or missing");
    return text.str();
}

// Reads a seed file as a message envelope and copies the record pointers of its content into a
// vector, in file order.
template <class T>
std::vector<std::shared_ptr<T>> Seeded(const std::string& name) {
    const auto envelope = Deserializer::Deserialize<network::core::message::NetworkMessage<T>>(
        Text(std::string(KLD_MATCH_SEED) + "/" + name + ".json"));
    return {envelope->Content->begin(), envelope->Content->end()};
}

// The config type supplies the file name through DOCUMENT_NAME; the parsed response is then turned
// into the config by FromResponse, so both types must belong to the same document.
template <class Config, class Response>
std::shared_ptr<const Config> Document() {
    const auto response = Deserializer::Deserialize<Response>(
        Text(std::string(KLD_MATCH_SAMPLES) + "/" + std::string(Config::DOCUMENT_NAME) + ".json"));
    return Config::FromResponse(*response);
}

SkillDocuments Documents() {
    return {Document<::Config::PlayerConfig, ::Config::PlayerConfigResponse>(),
            Document<::Config::TeamConfig, ::Config::TeamConfigResponse>(),
            Document<::Config::SimulatorConfig, ::Config::SimulatorConfigResponse>()};
}

// A team record with the players it owns. team stays null when the seed has no such id, so a test
// should check it before use.
struct SeededTeam {
    std::shared_ptr<TeamResponse> team;
    std::vector<std::shared_ptr<PlayerResponse>> players;
};

// Players are matched by Owner and keep the order of the seed file. That order matters: it decides
// which bench players make the cut and who is first in the engine's list.
SeededTeam Bot(const std::string& id) {
    SeededTeam seeded;
    for (const auto& team : Seeded<TeamResponse>("TeamResponse")) {
        if (team->Identifier == id)
            seeded.team = team;
    }
    for (const auto& player : Seeded<PlayerResponse>("PlayerResponse")) {
        if (player->Owner == id)
            seeded.players.push_back(player);
    }
    return seeded;
}

// Builds the complete Effect, Rarity and values chain, since MakeCard stops at the first null
// link. The skill values 4 and 6 make the expected mean 5.
std::shared_ptr<::Message::Services::Match::SelectedMatchCard> Card(const std::string& id,
                                                                    double minutes) {
    using namespace ::Message::Services::InventoryItem;
    auto card = std::make_shared<::Message::Services::Match::SelectedMatchCard>();
    card->Identifier = id;
    card->Effect = std::make_shared<MatchCardEffectSingleRarityResponse>();
    card->Effect->Rarity = std::make_shared<MatchCardEffectRarity>();
    auto effect = std::make_shared<MatchCardEffectValues>();
    effect->Duration = minutes;
    effect->EnergyBoost = 0.1;
    effect->Skills =
        std::make_shared<std::vector<std::shared_ptr<MatchCardEffectValues::SkillValuePair>>>();
    for (double value : {4.0, 6.0}) {
        auto pair = std::make_shared<MatchCardEffectValues::SkillValuePair>();
        pair->Value = value;
        effect->Skills->push_back(pair);
    }
    // The count-and-value constructor: one element, GOALKEEPER.
    effect->AffectedSlots =
        std::make_shared<std::vector<FormationSlot>>(1, FormationSlot::GOALKEEPER);
    card->Effect->Rarity->Effect = effect;
    return card;
}

TEST(EngineInputTest, AWorldTeamBecomesThePlainInputOfTheEngine) {
    const auto documents = Documents();
    const auto bot = Bot("bot-team-01");
    // A fatal check, because the next statement dereferences the team.
    ASSERT_NE(bot.team, nullptr);
    const auto team =
        MakeEngineTeam(*bot.team, bot.players, {Card("card-1", 15)}, {1.1, 0.5}, documents);
    EXPECT_EQ(team.id, "bot-team-01");
    EXPECT_EQ(team.name, "Harbour Town");
    EXPECT_EQ(team.formation, FormationOf(*bot.team));
    // One entry for each type number from 1 to PRESSURE, whether or not the seeded record lists
    // it.
    EXPECT_EQ(team.tactics.size(), 7u);
    EXPECT_EQ(team.tactics.front(),
              (std::pair<TacticsType, std::uint32_t>{TacticsType::MENTALITY, 1}));
    // 1.1 times 0.5 is not exact in binary floating point, hence the tolerance.
    EXPECT_NEAR(team.boost, 0.55, 1e-12);
    EXPECT_EQ(team.injuredFactor, 0.1);
    // Eleven on the field and five of the seven on the bench; the two without a slot stay home.
    ASSERT_EQ(team.players.size(), 16u);
    std::size_t field = 0;
    for (const auto& player : team.players) {
        // The comparison adds 0 or 1. As the next line rules out NONE, what is counted here is the
        // players in field slots.
        field += player.slot != FormationSlot::BENCH;
        EXPECT_NE(player.slot, FormationSlot::NONE);
        EXPECT_FALSE(player.name.empty());
        // Every player is rated in every position, so even an outfield player must have a
        // goalkeeper rating above 0.
        EXPECT_GT(
            player.skillByPosition[static_cast<std::size_t>(SidedPlayingPosition::GOALKEEPER)], 0)
            << player.id;
    }
    EXPECT_EQ(field, 11u);
    EXPECT_EQ(team.players.front().id, "6b3795401133b308d0010001") << "the seed's bot-team-01 number 1";
    EXPECT_DOUBLE_EQ(team.players.front().energy, 0.92);
    // Lower energy never rates higher.
    for (std::size_t step = 1; step < kEnergySteps; ++step)
        EXPECT_LE(team.energyEffect[step - 1], team.energyEffect[step]);
    // Fatal, because the checks below index the first card.
    ASSERT_EQ(team.cards.size(), 1u);
    EXPECT_EQ(team.cards[0].id, "card-1");
    EXPECT_EQ(team.cards[0].durationMinutes, 15);
    EXPECT_EQ(team.cards[0].skillBoost, 5);
    EXPECT_EQ(team.cards[0].affectedSlots, std::vector<FormationSlot>{FormationSlot::GOALKEEPER});

    // Two seeded bots play a whole match.
    const auto other = Bot("bot-team-02");
    // Seed, real length and substitutions keep their defaults; only the fields a match cannot do
    // without are filled in.
    MatchSetup setup;
    setup.matchId = "match-1";
    setup.home = team;
    setup.away = MakeEngineTeam(*other.team, other.players, {}, {}, documents);
    // The test never moves this clock forward, so RunToEnd has to finish the match without waiting
    // for real time.
    platform::time::ManualClock clock;
    setup.startTime = clock.UtcNow();
    MatchEngine engine(setup, clock);
    engine.RunToEnd();
    std::string text;
    EXPECT_TRUE(engine.Report()->Validate(text)) << text;
}

// The seeded team has exactly eleven on the field, so benching its goalkeeper leaves ten, one
// short of the minimum.
TEST(EngineInputTest, ATeamWithoutElevenOnTheFieldIsRefused) {
    const auto bot = Bot("bot-team-01");
    auto players = bot.players;
    for (auto& player : players) {
        if (player->FormationSlot == FormationSlot::GOALKEEPER) {
            // The vector holds shared pointers, so the record is copied before the change;
            // otherwise the player in bot would change as well.
            player = std::make_shared<PlayerResponse>(*player);
            player->FormationSlot = FormationSlot::BENCH;
        }
    }
    EXPECT_THROW(MakeEngineTeam(*bot.team, players, {}, {}, Documents()), std::invalid_argument);
}

TEST(EngineInputTest, ATeamWithoutAFormationTacticPlaysTheDefault) {
    // A default record, with no formation tactic to find, must still give a usable formation.
    TeamResponse team;
    EXPECT_EQ(FormationOf(team), TeamFormation::FORMATION_442);
}

TEST(EngineInputTest, TheMatchRecordGivesTheSetup) {
    using ::Message::Services::Match::MatchResponse;
    const auto start = platform::time::DateTime::FromCivil(2027, 1, 1, 12, 0, 0, 0,
                                                           platform::time::DateTimeKind::Utc);
    // One case per row. endAfterMinutes differs from durationMinutes in the first and last rows so
    // that the result shows which of the two was used.
    struct Row {
        const char* name;
        double durationMinutes;
        double endAfterMinutes;
        std::optional<bool> allowPause;  // none: no special parameters
        double realMinutes;
        bool pauses;
    };
    const std::vector<Row> rows{
        {"the record's duration", 6, 7, false, 6, false},
        {"pauses allowed", 3, 3, true, 3, true},
        {"no duration: start to end", 0, 5, std::nullopt, 5, false},
    };
    for (const auto& row : rows) {
        MatchResponse record;
        record.Identifier = "match-7";
        record.StartTime = start;
        record.EndTime = start + platform::time::TimeSpan::FromMinutes(row.endAfterMinutes);
        record.DurationMinutes = row.durationMinutes;
        // Without a value, Special stays null. That is a different path from special parameters
        // that say false, and both must end in no pauses.
        if (row.allowPause) {
            record.Special = std::make_shared<::Message::Services::Match::SpecialMatchParameters>();
            record.Special->AllowSimulationPause = *row.allowPause;
        }
        EngineTeam home;
        home.id = "home";
        EngineTeam away;
        away.id = "away";
        const auto setup = MakeMatchSetup(record, 42, home, away);
        EXPECT_EQ(setup.matchId, "match-7") << row.name;
        EXPECT_EQ(setup.worldSeed, 42u) << row.name;
        EXPECT_EQ(setup.startTime, start) << row.name;
        EXPECT_DOUBLE_EQ(setup.realMinutes, row.realMinutes) << row.name;
        EXPECT_EQ(setup.allowPause, row.pauses) << row.name;
        EXPECT_EQ(setup.home.id, "home") << row.name;
        EXPECT_EQ(setup.away.id, "away") << row.name;
    }
}

}  // namespace
}  // namespace tools::local_service::match
