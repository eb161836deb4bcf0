/*
 * Checks how typed keys are written to and read from the preference store, with
 * PreferenceUtilities working over stores bound for the test. A typed suite takes eight value
 * types through the same life: missing, stored, overwritten, removed. The other tests mostly reach
 * under the utilities into the bound stores, to pin the stored text, to plant malformed text and
 * to see that a refused write leaves nothing behind. The login token is followed into the secure
 * store, and the last test binds a second file store on the same folder to show that a single
 * trigger outlives its store.
 */
#include "game/services/preferences/preference_utilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/preferences/file_preference_store.h"
#include "platform/errors/errors.h"
#include "platform/time/date_time.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/scoped_binding.h"
#include "testing/fs/temporary_folder.h"
#include "testing/logging/log_capture.h"

namespace game::services::preferences {
namespace {

using platform::time::DateTime;
using platform::time::DateTimeKind;
using test_kit::engine::ScopedPreferenceStore;
using test_kit::engine::ScopedSecureStore;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::HasSubstr;
using TextList = PreferenceUtilities::TextList;
using TextSet = PreferenceUtilities::TextSet;

// gtest builds a new fixture for every test, so each starts with store bindings of its own. The
// log is one shared instance, so a test that counts messages row by row clears it first.
class PreferencesTest : public ::testing::Test {
public:
    LogCapture& log = LogCapture::Instance();
    ScopedPreferenceStore store;
    ScopedSecureStore secure;
};

// One stored type: a key, a default to ask with and two values to store,
// all different from each other.
template <class T>
struct Case;
// Default() differs from bool{}, so for a missing key a read with a default and a read without one
// give different answers. The other specializations keep to this too.
template <>
struct Case<bool> {
    static inline const CustomIdentifier<bool> key{"a_bool"};
    static bool Default() { return true; }
    static std::vector<bool> Values() { return {false, true}; }
};
template <>
struct Case<std::int32_t> {
    static inline const CustomIdentifier<std::int32_t> key{"an_int"};
    static std::int32_t Default() { return -1; }
    // 0 equals the type's empty value: a stored 0 mistaken for a missing key would come back as
    // -1.
    static std::vector<std::int32_t> Values() { return {std::numeric_limits<std::int32_t>::min(), 0, 7}; }
};
template <>
struct Case<std::int64_t> {
    static inline const CustomIdentifier<std::int64_t> key{"a_long"};
    static std::int64_t Default() { return 5; }
    static std::vector<std::int64_t> Values() {
        return {std::numeric_limits<std::int64_t>::min(), 0, std::numeric_limits<std::int64_t>::max()};
    }
};
template <>
struct Case<float> {
    static inline const CustomIdentifier<float> key{"a_float"};
    static float Default() { return 2.5F; }
    static std::vector<float> Values() { return {0.0F, -1.25F, 3.4028235e38F}; }
};
template <>
struct Case<std::string> {
    static inline const CustomIdentifier<std::string> key{"a_text"};
    static std::string Default() { return "default"; }
    // The empty text counts as stored, not as missing. A single text may hold |-| because it is
    // not split the way lists and sets are.
    static std::vector<std::string> Values() { return {"", "text with |-| inside", "ünïcode"}; }
};
template <>
struct Case<DateTime> {
    static inline const CustomIdentifier<DateTime> key{"a_date"};
    static DateTime Default() { return DateTime(42, DateTimeKind::Utc); }
    static std::vector<DateTime> Values() {
        // The final 1 shows a loss of precision: doubles of this size lie 128 apart, so a detour
        // through one would give 638000000000000000.
        return {DateTime(), DateTime(638'000'000'000'000'001LL, DateTimeKind::Utc),
                DateTime::MaxValue()};
    }
};
template <>
struct Case<TextList> {
    static inline const CustomIdentifier<TextList> key{"a_list"};
    static TextList Default() { return {"fallback"}; }
    // The first list is unsorted and repeats "b", so order and duplicates must both survive. No
    // list here holds an empty element, because that would not be read back.
    static std::vector<TextList> Values() { return {{"b", "a", "b"}, {"one"}, {"x y", "ü"}}; }
};
template <>
struct Case<TextSet> {
    static inline const CustomIdentifier<TextSet> key{"a_set"};
    static TextSet Default() { return {"fallback"}; }
    static std::vector<TextSet> Values() { return {{"b", "a"}, {"one"}}; }
};

template <class T>
class PreferenceTypeTest : public PreferencesTest {};

using StoredTypes = ::testing::Types<bool, std::int32_t, std::int64_t, float, std::string, DateTime, TextList, TextSet>;
// A type added to StoredTypes needs its own Case specialization: the primary template has no body,
// so the test would not compile without one.
TYPED_TEST_SUITE(PreferenceTypeTest, StoredTypes);

TYPED_TEST(PreferenceTypeTest, RoundTripsDefaultsAndRemoves) {
    using C = Case<TypeParam>;
    EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(C::key));
    EXPECT_EQ(PreferenceUtilities::GetPreference(C::key, C::Default()), C::Default());
    EXPECT_EQ(PreferenceUtilities::GetPreference(C::key), TypeParam{});

    // For bool the vector yields proxy objects, and the const reference binds to a temporary bool
    // that lives for the iteration. A non-const reference would not compile.
    for (const TypeParam& value : C::Values()) {
        PreferenceUtilities::SetPreference(C::key, value);
        EXPECT_TRUE(PreferenceUtilities::IsPreferenceInitiated(C::key));
        EXPECT_EQ(PreferenceUtilities::GetPreference(C::key, C::Default()), value);
    }

    PreferenceUtilities::RemovePreference(C::key);
    EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(C::key));
    EXPECT_EQ(PreferenceUtilities::GetPreference(C::key, C::Default()), C::Default());
    // The fixture depends on the template parameter, so its members are only found through this->.
    // Asking for a missing key is normal and must not warn.
    EXPECT_TRUE(this->log.AtLeast(LogLevel::WARNING).empty());
}

// Reads the bound store directly. A round trip alone would still pass if writing and reading
// changed together, yet values already stored in the old form would no longer be understood.
TEST_F(PreferencesTest, StoredFormsAreTheOnesOnDevices) {
    const CustomIdentifier<bool> flag("flag");
    const CustomIdentifier<DateTime> date("date");
    const CustomIdentifier<std::int64_t> number("number");
    const CustomIdentifier<TextList> list("list");
    const CustomIdentifier<TextSet> set("set");

    PreferenceUtilities::SetPreference(flag, true);
    PreferenceUtilities::SetPreference(date, DateTime(638'000'000'000'000'001LL, DateTimeKind::Utc));
    // Below the 32-bit minimum of -2147483648, so a narrowed number would show in the stored text.
    PreferenceUtilities::SetPreference(number, -9'000'000'000LL);
    PreferenceUtilities::SetPreference(list, TextList{"b", "", "a"});
    PreferenceUtilities::SetPreference(set, TextSet{"b", "a"});

    EXPECT_EQ(store->GetInt("flag", -1), 1);
    EXPECT_EQ(store->GetString("date"), "638000000000000001");
    EXPECT_EQ(store->GetString("number"), "-9000000000");
    // The separator follows each element, the last one too: b|-| for "b", a bare |-| for the empty
    // element, a|-| for "a".
    EXPECT_EQ(store->GetString("list"), "b|-||-|a|-|");
    // Given as b, a but written in sorted order, so the stored text does not depend on the order
    // of insertion.
    EXPECT_EQ(store->GetString("set"), "a|-|b|-|");
    // The empty element does not come back.
    EXPECT_EQ(PreferenceUtilities::GetPreference(list), (TextList{"b", "a"}));
}

TEST_F(PreferencesTest, ListsReadBackWithoutEmptyPieces) {
    struct Row {
        std::string stored;
        TextList expected;
    };
    // Text is cut at each full |-| from the left, and a cut uses up its characters. In a|-|-|b|-|
    // the first cut leaves -|b|-|, whose next full separator comes after b, so the pieces are a
    // and -|b. The last piece needs no separator after it, and a|- holds no full one, so it stays
    // whole.
    const std::vector<Row> rows{
        {"a|-||-|b|-|", {"a", "b"}},
        {"|-|", {}},
        {"", {}},
        {"a|-|b", {"a", "b"}},
        {"|-|a", {"a"}},
        {"a|-", {"a|-"}},
        {"a|-|-|b|-|", {"a", "-|b"}},
        {"b|-|a|-|b|-|", {"b", "a", "b"}},
    };
    const CustomIdentifier<TextList> list("list");
    const CustomIdentifier<TextSet> set("set");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        store->SetString("list", row.stored);
        store->SetString("set", row.stored);
        // The non-empty default proves that stored text without any pieces, even "", reads as an
        // empty list and not as a missing key.
        EXPECT_EQ(PreferenceUtilities::GetPreference(list, TextList{"default"}), row.expected);
        EXPECT_EQ(PreferenceUtilities::GetPreference(set, TextSet{"default"}),
                  TextSet(row.expected.begin(), row.expected.end()));
    }

    PreferenceUtilities::SetPreference(list, TextList{""});
    EXPECT_TRUE(PreferenceUtilities::GetPreference(list).empty());
}

TEST_F(PreferencesTest, WrongShapesReadAsTheDefaultWithOneWarning) {
    struct Row {
        std::string key;
        std::string stored;
    };
    const std::vector<Row> rows{
        {"date", "yesterday"}, {"date", ""}, {"date", "-1"}, {"date", "3155378976000000000"},
        {"date", "1.5"},       {"long", "12abc"}, {"long", "9223372036854775808"},
    };
    const CustomIdentifier<DateTime> date("date");
    const CustomIdentifier<std::int64_t> number("long");
    // 7 ticks differ from an empty date and from the integer 5 stored further down, so neither can
    // pass for the default.
    const DateTime defaultDate(7, DateTimeKind::Utc);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key + " = " + row.stored);
        // Without this the warnings of earlier rows would add up and the count of one would fail
        // from the second row on.
        log.Clear();
        store->SetString(row.key, row.stored);
        if (row.key == "date") {
            EXPECT_EQ(PreferenceUtilities::GetPreference(date, defaultDate), defaultDate);
        } else {
            EXPECT_EQ(PreferenceUtilities::GetPreference(number, 3), 3);
        }
        const auto warnings = log.AtLeast(LogLevel::WARNING);
        // An ASSERT, because the next line reads the first element and must not run on an empty
        // result.
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_THAT(warnings[0], HasSubstr("\"" + row.key + "\""));
    }

    // A value of another kind under a date key is of the wrong shape too.
    log.Clear();
    store->SetInt("date", 5);
    EXPECT_EQ(PreferenceUtilities::GetPreference(date, defaultDate), defaultDate);
    EXPECT_EQ(log.AtLeast(LogLevel::WARNING).size(), 1U);
}

TEST_F(PreferencesTest, DateReadsBackToTheTick) {
    const CustomIdentifier<DateTime> date("date");
    // The added 5678 ticks keep the value from being a round civil time, so a stored form that cut
    // the lowest digits would fail.
    const DateTime stored(DateTime::FromCivil(2026, 12, 28, 15, 30, 1, 234, DateTimeKind::Utc).Ticks() + 5678,
                          DateTimeKind::Utc);
    PreferenceUtilities::SetPreference(date, stored);
    const DateTime read = PreferenceUtilities::GetPreference(date);
    EXPECT_EQ(read.Ticks(), stored.Ticks());
    // Only the tick count is stored, so the Utc kind is lost. The typed suite still finds Utc
    // dates equal after reading, which means that DateTime equality ignores the kind.
    EXPECT_EQ(read.Kind(), DateTimeKind::Unspecified);
}

// Neither key exists at first, so the first call also has to create the value. The second "b"
// lengthens the list and leaves the set as it was.
TEST_F(PreferencesTest, AddElementAppendsToListsAndSets) {
    const CustomIdentifier<TextList> list("list");
    const CustomIdentifier<TextSet> set("set");
    for (const char* element : {"b", "a", "b"}) {
        PreferenceUtilities::AddElementToPreference(list, element);
        PreferenceUtilities::AddElementToPreference(set, element);
    }
    EXPECT_EQ(PreferenceUtilities::GetPreference(list), (TextList{"b", "a", "b"}));
    EXPECT_EQ(PreferenceUtilities::GetPreference(set), (TextSet{"a", "b"}));
}

TEST_F(PreferencesTest, AnElementWithTheSeparatorIsRefusedAndNothingIsStored) {
    const CustomIdentifier<TextList> list("seen_list");
    const CustomIdentifier<TextSet> set("seen_set");
    PreferenceUtilities::SetPreference(list, TextList{"kept"});
    PreferenceUtilities::SetPreference(set, TextSet{"kept"});
    const std::string storedList = store->GetString("seen_list");
    const std::string storedSet = store->GetString("seen_set");

    // Catches by hand because EXPECT_THROW cannot look at the message, which has to name the key
    // in quotes. An exception of another type escapes and fails the test.
    const auto expectRefused = [&](auto&& call, const std::string& key) {
        try {
            call();
            ADD_FAILURE() << "no error for " << key;
        } catch (const platform::errors::ArgumentError& error) {
            EXPECT_THAT(error.what(), HasSubstr("\"" + key + "\""));
        }
    };
    // An element ending in part of a separator is refused too, since it would merge with the one
    // written after it: "ends|-" plus |-| gives ends|-|-|, which would read back as "ends" and
    // "-|".
    for (const std::string element : {"a|-|b", "|-|", "end|-|", "ends|-", "|-"}) {
        SCOPED_TRACE(element);
        // The valid "fine" comes first, so a write that stopped halfway would change the stored
        // text compared after the loop.
        expectRefused([&] { PreferenceUtilities::SetPreference(list, TextList{"fine", element}); }, "seen_list");
        expectRefused([&] { PreferenceUtilities::SetPreference(set, TextSet{"fine", element}); }, "seen_set");
        expectRefused([&] { PreferenceUtilities::AddElementToPreference(list, element); }, "seen_list");
        expectRefused([&] { PreferenceUtilities::AddElementToPreference(set, element); }, "seen_set");
    }
    EXPECT_EQ(store->GetString("seen_list"), storedList);
    EXPECT_EQ(store->GetString("seen_set"), storedSet);

    // Into a list that was never stored, nothing appears either.
    const CustomIdentifier<TextList> fresh("fresh");
    EXPECT_THROW(PreferenceUtilities::SetPreference(fresh, TextList{"a|-|"}), platform::errors::ArgumentError);
    EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(fresh));
}

TEST_F(PreferencesTest, TheLoginTokenIsKeptOnlyInTheSecureStore) {
    const auto& token = PreferenceIdentifiers::LOGIN_TOKEN();
    EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(token));

    PreferenceUtilities::SetPreference(token, "refresh-secret");
    EXPECT_EQ(secure->Get("login_token"), "refresh-secret");
    EXPECT_FALSE(store->HasKey("login_token"));
    // Looks at the whole ordinary store, so a copy of the token under another key would be found
    // as well.
    EXPECT_TRUE(store->Values().Empty());
    EXPECT_TRUE(PreferenceUtilities::IsPreferenceInitiated(token));
    EXPECT_EQ(PreferenceUtilities::GetPreference(token), "refresh-secret");

    // The same text in a key of its own is the same key.
    EXPECT_EQ(PreferenceUtilities::GetPreference(CustomIdentifier<std::string>("login_token")), "refresh-secret");

    PreferenceUtilities::RemovePreference(token);
    // Removal leaves no entry at all, which is different from an entry with empty text.
    EXPECT_EQ(secure->Get("login_token"), std::nullopt);
    EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(token));
    EXPECT_FALSE(log.AnyContains("refresh-secret"));
}

TEST(SingleTriggerPreference, FiresOncePerDeviceAlsoAcrossStores) {
    // Declared before both stores, so it is destroyed after them and the files stay in place while
    // either one is bound.
    const test_kit::fs::TemporaryFolder folder;
    const auto& key = PreferenceIdentifiers::SingleTrigger::VIEWED_OPPONENT_LINEUP();
    using FileStore = test_kit::engine::ScopedBinding<engine::PreferenceStore,
                                                       engine::FilePreferenceStore>;
    {
        const FileStore store(folder.Path());
        EXPECT_TRUE(PreferenceUtilities::SingleTriggerPreference(key));
        EXPECT_FALSE(PreferenceUtilities::SingleTriggerPreference(key));
        // Each trigger keeps its own mark: using up the first key does not use up this one.
        EXPECT_TRUE(PreferenceUtilities::SingleTriggerPreference(PreferenceIdentifiers::SingleTrigger::VIEWED_LEAGUE()));
    }
    // A new store object on the same folder knows the marks only from what the first one left on
    // disk.
    const FileStore store(folder.Path());
    EXPECT_FALSE(PreferenceUtilities::SingleTriggerPreference(key));
    EXPECT_FALSE(PreferenceUtilities::SingleTriggerPreference(PreferenceIdentifiers::SingleTrigger::VIEWED_LEAGUE()));
}

}  // namespace
}  // namespace game::services::preferences
