#pragma once

// All of the typed quantities library.

#include "ZAngle.h"
#include "ZCoordinate.h"
#include "ZSlope.h"
#include "ZValue.h"
