#pragma once
// SocialManager: the process-wide holder of the social caches, made on first
// use and kept for the process. The sign-in reload and the push handlers
// reach the friend caches and the chats here.

#include <memory>

#include "client_data/social/chats/chat_data.h"
#include "client_data/social/friends/friend_list_data.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"

namespace client_data::social::manager {

class SocialManager {
public:
    using FriendMap = network::cache::map::DynamicDataMap<friends::FriendListData, friends::FriendListData::Envelope>;
    using ChatMap = network::cache::map::DynamicDataMap<chats::ChatData, chats::ChatHistoryResponse>;

    SocialManager() = delete;

    // Every user's friend list, by user id; entries made by their constructor from the key.
    static const std::shared_ptr<FriendMap>& Friends();
    // The signed-in user's friend list, made when missing; null, and nothing
    // made, while nobody is signed in.
    static std::shared_ptr<friends::FriendListData> MyFriends();
    // Every chat, by chat id; entries made by their constructor from the key.
    static const std::shared_ptr<ChatMap>& Chats();
};

}  // namespace client_data::social::manager

KLD_CACHE_ID_MAP(extern, ::client_data::social::friends::FriendListData, ::client_data::social::friends::FriendListData::Envelope);
KLD_CACHE_ID_MAP(extern, ::client_data::social::chats::ChatData, ::client_data::social::chats::ChatHistoryResponse);
