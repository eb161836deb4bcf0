#pragma once
// Test support (only a test includes it): may use any layer.
#include "network/high/high.h"
