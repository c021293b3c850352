/*
 * Carries out the "job" commands, which bring points from a CSV file into a job database and write
 * a job's points, results and stations to CSV files. addJobCommands binds the command line to one
 * JobToolOptions and leaves the chosen command in a callable for the caller to run. An import
 * reads and checks the whole file into rows before the database is opened, then stores them in one
 * transaction. An export checks its targets, gathers its lists and only then writes. Bad input
 * travels as a thrown Refusal that gains its line number and file name on the way up, and both
 * commands end in an exit code.
 */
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

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace HOST {
namespace {

// One checked point of the import. The line number stays with it because storeRows can still
// refuse the row after the text is gone from view.
struct Row {
    int line = 0;
    std::string id;
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
    int pointClass = 1;
    std::optional<std::int64_t> time; // from the export's time column; else the time of the import
};

// The most a CSV file may hold: far beyond any job, and bounded before it is read.
constexpr std::uintmax_t kMaxCsvBytes = 256u * 1024u * 1024u;

// A refusal of the input, reported as "file:line: message".
struct Refusal {
    // parseRow throws the bare message and readRows puts the line number before it; storeRows adds
    // the number itself, as it runs after readRows has finished. importJob puts the file's path in
    // front.
    std::string message;
};

// Used for the success messages: "out/a.csv" gives "a.csv", and a path without a slash comes back
// whole.
std::string fileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The first control character of a UTF-8 text (C0, DEL or C1), as "U+0007"; empty when there is none.
std::string controlCharacterOf(const std::string& text) {
    // The test runs on decoded characters, not bytes: the bytes 0x80 to 0x9F also occur inside
    // ordinary UTF-8 letters, such as C3 84 for "Ä", which a byte test would refuse.
    for (const wchar_t c : PLT::WidenUtf8(text)) {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
            return name;
        }
    }
    return {};
}

// The export's "YYYY-MM-DD HH:MM:SS" (or with 'T' between date and time).
std::optional<std::int64_t> parseTime(std::string text) {
    // Only a text of the full 19 characters with a blank at index 10 is changed; anything else
    // goes to PLT::parseDateTime as it is, which decides.
    if (text.size() == 19 && text[10] == ' ') {
        text[10] = 'T';
    }
    std::int64_t value = 0;
    return PLT::parseDateTime(text, value) ? std::optional<std::int64_t>(value) : std::nullopt;
}

// The text is read as a number, so "2" and "2.0" both give 2, while "1.5" and an empty field give
// nothing. The comparison comes before the cast, so the cast never cuts off a fraction.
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
    // The id in field 0 proves nothing, since ids may be words or numbers. A single readable
    // number among the next three makes the line data, so a first row with one mistyped coordinate
    // is refused by parseRow instead of being skipped as a header.
    for (std::size_t i = 1; i < 4; ++i) {
        if (parseNumber(fields[i])) {
            return false;
        }
    }
    return true;
}

// Turns the fields of one line into a Row or throws a Refusal without a line number, which
// readRows adds. Id and the three coordinates are required; class and time may be absent or empty
// and then fall back to defaultClass and to the time of the import.
Row parseRow(const std::vector<std::string>& fields, int line, int defaultClass) {
    static const char* const names[] = {"id", "east", "north", "height", "class"};
    // Surplus fields are refused rather than ignored, as they can come from decimal commas:
    // "P1,10,5,20,5,3,0" splits into seven fields.
    if (fields.size() > 6) {
        throw Refusal{std::to_string(fields.size()) +
                      " fields, expected id,east,north,height[,class[,time]]"};
    }
    // Missing and empty fields are treated alike, so "P1,10,20" and "P1,10,20," both report a
    // missing height. After this loop the indexes 0 to 3 exist.
    for (std::size_t i = 0; i < 4; ++i) {
        if (i >= fields.size() || fields[i].empty()) {
            throw Refusal{std::string("missing ") + names[i]};
        }
    }
    if (const std::string control = controlCharacterOf(fields[0]); !control.empty()) {
        throw Refusal{"the id holds the control character " + control};
    }
    Row row;
    row.line = line;
    row.id = fields[0];
    // In the order of the columns: field i goes to values[i - 1], so east comes before north.
    double* values[] = {&row.east, &row.north, &row.height};
    for (std::size_t i = 1; i < 4; ++i) {
        const std::optional<double> value = parseNumber(fields[i]);
        if (!value) {
            throw Refusal{std::string(names[i]) + " \"" + fields[i] + "\" is not a number"};
        }
        *values[i - 1] = *value;
    }
    row.pointClass = defaultClass;
    if (fields.size() >= 5 && !fields[4].empty()) {
        const std::optional<int> pointClass = parseClass(fields[4]);
        if (!pointClass) {
            throw Refusal{"class \"" + fields[4] + "\" is not 1, 2 or 3"};
        }
        row.pointClass = *pointClass;
    }
    if (fields.size() == 6 && !fields[5].empty()) {
        row.time = parseTime(fields[5]);
        if (!row.time) {
            throw Refusal{"time \"" + fields[5] + "\" is not YYYY-MM-DD HH:MM:SS"};
        }
    }
    return row;
}

// The lines of a text without their ends: LF, CR LF and a lone CR each end a line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // CR LF is stepped over as one end, so it adds no empty line. For example, "a\r\nb\r\r"
        // gives "a", "b" and "". An end at the very end of the text starts no further line.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

// Every row of the file, or the first refusal with its line; an id given twice is refused at its second row.
std::vector<Row> readRows(const std::string& text, int defaultClass) {
    std::vector<Row> rows;
    std::map<std::string, int> lineOfId;
    int number = 0;
    bool first = true;
    // Lines are cut before quotes are looked at, so a quoted field cannot run over a line end; its
    // first part is refused as not closed. The copy is needed because the first line may be
    // changed.
    for (std::string line : linesOf(text)) {
        // Blank lines are counted too, so that the number in a message matches what an editor
        // shows.
        ++number;
        // A UTF-8 byte order mark would otherwise become part of the first field, and so of the
        // first id when there is no header.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3);
        }
        if (line.find_first_not_of(" \t") == std::string::npos) {
            continue;
        }
        try {
            // Checked before the fields are split, because the id is later widened from UTF-8 and
            // refused text is repeated in messages.
            if (!PLT::IsUtf8(line)) {
                throw Refusal{"not UTF-8 text"};
            }
            std::string error;
            const std::optional<std::vector<std::string>> fields = splitCsvLine(line, error);
            if (!fields) {
                throw Refusal{error};
            }
            // Only the first line that is not blank can be a header; a later line of names goes to
            // parseRow and is refused.
            if (first && isHeader(*fields)) {
                first = false;
                continue;
            }
            first = false;
            Row row = parseRow(*fields, number, defaultClass);
            const auto [at, fresh] = lineOfId.emplace(row.id, number);
            if (!fresh) {
                throw Refusal{"id \"" + row.id + "\" is given twice (line " + std::to_string(at->second) +
                              ")"};
            }
            rows.push_back(std::move(row));
        } catch (const Refusal& refusal) {
            // The line number is added in one place, for refusals from the UTF-8 test, the
            // splitter, parseRow and the repeat test alike. Throwing a new Refusal here leaves the
            // loop, so the first bad line ends the reading.
            throw Refusal{std::to_string(number) + ": " + refusal.message};
        }
    }
    return rows;
}

// Whether the job has a point of that name.
bool hasPointNamed(ODM::DbDatabaseC* db, const std::string& id) {
    ODM::DbFilterSetC filters(0);
    filters.Add(ODM::DbPointNameFilterC(StringC(PLT::WidenUtf8(id)), 0));
    ODM::DbPointQueryC query(db, 1);
    ODM::DbPointIteratorC it;
    return query.Run(filters, ODM::DbQueryOptionC(1, 0), it, 0) && it.Not_done();
}

// Stores the rows in one transaction; a row whose id the job holds already is refused (its line named)
// and nothing is stored. The check runs under the transaction's write lock, so two imports at once cannot
// both add an id.
void storeRows(ODM::DbDatabaseC* db, const std::vector<Row>& rows) {
    // Taken once, so that rows without a time of their own share a single time stamp.
    const std::int64_t now = GUI::GetCurrentDateTime();
    ODM::DbTransactionC transaction(db);
    transaction.Begin(1, 0);
    // The ids are all checked before the first point is created. The rows need no check against
    // each other here, because readRows has refused repeated ids.
    for (const Row& row : rows) {
        if (hasPointNamed(db, row.id)) {
            throw Refusal{std::to_string(row.line) + ": id \"" + row.id + "\" is in the job already"};
        }
    }
    for (const Row& row : rows) {
        ODM::DbPointRefC point = ODM::DbPointRefC::Create(db);
        point.SetName(StringC(PLT::WidenUtf8(row.id)));
        // A row becomes two linked records: the point carries the name, and the technical point
        // carries the time stamp and the observation with coordinates and class.
        ODM::DbTechnicalPointRefC technicalPoint = ODM::DbTechnicalPointRefC::Create(db);
        technicalPoint.LinkPoint(point);
        technicalPoint.SetTimeStamp(row.time.value_or(now));
        TPI::ObservationC observation;
        observation.SetKind(3, 1, 2);
        observation.SetFormat(15, 10);
        observation.SetNorth(row.north);
        observation.SetEast(row.east);
        observation.SetHeight(row.height);
        observation.SetClass(row.pointClass);
        technicalPoint.StoreObservation(observation);
    }
    // Reached only when no row was refused and no call threw; an exception leaves the function
    // before the commit.
    transaction.Commit();
    transaction.End();
}

// Reads a regular file of at most kMaxCsvBytes; false with the reason otherwise (a FIFO or device is not
// opened, so nothing blocks).
bool readFile(const std::string& path, std::string& text, std::string& why) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status)) {
        // The condition of the ?: is the whole "error or not found" test. A missing path is
        // reported as unreadable, and a folder or device as not a file.
        why = error || status.type() == std::filesystem::file_type::not_found ? "cannot read " + path
                                                                              : path + " is not a file";
        return false;
    }
    // The size is tested before the buffer is allocated, so an oversized file costs no memory.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxCsvBytes) {
        why = error ? "cannot read " + path
                    : path + " is larger than " + std::to_string(kMaxCsvBytes / (1024 * 1024)) + " MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read " + path;
        return false;
    }
    text.assign(static_cast<std::size_t>(size), '\0');
    in.read(&text[0], static_cast<std::streamsize>(size));
    // If the file shrank after its size was taken, fewer bytes arrive and the text is cut to them.
    // That short read sets eofbit and failbit but not badbit, so only a real read error is
    // reported below.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        why = "cannot read " + path;
        return false;
    }
    return true;
}

// Whether two paths name one file: the same inode when the file exists, else the same place.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    // stat follows symbolic links, so a link to the job file, symbolic or hard, counts as the job
    // file. Device and inode are compared together because inode numbers are unique only within
    // one device.
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0) {
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    }
    std::error_code error;
    // At least one of the two could not be examined, typically because it does not exist yet.
    // weakly_canonical resolves the part of the path that exists and tidies the rest, so
    // "x/../a.csv" and "a.csv" still match.
    const std::filesystem::path ca = std::filesystem::weakly_canonical(a, error);
    if (error) {
        return false;
    }
    const std::filesystem::path cb = std::filesystem::weakly_canonical(b, error);
    return !error && ca == cb;
}

// The job file, or one of SQLite's files beside it, that `target` names; empty when it names none.
std::string jobFileNamedBy(const std::string& target, const std::string& jobPath) {
    // SQLite may keep committed changes in the "-wal" file until a checkpoint, so replacing one of
    // these side files can damage the job as surely as replacing the database. They are tested
    // even while they do not exist.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        if (sameFile(target, jobPath + suffix)) {
            return jobPath + suffix;
        }
    }
    return {};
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

// Both commands call this after the data directory and the job name have been checked and before
// they look at any job.
void startRuntime(const JobToolOptions& options) {
    PLT::Runtime::start({options.dataDirectory, ""});
    PLT::Journal::setEnabled(false);
}

int databaseFailure(const char* command, const ODM::DbErrorC& e) {
    std::cerr << "orx job " << command << ": " << e.GetText() << "\n";
    // A job that is missing or a file that is not a job is the caller's mistake and gets the exit
    // code of refused input; other database errors get their own code.
    const bool refused = e.GetCode() == ODM::DB_ERROR_NO_JOB || e.GetCode() == ODM::DB_ERROR_NOT_A_JOB;
    return refused ? EXIT_REFUSED : EXIT_DATABASE;
}

// The columns are those parseRow takes, in the same order, and isHeader recognises the heading
// line.
std::string pointsCsv(const std::vector<PLT::PointListEntry>& points) {
    std::string out = "id,east,north,height,class,time\n";
    for (const PLT::PointListEntry& p : points) {
        out += csvField(PLT::NarrowUtf8(p.name.StdString()));
        if (p.hasCoordinate) {
            out += "," + numberText(p.east) + "," + numberText(p.north) + "," + numberText(p.height) + "," +
                   std::to_string(p.pointClass) + "," + PLT::dateTimeText(p.timeStamp);
        } else {
            // Five commas after the name keep a point without coordinates at six fields, like the
            // other rows.
            out += ",,,,,";
        }
        out += "\n";
    }
    return out;
}

// Half a circle is pi radians or 200 gon, so a right angle of pi/2 comes out as 100.
constexpr double kRadiansToGon = 200.0 / 3.141592653589793;

// "YYYY-MM-DD HH:MM:SS.mmm": the date-time of the points file with its milliseconds.
std::string preciseDateTimeText(std::int64_t value) {
    // In C++ the remainder of a negative number is negative, so 1000 is added and the remainder
    // taken again: 1234 gives 234, and -1 gives 999 instead of -1.
    const int ms = static_cast<int>(((value % 1000) + 1000) % 1000);
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, ".%03d", ms);
    return PLT::dateTimeText(value) + buffer;
}

// The two angles are held in radians and are converted to gon here, as the column names say.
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
        // The attributes are JSON, full of commas and quotes, so csvField wraps them: {"a":1} is
        // written as "{""a"":1}".
        out += csvField(r.typeName) + "," + csvField(PLT::NarrowUtf8(r.pointName.StdString())) + "," +
               csvField(r.attributesJson) + "\n";
    }
    return out;
}

} // namespace

// The part goes before the ending: "a.csv" with "results" gives "a-results.csv". Any other name is
// kept whole, so "a.txt" gives "a.txt-results.csv"; the ending is matched in lower case only, and
// a bare ".csv" counts as a name without one.
std::string siblingFileOf(const std::string& csv, const std::string& part) {
    const std::string suffix = ".csv";
    if (csv.size() > suffix.size() && csv.compare(csv.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return csv.substr(0, csv.size() - suffix.size()) + "-" + part + ".csv";
    }
    return csv + "-" + part + ".csv";
}

// A data directory that exists, so that a tool never makes one up from a mistyped option.
bool requireDataDirectory(const char* command, const JobToolOptions& options) {
    std::error_code error;
    // With the error argument a failed lookup returns false instead of throwing, so it is reported
    // like a missing directory.
    if (!std::filesystem::is_directory(options.dataDirectory, error)) {
        std::cerr << "orx job " << command << ": the data directory \"" << options.dataDirectory
                  << "\" does not exist\n";
        return false;
    }
    return true;
}

// Both commands call this before the name is used to find or open a job; an empty answer from
// nameProblem means the name will do.
bool requireJobName(const char* command, const std::string& name) {
    const std::string problem = PLT::JobDatabases::nameProblem(name);
    if (!problem.empty()) {
        std::cerr << "orx job " << command << ": \"" << name << "\" is not a job name: " << problem << "\n";
        return false;
    }
    return true;
}

// The file is read and checked in full before openAndFill is called, so a bad file never touches
// the database. Input errors return EXIT_REFUSED, database errors go through databaseFailure, and
// success returns 0.
int importJob(const JobToolOptions& options) {
    if (!requireDataDirectory("import", options) || !requireJobName("import", options.job)) {
        return EXIT_REFUSED;
    }
    startRuntime(options);
    std::string text;
    std::string why;
    if (!readFile(options.csv, text, why)) {
        std::cerr << "orx job import: " << why << "\n";
        return EXIT_REFUSED;
    }
    std::vector<Row> rows;
    try {
        rows = readRows(text, options.pointClass);
    } catch (const Refusal& refusal) {
        std::cerr << "orx job import: " << options.csv << ":" << refusal.message << "; nothing imported\n";
        return EXIT_REFUSED;
    }
    // A file with only a header or blank lines ends here, so it does not create an empty job.
    if (rows.empty()) {
        std::cerr << "orx job import: " << options.csv << " holds no points; nothing imported\n";
        return EXIT_REFUSED;
    }
    try {
        // A new job appears with the rows or not at all.
        PLT::JobDatabases::openAndFill(options.job, [&rows](ODM::DbDatabaseC* db) { storeRows(db, rows); });
    } catch (const Refusal& refusal) {
        std::cerr << "orx job import: " << options.csv << ":" << refusal.message << "; nothing imported\n";
        return EXIT_REFUSED;
    } catch (const ODM::DbErrorC& e) {
        return databaseFailure("import", e);
    }
    std::cout << "orx job import: " << rows.size() << " points from " << fileName(options.csv)
              << " into job \"" << options.job << "\"\n";
    return 0;
}

int exportJob(const JobToolOptions& options) {
    if (!requireDataDirectory("export", options) || !requireJobName("export", options.job)) {
        return EXIT_REFUSED;
    }
    startRuntime(options);
    if (!PLT::JobDatabases::exists(options.job)) {
        std::cerr << "orx job export: no job \"" << options.job << "\" in " << PLT::DataDirectory::get()
                  << "jobs/\n";
        return EXIT_REFUSED;
    }
    // The order is fixed: index 0 holds the points, 1 the results and 2 the stations. The last two
    // exist only with options.results, which is tested again before they are used below.
    std::vector<std::string> targets = {options.csv};
    if (options.results) {
        targets.push_back(siblingFileOf(options.csv, "results"));
        targets.push_back(siblingFileOf(options.csv, "stations"));
    }
    // The targets are all checked before the first is written, so a clash of the third one still
    // leaves the disk unchanged.
    for (const std::string& target : targets) {
        const std::string jobFile = jobFileNamedBy(target, PLT::JobDatabases::pathOf(options.job));
        if (!jobFile.empty()) {
            std::cerr << "orx job export: " << target << " is the job's own file " << jobFile
                      << "; nothing exported\n";
            return EXIT_REFUSED;
        }
    }
    try {
        // Read-only and in one read transaction: the files agree with each other, also during an import.
        const std::unique_ptr<ODM::DbDatabaseC> db = PLT::JobDatabases::openReadOnly(options.job);
        // The lists are complete in memory before the first file is written, so a database error
        // while reading leaves existing exports as they were.
        const std::vector<PLT::PointListEntry> points = PLT::listJobPoints(db.get());
        std::vector<PLT::ResultListEntry> results;
        std::vector<PLT::StationEntry> stations;
        if (options.results) {
            results = PLT::listGenericResults(db.get());
            stations = PLT::listStations(db.get());
        }
        if (!writeExport(options.csv, pointsCsv(points))) {
            return EXIT_REFUSED;
        }
        std::cout << "orx job export: " << points.size() << " points of job \"" << options.job << "\" to "
                  << fileName(options.csv) << "\n";
        if (options.results) {
            if (!writeExport(targets[1], resultsCsv(results))) {
                return EXIT_REFUSED;
            }
            std::cout << "orx job export: " << results.size() << " results to " << fileName(targets[1])
                      << "\n";
            if (!writeExport(targets[2], stationsCsv(stations))) {
                return EXIT_REFUSED;
            }
            std::cout << "orx job export: " << stations.size() << " stations to " << fileName(targets[2])
                      << "\n";
        }
    } catch (const ODM::DbErrorC& e) {
        return databaseFailure("export", e);
    }
    return 0;
}

// The callbacks hold options and run by reference, so both must outlive the parsing, and options
// also the later call of run. Parsing only stores the command; the work starts when the caller
// invokes run.
void addJobCommands(CLI::App& app, JobToolOptions& options, std::function<int()>& run) {
    CLI::App* job = app.add_subcommand("job", "Import and export job databases");
    // With exactly one subcommand chosen, import and export can share the same option fields and
    // run is set for one of them.
    job->require_subcommand(1);

    CLI::App* importing = job->add_subcommand("import", "Read points from a CSV file into a job");
    importing->add_option("--job", options.job, "Job name (created when missing)")->required();
    importing->add_option("--csv", options.csv, "CSV file of id,east,north,height[,class]")->required();
    importing
        ->add_option("--class", options.pointClass,
                     "Class of rows without one: 1 fix, 2 measured, 3 computed")
        ->check(CLI::Range(1, 3));
    // The outer function is called by CLI11 once the arguments are parsed; the inner one does the
    // work and returns the exit code.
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
