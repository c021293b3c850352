#pragma once

// The framework's own transaction kind: an ODM::DbTransactionC on the active job database (the one
// ABL::GetSystemInfo()->GetJobDatabase() gives), found when it begins. Journalled in area "ABL".

#include "OdmTransaction.h"
#include "PlatformApi.h"

namespace ABL {

class PLATFORM_API TransactionC : public ODM::DbTransactionC {
public:
    TransactionC();
};

} // namespace ABL
