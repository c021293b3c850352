#pragma once

// The working object behind CMathLongProfCurve: one vertical curve in the longitudinal-profile
// plane (stationing s, height h), set up once by init and then queried. Internal to the library;
// each static function of CMathLongProfCurve builds one on the stack for its call.

#include "ZepmathApi.h"

ZEPLIB_NAMESPACE_BEGIN

class CLongProfCurveSolver {
public:
    enum Kind : int { NotSetUp = 0, Circle = 1, Parabola = 2 };

    CLongProfCurveSolver();

    // Sets up a curve of the kind (Circle or Parabola) through the three points with the radius
    // or parameter |R|. False, with the object unchanged, for points not strictly ordered by
    // stationing, non-finite input, an unknown kind or a set-up that fails.
    bool init(int kind, double p0s, double p0h, double p1s, double p1h, double p2s, double p2h, double R);

    // The getters set their outputs to 0 first and return false while the object is not set up.
    bool tangentPoints(double& t1s, double& t1h, double& t2s, double& t2h) const;
    bool curveLength(double& length) const;
    bool centre(double& ms, double& mh) const; // a circular curve's only

    // The queries set their outputs to 0 first; false when not set up or outside the domain.
    bool slopeAt(double stationing, double& slope) const; // dh/ds
    bool heightAt(double stationing, double& height) const;
    bool lengthBetween(double a, double b, double& length) const; // a <= b

private:
    struct Point {
        double s;
        double h;
    };

    bool setUpGradeLines();
    bool setUpCircle();
    bool setUpParabola();
    bool inDomain(double stationing) const;
    // The circle's half chord at the stationing, sqrt(R^2 - (x - M.s)^2).
    double circleHalfChord(double stationing) const;
    // The parabola's slope at a stationing of the domain, and its arc length between the points
    // where R times the slope is ua and ub.
    double parabolaSlope(double stationing) const;
    double parabolaArc(double ua, double ub) const;
    double sign() const { return m_bSag ? 1.0 : -1.0; }

    int m_Kind;
    Point m_P0, m_P1, m_P2;
    double m_R;
    Point m_T1, m_T2;
    double m_Length;
    Point m_M;   // circle only
    double m_t;  // half tangent length, parabola only
    bool m_bSag; // the curve is concave from above; the sign s is +1 for a sag, -1 for a crest
    Point m_N1;  // unit normal of the incoming grade line, N1 . p + c1 = 0
    double m_c1;
    Point m_N2; // likewise of the outgoing grade line
    double m_c2;
    double m_m1; // grades as ratios, parabola only
    double m_m2;
};

ZEPLIB_NAMESPACE_END
