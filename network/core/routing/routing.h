#pragma once
// Routing: the base of every service's routing class. A routing class turns
// the calls of its service into deferred requests whose send functions reach
// the service through the routing's ServiceCommunication, with the bearer
// token and A/B tags of its token source. The base gives the three
// service-management calls every service answers and the common logging of
// unusable answers.
//
// A derived class supplies Name (its registry key), Route (prepended to every
// call path) and HasEvents, and sets Communication during its set-up. After
// the set-up a routing is not changed and serves calls from any thread. The
// requests it hands out keep what they need (transport, token source, name,
// route), so they do not depend on the routing's lifetime.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/core/message/network_message.h"
#include "network/core/messages/event_list.h"
#include "network/core/requests/request.h"
#include "network/core/routing/access_token_source.h"
#include "network/core/status/request_status.h"
#include "network/core/transport/service_communication.h"
#include "platform/async/task.h"

namespace network::core::routing {

class Routing {
public:
    using SendResult = transport::ServiceCommunication::SendResult;
    // Where the calls get their token and A/B tags.
    using TokenSource = std::function<platform::async::Task<TokenAndTags>()>;
    using EventListRequest = Message::Shared::EventListRequest;
    using EventListResponse = Message::Shared::EventListResponse;
    using EventResponses = requests::RequestMany<std::shared_ptr<EventListResponse>>;

    static constexpr std::string_view AUTH_TYPE = "Bearer";

    // What a request of this routing keeps, so that it does not depend on the
    // routing's lifetime: taken when the request is made.
    struct Call {
        std::shared_ptr<const transport::ServiceCommunication> communication;
        TokenSource tokenSource;
        std::string name;
        std::string route;
        bool hasEvents;

        // The transport; InvalidOperationError "The <name> routing has no communication".
        const transport::ServiceCommunication& Transport() const;
        // InvalidOperationError "The <name> service does not use event handling" without events.
        void RequireEvents() const;
        // The token source's task; InvalidOperationError without a token source.
        platform::async::Task<TokenAndTags> Token() const;
    };

    // A developers' setting: the set-up of every routing class addresses its
    // service at the local debug address instead of the cluster.
    static inline std::atomic<bool> IsDebug{false};

    virtual ~Routing() = default;
    Routing(const Routing&) = delete;
    Routing& operator=(const Routing&) = delete;

    // The service's name, also its registry key ("Player").
    virtual std::string_view Name() const = 0;
    // The service's relative route ("api/player").
    virtual std::string_view Route() const = 0;
    // Whether the service takes part in service events.
    virtual bool HasEvents() const = 0;

    // The transport to the service; none until the set-up sets it.
    const std::shared_ptr<const transport::ServiceCommunication>& Communication() const noexcept {
        return communication_;
    }
    const TokenSource& GetAccessTokenAndTagsAsync() const noexcept { return tokenSource_; }

    // True when `other` is a routing and both communications have equal base
    // addresses (scheme and host in any letter case, the default port written
    // or not, the fragment ignored); false for none and without communications.
    bool Equals(const Routing* other) const noexcept;
    friend bool operator==(const Routing& a, const Routing& b) noexcept { return a.Equals(&b); }
    // Agrees with Equals.
    std::size_t GetHashCode() const noexcept;

    // POST <Route>/resetservice without body: the exchange's status, or the
    // token's failing status.
    std::shared_ptr<requests::Request<>> ResetService() const;
    // POST <Route>/event/collect: the service's event lists.
    std::shared_ptr<EventResponses> CollectEvents() const;
    // POST <Route>/event/trigger with `request` in an envelope. An absent
    // request ends with 400; an invalid one is logged and sent.
    std::shared_ptr<EventResponses> TriggerEvents(std::shared_ptr<EventListRequest> request) const;
    // On a service without events, sending either event request fails with
    // InvalidOperationError "The <Name> service does not use event handling".

    // The lines of LogError for a given service name (no response text: the
    // short form); for the calls that outlive their routing.
    static void LogErrorFor(std::string_view name, SendResult result, const status::RequestStatus& code,
                            const std::optional<std::string>& responseText, std::string_view message);

protected:
    // The default token source: the signed-in user's cached access token
    // (AccessTokenSource::Bound, asked at each call).
    Routing();
    explicit Routing(TokenSource tokenSource);
    explicit Routing(std::shared_ptr<const transport::ServiceCommunication> communication);
    Routing(std::shared_ptr<const transport::ServiceCommunication> communication, TokenSource tokenSource);
    // A fixed token with the A/B tags of the cached access-token answer; the
    // status is that of reading the answer.
    Routing(std::shared_ptr<const transport::ServiceCommunication> communication, std::string fixedToken);

    // For the set-up of the derived class, before the routing is used.
    void SetCommunication(std::shared_ptr<const transport::ServiceCommunication> communication) noexcept {
        communication_ = std::move(communication);
    }

    // Logs at WARNING "Error while communicating with the '<Name>' service
    // (Request result <result>, Status code <code name>, Response
    // <envelope text>):\n<message>"; the short form leaves the response out.
    // Messages used: "Bad result", "Bad content".
    template <class T>
    void LogError(SendResult result, const status::RequestStatus& code,
                  const std::shared_ptr<message::NetworkMessage<T>>& response, std::string_view message) const {
        LogErrorFor(Name(), result, code, response ? response->ToString() : std::string(), message);
    }
    void LogError(SendResult result, const status::RequestStatus& code, std::string_view message) const {
        LogErrorFor(Name(), result, code, std::nullopt, message);
    }


    static TokenSource DefaultTokenSource();
    static TokenSource FixedTokenSource(std::string fixedToken);

    // The snapshot for a request made now.
    std::shared_ptr<const Call> MakeCall() const;

private:

    std::shared_ptr<const transport::ServiceCommunication> communication_;
    TokenSource tokenSource_;
};

}  // namespace network::core::routing
