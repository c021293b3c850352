#pragma once

// Text tables: the texts behind the text numbers of application 15700 and of the platform's own table
// (GUI::PLATFORM_TEXTS). Each table is a UTF-8 file "number<TAB>text" a line in the texts folder:
// 15700.txt and platform.txt. '#' starts a comment line; "\n" and "\t" in a text stand for a line feed and
// a tab. A number that a table lacks gives "#<table>:<number>", traced once per number.

#include "HalString.h"
#include "PlatformApi.h"

#include <string>

namespace GUI {
constexpr int PLATFORM_TEXTS = 0;
} // namespace GUI

// The number of the empty text in every table (an unlabelled function key).
constexpr int HAL_EMPTY_TEXT = 65535;

PLATFORM_API StringC HAL_GetText(int table, int number);

namespace PLT {

class PLATFORM_API Texts {
public:
    // The folder of the table files; the tables are read again on next use.
    static void setFolder(const std::string& folder);
    static std::string folder();
    // The folder "texts" beside the running program, where the build puts the table files.
    static std::string besideProgram();
    // The file of a table: <folder>/15700.txt, <folder>/platform.txt for table 0.
    static std::string fileOf(int table);
    // Forgets the tables read and the numbers already traced as missing.
    static void reload();
};

} // namespace PLT
