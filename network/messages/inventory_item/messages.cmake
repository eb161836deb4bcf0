# The inventory-item service's messages.
list(APPEND message_schemas inventory_item/schema/training_target.json)
