#include "HalTexts.h"

#include "HalUnicode.h"
#include "PltJournal.h"
#include "PltTrace.h"

#include <unistd.h>

#include <climits>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace {

struct Table {
    std::map<int, std::wstring> texts;
};

struct TextsState {
    std::recursive_mutex mutex;
    std::string folder;
    std::map<int, Table> tables;
    std::set<std::pair<int, int>> missingTraced;
};

TextsState& state() {
    static TextsState s;
    return s;
}

std::wstring unescape(const std::string& raw) {
    std::wstring text = PLT::WidenUtf8(raw);
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\\' && i + 1 < text.size() && (text[i + 1] == L'n' || text[i + 1] == L't')) {
            out.push_back(text[i + 1] == L'n' ? L'\n' : L'\t');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The number before the tab: decimal digits only, at most INT_MAX.
bool parseNumber(const std::string& digits, int& number) {
    if (digits.empty() || digits.size() > 10) {
        return false;
    }
    long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    if (value > INT_MAX) {
        return false;
    }
    number = static_cast<int>(value);
    return true;
}

void parseLine(Table& table, const std::string& file, int lineNumber, std::string line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (lineNumber == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        line.erase(0, 3);
    }
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') {
        return;
    }
    const std::size_t tab = line.find('\t');
    int number = 0;
    if (tab == std::string::npos || !parseNumber(line.substr(0, tab), number)) {
        PLT::Trace::write("HAL_Texts", __LINE__, 2,
                          "HAL_GetText: %s:%d is no \"number<TAB>text\" line, skipped\n", file.c_str(),
                          lineNumber);
        return;
    }
    if (!table.texts.emplace(number, unescape(line.substr(tab + 1))).second) {
        PLT::Trace::write("HAL_Texts", __LINE__, 2, "HAL_GetText: %s:%d repeats text %d, the first is kept\n",
                          file.c_str(), lineNumber, number);
    }
}

Table& loadedTable(TextsState& s, int number) {
    auto found = s.tables.find(number);
    if (found != s.tables.end()) {
        return found->second;
    }
    Table& table = s.tables[number];
    const std::string file = PLT::Texts::fileOf(number);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        PLT::Trace::write("HAL_Texts", __LINE__, 2, "HAL_GetText: cannot read the text table %s\n",
                          file.c_str());
        return table;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        parseLine(table, file, ++lineNumber, line);
    }
    return table;
}

std::wstring lookUp(int table, int number) {
    if (number == HAL_EMPTY_TEXT) {
        return {};
    }
    TextsState& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    const Table& t = loadedTable(s, table);
    auto found = t.texts.find(number);
    if (found != t.texts.end()) {
        return found->second;
    }
    if (s.missingTraced.insert({table, number}).second) {
        PLT::Trace::write("HAL_Texts", __LINE__, 2, "HAL_GetText: table %d has no text %d\n", table, number);
    }
    return L"#" + std::to_wstring(table) + L":" + std::to_wstring(number);
}

} // namespace

StringC HAL_GetText(int table, int number) {
    StringC text(lookUp(table, number));
    if (PLT::Journal::enabled()) {
        PLT::Journal::record("HAL", "HAL_GetText", PLT::journalArgs(table, number),
                             PLT::journalText(text.Data()));
    }
    return text;
}

namespace PLT {

void Texts::setFolder(const std::string& folder) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    state().folder = folder;
    state().tables.clear();
    state().missingTraced.clear();
}

std::string Texts::folder() {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    return state().folder.empty() ? besideProgram() : state().folder;
}

std::string Texts::besideProgram() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        return "texts";
    }
    std::string program(path, static_cast<std::size_t>(n));
    return program.substr(0, program.rfind('/')) + "/texts";
}

std::string Texts::fileOf(int table) {
    std::string dir = folder();
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    return dir + (table == GUI::PLATFORM_TEXTS ? std::string("platform") : std::to_string(table)) + ".txt";
}

void Texts::reload() {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    state().tables.clear();
    state().missingTraced.clear();
}

} // namespace PLT
