#pragma once
// The process-wide holder of the maker-account records and of the two
// external-item caches, all made together on first use (safe under
// concurrent first uses) and kept for the whole process.

#include <memory>

#include "client_data/account/cache/account_data.h"
#include "client_data/account/cache/external_item_caches.h"

namespace client_data::account {

class AccountManager {
public:
    AccountManager() = delete;

    // Every cached maker account, by game-account id.
    static const std::shared_ptr<AccountDataMap>& Accounts();
    // The signed-in user's record (made when missing); null, and nothing
    // made, while nobody is signed in.
    static std::shared_ptr<AccountData> MyAccount();
    static const std::shared_ptr<ExternalItemsEndpointCache>& ExternalItems();
    static const std::shared_ptr<StoreProductsEndpointCache>& StoreProducts();
};

}  // namespace client_data::account
