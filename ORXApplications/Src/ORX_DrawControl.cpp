/*
 * Fits the valid points of the cache onto the control's pixels and draws them as a diagram.
 * OnPaint passes over the cache twice: the first pass gathers the ranges that setWorldWindow turns
 * into scales, origin, edges and tick steps, the second joins the points by lines. Both passes
 * filter with plottedPoint, which keeps the fitted window and the polyline in step. The drawing
 * helpers take world values and convert them with the window set earlier in the same paint. The
 * zoom and marker setters only store state for the next paint.
 */
#include "ORX_DrawControl.h"

#include "ORX_AppTexts.h"
#include "ORX_MainModel.h"
#include "ORX_QuilletModel.h"

#include "HalAssert.h"
#include "UtlTrace.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_DrawControl";

constexpr int c_nFirstColour = GUI::COLOR_BLACK;
constexpr int c_nSecondColour = GUI::COLOR_WHITE;
constexpr double c_dTickPixels = 5.0;
constexpr double c_dTickSpacingPixels = 20.0;
constexpr double c_dGridStepPixels = 15.0;
constexpr double c_dBarInsetPixels = 5.0;
constexpr double c_dBarTickPixels = 2.0;
constexpr int c_nLabelHeight = 9;
constexpr double c_dInchesPerCentimetre = 0.3937008;
// Ticks of one half axis at most: a tick is at least 15 pixels from the next, so a real control
// never comes near it; it only bounds the loops against a window that is not.
constexpr int c_nMaxTicks = 4096;
// The zoom factor stays within these bounds, far beyond what 16-bit pixels can show.
constexpr double c_dMinZoom = 1.0 / 1048576.0;
constexpr double c_dMaxZoom = 1048576.0;

// A screen value: the fraction dropped towards zero, saturated at the 16-bit range.
std::int16_t toScreen(double value) {
    // NaN would fail both range tests below, and converting it to an integer is undefined, so it
    // is caught first.
    if (std::isnan(value)) {
        return 0;
    }
    const double truncated = std::trunc(value);
    // Saturation comes before the cast because converting an out-of-range double is undefined:
    // 40000.7 gives 32767.
    if (truncated <= std::numeric_limits<std::int16_t>::min()) {
        return std::numeric_limits<std::int16_t>::min();
    }
    if (truncated >= std::numeric_limits<std::int16_t>::max()) {
        return std::numeric_limits<std::int16_t>::max();
    }
    return static_cast<std::int16_t>(truncated);
}

// The pixels of a world offset at a scale; none for a zero scale.
double pixelsOf(double offset, double unitsPerPixel) {
    // Truncation acts on the distance from the window centre, so offsets of 2.7 and −2.7 pixels
    // both land 2 pixels away from it.
    return unitsPerPixel != 0.0 ? std::trunc(offset / unitsPerPixel) : 0.0;
}

bool allFinite(std::initializer_list<double> values) {
    for (const double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

// A range of plotted values: it holds the origin, so it starts at 0.
struct Range {
    double minimum = 0.0;
    double maximum = 0.0;

    void take(double value) {
        if (value < minimum) {
            minimum = value;
        }
        if (value > maximum) {
            maximum = value;
        }
    }
    // An empty range becomes −0.5 to 0.5; then both sides widen by the extent over the divisor, halved.
    void widen(double divisor) {
        if (minimum == maximum) {
            minimum = -0.5;
            maximum = 0.5;
        }
        // With divisor 10, a range of 0 to 10 becomes −0.5 to 10.5, and an empty one ends as −0.55
        // to 0.55. The extent is therefore not zero when the scale is derived from it.
        const double margin = (maximum - minimum) / divisor / 2.0;
        minimum -= margin;
        maximum += margin;
    }
};

// A point of the diagram: its deroled distance and its distance to the theoretical profile, when the
// point has both its axis and its profile results and they are numbers.
bool plottedPoint(const CPointCache& cache, int index, double& x, double& y) {
    const CTunnelPoint* point = cache.getTunnelPointAt(index);
    if (!point || !point->isAxisValid() || !point->isProfileValid()) {
        return false;
    }
    x = point->m_DeroledDistance.Double();
    y = point->getProfileDistance();
    // One infinite value would make the whole window non-finite and leave the diagram blank, so
    // such a point is dropped here.
    return std::isfinite(x) && std::isfinite(y);
}

} // namespace

// Scales of 1 with centre and origin at 0 give the conversions one world unit per pixel until the
// first fit. Margin divisors of 10 add a twentieth of the extent on each side.
CDrawControl::CDrawControl()
    : m_xUnitsPerPixel(1.0), m_yUnitsPerPixel(1.0), m_centreX(0.0), m_centreY(0.0), m_originX(0),
      m_originY(0), m_left(0.0), m_right(0.0), m_top(0.0), m_bottom(0.0),
      m_pen(c_nFirstColour, c_nSecondColour, GUI::PEN_SOLID), m_nLineWidth(1), m_pMainModel(nullptr),
      m_previousMarkerX(0.0), m_currentMarkerX(0.0), m_xTickSpacing(0.0), m_yGridStep(0.0), m_zoomFactor(1.0),
      m_xMarginDivisor(10.0), m_yMarginDivisor(10.0) {}

CDrawControl::~CDrawControl() = default;

void CDrawControl::setMainModel(CMainModel* pModel) {
    m_pMainModel = pModel;
}

// Factors accumulate: 2.0 twice gives 4.0, and 0.5 then returns to 2.0. A zero, negative or
// non-finite factor leaves the zoom unchanged, since setWorldWindow divides by it.
void CDrawControl::zoom(double factor) {
    if (!std::isfinite(factor) || factor <= 0.0) {
        HAL_Assert("factor > 0.0", 0, 0, c_szSource, 1);
        return;
    }
    m_zoomFactor *= factor;
    // The bounds also catch a product that underflowed to zero or overflowed to infinity.
    if (m_zoomFactor < c_dMinZoom) {
        m_zoomFactor = c_dMinZoom;
    } else if (m_zoomFactor > c_dMaxZoom) {
        m_zoomFactor = c_dMaxZoom;
    }
}

void CDrawControl::setMarkerPosition(double x) {
    m_previousMarkerX = m_currentMarkerX;
    m_currentMarkerX = x;
}

void CDrawControl::setWorldWindow(double left, double right, double top, double bottom, bool keepAspect) {
    if (!(left < right)) {
        HAL_Assert("dLeft<dRight", 0, 0, c_szSource, 2);
    }
    if (!(bottom < top)) {
        HAL_Assert("dDown<dUp", 0, 0, c_szSource, 3);
    }
    // Dividing both edges scales about world 0, not about the window centre, so the horizontal
    // axis keeps its relative height: 3 and −1 at zoom 2 become 1.5 and −0.5, with 0 still three
    // quarters of the way down.
    top /= m_zoomFactor;
    bottom /= m_zoomFactor;
    m_centreX = (left + right) / 2.0;
    m_centreY = (top + bottom) / 2.0;
    const GUI::SizeC size = GetSize();
    // Integer halves: a width of 201 puts the centre on pixel 100.
    m_originX = toScreen(size.width / 2);
    m_originY = toScreen(size.height / 2);
    // A control without pixels has no scale; it paints nothing.
    m_xUnitsPerPixel = size.width > 0 ? (right - left) / size.width : 0.0;
    m_yUnitsPerPixel = size.height > 0 ? (top - bottom) / size.height : 0.0;
    if (keepAspect) {
        // The coarser scale packs more world into a pixel, so both requested extents still fit and
        // the other axis shows more than was asked for.
        const double coarser = std::fmax(m_xUnitsPerPixel, m_yUnitsPerPixel);
        m_xUnitsPerPixel = coarser;
        m_yUnitsPerPixel = coarser;
    }
    // The edges are read back from the pixels, as the shared scale and the halving of odd sizes
    // can move them away from the arguments: at width 201 the left edge is 100 pixels from the
    // centre and the right one 101. Centre, origin and scales must be set before this.
    m_left = screenToWorldX(0);
    m_right = screenToWorldX(size.width);
    m_top = screenToWorldY(0);
    m_bottom = screenToWorldY(size.height);
    m_xTickSpacing = std::fabs(c_dTickSpacingPixels * m_xUnitsPerPixel);
    m_yGridStep = gridStep(std::fabs(c_dGridStepPixels * m_yUnitsPerPixel));
}

std::int16_t CDrawControl::worldToScreenX(double x) const {
    return toScreen(m_originX + pixelsOf(x - m_centreX, m_xUnitsPerPixel));
}

std::int16_t CDrawControl::worldToScreenY(double y) const {
    // Subtracted because screen y grows downwards: with origin 50, centre 0 and 0.25 units per
    // pixel, y = 1 lands on pixel 46.
    return toScreen(m_originY - pixelsOf(y - m_centreY, m_yUnitsPerPixel));
}

double CDrawControl::screenToWorldX(int x) const {
    // Inverse of worldToScreenX except for the fraction dropped there, so a round trip can lose up
    // to a pixel's worth of world.
    return (x - m_originX) * m_xUnitsPerPixel + m_centreX;
}

double CDrawControl::screenToWorldY(int y) const {
    return (m_originY - y) * m_yUnitsPerPixel + m_centreY;
}

double CDrawControl::gridStep(double value) {
    if (!std::isfinite(value)) {
        return 0.0;
    }
    // A finite double falls below 0.1 after at most some 310 divisions.
    int power = 0;
    // Brings a larger value down to between 0.01 and 0.1 and counts the powers of ten: 0.3 becomes
    // 0.03 with power 1, exceeds 0.025, selects 0.05 and returns 0.5.
    while (value > 0.1) {
        value /= 10.0;
        ++power;
    }
    double step = 0.01;
    // The strict comparisons let a value that equals a step keep it: 0.05 selects 0.05, not 0.1. A
    // value of 0.004 stays at the floor of 0.01.
    if (value > 0.05) {
        step = 0.1;
    } else if (value > 0.025) {
        step = 0.05;
    } else if (value > 0.02) {
        step = 0.025;
    } else if (value > 0.01) {
        step = 0.02;
    }
    return step * std::pow(10.0, power);
}

StringC CDrawControl::scaleLabel(double step) {
    // The display text of one metre reads "1..." only in a metric unit.
    const StringC one = formatDisplayValue(1.0, 0);
    if (one.Length() > 0 && one.Data()[0] == L'1') {
        // A step of 0.5 reads "50.0 cm" here and "19.7 in" below.
        return StringC::Format(L"%.1f cm", step * 100.0);
    }
    return StringC::Format(L"%.1f in", step * 100.0 * c_dInchesPerCentimetre);
}

bool CDrawControl::hasDrawableWindow() const {
    // A zero scale is refused because pixelsOf would then collapse every point onto the origin
    // pixel.
    return allFinite({m_xUnitsPerPixel, m_yUnitsPerPixel, m_centreX, m_centreY, m_left, m_right, m_top,
                      m_bottom, m_xTickSpacing, m_yGridStep}) &&
           m_xUnitsPerPixel != 0.0 && m_yUnitsPerPixel != 0.0;
}

void CDrawControl::drawLine(double x1, double y1, double x2, double y2) {
    DrawLine(worldToScreenX(x1), worldToScreenY(y1), worldToScreenX(x2), worldToScreenY(y2));
}

void CDrawControl::OnPaint() {
    if (!m_pMainModel) {
        return;
    }
    const GUI::SizeC size = GetSize();
    CQuilletModel* model = m_pMainModel->getQuilletModel();
    if (!model || size.width <= 0 || size.height <= 0) {
        return;
    }
    const CPointCache& cache = model->getPointCache();
    BeginDraw();
    Range xRange;
    Range yRange;
    int validPoints = 0;
    for (int i = 0; i < cache.getCount(); ++i) {
        double x = 0.0;
        double y = 0.0;
        if (plottedPoint(cache, i, x, y)) {
            UTL_Trace(c_szSource, 10, 6, "Overprofile: %.3f, Valid\n", y);
            xRange.take(x);
            yRange.take(y);
            ++validPoints;
        } else {
            UTL_Trace(c_szSource, 11, 6, "NOT VALID\n");
        }
    }
    UTL_Trace(c_szSource, 12, 6, "XXX %d valid points\n", validPoints);
    xRange.widen(m_xMarginDivisor);
    yRange.widen(m_yMarginDivisor);
    // The maximum of y is passed as the top edge. The aspect is not kept, so each axis fills the
    // control on its own scale.
    setWorldWindow(xRange.minimum, xRange.maximum, yRange.maximum, yRange.minimum, false);
    if (!hasDrawableWindow()) {
        // Balances BeginDraw on this early exit; the returns further up happen before drawing has
        // begun.
        EndDraw();
        return;
    }
    m_nLineWidth = 1;
    SetLineWidth(m_nLineWidth);
    drawMarkers();
    drawAxes();
    drawScaleBar();
    // The polyline comes last and two wide, so it lies over the thin markers, axes and scale bar.
    m_nLineWidth = 2;
    SetLineWidth(m_nLineWidth);
    drawPolyline();
    EndDraw();
}

// Swapped colours tell the two markers apart; at equal positions the previous one is drawn over
// the current one. Markers do not widen the window, so one may lie outside it. The solid pen set
// at the end is the one the axes, scale bar and polyline use.
void CDrawControl::drawMarkers() {
    m_pen = GUI::PenC(c_nSecondColour, c_nFirstColour, GUI::PEN_DASHED);
    SetPen(m_pen);
    drawLine(m_currentMarkerX, m_top, m_currentMarkerX, m_bottom);
    m_pen = GUI::PenC(c_nFirstColour, c_nSecondColour, GUI::PEN_DASHED);
    SetPen(m_pen);
    drawLine(m_previousMarkerX, m_top, m_previousMarkerX, m_bottom);
    m_pen = GUI::PenC(c_nFirstColour, c_nSecondColour, GUI::PEN_SOLID);
    SetPen(m_pen);
}

void CDrawControl::drawAxes() {
    drawLine(m_left, 0.0, m_right, 0.0);
    drawLine(0.0, m_top, 0.0, m_bottom);
    // Five pixels expressed in world units, so the ticks keep their length on screen whatever the
    // scale.
    const double tickX = c_dTickPixels * m_xUnitsPerPixel;
    const double tickY = c_dTickPixels * m_yUnitsPerPixel;
    if (m_yGridStep > 0.0) {
        // Each position is a multiple of the step counted from the axis, not a running sum, so
        // rounding errors do not build up. The axis itself and the window edge get no tick.
        for (int k = 1; k <= c_nMaxTicks && k * m_yGridStep < m_top; ++k) {
            drawLine(-tickX, k * m_yGridStep, tickX, k * m_yGridStep);
        }
        for (int k = 1; k <= c_nMaxTicks && -k * m_yGridStep > m_bottom; ++k) {
            drawLine(-tickX, -k * m_yGridStep, tickX, -k * m_yGridStep);
        }
    }
    if (m_xTickSpacing > 0.0) {
        for (int k = 1; k <= c_nMaxTicks && k * m_xTickSpacing < m_right; ++k) {
            drawLine(k * m_xTickSpacing, -tickY, k * m_xTickSpacing, tickY);
        }
        for (int k = 1; k <= c_nMaxTicks && -k * m_xTickSpacing > m_left; ++k) {
            drawLine(-k * m_xTickSpacing, -tickY, -k * m_xTickSpacing, tickY);
        }
    }
}

void CDrawControl::drawScaleBar() {
    const double barX = m_left + c_dBarInsetPixels * m_xUnitsPerPixel;
    const double barTop = m_top - c_dBarInsetPixels * m_yUnitsPerPixel;
    // The bar is one grid step long. As gridStep rounds up, that is at least about 15 pixels: 0.02
    // units per pixel asks for 0.3, gets 0.5 and draws 25 pixels.
    const double barBottom = barTop - m_yGridStep;
    const double tick = c_dBarTickPixels * m_xUnitsPerPixel;
    drawLine(barX, barTop, barX, barBottom);
    drawLine(barX - tick, barTop, barX + tick, barTop);
    drawLine(barX - tick, barBottom, barX + tick, barBottom);
    const StringC label = scaleLabel(m_yGridStep);
    // Half a tick spacing is 10 pixels, so the text starts about 11 pixels right of the bar; 4
    // pixels up from the bar's middle roughly centres its height of 9.
    const std::int16_t x = toScreen(worldToScreenX(barX + m_xTickSpacing / 2.0) + 1.0);
    const std::int16_t y = toScreen(worldToScreenY((barTop + barBottom) / 2.0) - 4.0);
    DrawText(x, y, label, c_nLabelHeight, label.Length());
}

void CDrawControl::drawPolyline() {
    // Relies on OnPaint having checked both models for null.
    const CPointCache& cache = m_pMainModel->getQuilletModel()->getPointCache();
    bool havePrevious = false;
    double previousX = 0.0;
    double previousY = 0.0;
    for (int i = 0; i < cache.getCount(); ++i) {
        double x = 0.0;
        double y = 0.0;
        // A skipped point leaves no gap: its plotted neighbours are joined directly. A single
        // plotted point draws nothing.
        if (!plottedPoint(cache, i, x, y)) {
            continue;
        }
        if (havePrevious) {
            drawLine(previousX, previousY, x, y);
        }
        previousX = x;
        previousY = y;
        havePrevious = true;
    }
}

} // namespace ORXApplications
