# The push service's messages: device tokens, device notifications and events, the bodies of the
# live currency, challenge and chat pushes, and the active-user count.
list(APPEND message_schemas push/schema/push.json)
list(APPEND message_tests push/push_messages_test.cpp)
