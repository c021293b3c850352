#pragma once

// All of the alignment geometry library.

#include "AxisSpec.h"
#include "MathCircle.h"
#include "MathLine.h"
#include "MathLongProfCurve.h"
#include "MathPlane.h"
#include "MathStngMap2D3D.h"
#include "MathTriangle.h"
