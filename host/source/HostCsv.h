#pragma once

// CSV as the job tool reads and writes it: comma-separated fields, fields in double quotes may hold commas
// and doubled quotes; UTF-8 text; '.' decimals.

#include <optional>
#include <string>
#include <vector>

namespace HOST {

// The fields of one line (without its line end); an empty optional with `error` set when the line is
// malformed (a quote left open, text after a closing quote).
std::optional<std::vector<std::string>> splitCsvLine(const std::string& line, std::string& error);

// A field as written: in quotes (inner quotes doubled) when it holds a comma, quote, line break or
// leading or trailing blanks.
std::string csvField(const std::string& text);

// A number in '.' notation ("12", "-0.5", "1e3", leading '+' allowed, blanks around ignored); nothing
// for anything else, infinities and NaN included.
std::optional<double> parseNumber(const std::string& text);

// The shortest text that reads back as the same double.
std::string numberText(double value);

// Writes a file the user keeps as a whole or not at all: a temporary file beside it, synced, then renamed
// over it. False with the reason in `error`; an old file of that name is then left as it was.
bool writeFileAtomically(const std::string& path, const std::string& text, std::string& error);

} // namespace HOST
