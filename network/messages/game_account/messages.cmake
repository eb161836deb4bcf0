# Game-account service: the client access-token request, currency transactions and payments.
list(APPEND message_schemas
  game_account/schema/client_access_token.json
  game_account/schema/currency_transactions.json
  game_account/schema/payments.json)
list(APPEND message_sources
  game_account/currency_transaction_query.cpp
  game_account/payment_requests.cpp)
list(APPEND message_tests
  game_account/client_access_token_test.cpp
  game_account/currency_transactions_test.cpp
  game_account/payments_test.cpp)
