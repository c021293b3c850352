#include "HostWorld.h"

#include "HalUnicode.h"
#include "SimRandom.h"

#include <JsonImportProject.h>
#include <ProjectHelper.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace HOST {

namespace {

namespace BL = ORXApplicationsBusiness;

constexpr int EXIT_WORLD_OK = 0;
constexpr int EXIT_WORLD_REFUSED = 2;
constexpr double kPi = 3.141592653589793;
// Height of the prisms above the lowest contour point, metres.
constexpr double kPrismHeight = 1.5;
// The most vertices a world may have: a bound on what the options can make the builder hold.
constexpr std::size_t kMaxVertices = 5000000;
// The most stationings the builder steps through, built or skipped.
constexpr double kMaxSteps = 1e7;
// The most points one ring may have: far more than any tunnel profile needs at the finest spacing.
constexpr double kMaxRingPoints = 1000000.0;
// Stationings are stepped by index, and the end is kept when the last step falls short of it by less.
constexpr double kStepSlack = 1e-9;

struct Vec2 {
    double x = 0.0;
    double y = 0.0;
};

Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
Vec2 operator*(double s, Vec2 a) {
    return {s * a.x, s * a.y};
}
double length(Vec2 a) {
    return std::hypot(a.x, a.y);
}
Vec2 unit(Vec2 a) {
    const double l = length(a);
    return l > 0.0 ? Vec2{a.x / l, a.y / l} : Vec2{};
}

// A contour point with the unit tangent (direction of travel) at it.
struct Sample {
    Vec2 point;
    Vec2 tangentIn;  // of the element that ends here (the previous one at an element start)
    Vec2 tangentOut; // of the element that starts or runs here
};

// The elements of a profile as the world builder reads them.
struct Element {
    bool arc = false;
    Vec2 start;
    Vec2 end;
    double radius = 0.0; // positive clockwise
    // Arc geometry.
    Vec2 centre;
    double r = 0.0;
    double a0 = 0.0;
    double sweep = 0.0; // signed, negative clockwise

    double length() const { return arc ? r * std::fabs(sweep) : HOST::length(end - start); }
    Vec2 at(double t) const {
        if (!arc) {
            return start + t * (end - start);
        }
        const double a = a0 + t * sweep;
        return {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
    }
    Vec2 tangent(double t) const {
        if (!arc) {
            return unit(end - start);
        }
        const double a = a0 + t * sweep;
        const double s = sweep < 0 ? -1.0 : 1.0;
        return {-s * std::sin(a), s * std::cos(a)};
    }
};

// An element from its ends and radius (positive clockwise; an arc only with a radius).
Element makeElement(Vec2 start, Vec2 end, double radius, bool arc) {
    Element e;
    e.start = start;
    e.end = end;
    e.radius = radius;
    e.arc = arc && radius != 0.0;
    if (!e.arc) {
        return e;
    }
    const Vec2 chord = e.end - e.start;
    const double half = length(chord) / 2.0;
    e.r = std::max(std::fabs(e.radius), half);
    const double rise = std::sqrt(std::max(0.0, e.r * e.r - half * half));
    const Vec2 u = unit(chord);
    const Vec2 middle = e.start + 0.5 * chord;
    // The minor arc: its centre lies to the right of the chord for a clockwise arc, to the left otherwise.
    const bool clockwise = e.radius > 0.0;
    const Vec2 right{u.y, -u.x};
    e.centre = middle + (clockwise ? rise : -rise) * right;
    e.a0 = std::atan2(e.start.y - e.centre.y, e.start.x - e.centre.x);
    double a1 = std::atan2(e.end.y - e.centre.y, e.end.x - e.centre.x);
    double sweep = a1 - e.a0;
    if (clockwise) {
        while (sweep > 0.0) {
            sweep -= 2.0 * kPi;
        }
    } else {
        while (sweep < 0.0) {
            sweep += 2.0 * kPi;
        }
    }
    e.sweep = sweep;
    return e;
}

Element makeElement(const BL::TheoreticalProfileElement& source) {
    return makeElement({source.startX(), source.startY()}, {source.endX(), source.endY()}, source.radius(),
                       source.type() == BL::TheoreticalProfileElementArc);
}

// Twice the signed area of the contour (positive counter-clockwise), from a few points of each element:
// enough to tell the direction of travel of a simple contour.
double contourArea(const std::vector<Element>& elements) {
    std::vector<Vec2> points;
    for (const Element& e : elements) {
        for (const double t : {0.0, 0.25, 0.5, 0.75}) {
            points.push_back(e.at(t));
        }
    }
    double area = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

// Where and which way the contour of the ring before ran, so that the next ring's points face its points.
struct RingStart {
    bool known = false;
    bool counterClockwise = false;
    Vec2 start;
};

// Puts the elements into the direction of travel of the ring before and starts them at the element end
// nearest its start. Profiles of one stage need not share either: a profile morphed between two others may
// run the other way round or start elsewhere, and rings joined point by point then twist into a screen
// across the tunnel.
void alignElements(std::vector<Element>& elements, const RingStart& before) {
    if (!before.known || elements.empty()) {
        return;
    }
    if ((contourArea(elements) > 0.0) != before.counterClockwise) {
        std::vector<Element> reversed;
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            reversed.push_back(makeElement(e->end, e->start, -e->radius, e->arc));
        }
        elements = reversed;
    }
    std::size_t first = 0;
    for (std::size_t i = 1; i < elements.size(); ++i) {
        if (length(elements[i].start - before.start) < length(elements[first].start - before.start)) {
            first = i;
        }
    }
    std::rotate(elements.begin(), elements.begin() + static_cast<std::ptrdiff_t>(first), elements.end());
}

// A resampled closed contour: the points in order, each with its outward unit normal.
struct Ring {
    std::vector<Vec2> points;
    std::vector<Vec2> normals;
    std::vector<int> counts; // segments per element, kept for the rings joined to this one
    double lowest = 0.0;     // lowest y of the theoretical contour
    bool counterClockwise = false;
};

// A profile whose ring would have more than kMaxRingPoints points at the spacing.
struct RingTooLarge {};

// Resamples the elements; `counts` gives the segments per element (empty: from the spacing). Raises
// RingTooLarge before allocating for a ring beyond kMaxRingPoints.
bool resample(const std::vector<Element>& elements, double spacing, std::vector<int> counts, Ring& ring) {
    if (elements.empty()) {
        return false;
    }
    if (counts.size() != elements.size()) {
        counts.clear();
        double total = 0.0;
        for (const Element& e : elements) {
            const double segments = std::max(1.0, std::ceil(e.length() / spacing - 1e-9));
            total += segments;
            if (!(total <= kMaxRingPoints)) {
                throw RingTooLarge{};
            }
            counts.push_back(static_cast<int>(segments));
        }
    }
    std::vector<Sample> samples;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        const Element& before = elements[(i + elements.size() - 1) % elements.size()];
        for (int k = 0; k < counts[i]; ++k) {
            const double t = static_cast<double>(k) / counts[i];
            Sample s;
            s.point = e.at(t);
            s.tangentOut = e.tangent(t);
            s.tangentIn = k == 0 ? before.tangent(1.0) : s.tangentOut;
            samples.push_back(s);
        }
    }
    // Twice the signed area (shoelace): positive for a counter-clockwise contour.
    double area = 0.0;
    ring.lowest = samples.front().point.y;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Vec2 a = samples[i].point;
        const Vec2 b = samples[(i + 1) % samples.size()].point;
        area += a.x * b.y - b.x * a.y;
        ring.lowest = std::min(ring.lowest, a.y);
    }
    if (samples.size() < 3 || area == 0.0) {
        return false;
    }
    const bool counterClockwise = area > 0.0;
    ring.counterClockwise = counterClockwise;
    // The outside lies right of the direction of travel on a counter-clockwise contour, left otherwise.
    auto outward = [counterClockwise](Vec2 t) {
        return counterClockwise ? Vec2{t.y, -t.x} : Vec2{-t.y, t.x};
    };
    ring.points.clear();
    ring.normals.clear();
    for (const Sample& s : samples) {
        Vec2 n = unit(outward(s.tangentIn) + outward(s.tangentOut));
        if (length(n) == 0.0) {
            n = outward(s.tangentOut);
        }
        ring.points.push_back(s.point);
        ring.normals.push_back(n);
    }
    ring.counts = counts;
    return true;
}

std::vector<Element> elementsOf(const BL::TheoreticalProfile& profile) {
    std::vector<Element> elements;
    for (const auto& element : profile.elements()) {
        if (element) {
            elements.push_back(makeElement(*element));
        }
    }
    return elements;
}

struct Vertex {
    double east;
    double north;
    double height;
};

struct PrismPlace {
    std::string id;
    Vertex at;
};

std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.12f", value);
    return text;
}

std::string stationText(const Vertex& v) {
    char text[96];
    std::snprintf(text, sizeof text, "%.3f,%.3f,%.3f", v.east, v.north, v.height);
    return text;
}

// To 0.1 mm, as the control-point file holds them.
Vertex rounded(const Vertex& v) {
    auto r = [](double x) { return std::round(x * 1e4) / 1e4; };
    return {r(v.east), r(v.north), r(v.height)};
}

std::string stationingName(double s) {
    char text[32];
    if (s == std::floor(s)) {
        std::snprintf(text, sizeof text, "%.0f", s);
    } else {
        std::snprintf(text, sizeof text, "%.1f", s);
    }
    return text;
}

// The left- and rightmost crossings of the offset contour with the height y; false when it has none.
bool wallCrossings(const Ring& ring, double overbreak, double y, Vec2& left, Vec2& right) {
    bool found = false;
    const std::size_t n = ring.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = ring.points[i] + overbreak * ring.normals[i];
        const Vec2 b = ring.points[(i + 1) % n] + overbreak * ring.normals[(i + 1) % n];
        if ((a.y - y) * (b.y - y) > 0.0 || a.y == b.y) {
            continue;
        }
        const Vec2 p = a + ((y - a.y) / (b.y - a.y)) * (b - a);
        if (!found || p.x < left.x) {
            left = p;
        }
        if (!found || p.x > right.x) {
            right = p;
        }
        found = true;
    }
    return found;
}

// Runs of skipped stationings with one reason, told as one message.
class SkipReport {
public:
    explicit SkipReport(std::ostream& err) : m_err(err) {}
    ~SkipReport() { flush(); }
    void skip(double s, const std::string& why) {
        if (m_count && why != m_why) {
            flush();
        }
        if (!m_count) {
            m_first = s;
            m_why = why;
        }
        m_last = s;
        ++m_count;
    }
    void flush() {
        if (m_count) {
            m_err << "orx world: stationing " << m_first;
            if (m_count > 1) {
                m_err << " to " << m_last;
            }
            m_err << " skipped: " << m_why << "\n";
        }
        m_count = 0;
    }

private:
    std::ostream& m_err;
    double m_first = 0.0;
    double m_last = 0.0;
    int m_count = 0;
    std::string m_why;
};

int refuse(std::ostream& err, const std::string& why) {
    err << "orx world: " << why << "\n";
    return EXIT_WORLD_REFUSED;
}

std::string shortNumber(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// What is wrong with an option's value that must lie in [low, high]; empty when it does.
std::string outOfRange(const char* option, double value, double low, double high, const char* unit) {
    if (std::isfinite(value) && value >= low && value <= high) {
        return {};
    }
    return std::string(option) + " must lie between " + shortNumber(low) + " and " + shortNumber(high) + " " +
           unit + ", not " + shortNumber(value);
}

// "E,N,H": three finite numbers.
bool parseStation(const std::string& text, Vertex& station) {
    double values[3];
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = text.find(',', start);
        if ((i < 2) != (comma != std::string::npos)) {
            return false;
        }
        const std::string part = text.substr(start, i < 2 ? comma - start : std::string::npos);
        char* end = nullptr;
        values[i] = std::strtod(part.c_str(), &end);
        if (part.empty() || !end || *end != '\0' || !std::isfinite(values[i])) {
            return false;
        }
        start = comma + 1;
    }
    station = {values[0], values[1], values[2]};
    return true;
}

// The first option out of its range, named; empty when all are in range.
std::string checkOptions(const WorldOptions& o) {
    const std::string checks[] = {
        outOfRange("--step", o.step, 0.01, 1000.0, "m"),
        outOfRange("--spacing", o.spacing, 0.01, 100.0, "m"),
        outOfRange("--overbreak", o.overbreak, -5.0, 5.0, "m"),
        outOfRange("--noise", o.noise, 0.0, 1.0, "m"),
        outOfRange("--prisms", o.prisms, 0.0, 10000.0, "m"),
        outOfRange("--prism-offset", o.prismOffset, 0.0, 0.5, "m"),
        outOfRange("--instrument-height", o.instrumentHeight, 0.0, 5.0, "m"),
    };
    for (const std::string& problem : checks) {
        if (!problem.empty()) {
            return problem;
        }
    }
    if (!(o.orientation >= 0.0 && o.orientation < 400.0)) {
        return "--orientation must lie from 0 up to (not including) 400 gon, not " +
               shortNumber(o.orientation);
    }
    Vertex station{};
    if (!o.station.empty() && !parseStation(o.station, station)) {
        return "--station takes east, north and height as E,N,H, not \"" + o.station + "\"";
    }
    return {};
}

// Whether a point lies inside a closed polygon (even-odd rule).
bool insidePolygon(const std::vector<Vec2>& polygon, Vec2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace

void addWorldCommand(CLI::App& app, WorldOptions& options, std::function<int()>& run) {
    CLI::App* world = app.add_subcommand("world", "Build the tunnel surface and scene from a project");
    world->add_option("--project", options.project, "JSON project file")->required();
    world->add_option("--stage", options.stage, "Construction stage id (default: the first)");
    world->add_option("--from", options.from, "First stationing (default: start of the axis)");
    world->add_option("--to", options.to, "Last stationing (default: end of the axis)");
    world->add_option("--step", options.step, "Distance of the rings along the axis, metres");
    world->add_option("--spacing", options.spacing, "Distance of the points along a ring, metres");
    world->add_option("--overbreak", options.overbreak, "Overbreak beyond the theoretical profile, metres")
        ->required();
    world->add_option("--noise", options.noise, "Sigma of the surface noise, metres");
    world->add_option("--seed", options.seed, "Seed of the surface noise");
    world->add_option("--prisms", options.prisms, "Prisms on both walls every EVERY metres");
    world->add_option("--prism-offset", options.prismOffset,
                      "Prism centres this far in from the wall, level towards the axis, metres");
    world->add_option("--station", options.station,
                      "Station mark as E,N,H (default: on the axis floor at the middle stationing)");
    world->add_option("--instrument-height", options.instrumentHeight,
                      "Height of the instrument above the station mark, metres");
    world->add_option("--orientation", options.orientation,
                      "Azimuth the horizontal circle reads 0 in, gon (not known to the instrument)");
    world->add_option("--out", options.out, "Output folder");
    world->callback([&] { run = [&options] { return buildWorld(options, std::cout, std::cerr); }; });
}

namespace {

int build(const WorldOptions& options, std::ostream& out, std::ostream& err) {
    if (const std::string problem = checkOptions(options); !problem.empty()) {
        return refuse(err, problem);
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(options.project, error)) {
        return refuse(err, "cannot read the project \"" + options.project + "\"");
    }
    // Absolute before the platform's path translation, which reads a relative path as one under the data
    // directory: a relative project names a file of the working folder.
    const std::filesystem::path projectPath = std::filesystem::absolute(options.project, error);
    if (error) {
        return refuse(err, "cannot read the project \"" + options.project + "\"");
    }
    const boost::shared_ptr<BL::Project> project =
        BL::JsonImportProject().readProject(PLT::WidenUtf8(projectPath.lexically_normal().string()));
    if (!project) {
        return refuse(err, "\"" + options.project + "\" is no readable project");
    }
    BL::ProjectHelper helper;
    try {
        helper.setProject(project);
        if (!options.stage.empty()) {
            helper.setCurrentConstructionStageById(PLT::WidenUtf8(options.stage));
        }
    } catch (const std::exception& e) {
        return refuse(err, options.project + ": " + e.what());
    }
    const boost::shared_ptr<BL::ConstructionStage> stage = helper.currentConstructionStage();
    const boost::shared_ptr<BL::IAxis> axis = helper.currentAxis();
    if (!stage || !axis) {
        return refuse(err, options.project + ": no construction stage");
    }
    // The conversions of the stage's profile type, as the profile scan compares with the profile.
    const BL::QuilletCalculatorHelper& calculator = helper.quilletCalculatorHelper();
    const double axisStart = axis->definedRangeStart();
    const double axisEnd = axis->definedRangeEnd();
    const double from = std::isnan(options.from) ? axisStart : options.from;
    const double to = std::isnan(options.to) ? axisEnd : options.to;
    for (const auto& [option, value] : {std::pair<const char*, double>{"--from", from}, {"--to", to}}) {
        if (!std::isfinite(value)) {
            return refuse(err,
                          std::string(option) + " must be a finite stationing, not " + shortNumber(value));
        }
    }
    if (to < from) {
        return refuse(err,
                      "the range from " + std::to_string(from) + " to " + std::to_string(to) + " is empty");
    }

    SIM::Random random(options.seed);
    std::vector<Vertex> vertices;
    std::vector<std::array<std::size_t, 3>> triangles;
    std::vector<PrismPlace> prisms;
    std::vector<int> counts;      // of the strip being built
    RingStart ringStart;          // of the last ring built
    std::size_t previous = 0;     // first vertex of the previous ring
    std::size_t previousSize = 0; // 0: no ring to join to
    double firstBuilt = 0.0;
    double lastBuilt = 0.0;
    int rings = 0;
    SkipReport skipped(err);
    auto toAbsolute = [&calculator](double s, Vec2 p, Vertex& v) {
        BL::AbsoluteCoordinates a;
        if (!calculator.tryCalculateToAbsolute(BL::AxisCoordinates(s, p.x, p.y), a)) {
            return false;
        }
        v = {a.east, a.north, a.height};
        return true;
    };
    // Whether a point lies in the built stretch, inside the contour pushed out by the overbreak.
    auto insideTunnel = [&](const Vertex& p, double first, double last) {
        BL::AxisCoordinates a;
        if (!calculator.tryCalculateToAxis(BL::AbsoluteCoordinates(p.east, p.north, p.height), a) ||
            a.stationing < first || a.stationing > last) {
            return false;
        }
        const boost::shared_ptr<BL::TheoreticalProfile> profile =
            stage->theoreticalProfileAtHeadingStationing(a.stationing);
        Ring ring;
        if (!profile || !resample(elementsOf(*profile), options.spacing, {}, ring)) {
            return false;
        }
        std::vector<Vec2> contour;
        for (std::size_t k = 0; k < ring.points.size(); ++k) {
            contour.push_back(ring.points[k] + options.overbreak * ring.normals[k]);
        }
        return insidePolygon(contour, {a.x, a.y});
    };
    if ((to - from) / options.step > kMaxSteps) {
        return refuse(err, "--from and --to lie more than " +
                               std::to_string(static_cast<long long>(kMaxSteps)) + " steps of --step apart");
    }
    const long long steps = static_cast<long long>(std::floor((to - from) / options.step + kStepSlack));
    // The end of the range is a stationing of its own when the steps fall short of it.
    const bool endStep = to - (from + static_cast<double>(steps) * options.step) > kStepSlack * options.step;
    const double last = endStep ? to : from + static_cast<double>(steps) * options.step;
    // The range is clamped to the axis: the steps before its start are told as skipped, not visited.
    long long i = 0;
    if (from < axisStart) {
        i = std::min(steps + 1,
                     static_cast<long long>(std::ceil((axisStart - from) / options.step - kStepSlack)));
        // The first and the last of them, so that the report names the run.
        if (i > 0) {
            skipped.skip(from, "outside the axis range");
        }
        if (i > 1) {
            skipped.skip(std::min(last, from + static_cast<double>(i - 1) * options.step),
                         "outside the axis range");
        }
    }
    for (; i <= steps + (endStep ? 1 : 0); ++i) {
        const double s = i == steps + 1 ? to : from + static_cast<double>(i) * options.step;
        if (s < axisStart) {
            skipped.skip(s, "outside the axis range");
            previousSize = 0;
            continue;
        }
        if (s > axisEnd) {
            // ... and those after its end.
            skipped.skip(s, "outside the axis range");
            if (last != s) {
                skipped.skip(last, "outside the axis range");
            }
            break;
        }
        const boost::shared_ptr<BL::TheoreticalProfile> profile =
            stage->theoreticalProfileAtHeadingStationing(s);
        Ring ring;
        std::vector<Element> elements;
        if (profile) {
            elements = elementsOf(*profile);
            alignElements(elements, ringStart);
        }
        if (!profile || !resample(elements, options.spacing, counts, ring)) {
            skipped.skip(s, "no theoretical profile");
            previousSize = 0;
            continue;
        }
        const std::size_t first = vertices.size();
        bool converted = true;
        for (std::size_t k = 0; k < ring.points.size() && converted; ++k) {
            const double offset =
                options.overbreak + (options.noise > 0.0 ? options.noise * random.gaussian() : 0.0);
            Vertex v{};
            converted = toAbsolute(s, ring.points[k] + offset * ring.normals[k], v);
            vertices.push_back(v);
        }
        if (vertices.size() > kMaxVertices) {
            return refuse(err, "the world would have more than " + std::to_string(kMaxVertices) +
                                   " vertices; take a larger --step or --spacing");
        }
        if (!converted) {
            vertices.resize(first);
            skipped.skip(s, "the axis cannot convert it");
            previousSize = 0;
            continue;
        }
        skipped.flush();
        const std::size_t size = ring.points.size();
        if (previousSize == size && ring.counts == counts) {
            for (std::size_t k = 0; k < size; ++k) {
                const std::size_t a = previous + k;
                const std::size_t b = previous + (k + 1) % size;
                const std::size_t c = first + (k + 1) % size;
                const std::size_t d = first + k;
                triangles.push_back({a, b, c});
                triangles.push_back({a, c, d});
            }
        }
        counts = ring.counts;
        ringStart = {true, ring.counterClockwise, ring.points.front()};
        previous = first;
        previousSize = size;
        if (rings == 0) {
            firstBuilt = s;
        }
        lastBuilt = s;
        ++rings;
        // Prisms every EVERY metres of stationing from the start of the range, on the wall without its noise
        // or held the offset in from it: a prism right on a noisy wall is hidden by the wall's own bumps
        // from sight lines that graze it.
        if (options.prisms > 0.0) {
            const double k = (s - from) / options.prisms;
            if (std::fabs(k - std::round(k)) * options.prisms < options.step / 2.0) {
                Vec2 left;
                Vec2 right;
                Vertex l{};
                Vertex r{};
                if (wallCrossings(ring, options.overbreak, ring.lowest + kPrismHeight, left, right) &&
                    toAbsolute(s, left + Vec2{options.prismOffset, 0.0}, l) &&
                    toAbsolute(s, right - Vec2{options.prismOffset, 0.0}, r)) {
                    prisms.push_back({"P" + stationingName(s) + "L", rounded(l)});
                    prisms.push_back({"P" + stationingName(s) + "R", rounded(r)});
                }
            }
        }
    }
    skipped.flush();
    if (triangles.empty()) {
        return refuse(err, "nothing to build: no two neighbouring stationings have a profile");
    }

    const double middle =
        firstBuilt + std::round((lastBuilt - firstBuilt) / 2.0 / options.step) * options.step;
    Vertex station{};
    if (options.station.empty()) {
        // On the axis floor at the middle stationing.
        const boost::shared_ptr<BL::TheoreticalProfile> profile =
            stage->theoreticalProfileAtHeadingStationing(middle);
        Ring ring;
        const double floor =
            profile && resample(elementsOf(*profile), options.spacing, {}, ring) ? ring.lowest : 0.0;
        if (!toAbsolute(middle, {0.0, floor}, station)) {
            return refuse(err, "no station on the axis at " + std::to_string(middle));
        }
    } else {
        parseStation(options.station, station);
        const Vertex instrument{station.east, station.north, station.height + options.instrumentHeight};
        if (!insideTunnel(instrument, firstBuilt, lastBuilt)) {
            return refuse(err, "--station " + options.station + ": the instrument " +
                                   shortNumber(options.instrumentHeight) +
                                   " m above it stands outside the tunnel that is built");
        }
    }

    std::filesystem::create_directories(options.out, error);
    const std::filesystem::path folder(options.out);
    const std::string projectName = PLT::NarrowUtf8(project->name());
    {
        std::ofstream obj(folder / "tunnel.obj", std::ios::binary);
        obj << "# orx world: project \"" << projectName << "\", stage \"" << PLT::NarrowUtf8(stage->id())
            << "\", overbreak " << options.overbreak << " m, noise " << options.noise << " m, seed "
            << options.seed << "\n";
        obj << "# stationings " << firstBuilt << " to " << lastBuilt << " step " << options.step
            << ", spacing " << options.spacing << "\n";
        for (const Vertex& v : vertices) {
            obj << "v " << number(v.east) << " " << number(v.north) << " " << number(v.height) << "\n";
        }
        for (const auto& t : triangles) {
            obj << "f " << t[0] + 1 << " " << t[1] + 1 << " " << t[2] + 1 << "\n";
        }
        if (!obj.flush()) {
            return refuse(err, "cannot write " + (folder / "tunnel.obj").string());
        }
    }
    nlohmann::json scene = {
        {"station",
         {{"east", station.east},
          {"north", station.north},
          {"height", station.height},
          {"instrumentHeight", options.instrumentHeight},
          {"orientation", options.orientation}}},
        {"known", "none"},
        {"telescope", {{"hz", 0.0}, {"v", 100.0}}},
        {"mesh", "tunnel.obj"},
        {"noise",
         {{"seed", options.seed},
          {"angle", 0.3},
          {"prism", {{"a", 1.0}, {"b", 1.5}}},
          {"reflectorless", {{"a", 2.0}, {"b", 2.0}}}}},
    };
    nlohmann::json prismList = nlohmann::json::array();
    for (const PrismPlace& p : prisms) {
        prismList.push_back(
            {{"id", p.id}, {"east", p.at.east}, {"north", p.at.north}, {"height", p.at.height}});
    }
    scene["prisms"] = prismList;
    {
        std::ofstream file(folder / "scene.json", std::ios::binary);
        file << scene.dump(2) << "\n";
        if (!file.flush()) {
            return refuse(err, "cannot write " + (folder / "scene.json").string());
        }
    }
    if (options.prisms > 0.0) {
        std::ofstream csv(folder / "prisms.csv", std::ios::binary);
        csv << "id,east,north,height,class\n";
        for (const PrismPlace& p : prisms) {
            char row[160];
            std::snprintf(row, sizeof row, "%s,%.4f,%.4f,%.4f,1\n", p.id.c_str(), p.at.east, p.at.north,
                          p.at.height);
            csv << row;
        }
        if (!csv.flush()) {
            return refuse(err, "cannot write " + (folder / "prisms.csv").string());
        }
    }
    out << "orx world: " << rings << " rings from " << firstBuilt << " to " << lastBuilt << ", "
        << vertices.size() << " vertices, " << triangles.size() << " triangles, " << prisms.size()
        << " prisms, station " << stationText(station) << " -> " << (folder / "tunnel.obj").string() << "\n";
    return EXIT_WORLD_OK;
}

} // namespace

int buildWorld(const WorldOptions& options, std::ostream& out, std::ostream& err) {
    try {
        return build(options, out, err);
    } catch (const RingTooLarge&) {
        return refuse(err, "a ring would have more than " +
                               std::to_string(static_cast<long>(kMaxRingPoints)) +
                               " points; take a larger --spacing");
    } catch (const std::bad_alloc&) {
        return refuse(err, "the world does not fit in memory; take a larger --step or --spacing");
    }
}

} // namespace HOST
