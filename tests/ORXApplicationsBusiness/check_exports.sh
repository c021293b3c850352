#!/usr/bin/env bash
# Checks the dynamic symbol table of the business library: it exports the names of
# ORXApplicationsBusiness, the list elements of namespace ORXApplications (and what boost makes
# visible from its headers: the shared-pointer bookkeeping and the error categories of the file
# system), not its internal helpers, and the classes the applications use.
# Argument: libORXApplicationsBusiness.so
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../checks/exports_common.sh"

library=$1
status=0
names=$(exported_names "$library")

# Weak and unique symbols are the instantiations of templates and inline functions of the standard
# library and boost that the compiler emits with default visibility; only the library's strong
# symbols must be its own.
strong=$(nm -D --defined-only "$library" | awk '$2 ~ /^[TDBR]$/' | c++filt | sed -E 's/^[0-9a-f]+ +[A-Za-z] //')

own='^((vtable|VTT|typeinfo|typeinfo name) for |(non-virtual |virtual )?thunk to )?(ORXApplicationsBusiness::|ORXApplications::(CArrayElement|CMP_ARRAY_ELEMENT)\b|boost::detail::sp_counted_|boost::system::)'
if foreign=$(grep -vE "$own" <<<"$strong"); then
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
    "vtable for ORXApplications::CArrayElement"
    "ORXApplicationsBusiness::StringHelper::fomUtf8(std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&)"
    "ORXApplicationsBusiness::ProjectHelper::setProject(boost::shared_ptr<ORXApplicationsBusiness::Project> const&)"
    "ORXApplicationsBusiness::ProjectHelper::setoutCalculatorHelper() const"
    "ORXApplicationsBusiness::JsonImportProject::readProject(std::__cxx11::basic_string<wchar_t, std::char_traits<wchar_t>, std::allocator<wchar_t> > const&) const"
    "ORXApplicationsBusiness::JsonExportProject::writeProject(std::__cxx11::basic_string<wchar_t, std::char_traits<wchar_t>, std::allocator<wchar_t> > const&, boost::shared_ptr<ORXApplicationsBusiness::Project> const&) const"
    "vtable for ORXApplicationsBusiness::JsonImportProject"
    "vtable for ORXApplicationsBusiness::JsonExportProject"
    "ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(std::__cxx11::basic_string<wchar_t, std::char_traits<wchar_t>, std::allocator<wchar_t> > const&)"
    "ORXApplicationsBusiness::XmlImportProject::readProject(std::__cxx11::basic_string<wchar_t, std::char_traits<wchar_t>, std::allocator<wchar_t> > const&) const"
    "ORXApplicationsBusiness::CSetoutJobConfig::read(CPI::ConfigSetArchiveC&)"
    "ORXApplicationsBusiness::CSetoutJobConfig::write(CPI::ConfigSetArchiveC&)"
    "ORXApplicationsBusiness::CSetoutJobConfig::getConfigCPReflector() const"
    "vtable for ORXApplicationsBusiness::CSetoutJobConfig"
    "ORXApplicationsBusiness::TpsMeasConfigBackup::backup()"
    "ORXApplicationsBusiness::TpsMeasConfigBackup::restore() const"
    "vtable for ORXApplicationsBusiness::IInstrument"
    "vtable for ORXApplicationsBusiness::IMeasurementCallback"
    "vtable for ORXApplicationsBusiness::EmulatorInstrument"
    "ORXApplicationsBusiness::EmulatorInstrument::EmulatorInstrument(ORXApplicationsBusiness::IMeasurementCallback&, std::__cxx11::basic_string<wchar_t, std::char_traits<wchar_t>, std::allocator<wchar_t> >)"
)
require_symbols "libORXApplicationsBusiness.so" "$names" "${required[@]}"

if [ $status -eq 0 ]; then
    echo "check_exports: libORXApplicationsBusiness.so exports $(wc -l <<<"$names") names"
fi
exit $status
