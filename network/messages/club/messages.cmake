# The club service's messages: the facilities and the club record, the transfer market and loans.
list(APPEND message_schemas club/schema/facility_base.json club/schema/facilities.json
  club/schema/club.json club/schema/transfer.json club/schema/loan.json)
list(APPEND message_sources club/facility_data.cpp club/facility_records.cpp club/club_response.cpp)
list(APPEND message_tests club/transfer_test.cpp club/club_messages_test.cpp club/club_rules_test.cpp)
