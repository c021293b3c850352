#pragma once

// Pairs of crossing lines with their crossing point, for both builds of the line intersection.

#include <vector>

namespace zepmath_test {

struct CrossingLines {
    const char* what;
    double ax, ay, bx, by; // first line through a and b
    double cx, cy, dx, dy; // second line through c and d
    double x, y;           // where they cross
};

inline const std::vector<CrossingLines>& CrossingLineTable() {
    static const std::vector<CrossingLines> table = {
        {"y = x and y = -x + 10", 0, 0, 1, 1, 0, 10, 1, 9, 5, 5},
        {"sloped and north-south", 0, 0, 10, 1, 3, -5, 3, 5, 3, 0.3},
        {"north-south and sloped", 3, -5, 3, 5, 0, 0, 10, 1, 3, 0.3},
        {"east-west and north-south", -20, 7, 40, 7, 12.5, -3, 12.5, 30, 12.5, 7},
        {"slopes 0.3 and -3", 100, 200, 300, 260, 150, 400, 250, 100, 680.0 / 3.3,
         170.0 + 0.3 * (680.0 / 3.3)},
        {"nearly north-south and east-west", 0, 0, 0.001, 1000, -500, 500, 500, 500, 0.0005, 500},
        {"crossing at a shared end point", 5000.25, -3000.5, 5100.25, -2900.5, 5000.25, -2800.5, 5100.25,
         -2900.5, 5100.25, -2900.5},
        {"crossing far outside both segments", 0, 0, 1, 0.5, 10, 0, 11, -0.25, 10.0 / 3.0, 5.0 / 3.0},
    };
    return table;
}

} // namespace zepmath_test
