#!/usr/bin/env bash
# Checks the dynamic symbol table of the business library: it exports the names of
# ORXApplicationsBusiness (and the shared-pointer bookkeeping that boost makes visible), not its
# internal helpers, and the classes the applications use.
# Argument: libORXApplicationsBusiness.so
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../checks/exports_common.sh"

library=$1
status=0
names=$(exported_names "$library")

own='^((vtable|VTT|typeinfo|typeinfo name) for |(non-virtual |virtual )?thunk to )?(ORXApplicationsBusiness::|boost::detail::sp_counted_)'
if foreign=$(grep -vE "$own" <<<"$names"); then
    echo "check_exports: libORXApplicationsBusiness.so exports names outside ORXApplicationsBusiness:"
    echo "$foreign"
    status=1
fi
if leaked=$(grep -E 'ORXApplicationsBusiness::detail::' <<<"$names"); then
    echo "check_exports: libORXApplicationsBusiness.so exports its internal helpers:"
    echo "$leaked"
    status=1
fi

required=(
    "ORXApplicationsBusiness::TubeAxis::axisDefinition() const"
    "ORXApplicationsBusiness::ShaftAxis::ShaftAxis(ORXApplicationsBusiness::ShaftAxis const&)"
    "ORXApplicationsBusiness::TheoreticalProfile::profileDefinition() const"
    "ORXApplicationsBusiness::ConstructionStage::ConstructionStage(ORXApplicationsBusiness::Heading const&, bool)"
    "ORXApplicationsBusiness::ConstructionStage::theoreticalProfileAtHeadingStationing(double) const"
    "ORXApplicationsBusiness::MathHelper::interpolate(double, double, double, double, double)"
    "ORXApplicationsBusiness::AbsoluteCoordinates::AbsoluteCoordinates(zeplib::CZ3DCoordinate const&)"
    "ORXApplicationsBusiness::AxisCalculatorHelper::HeadingStationingToTunnelmeter3d(double) const"
    "ORXApplicationsBusiness::AxisCalculatorHelper::denormalizeVerticalOffset(double, double)"
    "ORXApplicationsBusiness::StageCalculatorHelper::calcuationMode(ORXApplicationsBusiness::AxisCalculationMode)"
    "ORXApplicationsBusiness::QuilletCalculatorHelper::tryCalculateToProfile(ORXApplicationsBusiness::AxisPointCalculationResults const&, ORXApplicationsBusiness::ProfileCalculationResults&) const"
    "ORXApplicationsBusiness::SetoutCalculatorHelper::initializeSearchVectorRadialToThProf(ORXApplicationsBusiness::AxisCoordinates const&)"
    "ORXApplicationsBusiness::SetoutCalculatorHelper::searchVectorToOffsets(ORXApplicationsBusiness::AbsoluteCoordinates const&) const"
    "ORXApplicationsBusiness::TunnelmeterHelper::internalSignSensitiveValue(double) const"
    "ORXApplicationsBusiness::ProfileCalculatorHelper::ProfileCalculatorHelper(boost::shared_ptr<ORX::Calculations::ThProfileDefinition const> const&)"
    "vtable for ORXApplicationsBusiness::IAxis"
)
require_symbols "libORXApplicationsBusiness.so" "$names" "${required[@]}"

if [ $status -eq 0 ]; then
    echo "check_exports: libORXApplicationsBusiness.so exports $(wc -l <<<"$names") names"
fi
exit $status
