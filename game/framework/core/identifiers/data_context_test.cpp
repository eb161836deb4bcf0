/*
 * Pins down the behaviour of DataContext as a store keyed by typed identifiers: how it is
 * constructed and marked, what a read gives for absent and present entries, and when a call
 * throws. Most tests add values under a UniqueIdentifier and read them back through TryGet, which
 * returns whether an entry was found and writes the result to its second argument. The later tests
 * build several identifiers over one text, to show that the text selects the entry while the type
 * is checked at the read.
 */
#include "game/framework/core/identifiers/data_context.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "network/core/enums/club.h"
#include "platform/errors/errors.h"

namespace game::framework::core::identifiers {
namespace {

using Enum::Services::Club::FacilityType;

// Stands for a value type with several fields. The defaulted comparison covers both size and
// title, so EXPECT_EQ on it checks the whole value.
struct Settings {
    int size = 0;
    std::string title;
    bool operator==(const Settings&) const = default;
};
// Needs no operator==, because the tests hold it through shared_ptr and compare only the pointers.
struct Record {
    int value = 0;
};

TEST(DataContext, IdAndTextForm) {
    EXPECT_EQ(DataContext().ID(), "");
    EXPECT_EQ(DataContext().ToString(), "");
    EXPECT_EQ(DataContext(true).ID(), "");
    // A pointer converts to bool by a standard conversion, which overload resolution prefers to
    // building a std::string, so with only those two constructors this literal would choose the
    // marker.
    EXPECT_EQ(DataContext("match-1").ID(), "match-1");  // a text literal is an ID, not a marker
    EXPECT_EQ(DataContext(std::string("match-1")).ToString(), "match-1");
}

TEST(DataContext, LockedMarkerOfTheConstructors) {
    EXPECT_FALSE(DataContext().IsLocked());
    EXPECT_TRUE(DataContext(true).IsLocked());
    EXPECT_FALSE(DataContext(false).IsLocked());
    EXPECT_FALSE(DataContext(std::string("id")).IsLocked());

    DataContext locked(true);
    // No assertion is needed here: an exception from Add would itself fail the test.
    locked.Add(UniqueIdentifier<int>::New(), 1);  // the marker is not consulted
    DataContext marked;
    marked.MarkAsLocked();
    EXPECT_TRUE(marked.IsLocked());
}

TEST(DataContext, AbsentEntriesGiveFalseAndTheDefault) {
    const DataContext context;
    // The outputs start with values other than the expected defaults (true, 5, ARENA, a filled
    // Settings, a non-null pointer), so the checks prove that a failed lookup overwrites them.
    bool flag = true;
    EXPECT_FALSE(context.TryGet(UniqueIdentifier<bool>::New(), flag));
    EXPECT_FALSE(flag);
    int number = 5;
    EXPECT_FALSE(context.TryGet(UniqueIdentifier<int>::New(), number));
    EXPECT_EQ(number, 0);
    FacilityType facility = FacilityType::ARENA;
    EXPECT_FALSE(context.TryGet(UniqueIdentifier<FacilityType>::New(), facility));
    EXPECT_EQ(facility, FacilityType::DEFAULT);
    Settings settings{3, "t"};
    EXPECT_FALSE(context.TryGet(UniqueIdentifier<Settings>::New(), settings));
    EXPECT_EQ(settings, Settings{});
    auto record = std::make_shared<Record>();
    EXPECT_FALSE(context.TryGet(UniqueIdentifier<std::shared_ptr<Record>>::New(), record));
    EXPECT_EQ(record, nullptr);

    // With a third argument the caller's fallback replaces the type's default, but the result is
    // still false: flag goes from false to true although nothing was found.
    EXPECT_FALSE(context.TryGet(UniqueIdentifier<bool>::New(), flag, true));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(context.TryGet(UniqueIdentifier<Settings>::New(), settings, Settings{7, "d"}));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(settings, (Settings{7, "d"}));
    EXPECT_FALSE(context.Contains(UniqueIdentifier<FacilityType>::New()));
}

TEST(DataContext, StoredValuesReadBack) {
    const auto& ignoreTopBar = DataContextIdentifiers::SceneOverrideIdentifiers::IGNORE_TOP_BAR();
    const auto& facilityType = DataContextIdentifiers::Reward::FACILITY_TYPE();
    const auto records = UniqueIdentifier<std::shared_ptr<std::vector<int>>>::New();
    const auto list = std::make_shared<std::vector<int>>(std::vector<int>{1});

    DataContext context;
    context.Add(ignoreTopBar, true);
    context.Add(facilityType, FacilityType::TRAINING);
    context.Add(records, list);
    list->push_back(2);  // a reference is shared, not copied

    bool flag = false;
    // Both flag and the fallback are false, so a true result can only come from the stored entry.
    EXPECT_TRUE(context.TryGet(ignoreTopBar, flag, false));
    EXPECT_TRUE(flag);
    FacilityType facility{};
    EXPECT_TRUE(context.TryGet(facilityType, facility));
    EXPECT_EQ(facility, FacilityType::TRAINING);
    EXPECT_TRUE(context.Contains(facilityType));
    std::shared_ptr<std::vector<int>> read;
    EXPECT_TRUE(context.TryGet(records, read));
    // Compares addresses: the very same vector comes back, which is why the 2 appended after Add
    // is visible in the next check.
    EXPECT_EQ(read, list);
    EXPECT_EQ(*read, (std::vector<int>{1, 2}));
}

TEST(DataContext, KeysAreTheIdentifierTextAlone) {
    const UniqueIdentifier<int> asNumber("key");
    const UniqueIdentifier<bool> asFlag("key");
    DataContext context;
    context.Add(asNumber, 4);
    // A try block instead of EXPECT_THROW, because the message is checked too, including the key
    // at its end.
    try {
        context.Add(asFlag, true);
        ADD_FAILURE() << "a second Add under one text must fail";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: key");
    }
    // Contains looks at the text only, so it finds the int entry through a bool identifier; TryGet
    // with that identifier throws instead of returning false.
    EXPECT_TRUE(context.Contains(asFlag));
    bool flag = true;
    EXPECT_THROW(context.TryGet(asFlag, flag), platform::errors::CastError);
    EXPECT_TRUE(flag);  // unchanged by the failed read
    int number = 0;
    EXPECT_TRUE(context.TryGet(asNumber, number));
    EXPECT_EQ(number, 4);  // the first value stays
}

TEST(DataContext, CastRulesOfReferenceAndValueTypes) {
    const UniqueIdentifier<std::shared_ptr<Record>> asRecord("reference");
    const UniqueIdentifier<std::shared_ptr<Settings>> asOtherReference("reference");
    const UniqueIdentifier<std::int32_t> asInt32("value");
    const UniqueIdentifier<std::int64_t> asInt64("value");
    DataContext context;
    context.Add(asRecord, nullptr);
    context.Add(asInt32, 1);

    // Starts non-null, so that the null written by the read can be seen.
    auto other = std::make_shared<Settings>();
    EXPECT_TRUE(context.TryGet(asOtherReference, other));  // a stored null reads as null
    EXPECT_EQ(other, nullptr);
    // No numeric widening takes place: a stored int32 1 cannot be read as int64.
    std::int64_t wide = 0;
    EXPECT_THROW(context.TryGet(asInt64, wide), platform::errors::CastError);

    const UniqueIdentifier<std::shared_ptr<Record>> record("record");
    context.Add(record, std::make_shared<Record>());
    // Unlike the stored null above, a live Record does not pass as a pointer to Settings.
    EXPECT_THROW(context.TryGet(UniqueIdentifier<std::shared_ptr<Settings>>("record"), other),
                 platform::errors::CastError);
    int number = 0;
    // A stored null reads as null only for reference types; asking for an int throws.
    EXPECT_THROW(context.TryGet(UniqueIdentifier<int>("reference"), number), platform::errors::CastError);
}

}  // namespace
}  // namespace game::framework::core::identifiers
