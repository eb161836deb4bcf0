// The template tables: every card size against the rules of the current
// and the older tables, and the tutorial contents.

#include "game/shell/references/template_reference_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "common/reflection/enum_desc.h"
#include "engine/scene/scene_object.h"
#include "testing/engine/headless_engine.h"

namespace game::shell::references {
namespace {

using ::engine::SceneObject;

// Fixture that makes its templates as children of one "Templates" object and gives the manager
// handles to them, so a test can destroy a template while its table entry stays. No table holds
// PACK, which serves as the missing card.
class TemplateReferenceManagerTest : public ::testing::Test {
public:
    // A template named after its table, with a MATCH card in every table.
    TemplateHandle Template(const std::string& name) { return TemplateHandle(templates.CreateChild(name)); }
    // The object bears the name of its table, so the name of a found template tells which table
    // was read.
    CardTemplates Table(const std::string& name) { return {{InventoryCardType::MATCH, Template(name)}}; }

    TemplateTables Tables() {
        TemplateTables tables;
        tables.small = Table("small");
        tables.tiny = Table("tiny");
        tables.xl = Table("xl");
        tables.large = Table("large");
        tables.medium = Table("medium");
        tables.oldBig = Table("old big");
        tables.oldSmallDetailed = Table("old small detailed");
        tables.oldTiny = Table("old tiny");
        tables.oldPreview = Table("old preview");
        tables.oldSmall = Table("old small");
        // Only these two content types get an entry; the others have to miss.
        tables.tutorialContents = {{TutorialAdditionalContentType::ENERGY_BOOST_VISUAL, Template("energy")},
                                   {TutorialAdditionalContentType::POTENTIAL_VISUAL, Template("potential")}};
        return tables;
    }
    // Each call creates another "Managers" object and a fresh set of templates, so a test calls it
    // once and keeps the reference.
    TemplateReferenceManager& Manager() {
        return *engine.BaseScene().CreateObject("Managers").AddComponent<TemplateReferenceManager>(Tables());
    }

    test_kit::engine::HeadlessEngine engine;
    // Members are initialised in declaration order and this one reads engine, so engine has to
    // stay above it.
    SceneObject& templates = engine.BaseScene().CreateObject("Templates");
};

// The name of the template found, "none" when there is none.
template <class F>
std::string Found(F tryGet) {
    // Starts empty, so a look-up that answers false but still wrote a handle is told apart as
    // "none, yet set".
    TemplateHandle found;
    if (!tryGet(found)) return found.IsEmpty() ? "none" : "none, yet set";
    // The handle is tested before Name() is called, so a true answer with a dead template fails
    // the comparison instead of dereferencing nothing.
    return found ? found->Name() : "an empty handle";
}

TEST_F(TemplateReferenceManagerTest, EachCardSizeReadsItsTable) {
    const TemplateReferenceManager& manager = Manager();
    struct Case {
        TemplateType size;
        std::string current;
        std::string old;
    };
    // One row for each size, with the table expected in the current and the older design. MEDIUM
    // has no case in either switch and so shows both fallbacks: "medium" and "old small".
    const Case cases[] = {
        {TemplateType::BIG, "medium", "old big"},
        {TemplateType::SMALL, "small", "old small"},
        {TemplateType::SMALL_DETAILED, "medium", "old small detailed"},
        {TemplateType::TINY, "tiny", "old tiny"},
        {TemplateType::PREVIEW, "medium", "old preview"},
        {TemplateType::MEDIUM, "medium", "old small"},
        {TemplateType::XL, "xl", "old small"},
        {TemplateType::LARGE, "large", "old small"},
    };
    // Compares the number of rows with the reflected members, so a size added to the enumeration
    // without a row here stops the test.
    ASSERT_EQ(std::size(cases), common::reflection::EnumTraits<TemplateType>::Desc().members.size());
    for (const Case& c : cases) {
        // Adds the size's number to a failure message, since the checks below share their lines
        // across all rows.
        SCOPED_TRACE(static_cast<int>(c.size));
        EXPECT_EQ(Found([&](TemplateHandle& t) { return manager.TryGetTemplate(InventoryCardType::MATCH, c.size, t); }),
                  c.current);
        EXPECT_EQ(
            Found([&](TemplateHandle& t) { return manager.TryGetOldTemplate(InventoryCardType::MATCH, c.size, t); }),
            c.old);
        // A card kind without an entry must miss for every size; the fallback is by size only and
        // never moves on to another card kind.
        EXPECT_EQ(Found([&](TemplateHandle& t) { return manager.TryGetTemplate(InventoryCardType::PACK, c.size, t); }),
                  "none");
        EXPECT_EQ(
            Found([&](TemplateHandle& t) { return manager.TryGetOldTemplate(InventoryCardType::PACK, c.size, t); }),
            "none");
    }
}

TEST_F(TemplateReferenceManagerTest, TutorialContentsAreFoundBySetTypeOnly) {
    const TemplateReferenceManager& manager = Manager();
    using C = TutorialAdditionalContentType;
    for (const auto& [type, expected] : std::vector<std::pair<C, std::string>>{{C::PREPARATION_BAR_VISUAL, "none"},
                                                                               {C::ENERGY_BOOST_VISUAL, "energy"},
                                                                               {C::MORALE_BOOST_VISUAL, "none"},
                                                                               {C::HEALING_BOOST_VISUAL, "none"},
                                                                               {C::OVERALL_SKILL_VISUAL, "none"},
                                                                               {C::POTENTIAL_VISUAL, "potential"}}) {
        // The type of the first argument picks the tutorial overload, which has no fallback table:
        // PREPARATION_BAR_VISUAL has no entry and gives "none".
        EXPECT_EQ(Found([&](TemplateHandle& t) { return manager.TryGetTemplate(type, t); }), expected)
            << static_cast<int>(type);
    }
}

TEST_F(TemplateReferenceManagerTest, AGoneTemplateIsNotFound) {
    // The manager has to be made first, because building its tables creates the "potential" child
    // that is destroyed next. The entry stays in the map, so the miss comes from the empty handle
    // and not from the key.
    const TemplateReferenceManager& manager = Manager();
    ::engine::DestroyNow(*templates.FindChild("potential"));
    EXPECT_EQ(Found([&](TemplateHandle& t) {
                  return manager.TryGetTemplate(TutorialAdditionalContentType::POTENTIAL_VISUAL, t);
              }),
              "none");
}

}  // namespace
}  // namespace game::shell::references
