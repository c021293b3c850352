#pragma once

// A shared library that reads the quantity library's constants and slope base distance while
// its own static objects are initialised, so a test can check what it saw.

#define ZEPLIB_FIXTURE_API __attribute__((visibility("default")))

struct SeenAtLoad {
    double pi;
    double piMul2;
    double piDiv2;
    double pi3Div2;
    double slopeOverBase;  // the ratio of a 0.1 rad slope over the base distance
    double ratioToRadians; // the ratio 0.5 over the base distance as radians
    double foldedQuarter;  // -pi/2 folded into 0 to 2pi
};

ZEPLIB_FIXTURE_API const SeenAtLoad& ValuesSeenAtLoad();
