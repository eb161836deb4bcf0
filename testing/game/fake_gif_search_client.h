#pragma once
// A GIF search client for tests, bound with ScopedGifSearchClient: it
// records each search's keyword and answers at once with the response
// scripted for that keyword, or with no results when none was scripted. A
// held client keeps the completions until the test answers them.

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/services/gif/gif_search_client.h"
#include "testing/engine/scoped_binding.h"

namespace test_kit::game {

class FakeGifSearchClient final : public ::game::services::gif::GifSearchClient {
public:
    using GifSearchResponse = ::game::services::gif::GifSearchResponse;
    using GifSearchResult = ::game::services::gif::GifSearchResult;

    // A result whose downsampled rendition is "<name>-small" with these
    // texts as width and height, its full one "<name>-full".
    static GifSearchResult Result(const std::string& name, std::string width, std::string height) {
        return {{name + "-small", std::move(width), std::move(height)}, {name + "-full"}};
    }

    void Script(const std::string& keyword, GifSearchResponse response) { scripted_[keyword] = std::move(response); }
    // While held, completions wait for Answer.
    void Hold(bool held) { held_ = held; }

    void Search(const std::string& keyword, Completion completion) override {
        searches_.push_back(keyword);
        if (held_) {
            waiting_.emplace_back(keyword, std::move(completion));
            return;
        }
        if (completion) completion(ResponseFor(keyword));
    }

    // Answers the waiting search `index` (oldest first) with its scripted response.
    void Answer(std::size_t index) {
        if (index >= waiting_.size()) {
            ADD_FAILURE() << "No waiting GIF search " << index;
            return;
        }
        auto [keyword, completion] = waiting_[index];
        if (completion) completion(ResponseFor(keyword));
    }

    // Every keyword searched, in order.
    const std::vector<std::string>& Searches() const noexcept { return searches_; }

private:
    GifSearchResponse ResponseFor(const std::string& keyword) const {
        const auto found = scripted_.find(keyword);
        return found != scripted_.end() ? found->second : GifSearchResponse(std::vector<GifSearchResult>{});
    }

    std::map<std::string, GifSearchResponse> scripted_;
    std::vector<std::string> searches_;
    std::vector<std::pair<std::string, Completion>> waiting_;
    bool held_ = false;
};

using ScopedGifSearchClient = engine::ScopedBinding<::game::services::gif::GifSearchClient, FakeGifSearchClient>;

}  // namespace test_kit::game
