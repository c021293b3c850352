#pragma once

// All of the calculation library's public interface.

#include "CalculationTypes.h"
#include "Utilities.h"

#include "PointDetermination.h"
#include "Resection.h"
