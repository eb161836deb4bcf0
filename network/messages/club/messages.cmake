# The club service's transfer market and loans.
list(APPEND message_schemas club/schema/transfer.json club/schema/loan.json)
list(APPEND message_tests club/transfer_test.cpp)
