#pragma once

// The job-database access, its result accessors, its variant helper and the job-database names are
// compiled twice from the same sources: into the data library, and into the application plug-in,
// which carries its own copy and does not link the data library. The plug-in's build defines
// ORX_DBACCESS_AS_PLUGIN_COPY for every file that includes these headers, and for JobDbAccess.cpp
// also ORX_DBACCESS_WORDS (its word class, with the three static get…String functions of
// CDbHelper's form taking the enum wrappers of OrxTypes.h) and ORX_DBACCESS_WORDS_HEADER (the
// quoted header that declares it). What the two builds do differently is chosen here and nowhere
// else:
//
//                     data library                       plug-in copy
//   access class      JobDbAccess                        CDbAccess
//   its destructor    not virtual                        virtual
//   trace prefix      "ORXApplications::JobDbHelper::"   "ORXApplications::CDbAccess::"
//   source name       "JobDbAccess"                      "ORX_DbAccess"
//   words             CDbHelper of the data library      ORX_DBACCESS_WORDS
//   symbols           exported (ORXDATA_API)             hidden, in the inline namespace
//                                                        ORXApplicationsData::plugin
//
// The inline namespace keeps the names the same in source (ORXApplicationsData::CVariantHelper in
// both builds) while the two copies share no symbol, so a process (or a test) that holds both the
// data library and the plug-in's copy binds each to its own. The plug-in copy's headers include
// nothing of the data library but the header-only enum wrappers (OrxTypes.h).

#ifdef ORX_DBACCESS_AS_PLUGIN_COPY

#define ORX_DBACCESS_API
#define ORX_DBACCESS_NAMESPACE_BEGIN                                                                         \
    namespace ORXApplicationsData {                                                                          \
    inline namespace plugin {
#define ORX_DBACCESS_NAMESPACE_END                                                                           \
    }                                                                                                        \
    }
#define ORX_DBACCESS_CLASS CDbAccess
#define ORX_DBACCESS_DESTRUCTOR virtual
#define ORX_DBACCESS_TRACE_PREFIX "ORXApplications::CDbAccess::"
#define ORX_DBACCESS_SOURCE "ORX_DbAccess"

#else

#include "ORXDataApi.h"

#define ORX_DBACCESS_API ORXDATA_API
#define ORX_DBACCESS_NAMESPACE_BEGIN namespace ORXApplicationsData {
#define ORX_DBACCESS_NAMESPACE_END }
#define ORX_DBACCESS_CLASS JobDbAccess
#define ORX_DBACCESS_DESTRUCTOR
#define ORX_DBACCESS_TRACE_PREFIX "ORXApplications::JobDbHelper::"
#define ORX_DBACCESS_SOURCE "JobDbAccess"
#define ORX_DBACCESS_WORDS_HEADER "DbHelper.h"
#define ORX_DBACCESS_WORDS ::ORXApplicationsData::CDbHelper

#endif
