// The image tables: each look-up with a value present and missing, the
// facility level rule, emblems with their defaults and random emblems from
// scripted draws.

#include "game/shell/references/image_reference_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/engine/headless_engine.h"
#include "testing/random/scripted_draws.h"

namespace game::shell::references {
namespace {

using M = ImageReferenceManager;

// Small enough to trace by hand: most tables hold one entry, so any other value of the same enum
// serves as the missing case.
ImageTables SmallTables() {
    ImageTables tables;
    tables.matchCards = {{M::MatchCardType::GOLAZO, "card-golazo"}};
    tables.flags = {{M::Nationality::ENGLAND, "flag-england"}};
    tables.tutorialHeaders = {{TutorialHeaderImageType::JERSEY, "header-jersey"}};
    // The DEFAULT facility has a picture on purpose. If the early return for DEFAULT were lost,
    // the facility test would receive it instead of an empty name.
    tables.facilities = {{M::FacilityType::TRAINING, {{1, "training-1"}, {2, "training-2"}}},
                         {M::FacilityType::DEFAULT, {{1, "never"}}}};
    tables.trainingCards = {{M::TrainingCardType::SPEED, "training-speed"}};
    tables.boosters = {{M::BoosterCardType::ENERGY, "booster-energy"}};
    tables.currencies = {{M::GameCurrencyType::CASH, "cash"}};
    tables.bigRarities = {{M::CardRarity::EPIC, "epic-big"}};
    tables.smallRarities = {{M::CardRarity::EPIC, "epic-small"}};
    tables.tinyRarities = {{M::CardRarity::EPIC, "epic-tiny"}};
    tables.arenaLevels = {{3, "arena-3"}};
    // The shapes and symbols skip numbers, so a position in the table differs from the number in
    // the name: index 1 is SHAPE_4 and index 2 is SYMBOL_9. A draw that was mistaken for an enum
    // value would show up.
    tables.emblemShapes = {{M::EmblemShape::SHAPE_1, {"back-1", "border-1", "bottom-1"}},
                           {M::EmblemShape::SHAPE_4, {"back-4", "border-4", "bottom-4"}}};
    tables.emblemSymbols = {{M::EmblemSymbol::SYMBOL_1, "symbol-1"},
                            {M::EmblemSymbol::SYMBOL_2, "symbol-2"},
                            {M::EmblemSymbol::SYMBOL_9, "symbol-9"}};
    return tables;
}

class ImageReferenceManagerTest : public ::testing::Test {
public:
    // Passes the tables to the manager's constructor through AddComponent. Each call creates a
    // further object with its own manager, so the test that needs several destroys one before it
    // makes the next.
    M& Manager(ImageTables tables) {
        return *engine.BaseScene().CreateObject("Managers").AddComponent<M>(std::move(tables));
    }

    test_kit::engine::HeadlessEngine engine;
};

TEST_F(ImageReferenceManagerTest, EachLookUpFindsItsValueAndGivesNoneForAMissingOne) {
    const M& images = Manager(SmallTables());
    // Each look-up is wrapped in a function because the overloads take different enum types; this
    // way one loop can run them all, and the name tells which case failed.
    struct Case {
        const char* name;
        std::function<std::string()> lookUp;
        std::string expected;
    };
    // Most kinds come in pairs, one value in the tables and one not. The rarity cases also cover
    // the size switch: EPIC has a different name in each of the three badge tables, so a mixed-up
    // table is noticed, and MEDIUM reaches the default branch.
    const std::vector<Case> cases = {
        {"match card", [&] { return images.GetImage(M::MatchCardType::GOLAZO); }, "card-golazo"},
        {"missing match card", [&] { return images.GetImage(M::MatchCardType::TIKI_TAKA); }, ""},
        {"flag", [&] { return images.GetImage(M::Nationality::ENGLAND); }, "flag-england"},
        {"missing flag", [&] { return images.GetImage(M::Nationality::WALES); }, ""},
        {"tutorial header", [&] { return images.GetImage(TutorialHeaderImageType::JERSEY); }, "header-jersey"},
        {"missing tutorial header", [&] { return images.GetImage(TutorialHeaderImageType::LEAGUE); }, ""},
        {"training card", [&] { return images.GetImage(M::TrainingCardType::SPEED); }, "training-speed"},
        {"missing training card", [&] { return images.GetImage(M::TrainingCardType::STAMINA); }, ""},
        {"booster", [&] { return images.GetImage(M::BoosterCardType::ENERGY); }, "booster-energy"},
        {"missing booster", [&] { return images.GetImage(M::BoosterCardType::HEALING); }, ""},
        {"currency", [&] { return images.GetImage(M::GameCurrencyType::CASH); }, "cash"},
        {"missing currency", [&] { return images.GetImage(M::GameCurrencyType::COIN); }, ""},
        {"big rarity", [&] { return images.GetImage(M::CardRarity::EPIC, TemplateType::BIG); }, "epic-big"},
        {"small rarity", [&] { return images.GetImage(M::CardRarity::EPIC, TemplateType::SMALL); }, "epic-small"},
        {"tiny rarity", [&] { return images.GetImage(M::CardRarity::EPIC, TemplateType::TINY); }, "epic-tiny"},
        {"a size without badges", [&] { return images.GetImage(M::CardRarity::EPIC, TemplateType::MEDIUM); }, ""},
        {"missing rarity", [&] { return images.GetImage(M::CardRarity::RARE, TemplateType::BIG); }, ""},
        {"arena level", [&] { return images.GetImageFromArenaLevel(3); }, "arena-3"},
        {"missing arena level", [&] { return images.GetImageFromArenaLevel(0); }, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.lookUp(), c.expected) << c.name;
}

TEST_F(ImageReferenceManagerTest, FacilityLevelsBelowTwoReadLevelOneAndDefaultGivesNone) {
    const M& images = Manager(SmallTables());
    struct Case {
        M::FacilityType facility;
        int level;
        std::string expected;
    };
    // Levels -1 and 0 fall back to level 1, while level 3 is past the table's end and gives none
    // instead of the highest picture. ARENA has no table at all, and DEFAULT has one that must be
    // ignored.
    const Case cases[] = {
        {M::FacilityType::TRAINING, -1, "training-1"}, {M::FacilityType::TRAINING, 0, "training-1"},
        {M::FacilityType::TRAINING, 1, "training-1"},  {M::FacilityType::TRAINING, 2, "training-2"},
        {M::FacilityType::TRAINING, 3, ""},            {M::FacilityType::ARENA, 1, ""},
        {M::FacilityType::DEFAULT, 1, ""},
    };
    for (const Case& c : cases) {
        // The facility is cast to int so that a failure can print it next to the level.
        EXPECT_EQ(images.GetImage(c.facility, c.level), c.expected)
            << static_cast<int>(c.facility) << " level " << c.level;
    }
}

TEST_F(ImageReferenceManagerTest, EmblemsReadDefaultShapeAndSymbolAsTheFirstOnes) {
    const M& images = Manager(SmallTables());
    const EmblemImages first{"back-1", "border-1", "bottom-1", "symbol-1"};
    EXPECT_EQ(images.GetEmblem(M::EmblemShape::DEFAULT, M::EmblemSymbol::DEFAULT), first);
    EXPECT_EQ(images.GetEmblem(M::EmblemShape::SHAPE_1, M::EmblemSymbol::SYMBOL_1), first);
    // Only the symbol is DEFAULT here: it becomes SYMBOL_1 without affecting the chosen shape.
    EXPECT_EQ(images.GetEmblem(M::EmblemShape::SHAPE_4, M::EmblemSymbol::DEFAULT),
              (EmblemImages{"back-4", "border-4", "bottom-4", "symbol-1"}));
    // SHAPE_9 isn't in the table, and it doesn't fall back to SHAPE_1 as DEFAULT does. Its three
    // names stay empty while the symbol is still found.
    EXPECT_EQ(images.GetEmblem(M::EmblemShape::SHAPE_9, M::EmblemSymbol::SYMBOL_9),
              (EmblemImages{"", "", "", "symbol-9"}));
}

TEST_F(ImageReferenceManagerTest, ARandomEmblemDrawsAShapeAndThenASymbolFromTheTables) {
    const M& images = Manager(SmallTables());
    // Two emblems use two draws each. Draws 1 and 2 give SHAPE_4 and SYMBOL_9; draws 0 and 0 give
    // SHAPE_1 and SYMBOL_1.
    test_kit::random::ScriptedDraws draws({}, {1, 2, 0, 0});
    EXPECT_EQ(images.GetRandomEmblem(), (EmblemImages{"back-4", "border-4", "bottom-4", "symbol-9"}));
    EXPECT_EQ(images.GetRandomEmblem(), (EmblemImages{"back-1", "border-1", "bottom-1", "symbol-1"}));
    // The ranges prove the order of the draws: two shapes ask for {0, 2} and three symbols for {0,
    // 3}, with the upper bound excluded. A symbol drawn first would swap each pair.
    EXPECT_EQ(draws.Ranges(), (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 2}, {0, 3}, {0, 2}, {0, 3}}));
}

TEST_F(ImageReferenceManagerTest, ARandomEmblemFromAnEmptyTableTakesTheDefaultWithoutADraw) {
    // Each copy has just one emblem table emptied, so the other one still needs its draw.
    ImageTables noSymbols = SmallTables();
    noSymbols.emblemSymbols.clear();
    ImageTables noShapes = SmallTables();
    noShapes.emblemShapes.clear();
    {
        M& images = Manager(noSymbols);
        test_kit::random::ScriptedDraws draws({}, {1});
        // The single draw, 1, picks SHAPE_4. The symbol falls back to DEFAULT and then to
        // SYMBOL_1, which the emptied table lacks too, so its name is empty.
        EXPECT_EQ(images.GetRandomEmblem(), (EmblemImages{"back-4", "border-4", "bottom-4", ""}));
        // The scripted draw was used, and by the shape alone; a second draw for the symbol would
        // have found the script empty.
        EXPECT_TRUE(draws.Exhausted());
        ::engine::DestroyNow(images);
    }
    {
        M& images = Manager(noShapes);
        test_kit::random::ScriptedDraws draws({}, {2});
        // The mirror case: the shape takes no draw, so the scripted 2 goes to the symbol and picks
        // SYMBOL_9. Had the shape used it up, nothing would be left for the symbol.
        EXPECT_EQ(images.GetRandomEmblem(), (EmblemImages{"", "", "", "symbol-9"}));
        EXPECT_TRUE(draws.Exhausted());
        ::engine::DestroyNow(images);
    }
    // No draw at all: an unscripted one would throw.
    test_kit::random::ScriptedDraws none;
    // Both keys fall back to their defaults and both look-ups miss, so the result equals an emblem
    // with four empty names.
    EXPECT_EQ(Manager(ImageTables{}).GetRandomEmblem(), EmblemImages{});
}

}  // namespace
}  // namespace game::shell::references
