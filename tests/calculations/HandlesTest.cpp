// The exported handles own their hidden implementation (std::unique_ptr) and cannot be copied, which
// would share or leak it; the guidance vector, whose copy the interface asks for, copies it deeply.
// Checked when this file compiles; it holds no test to run.

#include "AxisCalculator.h"
#include "AxisDefinition.h"
#include "AxisMapper.h"
#include "BlockAxisDefinition.h"
#include "GuidanceCalculator.h"
#include "GuidanceVectorDefinition.h"
#include "MeasuredProfile.h"
#include "MeasuredProfileCalculator.h"
#include "PointDetermination.h"
#include "Resection.h"
#include "ThProfileCalculator.h"
#include "ThProfileDefinition.h"
#include "ThProfileMorpher.h"

#include <type_traits>

namespace {

using namespace ORX::Calculations;

template <typename... Handles> constexpr bool noneCopyable() {
    return ((!std::is_copy_constructible_v<Handles> && !std::is_copy_assignable_v<Handles>)&&...);
}

static_assert(noneCopyable<AxisCalculator, AxisDefinition, AxisMapper, BlockAxisDefinition,
                           GuidanceCalculator, MeasuredProfile, MeasuredProfileCalculator, PointDetermination,
                           Resection, ThProfileCalculator, ThProfileDefinition, ThProfileMorpher>(),
              "a handle that owns its implementation must not be copied");
static_assert(std::is_copy_constructible_v<GuidanceVectorDefinition> &&
                  std::is_copy_assignable_v<GuidanceVectorDefinition>,
              "the guidance vector is copied deeply");

} // namespace
