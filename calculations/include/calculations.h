#pragma once

// All of the calculation library's public interface.

#include "AxisCalculator.h"
#include "AxisDefinition.h"
#include "CalculationTypes.h"
#include "Utilities.h"

#include "PointDetermination.h"
#include "Resection.h"

#include "IProfileCalculator.h"
#include "IProfileSegmentProvider.h"
#include "MeasuredProfile.h"
#include "MeasuredProfileCalculator.h"
#include "Path.h"
#include "PathHelper.h"
#include "ThProfileCalculator.h"
#include "ThProfileDefinition.h"
#include "ThProfileMorpher.h"

#include "AxisMapper.h"
#include "BlockAxisDefinition.h"
#include "GuidanceCalculator.h"
#include "GuidanceVectorDefinition.h"
#include "GuidanceVectorFactory.h"
