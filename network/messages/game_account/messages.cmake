# Game-account service: the client access-token request.
list(APPEND message_schemas game_account/schema/client_access_token.json)
list(APPEND message_tests game_account/client_access_token_test.cpp)
