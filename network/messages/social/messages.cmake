# The social service's messages: chats and their messages, friendships, friend requests and
# friend match requests.
list(APPEND message_schemas social/schema/chat.json social/schema/friends.json)
list(APPEND message_tests social/social_messages_test.cpp)
