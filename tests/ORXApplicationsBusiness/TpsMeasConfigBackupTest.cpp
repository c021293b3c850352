// The measurement-configuration backup on the simulated instrument: what it reads and writes back, in
// which order (journal), and how it reports an instrument that refuses.

#include "TpsMeasConfigBackup.h"
#include "PlatformTest.h"

#include <HalAssert.h>
#include <PltJournal.h>
#include <SimInstrument.h>
#include <TpiFacade.h>
#include <TpiMeasConfig.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ORXApplicationsBusiness::TpsMeasConfigBackup;

// The settings the tests put on the instrument and expect back.
struct Settings {
    bool on;
    int edmType;
    int edmMode;
    int third;
    int fifth;
    float height;
    int heightMode;
    std::wstring reflector;
};

// Each field differs from its counterpart in the other constant (edmType 3 against 2, fifth 7
// against 9), so a setting that a restore left out would still show the application's value. The
// height 1.25 has an exact binary form, which allows comparison with == and a journal text of
// exactly "1.25".
const Settings kUsers{false, 3, 1, 0, 7, 1.25f, 2, L"Rerez Mini Prism"};
const Settings kApplications{true, 2, 3, 4, 9, 0.0f, 1, L"Tape"};

// An ASSERT in this void helper ends only the helper, not the calling test. The EDM type goes in
// before the mode because the fixture's scene refuses mode 1 together with type 2: coming from the
// application's settings, the user's mode would be refused until type 3 is set.
void activate(const Settings& s) {
    TPI::MeasConfigC config;
    ASSERT_TRUE(config.Get());
    config.SetSwitch(s.on);
    ASSERT_TRUE(config.SetEdmType(s.edmType));
    ASSERT_TRUE(config.SetEdmMode(s.edmMode));
    config.SetThirdValue(s.third);
    config.SetFifthValue(s.fifth);
    config.SetReflectorHeight(s.height, s.heightMode);
    config.SetReflector(StringC(s.reflector));
    ASSERT_TRUE(config.Activate());
}

// Reads through a fresh configuration object, so the values compared come from the instrument and
// not from an object that a test or the backup filled. The Get() made here enters the journal too,
// so call lists have to be taken before this helper runs.
void expectOnInstrument(const Settings& s) {
    TPI::MeasConfigC config;
    ASSERT_TRUE(config.Get());
    const TPI::MeasConfigC::Values& v = config.values();
    EXPECT_EQ(v.on, s.on);
    EXPECT_EQ(v.edmType, s.edmType);
    EXPECT_EQ(v.edmMode, s.edmMode);
    EXPECT_EQ(v.thirdValue, s.third);
    EXPECT_EQ(v.fifthValue, s.fifth);
    EXPECT_EQ(v.reflectorHeight, s.height);
    EXPECT_EQ(v.reflectorHeightMode, s.heightMode);
    EXPECT_EQ(v.reflector, s.reflector);
}

void setLaser(bool on) {
    if (on) {
        TPI::LaserPointer::SwitchOn();
    } else {
        TPI::LaserPointer::SwitchOff();
    }
}

// The pattern picks the journal entries of the two TPI classes, and the mark cuts off whatever was
// logged before it.
std::vector<std::string> tpiCallsSince(std::uint64_t mark) {
    return PLT::Journal::sequence("MeasConfigC|LaserPointer", mark);
}

class TpsMeasConfigBackupTest : public PLT::test::PlatformTest {
protected:
    void SetUp() override {
        PLT::test::PlatformTest::SetUp();
        // The instrument refuses the user's EDM mode with the application's EDM type, so that the
        // mode is accepted only when the type is written back first.
        SIM::Scene scene;
        // The pair is {type, mode}, here {2, 1}. Neither constant contains that pair itself; it
        // arises only halfway through a switch, when the user's mode is written over the
        // application's type.
        scene.refusedEdmModes = {{kApplications.edmType, kUsers.edmMode}};
        SIM::Instrument::setScene(scene);
        // Done last, so that reports raised during the set-up are not counted by tests that expect
        // an exact number.
        PLT::Assertions::clear();
    }
};

TEST_F(TpsMeasConfigBackupTest, RestoreGivesBackEverySettingAndTheLaserInTheSetOrder) {
    // Both laser states run, since a restore that could only switch on, or only switch off, would
    // pass one of them.
    for (const bool laser : {true, false}) {
        SCOPED_TRACE(laser ? "laser on" : "laser off");
        activate(kUsers);
        setLaser(laser);
        // Taken after the settings and the laser are in place, so their own setter calls stay out
        // of the expected list.
        const std::uint64_t backupMark = PLT::Journal::mark();
        // The pointer returned by backup() is owned by the caller, hence the unique_ptr.
        const std::unique_ptr<TpsMeasConfigBackup> backup(TpsMeasConfigBackup::backup());
        ASSERT_TRUE(backup);
        EXPECT_EQ(tpiCallsSince(backupMark),
                  (std::vector<std::string>{
                      "MeasConfigC::Get()", "MeasConfigC::GetReflector()", "LaserPointer::IsOn()",
                      "MeasConfigC::GetSwitch()", "MeasConfigC::GetEdmType()", "MeasConfigC::GetEdmMode()",
                      "MeasConfigC::GetThirdValue()", "MeasConfigC::GetFifthValue()",
                      "MeasConfigC::GetReflectorHeightMode()", "MeasConfigC::GetReflectorHeight()"}));

        // The application changes everything, the laser the other way.
        activate(kApplications);
        setLaser(!laser);

        const std::uint64_t restoreMark = PLT::Journal::mark();
        backup->restore();
        // Fetched before the two checks below, whose Get() and IsOn() calls would otherwise be
        // appended to the list.
        const std::vector<std::string> restoreCalls = tpiCallsSince(restoreMark);
        expectOnInstrument(kUsers);
        EXPECT_EQ(TPI::LaserPointer::IsOn(), laser);
        // Type 3 precedes mode 1, as the scene demands. The laser call stands between the last
        // setter and Activate, so it takes effect whether or not the activation succeeds.
        EXPECT_EQ(restoreCalls,
                  (std::vector<std::string>{
                      "MeasConfigC::Get()", "MeasConfigC::SetSwitch(false)", "MeasConfigC::SetEdmType(3)",
                      "MeasConfigC::SetEdmMode(1)", "MeasConfigC::SetThirdValue(0)",
                      "MeasConfigC::SetFifthValue(7)", "MeasConfigC::SetReflectorHeight(1.25, 2)",
                      "MeasConfigC::SetReflector(\"Rerez Mini Prism\")",
                      laser ? "LaserPointer::SwitchOn()" : "LaserPointer::SwitchOff()",
                      "MeasConfigC::Activate(false, 3, 1, 0, 7, 1.25, 2, \"Rerez Mini Prism\")"}));
        EXPECT_EQ(PLT::Assertions::count(), 0u);
    }
}

TEST_F(TpsMeasConfigBackupTest, FailingGetStillGivesABackupAndIsReported) {
    activate(kUsers);
    SIM::Hooks::failConfigGet(true);
    const std::unique_ptr<TpsMeasConfigBackup> backup(TpsMeasConfigBackup::backup());
    // Switched off again at once, because expectOnInstrument needs a working Get() later in the
    // test.
    SIM::Hooks::failConfigGet(false);
    ASSERT_TRUE(backup) << "a snapshot of what a fresh configuration object holds";
    std::vector<PLT::AssertionRecord> reports = PLT::Assertions::all();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].expression, "oConfig.Get()");
    EXPECT_EQ(reports[0].source, "TpsMeasConfigBackup");
    EXPECT_EQ(reports[0].line, 23);
    EXPECT_EQ(std::make_pair(reports[0].a, reports[0].b), std::make_pair(0, 0));

    // Restoring that snapshot writes the factory settings, since that is what it holds.
    backup->restore();
    // A default-constructed Values serves as the reference for what a configuration object holds
    // when nothing was fetched into it.
    const TPI::MeasConfigC::Values factory;
    expectOnInstrument({factory.on, factory.edmType, factory.edmMode, factory.thirdValue, factory.fifthValue,
                        factory.reflectorHeight, factory.reflectorHeightMode, factory.reflector});

    // A restore whose fetch fails reports it and still writes and activates the snapshot.
    PLT::Assertions::clear();
    activate(kApplications);
    // The lambda puts the user's settings on the instrument first and then takes the snapshot,
    // this time with a working fetch.
    const std::unique_ptr<TpsMeasConfigBackup> users([] {
        activate(kUsers);
        return TpsMeasConfigBackup::backup();
    }());
    // Without this the instrument would already hold the expected values and the restore would
    // prove nothing.
    activate(kApplications);
    SIM::Hooks::failConfigGet(true);
    users->restore();
    SIM::Hooks::failConfigGet(false);
    reports = PLT::Assertions::all();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].expression, "oConfig.Get()");
    EXPECT_EQ(reports[0].line, 41);
    // The fetch failed, yet no factory value remains, because the restore overwrites every field
    // of the configuration before it activates.
    expectOnInstrument(kUsers);
}

TEST_F(TpsMeasConfigBackupTest, FailingActivateIsReportedAndLeavesTheInstrumentUnchanged) {
    activate(kUsers);
    // The laser is on in the snapshot and off before the restore, so finding it on at the end can
    // only come from the restore.
    TPI::LaserPointer::SwitchOn();
    const std::unique_ptr<TpsMeasConfigBackup> backup(TpsMeasConfigBackup::backup());
    activate(kApplications);
    TPI::LaserPointer::SwitchOff();
    SIM::Hooks::failConfigActivate(true);
    backup->restore();
    SIM::Hooks::failConfigActivate(false);
    const std::vector<PLT::AssertionRecord> reports = PLT::Assertions::all();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].expression, "oConfig.Activate()");
    EXPECT_EQ(reports[0].source, "TpsMeasConfigBackup");
    EXPECT_EQ(reports[0].line, 59);
    // The setters work on the configuration object alone; with Activate refused, nothing of the
    // snapshot reaches the instrument.
    expectOnInstrument(kApplications);
    EXPECT_TRUE(TPI::LaserPointer::IsOn()) << "the laser is switched before the activation";
}

} // namespace
