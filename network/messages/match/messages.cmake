# The match service's messages: the match document and its parts, the start record, the reports
# and result of a finished match, the further match requests and the season messages.
list(APPEND message_schemas match/schema/match_parts.json match/schema/reports.json
  match/schema/start.json match/schema/match.json match/schema/match_requests.json
  match/schema/season.json)
list(APPEND message_sources match/match_record_parts.cpp match/report_classes.cpp
  match/match_start.cpp match/match_response.cpp match/season_matches_result.cpp)
list(APPEND message_tests match/match_messages_test.cpp match/match_rules_test.cpp)
