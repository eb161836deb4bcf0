/*
 * Resolves a card kind and size, or a tutorial content type, to a template by choosing one table
 * and looking the value up in it. The public look-ups all end in TryFind, so a missing entry and a
 * template that has gone are treated alike. The card look-ups start from a fallback table, and the
 * switch moves the pointer only for sizes that have their own.
 */
#include "game/shell/references/template_reference_manager.h"

namespace game::shell::references {

namespace {

template <class K>
bool TryFind(const std::map<K, TemplateHandle>& table, K key, TemplateHandle& templateObject) {
    const auto found = table.find(key);
    // A table keeps its entry after the scene object is gone, so the handle is checked too, before
    // the output is written.
    if (found == table.end() || found->second.IsEmpty()) return false;
    templateObject = found->second;
    return true;
}

}  // namespace

bool TemplateReferenceManager::TryGetTemplate(InventoryCardType cardType, TemplateType templateType,
                                              TemplateHandle& templateObject) const {
    const CardTemplates* table = &tables_.medium;
    switch (templateType) {
    case TemplateType::SMALL:
        table = &tables_.small;
        break;
    case TemplateType::TINY:
        table = &tables_.tiny;
        break;
    case TemplateType::XL:
        table = &tables_.xl;
        break;
    case TemplateType::LARGE:
        table = &tables_.large;
        break;
    default:
        break;
    }
    return TryFind(*table, cardType, templateObject);
}

bool TemplateReferenceManager::TryGetOldTemplate(InventoryCardType cardType, TemplateType templateType,
                                                 TemplateHandle& templateObject) const {
    // The fallback differs from the current design: XL matches no case here and reads oldSmall,
    // while TryGetTemplate has a table for it.
    const CardTemplates* table = &tables_.oldSmall;
    switch (templateType) {
    case TemplateType::BIG:
        table = &tables_.oldBig;
        break;
    case TemplateType::SMALL_DETAILED:
        table = &tables_.oldSmallDetailed;
        break;
    case TemplateType::TINY:
        table = &tables_.oldTiny;
        break;
    case TemplateType::PREVIEW:
        table = &tables_.oldPreview;
        break;
    default:
        break;
    }
    return TryFind(*table, cardType, templateObject);
}

bool TemplateReferenceManager::TryGetTemplate(TutorialAdditionalContentType contentType,
                                              TemplateHandle& templateObject) const {
    return TryFind(tables_.tutorialContents, contentType, templateObject);
}

}  // namespace game::shell::references
