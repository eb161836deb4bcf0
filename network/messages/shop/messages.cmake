# The shop service's messages: the catalogue with its items and prices, the purchases with their
# store receipts and answers, the coin-to-cash exchange and the energy-boost claim.
list(APPEND message_schemas shop/schema/shop.json shop/schema/purchases.json)
list(APPEND message_sources shop/shop_purchase.cpp)
list(APPEND message_tests shop/shop_messages_test.cpp)
