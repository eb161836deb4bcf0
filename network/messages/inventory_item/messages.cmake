# The inventory-item service's messages: cards, match-card and training-card effects with their
# look-up, card use, the weighted pack entries, and card packs.
list(APPEND message_schemas inventory_item/schema/training_target.json inventory_item/schema/cards.json
  inventory_item/schema/match_card_effects.json inventory_item/schema/training_card_effects.json
  inventory_item/schema/card_use.json inventory_item/schema/packs.json)
list(APPEND message_sources inventory_item/card_effects.cpp)
list(APPEND message_tests inventory_item/inventory_item_messages_test.cpp inventory_item/packs_test.cpp)
