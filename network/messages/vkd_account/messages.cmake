# Maker-account service: tokens, sign-in, the account record, external items,
# e-mails and profanity reports.
list(APPEND message_schemas
  vkd_account/schema/tokens.json
  vkd_account/schema/account.json
  vkd_account/schema/sign_in.json)
list(APPEND message_sources vkd_account/exchanged_tokens_response.cpp)
list(APPEND message_tests vkd_account/tokens_test.cpp vkd_account/vkd_account_messages_test.cpp)
