/*
 * Turns the model's current point and point cache into drawing calls on an owned map wrapper. The
 * public operations share one pattern: return without a page, draw the profile valid at a
 * reference stationing, draw the measured layer, then refresh the wrapper and update the view.
 * Stationings and x values pass through the display conversions on their way to the screen, while
 * y values go out unchanged. The mode set by initMap decides what updateMeasuredPoint draws later.
 * showEvaluation draws the polyline and leaves the cursor and the final view update to
 * updateCursor.
 */
#include "ORX_QuilletMapDelegate.h"

#include "ORX_AppTexts.h"
#include "ORX_LabelProvider.h"
#include "ORX_MainModel.h"
#include "ORX_MapDlgBase.h"
#include "ORX_MapDrawWrapper.h"
#include "ORX_QuilletDirevalResult.h"
#include "ORX_QuilletModel.h"

#include "HalAssert.h"
#include "UtlTrace.h"

#include "ConstructionStage.h"
#include "ProjectHelper.h"
#include "TheoreticalProfile.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace ORXApplications {

using ORXApplicationsBusiness::ProjectHelper;

namespace {

const char* const c_szSource = "ORX_QuilletMapDelegate";
constexpr int c_nStringScan = 2;
// Values of the model's correction type: the first can mark a string point, the second draws it as
// a disk with the correction value as its size argument.
constexpr int c_nCorrectionMarked = 0;
constexpr int c_nCorrectionDisk = 1;

// Draws the elements of a profile in order, element i with the object number of i. A kind other than
// straight or arc throws "invalid theoretical profile element" at that element.
void drawElements(CMapDrawWrapper& wrapper, const ORXApplicationsBusiness::TheoreticalProfile& profile,
                  const ProjectHelper* project) {
    int index = 0;
    for (const auto& element : profile.elements()) {
        // The x values and the arc radius go through the same sign conversion, so an arc stays
        // consistent with its end points when the sign of x is turned. The y values are passed as
        // they are.
        const double x1 = displaySignSensitive(project, element->startX());
        const double x2 = displaySignSensitive(project, element->endX());
        switch (element->type()) {
            case ORXApplicationsBusiness::TheoreticalProfileElementStraight:
                wrapper.drawTheoreticalLine(x1, element->startY(), x2, element->endY(), index);
                break;
            case ORXApplicationsBusiness::TheoreticalProfileElementArc:
                wrapper.drawTheoreticalArc(x1, element->startY(), x2, element->endY(),
                                           displaySignSensitive(project, element->radius()), index);
                break;
            default:
                throw std::runtime_error("invalid theoretical profile element");
        }
        ++index;
    }
}

} // namespace

// Falls back to the given value instead of failing, so drawing code can call it without a check.
// The caller can't tell a converted value from an unconverted one.
double displayStationing(const ProjectHelper* project, double stationing) {
    if (!project || !project->projectIsSet()) {
        return stationing;
    }
    try {
        return project->tunnelmeterHelper().displayStngValue(stationing);
    } catch (const std::exception&) {
        return stationing;
    }
}

// Has the same fallback as displayStationing: a conversion that throws a standard exception yields
// the input value, too.
double displaySignSensitive(const ProjectHelper* project, double value) {
    if (!project || !project->projectIsSet()) {
        return value;
    }
    try {
        return project->tunnelmeterHelper().displaySignSensitiveValue(value);
    } catch (const std::exception&) {
        return value;
    }
}

// The wrapper exists from the start, before a page is known, so releaseMapDialog and getWrapper
// can use it at any time in the delegate's life.
CQuilletMapDelegate::CQuilletMapDelegate(CMainModel* pModel)
    : m_bDrawAll(false), m_nChosenIndex(0), m_bIntersectionMode(false), m_bShowFirstCrossing(true),
      m_pIntersectionResult(nullptr), m_pMainModel(pModel), m_pWrapper(new CMapDrawWrapper()),
      m_pMapDialog(nullptr) {}

// The wrapper is owned and goes here; the map page is not owned and is left alone.
CQuilletMapDelegate::~CQuilletMapDelegate() {
    delete m_pWrapper;
}

void CQuilletMapDelegate::setMapDialog(CMapDlgBase* dialog) {
    if (!dialog) {
        HAL_Assert("dialog", 0, 0, c_szSource, 1);
        releaseMapDialog();
        return;
    }
    m_pMapDialog = dialog;
    m_pWrapper->attachToDialog(dialog);
}

// Clearing the pointer turns the drawing operations off, and detaching makes the wrapper let go of
// the page as well. Both are needed, since the wrapper is attached to the page separately. It may
// be called when no page is held.
void CQuilletMapDelegate::releaseMapDialog() {
    m_pMapDialog = nullptr;
    m_pWrapper->detachFromDialog();
}

double CQuilletMapDelegate::displayX(double x) const {
    return displaySignSensitive(m_pMainModel->getProjectHelper(), x);
}

bool CQuilletMapDelegate::isMarkedStringPoint() const {
    const CQuilletModel* model = m_pMainModel->getQuilletModel();
    return model->getScanKind() == c_nStringScan && model->getCorrectionType() == c_nCorrectionMarked &&
           model->getCorrectionValue() != 0.0;
}

void CQuilletMapDelegate::initMap(bool drawAll) {
    // Stored before the page check, so the mode holds for later updates even if the page is
    // attached afterwards.
    m_bDrawAll = drawAll;
    if (!m_pMapDialog) {
        return;
    }
    // With both flags false, the current point alone is the reference, and a profile already drawn
    // stays if there is none for it.
    drawStationingFrame(false, false);
    showValues(false, 0.0, false, 0.0);
    const ProjectHelper* project = m_pMainModel->getProjectHelper();
    // The project is tested first, so the heading type is not asked for without one. The mode is
    // true for a shaft heading and false otherwise.
    m_pWrapper->setMapMode(project->projectIsSet() &&
                           project->currentHeadingType() == ORXApplicationsBusiness::HeadingTypeShaft);
    m_pWrapper->refresh();
    m_pWrapper->updateMapView();
}

void CQuilletMapDelegate::updateMeasuredPoint() {
    if (!m_pMapDialog) {
        return;
    }
    // Clearing is asked for here, so the profile of an earlier stationing does not remain behind a
    // new point that has no profile.
    drawStationingFrame(false, true);
    if (m_bDrawAll) {
        drawAllPoints();
    } else {
        drawCurrentPoint();
    }
    m_pWrapper->refresh();
    m_pWrapper->updateMapView();
}

void CQuilletMapDelegate::showEvaluation() {
    if (!m_pMapDialog) {
        return;
    }
    drawStationingFrame(true, false);
    const ProjectHelper* project = m_pMainModel->getProjectHelper();
    m_pWrapper->setMapMode(project->projectIsSet() &&
                           project->currentHeadingType() == ORXApplicationsBusiness::HeadingTypeShaft);
    // Reset before updateCursor at the end, which then picks the first cached point when
    // intersection mode is off.
    m_nChosenIndex = 0;
    drawPolyline();
    m_pWrapper->refresh();
    updateCursor();
}

// Chooses between a crossing and a cached point, writes its values to the text line and places the
// cursor. It also closes showEvaluation, which makes no view update of its own.
void CQuilletMapDelegate::updateCursor() {
    if (!m_pMapDialog) {
        return;
    }
    const ProjectHelper* project = m_pMainModel->getProjectHelper();
    // The mode alone is not enough: without a result, the cursor falls back to the chosen point.
    if (m_bIntersectionMode && m_pIntersectionResult) {
        const CQuilletDirevalResult& crossing = *m_pIntersectionResult;
        const double stationing = m_bShowFirstCrossing ? crossing.m_stationing1 : crossing.m_stationing2;
        const double x = m_bShowFirstCrossing ? crossing.m_x1 : crossing.m_x2;
        const double y = m_bShowFirstCrossing ? crossing.m_y1 : crossing.m_y2;
        // A crossing lies on the theoretical profile, so its distance is shown as a valid 0.0 and
        // not as "-.---".
        showValues(true, 0.0, true, displayStationing(project, stationing));
        m_pWrapper->drawCursor(displayX(x), y);
    } else {
        const CPointCache& cache = m_pMainModel->getQuilletModel()->getPointCache();
        // An index outside the cache gives null, and the text and the cursor then stay as they
        // were.
        const CTunnelPoint* point = m_nChosenIndex >= 0 && m_nChosenIndex < cache.getCount()
                                        ? cache.getTunnelPointAt(m_nChosenIndex)
                                        : nullptr;
        if (point && point->isAxisValid()) {
            showPointValues(*point);
            m_pWrapper->drawCursor(displayX(point->getAxisX()), point->getAxisY());
        }
    }
    m_pWrapper->updateMapView();
}

// Finds a reference point, then takes slope and profile from the construction stage at that
// point's stationing. A missing axis position, project or profile ends in the same empty pointer,
// which clearWithout then decides on.
void CQuilletMapDelegate::drawStationingFrame(bool fromCache, bool clearWithout) {
    const CQuilletModel* model = m_pMainModel->getQuilletModel();
    const ProjectHelper* project = m_pMainModel->getProjectHelper();
    // Held as a pointer so that the search below can switch to a cached point.
    const CTunnelPoint* reference = &model->getCurrentPoint();
    if (!reference->isAxisValid() && fromCache) {
        const CPointCache& cache = model->getPointCache();
        for (int i = 0; i < cache.getCount(); ++i) {
            if (cache.getTunnelPointAt(i)->isAxisValid()) {
                reference = cache.getTunnelPointAt(i);
                break;
            }
        }
    }
    boost::shared_ptr<ORXApplicationsBusiness::TheoreticalProfile> profile;
    if (reference->isAxisValid() && project->projectIsSet()) {
        const auto stage = project->currentConstructionStage();
        // Set before the profile is drawn. Without a usable reference this is skipped, and the
        // wrapper keeps the slope it had.
        m_pWrapper->setTransverseSlope(stage->transverseSlopeAtHeadingStationing(reference->getStationing()));
        profile = stage->theoreticalProfileAtHeadingStationing(reference->getStationing());
    }
    if (profile) {
        drawTheoreticalProfile(*profile);
    } else if (clearWithout) {
        m_pWrapper->clearTheoreticalLayer();
    }
}

// The profile is borrowed for the call; drawStationingFrame holds the shared pointer meanwhile.
// Clearing and the theoretical point come before the elements, so both are done even if an element
// throws.
void CQuilletMapDelegate::drawTheoreticalProfile(const ORXApplicationsBusiness::TheoreticalProfile& profile) {
    m_pWrapper->clearTheoreticalLayer();
    m_pWrapper->drawTheoreticalPoint();
    try {
        drawElements(*m_pWrapper, profile, m_pMainModel->getProjectHelper());
    } catch (const std::exception& error) {
        UTL_Trace(c_szSource, 2, 6, "ORXApplications::CQuilletMapDelegate::drawTheoreticalProfile: %s\n",
                  error.what());
    }
}

// Redraws the measured layer from the cache. With 5 points, indexes 0 to 3 are drawn plainly and
// 4, the latest, goes through the marked call and fills the text line. Points without axis values
// are skipped, and the others keep their cache index as object number.
void CQuilletMapDelegate::drawAllPoints() {
    m_pWrapper->clearMeasuredLayer();
    const CPointCache& cache = m_pMainModel->getQuilletModel()->getPointCache();
    const ProjectHelper* project = m_pMainModel->getProjectHelper();
    const int count = cache.getCount();
    for (int i = 0; i < count; ++i) {
        const CTunnelPoint& point = *cache.getTunnelPointAt(i);
        if (!point.isAxisValid()) {
            continue;
        }
        const double x = displaySignSensitive(project, point.getAxisX());
        if (i < count - 1) {
            m_pWrapper->drawMeasuredPoint(x, point.getAxisY(), i);
        } else {
            m_pWrapper->drawMeasuredPointMarked(x, point.getAxisY(), i, isMarkedStringPoint());
            showPointValues(point);
        }
    }
}

// Shows the latest point alone, numbered with the model's point number and not with a cache index.
void CQuilletMapDelegate::drawCurrentPoint() {
    const CQuilletModel* model = m_pMainModel->getQuilletModel();
    const CTunnelPoint& point = model->getCurrentPoint();
    if (!point.isAxisValid()) {
        // Without axis values the layer keeps its last drawing. The text is blanked just when the
        // profile values are missing as well.
        if (!point.isProfileValid()) {
            showValues(false, 0.0, false, 0.0);
        }
        return;
    }
    const double x = displayX(point.getAxisX());
    const double y = point.getAxisY();
    const int index = model->getPointNumber();
    showPointValues(point);
    m_pWrapper->clearMeasuredLayer();
    // A disk needs a correction above zero. With type 1 and value 0.0 the point is drawn through
    // the marked call, where isMarkedStringPoint is false because of the type.
    if (model->getScanKind() == c_nStringScan && model->getCorrectionType() == c_nCorrectionDisk &&
        model->getCorrectionValue() > 0.0) {
        m_pWrapper->drawMeasuredDisk(x, y, model->getCorrectionValue(), index);
    } else {
        m_pWrapper->drawMeasuredPointMarked(x, y, index, isMarkedStringPoint());
    }
}

// Joins neighbouring cache points. Segment i runs from point i to point i + 1 and needs axis
// values at both ends; an empty cache or a single point gives no segment.
void CQuilletMapDelegate::drawPolyline() {
    m_pWrapper->clearMeasuredLayer();
    const CPointCache& cache = m_pMainModel->getQuilletModel()->getPointCache();
    const int count = cache.getCount();
    for (int i = 0; i + 1 < count; ++i) {
        const CTunnelPoint* from = cache.getTunnelPointAt(i);
        const CTunnelPoint* to = cache.getTunnelPointAt(i + 1);
        if (!from || !to || !from->isAxisValid() || !to->isAxisValid()) {
            continue;
        }
        const double x1 = displayX(from->getAxisX());
        const double x2 = displayX(to->getAxisX());
        m_pWrapper->drawMeasuredSegment(x1, from->getAxisY(), x2, to->getAxisY(), i);
        m_pWrapper->drawPolylinePoint(x1, from->getAxisY(), i);
        // A segment draws its start point, so the final one must add its end. With 4 points,
        // segments 0 to 2 draw points 0 to 2, and i = 2 adds point 3.
        if (i + 2 == count) {
            m_pWrapper->drawPolylinePoint(x2, to->getAxisY(), i + 1);
        }
    }
}

// The stationing is passed as valid without a test, so callers must check isAxisValid first, as
// the three here do.
void CQuilletMapDelegate::showPointValues(const CTunnelPoint& point) {
    showValues(point.isProfileValid(), point.getProfileDistance(), true,
               displayStationing(m_pMainModel->getProjectHelper(), point.getStationing()));
}

// Numbers are ignored when their flag is false, so callers pass 0.0 there. The distance is written
// first although its label is fetched second.
void CQuilletMapDelegate::showValues(bool distanceValid, double distance, bool stationingValid,
                                     double stationing) {
    const CLabelProvider* labels = m_pMainModel->getLabelProvider();
    const StringC none(L"-.---");
    const StringC distanceText = distanceValid ? formatDisplayValue(distance, 0) : none;
    const StringC stationingText = stationingValid ? formatDisplayValue(stationing, 0) : none;
    // "label: value | label: value", joined directly: the line is set after every measured point. The
    // labels are fetched in the order the journal shows: the stationing's first.
    const StringC stationingLabel = labels->stationingLabel();
    std::wstring line = labels->profileDistanceLabel().Data();
    line += L": ";
    line += distanceText.Data();
    line += L" | ";
    line += stationingLabel.Data();
    line += L": ";
    line += stationingText.Data();
    m_pWrapper->setInfoText(StringC(line));
}

} // namespace ORXApplications
