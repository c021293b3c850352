#pragma once

// A table of job-database words by enumeration value, and its lookup. CDbHelper keeps the data
// library's tables in this form; a component that writes its own words keeps its own tables of
// the same form and looks them up the same way.

#include "HalString.h"
#include "HalUnicode.h"

#include <cstddef>

namespace ORXApplicationsData {

struct DbWord {
    int value;
    const char* word; // ASCII
};

// The word of the value as a platform string; the empty string for a value the table lacks.
template <std::size_t N> StringC dbWordOf(const DbWord (&table)[N], int value) {
    for (const DbWord& entry : table) {
        if (entry.value == value) {
            return StringC(PLT::WidenUtf8(entry.word));
        }
    }
    return StringC();
}

} // namespace ORXApplicationsData
