# The leaderboard service's messages: rows with their changelog, the row requests and the
# queries of top entries and single entries.
list(APPEND message_schemas leaderboard/schema/leaderboard.json)
list(APPEND message_sources leaderboard/leaderboard_entry_response.cpp)
list(APPEND message_tests leaderboard/leaderboard_messages_test.cpp leaderboard/leaderboard_rows_test.cpp)
