#!/usr/bin/env bash
# Checks the dynamic symbol table of the calculation library: every exported name is one of
# ORX::Calculations (its functions, virtual tables and type information); none of its hidden
# kernel classes or of its own build of the quantities and the geometry shows; the second names
# of the two slope conversions are the same functions.
# Argument: libcalculations.so
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../checks/exports_common.sh"

library=$1
status=0

symbols=$(nm -D --defined-only "$library" | c++filt)
names=$(sed -E 's/^[0-9a-f]+ +[A-Za-z] //' <<<"$symbols")

own='^((vtable|VTT|typeinfo|typeinfo name) for |(non-virtual |virtual )?thunk to )?ORX::Calculations::'
if foreign=$(grep -vE "$own" <<<"$names"); then
    echo "check_exports: libcalculations.so exports names outside ORX::Calculations:"
    echo "$foreign"
    status=1
fi
if leaked=$(grep -E 'zeplib::|CArrayElement|CMP_ARRAY_ELEMENT|CPtrArray|CAxisPoint|CTunnelPoint|CAxisElement|CHoralElement|CVeralElement|CTransSlopeElement|CAlignment|CStngReference|CProfileContour|AxisDefinitionImpl|AxisDefinitionAccess|AxisCalculatorImpl|AxisCalculatorAccess|CProjectionOptions' <<<"$names"); then
    echo "check_exports: libcalculations.so exports hidden classes:"
    echo "$leaked"
    status=1
fi

# The profile classes' implementations and the library's use of the polygon clipping stay hidden.
if leaked=$(grep -E '(ThProfileDefinition|ThProfileCalculator|MeasuredProfile|MeasuredProfileCalculator)Impl|ThProfileDefinitionAccess|ClipClosedPaths|ClipToPathes|IsClipperLibPoint|nearestElement|contourPointAt|contourNormalAt' <<<"$names"); then
    echo "check_exports: libcalculations.so exports hidden profile classes:"
    echo "$leaked"
    status=1
fi

# The guidance, block and mapper implementations stay hidden.
if leaked=$(grep -E '(GuidanceVectorDefinition|GuidanceCalculator|BlockAxisDefinition|AxisMapper)Impl::|for ORX::Calculations::(GuidanceVectorDefinition|GuidanceCalculator|BlockAxisDefinition|AxisMapper)Impl' <<<"$names"); then
    echo "check_exports: libcalculations.so exports hidden guidance classes:"
    echo "$leaked"
    status=1
fi

# The profile morph shows only its facade.
if leaked=$(grep -E 'ThProfileMorpherImpl|ProfileMorphEngine|MorphPolyline|ProfilePointSource|morphStatusText|MorphList' <<<"$names"); then
    echo "check_exports: libcalculations.so exports hidden morph classes:"
    echo "$leaked"
    status=1
fi
require_symbols "libcalculations.so" "$names" \
    "ORX::Calculations::ThProfileMorpher::getMorphedProfile(double)" \
    "ORX::Calculations::ThProfileMorpher::ThProfileMorpher(boost::shared_ptr<ORX::Calculations::ThProfileDefinition const> const&, boost::shared_ptr<ORX::Calculations::ThProfileDefinition const> const&, double, double)"

required=(
    "ORX::Calculations::Point3D::azimuth() const"
    "ORX::Calculations::GuidanceOffsets::normalized() const"
    "ORX::Calculations::NamedPoint3D::operator<(ORX::Calculations::NamedPoint3D const&) const"
    "ORX::Calculations::ProfileArea::points() const"
    "ORX::Calculations::Utilities::angleAsZeroToTwoPi(double&)"
    "ORX::Calculations::Utilities::getGuidanceVectorFromFrontAndTopViewAngles(double, double, double)"
    "ORX::Calculations::AxisDefinitionFactory::createShaftAxis(double, double, double, double, double)"
    "ORX::Calculations::AxisDefinition::addHoralSegmentClothoid(double, double, double, double, double, double, double)"
    "ORX::Calculations::AxisCalculator::AxisCalculator(boost::shared_ptr<ORX::Calculations::AxisDefinition const> const&)"
    "ORX::Calculations::AxisCalculator::absCoordsToAxisCoords(double, double, double, double&, double&, double&, bool, bool)"
    "ORX::Calculations::Utilities::transSlopeAtStationing2d(ORX::Calculations::AxisCalculator&, double)"
    "ORX::Calculations::VariantProbe::intLineLine(double, double, double, double, double, double, double, double, double&, double&)"
    "ORX::Calculations::ThProfileDefinition::addSegmentArc(double, double, double, double, double)"
    "ORX::Calculations::ThProfileCalculator::ThProfileCalculator(boost::shared_ptr<ORX::Calculations::ThProfileDefinition const> const&)"
    "ORX::Calculations::ThProfileCalculator::applyRadialOffset(ORX::Calculations::ProfilePoint const&, double) const"
    "ORX::Calculations::ThProfileCalculator::calcDeroledDistanceFromStartPointClockwise(ORX::Calculations::ProfilePoint const&) const"
    "vtable for ORX::Calculations::IProfileSegmentProvider"
    "vtable for ORX::Calculations::IProfileCalculator"
    "ORX::Calculations::PathHelper::pointInPath(std::vector<ClipperLib::IntPoint, std::allocator<ClipperLib::IntPoint> > const&, ClipperLib::IntPoint)"
    "ORX::Calculations::Pathes::without(ORX::Calculations::Pathes const&, ORX::Calculations::Pathes const&)"
    "ORX::Calculations::MeasuredProfile::addPoint(ORX::Calculations::ProfilePoint)"
    "ORX::Calculations::MeasuredProfileCalculator::MeasuredProfileCalculator(boost::shared_ptr<ORX::Calculations::MeasuredProfile const> const&, boost::shared_ptr<ORX::Calculations::MeasuredProfile const> const&)"
    "ORX::Calculations::MeasuredProfileCalculator::overProfileAreaPathes() const"
    "ORX::Calculations::GuidanceVectorDefinition::GuidanceVectorDefinition(ORX::Calculations::GuidanceVectorDefinition const&)"
    "ORX::Calculations::GuidanceVectorFactory::createAsStraightRadialFromAxisCoordinateAndProfile(boost::shared_ptr<ORX::Calculations::ThProfileDefinition const> const&, ORX::Calculations::AxisPoint)"
    "ORX::Calculations::GuidanceCalculator::GuidanceCalculator(boost::shared_ptr<ORX::Calculations::GuidanceVectorDefinition const> const&, ORX::Calculations::BlockAxisDefinition const&, bool)"
    "ORX::Calculations::GuidanceCalculator::calculateOffsets(ORX::Calculations::Point3D)"
    "ORX::Calculations::BlockAxisDefinition::getImpl() const"
    "ORX::Calculations::AxisMapper::mapStationing(double, bool, bool) const"
    "ORX::Calculations::AxisCalculator::AxisCalculator(ORX::Calculations::BlockAxisDefinition const&)"
)
require_symbols "libcalculations.so" "$names" "${required[@]}"

address_of() {
    grep -F " ORX::Calculations::Utilities::$1(double)" <<<"$symbols" | awk '{print $1}'
}
for pair in "angleRadToPercent longSlopeRadToPercent" "anglePercentToRad longSlopePercentToRad"; do
    read -r first second <<<"$pair"
    if [ -z "$(address_of "$first")" ] || [ "$(address_of "$first")" != "$(address_of "$second")" ]; then
        echo "check_exports: $first and $second are not one function"
        status=1
    fi
done

if [ $status -eq 0 ]; then
    echo "check_exports: libcalculations.so exports $(wc -l <<<"$names") names, all of ORX::Calculations"
fi
exit $status
