#pragma once

// The whole job-database interface in one include.

#include "OdmDatabase.h"
#include "OdmError.h"
#include "OdmGenericResult.h"
#include "OdmJobAttachment.h"
#include "OdmQueries.h"
#include "OdmReferences.h"
#include "OdmTransaction.h"
#include "OdmVariant.h"
