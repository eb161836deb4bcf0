// The process-wide holder: the signed-in user's record and the shared caches.

#include "client_data/account/cache/account_manager.h"

#include <gtest/gtest.h>

#include "client_data/account/cache/account_test_fixture.h"

namespace client_data::account::test {
namespace {

TEST_F(AccountTest, MyAccountIsNullWhileSignedOutAndTheSignedInRecordOtherwise) {
    // The count is compared with its own earlier value, not with zero, so the check holds whatever
    // the process-wide map already contains. Asking for the account while signed out must not add
    // a record under an empty identifier.
    const std::size_t before = AccountManager::Accounts()->GetAll().size();
    EXPECT_EQ(AccountManager::MyAccount(), nullptr);
    EXPECT_EQ(AccountManager::Accounts()->GetAll().size(), before);

    callbacks::MyIdentifier::Set("g-signed-in");
    const std::shared_ptr<AccountData> mine = AccountManager::MyAccount();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->Key(), "g-signed-in");
    // A second call has to return the same object, since a holder of the first pointer would
    // otherwise miss later updates to the record in the map.
    EXPECT_EQ(AccountManager::MyAccount(), mine);
    std::shared_ptr<AccountData> found;
    EXPECT_TRUE(AccountManager::Accounts()->TryGet("g-signed-in", found));
    EXPECT_EQ(found, mine);
    EXPECT_EQ(Sent().size(), 0u) << "making the record sends nothing";
}

TEST(AccountManagerTest, TheCachesAreMadeOnceAndKept) {
    ASSERT_NE(AccountManager::Accounts(), nullptr);
    ASSERT_NE(AccountManager::ExternalItems(), nullptr);
    ASSERT_NE(AccountManager::StoreProducts(), nullptr);
    // Two separate calls are compared by address. The null checks come first because two null
    // pointers would also compare equal.
    EXPECT_EQ(AccountManager::Accounts().get(), AccountManager::Accounts().get());
    EXPECT_EQ(AccountManager::ExternalItems().get(), AccountManager::ExternalItems().get());
    EXPECT_EQ(AccountManager::StoreProducts().get(), AccountManager::StoreProducts().get());
}

}  // namespace
}  // namespace client_data::account::test
