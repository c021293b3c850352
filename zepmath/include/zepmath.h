#pragma once

// All of the alignment geometry library.

#include "AxisSpec.h"
#include "MathCbcParabol.h"
#include "MathCircle.h"
#include "MathClothoid.h"
#include "MathHalfSin.h"
#include "MathLine.h"
#include "MathPlane.h"
#include "MathTriangle.h"
