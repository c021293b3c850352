#pragma once

// Which pieces of the business layer this build can use: the current project (ProjectHelper with
// the JSON project reader) and the backup of the instrument's measurement configuration.

#if __has_include("ProjectHelper.h")
#define ORX_HAS_PROJECT_HELPER 1
#include "ProjectHelper.h"
#else
#define ORX_HAS_PROJECT_HELPER 0
#endif

#if __has_include("TpsMeasConfigBackup.h")
#define ORX_HAS_MEAS_CONFIG_BACKUP 1
#include "TpsMeasConfigBackup.h"
#else
#define ORX_HAS_MEAS_CONFIG_BACKUP 0
#endif
