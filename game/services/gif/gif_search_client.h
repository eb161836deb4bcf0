#pragma once
// The GIF search service's client, a platform seam: a search by a keyword
// answers the found GIFs, each in a fixed-width downsampled rendition (its
// address, width and height as the service writes them, decimal texts) and
// in its full size (its address).
//
// The application or a test binds a client. This desktop client reaches no
// GIF service: unbound, the current client answers every search with no
// results, logged once per search at INFORMATION.
//
// The completion runs once, on the main thread, within the call or in a
// later frame.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/singleton/binding.h"

namespace game::services::gif {

struct GifDownsampledRendition {
    std::string url;
    // Outside texts: they need not hold a number.
    std::string width;
    std::string height;
};

struct GifFullRendition {
    std::string url;
};

struct GifSearchResult {
    GifDownsampledRendition downsampled;
    GifFullRendition full;
};

// None when the service gave no response.
using GifSearchResponse = std::optional<std::vector<GifSearchResult>>;

class GifSearchClient {
public:
    using Completion = std::function<void(GifSearchResponse response)>;

    virtual ~GifSearchClient() = default;
    virtual void Search(const std::string& keyword, Completion completion) = 0;
};
using GifSearchClientBinding = common::singleton::Binding<GifSearchClient>;

// Answers every search with an empty list of results.
class UnavailableGifSearchClient final : public GifSearchClient {
public:
    static constexpr const char* UNAVAILABLE_MESSAGE = "No GIF search service is available; no GIFs found for \"{0}\"";

    void Search(const std::string& keyword, Completion completion) override;
};

// The bound client, else the unavailable one.
std::shared_ptr<GifSearchClient> CurrentGifSearchClient();

}  // namespace game::services::gif
