#include "HostJobTool.h"

#include "CpiFileSystem.h"
#include "GmpDateTime.h"
#include "GuiDateTime.h"
#include "HalUnicode.h"
#include "HostCsv.h"
#include "OdmJobDatabase.h"
#include "PltJobLists.h"
#include "PltJournal.h"
#include "PltRuntime.h"
#include "PltStations.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace HOST {
namespace {

struct Row {
    int line = 0;
    std::string id;
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
    int pointClass = 1;
};

// A refusal of the input, reported as "file:line: message".
struct Refusal {
    std::string message;
};

std::string fileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isUtf8(const std::string& text) {
    return PLT::NarrowUtf8(PLT::WidenUtf8(text)) == text;
}

std::optional<int> parseClass(const std::string& text) {
    const std::optional<double> value = parseNumber(text);
    if (!value || (*value != 1 && *value != 2 && *value != 3)) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// A line of names rather than numbers.
bool isHeader(const std::vector<std::string>& fields) {
    if (fields.size() < 4) {
        return false;
    }
    for (std::size_t i = 1; i < 4; ++i) {
        if (parseNumber(fields[i])) {
            return false;
        }
    }
    return true;
}

Row parseRow(const std::vector<std::string>& fields, int line, int defaultClass) {
    static const char* const names[] = {"id", "east", "north", "height", "class"};
    if (fields.size() > 5) {
        throw Refusal{std::to_string(fields.size()) + " fields, expected id,east,north,height[,class]"};
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (i >= fields.size() || fields[i].empty()) {
            throw Refusal{std::string("missing ") + names[i]};
        }
    }
    Row row;
    row.line = line;
    row.id = fields[0];
    double* values[] = {&row.east, &row.north, &row.height};
    for (std::size_t i = 1; i < 4; ++i) {
        const std::optional<double> value = parseNumber(fields[i]);
        if (!value) {
            throw Refusal{std::string(names[i]) + " \"" + fields[i] + "\" is not a number"};
        }
        *values[i - 1] = *value;
    }
    row.pointClass = defaultClass;
    if (fields.size() == 5 && !fields[4].empty()) {
        const std::optional<int> pointClass = parseClass(fields[4]);
        if (!pointClass) {
            throw Refusal{"class \"" + fields[4] + "\" is not 1, 2 or 3"};
        }
        row.pointClass = *pointClass;
    }
    return row;
}

// Every row of the file, or the first refusal with its line.
std::vector<Row> readRows(const std::string& text, int defaultClass) {
    std::vector<Row> rows;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool first = true;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3);
        }
        if (line.find_first_not_of(" \t") == std::string::npos) {
            continue;
        }
        try {
            if (!isUtf8(line)) {
                throw Refusal{"not UTF-8 text"};
            }
            std::string error;
            const std::optional<std::vector<std::string>> fields = splitCsvLine(line, error);
            if (!fields) {
                throw Refusal{error};
            }
            if (first && isHeader(*fields)) {
                first = false;
                continue;
            }
            first = false;
            rows.push_back(parseRow(*fields, number, defaultClass));
        } catch (const Refusal& refusal) {
            throw Refusal{std::to_string(number) + ": " + refusal.message};
        }
    }
    return rows;
}

void storeRows(ODM::DbDatabaseC* db, const std::vector<Row>& rows) {
    const std::int64_t now = GUI::GetCurrentDateTime();
    ODM::DbTransactionC transaction(db);
    transaction.Begin(1, 0);
    for (const Row& row : rows) {
        ODM::DbPointRefC point = ODM::DbPointRefC::Create(db);
        point.SetName(StringC(PLT::WidenUtf8(row.id)));
        ODM::DbTechnicalPointRefC technicalPoint = ODM::DbTechnicalPointRefC::Create(db);
        technicalPoint.LinkPoint(point);
        technicalPoint.SetTimeStamp(now);
        TPI::ObservationC observation;
        observation.SetKind(3, 1, 2);
        observation.SetFormat(15, 10);
        observation.SetNorth(row.north);
        observation.SetEast(row.east);
        observation.SetHeight(row.height);
        observation.SetClass(row.pointClass);
        technicalPoint.StoreObservation(observation);
    }
    transaction.Commit();
    transaction.End();
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    text = contents.str();
    return !in.bad();
}

// Writes an export as a whole; false (reported) when it cannot.
bool writeExport(const std::string& path, const std::string& text) {
    std::string error;
    if (!writeFileAtomically(path, text, error)) {
        std::cerr << "orx job export: cannot write " << path << ": " << error << "\n";
        return false;
    }
    return true;
}

void startRuntime(const JobToolOptions& options) {
    PLT::Runtime::start({options.dataDirectory, ""});
    PLT::Journal::setEnabled(false);
}

int databaseFailure(const char* command, const ODM::DbErrorC& e) {
    std::cerr << "orx job " << command << ": " << e.GetText() << "\n";
    const bool refused = e.GetCode() == ODM::DB_ERROR_NO_JOB || e.GetCode() == ODM::DB_ERROR_NOT_A_JOB;
    return refused ? EXIT_REFUSED : EXIT_DATABASE;
}

std::string pointsCsv(const std::vector<PLT::PointListEntry>& points) {
    std::string out = "id,east,north,height,class,time\n";
    for (const PLT::PointListEntry& p : points) {
        out += csvField(PLT::NarrowUtf8(p.name.StdString()));
        if (p.hasCoordinate) {
            out += "," + numberText(p.east) + "," + numberText(p.north) + "," + numberText(p.height) + "," +
                   std::to_string(p.pointClass) + "," + PLT::dateTimeText(p.timeStamp);
        } else {
            out += ",,,,,";
        }
        out += "\n";
    }
    return out;
}

constexpr double kRadiansToGon = 200.0 / 3.141592653589793;

// "YYYY-MM-DD HH:MM:SS.mmm": the date-time of the points file with its milliseconds.
std::string preciseDateTimeText(std::int64_t value) {
    const int ms = static_cast<int>(((value % 1000) + 1000) % 1000);
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, ".%03d", ms);
    return PLT::dateTimeText(value) + buffer;
}

std::string stationsCsv(const std::vector<PLT::StationEntry>& stations) {
    std::string out = "point,east,north,height,backsight,backsight_azimuth_gon,circle_correction_gon,time\n";
    for (const PLT::StationEntry& s : stations) {
        out += csvField(PLT::NarrowUtf8(s.point.StdString())) + "," + numberText(s.east) + "," +
               numberText(s.north) + "," + numberText(s.height) + "," +
               csvField(PLT::NarrowUtf8(s.backsight.StdString())) + "," +
               numberText(s.backsightAzimuth * kRadiansToGon) + "," +
               numberText(s.circleCorrection * kRadiansToGon) + "," + preciseDateTimeText(s.dateTime) + "\n";
    }
    return out;
}

std::string resultsCsv(const std::vector<PLT::ResultListEntry>& results) {
    std::string out = "type,point,attributes\n";
    for (const PLT::ResultListEntry& r : results) {
        out += csvField(r.typeName) + "," + csvField(PLT::NarrowUtf8(r.pointName.StdString())) + "," +
               csvField(r.attributesJson) + "\n";
    }
    return out;
}

} // namespace

std::string siblingFileOf(const std::string& csv, const std::string& part) {
    const std::string suffix = ".csv";
    if (csv.size() > suffix.size() && csv.compare(csv.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return csv.substr(0, csv.size() - suffix.size()) + "-" + part + ".csv";
    }
    return csv + "-" + part + ".csv";
}

int importJob(const JobToolOptions& options) {
    startRuntime(options);
    if (!PLT::JobDatabases::isValidName(options.job)) {
        std::cerr << "orx job import: \"" << options.job << "\" is not a job name\n";
        return EXIT_REFUSED;
    }
    std::string text;
    if (!readFile(options.csv, text)) {
        std::cerr << "orx job import: cannot read " << options.csv << "\n";
        return EXIT_REFUSED;
    }
    std::vector<Row> rows;
    try {
        rows = readRows(text, options.pointClass);
    } catch (const Refusal& refusal) {
        std::cerr << "orx job import: " << options.csv << ":" << refusal.message << "; nothing imported\n";
        return EXIT_REFUSED;
    }
    if (rows.empty()) {
        std::cerr << "orx job import: " << options.csv << " holds no points; nothing imported\n";
        return EXIT_REFUSED;
    }
    try {
        storeRows(PLT::JobDatabases::open(options.job, true), rows);
    } catch (const ODM::DbErrorC& e) {
        return databaseFailure("import", e);
    }
    std::cout << "orx job import: " << rows.size() << " points from " << fileName(options.csv)
              << " into job \"" << options.job << "\"\n";
    return 0;
}

int exportJob(const JobToolOptions& options) {
    startRuntime(options);
    if (!PLT::JobDatabases::isValidName(options.job) || !PLT::JobDatabases::exists(options.job)) {
        std::cerr << "orx job export: no job \"" << options.job << "\" in " << PLT::DataDirectory::get()
                  << "jobs/\n";
        return EXIT_REFUSED;
    }
    try {
        ODM::DbDatabaseC* db = PLT::JobDatabases::open(options.job, false);
        const std::vector<PLT::PointListEntry> points = PLT::listJobPoints(db);
        if (!writeExport(options.csv, pointsCsv(points))) {
            return EXIT_REFUSED;
        }
        std::cout << "orx job export: " << points.size() << " points of job \"" << options.job << "\" to "
                  << fileName(options.csv) << "\n";
        if (options.results) {
            const std::string path = siblingFileOf(options.csv, "results");
            const std::vector<PLT::ResultListEntry> results = PLT::listGenericResults(db);
            if (!writeExport(path, resultsCsv(results))) {
                return EXIT_REFUSED;
            }
            std::cout << "orx job export: " << results.size() << " results to " << fileName(path) << "\n";
            const std::string stationsPath = siblingFileOf(options.csv, "stations");
            const std::vector<PLT::StationEntry> stations = PLT::listStations(db);
            if (!writeExport(stationsPath, stationsCsv(stations))) {
                return EXIT_REFUSED;
            }
            std::cout << "orx job export: " << stations.size() << " stations to " << fileName(stationsPath)
                      << "\n";
        }
    } catch (const ODM::DbErrorC& e) {
        return databaseFailure("export", e);
    }
    return 0;
}

void addJobCommands(CLI::App& app, JobToolOptions& options, std::function<int()>& run) {
    CLI::App* job = app.add_subcommand("job", "Import and export job databases");
    job->require_subcommand(1);

    CLI::App* importing = job->add_subcommand("import", "Read points from a CSV file into a job");
    importing->add_option("--job", options.job, "Job name (created when missing)")->required();
    importing->add_option("--csv", options.csv, "CSV file of id,east,north,height[,class]")->required();
    importing
        ->add_option("--class", options.pointClass,
                     "Class of rows without one: 1 fix, 2 measured, 3 computed")
        ->check(CLI::Range(1, 3));
    importing->callback([&] { run = [&options] { return importJob(options); }; });

    CLI::App* exporting = job->add_subcommand("export", "Write the points of a job to a CSV file");
    exporting->add_option("--job", options.job, "Job name")->required();
    exporting->add_option("--csv", options.csv, "CSV file to write")->required();
    exporting->add_flag(
        "--results", options.results,
        "Also write the generic results to FILE-results.csv and the stations to FILE-stations.csv");
    exporting->callback([&] { run = [&options] { return exportJob(options); }; });
}

} // namespace HOST
