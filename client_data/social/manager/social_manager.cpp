/*
 * Keeps the friend lists and the chats in two process-wide maps, each built on the first call of
 * its accessor. MyFriends hands the friend map to MyIdentifier, which finds the entry of the
 * signed-in user.
 */
#include "client_data/social/manager/social_manager.h"

#include "client_data/callbacks/my_identifier.h"

namespace client_data::social::manager {

const std::shared_ptr<SocialManager::FriendMap>& SocialManager::Friends() {
    // Never destroyed: entries refer to the map for the life of the process.
    static const auto* const friends = new std::shared_ptr<FriendMap>(std::make_shared<FriendMap>());
    return *friends;
}

const std::shared_ptr<SocialManager::ChatMap>& SocialManager::Chats() {
    static const auto* const chats = new std::shared_ptr<ChatMap>(std::make_shared<ChatMap>());
    return *chats;
}

std::shared_ptr<friends::FriendListData> SocialManager::MyFriends() { return callbacks::MyIdentifier::MyData(*Friends()); }

}  // namespace client_data::social::manager

// The empty first argument makes these the definitions that match the header's extern lines.
KLD_CACHE_ID_MAP(, ::client_data::social::friends::FriendListData, ::client_data::social::friends::FriendListData::Envelope);
KLD_CACHE_ID_MAP(, ::client_data::social::chats::ChatData, ::client_data::social::chats::ChatHistoryResponse);
