#pragma once

// What the setting-out tests share: the geometry of the fixture project's stage CS2 and a main model of
// their own with that stage current.
//
// Stage CS2 stands always vertical and has no transverse slope. On the first 70 m of the tube's axis,
// which runs straight north from (2000, 5000) rising 1 % from height 400, a point at stationing s with
// axis X x (to the right, east here) and axis Y y (up) lies at east 2000 + x, north 5000 + s and height
// 400 + 0.01 s + y; the tests make their points and expectations from that.

#include "KitTestSupport.h"

#include "ORX_MainModel.h"
#include "ORX_SetoutModel.h"

#include "ProjectHelper.h"
#include "ProjectPersistencyHelper.h"
#include "ZCoordinate.h"

#include <memory>

namespace setout_test {

inline zeplib::CZ3DCoordinate onStage2(double stationing, double x, double y) {
    return zeplib::CZ3DCoordinate(2000.0 + x, 5000.0 + stationing, 400.0 + 0.01 * stationing + y);
}

// A main model not started as an application (its setting-out log keeps the tag "UNKNOWN"), with the
// fixture project on stage CS2 and setting-out as the current application, so its labels follow the stage.
class StageModelTest : public app_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        m_model = std::make_unique<ORXApplications::CMainModel>();
        m_model->setCurrentApplication(2);
        useStage(L"CS2");
    }
    void TearDown() override {
        m_model.reset();
        KitTest::TearDown();
    }
    void useStage(const wchar_t* stage) {
        m_model->setProject(ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Tunnel.qv7mm"));
        m_model->getProjectHelper()->setCurrentConstructionStageById(stage);
        m_model->updateLabelProvider();
    }
    ORXApplications::CMainModel& model() { return *m_model; }
    ORXApplications::CSetoutModel& setout() { return *m_model->getSetoutModel(); }

private:
    std::unique_ptr<ORXApplications::CMainModel> m_model;
};

} // namespace setout_test
