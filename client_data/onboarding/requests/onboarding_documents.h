#pragma once
// What the onboarding request bodies of this folder share: the tutorial's
// five documents as one settings task, asked for on the calling thread, and
// the signed-in user's game-account record.

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "client_data/callbacks/validator.h"
#include "client_data/onboarding/tutorial/user_tutorial_loops.h"
#include "client_data/translation/translation_manager.h"
#include "client_data/user/data/user_manager.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status.h"
#include "network/core/status/request_status_code.h"
#include "platform/async/task.h"

namespace client_data::onboarding::detail {

inline platform::async::Task<std::pair<network::core::status::RequestStatus, TutorialSettings>> TutorialDocuments() {
    return network::core::requests::RequestFactory::Swizzle::Create(
        translation::TranslationManager::Translation().Get(), ::Config::AccountConfig::Request(),
        ::Config::PlayerConfig::Request(), ::Config::RewardTrackConfig::Request(), ::Config::LeagueConfig::Request());
}

// The signed-in user's record; none, with 704 queued, without one.
template <class... Args>
std::shared_ptr<user::UserData> MyUser(const std::function<void(Args...)>& callback, std::string_view name) {
    std::shared_ptr<user::UserData> me = user::UserManager::MyUser();
    if (!callbacks::Validator::Validate(me != nullptr, callback,
                                        network::core::status::RequestStatusCode::NotFound, name)) {
        return nullptr;
    }
    return me;
}

}  // namespace client_data::onboarding::detail
