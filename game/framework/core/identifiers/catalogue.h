#pragma once
// The registry of identifier catalogues, which path resolution and the
// reverse look-up read in place of reflection.
//
// A catalogue is a class of public static properties that hold identifiers,
// grouped in nested classes; each property is a static member function
// returning its identifier, minted on first use:
//
//   struct NotificationIdentifiers {
//       struct Team {
//           static const UniqueIdentifier<>& LINEUP() {
//               static const auto identifier = UniqueIdentifier<>::New();
//               return identifier;
//           }
//       };
//       static const CatalogueClass& Class();
//   };
//
// Class() describes the catalogue, its properties and nested classes in
// declaration order, on its first call (KLD_CATALOGUE_PROPERTY names an
// entry once):
//
//   const CatalogueClass& NotificationIdentifiers::Class() {
//       static const CatalogueClass catalogue("NotificationIdentifiers", {},
//           {CatalogueClass("Team", {KLD_CATALOGUE_PROPERTY(Team, LINEUP)})});
//       return catalogue;
//   }
//
// Catalogue classes stand in the system's namespace "VKD.Identifiers": a
// path's first part X names the class "VKD.Identifiers.X", which is the
// catalogue registered as X.
//
// Main thread only: the registry takes no lock.

#include <string>
#include <string_view>
#include <vector>

#include "game/framework/core/identifiers/unique_identifier.h"

namespace game::framework::core::identifiers {

class CatalogueClass {
public:
    struct Property {
        std::string name;
        const UniqueIdentifier<>* value;
    };

    CatalogueClass(std::string name, std::vector<Property> properties,
                   std::vector<CatalogueClass> nestedClasses = {});

    const std::string& Name() const noexcept { return name_; }
    // In declaration order.
    const std::vector<Property>& Properties() const noexcept { return properties_; }
    const std::vector<CatalogueClass>& NestedClasses() const noexcept { return nestedClasses_; }

    // By exact name; null when there is none.
    const Property* FindProperty(std::string_view name) const;
    const CatalogueClass* FindNestedClass(std::string_view name) const;

private:
    std::string name_;
    std::vector<Property> properties_;
    std::vector<CatalogueClass> nestedClasses_;
};

#define KLD_CATALOGUE_PROPERTY(Class, Name) \
    ::game::framework::core::identifiers::CatalogueClass::Property { #Name, &Class::Name() }

class CatalogueRegistry {
public:
    using Describe = const CatalogueClass& (*)();

    CatalogueRegistry() = delete;

    // The catalogue classes of the client, in the order the reverse look-up
    // searches the first three.
    static constexpr std::string_view NOTIFICATION_IDENTIFIERS = "NotificationIdentifiers";
    static constexpr std::string_view ANALYTICS_IDENTIFIERS = "AnalyticsIdentifiers";
    static constexpr std::string_view TUTORIAL_STATE_IDENTIFIERS = "TutorialStateIdentifiers";
    static constexpr std::string_view DATA_CONTEXT_IDENTIFIERS = "DataContextIdentifiers";
    static constexpr std::string_view PREFERENCE_IDENTIFIERS = "PreferenceIdentifiers";

    // Registers the catalogue `name`, described by `describe` on first use;
    // null removes it. Returns what was registered under that name before
    // (null when nothing), so a replacement can be undone. The client's five
    // catalogues are registered from the start.
    static Describe Register(std::string_view name, Describe describe);
    // The catalogue class registered as `name`, described now if this is its
    // first use; null when none is registered.
    static const CatalogueClass* Find(std::string_view name);
};

}  // namespace game::framework::core::identifiers
