// The seed: relocation of the placeholder and the times through nested
// records and lists, the file form written and read back, and a copy per
// account that shares nothing with another.

#include "tools/local_service/world/seed.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/messages/club/transfer.h"
#include "network/messages/player/marketplace.h"
#include "network/messages/player/skill.h"
#include "network/core/messages/shared.h"
#include "network/messages/team/team_response.h"
#include "platform/time/time_span.h"
#include "testing/fs/temporary_folder.h"
#include "tools/local_service/world/records.h"

namespace tools::local_service::world {
namespace {

using Message::Services::Club::PlayerTransferAuctionResponse;
using Message::Services::Club::PlayerTransferBidResponse;
using Message::Services::Team::TeamResponse;
using platform::time::DateTime;
using platform::time::TimeSpan;
using ::testing::HasSubstr;

// Both classes are handed to Seed and to WorldStore alike, so the file names these tests use have
// to match one of the two.
std::vector<const MessageClass*> Classes() {
    return {&kMessageClass<TeamResponse>, &kMessageClass<PlayerTransferAuctionResponse>};
}

// An auction of the user's player with one bid by "local-user-2", ending a day after the base time.
std::shared_ptr<PlayerTransferAuctionResponse> Auction(DateTime end) {
    auto auction = std::make_shared<PlayerTransferAuctionResponse>();
    // The id starts with the placeholder and goes on after it, so moving it to "acc7" must replace
    // the front alone and give "acc7-auction".
    auction->Identifier = "local-user-auction";
    auction->Player = std::make_shared<Message::Services::Player::PlayerAuctionValues>();
    auction->Player->Owner = "local-user";
    auction->Player->Skills = std::make_shared<std::vector<std::shared_ptr<Message::Services::Player::Skill>>>();
    auction->Player->PotentialSkill = std::make_shared<Message::Shared::RangeFloat>();
    auction->StartingPrice = 10;
    auction->EndTime = end;
    auto bid = std::make_shared<PlayerTransferBidResponse>();
    // This name does not hold the placeholder, so it shows that Relocate leaves other strings as
    // they are.
    bid->Owner = "bot";
    bid->UserId = "local-user-2";
    // A time inside a list of nested records, one hour before the end, so that a shift that stops
    // at the outer record is noticed.
    bid->Time = end - TimeSpan::FromHours(1);
    auction->BidHistory = std::make_shared<std::vector<std::shared_ptr<PlayerTransferBidResponse>>>(
        std::vector<std::shared_ptr<PlayerTransferBidResponse>>{bid});
    return auction;
}

// The auction ends at base + 2 days and the shift is 3 days, so the end lands on base + 5 days and
// the bid one hour before that. The strings checked sit on the record itself, on a nested record
// and on a list element, one for each way Relocate has to descend.
TEST(SeedRelocate, ThePlaceholderAndTheTimesMoveAtEveryDepthButTheRangesEnds) {
    const DateTime base = SeedBaseTime();
    const TimeSpan shift = TimeSpan::FromDays(3);
    auto auction = Auction(base + TimeSpan::FromDays(2));
    // The lowest time stands for "never"; adding the shift to it would turn it into an ordinary
    // date.
    auction->CreationTime = DateTime::MinValue();
    Relocate(*auction, "acc7", shift);
    EXPECT_EQ(auction->Identifier, "acc7-auction");
    EXPECT_EQ(auction->Player->Owner, "acc7");
    EXPECT_EQ(auction->BidHistory->at(0)->UserId, "acc7-2");
    EXPECT_EQ(auction->BidHistory->at(0)->Owner, "bot");
    EXPECT_EQ(auction->EndTime, base + TimeSpan::FromDays(5));
    EXPECT_EQ(auction->BidHistory->at(0)->Time, base + TimeSpan::FromDays(5) - TimeSpan::FromHours(1));
    // "Never" stays never.
    EXPECT_EQ(auction->CreationTime, DateTime::MinValue());
}

// Runs the whole path: records are written to files, loaded as a seed and copied into two accounts
// of one store. Each account must then find the records under its own name and none under the
// other's.
TEST(Seed, WrittenFilesReadBackAndEachAccountGetsItsOwnMovedCopy) {
    test_kit::fs::TemporaryFolder folder;
    const DateTime base = SeedBaseTime();
    // The team's id is the bare placeholder, so each copy's id becomes the account id itself,
    // unlike the auction, whose id keeps a suffix. The jersey has to be there because a team
    // without one is refused on loading.
    const auto team = common::json::Deserializer::Deserialize<TeamResponse>(
        R"({"id":"local-user","teamname":"Local FC","jersey":{"c1":"1","c2":"2","c3":"3"},
            "emblem":{"maincolor":"1","bordercolor":"2"},"tactics":{"generictactics":[]},"records":{},
            "matchstreak":[],"trophies":[],"desiredmatchcards":[]})");
    const std::vector<RecordPtr> records = {Auction(base + TimeSpan::FromDays(2)), team};
    const auto classes = Classes();
    Seed::Write(folder.Path(), records, classes);
    // A class's file is named after the class, with ".json" added.
    std::ifstream file(folder.Path() / "PlayerTransferAuctionResponse.json");
    std::string first;
    std::getline(file, first);
    // The records are listed under "c", and that list must already open on the first line of the
    // file.
    EXPECT_THAT(first, HasSubstr("\"c\":["));

    // Without a data folder the store keeps its worlds in memory, so the temporary folder holds
    // the seed files alone.
    WorldStore store(std::nullopt, classes);
    const Seed seed = Seed::Load(folder.Path(), store);
    ASSERT_EQ(seed.Of("PlayerTransferAuctionResponse").size(), 1u);
    ASSERT_EQ(seed.Of("TeamResponse").size(), 1u);

    // The creation lies 10 days after the base time, so the copy's times move by 10 days: an end
    // at base + 2 days becomes base + 12 days, which is the creation + 2 days.
    const DateTime created = base + TimeSpan::FromDays(10);
    for (const std::string account : {"first", "second"}) {
        ASSERT_TRUE(store.Create(account, created));
        // The transaction ends with each turn of the loop, which releases the account's world;
        // were it still open, the later Begin of "first" would wait for it without end.
        auto world = store.Begin(account);
        seed.CopyInto(*world, created);
        world->Commit(created);
    }
    auto first_world = store.Begin("first");
    const auto auction = std::dynamic_pointer_cast<PlayerTransferAuctionResponse>(
        first_world->Find(PlayerTransferAuctionResponse::Desc(), "first-auction"));
    ASSERT_TRUE(auction);
    // Two days after the base time is two days after the creation.
    EXPECT_EQ(auction->EndTime, created + TimeSpan::FromDays(2));
    EXPECT_TRUE(first_world->Find(TeamResponse::Desc(), "first"));
    EXPECT_FALSE(first_world->Find(TeamResponse::Desc(), "second"));
    // Both transactions are open at once, which works because each holds the lock of a different
    // world.
    auto second_world = store.Begin("second");
    EXPECT_TRUE(second_world->Find(TeamResponse::Desc(), "second"));
    EXPECT_FALSE(second_world->Find(PlayerTransferAuctionResponse::Desc(), "first-auction"));
    // The seed itself keeps the placeholder.
    EXPECT_EQ(IdOf(*seed.Of("TeamResponse")[0]), "local-user");
}

// Each case puts one bad file in a folder and expects Load to throw a runtime_error that names
// both the file and the problem, so that a user can tell which file to mend.
TEST(Seed, AFileOfNoRecordClassOrAnInvalidRecordIsRefusedWithItsName) {
    struct Case {
        const char* file;
        const char* text;
        const char* problem;
    };
    // In order: a file name that matches no class, a text cut off inside a record, a record that
    // fails validation, and a record that has no id to be named by.
    const Case cases[] = {
        {"NoSuchResponse.json", "{\"v\":\"1.2.0\",\"c\":[]}", "holds no record class"},
        {"TeamResponse.json", "{\"v\":\"1.2.0\",\"c\":[{\"id\":\"t\"", "does not read"},
        // A team without its required jersey fails validation.
        {"TeamResponse.json", "{\"v\":\"1.2.0\",\"c\":[{\"id\":\"t\"}]}", "record t"},
        {"TeamResponse.json", "{\"v\":\"1.2.0\",\"c\":[{\"teamname\":\"x\"}]}", "without an id"},
    };
    const auto classes = Classes();
    WorldStore store(std::nullopt, classes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new folder for each case, since several cases use the same file name and a leftover
        // file would blur which one was refused.
        test_kit::fs::TemporaryFolder folder;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load reads the file.
        std::ofstream(folder.Path() / c.file) << c.text;
        try {
            (void)Seed::Load(folder.Path(), store);
            // Reached when Load returns without throwing, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.file));
            EXPECT_THAT(error.what(), HasSubstr(c.problem));
        }
    }
}

// A draw of a seeded record is the same in every account's copy of a world
// of one seed, and another in a world of another seed.
TEST(DrawSeed, FollowsTheRecordAsTheSeedNamesItAndTheWorldsSeed) {
    // The reference value: the record as the seed names it, under the placeholder account and
    // world seed 0. The account's copy "a9-pack-1" has to give the same number.
    const std::int32_t first = DrawSeed("local-user-pack-1", "local-user", 0);
    EXPECT_EQ(DrawSeed("a9-pack-1", "a9", 0), first);
    EXPECT_NE(DrawSeed("a9-pack-2", "a9", 0), first);
    EXPECT_NE(DrawSeed("a9-pack-1", "a9", 1), first);
    EXPECT_EQ(DrawSeed("a9-pack-1", "a9", 1), DrawSeed("b7-pack-1", "b7", 1));
    // 1 and 256 hold the same byte values at different places, so this fails if the bytes of the
    // world's seed are mixed without regard to their position.
    EXPECT_NE(DrawSeed("a9-pack-1", "a9", 1), DrawSeed("a9-pack-1", "a9", 256));

    // The last argument is the seed that new worlds get, here 1, which the transaction then hands
    // to the shorter form of DrawSeed.
    WorldStore store(std::nullopt, Classes(), 1);
    ASSERT_TRUE(store.Create("a9", SeedBaseTime()));
    EXPECT_EQ(DrawSeed(*store.Begin("a9"), "a9-pack-1"), DrawSeed("a9-pack-1", "a9", 1));
}

}  // namespace
}  // namespace tools::local_service::world
