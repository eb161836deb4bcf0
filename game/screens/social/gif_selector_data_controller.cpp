/*
 * Searches GIFs for a term, spreads the results over two columns and posts the picked one to the
 * chat. Loading starts the default search; SearchForGifs asks the client, and ShowResults empties
 * both pools, refills them and connects each tile to Send. The current term links these steps: it
 * stops a repeated search and tells an answer whether it is still wanted.
 */
#include "game/screens/social/gif_selector_data_controller.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "client_data/social/requests/social_requests.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/input_field/input_field_default_text.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "game/views/chat/gif_image.h"

namespace game::screens::social {
namespace {

using client_data::social::requests::SocialRequests;
using services::gif::GifSearchResponse;
using services::gif::GifSearchResult;
using views::chat::GifImage;

// The whole text as a non-negative whole number, else 0: the texts come
// from an outside service.
long long SizeOf(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no leading space and reports overflow as an error. It does stop quietly
    // at trailing text, so the comparison with the end is what turns "50px" into 0.
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end || value < 0) return 0;
    return value;
}

}  // namespace

int GifSelectorDataController::DisplayHeight(const services::gif::GifDownsampledRendition& rendition) {
    const long long height = SizeOf(rendition.height);
    const long long width = SizeOf(rendition.width);
    const double ratio = width < 1 ? 0.0 : static_cast<double>(height) / static_cast<double>(width);
    const double display = std::trunc(ratio * IMAGE_WIDTH);
    // The limit is applied while the value is still a double, because converting one beyond the
    // int range is undefined behaviour.
    return static_cast<int>(std::min(display, static_cast<double>(std::numeric_limits<int>::max())));
}

void GifSelectorDataController::LoadContent() {
    // Without this, opening again after a search for the default term would be taken for a repeat
    // and show no fresh results.
    currentSearch_.clear();
    if (toolkit::input_field::InputFieldValidator* field = searchInputField.Get()) {
        field->SetText(DEFAULT_SEARCH);
        // Text set from code raises nothing: the hint is told to match.
        if (auto* hint = field->Object().GetComponent<toolkit::input_field::InputFieldDefaultText>()) {
            hint->OnInputFieldDeselected(DEFAULT_SEARCH);
        }
    }
    SearchForGifs(DEFAULT_SEARCH);
}

void GifSelectorDataController::SearchForGifs(const std::string& input) {
    if (input.empty() || input == currentSearch_) return;
    // Set before the search starts, because the answer is compared with it and would be dropped if
    // it came first.
    currentSearch_ = input;
    services::gif::CurrentGifSearchClient()->Search(
        input, [self = engine::Handle<GifSelectorDataController>(*this), input](GifSearchResponse response) {
            GifSelectorDataController* live = self.Get();
            // Replaced by a later search: its answer fills nothing.
            if (live == nullptr || live->currentSearch_ != input) return;
            live->ShowResults(response);
        });
}

// Each call changes a total, so it belongs to exactly one placed result. With 700 on the left and
// 500 on the right, a height of 400 goes right and makes that total 900.
toolkit::pools::ObjectPool& GifSelectorDataController::GetShortestObjectPool(float height) {
    if (currentLeftHeight_ <= currentRightHeight_) {
        currentLeftHeight_ += height;
        return leftGifImageObjectPool;
    }
    currentRightHeight_ += height;
    return rightGifImageObjectPool;
}

void GifSelectorDataController::ClearPool(toolkit::pools::ObjectPool& pool) {
    for (GifImage* view : pool.PooledObjectsAsComponents<GifImage>()) {
        if (view != nullptr) view->ClearImage();
    }
    pool.ResetPooledObjects();
}

void GifSelectorDataController::ShowResults(const GifSearchResponse& response) {
    // The totals restart together with the tiles they describe. The check for an empty response
    // comes after the clearing, so a search without results also removes the old tiles.
    currentLeftHeight_ = 0.0F;
    currentRightHeight_ = 0.0F;
    ClearPool(leftGifImageObjectPool);
    ClearPool(rightGifImageObjectPool);
    if (!response || response->empty()) return;
    for (const GifSearchResult& result : *response) {
        const int height = DisplayHeight(result.downsampled);
        toolkit::pools::ObjectPool& pool = GetShortestObjectPool(static_cast<float>(height));
        if (!pool.IsDefined()) continue;
        GifImage* view = pool.GetPooledObject<GifImage>();
        if (view == nullptr) continue;
        view->LoadImage(result.downsampled.url, nullptr, IMAGE_WIDTH, height);
        // The listener keeps its own copy of the address, since the response is gone by the time
        // of a tap. Pooled views return with other results, so the listener is set anew for each
        // one.
        toolkit::basics::UiEventExtensions::RefreshListener(view->OnSelected, [this, url = result.full.url] {
            Send(url);
        });
    }
}

// Closing and the event belong to the success callback alone. The managers are looked up when the
// answer arrives, and an absent one is skipped.
void GifSelectorDataController::Send(const std::string& imageUrl) {
    DataRequest(&SocialRequests::RequestSendSocialLeagueChatImageMessage,
                [] {
                    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
                        transitions->ClosePopup();
                    }
                    if (const auto events = framework::core::app_events::EventManager::Instance()) {
                        events->OnGifSelected.Trigger();
                    }
                },
                {}, imageUrl);
}

}  // namespace game::screens::social
