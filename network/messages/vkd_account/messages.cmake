# Maker-account service: the token messages.
list(APPEND message_schemas vkd_account/schema/tokens.json)
list(APPEND message_tests vkd_account/tokens_test.cpp)
