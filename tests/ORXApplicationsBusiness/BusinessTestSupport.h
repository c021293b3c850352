#pragma once

// Small project models for the business library's tests: a heading on a straight tube axis of
// constant grade, construction stages on it, and circular and rectangular profiles.

#include "ConstructionStage.h"
#include "ProjectModel.h"
#include "TheoreticalProfile.h"

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace business_test {

using namespace ORXApplicationsBusiness;

constexpr double kPi = 3.141592653589793;
constexpr double kTight = 1e-9; // metres: conversions on straight axes

// The text of the std::runtime_error the call throws; empty when it throws none.
inline std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// A straight tube axis: from (east, north) at the start stationing along the azimuth over the
// length, its height rising from startHeight with the grade (rise per metre).
struct StraightAxis {
    double startStationing = 1000.0;
    double east = 2000.0;
    double north = 5000.0;
    double azimuth = 0.6;
    double length = 200.0;
    double startHeight = 400.0;
    double grade = 0.0;

    // The absolute point of (stationing, x, y) for plumb offsets: along the axis, to its right,
    // above it.
    void absoluteOf(double stationing, double x, double y, double& e, double& n, double& h) const {
        const double along = stationing - startStationing;
        e = east + along * std::sin(azimuth) + x * std::cos(azimuth);
        n = north + along * std::cos(azimuth) - x * std::sin(azimuth);
        h = startHeight + along * grade + y;
    }
};

inline boost::shared_ptr<TubeAxis> TubeAxisOf(const StraightAxis& a) {
    boost::shared_ptr<TubeAxis> axis(new TubeAxis());
    axis->name(L"axis");
    axis->horizontalAlignment({boost::shared_ptr<HorizontalAlignmentElement>(new HorizontalAlignmentElement(
        HorizontalAlignmentStraight, a.startStationing, a.east, a.north, a.azimuth, 0.0, 0.0, a.length))});
    axis->verticalAlignment(
        {boost::shared_ptr<VerticalAlignmentElement>(
             new VerticalAlignmentElement(VerticalAlignmentKink, a.startStationing, a.startHeight, 0.0)),
         boost::shared_ptr<VerticalAlignmentElement>(new VerticalAlignmentElement(
             VerticalAlignmentKink, a.startStationing + a.length, a.startHeight + a.grade * a.length, 0.0))});
    return axis;
}

// A heading with one construction stage; the heading outlives the stage (declared first).
struct StageFixture {
    boost::shared_ptr<Heading> heading;
    boost::shared_ptr<ConstructionStage> stage;
};

inline StageFixture TubeStage(const StraightAxis& a) {
    StageFixture f;
    f.heading.reset(new Heading());
    f.heading->headingType(HeadingTypeTube);
    f.heading->axis(TubeAxisOf(a));
    f.stage.reset(new ConstructionStage(*f.heading, false));
    f.heading->constructionStages({f.stage});
    return f;
}

struct Vertex {
    double x, y, radius; // the radius of the element that ends at the next vertex
};

// A closed chain through the vertices.
inline boost::shared_ptr<TheoreticalProfile> ProfileOf(const ConstructionStage& stage,
                                                       const std::wstring& name, const std::wstring& id,
                                                       const std::vector<Vertex>& vertices) {
    boost::shared_ptr<TheoreticalProfile> profile(new TheoreticalProfile(stage));
    profile->name(name);
    profile->id(id);
    std::vector<boost::shared_ptr<TheoreticalProfileElement>> elements;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& from = vertices[i];
        const Vertex& to = vertices[(i + 1) % vertices.size()];
        const TheoreticalProfileElementType type =
            from.radius == 0.0 ? TheoreticalProfileElementStraight : TheoreticalProfileElementArc;
        elements.push_back(boost::shared_ptr<TheoreticalProfileElement>(
            new TheoreticalProfileElement(type, from.x, from.y, to.x, to.y, from.radius)));
    }
    profile->elements(elements);
    return profile;
}

// The circle of radius r about (0, h), clockwise from its top.
inline boost::shared_ptr<TheoreticalProfile> CircleProfile(const ConstructionStage& stage,
                                                           const std::wstring& name, const std::wstring& id,
                                                           double r, double h) {
    return ProfileOf(stage, name, id, {{0, h + r, r}, {r, h, r}, {0, h - r, r}, {-r, h, r}});
}

inline boost::shared_ptr<TheoreticalProfile> RectangleProfile(const ConstructionStage& stage,
                                                              const std::wstring& name,
                                                              const std::wstring& id, double halfWidth,
                                                              double height) {
    return ProfileOf(
        stage, name, id,
        {{-halfWidth, 0, 0}, {-halfWidth, height, 0}, {halfWidth, height, 0}, {halfWidth, 0, 0}});
}

inline boost::shared_ptr<TheoreticalSectionElement> Section(TheoreticalSectionElementType type, double start,
                                                            double end,
                                                            const boost::shared_ptr<TheoreticalProfile>& from,
                                                            const boost::shared_ptr<TheoreticalProfile>& to) {
    return boost::shared_ptr<TheoreticalSectionElement>(
        new TheoreticalSectionElement(type, start, end, from, to));
}

inline boost::shared_ptr<TransverseSlopeElement> Slope(TransverseSlopeElementType type, double start,
                                                       double end, double startValue, double endValue) {
    return boost::shared_ptr<TransverseSlopeElement>(
        new TransverseSlopeElement(type, start, end, startValue, endValue));
}

} // namespace business_test
