/*
 * Finds identifier catalogues by text name through a table that pairs each root name with a
 * function returning its catalogue. The table starts with the built-in catalogues, and Register
 * adds, replaces or removes entries. Find calls the stored function at lookup time. Both work on
 * the same table, in which names stay unique and functions are never null.
 */
#include "game/framework/core/identifiers/catalogue.h"

#include <algorithm>
#include <utility>

#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"

namespace game::framework::core::identifiers {

CatalogueClass::CatalogueClass(std::string name, std::vector<Property> properties,
                               std::vector<CatalogueClass> nestedClasses)
    : name_(std::move(name)), properties_(std::move(properties)), nestedClasses_(std::move(nestedClasses)) {}

// Looks at this class's own properties, not those of nested classes; the first match wins. The
// pointer leads into this object's vector, so it must not outlive the object.
const CatalogueClass::Property* CatalogueClass::FindProperty(std::string_view name) const {
    const auto found = std::find_if(properties_.begin(), properties_.end(),
                                    [&](const Property& property) { return property.name == name; });
    return found == properties_.end() ? nullptr : &*found;
}

const CatalogueClass* CatalogueClass::FindNestedClass(std::string_view name) const {
    const auto found = std::find_if(nestedClasses_.begin(), nestedClasses_.end(),
                                    [&](const CatalogueClass& nested) { return nested.name_ == name; });
    return found == nestedClasses_.end() ? nullptr : &*found;
}

namespace {

using Entries = std::vector<std::pair<std::string, CatalogueRegistry::Describe>>;

// Filled on first use, so it is ready even for a call made while other static objects are being
// initialised.
Entries& Registered() {
    static Entries entries{
        {std::string(CatalogueRegistry::NOTIFICATION_IDENTIFIERS), &NotificationIdentifiers::Class},
        {std::string(CatalogueRegistry::ANALYTICS_IDENTIFIERS), &AnalyticsIdentifiers::Class},
        {std::string(CatalogueRegistry::TUTORIAL_STATE_IDENTIFIERS), &TutorialStateIdentifiers::Class},
        {std::string(CatalogueRegistry::DATA_CONTEXT_IDENTIFIERS), &DataContextIdentifiers::Class},
        {std::string(CatalogueRegistry::PREFERENCE_IDENTIFIERS), &PreferenceIdentifiers::Class},
    };
    return entries;
}

Entries::iterator FindEntry(Entries& entries, std::string_view name) {
    return std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == name; });
}

}  // namespace

// Passing the result back under the same name undoes a change: adding a new name returns null, and
// registering null for it removes it again.
CatalogueRegistry::Describe CatalogueRegistry::Register(std::string_view name, Describe describe) {
    Entries& entries = Registered();
    const auto entry = FindEntry(entries, name);
    if (entry == entries.end()) {
        if (describe) entries.emplace_back(std::string(name), describe);
        return nullptr;
    }
    // Read first, since the entry is overwritten or erased below.
    const Describe previous = entry->second;
    if (describe) {
        entry->second = describe;
    } else {
        entries.erase(entry);
    }
    return previous;
}

const CatalogueClass* CatalogueRegistry::Find(std::string_view name) {
    Entries& entries = Registered();
    const auto entry = FindEntry(entries, name);
    // Needs no null check because Register never stores a null function. The pointer is to the
    // function's own object, not into the table.
    return entry == entries.end() ? nullptr : &entry->second();
}

}  // namespace game::framework::core::identifiers
