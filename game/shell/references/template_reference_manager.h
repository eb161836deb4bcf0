#pragma once
// TemplateReferenceManager: the template objects that views copy: a card's
// view by its kind and size, in the current design and the older one, and
// the contents a tutorial tooltip shows. A SceneSingleton of the base
// scene's managers over tables that the scene's builder gives (tests give
// small ones); the templates are objects of the base scene.
//
// Card templates: SMALL, TINY, XL and LARGE have tables of their own, every
// other size reads the medium table. Older templates: BIG, SMALL_DETAILED,
// TINY and PREVIEW have tables of their own, every other size reads the
// small table. A TryGet answers false, and leaves `templateObject` as it
// was, when the table holds no template for the value or its template is
// gone.
//
// Main thread only, like every manager.

#include <map>

#include "game/framework/core/singleton/scene_singleton.h"
#include "game/framework/utilities/enums/inventory_card_type.h"
#include "game/framework/utilities/enums/reference_types.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace game::shell::references {

using ::game::screens::club_views::InventoryCardType;
using TemplateHandle = ::engine::Handle<::engine::SceneObject>;
using CardTemplates = std::map<InventoryCardType, TemplateHandle>;

struct TemplateTables {
    CardTemplates small;
    CardTemplates tiny;
    CardTemplates xl;
    CardTemplates large;
    CardTemplates medium;

    CardTemplates oldBig;
    CardTemplates oldSmallDetailed;
    CardTemplates oldTiny;
    CardTemplates oldPreview;
    CardTemplates oldSmall;

    std::map<TutorialAdditionalContentType, TemplateHandle> tutorialContents;
};

class TemplateReferenceManager final
    : public framework::core::singleton::SceneSingleton<TemplateReferenceManager> {
public:
    using TemplateType = references::TemplateType;
    using TutorialAdditionalContentType = references::TutorialAdditionalContentType;

    TemplateReferenceManager() = default;
    explicit TemplateReferenceManager(TemplateTables tables) : tables_(std::move(tables)) {}

    bool TryGetTemplate(InventoryCardType cardType, TemplateType templateType, TemplateHandle& templateObject) const;
    bool TryGetOldTemplate(InventoryCardType cardType, TemplateType templateType,
                           TemplateHandle& templateObject) const;
    bool TryGetTemplate(TutorialAdditionalContentType contentType, TemplateHandle& templateObject) const;

protected:
    void Initiated() override {}

private:
    TemplateTables tables_;
};

}  // namespace game::shell::references
