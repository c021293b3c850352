#pragma once

// Lookups of attributes and child elements in TinyXML elements for the XML project-file readers.
// A missing attribute or child throws std::runtime_error "not found" (the getters of child
// elements give null instead). Names and texts are wide; TinyXML's narrow text is UTF-8. A null
// element counts as one without attributes and children.

#include "ORXDataApi.h"

#include <string>

class TiXmlElement;

namespace ORXApplicationsData {

class ORXDATA_API XmlHelper {
public:
    static std::wstring findStringAttribute(const TiXmlElement* element, const std::wstring& name);
    // TinyXML's scan of the attribute: "12abc" gives 12, while a text that does not start with a
    // number ("abc") throws "not found" like a missing attribute.
    static double findDoubleAttribute(const TiXmlElement* element, const std::wstring& name);
    static int findIntegerAttribute(const TiXmlElement* element, const std::wstring& name);
    static bool hasChildElement(const TiXmlElement* element, const std::wstring& name);
    // The first child element of the name.
    static const TiXmlElement* findChildElement(const TiXmlElement* element, const std::wstring& name);
    // The first child element of the name, or null.
    static const TiXmlElement* getFirstChildElement(const TiXmlElement* element, const std::wstring& name);
    // The next sibling element with the name of this one, or null; siblings of other names are
    // skipped. Walking the children of one kind: getFirstChildElement, then this until null.
    static const TiXmlElement* getNextChildElement(const TiXmlElement* element);

    // UTF-8 of a wide text.
    static std::string w2c(const std::wstring& text);
    // Wide text of UTF-8; a byte that is not part of valid UTF-8 stands for itself (Latin-1).
    static std::wstring c2w(const std::string& text);
};

} // namespace ORXApplicationsData
