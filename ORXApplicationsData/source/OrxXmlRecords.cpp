// Reading the XML element records, and writing a situation record.

#include "OrxDataHelper.h"
#include "OrxProjectConstants.h"
#include "XmlHelper.h"

#include <tinyxml.h>

#include <charconv>
#include <string>

namespace ORXApplicationsData {

namespace {

using C = OrxProjectConstants;
using X = XmlHelper;

// The shortest text that reads back as the same double (TinyXML's own double attributes keep
// only six digits).
std::string numberText(double value) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so the call cannot run out of room and its error code needs no check.
    char text[64];
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating null, so the string is built from the range up to result.ptr:
    // 0.1 gives exactly three characters.
    return std::string(text, result.ptr);
}

// The value is handed over as finished text, which keeps TinyXML from formatting the double itself
// and losing digits.
void setNumber(TiXmlElement& element, const std::wstring& name, double value) {
    element.SetAttribute(X::w2c(name), numberText(value));
}

} // namespace

// Each lookup throws when its child or attribute is missing, and a null element does the same, so
// a caller gets either a fully read record or an exception, never a partly filled one.
OrxSituationElement OrxDataHelper::situationElementFromXml(const TiXmlElement* element) {
    const TiXmlElement* values = X::findChildElement(element, C::VALUES_ELEMENT);
    const TiXmlElement* point = X::findChildElement(element, C::POINT_ELEMENT);
    const std::wstring type = X::findStringAttribute(element, C::TYPE_ATTRIBUTE);
    OrxSituationElement record;
    record.stationing = X::findDoubleAttribute(element, C::STATIONING_ATTRIBUTE);
    record.radius = X::findDoubleAttribute(values, C::RADIUS_ATTRIBUTE);
    record.parameter = X::findDoubleAttribute(values, C::PARAMETER_ATTRIBUTE);
    record.east = X::findDoubleAttribute(point, C::EAST_ATTRIBUTE);
    record.north = X::findDoubleAttribute(point, C::NORTH_ATTRIBUTE);
    record.type = situationTypeFromString(type);
    return record;
}

// The height is taken from the values child, not from a point child, so an element without a point
// is accepted here, while situationElementFromXml would throw on it.
OrxLongProfElement OrxDataHelper::longProfElementFromXml(const TiXmlElement* element) {
    const TiXmlElement* values = X::findChildElement(element, C::VALUES_ELEMENT);
    const std::wstring type = X::findStringAttribute(element, C::TYPE_ATTRIBUTE);
    OrxLongProfElement record;
    record.stationing = X::findDoubleAttribute(element, C::STATIONING_ATTRIBUTE);
    record.height = X::findDoubleAttribute(values, C::HEIGHT_ATTRIBUTE);
    record.radius = X::findDoubleAttribute(values, C::RADIUS_ATTRIBUTE);
    record.type = longProfTypeFromString(type);
    return record;
}

// No type is looked up, so an element that lacks the type attribute still reads without an
// exception.
OrxTransSlopeElement OrxDataHelper::transSlopeElementFromXml(const TiXmlElement* element) {
    const TiXmlElement* values = X::findChildElement(element, C::VALUES_ELEMENT);
    OrxTransSlopeElement record;
    record.stationing = X::findDoubleAttribute(element, C::STATIONING_ATTRIBUTE);
    record.slope = X::findDoubleAttribute(values, C::SLOPE_ATTRIBUTE);
    return record;
}

// The profile is kept only as its id text; nothing here checks that a profile with that id exists.
OrxThSectionElement OrxDataHelper::thSectionElementFromXml(const TiXmlElement* element) {
    const TiXmlElement* values = X::findChildElement(element, C::VALUES_ELEMENT);
    OrxThSectionElement record;
    record.stationing = X::findDoubleAttribute(element, C::STATIONING_ATTRIBUTE);
    record.profileId = X::findStringAttribute(values, C::THSECTIONS_ELEMENTVALUE_PROFILEID_ATTRIBUTE);
    // Only text exactly equal to YES_VALUE, case included, gives true, and other text gives false.
    // An absent attribute is not read as false: it throws like the rest.
    record.interpolated =
        X::findStringAttribute(values, C::THSECTIONS_ELEMENTVALUE_INTERPOLATED_ATTRIBUTE) == C::YES_VALUE;
    return record;
}

// The fields come from three places: derole and the type from the element itself, the coordinates
// from its point child and the radius from its values child. Both children must therefore be
// present.
OrxThProfPoint OrxDataHelper::thProfPointFromXml(const TiXmlElement* element) {
    const TiXmlElement* values = X::findChildElement(element, C::VALUES_ELEMENT);
    const TiXmlElement* point = X::findChildElement(element, C::POINT_ELEMENT);
    const std::wstring type = X::findStringAttribute(element, C::TYPE_ATTRIBUTE);
    OrxThProfPoint record;
    record.derole = X::findDoubleAttribute(element, C::THROFPOINT_DEROLEMENT_ATTRIBUTE);
    record.x = X::findDoubleAttribute(point, C::X_ATTRIBUTE);
    record.y = X::findDoubleAttribute(point, C::Y_ATTRIBUTE);
    record.radius = X::findDoubleAttribute(values, C::RADIUS_ATTRIBUTE);
    record.type = thProfPointTypeFromString(type);
    return record;
}

// Writes the same attribute names in the same places as situationElementFromXml looks them up, so
// a change to the layout has to be made in both methods.
void OrxDataHelper::appendSituationElementToXml(TiXmlNode* node, const OrxSituationElement& element) {
    TiXmlElement situation(X::w2c(C::SITUATION_ELEMENT_ELEMENT));
    setNumber(situation, C::STATIONING_ATTRIBUTE, element.stationing);
    situation.SetAttribute(X::w2c(C::TYPE_ATTRIBUTE), X::w2c(situationTypeToSTring(element.type)));

    TiXmlElement point(X::w2c(C::POINT_ELEMENT));
    setNumber(point, C::EAST_ATTRIBUTE, element.east);
    setNumber(point, C::NORTH_ATTRIBUTE, element.north);
    // InsertEndChild stores a copy of the node, so the attributes of point must be set before this
    // line; later changes to the local would not reach the tree. The same holds for values and for
    // situation.
    situation.InsertEndChild(point);

    TiXmlElement values(X::w2c(C::VALUES_ELEMENT));
    setNumber(values, C::RADIUS_ATTRIBUTE, element.radius);
    setNumber(values, C::PARAMETER_ATTRIBUTE, element.parameter);
    situation.InsertEndChild(values);

    // With a null node the finished element is dropped silently and no exception is thrown, unlike
    // the readers above, which throw on null.
    if (node != nullptr) {
        node->InsertEndChild(situation);
    }
}

void OrxDataHelper::appendLongProfElementToXml(TiXmlNode*, const OrxLongProfElement&) {}

void OrxDataHelper::appendTransSlopeElementToXml(TiXmlNode*, const OrxTransSlopeElement&) {}

void OrxDataHelper::appendThProfPointToXml(TiXmlNode*, const OrxThProfPoint&) {}

void OrxDataHelper::appendThSectionElementToXml(TiXmlNode*, const OrxThSectionElement&) {}

} // namespace ORXApplicationsData
