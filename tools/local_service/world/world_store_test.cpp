/*
 * Exercises WorldStore and its Transaction on real files in a temporary folder, and on a store in
 * memory where files do not matter. Most cases let MakeWorld write the world of a1 and then open
 * another store on the same folder, so what they read has passed through the files. Changes run
 * from Begin over Put, Remove or MarkDeleted to Commit, and the results are read back through the
 * transaction, Peek, a further store or the raw bytes. Since Begin waits for the holder of a
 * world, a test ends its transaction before the same thread begins another on that account.
 */
#include "tools/local_service/world/world_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "network/messages/game_account/game_account.h"
#include "network/messages/team/team_response.h"
#include "platform/errors/errors.h"
#include "platform/fs/file_system.h"
#include "platform/time/time_span.h"
#include "testing/fs/temporary_folder.h"
#include "tools/local_service/world/records.h"

namespace tools::local_service::world {
namespace {

namespace fs = std::filesystem;
using Message::Services::GameAccount::GameAccountResponse;
using Message::Services::Team::TeamResponse;
using platform::time::DateTime;
using platform::time::TimeSpan;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A fixed instant serves as creation and commit time, so the expected stamps can be computed
// exactly and do not depend on the clock.
const DateTime kStart = DateTime::FromCivil(2024, 3, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);

// The whole set of record classes these stores know. A message class left out of it is refused by
// Put, and a file named after no class in it stops the start; both are tested below.
std::vector<const MessageClass*> StoreClasses() {
    return {&kMessageClass<TeamResponse>, &kMessageClass<GameAccountResponse>};
}

// Read in binary, so that two results compare byte for byte. A file that does not open gives an
// empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Leaves Timestamp unset, because Commit is what stamps a record. The id is the key the record is
// stored under.
TeamResponse Team(std::string id, std::string name) {
    TeamResponse team;
    team.Identifier = std::move(id);
    team.TeamName = std::move(name);
    return team;
}

// A null record, or one of another class, gives nullopt. Comparing the result with a name then
// fails the expectation and never dereferences null.
std::optional<std::string> NameOf(const RecordPtr& record) {
    const auto team = std::dynamic_pointer_cast<TeamResponse>(record);
    return team ? team->TeamName : std::nullopt;
}

class WorldStoreTest : public ::testing::Test {
protected:
    // Builds the path by hand from the documented layout, without asking a store, so a change of
    // the layout on disk shows up as a failing test.
    fs::path Folder(const std::string& account) const {
        return WorldStore::ServiceFolder(data.Path()) / "accounts" / account;
    }
    // A world of account "a1" with two teams, one of them the bot's.
    void MakeWorld() {
        // Both the transaction and the store are locals, destroyed in reverse order before this
        // returns. The caller's own store therefore has to load the world from its files.
        WorldStore store(data.Path(), StoreClasses());
        ASSERT_TRUE(store.Create("a1", kStart));
        auto transaction = store.Begin("a1");
        ASSERT_TRUE(transaction);
        transaction->Put(Team("a1", "Nord"));
        transaction->Put(Team("bot", "Bots"));
        // Only teams were put, so TeamResponse.json is written and no GameAccountResponse.json
        // exists yet. The test of the failed rename relies on that.
        transaction->Commit(kStart);
    }

    test_kit::fs::TemporaryFolder data;
};

TEST_F(WorldStoreTest, ASecondStoreOnTheFolderResumesTheWorld) {
    MakeWorld();
    WorldStore again(data.Path(), StoreClasses());
    EXPECT_THAT(again.Accounts(), ElementsAre("a1"));
    auto transaction = again.Begin("a1");
    ASSERT_TRUE(transaction);
    EXPECT_EQ(transaction->Created(), kStart);
    EXPECT_EQ(NameOf(transaction->Find(TeamResponse::Desc(), "a1")), "Nord");
    ASSERT_EQ(transaction->All(TeamResponse::Desc()).size(), 2u);
    EXPECT_FALSE(again.Begin("a2"));
    // The open transaction still holds a1 here, so Create has to answer false without waiting for
    // that world.
    EXPECT_FALSE(again.Create("a1", kStart));
    EXPECT_TRUE(fs::exists(Folder("a1") / "world.json"));
    EXPECT_TRUE(fs::exists(Folder("a1") / "TeamResponse.json"));
    // Masks out the bits for other users: none of read, write or execute may be left to them.
    EXPECT_EQ((fs::status(Folder("a1") / "TeamResponse.json").permissions() & fs::perms::others_all), fs::perms::none);
}

// A world keeps the seed it was created with; one stored before worlds kept
// a seed reads with the default.
TEST_F(WorldStoreTest, AWorldKeepsTheSeedItWasCreatedWith) {
    {
        WorldStore store(data.Path(), StoreClasses(), 77);
        ASSERT_TRUE(store.Create("a1", kStart));
        EXPECT_EQ(store.Begin("a1")->Seed(), 77u);
    }
    {
        // The 5 applies only to worlds this store creates. The stored a1 must still report 77,
        // while the new a2 gets 5.
        WorldStore again(data.Path(), StoreClasses(), 5);
        ASSERT_TRUE(again.Create("a2", kStart));
        EXPECT_EQ(again.Begin("a1")->Seed(), 77u) << "a stored world keeps its own";
        EXPECT_EQ(again.Begin("a2")->Seed(), 5u);
    }
    // The manifest as a world stored before kept it, without its seed.
    std::string manifest = ReadAll(Folder("a1") / "world.json");
    // The search includes the leading comma, so erasing the match removes the whole member and
    // leaves valid JSON behind.
    const std::size_t seed = manifest.find(",\"seed\":77");
    ASSERT_NE(seed, std::string::npos) << manifest;
    manifest.erase(seed, std::string(",\"seed\":77").size());
    std::ofstream(Folder("a1") / "world.json", std::ios::trunc) << manifest;
    // The store is given 5 for new worlds, yet the manifest without a seed must read as
    // DEFAULT_SEED, which is 0. This tells the fallback apart from the constructor's argument.
    WorldStore old(data.Path(), StoreClasses(), 5);
    EXPECT_EQ(old.Begin("a1")->Seed(), WorldStore::DEFAULT_SEED);
    EXPECT_EQ(old.Begin("a1")->Created(), kStart);
    WorldStore memory(std::nullopt, StoreClasses(), 9);
    ASSERT_TRUE(memory.Create("a1", kStart));
    EXPECT_EQ(memory.Begin("a1")->Seed(), 9u);
}

TEST_F(WorldStoreTest, ATransactionSeesItsOwnChangesAndTheOwnersIndexFollowsTheCommit) {
    WorldStore store(std::nullopt, StoreClasses());
    ASSERT_TRUE(store.Create("a1", kStart));
    GameAccountResponse account;
    account.Identifier = "a1";
    auto transaction = store.Begin("a1");
    transaction->Put(account);
    transaction->Put(Team("t1", "One"));
    EXPECT_NE(transaction->Find(GameAccountResponse::Desc(), "a1"), nullptr);
    // The team was only staged, never committed. Removing it must hide the staged record at once
    // and leave nothing of it for Commit to store.
    transaction->Remove(TeamResponse::Desc(), "t1");
    EXPECT_EQ(transaction->Find(TeamResponse::Desc(), "t1"), nullptr);
    transaction->Commit(kStart);
    // The same transaction is still usable after Commit and now reads the committed world.
    EXPECT_EQ(transaction->All(TeamResponse::Desc()).size(), 0u);
    // A changed copy is not the stored record.
    const RecordPtr copy = transaction->Find(GameAccountResponse::Desc(), "a1");
    std::dynamic_pointer_cast<GameAccountResponse>(copy)->Cash = 5;
    // A second Find makes a fresh copy, so the 5 written into the first one must not appear. Only
    // Put brings a change back into the world.
    EXPECT_EQ(std::dynamic_pointer_cast<GameAccountResponse>(transaction->Find(GameAccountResponse::Desc(), "a1"))->Cash, 0);
    // Records of classes that are not the store's, or without id, are refused.
    EXPECT_THROW(transaction->Put(Message::Services::GameAccount::GameAccountTokensResponse()), std::invalid_argument);
    // Here the class is one of the store's, and the missing Identifier alone causes the refusal.
    EXPECT_THROW(transaction->Put(TeamResponse()), std::invalid_argument);
}

TEST_F(WorldStoreTest, EveryWriteStampsALaterTimeThanTheRecordHad) {
    WorldStore store(std::nullopt, StoreClasses());
    store.Create("a1", kStart);
    auto transaction = store.Begin("a1");
    // Reads the stamp through the open transaction. It dereferences the found record unchecked, so
    // it may be called only once t1 has been put and committed.
    const auto stamp = [&] {
        return std::dynamic_pointer_cast<TeamResponse>(transaction->Find(TeamResponse::Desc(), "t1"))->Timestamp;
    };
    transaction->Put(Team("t1", "One"));
    transaction->Commit(kStart);
    EXPECT_EQ(stamp(), kStart);
    // The clock did not move: the write is still the later one on the wire.
    transaction->Put(Team("t1", "Two"));
    transaction->Commit(kStart);
    // The stored stamp is 12:00:00.000 and the commit time is the same, thus not later, so the
    // record gets 12:00:00.001.
    EXPECT_EQ(stamp(), kStart + TimeSpan::FromMilliseconds(1));
    transaction->Put(Team("t1", "Three"));
    transaction->Commit(kStart + TimeSpan::FromSeconds(5));
    // 12:00:05 is later than the stored 12:00:00.001, so the commit time is taken unchanged.
    EXPECT_EQ(stamp(), kStart + TimeSpan::FromSeconds(5));
}

TEST_F(WorldStoreTest, ATransactionEndedWithoutCommitChangesNothing) {
    MakeWorld();
    // The bytes are taken before the second store opens, so the comparison also shows that merely
    // loading a world does not rewrite this file.
    const std::string before = ReadAll(Folder("a1") / "TeamResponse.json");
    {
        WorldStore store(data.Path(), StoreClasses());
        // Destroyed at the end of the block without Commit, which drops the staged change and the
        // staged removal together.
        auto transaction = store.Begin("a1");
        transaction->Put(Team("a1", "Changed"));
        transaction->Remove(TeamResponse::Desc(), "bot");
    }
    EXPECT_EQ(ReadAll(Folder("a1") / "TeamResponse.json"), before);
}

TEST_F(WorldStoreTest, AFailedRenameLeavesTheOldFileWholeAndTheWorldAsItWas) {
    MakeWorld();
    WorldStore store(data.Path(), StoreClasses());
    const std::string teams = ReadAll(Folder("a1") / "TeamResponse.json");
    auto transaction = store.Begin("a1");
    GameAccountResponse account;
    account.Identifier = "a1";
    transaction->Put(account);
    transaction->Put(Team("a1", "Changed"));
    // GameAccountResponse.json is written first and new; TeamResponse.json's rename fails.
    platform::fs::FaultSeam::FailAt(platform::fs::FaultStep::Rename, 1);
    EXPECT_THROW(transaction->Commit(kStart), platform::errors::IOError);
    // The fault is set through static calls and not on this store, so it is cleared before
    // anything else writes.
    platform::fs::FaultSeam::Clear();
    EXPECT_EQ(ReadAll(Folder("a1") / "TeamResponse.json"), teams);
    // There was no older account file to restore, so undoing the first replacement means that the
    // file is gone again.
    EXPECT_FALSE(fs::exists(Folder("a1") / "GameAccountResponse.json"));
    // The failed Commit leaves the transaction open with its hold on a1. Without this reset the
    // Begin below would wait on its own thread for ever.
    transaction.reset();
    auto next = store.Begin("a1");
    EXPECT_EQ(NameOf(next->Find(TeamResponse::Desc(), "a1")), "Nord");
    EXPECT_EQ(next->Find(GameAccountResponse::Desc(), "a1"), nullptr);
    next.reset();
    // The checks above read the world in memory. A new store shows that the files tell the same
    // story.
    WorldStore again(data.Path(), StoreClasses());
    EXPECT_EQ(NameOf(again.Begin("a1")->Find(TeamResponse::Desc(), "a1")), "Nord");
}

TEST_F(WorldStoreTest, AFileThatCannotBeUsedRefusesTheStartNamingIt) {
    struct Case {
        std::string file;
        std::string text;  // written over the file; empty: cut to half
        // Looked for as a part of what(); the fixed start and end of the line are checked
        // separately.
        std::string problem;
    };
    // Each row damages one file of an otherwise good world. The envelope rows differ in one
    // respect each, such as protocol 1.1.0 in place of 1.2.0, so the message shows which check
    // refused the file.
    const std::vector<Case> cases = {
        {"TeamResponse.json", "", "TeamResponse.json: does not read"},
        {"TeamResponse.json", "null", "TeamResponse.json: holds no envelope of records"},
        {"TeamResponse.json", R"({"c":[{"id":"a1"}],"v":"1.1.0"})",
         "TeamResponse.json: of protocol version 1.1.0, not 1.2.0"},
        {"TeamResponse.json", R"({"c":[{"teamname":"x"}],"v":"1.2.0"})", "TeamResponse.json: holds a record without id"},
        {"TeamResponse.json", R"({"c":[{"id":"x"},{"id":"x"}],"v":"1.2.0"})", "holds the id x twice"},
        {"Unknown.json", "{}", "Unknown.json: holds no record class of this service"},
        {"world.json", "", "world.json: does not read"},
        {"world.json", R"({"format":2,"protocol":"1.2.0","account":"a1"})", "world.json: of format 2, not 1"},
        {"world.json", R"({"format":1,"protocol":"9.0","account":"a1"})", "world.json: of protocol version 9.0"},
        {"world.json", R"({"format":1,"protocol":"1.2.0","account":"a2"})", "world.json: names the account a2, not a1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.text);
        // Starts each case from an empty service folder. Otherwise the damaged file of the case
        // before, such as Unknown.json, would already stop the store that MakeWorld opens.
        fs::remove_all(data.Path() / "local-service");
        MakeWorld();
        const fs::path path = Folder("a1") / c.file;
        std::string text = c.text;
        if (text.empty()) {
            const std::string whole = ReadAll(path);
            // Half of a valid file ends in the middle of its JSON, like a file that was cut short.
            text = whole.substr(0, whole.size() / 2);
        }
        std::ofstream(path, std::ios::trunc | std::ios::binary) << text;
        // Read after the damage, so in the rows that damage world.json itself this is the damaged
        // text, which must stay as it is too.
        const std::string otherFile = ReadAll(Folder("a1") / "world.json");
        try {
            WorldStore store(data.Path(), StoreClasses());
            // Reached only when the constructor did not throw, which is the failure this case
            // looks for.
            ADD_FAILURE() << "started";
        } catch (const WorldError& error) {
            EXPECT_THAT(error.what(), StartsWith("Local service: " + path.string() + ": "));
            EXPECT_THAT(error.what(), HasSubstr(c.problem));
            EXPECT_THAT(error.what(), ::testing::EndsWith("; start with --reset-world to begin a new world"));
        }
        // Nothing was changed.
        EXPECT_EQ(ReadAll(path), text);
        EXPECT_EQ(ReadAll(Folder("a1") / "world.json"), otherFile);
    }
}

// A deletion is staged like any change: dropped without Commit; committed,
// the world is gone for every later request, and its folder at the next start.
TEST_F(WorldStoreTest, AWorldMarkedDeletedIsGoneAtOnceAndItsFolderAtTheNextStart) {
    MakeWorld();
    {
        WorldStore store(data.Path(), StoreClasses());
        ASSERT_TRUE(store.Create("a2", kStart));
        {
            // The block ends this transaction without Commit, so the mark is dropped and a1 still
            // exists afterwards.
            auto dropped = store.Begin("a1");
            dropped->MarkDeleted();
            EXPECT_TRUE(dropped->Changed());
        }
        EXPECT_TRUE(store.Exists("a1"));
        auto transaction = store.Begin("a1");
        transaction->Put(Team("a1", "Renamed"));
        transaction->MarkDeleted();
        transaction->Commit(kStart);
        // Released before Begin is called on a1 again, so that call cannot be left waiting for
        // this transaction.
        transaction.reset();
        EXPECT_FALSE(store.Exists("a1"));
        EXPECT_THAT(store.Accounts(), ElementsAre("a2"));
        EXPECT_FALSE(store.Begin("a1"));
        EXPECT_EQ(store.Peek("a1", TeamResponse::Desc(), "a1"), nullptr);
        EXPECT_FALSE(store.Create("a1", kStart)) << "the id stays taken until the next start";
        EXPECT_TRUE(fs::exists(Folder("a1")));
        // The rename was staged in the same transaction as the deletion. The class file must not
        // contain it: committing a deletion does not write the other staged records.
        EXPECT_EQ(ReadAll(Folder("a1") / "TeamResponse.json").find("Renamed"), std::string::npos);
    }
    WorldStore again(data.Path(), StoreClasses());
    // The constructor above removed the folder while loading, before any call was made on the new
    // store.
    EXPECT_FALSE(fs::exists(Folder("a1")));
    EXPECT_THAT(again.Accounts(), ElementsAre("a2"));

    // A store without a data folder has no manifest to mark, so the deletion must take effect in
    // memory alone.
    WorldStore memory(std::nullopt, StoreClasses());
    ASSERT_TRUE(memory.Create("m1", kStart));
    auto transaction = memory.Begin("m1");
    transaction->MarkDeleted();
    transaction->Commit(kStart);
    transaction.reset();
    EXPECT_FALSE(memory.Begin("m1"));
}

// A Peek reads the committed record without the world's transaction, so a
// request holding its own world may read another one's (here: the same
// thread holds it, and a Peek that waited for it would never return).
TEST_F(WorldStoreTest, APeekReadsTheCommittedRecordWhileATransactionHoldsTheWorld) {
    MakeWorld();
    WorldStore store(data.Path(), StoreClasses());
    auto transaction = store.Begin("a1");
    transaction->Put(Team("a1", "Staged"));
    // The staged name is visible to the transaction only; Peek still gives the committed one.
    EXPECT_EQ(NameOf(store.Peek("a1", TeamResponse::Desc(), "a1")), "Nord");
    transaction->Commit(kStart);
    // The transaction is still open, so the new name becomes visible with Commit and not with the
    // end of the transaction.
    EXPECT_EQ(NameOf(store.Peek("a1", TeamResponse::Desc(), "a1")), "Staged");
    // Three ways to find nothing, each giving null without throwing: an unknown id, a class with
    // no records, and an unknown account.
    EXPECT_EQ(store.Peek("a1", TeamResponse::Desc(), "none"), nullptr);
    EXPECT_EQ(store.Peek("a1", GameAccountResponse::Desc(), "a1"), nullptr);
    EXPECT_EQ(store.Peek("nobody", TeamResponse::Desc(), "a1"), nullptr);
}

TEST(WorldStoreAccounts, AnAccountIsAPlainIdSoItsFolderStaysInTheStore) {
    test_kit::fs::TemporaryFolder data;
    WorldStore store(data.Path(), StoreClasses());
    // Each of these would make an unsuitable folder name: empty, the parent folder, a nested path,
    // a space, and 129 characters, which is too long although every letter is allowed.
    for (const std::string& bad : std::vector<std::string>{"", "..", "a/b", "a b", std::string(129, 'a')}) {
        EXPECT_THROW(store.Create(bad, kStart), std::invalid_argument) << bad;
    }
    // Mixes digits, both letter cases, '-' and '_', so that the check does not refuse permitted
    // characters.
    EXPECT_TRUE(store.Create("0123abcdef-_X", kStart));
}

}  // namespace
}  // namespace tools::local_service::world
