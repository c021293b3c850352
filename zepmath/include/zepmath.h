#pragma once

// All of the alignment geometry library.

#include "AxisRecords.h"
#include "MathCbcParabol.h"
#include "MathCircle.h"
#include "MathClothoid.h"
#include "MathHalfSin.h"
#include "MathLine.h"
#include "MathLongProfCurve.h"
#include "MathPlane.h"
#include "MathStngMap2D3D.h"
#include "MathTriangle.h"
