# The challenge match-maker's messages: queues and trackers, challenge reports, friend
# challenges and bot teams by skill; the records of cup and blitz instances with
# the cup rules that need no configuration.
list(APPEND message_schemas challenge_match_maker/schema/blitz.json
  challenge_match_maker/schema/cups.json challenge_match_maker/schema/challenges.json)
list(APPEND message_sources challenge_match_maker/cup_records.cpp
  challenge_match_maker/blitz_tracker_data.cpp)
list(APPEND message_tests challenge_match_maker/challenge_match_maker_messages_test.cpp
  challenge_match_maker/cup_records_test.cpp)
