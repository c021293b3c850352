#pragma once

// Texts of the application's table (15700) and the display texts of values.

#include "HalString.h"

#include <string>

namespace ORXApplications {

constexpr int c_nAppTextTable = 15700;

StringC getAppText(int number);
void assignAppText(StringC& text, int number);
// Narrow texts are UTF-8.
void appTextToStdString(int number, std::string& text);
void stringToStdString(const StringC& text, std::string& narrow);

// The platform's display text of a distance in the current unit; the switch is the platform's
// formatting flag (0 the number, 1 with its unit).
StringC formatDisplayValue(double value, int flag);
StringC formatValuePair(double a, double b, int flag);                // "a - b"
StringC formatValueTriple(double a, double b, double c, int flag);    // "a, b, c"
StringC formatLabelValue(const StringC& label, const StringC& value); // "label: value"
StringC formatTextString(int number, const StringC& value);           // "text: value"
StringC formatTextValue(int number, const std::wstring& value);       // "text: value"
StringC formatTextText(int first, int second);                        // "first: second"
StringC formatTextPair(int first, int second);                        // "first - second"
StringC formatDashedText(int number);                                 // "- text -"
StringC formatBracketText(int number, bool leadingBlank);             // " (text)" or "(text)"

} // namespace ORXApplications
