/*
 * Runs the file functions against a real folder, with a TemporaryFolder made for each test.
 * Failures are provoked by real conditions or through FaultSeam, and the folder listing afterwards
 * shows whether a temporary file stayed behind. The armed fault and the share table belong to the
 * process, so a test must not leave anything in them.
 */
#include "platform/fs/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors/errors.h"
#include "testing/fs/temporary_folder.h"

namespace platform::fs {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class FileSystemTest : public ::testing::Test {
protected:
    // The fault is process-wide: one left armed by a failed test would strike the next.
    ~FileSystemTest() override { FaultSeam::Clear(); }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root)) names.push_back(entry.path().filename());
        // directory_iterator gives no fixed order. Names starting with a dot are listed too, so a
        // leftover temporary file shows up.
        std::sort(names.begin(), names.end());
        return names;
    }

    test_kit::fs::TemporaryFolder folder;
    // Bound to folder, so it must be declared after it.
    const Path& root = folder.Path();
};

TEST_F(FileSystemTest, WritesReadsAndRemovesWholeFiles) {
    const Path file = root / "a.bin";
    WriteFileAtomic(file, Bytes("first"), WriteMode::CreateNew);
    EXPECT_EQ(ReadFile(file), Bytes("first"));
    WriteFileAtomic(file, Bytes("second, longer"), WriteMode::Replace);
    EXPECT_EQ(ReadFile(file), Bytes("second, longer"));
    // No bytes are written, yet the file is created and renamed like any other.
    WriteFileAtomic(root / "empty", {}, WriteMode::Replace);
    EXPECT_TRUE(ReadFile(root / "empty").empty());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a.bin", "empty"}));
    EXPECT_TRUE(RemoveFile(file));
    EXPECT_FALSE(RemoveFile(file));
    EXPECT_FALSE(Exists(file));
}

TEST_F(FileSystemTest, CreateNewNeverReplaces) {
    const Path file = root / "a.bin";
    WriteFileAtomic(file, Bytes("kept"), WriteMode::Replace);
    // Refused by the Exists test, before a temporary file is made.
    EXPECT_THROW(WriteFileAtomic(file, Bytes("lost"), WriteMode::CreateNew), errors::IOError);
    EXPECT_EQ(ReadFile(file), Bytes("kept"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.bin"});
}

TEST_F(FileSystemTest, FailedStepsLeaveTheTargetAndNoTemporaryFile) {
    const Path file = root / "a.bin";
    WriteFileAtomic(file, Bytes("old content"), WriteMode::Replace);
    // The first fault stops after 11 / 2 = 5 bytes, "new c", in the temporary file; the second
    // comes once it is complete.
    for (FaultStep step : {FaultStep::WriteTemporary, FaultStep::Rename}) {
        FaultSeam::FailAt(step);
        EXPECT_THROW(WriteFileAtomic(file, Bytes("new content"), WriteMode::Replace), errors::IOError);
        EXPECT_EQ(ReadFile(file), Bytes("old content"));
        EXPECT_EQ(Entries(), std::vector<std::string>{"a.bin"});
    }
    // Fires before unlink is called, so the file stays.
    FaultSeam::FailAt(FaultStep::Remove);
    EXPECT_THROW(RemoveFile(file), errors::IOError);
    EXPECT_TRUE(Exists(file));
    // An armed fault fires once.
    WriteFileAtomic(file, Bytes("new content"), WriteMode::Replace);
    EXPECT_EQ(ReadFile(file), Bytes("new content"));
}

std::filesystem::perms Mode(const Path& path) {
    return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
}

TEST_F(FileSystemTest, OwnerOnlyFilesAndFoldersAreCreatedThatWay) {
    using std::filesystem::perms;
    const Path inner = root / "private" / "inner";
    // Both levels are missing, so this shows that the parent gets the owner's bits too, not the
    // default ones.
    CreateDirectories(inner, perms::owner_all);
    EXPECT_EQ(Mode(root / "private"), perms::owner_all);
    EXPECT_EQ(Mode(inner), perms::owner_all);
    CreateDirectories(inner, perms::owner_all);  // there already
    const Path file = inner / "secret";
    WriteFileAtomic(file, Bytes("x"), WriteMode::Replace, perms::owner_read | perms::owner_write);
    EXPECT_EQ(Mode(file), perms::owner_read | perms::owner_write);
    RenameFile(file, inner / "moved");
    EXPECT_FALSE(Exists(file));
    EXPECT_EQ(ReadFile(inner / "moved"), Bytes("x"));
    // The source was moved away above, so rename finds nothing.
    EXPECT_THROW(RenameFile(file, inner / "again"), errors::IOError);
}

TEST_F(FileSystemTest, ErrorsNameTheOperationAndThePath) {
    try {
        ReadFile(root / "missing");
        FAIL() << "no error";
    } catch (const errors::IOError& e) {
        EXPECT_EQ(e.TypeName(), "IOException");
        EXPECT_EQ(e.Operation(), "open");
        EXPECT_EQ(e.Path(), (root / "missing").string());
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
    WriteFileAtomic(root / "file", Bytes("x"), WriteMode::Replace);
    EXPECT_THROW(CreateDirectories(root / "file" / "below"), errors::IOError);
    // The open succeeds on a folder; the file type test raises the error.
    EXPECT_THROW(ReadFile(root), errors::IOError);
}

TEST_F(FileSystemTest, SharesOfOneFile) {
    const Path file = root / "a.bin";
    {
        FileShare first = FileShare::Acquire(file, FileShare::Access::Read);
        // Spelled differently, but normalised to the key of the first share. No a.bin exists: a
        // share needs just the path.
        FileShare second = FileShare::Acquire(root / "." / "a.bin", FileShare::Access::Read);
        EXPECT_THROW(FileShare::Acquire(file, FileShare::Access::Write), errors::IOError);
        FileShare other = FileShare::Acquire(root / "b.bin", FileShare::Access::Write);
    }
    {
        FileShare writer = FileShare::Acquire(file, FileShare::Access::Write);
        EXPECT_THROW(FileShare::Acquire(file, FileShare::Access::Read), errors::IOError);
        EXPECT_THROW(FileShare::Acquire(file, FileShare::Access::Write), errors::IOError);
        // The share moves along: writer holds an empty key, and moved alone ends it at the brace.
        FileShare moved = std::move(writer);
        EXPECT_THROW(FileShare::Acquire(file, FileShare::Access::Read), errors::IOError);
    }
    // Succeeds because the blocks above gave back their shares.
    FileShare again = FileShare::Acquire(file, FileShare::Access::Write);
}

TEST_F(FileSystemTest, ConcurrentWritesOfDifferentFiles) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([this, t] {
            for (int i = 0; i < 20; ++i) {
                // Names run from f0_0 to f3_19, so no two threads meet on a share or a target; an
                // IOError would escape the thread and end the process.
                const Path file = root / ("f" + std::to_string(t) + "_" + std::to_string(i));
                FileShare share = FileShare::Acquire(file, FileShare::Access::Write);
                WriteFileAtomic(file, Bytes(file.filename().string()), WriteMode::CreateNew);
            }
        });
    }
    for (auto& writer : writers) writer.join();
    // 4 threads times 20 files; a leftover temporary file would raise the count.
    EXPECT_EQ(Entries().size(), 80u);
    EXPECT_EQ(ReadFile(root / "f3_19"), Bytes("f3_19"));
}

}  // namespace
}  // namespace platform::fs
