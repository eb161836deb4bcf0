#include "common/low/low.h"
