#pragma once

// All of the alignment geometry library.

#include "AxisSpec.h"
#include "MathCircle.h"
#include "MathLine.h"
#include "MathPlane.h"
#include "MathTriangle.h"
