// Loading a project file of about 5 MB (sites with many headings, each with construction stages
// full of profiles and sections) through JsonImportProject::readProject, against a bare parse of
// the same bytes by nlohmann-json. The file is generated once with a fixed seed, written through
// JsonExportProject into a data directory of its own, and read back once, its stage count checked,
// before any timing.

#include "ConstructionStage.h"
#include "JsonExportProject.h"
#include "JsonImportProject.h"
#include "ProjectModel.h"
#include "TheoreticalProfile.h"

#include "PltJournal.h"
#include "PltRuntime.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace ORXApplicationsBusiness;

namespace {

constexpr double kPi = 3.141592653589793;
// The counts multiply to 80 stages, 320 profiles and 640 sections. They set the file size, so
// changing one may push it outside the limits that ProjectFile checks.
constexpr int kSites = 2;
constexpr int kHeadingsPerSite = 5;
constexpr int kStagesPerHeading = 8;
constexpr int kProfilesPerStage = 4;
constexpr int kSectionsPerStage = 8;
// Works out as 2 * 5 * 8 = 80, the number StageCount has to find after reading back.
constexpr std::size_t kStages = kSites * kHeadingsPerSite * kStagesPerHeading;

// A tube axis of straights and arcs in turn, with a grade line of kinks and vertical arcs.
boost::shared_ptr<TubeAxis> Axis(std::mt19937_64& engine, int number) {
    std::uniform_real_distribution<double> length(40.0, 120.0), radius(300.0, 900.0);
    boost::shared_ptr<TubeAxis> axis(new TubeAxis());
    axis->name(L"axis " + std::to_wstring(number));
    std::vector<boost::shared_ptr<HorizontalAlignmentElement>> horizontal;
    // Each axis starts 1000 further east than the one before. The azimuth is in radians, counted
    // from north towards east, which is why east grows with the sine and north with the cosine.
    double stationing = 0.0, east = 2600000.0 + 1000.0 * number, north = 1200000.0, azimuth = 0.4;
    for (int i = 0; i < 20; ++i) {
        const double l = length(engine);
        const bool arc = i % 2 == 1;
        // The radius is drawn only for arcs, and a straight carries 0. Adding or dropping a draw
        // would shift the later values from the shared engine and so change the rest of the
        // generated project.
        const double r = arc ? radius(engine) : 0.0;
        horizontal.push_back(boost::shared_ptr<HorizontalAlignmentElement>(
            new HorizontalAlignmentElement(arc ? HorizontalAlignmentArc : HorizontalAlignmentStraight,
                                           stationing, east, north, azimuth, r, r, l)));
        // The next start point lies one length along the starting direction, for arcs as well.
        // With azimuth 0.4 and length 100 that is about 38.9 east and 92.1 north.
        east += l * std::sin(azimuth);
        north += l * std::cos(azimuth);
        // The direction turns only after the coordinates have moved, because an element stores the
        // azimuth at its start. A length of 90 on a radius of 450 turns it by 0.2.
        azimuth += arc ? l / r : 0.0;
        stationing += l;
    }
    axis->horizontalAlignment(horizontal);
    // Built after the horizontal loop, as stationing then holds the total length, over which the
    // eleven grade points are spread evenly.
    std::vector<boost::shared_ptr<VerticalAlignmentElement>> vertical;
    for (int i = 0; i <= 10; ++i) {
        // The first and last points are kinks with radius 0, and the nine between them are arcs of
        // radius 5000.
        const bool kink = i == 0 || i == 10;
        vertical.push_back(boost::shared_ptr<VerticalAlignmentElement>(new VerticalAlignmentElement(
            kink ? VerticalAlignmentKink : VerticalAlignmentArc, stationing * i / 10.0,
            400.0 + 2.0 * std::sin(i), kink ? 0.0 : 5000.0)));
    }
    axis->verticalAlignment(vertical);
    return axis;
}

// A closed horseshoe of 24 elements over a flat bottom, arcs and chords in turn, its radius drawn.
boost::shared_ptr<TheoreticalProfile> Profile(std::mt19937_64& engine, const ConstructionStage& stage,
                                              int number) {
    std::uniform_real_distribution<double> radiusOf(3.0, 6.0);
    const double radius = radiusOf(engine);
    constexpr int kElements = 24;
    // The start is at -120 degrees and the span is 300 degrees, which leaves a gap of 60 degrees
    // at the bottom for the flat floor.
    const double bottomStart = -kPi / 2.0 - kPi / 6.0;
    const double span = 2.0 * kPi - kPi / 3.0;
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < kElements; ++i) {
        // Dividing by 23 instead of 24 puts the last point exactly at the end of the span, -420
        // degrees, which is the same as -60. For radius 4 the floor then runs between x = 2 and x
        // = -2 at one height, about -2.46.
        const double angle = bottomStart - span * i / (kElements - 1);
        points.emplace_back(radius * std::cos(angle), 1.0 + radius * std::sin(angle));
    }
    std::vector<boost::shared_ptr<TheoreticalProfileElement>> elements;
    for (int i = 0; i < kElements; ++i) {
        const auto& a = points[static_cast<std::size_t>(i)];
        // The remainder closes the outline: element 23 runs from point 23 back to point 0, and
        // that is the floor.
        const auto& b = points[static_cast<std::size_t>((i + 1) % kElements)];
        // Index 23 is odd and would become an arc, so it is excluded to keep the floor straight.
        // This gives 11 arcs and 13 straights.
        const bool arc = i % 2 == 1 && i != kElements - 1;
        elements.push_back(boost::shared_ptr<TheoreticalProfileElement>(new TheoreticalProfileElement(
            arc ? TheoreticalProfileElementArc : TheoreticalProfileElementStraight, a.first, a.second,
            b.first, b.second, arc ? radius : 0.0)));
    }
    boost::shared_ptr<TheoreticalProfile> profile(new TheoreticalProfile(stage));
    profile->name(L"profile " + std::to_wstring(number));
    profile->id(L"P" + std::to_wstring(number));
    profile->elements(elements);
    return profile;
}

boost::shared_ptr<Project> GeneratedProject() {
    // The fixed seed makes repeated runs with the same standard library measure the same project.
    // The one engine is passed through the axes and profiles, so the order of the calls is part of
    // the result.
    std::mt19937_64 engine(20240613u);
    boost::shared_ptr<Project> project(new Project());
    project->name(L"generated");
    std::vector<boost::shared_ptr<Site>> sites;
    // The counters run on across sites and headings and are not reset inside the loops, which
    // keeps names and ids unique in the whole project.
    int headingNumber = 0, stageNumber = 0, profileNumber = 0;
    for (int s = 0; s < kSites; ++s) {
        boost::shared_ptr<Site> site(new Site());
        site->name(L"site " + std::to_wstring(s));
        site->id(L"S" + std::to_wstring(s));
        std::vector<boost::shared_ptr<Heading>> headings;
        for (int h = 0; h < kHeadingsPerSite; ++h, ++headingNumber) {
            boost::shared_ptr<Heading> heading(new Heading());
            heading->name(L"heading " + std::to_wstring(headingNumber));
            heading->id(L"H" + std::to_wstring(headingNumber));
            heading->headingType(HeadingTypeTube);
            heading->axis(Axis(engine, headingNumber));
            std::vector<boost::shared_ptr<ConstructionStage>> stages;
            for (int c = 0; c < kStagesPerHeading; ++c, ++stageNumber) {
                // The stage is constructed with its heading, and below each profile with its
                // stage, so the parent has to exist first; the finished lists are handed to the
                // parents afterwards.
                boost::shared_ptr<ConstructionStage> stage(new ConstructionStage(*heading, false));
                stage->name(L"stage " + std::to_wstring(stageNumber));
                stage->id(L"C" + std::to_wstring(stageNumber));
                stage->calculationMode(c % 2 == 0 ? AxisCalculationModeVertical : AxisCalculationModeTilted);
                std::vector<boost::shared_ptr<TheoreticalProfile>> profiles;
                for (int p = 0; p < kProfilesPerStage; ++p) {
                    profiles.push_back(Profile(engine, *stage, profileNumber++));
                }
                stage->theoreticalProfiles(profiles);
                std::vector<boost::shared_ptr<TheoreticalSectionElement>> sections;
                for (int k = 0; k < kSectionsPerStage; ++k) {
                    // With four profiles the pairs run 0 to 1, 1 to 2, 2 to 3, 3 to 0 and then
                    // start again. The sections point to the profiles of their own stage and make
                    // no new ones.
                    const std::size_t from = static_cast<std::size_t>(k) % profiles.size();
                    const std::size_t to = (from + 1) % profiles.size();
                    sections.push_back(
                        boost::shared_ptr<TheoreticalSectionElement>(new TheoreticalSectionElement(
                            k % 2 == 0 ? TheoreticalSectionConstant : TheoreticalSectionInterpolated,
                            50.0 * k, 50.0 * (k + 1), profiles[from], profiles[to])));
                }
                stage->theoreticalSectionsDefinition(sections);
                // One constant slope from 0 to 600 covers the eight sections, which join without
                // gaps from 0 to 400.
                stage->transverseSlopeDefinition({boost::shared_ptr<TransverseSlopeElement>(
                    new TransverseSlopeElement(TransverseSlopeConstant, 0.0, 600.0, 2.0, 2.0))});
                stages.push_back(stage);
            }
            heading->constructionStages(stages);
            headings.push_back(heading);
        }
        site->headings(headings);
        sites.push_back(site);
    }
    project->sites(sites);
    return project;
}

// Counts by walking the tree, so a site, heading or stage lost in reading shows up as a smaller
// total.
std::size_t StageCount(const Project& project) {
    std::size_t stages = 0;
    for (const boost::shared_ptr<Site>& site : project.sites()) {
        for (const boost::shared_ptr<Heading>& heading : site->headings()) {
            stages += heading->constructionStages().size();
        }
    }
    return stages;
}

// The generated project file in a data directory of its own, removed at the end; empty bytes and
// the reason in `error` when it cannot be built or does not read back with every stage.
class ProjectFile {
public:
    // The steps depend on each other and stop at the first failure with a text in m_error. Nothing
    // is returned, so a user of the class has to look at error() before using the bytes.
    ProjectFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orx-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, hence the writable string. On failure
        // m_directory stays empty, and the destructor then has nothing to remove.
        if (!::mkdtemp(&pattern[0])) {
            m_error = "no temporary directory";
            return;
        }
        // The closing slash is needed because the names below are appended directly.
        m_directory = pattern + "/";
        // Has to come before the export, since the device path is resolved under this directory:
        // ORX\bench.qv7mm is read further down as orx/bench.qv7mm.
        PLT::Runtime::start({m_directory, ""});
        PLT::Journal::setEnabled(false);
        std::filesystem::create_directories(m_directory + "orx");
        if (!JsonExportProject().writeProject(m_devicePath, GeneratedProject())) {
            m_error = "the generated project could not be written";
            return;
        }
        // Read in binary mode so that the byte count and the parsed text match the file exactly.
        std::ifstream in(m_directory + "orx/bench.qv7mm", std::ios::binary);
        std::ostringstream contents;
        contents << in.rdbuf();
        m_bytes = contents.str();
        // Keeps the 5MB in the benchmark names true: a change in the generator or the export
        // format that moves the size too far stops the run instead of shifting the figures
        // unnoticed.
        if (m_bytes.size() < 4000000 || m_bytes.size() > 6000000) {
            m_error = "the generated project file is not about 5 MB but " + std::to_string(m_bytes.size()) +
                      " bytes";
            return;
        }
        // Reads through the same call that is timed later, so a reader that loses stages is caught
        // before its speed is reported.
        const boost::shared_ptr<Project> back = JsonImportProject().readProject(m_devicePath);
        if (!back || StageCount(*back) != kStages) {
            m_error =
                "the generated project does not read back with its " + std::to_string(kStages) + " stages";
            return;
        }
        if (nlohmann::json::parse(m_bytes).at("sites").size() != static_cast<std::size_t>(kSites)) {
            m_error = "the bare parse does not find the sites";
        }
    }
    ~ProjectFile() {
        PLT::Runtime::reset();
        if (!m_directory.empty()) {
            // The overload with an error code reports a failed removal there instead of throwing,
            // which matters inside a destructor.
            std::error_code ignored;
            std::filesystem::remove_all(m_directory, ignored);
        }
    }
    const std::string& error() const { return m_error; }
    const std::string& bytes() const { return m_bytes; }
    const std::wstring& devicePath() const { return m_devicePath; }

private:
    std::string m_directory;
    std::wstring m_devicePath = L"ORX\\bench.qv7mm";
    std::string m_bytes;
    std::string m_error;
};

// The file is generated and checked on each call of this function, but before the timing loop, so
// the setup does not count towards the measured time.
void BM_ReadProject5MB(benchmark::State& state) {
    const ProjectFile file;
    if (!file.error().empty()) {
        state.SkipWithError(file.error().c_str());
        return;
    }
    const JsonImportProject reader;
    for (auto _ : state) {
        // The pointer lives inside the loop body, so releasing the loaded project at the end of
        // each pass is part of the measured time, as is reading the file.
        const boost::shared_ptr<Project> project = reader.readProject(file.devicePath());
        if (!project) {
            // SkipWithError does not leave the loop by itself, so the break is needed.
            state.SkipWithError("the project did not load");
            break;
        }
        benchmark::DoNotOptimize(project);
    }
    // The total over the iterations lets the library report bytes per second, which makes this
    // result comparable with the bare parse.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.bytes().size()));
    state.counters["bytes"] = static_cast<double>(file.bytes().size());
}
BENCHMARK(BM_ReadProject5MB)->Unit(benchmark::kMillisecond);

// The bytes already in memory: the parse alone, no file read.
void BM_BareJsonParse5MB(benchmark::State& state) {
    // Uses the same generator and seed as the benchmark above, so both work on equal content even
    // though each has its own directory.
    const ProjectFile file;
    if (!file.error().empty()) {
        state.SkipWithError(file.error().c_str());
        return;
    }
    for (auto _ : state) {
        // The document is built and destroyed within each pass, so freeing it is timed here as
        // well, matching the treatment of the project above.
        nlohmann::json document = nlohmann::json::parse(file.bytes());
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.bytes().size()));
}
BENCHMARK(BM_BareJsonParse5MB)->Unit(benchmark::kMillisecond);

} // namespace
