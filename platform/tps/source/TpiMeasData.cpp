/*
 * Derives the face from V: 4.0 gives 2, exactly pi gives 1.
 */
#include "TpiMeasData.h"

namespace TPI {

void MeasDataC::SetV(double v) {
    m_v = v;
    m_face = v > 3.141592653589793 ? 2 : 1;
}

} // namespace TPI
