#pragma once
// How exchanges take part in the calling flow's timing tree: each opens a
// section, asks the service for its own timing while the tree records, and
// attaches that timing under the section.

#include <memory>
#include <string_view>

namespace network::core::transport {

class ExchangeTiming {
public:
    virtual ~ExchangeTiming() = default;
    // Whether the calling flow's tree records.
    virtual bool Enabled() = 0;
    // Opens a section on the calling flow's tree / closes the one it opened last.
    virtual void OpenSection(std::string_view name) = 0;
    virtual void CloseSection() = 0;
    // Appends the service's timing text under the open section.
    virtual void Attach(std::string_view serviceTiming) = 0;
};

// The timing in use: by default one that records nothing.
std::shared_ptr<ExchangeTiming> CurrentExchangeTiming();
// Installs `timing`; null restores the default.
void SetExchangeTiming(std::shared_ptr<ExchangeTiming> timing);

}  // namespace network::core::transport
