#pragma once

// A holder of one database value: each getVariant sets it to a short, a whole wide text or a bool
// and answers it.

#include "JobDbAccessBuild.h"

#include "HalString.h"
#include "OdmVariant.h"

ORX_DBACCESS_NAMESPACE_BEGIN

class ORX_DBACCESS_API CVariantHelper {
public:
    // Holds the empty value.
    CVariantHelper();
    CVariantHelper(const CVariantHelper& other);
    CVariantHelper& operator=(const CVariantHelper& other);
    virtual ~CVariantHelper();

    const ODM::DbVariantC& getVariant(short value);
    const ODM::DbVariantC& getVariant(const StringC& value);
    const ODM::DbVariantC& getVariant(bool value);

private:
    ODM::DbVariantC m_variant;
};

ORX_DBACCESS_NAMESPACE_END
