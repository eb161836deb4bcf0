/*
 * Exercises the file store against a real temporary folder, checking both what the calls return
 * and what lies on disk afterwards. The fixture builds a client with one storage named "default";
 * tests write through it, then damage, remove or lock the files directly and read back. Failures
 * are compared by message through ErrorOf. Injected faults and captured log lines live outside the
 * fixture object, so they are cleared around the tests that use them.
 */
#include "client_data/sync/file_system_storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "client_data/sync/kld_meta_data_json.h"
#include "testing/fs/temporary_folder.h"
#include "testing/logging/log_capture.h"

namespace client_data::sync {
namespace {

using platform::fs::FaultSeam;
using platform::fs::FaultStep;
using platform::fs::FileShare;
using platform::fs::Path;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Takes the size from the content, so the pair agrees by construction. Tests that need a mismatch
// rewrite the metadata file afterwards.
VKDFile MakeFile(const std::string& name, const std::string& content, std::optional<std::string> md5 = "abc") {
    VKDFile file;
    file.metaData = {name, std::move(md5), content.size(), 200};
    file.data = std::make_shared<const std::vector<std::uint8_t>>(Bytes(content));
    return file;
}

// The message of a VKDSyncException the action raises ("" when none).
std::string ErrorOf(const std::function<void()>& action) {
    // Only VKDSyncException is caught, so an error of another type escapes to the test and fails
    // it. Each caught exception also has its implementation name and status code checked here,
    // which spares the callers from repeating that.
    try {
        action();
    } catch (const VKDSyncException& e) {
        EXPECT_EQ(e.Implementation(), "FileSystem");
        EXPECT_EQ(e.HttpStatusCode(), 418);
        return e.what();
    }
    return "";
}

// Directory iteration has no fixed order, so the names are sorted before they are compared.
// Folders are listed as entries too, which matters wherever a test counts the result.
std::vector<std::string> Tree(const Path& root) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        names.push_back(entry.path().lexically_relative(root).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class StorageTest : public ::testing::Test {
protected:
    StorageTest() {
        main = root / "cache";
        client = std::make_unique<FileSystemStorageClient>(main.string(), json);
        storage = client->RegisterLocalFileStorage("default");
        // Drops whatever the setup logged, so a test sees only its own lines.
        LogCapture::Instance().Clear();
    }
    // A failed ASSERT leaves a test early, possibly with a fault still armed; clearing it here
    // keeps it from hitting the next test.
    ~StorageTest() override { FaultSeam::Clear(); }

    // Get() on the task hands the coroutine's exception to the caller, which is how ErrorOf comes
    // to see it.
    void Set(const VKDFile& file, bool overwrite = true) { storage->SetFileAsync(file, overwrite).Get(); }
    std::optional<VKDFile> Get(const std::string& name) { return storage->GetFileAsync(name).Get(); }
    bool MetaExists(const std::string& name) { return storage->FileMetaDataExists(name).Get(); }
    std::string Read(const Path& path) { return Text(platform::fs::ReadFile(path)); }
    Path Folder() const { return main / "default"; }

    test_kit::fs::TemporaryFolder folder;
    // A reference into folder, so it has to be declared after it. Members are destroyed in reverse
    // order, so the temporary folder also outlives the client and the storage.
    const Path& root = folder.Path();
    Path main;
    std::shared_ptr<KLDMetaDataJson> json = std::make_shared<KLDMetaDataJson>();
    std::unique_ptr<FileSystemStorageClient> client;
    std::shared_ptr<IVKDLocalStorage> storage;
};

TEST_F(StorageTest, Layout) {
    Set(MakeFile("packs/gold/front.png", "front bytes"));
    Set(MakeFile("logo.png", "logo"));
    EXPECT_EQ(Tree(Folder()), (std::vector<std::string>{"logo.png.meta", "logo.png.vkd", "packs", "packs/gold",
                                                         "packs/gold/front.png.meta", "packs/gold/front.png.vkd"}));
    EXPECT_EQ(Read(Folder() / "packs/gold/front.png.vkd"), "front bytes");
    // The size of 11 is the length of "front bytes", and the name is kept with its folders, since
    // GetFileAsync compares it with the full name asked for.
    EXPECT_EQ(Read(Folder() / "packs/gold/front.png.meta"),
              R"({"fileName":"packs/gold/front.png","md5":"abc","size":11,"httpStatusCode":200})");
    const auto read = Get("packs/gold/front.png");
    ASSERT_TRUE(read);
    EXPECT_EQ(Text(*read->data), "front bytes");
    EXPECT_EQ(read->metaData.md5, std::optional<std::string>("abc"));
}

TEST_F(StorageTest, MainFolderWithTrailingSlash) {
    // CreateStorage adds its own slash, so the path text holds "cache//other/". Reading through
    // main below shows that it still names the same folder.
    FileSystemStorageClient slashed(main.string() + "/", json);
    auto other = slashed.RegisterLocalFileStorage("other");
    other->SetFileAsync(MakeFile("a.png", "a"), true).Get();
    EXPECT_EQ(Read(main / "other" / "a.png.vkd"), "a");
    EXPECT_TRUE(other->GetFileAsync("a.png").Get());
}

TEST(KLDMetaDataJsonTest, Text) {
    KLDMetaDataJson json;
    struct Case {
        VKDFileMetaData meta;
        const char* text;
    };
    // Covers a full record, absent values written as null, and a digest with a quote and a
    // backslash that need escaping. The size of 0 in the last case must stay a number and not turn
    // into null.
    const std::vector<Case> cases = {
        {{"icons/cash.png", "abc", 12u, 200}, R"({"fileName":"icons/cash.png","md5":"abc","size":12,"httpStatusCode":200})"},
        {{"gone.png", std::nullopt, std::nullopt, 404}, R"({"fileName":"gone.png","md5":null,"size":null,"httpStatusCode":404})"},
        {{"q.png", "a\"b\\c", 0u, 200}, R"({"fileName":"q.png","md5":"a\"b\\c","size":0,"httpStatusCode":200})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(json.Serialize(c.meta), c.text);
        const VKDFileMetaData back = json.Deserialize(c.text);
        EXPECT_EQ(back.fileName, c.meta.fileName);
        EXPECT_EQ(back.md5, c.meta.md5);
        EXPECT_EQ(back.size, c.meta.size);
        EXPECT_EQ(back.httpStatusCode, c.meta.httpStatusCode);
    }
    // Neither text is a metadata record. DamagedMetadataFailsEveryRead relies on both being
    // refused with an exception.
    EXPECT_THROW(json.Deserialize("null"), platform::errors::FormatError);
    EXPECT_THROW(json.Deserialize(""), platform::errors::FormatError);
}

TEST_F(StorageTest, MetadataWithoutData) {
    Set(MakeFile("a.png", "a"));
    std::filesystem::remove(Folder() / "a.png.vkd");
    // The two metadata calls never open the data file, so they still succeed. The full read
    // reports the missing data as an error, not as an empty result.
    EXPECT_TRUE(MetaExists("a.png"));
    EXPECT_EQ(storage->GetLocalMetaDataAsync("a.png").Get().fileName, std::optional<std::string>("a.png"));
    EXPECT_EQ(ErrorOf([&] { Get("a.png"); }), "Failed to get file from storage");
}

TEST_F(StorageTest, DamagedMetadataFailsEveryRead) {
    Set(MakeFile("a.png", "a"));
    for (const char* damage : {"null", ""}) {
        SCOPED_TRACE(damage);
        platform::fs::WriteFileAtomic(Folder() / "a.png.meta", Bytes(damage), platform::fs::WriteMode::Replace);
        EXPECT_EQ(ErrorOf([&] { Get("a.png"); }), "Failed to get file from storage");
        EXPECT_EQ(ErrorOf([&] { storage->GetLocalMetaDataAsync("a.png").Get(); }), "Error reading metadata from file");
        // Existence is decided by the presence of the file alone, so metadata that cannot be
        // parsed still counts.
        EXPECT_TRUE(MetaExists("a.png"));
    }
}

TEST_F(StorageTest, MismatchedMetadataGivesNoFileAndOneWarning) {
    struct Case {
        const char* name;
        VKDFileMetaData meta;
    };
    // Each case breaks one comparison only. The first has the right size of 5 for "bytes" under
    // another name; the second has the right name with a size of 4.
    const std::vector<Case> cases = {
        {"other name", {"b.png", "abc", 5u, 200}},
        {"other size", {"a.png", "abc", 4u, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, because the count of exactly one warning below would otherwise
        // include the previous case.
        LogCapture::Instance().Clear();
        Set(MakeFile("a.png", "bytes"));
        const std::string text = json->Serialize(c.meta);
        platform::fs::WriteFileAtomic(Folder() / "a.png.meta", Bytes(text), platform::fs::WriteMode::Replace);
        EXPECT_FALSE(Get("a.png"));
        const auto warnings = LogCapture::Instance().At(LogLevel::WARNING);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("a.png"), std::string::npos);
        EXPECT_EQ(warnings[0].find("bytes"), std::string::npos) << "content in a log line";
    }
    // Without a size only the name is compared.
    Set(MakeFile("c.png", "bytes"));
    platform::fs::WriteFileAtomic(Folder() / "c.png.meta", Bytes(json->Serialize({"c.png", "x", std::nullopt, 200})),
                                  platform::fs::WriteMode::Replace);
    EXPECT_TRUE(Get("c.png"));
}

TEST_F(StorageTest, WriteFailures) {
    Set(MakeFile("a.png", "old"));
    const std::string oldMeta = Read(Folder() / "a.png.meta");
    // With overwrite off the existing pair blocks the write, and both files must keep their old
    // content.
    EXPECT_EQ(ErrorOf([&] { Set(MakeFile("a.png", "new"), false); }), "Error writing file");
    EXPECT_EQ(Read(Folder() / "a.png.vkd"), "old");
    EXPECT_EQ(Read(Folder() / "a.png.meta"), oldMeta);

    // A metadata file alone also blocks a write without overwrite.
    std::filesystem::remove(Folder() / "a.png.vkd");
    EXPECT_EQ(ErrorOf([&] { Set(MakeFile("a.png", "new"), false); }), "Error writing file");
    EXPECT_FALSE(platform::fs::Exists(Folder() / "a.png.vkd"));

    // Null data is not the same as empty content: the size is 0 either way, but SetFileAsync
    // refuses the null pointer before it writes anything.
    VKDFile empty = MakeFile("b.png", "");
    empty.data = nullptr;
    EXPECT_EQ(ErrorOf([&] { Set(empty); }), "Error writing file");
    EXPECT_FALSE(MetaExists("b.png"));

    Set(MakeFile("c.png", "new"), false);
    EXPECT_TRUE(Get("c.png"));
}

TEST_F(StorageTest, StoppedOverwriteNeverLeavesAMismatchedPair) {
    struct Step {
        const char* name;
        FaultStep step;
        std::size_t skip;
    };
    // The skip value is the number of matching steps let through before the fault. SetFileAsync
    // writes data before metadata, so WriteTemporary with 0 stops the data file and with 1 stops
    // the metadata file; Rename works the same way.
    const std::vector<Step> steps = {
        {"temporary data", FaultStep::WriteTemporary, 0}, {"data rename", FaultStep::Rename, 0},
        {"metadata removal", FaultStep::Remove, 0},       {"temporary metadata", FaultStep::WriteTemporary, 1},
        {"metadata rename", FaultStep::Rename, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Restores a complete old pair, since the previous step may have left data without
        // metadata.
        Set(MakeFile("a.png", "old", "old-digest"));
        FaultSeam::FailAt(s.step, s.skip);
        EXPECT_EQ(ErrorOf([&] { Set(MakeFile("a.png", "new!", "new-digest")); }), "Error writing file");
        FaultSeam::Clear();
        // No temporary file stays behind.
        EXPECT_EQ(Tree(Folder()).size(),
                  static_cast<std::size_t>(MetaExists("a.png")) + platform::fs::Exists(Folder() / "a.png.vkd"));
        if (!MetaExists("a.png")) continue;  // missing: fetched again
        const auto read = Get("a.png");
        ASSERT_TRUE(read);
        // The contents differ in length, 3 bytes against 4, and the digests differ too, so a mix
        // of old and new cannot pass as either pair.
        const bool oldPair = Text(*read->data) == "old" && read->metaData.md5 == "old-digest";
        const bool newPair = Text(*read->data) == "new!" && read->metaData.md5 == "new-digest";
        EXPECT_TRUE(oldPair || newPair) << Text(*read->data);
    }
}

TEST_F(StorageTest, TemporaryFilesAreNeverRead) {
    // Reads open exactly a.png.vkd and a.png.meta, so the half-written neighbours created below
    // must have no influence on the result.
    Set(MakeFile("a.png", "stored"));
    platform::fs::WriteFileAtomic(Folder() / ".a.png.vkd.0123456789abcdef.tmp", Bytes("half"),
                                  platform::fs::WriteMode::Replace);
    platform::fs::WriteFileAtomic(Folder() / ".a.png.meta.0123456789abcdef.tmp", Bytes("{"),
                                  platform::fs::WriteMode::Replace);
    const auto read = Get("a.png");
    ASSERT_TRUE(read);
    EXPECT_EQ(Text(*read->data), "stored");
}

TEST_F(StorageTest, RefusedNames) {
    // The name with a NUL is built with an explicit length of 3; from the bare literal it would
    // end at the NUL and become the valid name "a".
    const std::vector<std::string> names = {"",      "/etc/x", "../x", "a/../../x",          "a/./b",
                                            "a//b",  "a/",     "./a",  std::string("a\0b", 3), "bad\xff"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ErrorOf([&] { Set(MakeFile(name, "x")); }), "Error writing file");
        EXPECT_EQ(ErrorOf([&] { Get(name); }), "Failed to get file from storage");
        EXPECT_EQ(ErrorOf([&] { storage->GetLocalMetaDataAsync(name).Get(); }), "Error reading metadata from file");
        // The existence check answers false for a refused name where the other calls raise an
        // error.
        EXPECT_FALSE(MetaExists(name));
    }
    VKDFile nameless = MakeFile("x", "x");
    nameless.metaData.fileName.reset();
    EXPECT_EQ(ErrorOf([&] { Set(nameless); }), "Error writing file");
    // Looks at the whole temporary folder and not just the storage, so a name such as "../x" that
    // escaped would show up here. No subfolder may be left either, because names are checked
    // before folders are created.
    EXPECT_EQ(Tree(root), (std::vector<std::string>{"cache", "cache/default"}));

    // Spaces and multi-byte UTF-8 are allowed, in folder segments as well as in the last one.
    for (const std::string& name : {std::string("with space.png"), std::string("m\xc3\xa5l/\xc3\xa9t\xc3\xa9.png")}) {
        SCOPED_TRACE(name);
        Set(MakeFile(name, "ok"));
        EXPECT_TRUE(Get(name));
    }
}

TEST_F(StorageTest, RefusedStorageNames) {
    // "a/b" would be a valid file name, but a storage name has to be a single segment.
    for (const std::string& name : {std::string(""), std::string(".."), std::string("a/b"), std::string("/x")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ErrorOf([&] { client->RegisterLocalFileStorage(name); }), "Could not create storage");
    }
    EXPECT_EQ(Tree(root), (std::vector<std::string>{"cache", "cache/default"}));
}

TEST_F(StorageTest, Sharing) {
    Set(MakeFile("a.png", "a"));
    {
        // The held read share makes the write fail while it acquires its own shares, before the
        // old metadata is removed. That is why the content is still "a" afterwards.
        const FileShare reader = FileShare::Acquire(Folder() / "a.png.vkd", FileShare::Access::Read);
        EXPECT_TRUE(Get("a.png"));  // readers share
        EXPECT_EQ(ErrorOf([&] { Set(MakeFile("a.png", "b")); }), "Error writing file");
    }
    EXPECT_EQ(Read(Folder() / "a.png.vkd"), "a");
    {
        // Only the metadata is locked, so the data is read first and the failure comes from
        // ReadMetaData.
        const FileShare writer = FileShare::Acquire(Folder() / "a.png.meta", FileShare::Access::Write);
        EXPECT_EQ(ErrorOf([&] { Get("a.png"); }), "Failed to get file from storage");
    }
    EXPECT_TRUE(Get("a.png"));
}

TEST_F(StorageTest, DifferentFilesFromSeveralThreads) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        // No two threads touch the same file, but they share one storage object and create their
        // folders side by side. A failed ASSERT ends only the lambda of its own thread.
        writers.emplace_back([this, t] {
            for (int i = 0; i < 10; ++i) {
                const std::string name = "t" + std::to_string(t) + "/f" + std::to_string(i) + ".png";
                storage->SetFileAsync(MakeFile(name, name), true).Get();
                const auto read = storage->GetFileAsync(name).Get();
                ASSERT_TRUE(read);
                ASSERT_EQ(Text(*read->data), name);
            }
        });
    }
    for (auto& writer : writers) writer.join();
    // Four folders plus 4 times 10 files with two entries each make 84; a leftover temporary file
    // would raise the count.
    EXPECT_EQ(Tree(Folder()).size(), 4u + 4u * 10u * 2u);
}

TEST(StorageClientTest, Errors) {
    const test_kit::fs::TemporaryFolder folder;
    const Path& root = folder.Path();
    auto json = std::make_shared<KLDMetaDataJson>();

    // Written out instead of using ErrorOf, because ToString is checked as well. There is no inner
    // exception here, so its text ends right after "InnerException: ".
    try {
        FileSystemStorageClient client("", json);
        ADD_FAILURE() << "no error";
    } catch (const VKDSyncException& e) {
        EXPECT_EQ(e.Implementation(), "FileSystem");
        EXPECT_EQ(e.HttpStatusCode(), 418);
        EXPECT_STREQ(e.what(), "filePath cannot be null or empty 5001");
        EXPECT_EQ(e.ToString(),
                  "Implementation: FileSystem\nMessage: filePath cannot be null or empty 5001\nHttpStatusCode: "
                  "418\nInnerException: ");
    }

    // A regular file in the middle of the path makes creating the folder below it fail, which
    // gives an error with a cause to inspect.
    platform::fs::WriteFileAtomic(root / "file", Bytes("x"), platform::fs::WriteMode::Replace);
    try {
        FileSystemStorageClient client((root / "file" / "below").string(), json);
        ADD_FAILURE() << "no error";
    } catch (const VKDSyncException& e) {
        EXPECT_STREQ(e.what(), "Error creating directory");
        ASSERT_TRUE(e.Inner());
        EXPECT_NE(e.ToString().find("InnerException: (IOException) '"), std::string::npos) << e.ToString();
    }

    FileSystemStorageClient client((root / "main").string(), json);
    // A regular file occupies the place of the storage folder, so CreateStorage fails and the name
    // must not end up registered.
    platform::fs::WriteFileAtomic(root / "main" / "blocked", Bytes("x"), platform::fs::WriteMode::Replace);
    EXPECT_EQ(ErrorOf([&] { client.RegisterLocalFileStorage("blocked"); }), "Could not create storage");
    EXPECT_FALSE(client.LocalStorageExsits("blocked"));

    auto storage = client.RegisterLocalFileStorage("default");
    EXPECT_TRUE(client.LocalStorageExsits("default"));
    EXPECT_EQ(client.GetLocalFileStorage("default"), storage);
    EXPECT_EQ(client.GetLocalFileStorage("other"), nullptr);
    // A duplicate name raises ArgumentError directly and not VKDSyncException, so ErrorOf would
    // not catch it.
    try {
        client.RegisterLocalFileStorage("default");
        ADD_FAILURE() << "no error";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: default");
    }
}

}  // namespace
}  // namespace client_data::sync
