#pragma once
// Reaches up: the include check must name this line.
#include "network/high/high.h"
