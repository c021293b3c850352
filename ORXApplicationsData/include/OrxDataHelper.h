#pragma once

// The project-file words of the enumerations, the readers of the XML element records, the
// geometry of a horizontal alignment element given by two consecutive situation records, the
// builders of situation records from start values, and the writer of a situation record into XML.
// Every failure throws std::runtime_error with a fixed message.

#include "ORXDataApi.h"
#include "OrxRecords.h"
#include "OrxTypes.h"

#include "AxisRecords.h"

#include <string>

class TiXmlElement;
class TiXmlNode;

namespace ORXApplicationsData {

class ORXDATA_API OrxDataHelper {
public:
    // Words of the enumerations. A from-string function takes only the exact word (case-sensitive);
    // another text, and a value without a word, throws the message given beside the pair.

    // "invalid situation type string"
    static TSituationType::Type situationTypeFromString(const std::wstring& text);
    // "invalid situation type"
    static std::wstring situationTypeToSTring(TSituationType::Type type);
    // "invalid longitudinal profile type string"
    static TLongProfType::Type longProfTypeFromString(const std::wstring& text);
    // "invalid theoretical profile element type string"
    static TThProfType::Type thProfPointTypeFromString(const std::wstring& text);
    // "invalid setout task type"
    static TTask::Type setoutTaskTypeFromString(const std::wstring& text);
    static std::wstring setoutTaskTypeToString(TTask::Type type);
    // "invalid control mode type"
    static TControlMode::Type setoutControlModeFromString(const std::wstring& text);
    static std::wstring setoutControlModeToString(TControlMode::Type mode);
    // "invalid edmkind mode type"
    static TEdmKind::Type setoutMeasKindFromString(const std::wstring& text);
    static std::wstring setoutMeasKindToString(TEdmKind::Type kind);
    // "invalid operations mode type"
    static TOperationMode::Type setoutOperationsModeFromString(const std::wstring& text);
    static std::wstring setoutOperationsModeToString(TOperationMode::Type mode);
    // "invalid repeat mode type"
    static TRepeatMode::Type setoutRepeatModeFromString(const std::wstring& text);
    static std::wstring setoutRepeatModeToString(TRepeatMode::Type mode);
    // "invalid vertical mode type"
    static TVerticalMode::Type setoutVerticalModeFromString(const std::wstring& text);
    static std::wstring setoutVerticalModeToString(TVerticalMode::Type mode);
    // "invalid xslope mode type"
    static TSlopeMethod::Type setoutXSlopeModeFromString(const std::wstring& text);
    static std::wstring setoutXSlopeModeToString(TSlopeMethod::Type method);
    // "invalid abstich method type"
    static TAbstichMethod::Type setoutAbstichMethodFromString(const std::wstring& text);
    static std::wstring setoutAbstichMethodToString(TAbstichMethod::Type method);
    // "invalid sightdir mode type"
    static TSightDir::Type setoutSightDirectionFromString(const std::wstring& text);
    static std::wstring setoutSightDirectionToString(TSightDir::Type direction);

    // Readers of the XML elements. Each looks its children and attributes up in a fixed order and
    // throws "not found" at the first one missing or not a number, before the type word is
    // converted; nothing is returned then.

    // Attributes Type and Stationing; child Values with Radius and Parameter; child Point with
    // East and North.
    static OrxSituationElement situationElementFromXml(const TiXmlElement* element);
    // Attributes Type and Stationing; child Values with Height and Radius.
    static OrxLongProfElement longProfElementFromXml(const TiXmlElement* element);
    // Attribute Stationing; child Values with Slope.
    static OrxTransSlopeElement transSlopeElementFromXml(const TiXmlElement* element);
    // Attribute Stationing; child Values with ProfileID and Interpolated, true only for "Y".
    static OrxThSectionElement thSectionElementFromXml(const TiXmlElement* element);
    // Attributes Type and Derole; child Point with X and Y; child Values with Radius.
    static OrxThProfPoint thProfPointFromXml(const TiXmlElement* element);

    // The element from the previous record's point to the element's point: its azimuth at the
    // start (radians, clockwise from north) and its length (metres). Line and Open are straights,
    // Circle an arc of the element's radius, Clothoid and CubicParabola transitions as
    // getComplexSpecification describes them; any other type throws
    // "invalid situation element type".
    static double azimuthAtSituationElement(const OrxSituationElement& previous, OrxSituationElement element);
    static double lengthAtSituationElement(const OrxSituationElement& previous, OrxSituationElement element);
    // The transition from the previous record to the element: the two points with their
    // stationings and radii (the start radius 0 after a Clothoid, a CubicParabola or type 5),
    // the absolute parameter, and the shape type from the radii; azimuths 0.
    static zeplib::CAxisComplexSpec getComplexSpecification(const OrxSituationElement& previous,
                                                            OrxSituationElement element);

    // Builders of the record of the element that starts at the given point with the azimuth
    // (radians) and runs the length; the record holds the element's end.
    static OrxSituationElement situationBeginElement(double stationing, double east, double north);
    static OrxSituationElement situationLineElement(double stationing, double east, double north,
                                                    double azimuth, double length);
    static OrxSituationElement situationArcElement(double stationing, double east, double north,
                                                   double azimuth, double length, double radius);
    // Radii of opposite signs throw "clothoid must not have different sign of start and end
    // radius"; a zero radius passes.
    static OrxSituationElement situationClothoidElement(double stationing, double east, double north,
                                                        double azimuth, double length, double startRadius,
                                                        double endRadius);
    // The clothoid parameter A of a transition of the length between the two radii (a radius of
    // magnitude up to 2^-23 m counts as a straight); 0 for equal radii.
    static double calculateClothoidParameter(double startRadius, double endRadius, double length);

    // Appends a SituationElement element for the record as the last child of the node: attributes
    // Stationing and Type, child Point with East and North, child Values with Radius and
    // Parameter; numbers in full precision. A type without a word throws before anything is
    // appended; a null node is left alone.
    static void appendSituationElementToXml(TiXmlNode* node, const OrxSituationElement& element);
    // These records are not written; the calls do nothing.
    static void appendLongProfElementToXml(TiXmlNode* node, const OrxLongProfElement& element);
    static void appendTransSlopeElementToXml(TiXmlNode* node, const OrxTransSlopeElement& element);
    static void appendThProfPointToXml(TiXmlNode* node, const OrxThProfPoint& element);
    static void appendThSectionElementToXml(TiXmlNode* node, const OrxThSectionElement& element);
};

} // namespace ORXApplicationsData
