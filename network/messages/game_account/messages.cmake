# Game-account service: the client access-token request, currency transactions, payments, the
# game account with its onboarding, the tutorial and promo codes.
list(APPEND message_schemas
  game_account/schema/client_access_token.json
  game_account/schema/currency_transactions.json
  game_account/schema/payments.json
  game_account/schema/tutorial.json
  game_account/schema/onboarding.json
  game_account/schema/game_account.json)
list(APPEND message_sources
  game_account/currency_transaction_query.cpp
  game_account/payment_requests.cpp
  game_account/onboarding_data.cpp)
list(APPEND message_tests
  game_account/client_access_token_test.cpp
  game_account/currency_transactions_test.cpp
  game_account/payments_test.cpp
  game_account/game_account_messages_test.cpp)
