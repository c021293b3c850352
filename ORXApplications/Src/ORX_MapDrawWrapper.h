#pragma once

// Drawing of a profile-scan cross-section on one map dialog: three graphics layers (1 the theoretical
// profile and the axis point, 2 the measured points, segments and disks, 3 the cursor), the point
// symbols and line colours of each kind, and the text line below the map. Every drawn point is turned
// about the axis by the rotation of the transverse slope first.
//
// Coordinates are cross-section plane coordinates in metres: x to the right, y up, the axis at the
// origin. Object numbers tell the kinds apart: 100 the axis point, 101 the cursor, 102 the mark of a
// marked point, 201 to 204 the quarter arcs of a disk, 100000 + i theoretical element i, 200000 + i
// measured point i (marked or a disk centre) and the segment from point i to i + 1, 300000 + i measured
// point i drawn plainly and vertex i of the measured polyline.
//
// The layers and the text line belong to the map dialog once added; the wrapper deletes none of them. Before
// it is attached (and after it is detached) every drawing reports its layer's member name through the
// assertion routine and draws nothing.

#include "GmpGeometry.h"
#include "HalString.h"

#include <vector>

namespace ABL {
class GraphicsLayerC;
class MapDialogC;
} // namespace ABL
namespace GUI {
class EditStringCtrlC;
}

namespace ORXApplications {

int theoreticalObjectNumber(int index);
int measuredObjectNumber(int index);
int polylineObjectNumber(int index);

class CMapDrawWrapper {
public:
    static constexpr int c_nAxisPointObject = 100;
    static constexpr int c_nCursorObject = 101;
    static constexpr int c_nMarkObject = 102;
    static constexpr int c_nFirstDiskArcObject = 201;

    CMapDrawWrapper();
    CMapDrawWrapper(const CMapDrawWrapper&) = delete;
    CMapDrawWrapper& operator=(const CMapDrawWrapper&) = delete;
    virtual ~CMapDrawWrapper();

    // Creates the three layers and the text line on the dialog (layers added in the order 2, 1, 3).
    // Attaching again to the dialog that holds this wrapper's layers changes nothing.
    void attachToDialog(ABL::MapDialogC* dialog);
    // Forgets the dialog, its layers and its text line (the dialog deletes them with itself).
    void detachFromDialog();
    ABL::MapDialogC* getDialog() const { return m_pDialog; }

    // Rotation = −atan(slope / 100): a clockwise slope in percent turns the drawing clockwise.
    void setTransverseSlope(double slopePercent);
    double getRotation() const { return m_rotation; }
    void setMapMode(bool isShaft);
    void refresh();
    void updateMapView();
    void clearTheoreticalLayer();
    void clearMeasuredLayer();
    // A text without characters changes nothing.
    void setInfoText(const StringC& text);

    void drawTheoreticalPoint();
    void drawTheoreticalLine(double x1, double y1, double x2, double y2, int index);
    // Radius |radius|, clockwise for a positive radius.
    void drawTheoreticalArc(double x1, double y1, double x2, double y2, double radius, int index);
    void drawMeasuredSegment(double x1, double y1, double x2, double y2, int index);
    void drawPolylinePoint(double x, double y, int index);
    void drawMeasuredPoint(double x, double y, int index);
    void drawMeasuredPointMarked(double x, double y, int index, bool marked);
    void drawMeasuredDisk(double x, double y, double radius, int index);
    void drawCursor(double x, double y);

    ABL::GraphicsLayerC* getTheoreticalLayer() const { return m_thProfLayer; }
    ABL::GraphicsLayerC* getMeasuredLayer() const { return m_measProfLayer; }
    ABL::GraphicsLayerC* getCursorLayer() const { return m_cursorLayer; }
    GUI::EditStringCtrlC* getTextLine() const { return m_pTextLine; }

private:
    // Whether the dialog holds this wrapper's layers.
    bool holdsLayers(const ABL::MapDialogC* dialog) const;
    // The layer, or null after reporting its member name.
    ABL::GraphicsLayerC* layer(ABL::GraphicsLayerC* layer, const char* name, int line) const;
    // A point of the plane turned by the rotation, as a map point without height.
    GMP::Point3DC turned(double x, double y) const;
    // Clears the layer, keeping its geometries in their order until it is cleared again.
    void clearKeeping(ABL::GraphicsLayerC* layer, std::vector<GMP::Ptr<GMP::GeometryC>>& last);
    // The kept geometry at the position the layer's next object takes, or null. The profile and the
    // measured points are drawn anew after every measured point, all but the newest where they were:
    // an object drawn where one just like it stood takes over its geometry.
    const GMP::Ptr<GMP::GeometryC>* lastAtNext(const ABL::GraphicsLayerC* layer) const;
    void addPoint(ABL::GraphicsLayerC* layer, double x, double y, int symbol, int objectNumber) const;
    void addLine(ABL::GraphicsLayerC* layer, double x1, double y1, double x2, double y2, int colour,
                 int objectNumber) const;
    void addArc(ABL::GraphicsLayerC* layer, double x1, double y1, double x2, double y2, double radius,
                bool clockwise, int colour, int objectNumber) const;

    double m_rotation;
    double m_cosRotation;
    double m_sinRotation;
    ABL::MapDialogC* m_pDialog;
    ABL::GraphicsLayerC* m_thProfLayer;
    ABL::GraphicsLayerC* m_measProfLayer;
    ABL::GraphicsLayerC* m_cursorLayer;
    GUI::EditStringCtrlC* m_pTextLine;
    // The geometries of the theoretical and the measured layer before each was last cleared.
    std::vector<GMP::Ptr<GMP::GeometryC>> m_lastTheoretical;
    std::vector<GMP::Ptr<GMP::GeometryC>> m_lastMeasured;
};

} // namespace ORXApplications
