# The match-statistics service's messages: queries with their conditions, results and samples,
# and the statistics record of a match with its team and player parts.
list(APPEND message_schemas match_statistics/schema/queries.json match_statistics/schema/records.json)
list(APPEND message_sources match_statistics/conditions.cpp match_statistics/query_results.cpp
  match_statistics/stat_team.cpp)
list(APPEND message_tests match_statistics/match_statistics_messages_test.cpp
  match_statistics/query_rules_test.cpp)
