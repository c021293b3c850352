#include "ORX_MapDrawWrapper.h"

#include "ORX_TextLine.h"

#include "AblGraphicsLayer.h"
#include "AblMapDialog.h"
#include "GmpGeometry.h"
#include "GuiEditString.h"
#include "HalAssert.h"

#include "CalculationTypes.h"
#include "Utilities.h"

#include <cmath>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_MapDrawWrapper";

constexpr int c_nTheoreticalLayer = 1;
constexpr int c_nMeasuredLayer = 2;
constexpr int c_nCursorLayer = 3;

constexpr int c_nSymbolAxisPoint = 177;
constexpr int c_nSymbolCursor = 182;
constexpr int c_nSymbolMeasured = 183;
constexpr int c_nSymbolPlain = 186;
constexpr int c_nSymbolMark = 450;

// Every geometry goes in with this kind.
constexpr int c_nKind = 2;
// Ends of a line or an arc closer than this in both coordinates make no geometry.
constexpr double c_dSamePoint = 1.1920928955078125e-07;

ABL::LabelAttributeC noLabel() {
    return ABL::LabelAttributeC(StringC(), 10, -15, 10);
}

ABL::LineAttributeC lineOf(int colour) {
    return ABL::LineAttributeC(0, -1, colour, 3);
}

bool samePoint(double x1, double y1, double x2, double y2) {
    return std::fabs(x1 - x2) <= c_dSamePoint && std::fabs(y1 - y2) <= c_dSamePoint;
}

} // namespace

int theoreticalObjectNumber(int index) {
    return 100000 + index;
}

int measuredObjectNumber(int index) {
    return 200000 + index;
}

int polylineObjectNumber(int index) {
    return 300000 + index;
}

CMapDrawWrapper::CMapDrawWrapper()
    : m_rotation(0.0), m_pDialog(nullptr), m_thProfLayer(nullptr), m_measProfLayer(nullptr),
      m_cursorLayer(nullptr), m_pTextLine(nullptr) {}

CMapDrawWrapper::~CMapDrawWrapper() = default;

bool CMapDrawWrapper::holdsLayers(const ABL::MapDialogC* dialog) const {
    if (!dialog || !m_thProfLayer) {
        return false;
    }
    for (int position = 0; position < dialog->GetLayerCount(); ++position) {
        if (dialog->GetLayer(position) == m_thProfLayer) {
            return true;
        }
    }
    return false;
}

void CMapDrawWrapper::attachToDialog(ABL::MapDialogC* dialog) {
    if (!dialog || (dialog == m_pDialog && holdsLayers(dialog))) {
        return;
    }
    m_pDialog = dialog;
    m_thProfLayer = new ABL::GraphicsLayerC(c_nTheoreticalLayer);
    m_measProfLayer = new ABL::GraphicsLayerC(c_nMeasuredLayer);
    m_cursorLayer = new ABL::GraphicsLayerC(c_nCursorLayer);
    dialog->AddLayer(m_measProfLayer);
    dialog->AddLayer(m_thProfLayer);
    dialog->AddLayer(m_cursorLayer);
    dialog->SetLayerOption(1);
    m_pTextLine = newDisplayTextLine();
    dialog->AddTextLine(m_pTextLine);
}

void CMapDrawWrapper::detachFromDialog() {
    m_pDialog = nullptr;
    m_thProfLayer = nullptr;
    m_measProfLayer = nullptr;
    m_cursorLayer = nullptr;
    m_pTextLine = nullptr;
}

void CMapDrawWrapper::setTransverseSlope(double slopePercent) {
    m_rotation = ORX::Calculations::Utilities::transSlopePercentClockwiseToRadAntiClockwise(slopePercent);
}

void CMapDrawWrapper::setMapMode(bool isShaft) {
    if (m_pDialog) {
        m_pDialog->SetDisplayMode(isShaft ? 1 : 2);
    }
}

void CMapDrawWrapper::refresh() {
    if (m_pDialog) {
        m_pDialog->Redraw();
    }
}

void CMapDrawWrapper::updateMapView() {
    if (m_pDialog) {
        m_pDialog->UpdateView(1);
    }
}

void CMapDrawWrapper::clearTheoreticalLayer() {
    if (m_thProfLayer) {
        m_thProfLayer->RemoveAllGeometries();
    }
}

void CMapDrawWrapper::clearMeasuredLayer() {
    if (m_measProfLayer) {
        m_measProfLayer->RemoveAllGeometries();
    }
}

void CMapDrawWrapper::setInfoText(const StringC& text) {
    if (text.IsEmpty() || !m_pTextLine) {
        return;
    }
    m_pTextLine->Clear();
    m_pTextLine->SetText(text);
}

ABL::GraphicsLayerC* CMapDrawWrapper::layer(ABL::GraphicsLayerC* layer, const char* name, int line) const {
    if (!layer) {
        HAL_Assert(name, 0, 0, c_szSource, line);
    }
    return layer;
}

GMP::Point3DC CMapDrawWrapper::turned(double x, double y) const {
    using ORX::Calculations::Point3D;
    const Point3D p = ORX::Calculations::Utilities::rotateAroundHeightZaxis(Point3D(x, y, 0.0), m_rotation);
    return GMP::Point3DC(p.x, p.y, GMP::UNDEFINED_HEIGHT);
}

void CMapDrawWrapper::addPoint(ABL::GraphicsLayerC* layer, double x, double y, int symbol,
                               int objectNumber) const {
    layer->AddGeometry(new GMP::Point3DC(turned(x, y)), ABL::PointAttributeC(symbol, 0), noLabel(), c_nKind,
                       objectNumber);
}

void CMapDrawWrapper::addLine(ABL::GraphicsLayerC* layer, double x1, double y1, double x2, double y2,
                              int colour, int objectNumber) const {
    layer->AddGeometry(new GMP::LineC(turned(x1, y1), turned(x2, y2)), lineOf(colour), noLabel(), c_nKind,
                       objectNumber);
}

void CMapDrawWrapper::addArc(ABL::GraphicsLayerC* layer, double x1, double y1, double x2, double y2,
                             double radius, bool clockwise, int colour, int objectNumber) const {
    layer->AddGeometry(new GMP::CircularArcC(turned(x1, y1), turned(x2, y2), radius, clockwise),
                       lineOf(colour), noLabel(), c_nKind, objectNumber);
}

void CMapDrawWrapper::drawTheoreticalPoint() {
    if (ABL::GraphicsLayerC* target = layer(m_thProfLayer, "m_thProfLayer", 1)) {
        addPoint(target, 0.0, 0.0, c_nSymbolAxisPoint, c_nAxisPointObject);
    }
}

void CMapDrawWrapper::drawTheoreticalLine(double x1, double y1, double x2, double y2, int index) {
    ABL::GraphicsLayerC* target = layer(m_thProfLayer, "m_thProfLayer", 2);
    if (target && !samePoint(x1, y1, x2, y2)) {
        addLine(target, x1, y1, x2, y2, ABL::MAP_COLOR_THEORETICAL, theoreticalObjectNumber(index));
    }
}

void CMapDrawWrapper::drawTheoreticalArc(double x1, double y1, double x2, double y2, double radius,
                                         int index) {
    ABL::GraphicsLayerC* target = layer(m_thProfLayer, "m_thProfLayer", 3);
    if (target && !samePoint(x1, y1, x2, y2)) {
        addArc(target, x1, y1, x2, y2, std::fabs(radius), radius > 0.0, ABL::MAP_COLOR_THEORETICAL,
               theoreticalObjectNumber(index));
    }
}

void CMapDrawWrapper::drawMeasuredSegment(double x1, double y1, double x2, double y2, int index) {
    ABL::GraphicsLayerC* target = layer(m_measProfLayer, "m_measProfLayer", 4);
    if (target && !samePoint(x1, y1, x2, y2)) {
        addLine(target, x1, y1, x2, y2, ABL::MAP_COLOR_SEGMENT, measuredObjectNumber(index));
    }
}

void CMapDrawWrapper::drawPolylinePoint(double x, double y, int index) {
    if (ABL::GraphicsLayerC* target = layer(m_measProfLayer, "m_measProfLayer", 5)) {
        addPoint(target, x, y, c_nSymbolMeasured, polylineObjectNumber(index));
    }
}

void CMapDrawWrapper::drawMeasuredPoint(double x, double y, int index) {
    if (ABL::GraphicsLayerC* target = layer(m_measProfLayer, "m_measProfLayer", 6)) {
        addPoint(target, x, y, c_nSymbolPlain, polylineObjectNumber(index));
    }
}

void CMapDrawWrapper::drawMeasuredPointMarked(double x, double y, int index, bool marked) {
    if (ABL::GraphicsLayerC* target = layer(m_measProfLayer, "m_measProfLayer", 7)) {
        addPoint(target, x, y, c_nSymbolMeasured, measuredObjectNumber(index));
        if (marked) {
            addPoint(target, x, y, c_nSymbolMark, c_nMarkObject);
        }
    }
}

void CMapDrawWrapper::drawMeasuredDisk(double x, double y, double radius, int index) {
    ABL::GraphicsLayerC* target = layer(m_measProfLayer, "m_measProfLayer", 8);
    if (!target) {
        return;
    }
    if (!(radius > 0.0)) {
        HAL_Assert("diskRadius > 0.0", 0, 0, c_szSource, 9);
    }
    // Left, top, right and bottom of the circle, joined clockwise by quarter arcs.
    const double corners[4][2] = {{x - radius, y}, {x, y + radius}, {x + radius, y}, {x, y - radius}};
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double* from = corners[quarter];
        const double* to = corners[(quarter + 1) % 4];
        addArc(target, from[0], from[1], to[0], to[1], radius, true, ABL::MAP_COLOR_DISK,
               c_nFirstDiskArcObject + quarter);
    }
    addPoint(target, x, y, c_nSymbolMeasured, measuredObjectNumber(index));
}

void CMapDrawWrapper::drawCursor(double x, double y) {
    if (ABL::GraphicsLayerC* target = layer(m_cursorLayer, "m_cursorLayer", 10)) {
        target->RemoveAllGeometries();
        addPoint(target, x, y, c_nSymbolCursor, c_nCursorObject);
    }
}

} // namespace ORXApplications
