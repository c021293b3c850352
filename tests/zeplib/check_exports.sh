#!/usr/bin/env bash
# Checks the dynamic symbol table of the quantity library: the classes are exported whole
# (virtual tables, type information, static members, the constants) and no internal helper is.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../checks/exports_common.sh"

lib=$1
symbols=$(nm -D --defined-only "$lib" | c++filt)
names=$(sed -E 's/^[0-9a-f]+ +[A-Za-z] //' <<<"$symbols")
status=0

classes=(CZValue CZLength CZArea CZVolume CZAngle CZHAngle CZAzimuth CZDirectedAngle CZSlope CZSlopePercent
    CZSlopeUser CZRotation)
required=()
for class in "${classes[@]}"; do
    required+=("vtable for zeplib::$class" "typeinfo for zeplib::$class")
done
required+=(
    "zeplib::CZValue::m_dEpsilon"
    "zeplib::CZLength::m_DistUnits"
    "zeplib::CZAngle::m_AngleUnits"
    "zeplib::CZSlope::m_SlopeUnits"
    "zeplib::CZSlope::m_dBaseDist"
    "zeplib::CZPi"
    "zeplib::CZPimul2"
    "zeplib::CZPidiv2"
    "zeplib::CZPi3div2"
    "zeplib::CZLength::AsInt() const"
    "zeplib::CZValue::RoundOn(zeplib::CZValue const&)"
    "zeplib::CZAngle::MMS360(double)"
    "zeplib::CZCoordinate::Azimuth() const"
    "zeplib::CZRotation::InverseRotate(zeplib::CZCoordinate*) const"
)
require_symbols "libzeplib.so" "$names" "${required[@]}"

# The numeric helpers live in zeplib::detail and anonymous namespaces; none may be exported.
if leaked=$(grep -E 'zeplib::detail|anonymous namespace|TruncateInt32|ToInt32|FoldAngle' <<<"$symbols"); then
    echo "check_exports: internal helpers exported:"
    echo "$leaked"
    status=1
fi

if [ $status -eq 0 ]; then
    echo "check_exports: $(wc -l <<<"$symbols") symbols, classes exported whole, no helper"
fi
exit $status
