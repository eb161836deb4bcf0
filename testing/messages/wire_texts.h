#pragma once
// Wire texts that message tests spell out again and again: the time stamp a
// response writes under MessageRowTest's standing clock, and the least
// date-time. Token-identical to the definitions some tests keep of their own.

#define TS "\"ts\":\"01012024000000000\""
#define ZERO_DATE "\"01010001000000000\""
