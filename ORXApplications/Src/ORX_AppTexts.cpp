/*
 * Fetches numbered texts from the application's table and builds display strings from them.
 * Lookups go through getAppText and numeric values through formatDisplayValue; the composing
 * functions join such results with fixed separators.
 */
#include "ORX_AppTexts.h"

#include "GuiFormat.h"
#include "HalTexts.h"
#include "HalUnicode.h"

namespace ORXApplications {

StringC getAppText(int number) {
    return HAL_GetText(c_nAppTextTable, number);
}

void assignAppText(StringC& text, int number) {
    text = getAppText(number);
}

void appTextToStdString(int number, std::string& text) {
    stringToStdString(getAppText(number), text);
}

// The previous content of the target is replaced. One wide character can become several bytes, so
// the lengths of the two texts may differ.
void stringToStdString(const StringC& text, std::string& narrow) {
    narrow = PLT::NarrowUtf8(text.StdString());
}

StringC formatDisplayValue(double value, int flag) {
    return GUI::FormatDistance(value, flag);
}

// The temporaries behind the Data() pointers live until the whole return expression ends, so the
// pointers stay valid while Format runs. Storing such a pointer in a variable first would leave it
// dangling.
StringC formatValuePair(double a, double b, int flag) {
    return StringC::Format(L"%s - %s", formatDisplayValue(a, flag).Data(),
                           formatDisplayValue(b, flag).Data());
}

StringC formatValueTriple(double a, double b, double c, int flag) {
    return StringC::Format(L"%s, %s, %s", formatDisplayValue(a, flag).Data(),
                           formatDisplayValue(b, flag).Data(), formatDisplayValue(c, flag).Data());
}

StringC formatLabelValue(const StringC& label, const StringC& value) {
    return StringC::Format(L"%s: %s", label.Data(), value.Data());
}

StringC formatTextString(int number, const StringC& value) {
    return formatLabelValue(getAppText(number), value);
}

StringC formatTextValue(int number, const std::wstring& value) {
    return formatLabelValue(getAppText(number), StringC(value));
}

StringC formatTextText(int first, int second) {
    return formatLabelValue(getAppText(first), getAppText(second));
}

StringC formatTextPair(int first, int second) {
    return StringC::Format(L"%s - %s", getAppText(first).Data(), getAppText(second).Data());
}

StringC formatDashedText(int number) {
    return StringC::Format(L"- %s -", getAppText(number).Data());
}

// The leading blank lets the result be appended directly to another text without a separator of
// its own.
StringC formatBracketText(int number, bool leadingBlank) {
    return StringC::Format(leadingBlank ? L" (%s)" : L"(%s)", getAppText(number).Data());
}

} // namespace ORXApplications
