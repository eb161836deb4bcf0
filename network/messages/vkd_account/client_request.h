#pragma once
// IVKDAccountClientRequest names a request that carries a person's account
// data (FirstName, LastName, Email, Password). VKDAccountClientRequest is the
// only class with that shape and nothing calls through the interface, so it is
// an alias rather than an abstract class that would need accessors over the
// public members.

#include "network/messages/vkd_account/sign_in.h"

namespace Message::Services::VKDAccount {

using IVKDAccountClientRequest = VKDAccountClientRequest;

}  // namespace Message::Services::VKDAccount
