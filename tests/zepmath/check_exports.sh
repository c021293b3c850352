#!/usr/bin/env bash
# Checks the dynamic symbol tables of the geometry library and of the calculation library: the
# geometry classes are exported whole from libzepmath.so, while the calculation library's own
# build of the quantity and geometry sources is hidden (no zeplib:: symbol at all).
# Arguments: libzepmath.so libcalculations.so
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../checks/exports_common.sh"

zepmath=$1
calculations=$2
status=0

zepmath_names=$(exported_names "$zepmath")
required=(
    "zeplib::CAxisPointSpec::CAxisPointSpec()"
    "zeplib::CAxisPointSpec::CAxisPointSpec(zeplib::CAxisPointSpec const&)"
    "zeplib::CAxisPointSpec::operator=(zeplib::CAxisPointSpec const&)"
    "zeplib::CAxisPointSpec::~CAxisPointSpec()"
    "zeplib::CAxisComplexSpec::CAxisComplexSpec()"
    "zeplib::CAxisComplexSpec::operator=(zeplib::CAxisComplexSpec const&)"
    "vtable for zeplib::CAxisComplexSpec"
    "typeinfo for zeplib::CAxisComplexSpec"
    "zeplib::TPointMathResult::operator=(zeplib::TPointMathResult const&)"
    "zeplib::TIntersectionResult::operator=(zeplib::TIntersectionResult const&)"
    "zeplib::CMathComplexShape::GetComplextype(zeplib::CAxisComplexSpec*)"
    "zeplib::CMathLine::Lot(zeplib::CZCoordinate const&, zeplib::CZCoordinate const&, zeplib::CZCoordinate const&, zeplib::CAxisPointSpec*)"
    "zeplib::CMathLine::IntLineLine(zeplib::CZCoordinate const&, zeplib::CZAzimuth const&, zeplib::CZCoordinate const&, zeplib::CZAzimuth const&, zeplib::CZCoordinate*)"
    "zeplib::CMathLine::operator=(zeplib::CMathLine const&)"
    "zeplib::CMathCircle::Lot(zeplib::CZCoordinate const&, zeplib::CZCoordinate const&, zeplib::CZLength const&, zeplib::CZCoordinate const&, zeplib::CAxisPointSpec*)"
    "zeplib::CMathCircle::DirectedDeroleDistance(zeplib::CZCoordinate const&, zeplib::CZLength const&, zeplib::CZCoordinate const&, zeplib::CZCoordinate const&, double&)"
    "zeplib::CMathCircle::operator=(zeplib::CMathCircle const&)"
    "zeplib::CMathPlane::CalculateNormal(zeplib::CZ3DCoordinate const&, zeplib::CZ3DCoordinate const&, zeplib::CZ3DCoordinate const&, zeplib::CZ3DCoordinate*)"
    "zeplib::CMathPlane::operator=(zeplib::CMathPlane const&)"
    "zeplib::CMathPTriangle::HfromCC(zeplib::CZLength const&, zeplib::CZLength const&)"
    "zeplib::CMathPTriangle::operator=(zeplib::CMathPTriangle const&)"
    "zeplib::CMathTriangle::DistanceFromAngle(zeplib::CZLength const&, zeplib::CZLength const&, zeplib::CZAngle const&)"
    "zeplib::CMathTriangle::operator=(zeplib::CMathTriangle const&)"
)
require_symbols "libzepmath.so" "$zepmath_names" "${required[@]}"
# The geometry library exports its own classes, not copies of the quantities.
if leaked=$(grep -E '^(vtable for |typeinfo for )?zeplib::CZ|zeplib::calc::|anonymous namespace' <<<"$zepmath_names"); then
    echo "check_exports: libzepmath.so exports what is not its own:"
    echo "$leaked"
    status=1
fi

calculations_names=$(exported_names "$calculations")
if leaked=$(grep -F 'zeplib::' <<<"$calculations_names"); then
    echo "check_exports: libcalculations.so exports its build of zeplib or zepmath:"
    echo "$leaked"
    status=1
fi
if ! grep -qF 'ORX::Calculations::VariantProbe::intLineLine(' <<<"$calculations_names"; then
    echo "check_exports: libcalculations.so lacks VariantProbe"
    status=1
fi

if [ $status -eq 0 ]; then
    echo "check_exports: libzepmath.so exports its classes ($(wc -l <<<"$zepmath_names") symbols);" \
        "libcalculations.so exports no zeplib:: symbol"
fi
exit $status
