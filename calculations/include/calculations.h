#pragma once

// All of the calculation library's public interface.

#include "AxisCalculator.h"
#include "AxisDefinition.h"
#include "CalculationTypes.h"
#include "Utilities.h"

#include "PointDetermination.h"
#include "Resection.h"
