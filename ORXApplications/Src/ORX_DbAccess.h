#pragma once

// The plug-in's job-database access: the data layer's access compiled into the plug-in as the
// class CDbAccess (trace prefix "ORXApplications::CDbAccess::", virtual destructor, the plug-in's
// words of ORX_DbHelper.h), so the plug-in needs nothing of the data library.

#include "JobDbAccess.h"

namespace ORXApplications {

using CDbAccess = ORXApplicationsData::CDbAccess;

} // namespace ORXApplications
