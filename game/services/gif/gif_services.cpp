/*
 * Chooses, on each call, between a bound GIF implementation and a built-in fallback. The fallback
 * search completes inside the call, while the fallback player ignores its arguments and never runs
 * the first-frame callback.
 */
#include <utility>

#include "common/logging/logger.h"
#include "game/services/gif/gif_player.h"
#include "game/services/gif/gif_search_client.h"

namespace game::services::gif {

void UnavailableGifSearchClient::Search(const std::string& keyword, Completion completion) {
    common::logging::Logger::LogInfo(UNAVAILABLE_MESSAGE, keyword);
    // An empty vector, not an empty optional: the caller sees a response that found nothing.
    if (completion) completion(std::vector<GifSearchResult>{});
}

std::shared_ptr<GifSearchClient> CurrentGifSearchClient() {
    if (auto bound = GifSearchClientBinding::Get()) return bound;
    // Created on the first unbound call and shared afterwards, so repeated calls return the same
    // pointer.
    static const auto unavailable = std::make_shared<UnavailableGifSearchClient>();
    return unavailable;
}

void UnavailableGifPlayer::Play(const std::string& /*url*/, engine::Handle<engine::Image> /*image*/,
                                const std::string& /*registrationName*/, FirstFrame /*firstFrame*/) {}

void UnavailableGifPlayer::Clear(const std::string& /*registrationName*/) {}

std::shared_ptr<GifPlayer> CurrentGifPlayer() {
    if (auto bound = GifPlayerBinding::Get()) return bound;
    static const auto unavailable = std::make_shared<UnavailableGifPlayer>();
    return unavailable;
}

}  // namespace game::services::gif
