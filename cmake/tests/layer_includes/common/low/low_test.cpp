#include "common/low/test_helper.h"
#include "network/high/high.h"
