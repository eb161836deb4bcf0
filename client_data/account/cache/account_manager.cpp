/*
 * Keeps the shared caches in a single Holder that each accessor reaches through TheHolder, so the
 * first call to one of them builds all of them.
 */
#include "client_data/account/cache/account_manager.h"

#include "client_data/callbacks/my_identifier.h"

namespace client_data::account {

namespace {

// The pointers are const, so the references handed out by the accessors keep naming the same
// caches.
struct Holder {
    const std::shared_ptr<AccountDataMap> accounts = std::make_shared<AccountDataMap>();
    const std::shared_ptr<ExternalItemsEndpointCache> externalItems = std::make_shared<ExternalItemsEndpointCache>();
    const std::shared_ptr<StoreProductsEndpointCache> storeProducts = std::make_shared<StoreProductsEndpointCache>();
};

// Never destroyed: its records stay registered with the cache for the whole process.
const Holder& TheHolder() {
    static const Holder* holder = new Holder;
    return *holder;
}

}  // namespace

const std::shared_ptr<AccountDataMap>& AccountManager::Accounts() { return TheHolder().accounts; }

// Accounts() is evaluated first, so this call builds the holder even when nobody is signed in.
std::shared_ptr<AccountData> AccountManager::MyAccount() {
    return callbacks::MyIdentifier::MyData(*Accounts());
}

const std::shared_ptr<ExternalItemsEndpointCache>& AccountManager::ExternalItems() {
    return TheHolder().externalItems;
}

const std::shared_ptr<StoreProductsEndpointCache>& AccountManager::StoreProducts() {
    return TheHolder().storeProducts;
}

}  // namespace client_data::account
