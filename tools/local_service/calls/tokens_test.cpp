#include "tools/local_service/calls/tokens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "network/cache/token/jwt_reader.h"
#include "platform/time/time_span.h"
#include "testing/fs/temporary_folder.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::calls {
namespace {

using platform::time::DateTime;
using platform::time::TimeSpan;

const DateTime kTokenNow = DateTime::FromCivil(2024, 5, 1, 10, 0, 0, 0, platform::time::DateTimeKind::Utc);

TEST(TokenKeeperTest, OnlyItsOwnUnexpiredTokensOfTheRightKindNameTheAccount) {
    const TokenKeeper keeper(std::nullopt);
    const std::string access = keeper.Issue("a1", false, kTokenNow + TimeSpan::FromHours(1));
    const std::string refresh = keeper.Issue("a1", true, kTokenNow + TimeSpan::FromDays(365));
    EXPECT_EQ(keeper.AccountOf(access, false, kTokenNow), "a1");
    EXPECT_EQ(keeper.AccountOf(refresh, true, kTokenNow), "a1");
    EXPECT_EQ(keeper.AccountOf(access, true, kTokenNow), std::nullopt);
    EXPECT_EQ(keeper.AccountOf(refresh, false, kTokenNow), std::nullopt);
    EXPECT_EQ(keeper.AccountOf(access, false, kTokenNow + TimeSpan::FromHours(1)), std::nullopt);
    // The client reads the claims without the key.
    network::cache::token::JwtReader reader;
    ASSERT_TRUE(network::cache::token::JwtReader::TryRead(refresh, reader));
    std::string sub;
    EXPECT_TRUE(reader.TryGetClaim("sub", sub));
    EXPECT_EQ(sub, "a1");
    EXPECT_EQ(network::cache::token::ReadTokenExpiry(access), kTokenNow + TimeSpan::FromHours(1));
    // A changed payload, another key's signature, and no token at all.
    std::string forged = access;
    forged[forged.find('.') + 3] ^= 1;
    EXPECT_EQ(keeper.AccountOf(forged, false, kTokenNow), std::nullopt);
    EXPECT_EQ(TokenKeeper(std::nullopt).AccountOf(access, false, kTokenNow), std::nullopt);
    for (const std::string& bad : std::vector<std::string>{"", ".", "a.b", "a.b.c", access.substr(0, access.rfind('.') + 1)}) {
        EXPECT_EQ(keeper.AccountOf(bad, false, kTokenNow), std::nullopt) << bad;
    }
}

TEST(TokenKeeperTest, TheKeyIsKeptInTheDataFolderForTheOwnerOnly) {
    test_kit::fs::TemporaryFolder data;
    const auto file = TokenKeeper::KeyFile(data.Path());
    const std::string token = TokenKeeper(file).Issue("a1", true, kTokenNow + TimeSpan::FromDays(1));
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::status(file).permissions() & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    // A later start reads the same key.
    EXPECT_EQ(TokenKeeper(file).AccountOf(token, true, kTokenNow), "a1");
    std::ofstream(file, std::ios::trunc) << "c2hvcnQ=";
    try {
        TokenKeeper keeper(file);
        ADD_FAILURE() << "started";
    } catch (const world::WorldError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(file.string() + ": holds no key"));
    }
}

}  // namespace
}  // namespace tools::local_service::calls
