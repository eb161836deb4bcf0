// One request text through the local service's dispatcher: whatever the
// bytes, it answers with a status and never crashes. "@token@" in the text
// stands for a valid access token of the one account, so requests get past
// the sign-in check to the rules.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/time/time_span.h"
#include "tools/http_serving/http_exchange.h"
#include "tools/local_service/calls/dispatcher.h"
#include "tools/local_service/calls/generic_rules.h"
#include "tools/local_service/calls/served_calls.h"
#include "tools/local_service/calls/tokens.h"
#include "tools/local_service/world/world_store.h"

namespace {

using namespace tools::local_service;

// The bytes of one fuzz input, read once.
class InputStream final : public tools::http_serving::ByteStream {
public:
    explicit InputStream(std::string_view bytes) : bytes_(bytes) {}
    bool Stopping() const override { return false; }
    bool Write(std::string_view) override { return true; }
    bool ReadMore(std::string& buffer, std::chrono::milliseconds) override {
        if (bytes_.empty()) return false;
        buffer.append(bytes_);
        bytes_ = {};
        return true;
    }
    bool Readable(std::chrono::milliseconds) const override { return !bytes_.empty(); }

private:
    std::string_view bytes_;
};

struct Service {
    Service() : store(std::nullopt, calls::RecordClasses(calls::ServedCalls())), tokens(std::nullopt) {
        const auto now = platform::time::DateTime::UtcNow();
        store.Create("fuzz", now);
        token = tokens.Issue("fuzz", false, now + platform::time::TimeSpan::FromDays(3650));
        dispatcher = std::make_unique<calls::Dispatcher>(calls::ServedCalls(), calls::RuleSet{}, store, tokens, nullptr);
    }
    world::WorldStore store;
    calls::TokenKeeper tokens;
    std::string token;
    std::unique_ptr<calls::Dispatcher> dispatcher;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Service* const service = new Service();
    std::string text(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = text.find("@token@"); at != std::string::npos; at = text.find("@token@", at)) {
        text.replace(at, 7, service->token);
        at += service->token.size();
    }
    InputStream stream(text);
    tools::http_serving::RequestReader reader(stream, std::chrono::milliseconds(0));
    tools::http_serving::Request request;
    while (reader.Next(request) == tools::http_serving::RequestReader::Outcome::Request) {
        const calls::Answer answer = service->dispatcher->Dispatch(request);
        if (answer.status < 100 || answer.status > 599) __builtin_trap();
    }
    return 0;
}
