/*
 * Pins down equality, hashing, path resolution and name lookup of identifiers, and the suffixes
 * and parameters of CustomIdentifier. The path and name tests register small catalogues in
 * CatalogueRegistry, which outlives a single test, so their fixtures take them out again or put
 * back what stood there. Comparing and hashing resolve a path but ToString does not, so the order
 * of the checks within a test matters.
 */
#include "game/framework/core/identifiers/unique_identifier.h"

#include <gtest/gtest.h>

#include <any>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "game/framework/core/identifiers/catalogue.h"
#include "game/framework/core/identifiers/custom_identifier.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "network/core/enums/club.h"

namespace game::framework::core::identifiers {
namespace {

using Enum::Services::Club::FacilityType;

TEST(UniqueIdentifier, EqualityWithAbsentAndEmptySides) {
    const auto first = UniqueIdentifier<>::New();
    const auto second = UniqueIdentifier<>::New();
    // Built from a copy of the text, so it can equal the first identifier by text alone, not by
    // being the same object.
    const CustomIdentifier<> sameText(first.ToString());
    const UniqueIdentifier<> empty;
    const CustomIdentifier<> otherEmpty("");
    struct Case {
        const char* name;
        const UniqueIdentifier<>* left;
        const UniqueIdentifier<>* right;
        bool equal;
    };
    for (const Case& c : {
             Case{"two New identifiers", &first, &second, false},
             Case{"a custom identifier of the same text", &first, &sameText, true},
             Case{"the same, the other way round", &sameText, &first, true},
             Case{"empty left, absent right", &empty, nullptr, true},
             Case{"absent left, empty right", nullptr, &empty, false},
             Case{"set left, absent right", &first, nullptr, false},
             Case{"both absent", nullptr, nullptr, true},
             Case{"two empty ones", &empty, &otherEmpty, true},
             Case{"empty and set", &empty, &first, false},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UniqueIdentifier<>::Equal(c.left, c.right), c.equal);
        // The operators need an object on at least one side, so an absent side is written as
        // nullptr here and the case with both absent goes through Equal only.
        if (c.left && c.right) {
            EXPECT_EQ(*c.left == *c.right, c.equal);
            EXPECT_EQ(*c.left != *c.right, !c.equal);
        } else if (c.left) {
            EXPECT_EQ(*c.left == nullptr, c.equal);
        } else if (c.right) {
            // Needs its own overload: without it C++20 would turn the operands round, and an empty
            // identifier on the right would equal nullptr.
            EXPECT_EQ(nullptr == *c.right, c.equal);
        }
    }
    // A UUID text has 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(first.ToString().size(), 36u);
}

TEST(UniqueIdentifier, HashIsMinusOneWhenEmptyElseTheTextsHash) {
    const CustomIdentifier<> named("name");
    EXPECT_EQ(UniqueIdentifier<>().GetHashCode(), static_cast<std::size_t>(-1));
    EXPECT_EQ(CustomIdentifier<>("").GetHashCode(), static_cast<std::size_t>(-1));
    EXPECT_EQ(named.GetHashCode(), std::hash<std::string>{}("name"));

    // The table stores its keys as UniqueIdentifier<>, and hash and equality look at the text
    // alone, so an entry put in under a CustomIdentifier<> is found through a
    // CustomIdentifier<int> of the same text.
    UniqueSerializableDictionaryBase<int> table;
    table.emplace(named, 1);
    const auto found = table.find(UniqueIdentifier<>(CustomIdentifier<int>("name")));
    ASSERT_NE(found, table.end());
    EXPECT_EQ(found->second, 1);
}

TEST(UniqueIdentifier, ClearedIdentifierIsUnset) {
    auto identifier = UniqueIdentifier<>::New();
    identifier.ClearIdentifier();
    // This comparison tries to resolve first. An identifier from New has no path, so the text
    // stays empty; one with a path would take its text from the catalogue again.
    EXPECT_TRUE(identifier == nullptr);
    EXPECT_EQ(identifier.ToString(), "");
}

// A catalogue of the tests: TestIdentifiers.Outer.OUTER_ENTRY,
// TestIdentifiers.Outer.Inner.ENTRY, and Solo.Solo for one-part paths.
struct TestIdentifiers {
    struct Outer {
        // The local static gives the same object on each call. New makes a random text, so a fresh
        // identifier per call would not match the one that the catalogue points to.
        static const UniqueIdentifier<>& OUTER_ENTRY() {
            static const auto identifier = UniqueIdentifier<>::New();
            return identifier;
        }
        struct Inner {
            static const UniqueIdentifier<>& ENTRY() {
                static const auto identifier = UniqueIdentifier<>::New();
                return identifier;
            }
        };
    };
    static const CatalogueClass& Class() {
        // The arguments are the name, the class's own properties and its nested classes. The top
        // level has no properties here, so both entries are reached through Outer.
        static const CatalogueClass catalogue(
            "TestIdentifiers", {},
            {CatalogueClass("Outer", {KLD_CATALOGUE_PROPERTY(Outer, OUTER_ENTRY)},
                            {CatalogueClass("Inner", {KLD_CATALOGUE_PROPERTY(Outer::Inner, ENTRY)})})});
        return catalogue;
    }
};
// Serves the path "Solo", whose single part is looked up as the class and then as the property.
// The property is written out by hand because a static member function cannot bear the name of its
// class.
struct Solo {
    static const UniqueIdentifier<>& SoloEntry() {
        static const auto identifier = UniqueIdentifier<>::New();
        return identifier;
    }
    static const CatalogueClass& Class() {
        static const CatalogueClass catalogue("Solo", {{"Solo", &SoloEntry()}});
        return catalogue;
    }
};
// Lends out the entry of TestIdentifiers::Outer, so an identifier resolved through Late must equal
// that one.
struct Late {
    static const CatalogueClass& Class() {
        static const CatalogueClass catalogue("Late", {KLD_CATALOGUE_PROPERTY(TestIdentifiers::Outer, OUTER_ENTRY)});
        return catalogue;
    }
};

// Registers the catalogues before each test, except Late, which a test adds itself to show a path
// that resolves only later.
class PathResolution : public ::testing::Test {
protected:
    void SetUp() override {
        CatalogueRegistry::Register("TestIdentifiers", &TestIdentifiers::Class);
        CatalogueRegistry::Register("Solo", &Solo::Class);
    }
    void TearDown() override {
        CatalogueRegistry::Register("TestIdentifiers", nullptr);
        CatalogueRegistry::Register("Solo", nullptr);
        // Cleared here as well, so that Late does not stay registered if its test ends early.
        CatalogueRegistry::Register("Late", nullptr);
    }
};

TEST_F(PathResolution, TakesTheCatalogueEntrysTextOnFirstUse) {
    // The texts are random in each run, so the expected values are read from the entries instead
    // of being written out.
    const std::string entry = TestIdentifiers::Outer::Inner::ENTRY().ToString();
    const std::string outer = TestIdentifiers::Outer::OUTER_ENTRY().ToString();
    struct Case {
        const char* path;
        const char* storedText;
        std::string expected;
    };
    // The last part is always taken as a property, so "TestIdentifiers.Outer.Inner" gives no text
    // although a class Inner exists. The two dots in a row ask for a nested class with an empty
    // name, which fails too. "kept text" survives because an identifier without a path has nothing
    // to resolve.
    for (const Case& c : {
             Case{"TestIdentifiers.Outer.Inner.ENTRY", "", entry},
             Case{"TestIdentifiers.Outer.Inner.ENTRY", "stale text", entry},
             Case{"TestIdentifiers.Outer.OUTER_ENTRY", "", outer},
             Case{"Solo", "", Solo::SoloEntry().ToString()},
             Case{"", "kept text", "kept text"},
             Case{"Missing.Outer.Inner.ENTRY", "stale text", ""},
             Case{"TestIdentifiers.Missing.Inner.ENTRY", "", ""},
             Case{"TestIdentifiers.Outer.Inner.MISSING", "", ""},
             Case{"TestIdentifiers.Outer.Inner", "", ""},
             Case{"TestIdentifiers..Inner.ENTRY", "", ""},
         }) {
        SCOPED_TRACE(c.path);
        const auto identifier = UniqueIdentifier<>::FromSceneData(c.path, c.storedText);
        EXPECT_EQ(identifier.ToString(), c.storedText);  // the text form does not resolve
        // This comparison is the first use: it drops the stored text and resolves the path. The
        // identifier stands on the right to show that Equals refreshes its argument too. A failed
        // path leaves an empty text, which equals CustomIdentifier<>("").
        EXPECT_EQ(CustomIdentifier<>(c.expected), identifier);
        EXPECT_EQ(identifier.ToString(), c.expected);
    }
}

TEST_F(PathResolution, FailureIsRetriedAndSuccessIsKept) {
    const auto late = UniqueIdentifier<>::FromSceneData("Late.OUTER_ENTRY");
    // The first failed try. It leaves the text empty, so the hash below tries again and fails as
    // well.
    EXPECT_TRUE(late == nullptr);
    EXPECT_EQ(late.GetHashCode(), static_cast<std::size_t>(-1));

    CatalogueRegistry::Register("Late", &Late::Class);
    // The same object now resolves, since an empty text beside a path is looked up at each use.
    EXPECT_EQ(late, TestIdentifiers::Outer::OUTER_ENTRY());

    CatalogueRegistry::Register("Late", nullptr);
    // With Late gone a new lookup could not succeed, so an equal hash shows that the text was kept
    // and not looked up again.
    EXPECT_EQ(late.GetHashCode(), TestIdentifiers::Outer::OUTER_ENTRY().GetHashCode());
    EXPECT_EQ(late.ToString(), TestIdentifiers::Outer::OUTER_ENTRY().ToString());
}

// Stand-ins for two of the searched catalogues, restored after each test.
struct NotificationStandIn {
    // The entries of these catalogues have fixed texts, some of them shared: "top" is also the
    // text of TOP in TutorialStateStandIn, and "shared" that of both DEEP and SHALLOW. The name
    // that is found then tells which entry the search reached first.
    struct First {
        static const UniqueIdentifier<>& FIRST_TOP() {
            static const CustomIdentifier<> identifier("top");
            return identifier;
        }
        struct Deep {
            static const UniqueIdentifier<>& DEEP() {
                static const CustomIdentifier<> identifier("shared");
                return identifier;
            }
        };
    };
    struct Second {
        static const UniqueIdentifier<>& SHALLOW() {
            static const CustomIdentifier<> identifier("shared");
            return identifier;
        }
    };
    static const CatalogueClass& Class() {
        // First must stand before Second: a depth-first search would then meet DEEP before
        // SHALLOW, and the test could tell the two orders apart.
        static const CatalogueClass catalogue(
            "NotificationIdentifiers", {},
            {CatalogueClass("First", {KLD_CATALOGUE_PROPERTY(First, FIRST_TOP)},
                            {CatalogueClass("Deep", {KLD_CATALOGUE_PROPERTY(First::Deep, DEEP)})}),
             CatalogueClass("Second", {KLD_CATALOGUE_PROPERTY(Second, SHALLOW)})});
        return catalogue;
    }
};
struct TutorialStateStandIn {
    static const UniqueIdentifier<>& TOP() {
        static const CustomIdentifier<> identifier("top");
        return identifier;
    }
    // One level down, to show that the name found is "STATE" without the class in front.
    struct Optional {
        static const UniqueIdentifier<>& STATE() {
            static const CustomIdentifier<> identifier("state");
            return identifier;
        }
    };
    static const CatalogueClass& Class() {
        static const CatalogueClass catalogue(
            "TutorialStateIdentifiers", {KLD_CATALOGUE_PROPERTY(TutorialStateStandIn, TOP)},
            {CatalogueClass("Optional", {KLD_CATALOGUE_PROPERTY(Optional, STATE)})});
        return catalogue;
    }
};

class IdentifierName : public ::testing::Test {
protected:
    void SetUp() override {
        // Register hands back what was registered under the name before, and TearDown needs it to
        // restore that state.
        notifications_ =
            CatalogueRegistry::Register(CatalogueRegistry::NOTIFICATION_IDENTIFIERS, &NotificationStandIn::Class);
        tutorialStates_ =
            CatalogueRegistry::Register(CatalogueRegistry::TUTORIAL_STATE_IDENTIFIERS, &TutorialStateStandIn::Class);
    }
    void TearDown() override {
        CatalogueRegistry::Register(CatalogueRegistry::NOTIFICATION_IDENTIFIERS, notifications_);
        CatalogueRegistry::Register(CatalogueRegistry::TUTORIAL_STATE_IDENTIFIERS, tutorialStates_);
    }

private:
    CatalogueRegistry::Describe notifications_ = nullptr;
    CatalogueRegistry::Describe tutorialStates_ = nullptr;
};

TEST_F(IdentifierName, BreadthFirstOverTheSearchedCatalogues) {
    struct Case {
        const char* name;
        UniqueIdentifier<> identifier;
        const char* expected;
    };
    // For "shared" the search takes the catalogues' own properties first, then First with
    // FIRST_TOP, then Second, where SHALLOW matches; Deep is still waiting in the queue. For "top"
    // it meets TOP among the catalogues' own properties, before First is taken out.
    for (const Case& c : {
             // One level deep in the second nested class comes before two levels in the first.
             Case{"shallow before deep", CustomIdentifier<>("shared"), "SHALLOW"},
             // A later catalogue's own properties come before an earlier one's nested classes.
             Case{"catalogues before nested classes", CustomIdentifier<>("top"), "TOP"},
             Case{"the bare name of a nested entry", TutorialStateStandIn::Optional::STATE(), "STATE"},
             Case{"screen parameters are not searched",
                  DataContextIdentifiers::Login::RETRY_LOGIN_ON_LOADED(), ""},
             Case{"in no catalogue", UniqueIdentifier<>::New(), ""},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.identifier.GetIdentifierName(), c.expected);
    }
}

TEST(CustomIdentifier, WithSuffixAppendsTheSuffixText) {
    const CustomIdentifier<> x("x");
    struct Case {
        const char* name;
        CustomIdentifier<> suffixed;
        const char* expected;
    };
    // The underscore is added even when there is no value, so null and an absent optional both
    // give "x_". An enumeration value gives its member's name, or its number when no member has
    // that value, as 77 does here.
    for (const Case& c : {
             Case{"number", x.WithSuffix(3), "x_3"},
             Case{"negative number", x.WithSuffix(std::int64_t{-12}), "x_-12"},
             Case{"enumeration member", x.WithSuffix(FacilityType::ARENA), "x_ARENA"},
             Case{"enumeration value that is no member", x.WithSuffix(static_cast<FacilityType>(77)), "x_77"},
             Case{"text", x.WithSuffix(std::string("name")), "x_name"},
             Case{"absent optional", x.WithSuffix(std::optional<int>()), "x_"},
             Case{"present optional", x.WithSuffix(std::optional<int>(5)), "x_5"},
             Case{"null", x.WithSuffix(nullptr), "x_"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.suffixed.Identifier(), c.expected);
    }

    const CustomIdentifier<int, bool> event("event");
    const auto suffixed = event.WithSuffix(FacilityType::TRAINING);
    // The suffixed identifier keeps the type arguments <int, bool>. The const in the expected type
    // comes from the variable's own declaration.
    static_assert(std::is_same_v<decltype(suffixed), const CustomIdentifier<int, bool>>);
    EXPECT_EQ(suffixed.Identifier(), "event_TRAINING");
}

TEST(CustomIdentifier, ParameterPairsTheNameWithItsValue) {
    const auto parameter = CustomIdentifier<int>::New("count").Parameter(7);
    EXPECT_EQ(parameter.Identifier().Identifier(), "count");
    // any_cast throws unless the stored type is exactly int, so this checks the type of the value
    // as well as the 7.
    EXPECT_EQ(std::any_cast<int>(parameter.Value()), 7);
}

}  // namespace
}  // namespace game::framework::core::identifiers
