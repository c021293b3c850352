#pragma once

// Feeds a map page of the profile scan through its own draw wrapper: the theoretical profile valid at
// the current stationing, tilted by the transverse slope there, the measured points (all of the point
// cache, or only the last measured one) or the measured polyline of the evaluation, the cursor on the
// chosen point or on a crossing with the theoretical profile, and the line below the map,
// "<profile distance label>: <value> | <stationing label>: <value>" ("-.---" for a value it has not).
//
// The current stationing is that of the profile-scan model's last measured point; the evaluation, when
// that point has no axis values, takes the first point of the point cache that has them. A theoretical
// profile element of a kind other than straight or arc ends the drawing of the profile there (the
// elements before it stay), traced.
//
// Without a map page (none given yet, or released before its panel deleted it) the drawing operations
// do nothing.

namespace ORXApplicationsBusiness {
class ProjectHelper;
class TheoreticalProfile;
} // namespace ORXApplicationsBusiness

namespace ORXApplications {

class CMainModel;
class CMapDlgBase;
class CMapDrawWrapper;
class CQuilletDirevalResult;
class CTunnelPoint;

// The stationing as the current stationing mode shows it; unchanged without a project or when it cannot
// be converted.
double displayStationing(const ORXApplicationsBusiness::ProjectHelper* project, double stationing);
// A value whose sign follows the counting direction, as shown; unchanged without a project.
double displaySignSensitive(const ORXApplicationsBusiness::ProjectHelper* project, double value);

class CQuilletMapDelegate {
public:
    explicit CQuilletMapDelegate(CMainModel* pModel);
    CQuilletMapDelegate(const CQuilletMapDelegate&) = delete;
    CQuilletMapDelegate& operator=(const CQuilletMapDelegate&) = delete;
    ~CQuilletMapDelegate();

    // Attaches the wrapper to the page. A null page is reported ("dialog") and releases the one held.
    void setMapDialog(CMapDlgBase* dialog);
    CMapDlgBase* getMapDialog() const { return m_pMapDialog; }
    // Forgets the map page and its layers, before the page is deleted; later drawing does nothing.
    void releaseMapDialog();

    // The measuring controllers: set up the map page (all points of the cache, or only the current one).
    void initMap(bool drawAll);
    // The measuring controllers, after each stored point.
    void updateMeasuredPoint();
    // The evaluation: theoretical profile, measured polyline and cursor; the chosen index becomes 0.
    void showEvaluation();
    // The cursor and the text line on the chosen point, or in intersection mode on the crossing shown.
    void updateCursor();

    void setChosenIndex(int index) { m_nChosenIndex = index; }
    int getChosenIndex() const { return m_nChosenIndex; }
    void setIntersectionMode(bool on) { m_bIntersectionMode = on; }
    // Not owned; it must live while intersection mode uses it.
    void setIntersectionResult(const CQuilletDirevalResult* result) { m_pIntersectionResult = result; }
    void clearIntersectionResult() { m_pIntersectionResult = nullptr; }
    // Which crossing the cursor and the text show: 1 when set, else 2.
    void setShowFirstCrossing(bool first) { m_bShowFirstCrossing = first; }

    CMapDrawWrapper& getWrapper() const { return *m_pWrapper; }

private:
    // Tilt and theoretical profile at the stationing of the reference point: the last measured point,
    // or with `fromCache` the first point of the point cache with axis values when that one has none.
    // With `clearWithout` the theoretical layer is emptied when there is no stationing or no profile.
    void drawStationingFrame(bool fromCache, bool clearWithout);
    void drawTheoreticalProfile(const ORXApplicationsBusiness::TheoreticalProfile& profile);
    void drawAllPoints();
    void drawCurrentPoint();
    void drawPolyline();
    // The text line; a flag false writes its value as "-.---".
    void showValues(bool distanceValid, double distance, bool stationingValid, double stationing);
    // The text line of a measured point: its profile distance (when it has one) and display stationing.
    void showPointValues(const CTunnelPoint& point);
    // A string point with correction type 0 and a correction value is marked.
    bool isMarkedStringPoint() const;
    double displayX(double x) const;

    bool m_bDrawAll;
    int m_nChosenIndex;
    bool m_bIntersectionMode;
    bool m_bShowFirstCrossing;
    const CQuilletDirevalResult* m_pIntersectionResult;
    CMainModel* m_pMainModel;
    CMapDrawWrapper* m_pWrapper;
    CMapDlgBase* m_pMapDialog;
};

} // namespace ORXApplications
