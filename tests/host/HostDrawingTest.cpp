// Drawings of the recording canvas on the host: braille cells for the terminal and SVG for the headless
// svg command.

#include "HostSvg.h"
#include "HostTestSupport.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <functional>
#include <regex>
#include <sstream>

namespace {

using ::testing::HasSubstr;

constexpr double kPi = 3.141592653589793;

// A fixture drawing: the diagonal of a 60 × 40 canvas and a circle of 32 chords around its middle.
PLT::Canvas diagonalAndCircle() {
    // The diagonal ends at (59,39) and the circle starts at (45,20), so the two shapes do not join
    // into one path.
    PLT::Canvas canvas(60, 40);
    canvas.line(0, 0, 59, 39);
    constexpr int chords = 32;
    // The end angle of one chord is the start angle of the next, so both round to the same pixel
    // and the chords join without gaps. The last chord ends at 2 pi, where rounding takes it back
    // to the first pixel (45,20).
    for (int i = 0; i < chords; ++i) {
        const double a0 = 2 * kPi * i / chords;
        const double a1 = 2 * kPi * (i + 1) / chords;
        canvas.line(static_cast<int>(std::lround(30 + 15 * std::cos(a0))),
                    static_cast<int>(std::lround(20 + 15 * std::sin(a0))),
                    static_cast<int>(std::lround(30 + 15 * std::cos(a1))),
                    static_cast<int>(std::lround(20 + 15 * std::sin(a1))));
    }
    return canvas;
}

std::string joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return text;
}

TEST(HostBraille, ADiagonalSetsTheDotsOfItsCells) {
    // A braille cell is 2 dots wide and 4 high, so 2 by 1 cells cover the 4 by 4 canvas with one
    // dot per pixel.
    PLT::Canvas canvas(4, 4);
    canvas.line(0, 0, 3, 3);
    // Dots (0,0) and (1,1) in the first cell, (0,2) and (1,3) in the second.
    EXPECT_EQ(HOST::canvasToBraille(canvas, 2, 1, true), std::vector<std::string>{"\u2811\u2884"});
    // Without braille a cell with dots set becomes '#' and an empty one a blank.
    EXPECT_EQ(HOST::canvasToBraille(canvas, 2, 1, false), std::vector<std::string>{"##"});
    EXPECT_EQ(HOST::canvasToBraille(PLT::Canvas(4, 4), 2, 1, false), std::vector<std::string>{"  "});
}

TEST(HostBraille, DiagonalAndCircleRenderToTheExpectedCells) {
    const std::string cells = joined(HOST::canvasToBraille(diagonalAndCircle(), 30, 10, true));
    const std::string hashes = joined(HOST::canvasToBraille(diagonalAndCircle(), 30, 10, false));
    const std::string utf8Golden = host_test::fixturePath("braille-utf8.txt");
    const std::string asciiGolden = host_test::fixturePath("braille-ascii.txt");
    // With the variable set, to whatever value, the golden files are rewritten first and the
    // comparisons below read back what was just written. Each temporary stream closes at the end
    // of its statement, so the file is complete before it is read.
    if (std::getenv("ORX_UPDATE_GOLDEN")) {
        std::ofstream(utf8Golden, std::ios::binary) << cells;
        std::ofstream(asciiGolden, std::ios::binary) << hashes;
    }
    EXPECT_EQ(cells, host_test::readText(utf8Golden));
    EXPECT_EQ(hashes, host_test::readText(asciiGolden));
}

// The paths of an SVG document: each <polyline>'s points, and each <line> as its two points.
std::vector<std::vector<std::string>> svgPaths(const std::string& svg) {
    std::vector<std::vector<std::string>> paths;
    // Group 1 holds the points of a polyline, groups 2 to 5 the coordinates of a line. Matches
    // come in document order, so the paths do too.
    const std::regex element("<polyline points=\"([^\"]*)\"|<line x1=\"(-?\\d+)\" y1=\"(-?\\d+)\" "
                             "x2=\"(-?\\d+)\" y2=\"(-?\\d+)\"");
    for (auto m = std::sregex_iterator(svg.begin(), svg.end(), element); m != std::sregex_iterator(); ++m) {
        std::vector<std::string> points;
        if ((*m)[1].matched) {
            std::istringstream words((*m)[1].str());
            for (std::string point; words >> point;) {
                points.push_back(point);
            }
        } else {
            // A line gets the same "x,y" words as a polyline, so the tests can compare both kinds
            // alike.
            points = {(*m)[2].str() + "," + (*m)[3].str(), (*m)[4].str() + "," + (*m)[5].str()};
        }
        paths.push_back(points);
    }
    return paths;
}

TEST(HostSvg, AWellFormedDocumentWithTheStyleAndTextsOfTheCanvas) {
    PLT::Canvas canvas = diagonalAndCircle();
    // This pen gives the red stroke, the width 1 and the dashes 4 4 expected below.
    canvas.setPen({2, 1, 4});
    canvas.line(0, 39, 59, 39);
    // The less-than sign, the ampersand and the quotes would break the markup if they were written
    // unescaped.
    canvas.text(2, 10, StringC(L"a<b & \"c\""), 9);
    const std::string svg = HOST::canvasToSvg(canvas);

    // The diagonal, the circle as one path, the dashed red line.
    EXPECT_EQ(svgPaths(svg).size(), 3u);
    EXPECT_THAT(svg,
                HasSubstr("<line x1=\"0\" y1=\"39\" x2=\"59\" y2=\"39\" stroke=\"red\" stroke-width=\"1\" "
                          "stroke-dasharray=\"4 4\"/>"));
    EXPECT_THAT(svg, HasSubstr("\" fill=\"none\" stroke=\"black\" stroke-width=\"1\"/>"));
    EXPECT_THAT(svg, HasSubstr(">a&lt;b &amp; &quot;c&quot;</text>"));
    // A backward search from position 0 can match only at 0, so this tests that the document
    // begins with the declaration.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    // Every tag is closed: self-closing elements aside, opening and closing tags pair up.
    const std::regex open("<(svg|text)[ >]");
    const std::regex close("</(svg|text)>");
    EXPECT_EQ(std::distance(std::sregex_iterator(svg.begin(), svg.end(), open), std::sregex_iterator()),
              std::distance(std::sregex_iterator(svg.begin(), svg.end(), close), std::sregex_iterator()));
}

TEST(HostSvg, LinesThatGoOnFromOneAnotherInOneStyleAreOnePath) {
    // An open profile: a floor and two walls up to a flat crown, drawn segment by segment.
    const std::vector<std::array<int, 2>> profile = {{5, 35}, {55, 35}, {55, 15}, {45, 5}, {15, 5}, {5, 15}};
    // Draws the points from "from" up to but not including "to", one line fewer than points. A
    // call that ends at 3 stops at point 2, so a next call from 2 goes on from there, while one
    // from 3 leaves a gap.
    auto drawProfile = [&](PLT::Canvas& canvas, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i + 1 < to; ++i) {
            canvas.line(profile[i][0], profile[i][1], profile[i + 1][0], profile[i + 1][1]);
        }
    };
    struct Case {
        const char* what;
        std::function<void(PLT::Canvas&)> draw;
        std::vector<std::size_t> vertices; // of each path, in order
    };
    const std::vector<Case> cases = {
        {"an open profile", [&](PLT::Canvas& c) { drawProfile(c, 0, profile.size()); }, {6}},
        {"a pen change in the middle",
         [&](PLT::Canvas& c) {
             drawProfile(c, 0, 3);
             // The style changes at point 2, which ends one path and starts the next: 3 + 4
             // vertices for 6 points.
             c.setPen({2, 1, 0});
             drawProfile(c, 2, profile.size());
         },
         {3, 4}},
        {"the same pen set again",
         [&](PLT::Canvas& c) {
             drawProfile(c, 0, 3);
             // The canvas already draws in this style, so setting it again must not split the
             // path: one path with 6 vertices.
             c.setPen({0, 1, 0});
             c.setLineWidth(1);
             drawProfile(c, 2, profile.size());
         },
         {6}},
        {"a wider line in the middle",
         [&](PLT::Canvas& c) {
             drawProfile(c, 0, 3);
             c.setLineWidth(2);
             drawProfile(c, 2, profile.size());
         },
         {3, 4}},
        {"a text in the middle",
         [&](PLT::Canvas& c) {
             drawProfile(c, 0, 4);
             // The text splits the path although the lines meet at point 3 and keep their style,
             // so point 3 is listed twice: 4 + 3 vertices.
             c.text(30, 20, StringC(L"P1"), 9);
             drawProfile(c, 3, profile.size());
         },
         {4, 3}},
        {"a gap in the middle",
         [&](PLT::Canvas& c) {
             drawProfile(c, 0, 3);
             drawProfile(c, 3, profile.size());
         },
         {3, 3}},
        {"a segment drawn the other way round",
         [&](PLT::Canvas& c) {
             drawProfile(c, 0, 3);
             // The segment between points 2 and 3, drawn backwards. It starts at (45,5), not where
             // the path ended at (55,15), and ends at (55,15), not where the next line starts. It
             // is not turned round to fit, so it stays a path of its own.
             c.line(45, 5, 55, 15);
             drawProfile(c, 3, profile.size());
         },
         {3, 2, 3}},
    };
    for (const Case& c : cases) {
        PLT::Canvas canvas(60, 40);
        c.draw(canvas);
        std::vector<std::size_t> vertices;
        for (const std::vector<std::string>& path : svgPaths(HOST::canvasToSvg(canvas))) {
            vertices.push_back(path.size());
        }
        EXPECT_EQ(vertices, c.vertices) << c.what;
    }
    PLT::Canvas open(60, 40);
    drawProfile(open, 0, profile.size());
    const std::vector<std::string> path = svgPaths(HOST::canvasToSvg(open)).front();
    EXPECT_EQ(path.front(), "5,35");
    EXPECT_EQ(path.back(), "5,15") << "an open path ends where its last line ends";
}

TEST(HostSvg, AClosedCircleIsOnePathBackToItsFirstPoint) {
    PLT::Canvas canvas = diagonalAndCircle();
    const std::vector<std::vector<std::string>> paths = svgPaths(HOST::canvasToSvg(canvas));
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], (std::vector<std::string>{"0,0", "59,39"}));
    // 32 chords: 33 points, the last one the first again.
    ASSERT_EQ(paths[1].size(), 33u);
    // Angle 0 is the rightmost pixel of the circle: 30 + 15 = 45.
    EXPECT_EQ(paths[1].front(), "45,20");
    EXPECT_EQ(paths[1].back(), paths[1].front());
}

} // namespace
