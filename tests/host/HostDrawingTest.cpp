// Drawings of the recording canvas on the host: braille cells for the terminal and SVG for the headless
// svg command.

#include "HostSvg.h"
#include "HostTestSupport.h"

#include <gmock/gmock.h>

#include <cmath>
#include <regex>

namespace {

using ::testing::HasSubstr;

constexpr double kPi = 3.141592653589793;

// A fixture drawing: the diagonal of a 60 × 40 canvas and a circle of 32 chords around its middle.
PLT::Canvas diagonalAndCircle() {
    PLT::Canvas canvas(60, 40);
    canvas.line(0, 0, 59, 39);
    constexpr int chords = 32;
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
    PLT::Canvas canvas(4, 4);
    canvas.line(0, 0, 3, 3);
    // Dots (0,0) and (1,1) in the first cell, (0,2) and (1,3) in the second.
    EXPECT_EQ(HOST::canvasToBraille(canvas, 2, 1, true), std::vector<std::string>{"\u2811\u2884"});
    EXPECT_EQ(HOST::canvasToBraille(canvas, 2, 1, false), std::vector<std::string>{"##"});
    EXPECT_EQ(HOST::canvasToBraille(PLT::Canvas(4, 4), 2, 1, false), std::vector<std::string>{"  "});
}

TEST(HostBraille, DiagonalAndCircleRenderToTheExpectedCells) {
    const std::string cells = joined(HOST::canvasToBraille(diagonalAndCircle(), 30, 10, true));
    const std::string hashes = joined(HOST::canvasToBraille(diagonalAndCircle(), 30, 10, false));
    const std::string utf8Golden = host_test::fixturePath("braille-utf8.txt");
    const std::string asciiGolden = host_test::fixturePath("braille-ascii.txt");
    if (std::getenv("ORX_UPDATE_GOLDEN")) {
        std::ofstream(utf8Golden, std::ios::binary) << cells;
        std::ofstream(asciiGolden, std::ios::binary) << hashes;
    }
    EXPECT_EQ(cells, host_test::readText(utf8Golden));
    EXPECT_EQ(hashes, host_test::readText(asciiGolden));
}

TEST(HostSvg, OneElementPerRecordedLineInAWellFormedDocument) {
    PLT::Canvas canvas = diagonalAndCircle();
    canvas.setPen({2, 1, 4});
    canvas.line(0, 39, 59, 39);
    canvas.text(2, 10, StringC(L"a<b & \"c\""), 9);
    const std::string svg = HOST::canvasToSvg(canvas);

    const std::regex lineElement("<line x1=\"-?\\d+\" y1=\"-?\\d+\" x2=\"-?\\d+\" y2=\"-?\\d+\" [^<>]*/>");
    const auto lines =
        std::distance(std::sregex_iterator(svg.begin(), svg.end(), lineElement), std::sregex_iterator());
    EXPECT_EQ(static_cast<std::size_t>(lines), canvas.lineCount());
    EXPECT_THAT(svg, HasSubstr("stroke=\"red\" stroke-width=\"1\" stroke-dasharray=\"4 4\"/>"));
    EXPECT_THAT(svg, HasSubstr(">a&lt;b &amp; &quot;c&quot;</text>"));
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    // Every tag is closed: self-closing elements aside, opening and closing tags pair up.
    const std::regex open("<(svg|text)[ >]");
    const std::regex close("</(svg|text)>");
    EXPECT_EQ(std::distance(std::sregex_iterator(svg.begin(), svg.end(), open), std::sregex_iterator()),
              std::distance(std::sregex_iterator(svg.begin(), svg.end(), close), std::sregex_iterator()));
}

} // namespace
