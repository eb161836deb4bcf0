#pragma once
// GifSelectorDataController: the GIF selector popup. It searches GIFs by the
// typed term ("Soccer" when it opens), lays the results out in two columns
// of balanced height (each result goes to the lower column, the left one on
// a tie) at a width of 700, and sends the picked GIF's full rendition to the
// group chat as an image message; once sent, the popup closes and the app
// event OnGifSelected is raised. A failed send goes to the central status
// policy and the popup stays.
//
// Searching the shown term again does nothing; a new search first clears
// every view of both columns from the GIF player. A late answer of a search
// that another replaced fills nothing.
//
// Main thread only.

#include <string>

#include "engine/scene/handle.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/services/gif/gif_search_client.h"
#include "game/toolkit/pools/object_pool.h"

namespace game::toolkit::input_field {
class InputFieldValidator;
}

namespace game::screens::social {

class GifSelectorDataController final : public framework::core::controllers::DataController {
public:
    static constexpr const char* DEFAULT_SEARCH = "Soccer";
    static constexpr int IMAGE_WIDTH = 700;

    // The scene's settings.
    engine::Handle<toolkit::input_field::InputFieldValidator> searchInputField;
    // Of GifImage views.
    toolkit::pools::ObjectPool leftGifImageObjectPool;
    toolkit::pools::ObjectPool rightGifImageObjectPool;

    // Also the search field's end of editing.
    void SearchForGifs(const std::string& input);
    // The lower column's pool (the left one on a tie), whose total grows by `height`.
    toolkit::pools::ObjectPool& GetShortestObjectPool(float height);

    // The display height of a downsampled rendition shown `IMAGE_WIDTH` wide:
    // 0 for a width below 1; a text that is no whole number reads as 0.
    static int DisplayHeight(const services::gif::GifDownsampledRendition& rendition);

    const std::string& CurrentSearch() const noexcept { return currentSearch_; }
    float CurrentLeftHeight() const noexcept { return currentLeftHeight_; }
    float CurrentRightHeight() const noexcept { return currentRightHeight_; }

protected:
    void LoadContent() override;

private:
    void ShowResults(const services::gif::GifSearchResponse& response);
    void ClearPool(toolkit::pools::ObjectPool& pool);
    void Send(const std::string& imageUrl);

    float currentLeftHeight_ = 0.0F;
    float currentRightHeight_ = 0.0F;
    std::string currentSearch_;
};

}  // namespace game::screens::social
