/*
 * Checks the outbox on its own and then together with a real push server on a port the kernel
 * picks. No client ever connects, so the server tests cover the dropped push and the refused port,
 * not an arriving one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "network/messages/push/push.h"
#include "tools/local_service/push/push_outbox.h"
#include "tools/local_service/push/push_server.h"

namespace tools::local_service::push {
namespace {

using network::core::push::PushType;

Message::Services::Push::ChatChangedPushRequest ChatChange(const std::string& id) {
    Message::Services::Push::ChatChangedPushRequest change;
    change.Identifier = id;
    return change;
}

TEST(PushOutbox, KeepsItsThreadsPushesInOrderAndNestedOnesApart) {
    // Had this push been kept, the outer outbox would hold three below instead of two.
    Outbox::Queue("nobody", PushType::PushChatChange, ChatChange("lost"));  // no outbox: dropped
    Outbox outer;
    Outbox::Queue("a", PushType::PushChatChange, ChatChange("1"));
    {
        Outbox inner;
        Outbox::Queue("b", PushType::ShopChange, ChatChange("2"));
        const std::vector<QueuedPush> pushes = inner.Take();
        ASSERT_EQ(pushes.size(), 1u);
        EXPECT_EQ(pushes[0].account, "b");
        EXPECT_EQ(pushes[0].request.MessageType, static_cast<std::int32_t>(PushType::ShopChange));
    }
    Outbox::Queue("a", PushType::PushChatChange, ChatChange("3"));
    const std::vector<QueuedPush> pushes = outer.Take();
    ASSERT_EQ(pushes.size(), 2u);
    // The quotes are part of the search, so a digit elsewhere in the JSON does not match.
    EXPECT_NE(pushes[0].request.Message->find("\"1\""), std::string::npos) << *pushes[0].request.Message;
    EXPECT_NE(pushes[1].request.Message->find("\"3\""), std::string::npos) << *pushes[1].request.Message;
    ASSERT_TRUE(pushes[1].request.UserIds);
    EXPECT_EQ(*pushes[1].request.UserIds, std::vector<std::optional<std::string>>{"a"});
    // Take hands the pushes over, so a second call finds none.
    EXPECT_TRUE(outer.Take().empty());
}

TEST(PushServer, DropsAPushForAnAccountWithoutAConnection) {
    PushServer server(0);
    EXPECT_EQ(server.Uri(), "tcp://127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_FALSE(server.IsConnected("someone"));
    Outbox outbox;
    Outbox::Queue("someone", PushType::PushChatChange, ChatChange("c"));
    outbox.DeliverTo(&server.Publisher());
    EXPECT_TRUE(outbox.Take().empty());
    network::core::push::PushRequest request;
    // Publish returns at the missing connection before it encodes anything, so an empty request
    // will do.
    EXPECT_FALSE(server.Publisher().Publish("someone", request));
}

TEST(PushServer, RefusesATakenPort) {
    PushServer first(0);
    // A port other than 0 is tried once, with no further picks.
    EXPECT_THROW(PushServer second(first.Port()), std::runtime_error);
}

}  // namespace
}  // namespace tools::local_service::push
