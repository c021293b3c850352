#pragma once

// The job tool of orx:
//   orx job import --job NAME --csv FILE [--class 1] [--data DIR]
//   orx job export --job NAME --csv FILE [--results] [--data DIR]   (--results: also -results, -stations)
// Import reads rows "id,east,north,height[,class[,time]]" (UTF-8, '.' decimals, quoted fields, an optional
// header line, lines ended by LF, CR LF or CR) into the job, creating it when missing: per row a point
// named id, a technical point stamped with the row's time (else the time of the import) and a coordinate
// observation of the row's class (else --class; 1 fix, 2 measured, 3 computed), so an export reads back.
// All rows go in one transaction: a bad row, an id with a control character, an id given twice or one the
// job holds already is reported with file and line and nothing of the file is stored. A new job appears
// with the rows or not at all, also when other programs create it at the same moment. Export reads the
// job read-only in one transaction and writes the points (id, east, north, height, class, time) and with
// --results the generic results (type, point, attributes as JSON in key order) to FILE's "-results.csv"
// sibling and the stations the instrument took (point, east, north, height, backsight, backsight azimuth
// and circle correction in gon, time with milliseconds) to its "-stations.csv" sibling. Each file is
// written whole or not at all; a target that is the job's own file is refused.
//
// Exit codes: 0 done; 1 the job database failed (locked, disk); 2 refused: bad arguments (a job name that
// is no file name, a data directory that does not exist), a bad row, a file that cannot be read or
// written, an unknown job or a file that is not a job.

#include <CLI/App.hpp>

#include <functional>
#include <string>

namespace HOST {

struct JobToolOptions {
    std::string dataDirectory = ".";
    std::string job;
    std::string csv;
    int pointClass = 1;
    bool results = false;
};

constexpr int EXIT_DATABASE = 1;
constexpr int EXIT_REFUSED = 2;

// Adds "job import" and "job export" to the program's command line; after a successful parse, `run`
// holds the chosen command (empty when neither was given).
void addJobCommands(CLI::App& app, JobToolOptions& options, std::function<int()>& run);

int importJob(const JobToolOptions& options);
int exportJob(const JobToolOptions& options);

// FILE.csv → FILE-<part>.csv (other names get "-<part>.csv" appended).
std::string siblingFileOf(const std::string& csv, const std::string& part);

} // namespace HOST
