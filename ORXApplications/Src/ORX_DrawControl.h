#pragma once

// The development diagram of the evaluation: every valid point of the profile-scan model's point cache
// (axis and profile results) plotted with its deroled distance along the theoretical profile to the
// right and its distance to the profile (the overprofile, positive outside) upwards, joined by a
// polyline, with both axes, ticks, a scale bar labelled in centimetres or inches and two dashed
// vertical markers for the chosen position (the current and the previous one).
//
// World values are metres; screen values are the control's 16-bit pixels, y growing downwards. The
// world window is fitted to the points on every paint (the origin always inside, 5 per cent margins);
// only the zoom factor, which shrinks the vertical extent, and the markers persist between paints.

#include "GuiDrawCtrl.h"
#include "HalString.h"

#include <cstdint>

namespace ORXApplications {

class CMainModel;

class CDrawControl : public GUI::DrawCtrlC {
public:
    CDrawControl();
    ~CDrawControl() override;

    void setMainModel(CMainModel* pModel);
    // Multiplies the zoom factor; 2.0 halves the vertical extent of the next paint.
    void zoom(double factor);
    // The current marker becomes the previous one; x (a deroled distance) the current one.
    void setMarkerPosition(double x);
    // Fits the window (top and bottom divided by the zoom factor) onto the control's pixels; with
    // keepAspect both axes take the coarser scale. Also sets the tick spacing and grid step.
    void setWorldWindow(double left, double right, double top, double bottom, bool keepAspect);

    // World to screen drops the fraction towards zero and saturates at the 16-bit range.
    std::int16_t worldToScreenX(double x) const;
    std::int16_t worldToScreenY(double y) const;
    double screenToWorldX(int x) const;
    double screenToWorldY(int y) const;

    void OnPaint() override;

    double getZoomFactor() const { return m_zoomFactor; }
    double getCurrentMarker() const { return m_currentMarkerX; }
    double getPreviousMarker() const { return m_previousMarkerX; }
    double getXUnitsPerPixel() const { return m_xUnitsPerPixel; }
    double getYUnitsPerPixel() const { return m_yUnitsPerPixel; }
    double getXTickSpacing() const { return m_xTickSpacing; }
    double getYGridStep() const { return m_yGridStep; }
    // The visible window of the last fitting, in world values.
    double getLeft() const { return m_left; }
    double getRight() const { return m_right; }
    double getTop() const { return m_top; }
    double getBottom() const { return m_bottom; }

    // The smallest step of the series 1, 2, 2.5, 5 times a power of ten that is not below the value,
    // at least 0.01; 0 (no grid) for a value that is not a finite number.
    static double gridStep(double value);
    // The label of the scale bar for a grid step: centimetres when the distance unit is metric,
    // inches otherwise.
    static StringC scaleLabel(double step);

private:
    // Whether the scales and the window allow a drawing: finite, with a non-zero scale.
    bool hasDrawableWindow() const;
    void drawLine(double x1, double y1, double x2, double y2);
    void drawMarkers();
    void drawAxes();
    void drawScaleBar();
    void drawPolyline();

    double m_xUnitsPerPixel;
    double m_yUnitsPerPixel;
    double m_centreX;
    double m_centreY;
    std::int16_t m_originX;
    std::int16_t m_originY;
    double m_left;
    double m_right;
    double m_top;
    double m_bottom;
    GUI::PenC m_pen;
    int m_nLineWidth;
    CMainModel* m_pMainModel;
    double m_previousMarkerX;
    double m_currentMarkerX;
    double m_xTickSpacing;
    double m_yGridStep;
    double m_zoomFactor;
    double m_xMarginDivisor;
    double m_yMarginDivisor;
};

} // namespace ORXApplications
