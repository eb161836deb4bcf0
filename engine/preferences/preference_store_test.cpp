/*
 * Tests the file-backed stores against real files in a temporary folder. Most tests change a
 * store, then open a second one on the same folder, which shows what is on disk and not just in
 * memory. Faults are planted through the file system's seam and log lines are read from a capture;
 * both are shared by the process, so the fixture resets them. The last test covers binding the
 * current stores to fakes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/preferences/file_preference_store.h"
#include "engine/preferences/file_secure_store.h"
#include "engine/preferences/store_file.h"
#include "platform/errors/errors.h"
#include "platform/fs/file_system.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/headless_engine.h"
#include "testing/fs/temporary_folder.h"
#include "testing/logging/log_capture.h"

namespace engine {
namespace {

using std::filesystem::perms;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;

std::string ReadText(const platform::fs::Path& path) {
    const std::vector<std::uint8_t> bytes = platform::fs::ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

// Makes the folder first, as a test may plant a file before any store has saved there.
void WriteText(const platform::fs::Path& path, const std::string& text) {
    platform::fs::CreateDirectories(path.parent_path());
    platform::fs::WriteFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                        platform::fs::WriteMode::Replace);
}

// The log is cleared before each test because tests count its lines, and the fault seam after each
// so that a fault not yet used cannot hit the next test.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() { LogCapture::Instance().Clear(); }
    ~StoreTest() override { platform::fs::FaultSeam::Clear(); }

    test_kit::fs::TemporaryFolder temporary;
    // The fixture does not create this folder, so the first save has to.
    const platform::fs::Path folder = temporary.Path() / "data";
};

// The check runs twice: on the store that was changed and on a new one that read the file. It must
// therefore hold for values in memory and for values from disk.
struct RoundTripCase {
    const char* name;
    std::function<void(PreferenceStore&)> change;
    std::function<void(const PreferenceStore&)> check;
};

class PreferenceRoundTripTest : public StoreTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(PreferenceRoundTripTest, SurvivesANewStoreOnTheSameFolder) {
    {
        FilePreferenceStore store(folder);
        GetParam().change(store);
        GetParam().check(store);
        // Saving here makes the file the work of Save, not of the destructor at the end of the
        // block.
        store.Save();
    }
    const FilePreferenceStore again(folder);
    GetParam().check(again);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceRoundTripTest,
    ::testing::Values(
        RoundTripCase{"Float",
                      [](PreferenceStore& s) { s.SetFloat("arena_level", 2.5F); },
                      [](const PreferenceStore& s) {
                          EXPECT_TRUE(s.HasKey("arena_level"));
                          EXPECT_EQ(s.GetFloat("arena_level"), 2.5F);
                      }},
        RoundTripCase{"FloatsExactly",
                      [](PreferenceStore& s) {
                          // Values that a careless number format would lose: 16777216 is 2^24,
                          // where floats stop holding every integer; 0.1 has no exact binary form;
                          // 1234567.875 needs all 24 bits of the significand (21 for the whole
                          // part, 3 for the fraction); and the lowest float can come back slightly
                          // out of range, which ValueOf has to pull in.
                          s.SetFloat("big", 16777216.0F);
                          s.SetFloat("tenth", 0.1F);
                          s.SetFloat("fraction", 1234567.875F);
                          s.SetFloat("lowest", std::numeric_limits<float>::lowest());
                      },
                      [](const PreferenceStore& s) {
                          EXPECT_EQ(s.GetFloat("big"), 16777216.0F);
                          EXPECT_EQ(s.GetFloat("tenth"), 0.1F);
                          EXPECT_EQ(s.GetFloat("fraction"), 1234567.875F);
                          EXPECT_EQ(s.GetFloat("lowest"), std::numeric_limits<float>::lowest());
                      }},
        RoundTripCase{"Integer",
                      [](PreferenceStore& s) {
                          s.SetInt("enable_notifications_prompt_amount", -7);
                          s.SetInt("largest", std::numeric_limits<std::int32_t>::max());
                      },
                      [](const PreferenceStore& s) {
                          EXPECT_EQ(s.GetInt("enable_notifications_prompt_amount"), -7);
                          EXPECT_EQ(s.GetInt("largest"), std::numeric_limits<std::int32_t>::max());
                      }},
        RoundTripCase{"Text",
                      [](PreferenceStore& s) { s.SetString("snoozed_tickets", "a|-|b \"q\"\n\xC3\xA9"); },
                      [](const PreferenceStore& s) {
                          EXPECT_EQ(s.GetString("snoozed_tickets"), "a|-|b \"q\"\n\xC3\xA9");
                      }},
        RoundTripCase{"Deleted",
                      [](PreferenceStore& s) {
                          s.SetInt("gone", 1);
                          s.SetInt("kept", 2);
                          s.DeleteKey("gone");
                          // Deleting a key that is not there must be harmless.
                          s.DeleteKey("never there");
                      },
                      [](const PreferenceStore& s) {
                          EXPECT_FALSE(s.HasKey("gone"));
                          EXPECT_EQ(s.GetInt("gone", 9), 9);
                          EXPECT_EQ(s.GetInt("kept"), 2);
                      }},
        RoundTripCase{"AnotherKindReplaces",
                      [](PreferenceStore& s) {
                          // The second set must drop the float: reading the key as a float or
                          // integer afterwards gives the default, and the file holds one entry for
                          // it.
                          s.SetFloat("value", 1.5F);
                          s.SetString("value", "text");
                      },
                      [](const PreferenceStore& s) {
                          EXPECT_EQ(s.GetString("value"), "text");
                          EXPECT_EQ(s.GetFloat("value", -1.0F), -1.0F);
                          EXPECT_EQ(s.GetInt("value", -1), -1);
                      }},
        RoundTripCase{"MissingKeysReadTheDefault",
                      [](PreferenceStore&) {},
                      [](const PreferenceStore& s) {
                          EXPECT_FALSE(s.HasKey("missing"));
                          EXPECT_EQ(s.GetFloat("missing", 3.0F), 3.0F);
                          EXPECT_EQ(s.GetInt("missing", 4), 4);
                          EXPECT_EQ(s.GetString("missing", "five"), "five");
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one unsaved change through two failing saves and a good one. The file keeps level 1
// until the last save brings it to 2, and the change must stay marked as unsaved in between.
TEST_F(StoreTest, AWriteFailingHalfWayLeavesTheOldFileReadable) {
    FilePreferenceStore store(folder);
    store.SetInt("level", 1);
    store.Save();
    store.SetInt("level", 2);
    platform::fs::FaultSeam::FailAt(platform::fs::FaultStep::WriteTemporary);
    EXPECT_THROW(store.Save(), platform::errors::IOError);
    EXPECT_TRUE(store.HasUnsavedChanges());
    // A second store on the folder reads what is on disk. It changes nothing, so it writes nothing
    // when it goes.
    EXPECT_EQ(FilePreferenceStore(folder).GetInt("level"), 1);
    // At the end of the frame the save is tried again, and logged once when it fails.
    platform::fs::FaultSeam::FailAt(platform::fs::FaultStep::Rename);
    store.SaveIfChanged();
    // One line in all: the Save above threw its error to the caller without logging it, and
    // SaveIfChanged logged the one it kept back.
    EXPECT_EQ(LogCapture::Instance().At(LogLevel::ERROR).size(), 1U);
    // The planted fault has been used up, so this try succeeds and writes level 2.
    store.SaveIfChanged();
    EXPECT_EQ(FilePreferenceStore(folder).GetInt("level"), 2);
}

TEST_F(StoreTest, FrameEndSaverSavesFramesThatChangedAndAtShutdown) {
    test_kit::engine::HeadlessEngine engine;
    auto store = std::make_shared<FilePreferenceStore>(folder);
    {
        FrameEndSaver saver(engine.Loop(), store);
        store->SetString("viewed_league", "a");
        // A set alone touches only memory; the write waits for the end of the frame.
        EXPECT_FALSE(platform::fs::Exists(store->FilePath()));
        engine.Frame();
        // The frame only hands the values to the writer thread, so without this wait the checks
        // below would race with the write.
        store->WaitForBackgroundSaves();
        EXPECT_FALSE(store->HasUnsavedChanges());
        EXPECT_EQ(FilePreferenceStore(folder).GetString("viewed_league"), "a");
        // No frame follows this change. Only the saver's destructor can write it, as the test
        // still holds the store and the store's own destructor does not run.
        store->SetString("viewed_league", "b");
    }
    EXPECT_EQ(FilePreferenceStore(folder).GetString("viewed_league"), "b");
}

// The frame hands its write to the store's writer; saves asked for at once on
// other threads and the frame's own never leave an older version on disk.
TEST_F(StoreTest, FrameEndSavesOnTheWriterNeverLeaveAnOlderVersionOnDisk) {
    test_kit::engine::HeadlessEngine engine;
    auto store = std::make_shared<FilePreferenceStore>(folder);
    {
        FrameEndSaver saver(engine.Loop(), store);
        std::thread saving([&] {
            // This thread changes nothing itself; it saves whatever the loop below has set so far,
            // so its writes compete with the frame's and with Save.
            for (int i = 0; i < 50; ++i) store->SaveIfChanged();
        });
        for (int i = 1; i <= 100; ++i) {
            store->SetInt("count", i);
            engine.Frame();
            // Every tenth count is also written on this thread, while the writer may still hold an
            // older snapshot. With i at 20, a late write of 19 must not replace it.
            if (i % 10 == 0) store->Save();
        }
        // Joined before the wait, so that no save is still running on the other thread when the
        // disk is checked.
        saving.join();
        store->WaitForBackgroundSaves();
        EXPECT_FALSE(store->HasUnsavedChanges());
        EXPECT_EQ(FilePreferenceStore(folder).GetInt("count"), 100);
        // Handed over by the frame just before the saver goes, so the saver's last save meets a
        // write that may still be pending.
        store->SetInt("count", 101);
        engine.Frame();
    }
    // The store's last holder, the test, still has it: the writer's copy is on disk.
    store->WaitForBackgroundSaves();
    EXPECT_EQ(FilePreferenceStore(folder).GetInt("count"), 101);
    // Destroys the store, which must end its writer without putting an older count back.
    store.reset();
    EXPECT_EQ(FilePreferenceStore(folder).GetInt("count"), 101);
}

struct CorruptCase {
    const char* name;
    std::string content;
};

class CorruptFileTest : public StoreTest, public ::testing::WithParamInterface<CorruptCase> {};

// Each damaged text must be refused as a whole. Several cases hold a readable entry for "a", yet
// the store must not have that key. The original bytes must survive under the ".corrupt" name, and
// the store must be able to save and load again afterwards.
TEST_P(CorruptFileTest, IsSetAsideWithOneWarningAndTheStoreStartsEmpty) {
    const platform::fs::Path file = folder / FilePreferenceStore::FILE_NAME;
    WriteText(file, GetParam().content);
    FilePreferenceStore store(folder);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(ReadText(platform::fs::Path(file.string() + ".corrupt")), GetParam().content);
    EXPECT_FALSE(platform::fs::Exists(file));
    const auto warnings = LogCapture::Instance().At(LogLevel::WARNING);
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos);
    store.SetInt("a", 1);
    store.Save();
    EXPECT_TRUE(ReadStoreFile(ReadText(file)).has_value());
    EXPECT_EQ(FilePreferenceStore(folder).GetInt("a"), 1);
}

// A valid file with an integer and a text; "n" matches the two entries.
const std::string kWhole = R"({"v":1,"n":2,"e":[{"k":"a","t":1,"i":5},{"k":"b","t":2,"s":"x"}]})";

// The cases reach different checks of the reader. "Truncated" loses its last three characters and
// no longer ends in a brace. "TruncatedAfterAnEntry" is well-formed JSON, and only its count of 2
// against one entry gives it away. "ValueOfAnotherKind" says float but carries a text, and
// "KeyTwice" has a correct count but repeats its key.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptFileTest,
    ::testing::Values(CorruptCase{"Truncated", kWhole.substr(0, kWhole.size() - 3)},
                      CorruptCase{"TruncatedAfterAnEntry", R"({"v":1,"n":2,"e":[{"k":"a","t":1,"i":5}])" "}"},
                      CorruptCase{"NotJson", "preferences"},
                      CorruptCase{"Empty", ""},
                      CorruptCase{"AnArray", "[1,2]"},
                      CorruptCase{"OtherVersion", R"({"v":2,"n":0,"e":[]})"},
                      CorruptCase{"NoEntries", R"({"v":1,"n":0})"},
                      CorruptCase{"ValueOfAnotherKind", R"({"v":1,"n":1,"e":[{"k":"a","t":0,"s":"x"}]})"},
                      CorruptCase{"UnknownKind", R"({"v":1,"n":1,"e":[{"k":"a","t":7,"i":1}]})"},
                      CorruptCase{"KeyTwice", R"({"v":1,"n":2,"e":[{"k":"a","t":1,"i":1},{"k":"a","t":1,"i":2}]})"},
                      CorruptCase{"NoKey", R"({"v":1,"n":1,"e":[{"t":1,"i":1}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text goes through reading, writing and reading again, and the values are compared, not the
// texts, so layout does not matter. With TEXTS_ONLY the integer under "a" makes the whole file
// refused, not just that entry.
TEST(StoreFileTest, WholeFileReadsAndWritesBack) {
    const std::optional<PreferenceValues> values = ReadStoreFile(kWhole);
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->Get<std::int32_t>("a"), 5);
    EXPECT_EQ(values->Get<std::string>("b"), "x");
    EXPECT_EQ(ReadStoreFile(WriteStoreFile(*values)), values);
    EXPECT_FALSE(ReadStoreFile(kWhole, StoreFileKinds::TEXTS_ONLY).has_value());
}

TEST_F(StoreTest, SecureStoreIsOwnerOnlyFromTheFirstSetAndNeverLogsItsValues) {
    const std::string token = "refresh-token-7f3a9c";
    const platform::fs::Path secureFolder = folder / "secure";
    {
        FileSecureStore store(secureFolder);
        EXPECT_EQ(store.Get("login_token"), std::nullopt);
        store.Set("login_token", token);
        // The mask drops the file type bits and the comparison is exact, so any access for group
        // or others fails the test.
        EXPECT_EQ(std::filesystem::status(secureFolder).permissions() & perms::mask, perms::owner_all);
        EXPECT_EQ(std::filesystem::status(store.FilePath()).permissions() & perms::mask,
                  perms::owner_read | perms::owner_write);
    }
    // Nothing was saved explicitly above: Set alone must have put the token on disk.
    FileSecureStore again(secureFolder);
    EXPECT_EQ(again.Get("login_token"), token);
    again.Delete("login_token");
    EXPECT_EQ(FileSecureStore(secureFolder).Get("login_token"), std::nullopt);

    // A damaged file holding the token is set aside without showing it.
    WriteText(secureFolder / FileSecureStore::FILE_NAME, R"({"v":1,"n":1,"e":[{"k":"login_token","t":2,"s":")" + token);
    // The planted text stops inside the token's string, so it is refused with the token in it.
    FileSecureStore damaged(secureFolder);
    EXPECT_EQ(damaged.Get("login_token"), std::nullopt);
    EXPECT_EQ(LogCapture::Instance().At(LogLevel::WARNING).size(), 1U);
    // Looks at every line captured since the test began, so the earlier sets, loads and deletes
    // are covered as well as the warning.
    for (const std::string& line : LogCapture::Instance().All()) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST(StoreBindingTest, FakesAreTheCurrentStoresWhileTheyLive) {
    // Holds only while no other test leaves a store bound.
    EXPECT_THROW(CurrentPreferenceStore(), platform::errors::InvalidOperationError);
    {
        const test_kit::engine::ScopedPreferenceStore preferences;
        const test_kit::engine::ScopedSecureStore secure;
        CurrentPreferenceStore()->SetInt("seen_discord_invite", 1);
        CurrentPreferenceStore()->Save();
        CurrentSecureStore()->Set("login_token", "t");
        // Reads through the fake what was set through the current store, which shows that both are
        // the same object.
        EXPECT_EQ(preferences->GetInt("seen_discord_invite"), 1);
        EXPECT_EQ(preferences->SaveCount(), 1);
        EXPECT_EQ(secure->Get("login_token"), "t");
    }
    EXPECT_THROW(CurrentSecureStore(), platform::errors::InvalidOperationError);
}

}  // namespace
}  // namespace engine
