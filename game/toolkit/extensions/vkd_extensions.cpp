/*
 * Asks the bound image source for pictures and applies an answer only while it still matches the
 * image's latest request. Both update methods first record the request in a component on the
 * image's object, then pass the source a callback holding a handle and the path. The callback
 * resolves the handle and checks the record before it touches the image. Recording has to come
 * first, because the source may answer within the call itself.
 */
#include "game/toolkit/extensions/vkd_extensions.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "client_data/asset_links/sprite_strings.h"
#include "game/toolkit/basics/numeric_extensions.h"
#include "game/toolkit/extensions/image_source.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/widgets/sprite_registry.h"

namespace game::toolkit::extensions {

using client_data::asset_links::SpriteStrings;

namespace {

// Kept with the path, so that an answer of one kind is not taken for a request of the other kind
// with the same path.
enum class Kind { SPRITE, EXTERNAL };

// The last picture asked of each image on one object.
class ImageRequests final : public engine::CopyableComponent<ImageRequests> {
public:
    ImageRequests() = default;
    // A copy waits for nothing: the answers go to the original's images.
    ImageRequests(const ImageRequests& other) : CopyableComponent(other) {}

    // Replaces the image's entry whatever its kind, so a sprite request also supersedes a pending
    // external one. Entries of destroyed images are swept out on the way.
    static void Remember(engine::Image& image, Kind kind, const std::string& path) {
        ImageRequests* requests = image.GetComponent<ImageRequests>();
        if (requests == nullptr) requests = image.AddComponent<ImageRequests>();
        // With no record kept, IsLatest is false and later answers are dropped.
        if (requests == nullptr) return;
        std::erase_if(requests->asked_,
                      [&](const Asked& asked) { return asked.image.IsEmpty() || asked.image.Get() == &image; });
        requests->asked_.push_back({engine::Handle<engine::Image>(image), kind, path});
    }
    // Compares paths, not single requests: after asking for a, b and a again, the answer to the
    // first a is accepted too.
    static bool IsLatest(const engine::Image& image, Kind kind, const std::string& path) {
        const ImageRequests* requests = image.GetComponent<ImageRequests>();
        if (requests == nullptr) return false;
        return std::any_of(requests->asked_.begin(), requests->asked_.end(), [&](const Asked& asked) {
            return asked.image.Get() == &image && asked.kind == kind && asked.path == path;
        });
    }

private:
    struct Asked {
        engine::Handle<engine::Image> image;
        Kind kind;
        std::string path;
    };
    std::vector<Asked> asked_;
};

// Keeps the height and sets the width: 40 high with a 30 by 10 sprite gives 40 * 30 / 10 = 120. An
// unknown sprite or one without height leaves the width alone, which also avoids dividing by zero.
void FitAspect(engine::Image& image) {
    const auto sprite = engine::SpriteRegistry::Of(image.GetEngine()).Find(image.SpriteName(), image.SpriteSheet());
    if (!sprite || sprite->height <= 0) return;
    engine::LayoutRect& rect = engine::LayoutRect::On(image.Object());
    rect.SetSizeWithCurrentAnchors(engine::LayoutAxis::HORIZONTAL,
                                   rect.Height() * float(sprite->width) / float(sprite->height));
}

}  // namespace

void VKDExtensions::UpdateImage(const client_data::asset_links::AssetLinkDataContainer& assetLink, engine::Image* image,
                                int priority, bool disableIfNotFound, bool updateAspect) {
    if (image == nullptr) return;
    const std::string path = assetLink.HasPath() ? *assetLink.Path : std::string();
    // An empty path is recorded too, so a late answer for the previous picture no longer matches.
    ImageRequests::Remember(*image, Kind::SPRITE, path);
    const ImageSourceBinding::Ptr source = path.empty() ? nullptr : ImageSourceBinding::Get();
    if (!source) {
        if (disableIfNotFound) image->SetEnabled(false);
        return;
    }
    // The answer may come frames later, when a plain pointer could dangle; the handle then reads
    // as null.
    const engine::Handle<engine::Image> target(image);
    source->GetSprite(path, priority,
                      [target, path, disableIfNotFound, updateAspect](std::optional<std::string> sprite) {
                          engine::Image* shown = target.Get();
                          if (shown == nullptr || !ImageRequests::IsLatest(*shown, Kind::SPRITE, path)) return;
                          if (!sprite) {
                              if (disableIfNotFound) shown->SetEnabled(false);
                              return;
                          }
                          shown->SetSpriteName(std::move(*sprite));
                          shown->SetEnabled(true);
                          // Must follow SetSpriteName, because the fit looks the sprite up by the
                          // image's current name.
                          if (updateAspect) FitAspect(*shown);
                      });
}

void VKDExtensions::UpdateExternalImage(engine::Image* image, const std::string& path) {
    if (image == nullptr) return;
    // Done before the path is checked, so even an empty path hides the old picture. Only the alpha
    // changes here.
    image->SetColor(image->GetColor().WithAlpha(0.0F));
    ImageRequests::Remember(*image, Kind::EXTERNAL, path);
    const ImageSourceBinding::Ptr source = path.empty() ? nullptr : ImageSourceBinding::Get();
    if (!source) return;
    const engine::Handle<engine::Image> target(image);
    source->GetExternalImage(path, [target, path](std::optional<std::string> sprite) {
        engine::Image* shown = target.Get();
        if (shown == nullptr || !sprite || !ImageRequests::IsLatest(*shown, Kind::EXTERNAL, path)) return;
        shown->SetSpriteName(std::move(*sprite));
        // The default colour is opaque white, which undoes both the transparency and any earlier
        // tint.
        shown->SetColor(engine::Color{});
    });
}

std::string VKDExtensions::ToCash(std::int64_t amount) {
    return basics::NumericExtensions::ToKMB(amount, SpriteStrings::CASH);
}

std::string VKDExtensions::ToCoin(std::int64_t amount) {
    return basics::NumericExtensions::ToKMB(amount, SpriteStrings::COIN);
}

}  // namespace game::toolkit::extensions
