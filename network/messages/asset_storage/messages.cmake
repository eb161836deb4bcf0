# Asset-storage service: listings, file data, uploads and links.
list(APPEND message_schemas asset_storage/schema/asset_storage.json)
list(APPEND message_tests asset_storage/asset_storage_test.cpp)
