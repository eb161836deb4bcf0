# The inbox service's messages: messages with their texts and image, messages made from
# templates, the removal of a message from a user's inbox and a user's inbox state.
list(APPEND message_schemas inbox/schema/inbox.json)
list(APPEND message_sources inbox/inbox_requests.cpp)
list(APPEND message_tests inbox/inbox_messages_test.cpp)
