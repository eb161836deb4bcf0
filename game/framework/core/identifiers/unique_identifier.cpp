/*
 * Gives identifiers their text and compares them by it. An identifier from scene data starts with
 * a dotted path, and RefreshIdentifier copies in the text of the catalogue entry that Resolve
 * finds. Equality, hashing and the name search refresh first, so they can write the mutable fields
 * even through const access. The entry itself is not refreshed before its text is copied.
 */
#include "game/framework/core/identifiers/unique_identifier.h"

#include <deque>
#include <string_view>
#include <vector>

#include "common/random/uuid.h"
#include "game/framework/core/identifiers/catalogue.h"

namespace game::framework::core::identifiers {

namespace {

// The identifier at `path`, or null when a class or the property is missing.
const UniqueIdentifier<>* Resolve(std::string_view path) {
    std::vector<std::string_view> parts;
    // An empty stretch between dots is kept as a part: "A..B" gives "A", "" and "B".
    for (std::size_t begin = 0, dot = 0; dot != std::string_view::npos; begin = dot + 1) {
        dot = path.find('.', begin);
        parts.push_back(path.substr(begin, dot - begin));  // npos - begin takes the rest
    }
    const CatalogueClass* current = CatalogueRegistry::Find(parts.front());
    // Walks the middle parts only: for "A.B.C.D" i takes 1 and 2, and D is left for the property
    // lookup.
    for (std::size_t i = 1; current && i + 1 < parts.size(); ++i) current = current->FindNestedClass(parts[i]);
    if (!current) return nullptr;
    const auto* property = current->FindProperty(parts.back());
    return property ? property->value : nullptr;
}

}  // namespace

UniqueIdentifier<> UniqueIdentifier<>::FromSceneData(std::string path, std::string storedText) {
    UniqueIdentifier identifier;
    identifier.path_ = std::move(path);
    identifier.identifier_ = std::move(storedText);
    return identifier;
}

std::string UniqueIdentifier<>::GenerateUniqueIdentifier() { return common::random::NewUuid(); }

void UniqueIdentifier<>::RefreshIdentifier() const {
    // A text stored in scene data beside a path is never used.
    if (!initialized_ && !path_.empty()) identifier_.clear();
    if (!identifier_.empty() || path_.empty()) return;
    // Set even when Resolve fails: the flag only keeps the clearing above from wiping a text taken
    // earlier, while the empty text is what brings the next try.
    initialized_ = true;
    // Catalogue identifiers are made in code, so their text is final.
    if (const UniqueIdentifier* entry = Resolve(path_)) identifier_ = entry->identifier_;
}

bool UniqueIdentifier<>::Equals(const UniqueIdentifier* other) const {
    RefreshIdentifier();
    if (!other) return identifier_.empty();
    other->RefreshIdentifier();
    return identifier_ == other->identifier_;
}

std::size_t UniqueIdentifier<>::GetHashCode() const {
    // The hash changes when a path first resolves, so a key with a path must have resolved before
    // it enters a hashed container.
    RefreshIdentifier();
    return identifier_.empty() ? static_cast<std::size_t>(-1) : std::hash<std::string>{}(identifier_);
}

std::string UniqueIdentifier<>::GetIdentifierName() const {
    std::deque<const CatalogueClass*> pending;
    for (const std::string_view name : {CatalogueRegistry::NOTIFICATION_IDENTIFIERS,
                                        CatalogueRegistry::ANALYTICS_IDENTIFIERS,
                                        CatalogueRegistry::TUTORIAL_STATE_IDENTIFIERS}) {
        if (const CatalogueClass* catalogue = CatalogueRegistry::Find(name)) pending.push_back(catalogue);
    }
    while (!pending.empty()) {
        const CatalogueClass* current = pending.front();
        pending.pop_front();
        for (const auto& property : current->Properties()) {
            if (Equals(property.value)) return property.name;
        }
        for (const auto& nested : current->NestedClasses()) pending.push_back(&nested);
    }
    return {};
}

}  // namespace game::framework::core::identifiers
