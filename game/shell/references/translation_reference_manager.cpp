/*
 * Fills the term tables from the reflected enumerations and turns a found key into text. Client()
 * passes each list of enumerations through SetAll to SetMembers, with a suffix for each kind of
 * text. Text() asks the localisation manager anew at each call, and a null key from Find ends
 * there as an empty string.
 */
#include "game/shell/references/translation_reference_manager.h"

#include "game/shell/localization/localization_manager.h"
#include "platform/text/case.h"

namespace game::shell::references {

namespace {

using namespace names;

template <class... E>
void SetAll(TermTable& table, EnumList<E...>, std::string_view suffix = {}) {
    (table.SetMembers<E>(suffix), ...);
}

}  // namespace

void TermTable::SetMembers(const common::reflection::EnumDesc& desc, std::string_view suffix) {
    const std::string prefix = platform::text::ToLowerInvariant(desc.name) + "/";
    for (const common::reflection::EnumMember& member : desc.members) {
        if (member.name == "DEFAULT" || member.name == "NONE") continue;
        // The descriptor's address is part of the map key, so equal numbers in two enumerations
        // stay apart.
        keys_.insert_or_assign(Key(&desc, member.value),
                               prefix + platform::text::ToLowerInvariant(member.name) + std::string(suffix));
    }
}

TranslationTables TranslationTables::Client() {
    TranslationTables tables;
    SetAll(tables.names, NamedEnums{});
    tables.shortNames.SetMembers<player::SkillType>("/short");
    SetAll(tables.descriptions, DescribedEnums{}, "/description");
    tables.targets.SetMembers<items::MatchCardType>("/target");
    SetAll(tables.reactions, Strategies{}, "/reaction");
    return tables;
}

std::string TranslationReferenceManager::Text(const std::string* key) {
    if (key == nullptr) return {};
    return shell::localization::LocalizationManager::Term(*key);
}

}  // namespace game::shell::references
