/*
 * Draws theoretical profile, measured points and cursor into three layers that attachToDialog adds
 * to a map dialog. Each draw method fetches its layer, turns the coordinates by the transverse
 * slope and adds a numbered object. Clearing the theoretical or measured layer first remembers its
 * geometries by position, and the next drawing takes them over where they are unchanged. This pays
 * off when a layer is cleared and redrawn in the same order. The slope must be set before drawing,
 * because objects already in a layer are not turned again.
 */
#include "ORX_MapDrawWrapper.h"

#include "ORX_TextLine.h"

#include "AblGraphicsLayer.h"
#include "AblMapDialog.h"
#include "GmpGeometry.h"
#include "GuiEditString.h"
#include "HalAssert.h"

#include "Utilities.h"

#include <cmath>
#include <cstring>
#include <type_traits>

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

// Made once: every drawn object takes it.
const ABL::LabelAttributeC& noLabel() {
    static const ABL::LabelAttributeC label(StringC(), 10, -15, 10);
    return label;
}

ABL::LineAttributeC lineOf(int colour) {
    return ABL::LineAttributeC(0, -1, colour, 3);
}

bool samePoint(double x1, double y1, double x2, double y2) {
    // Each coordinate is tested on its own, not the distance: ends 5e-08 apart in x with equal y
    // are the same point, ends 2e-07 apart are not.
    return std::fabs(x1 - x2) <= c_dSamePoint && std::fabs(y1 - y2) <= c_dSamePoint;
}

// The same coordinates to the bit (a zero keeps its sign, a missing height is missing in both).
bool sameBits(const GMP::Point3DC& a, const GMP::Point3DC& b) {
    const double first[3] = {a.GetX(), a.GetY(), a.GetHeight()};
    const double second[3] = {b.GetX(), b.GetY(), b.GetHeight()};
    return std::memcmp(first, second, sizeof first) == 0;
}

// The geometry that stood at a layer position before the layer was cleared, where it is of the kind
// asked for and `same` finds it equal to the one to be drawn (geometries are values: the layer may
// share it again); otherwise the one `make` makes.
template <typename Same, typename Make>
GMP::Ptr<GMP::GeometryC> reused(const GMP::Ptr<GMP::GeometryC>* last, GMP::GeometryKind kind,
                                const Same& same, const Make& make) {
    using Made = std::remove_pointer_t<decltype(make())>;
    // The kind is tested before the cast, because the stored pointer knows only the base class;
    // `same` then sees exactly the type that `make` creates.
    if (last && *last && (*last)->GetKind() == kind && same(static_cast<const Made&>(**last))) {
        return *last;
    }
    return make();
}

} // namespace

int theoreticalObjectNumber(int index) {
    // The three number functions keep their objects apart as long as the index stays below 100000:
    // index 5 gives 100005, 200005 and 300005, while a theoretical index of 100000 would equal
    // measured index 0.
    return 100000 + index;
}

int measuredObjectNumber(int index) {
    return 200000 + index;
}

int polylineObjectNumber(int index) {
    return 300000 + index;
}

// The start values, cosine 1 and sine 0, leave points unturned until setTransverseSlope is called.
CMapDrawWrapper::CMapDrawWrapper()
    : m_rotation(0.0), m_cosRotation(1.0), m_sinRotation(0.0), m_pDialog(nullptr), m_thProfLayer(nullptr),
      m_measProfLayer(nullptr), m_cursorLayer(nullptr), m_pTextLine(nullptr) {}

CMapDrawWrapper::~CMapDrawWrapper() = default;

// Looks for the theoretical layer alone, since attachToDialog adds all three together. This lets
// it notice a dialog that no longer holds the layers although the pointer is the same.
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
    // A null dialog leaves the present attachment as it is, and a repeated call for a dialog that
    // still has the layers adds nothing twice.
    if (!dialog || (dialog == m_pDialog && holdsLayers(dialog))) {
        return;
    }
    m_pDialog = dialog;
    // The new layers start empty, so geometries remembered from earlier layers must not be matched
    // with their positions.
    m_lastTheoretical.clear();
    m_lastMeasured.clear();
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

// Only forgets the pointers and remembered geometries; no call goes to the dialog. Afterwards the
// draw methods report a missing layer, while the display calls do nothing.
void CMapDrawWrapper::detachFromDialog() {
    m_lastTheoretical.clear();
    m_lastMeasured.clear();
    m_pDialog = nullptr;
    m_thProfLayer = nullptr;
    m_measProfLayer = nullptr;
    m_cursorLayer = nullptr;
    m_pTextLine = nullptr;
}

void CMapDrawWrapper::setTransverseSlope(double slopePercent) {
    m_rotation = ORX::Calculations::Utilities::transSlopePercentClockwiseToRadAntiClockwise(slopePercent);
    // Made once here, not for each of the points drawn after every measurement.
    m_cosRotation = std::cos(m_rotation);
    m_sinRotation = std::sin(m_rotation);
}

void CMapDrawWrapper::setMapMode(bool isShaft) {
    if (m_pDialog) {
        m_pDialog->SetDisplayMode(isShaft ? 1 : 2);
    }
}

// None of the draw methods calls this or updateMapView; the caller decides when a set of changes
// is complete.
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
    clearKeeping(m_thProfLayer, m_lastTheoretical);
}

void CMapDrawWrapper::clearMeasuredLayer() {
    clearKeeping(m_measProfLayer, m_lastMeasured);
}

void CMapDrawWrapper::clearKeeping(ABL::GraphicsLayerC* layer, std::vector<GMP::Ptr<GMP::GeometryC>>& last) {
    if (!layer) {
        return;
    }
    // Only the last drawing is kept. Clearing twice without drawing in between leaves nothing to
    // reuse.
    last.clear();
    // Must run before the removal below, and in object order, because the place in this list is
    // what lastAtNext looks up.
    for (const ABL::MapObjectC& object : layer->GetObjects()) {
        last.push_back(object.geometry);
    }
    layer->RemoveAllGeometries();
}

const GMP::Ptr<GMP::GeometryC>* CMapDrawWrapper::lastAtNext(const ABL::GraphicsLayerC* layer) const {
    const std::vector<GMP::Ptr<GMP::GeometryC>>* last = layer == m_thProfLayer     ? &m_lastTheoretical
                                                        : layer == m_measProfLayer ? &m_lastMeasured
                                                                                   : nullptr;
    // The present object count is the position the next object will take, so this must be asked
    // before adding. With three remembered geometries, the first three additions find a candidate
    // and the fourth gets null. The cursor layer has no memory and gets null too.
    const std::size_t position = static_cast<std::size_t>(layer->GetObjectCount());
    return last && position < last->size() ? &(*last)[position] : nullptr;
}

void CMapDrawWrapper::setInfoText(const StringC& text) {
    // An empty text leaves the line shown before in place.
    if (text.IsEmpty() || !m_pTextLine) {
        return;
    }
    m_pTextLine->Clear();
    m_pTextLine->SetText(text);
}

// The number tells the draw methods apart in a report, from 1 for drawTheoreticalPoint to 10 for
// drawCursor; 9 belongs to the radius check in drawMeasuredDisk.
ABL::GraphicsLayerC* CMapDrawWrapper::layer(ABL::GraphicsLayerC* layer, const char* name, int line) const {
    if (!layer) {
        HAL_Assert(name, 0, 0, c_szSource, line);
    }
    return layer;
}

// A positive angle turns anticlockwise: with cosine 0 and sine 1 the point (1, 0) becomes (0, 1).
GMP::Point3DC CMapDrawWrapper::turned(double x, double y) const {
    // The turn about the height axis (Utilities::rotateAroundHeightZaxis), term for term.
    return GMP::Point3DC(x * m_cosRotation - y * m_sinRotation, y * m_cosRotation + x * m_sinRotation,
                         GMP::UNDEFINED_HEIGHT);
}

void CMapDrawWrapper::addPoint(ABL::GraphicsLayerC* layer, double x, double y, int symbol,
                               int objectNumber) const {
    // The comparison uses turned coordinates, so a changed slope makes the kept geometry differ
    // and a new one is made.
    const GMP::Point3DC point = turned(x, y);
    const auto same = [&](const GMP::Point3DC& last) { return sameBits(last, point); };
    const auto make = [&] { return new GMP::Point3DC(point); };
    // Only the geometry may be reused; symbol, label and object number are given afresh each time.
    layer->AddGeometry(reused(lastAtNext(layer), GMP::GeometryKind::Point, same, make),
                       ABL::PointAttributeC(symbol, 0), noLabel(), c_nKind, objectNumber);
}

void CMapDrawWrapper::addLine(ABL::GraphicsLayerC* layer, double x1, double y1, double x2, double y2,
                              int colour, int objectNumber) const {
    const GMP::Point3DC start = turned(x1, y1);
    const GMP::Point3DC end = turned(x2, y2);
    const auto same = [&](const GMP::LineC& last) {
        return sameBits(last.GetStart(), start) && sameBits(last.GetEnd(), end);
    };
    const auto make = [&] { return new GMP::LineC(start, end); };
    layer->AddGeometry(reused(lastAtNext(layer), GMP::GeometryKind::Line, same, make), lineOf(colour),
                       noLabel(), c_nKind, objectNumber);
}

void CMapDrawWrapper::addArc(ABL::GraphicsLayerC* layer, double x1, double y1, double x2, double y2,
                             double radius, bool clockwise, int colour, int objectNumber) const {
    const GMP::Point3DC start = turned(x1, y1);
    const GMP::Point3DC end = turned(x2, y2);
    // An arc keeps the radius it was given unless it had to raise it (with a trace), so an arc of the
    // same ends, radius and sense is the one that would be made.
    const auto same = [&](const GMP::CircularArcC& last) {
        const double lastRadius = last.GetRadius();
        // The sense is part of the test because the same ends and radius also fit an arc running
        // the other way.
        return sameBits(last.GetStart(), start) && sameBits(last.GetEnd(), end) &&
               std::memcmp(&radius, &lastRadius, sizeof radius) == 0 && last.IsClockwise() == clockwise;
    };
    const auto make = [&] { return new GMP::CircularArcC(start, end, radius, clockwise); };
    layer->AddGeometry(reused(lastAtNext(layer), GMP::GeometryKind::Arc, same, make), lineOf(colour),
                       noLabel(), c_nKind, objectNumber);
}

void CMapDrawWrapper::drawTheoreticalPoint() {
    if (ABL::GraphicsLayerC* target = layer(m_thProfLayer, "m_thProfLayer", 1)) {
        // The axis point is the origin of the profile coordinates, so the turn does not move it.
        addPoint(target, 0.0, 0.0, c_nSymbolAxisPoint, c_nAxisPointObject);
    }
}

void CMapDrawWrapper::drawTheoreticalLine(double x1, double y1, double x2, double y2, int index) {
    ABL::GraphicsLayerC* target = layer(m_thProfLayer, "m_thProfLayer", 2);
    // A line without length is left out, and its number stays unused, so the other elements keep
    // the numbers of their index.
    if (target && !samePoint(x1, y1, x2, y2)) {
        addLine(target, x1, y1, x2, y2, ABL::MAP_COLOR_THEORETICAL, theoreticalObjectNumber(index));
    }
}

void CMapDrawWrapper::drawTheoreticalArc(double x1, double y1, double x2, double y2, double radius,
                                         int index) {
    ABL::GraphicsLayerC* target = layer(m_thProfLayer, "m_thProfLayer", 3);
    if (target && !samePoint(x1, y1, x2, y2)) {
        // The sign of the radius carries the sense: 5.0 draws a clockwise arc of radius 5, -5.0 an
        // anticlockwise one of the same radius.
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
        // Takes its number from the same range as drawPolylinePoint; only the symbol differs.
        addPoint(target, x, y, c_nSymbolPlain, polylineObjectNumber(index));
    }
}

void CMapDrawWrapper::drawMeasuredPointMarked(double x, double y, int index, bool marked) {
    if (ABL::GraphicsLayerC* target = layer(m_measProfLayer, "m_measProfLayer", 7)) {
        addPoint(target, x, y, c_nSymbolMeasured, measuredObjectNumber(index));
        if (marked) {
            // The mark is an extra object and takes a position of its own. If it moves from point
            // 4 to point 5, point 5 changes from position 6 to 5, finds the old mark's coordinates
            // there and gets a new geometry.
            addPoint(target, x, y, c_nSymbolMark, c_nMarkObject);
        }
    }
}

void CMapDrawWrapper::drawMeasuredDisk(double x, double y, double radius, int index) {
    ABL::GraphicsLayerC* target = layer(m_measProfLayer, "m_measProfLayer", 8);
    if (!target) {
        return;
    }
    // Written as a negation so that a NaN radius is reported as well as zero or a negative one.
    if (!(radius > 0.0)) {
        HAL_Assert("diskRadius > 0.0", 0, 0, c_szSource, 9);
    }
    // Left, top, right and bottom of the circle, joined clockwise by quarter arcs.
    const double corners[4][2] = {{x - radius, y}, {x, y + radius}, {x + radius, y}, {x, y - radius}};
    // For centre (10, 5) and radius 2 the corners are (8, 5), (10, 7), (12, 5) and (10, 3); the
    // remainder by 4 joins the last one back to the first and closes the circle.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double* from = corners[quarter];
        const double* to = corners[(quarter + 1) % 4];
        // The arc numbers depend on the quarter alone, so every disk uses the same four; the index
        // goes into the centre point's number.
        addArc(target, from[0], from[1], to[0], to[1], radius, true, ABL::MAP_COLOR_DISK,
               c_nFirstDiskArcObject + quarter);
    }
    addPoint(target, x, y, c_nSymbolMeasured, measuredObjectNumber(index));
}

void CMapDrawWrapper::drawCursor(double x, double y) {
    if (ABL::GraphicsLayerC* target = layer(m_cursorLayer, "m_cursorLayer", 10)) {
        // Leaves one cursor at a time. The layer is emptied directly, without remembering, as its
        // single point is made anew on each call.
        target->RemoveAllGeometries();
        addPoint(target, x, y, c_nSymbolCursor, c_nCursorObject);
    }
}

} // namespace ORXApplications
