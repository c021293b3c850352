#pragma once

// The common base of the profile scan's measuring controllers (profiles with their parallel scans, and
// strings). It registers the platform's measurement-start controller as its guard controller, owns the
// measuring pages and shows them by index, stores every measured point in the job database with the
// profile-scan records, and takes the commands of its measurement panel.
//
// Pages: 0 the measurement panel, 2 the profile set-up, 3 the string set-up, 4 the parallel set-up, 5 the
// remark, 6 the single point (there is no page 1). A page is made on first use and registered with the
// platform; when it ends it is removed from the platform and forgotten. The profile set-up is made for the
// configured scan kind, the parallel set-up with the flags of the series it starts or changes.
//
// Numbering: every activation opens a new position (newPosition: the configured next position number,
// measurement 1, no point yet, the point and measurement caches emptied). A stored point raises the
// point number and is named "ZEP_<position>_<measurement>_<point>"; the first point of a position writes
// the position-info record, the first point of a measurement the measurement-info record, and every point
// its point record. A store that fails keeps the numbers as they were, so the next point that is stored
// takes the same name and writes the records the failed one would have written.
//
// Commands of the panel: 5003 (value 1 while the axis or map tab is shown) switches the computation of
// axis and profile results of each measured point; 5004 chooses the step width by a digit.

#include "ORX_MeasControllerBase.h"

#include "ObsSubject.h"

namespace GUI {
class BaseDialogC;
}

namespace ORXApplications {

class CQuilletDlgMeasPanelBase;
class CQuilletDlgRemark;
class CQuilletDlgSinglePoint;
class CQuilletMapDelegate;

struct TQuilletControllerId {
    enum Type { MeasController = 0 };
};

class CQuilletMeasController : public CMeasControllerBase {
public:
    enum Page {
        PageMeasPanel = 0,
        PageProfileSetup = 2,
        PageStringSetup = 3,
        PageParallelSetup = 4,
        PageRemark = 5,
        PageSinglePoint = 6
    };
    static constexpr int c_nCommandPageChanged = 5003;
    static constexpr int c_nCommandStepWidth = 5004;

    explicit CQuilletMeasController(CMainModel* pModel);
    ~CQuilletMeasController() override;

    // The single-point page closed; the base reports "false".
    virtual void onSinglePointResult(int result, bool measured, const StringC& remark);
    // The parallel set-up page closed; the base reports "false".
    virtual void onParallelSetupClosed(int result);
    // The panel chose a step width; nothing in the base.
    virtual void setStepWidthIndex(int index);
    // The function keys for the present state; the base reports "false".
    virtual void arrangeFunctionKeys();
    // The panel was (re)built: connect its map page. Nothing in the base.
    virtual void attachMap();
    // A set-up page was confirmed. Nothing in the base.
    virtual void onSetupChanged();
    // Makes the page on first use, registers it under its index (with the flag) and shows it; the panel
    // is rebuilt each time. Then the keys are arranged.
    virtual void showPage(int page, int flag = 0);

    void start() override;
    void OnActivate() override;
    bool usePositioningOption() override;
    bool useDistanceOption() override;
    // Stores the current measurement and its records; false when the survey model is missing, the
    // platform refuses the measurement, the point id is empty or the measurement results cannot be
    // stored. A failure of a result record is the job-database access's (traced there) and leaves true.
    bool Store() override;
    void OnMeasurementUpdate() override;
    void OnDialogResult(int page, int result) override;
    void OnClose(int result) override;

    // A new scan position.
    void newPosition();
    void onCommand(int command, int value);

    CQuilletDlgMeasPanelBase* getMeasPanel() const { return m_pDlgMeasPanel; }
    CQuilletDlgRemark* getRemarkPage() const { return m_pDlgRemark; }
    CQuilletDlgSinglePoint* getSinglePointPage() const { return m_pDlgSinglePoint; }
    CQuilletMapDelegate* getMapDelegate() const { return m_pMapDelegate; }
    bool isCalcPointResults() const { return m_bCalcPointResults; }
    bool isPointStored() const { return m_bPointStored; }

protected:
    // Switches the instrument's laser pointer on.
    static void switchLaserOn();
    // Refreshes the displayed dialog, when there is one.
    void refreshActiveDialog();
    // A set-up page (2, 3 or 4), made on first use.
    virtual GUI::BaseDialogC* newSetupPage(int page);

    CQuilletDlgMeasPanelBase* m_pDlgMeasPanel;
    GUI::BaseDialogC* m_pDlgProfileSetup;
    GUI::BaseDialogC* m_pDlgStringSetup;
    GUI::BaseDialogC* m_pDlgParallelSetup;
    CQuilletDlgRemark* m_pDlgRemark;
    CQuilletDlgSinglePoint* m_pDlgSinglePoint;
    OBS::ObserverC<CQuilletMeasController>* m_pCommandObserver;
    bool m_bCalcPointResults;
    bool m_bPointStored;
    bool m_bParallelStart;
    bool m_bParallelContinue;
    CQuilletMapDelegate* m_pMapDelegate;

private:
    // The page under its index, made and registered on first use; null when it cannot be made.
    GUI::BaseDialogC* pageFor(int page, int flag);
    void showMeasPanel();
    // The point id of the next point (the point number raised).
    void setNextPointId();
    // The records of the point just stored.
    void storeResults(const StringC& comment);
};

} // namespace ORXApplications
