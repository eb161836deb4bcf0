#pragma once
// The identifier of the signed-in game account (absent when signed out),
// also the GUID of the user's own team and the key of the user's own cache
// entries.

#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "common/singleton/listener_manager.h"

namespace client_data::callbacks {

class MyIdentifier {
public:
    // Told every change of the identifier; OnEvent answers true to be removed.
    using IListener = common::singleton::IListener<std::optional<std::string>>;

    // The process-wide listeners of the identifier; a listener joining with
    // AddListenerWithInitialEvent hears the identifier current at the first
    // use of the manager, or the last one set since.
    class ListenerManager final
        : public common::singleton::ListenerManager<IListener, std::optional<std::string>, ListenerManager> {
        friend class common::singleton::Singleton<ListenerManager>;
        ListenerManager() = default;
        std::optional<std::string> InitialEvent() override { return MyIdentifier::Value(); }
    };

    MyIdentifier() = delete;

    // A copy: readers on workers see either the old or the new identifier.
    static std::optional<std::string> Value();
    // True when an identifier is present (an empty one counts), copied out.
    static bool TryGetValue(std::string& identifier);
    static bool HasValue();
    // Stores the identifier (absent allowed), then tells the listeners in order.
    static void Set(std::optional<std::string> identifier);
    static void Clear() { Set(std::nullopt); }

    // The map's entry for the signed-in identifier, or null when signed out.
    // Any map with GetOrCreate(const std::string&) fits.
    template <class Map>
    static auto MyData(Map& map) -> decltype(map.GetOrCreate(std::declval<const std::string&>())) {
        std::string identifier;
        if (!TryGetValue(identifier)) return {};
        return map.GetOrCreate(identifier);
    }
};

}  // namespace client_data::callbacks
