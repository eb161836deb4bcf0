#pragma once
// Small message classes for tests of the remote-call frame, and a service
// whose tables a test gives.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/link/packet/callbacks.h"
#include "network/link/packet/enums.h"
#include "network/link/protocol/guid.h"
#include "network/link/protocol/simulator_outbound_protocol.h"
#include "network/link/rpc/message_base.h"
#include "network/link/rpc/service_base.h"

namespace test_kit::live_match {

// No fields: its frames carry no body (a pause request is one).
class EmptyMessage final : public KLDMatchProtocol::MessageBase {
public:
    static constexpr std::uint32_t ID = 13566877;
    static constexpr std::string_view ID_STR = "TEmp";

    std::uint32_t GetTypeId() const override { return ID; }
    std::string_view GetTypeIdString() const override { return ID_STR; }
    ::network::link::packet::Channel GetNetworkChannel() const override {
        return ::network::link::packet::Channel::RELIABLE;
    }
};

// One signed 32-bit value (a response code is one), on a channel of its
// own: RELIABLE unless set.
class CodeMessage final : public KLDMatchProtocol::MessageBase {
public:
    static constexpr std::uint32_t ID = 10429213;
    static constexpr std::string_view ID_STR = "TCod";

    CodeMessage() = default;
    explicit CodeMessage(std::int32_t code, ::network::link::packet::Channel channel =
                                                ::network::link::packet::Channel::RELIABLE)
        : code(code), channel(channel) {}

    std::uint32_t GetTypeId() const override { return ID; }
    std::string_view GetTypeIdString() const override { return ID_STR; }
    ::network::link::packet::Channel GetNetworkChannel() const override { return channel; }
    bool Serialize(::network::link::serialization::Stream& stream) override;

    std::int32_t code = 0;
    ::network::link::packet::Channel channel = ::network::link::packet::Channel::RELIABLE;
};

// One bit: its body is one byte, seven bits of it padding.
class FlagMessage final : public KLDMatchProtocol::MessageBase {
public:
    static constexpr std::uint32_t ID = 11203549;
    static constexpr std::string_view ID_STR = "TFlg";

    std::uint32_t GetTypeId() const override { return ID; }
    std::string_view GetTypeIdString() const override { return ID_STR; }
    ::network::link::packet::Channel GetNetworkChannel() const override {
        return ::network::link::packet::Channel::RELIABLE;
    }
    bool Serialize(::network::link::serialization::Stream& stream) override;

    bool flag = false;
};

// One text: a frame of any size.
class TextMessage final : public KLDMatchProtocol::MessageBase {
public:
    static constexpr std::uint32_t ID = 14661469;
    static constexpr std::string_view ID_STR = "TTxt";

    TextMessage() = default;
    explicit TextMessage(std::string text) : text(std::move(text)) {}

    std::uint32_t GetTypeId() const override { return ID; }
    std::string_view GetTypeIdString() const override { return ID_STR; }
    ::network::link::packet::Channel GetNetworkChannel() const override {
        return ::network::link::packet::Channel::RELIABLE;
    }
    bool Serialize(::network::link::serialization::Stream& stream) override;

    std::string text;
};

// A creator of empty messages of one class, for a table entry.
template <class T>
KLDMatchProtocol::ServiceBase::CreateRpcMessage Creates() {
    return [] { return std::make_shared<T>(); };
}

// A service with the tables it is given, counting its connects and
// disconnects. Hold it in a std::shared_ptr.
class TableService final : public KLDMatchProtocol::ServiceBase {
public:
    TableService(::network::link::packet::MessageSender sendFunc,
                 ::network::link::packet::ReadyCheck readyFunc, RpcLookup requests,
                 RpcLookup responses)
        : ServiceBase(std::move(sendFunc), std::move(readyFunc)),
          requests_(std::move(requests)),
          responses_(std::move(responses)) {}

    int Connects() const { return connects_; }
    int Disconnects() const { return disconnects_; }

    using ServiceBase::SetNextCallId;

protected:
    void OnConnect() override { ++connects_; }
    void OnDisconnect() override { ++disconnects_; }
    void SetupRpcTables(RpcLookup& rpcRequestLookup, RpcLookup& rpcResponseLookup) override {
        rpcRequestLookup = requests_;
        rpcResponseLookup = responses_;
    }

private:
    const RpcLookup requests_;
    const RpcLookup responses_;
    std::atomic<int> connects_{0};
    std::atomic<int> disconnects_{0};
};

// A position update of the players in order, player i at (i + 1, y), the
// ball at the origin, at the simulator's real time `time`.
std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::PositionUpdateMessage> PositionUpdate(
    const std::vector<KLDMatchProtocol::Guid>& players, float y, float time);
// The same with each player at its own (X, Y), fractions of the pitch.
std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::PositionUpdateMessage> PositionUpdate(
    const std::vector<std::pair<KLDMatchProtocol::Guid, std::pair<float, float>>>& placed, float time);

}  // namespace test_kit::live_match
