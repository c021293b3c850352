#pragma once

// All of the business library's public interface.

#include "Axis.h"
#include "ConstructionStage.h"
#include "ProjectModel.h"
#include "ProjectTypes.h"
#include "TheoreticalProfile.h"

#include "AxisCalculatorHelper.h"
#include "CalculationResults.h"
#include "ProfileCalculatorHelper.h"
#include "QuilletCalculatorHelper.h"
#include "SetoutCalculatorHelper.h"
#include "StageCalculatorHelper.h"
#include "TunnelmeterHelper.h"

#include "FileHelper.h"
#include "JsonExportProject.h"
#include "JsonImportProject.h"
#include "ORX_Vectors.h"
#include "ProjectHelper.h"
#include "ProjectPersistencyHelper.h"
#include "StringHelper.h"

#include "CSetoutJobConfig.h"
#include "EmulatorInstrument.h"
#include "IInstrument.h"
#include "IMeasurementCallback.h"
#include "TpsMeasConfigBackup.h"
#include "XmlImportProject.h"
