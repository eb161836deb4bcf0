#pragma once
// Pictures for images and price texts.
//
// UpdateImage shows an asset link's sprite, fetched from the bound image
// source at a priority: a link without a path, or a path without a picture,
// hides the image (disables it) when disableIfNotFound and otherwise leaves
// it as it is; a picture that arrives shows (the image enabled again) and,
// with updateAspect, the image's width follows its height and the picture's
// aspect. UpdateExternalImage makes the image fully transparent, then shows
// the external picture of the path in white, untinted, when one arrives; a
// missing one leaves it transparent.
//
// Each image remembers the last path asked of it: an answer for another
// path, or for an image destroyed meanwhile, is dropped, so a pooled view
// never shows the picture of what it showed before.
//
// ToCash and ToCoin are the short number (NumericExtensions::ToKMB) after the
// cash or coin sprite tag, as the screens' price texts read.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "client_data/asset_links/asset_link_data_container.h"
#include "engine/widgets/image.h"

namespace game::toolkit::extensions {

struct VKDExtensions {
    static void UpdateImage(const client_data::asset_links::AssetLinkDataContainer& assetLink,
                            engine::Image* image, int priority = 0, bool disableIfNotFound = false,
                            bool updateAspect = false);
    static void UpdateExternalImage(engine::Image* image, const std::string& path);

    static std::string ToCash(std::int64_t amount);
    static std::string ToCoin(std::int64_t amount);
};

}  // namespace game::toolkit::extensions
