/*
 * Looks up TinyXML attributes and child elements by wide-string name, converting names to UTF-8 on
 * the way in and text back to wide on the way out. The find methods throw when the element is null
 * or the item is missing, while hasChildElement and the get methods answer false or null, so
 * callers choose between required and optional data.
 */
#include "XmlHelper.h"

#include "HalUnicode.h"

#include <tinyxml.h>

#include <stdexcept>

namespace ORXApplicationsData {

namespace {

[[noreturn]] void throwNotFound() {
    throw std::runtime_error("not found");
}

} // namespace

std::wstring XmlHelper::findStringAttribute(const TiXmlElement* element, const std::wstring& name) {
    const std::string* value = element != nullptr ? element->Attribute(w2c(name)) : nullptr;
    if (value == nullptr) {
        throwNotFound();
    }
    return c2w(*value);
}

double XmlHelper::findDoubleAttribute(const TiXmlElement* element, const std::wstring& name) {
    double value = 0.0;
    // A present attribute whose text is no number also fails the query and throws, just like a
    // missing one.
    if (element == nullptr || element->QueryDoubleAttribute(w2c(name), &value) != TIXML_SUCCESS) {
        throwNotFound();
    }
    return value;
}

int XmlHelper::findIntegerAttribute(const TiXmlElement* element, const std::wstring& name) {
    int value = 0;
    if (element == nullptr || element->QueryIntAttribute(w2c(name), &value) != TIXML_SUCCESS) {
        throwNotFound();
    }
    return value;
}

bool XmlHelper::hasChildElement(const TiXmlElement* element, const std::wstring& name) {
    return getFirstChildElement(element, name) != nullptr;
}

const TiXmlElement* XmlHelper::findChildElement(const TiXmlElement* element, const std::wstring& name) {
    const TiXmlElement* child = getFirstChildElement(element, name);
    if (child == nullptr) {
        throwNotFound();
    }
    return child;
}

const TiXmlElement* XmlHelper::getFirstChildElement(const TiXmlElement* element, const std::wstring& name) {
    return element != nullptr ? element->FirstChildElement(w2c(name)) : nullptr;
}

// Searches by the element's own tag name, so a loop begun with getFirstChildElement skips
// differently named siblings and ends at null.
const TiXmlElement* XmlHelper::getNextChildElement(const TiXmlElement* element) {
    return element != nullptr ? element->NextSiblingElement(element->ValueStr()) : nullptr;
}

std::string XmlHelper::w2c(const std::wstring& text) {
    return PLT::NarrowUtf8(text);
}

std::wstring XmlHelper::c2w(const std::string& text) {
    return PLT::WidenUtf8(text);
}

} // namespace ORXApplicationsData
