// The measurement configuration, the laser pointer, the capability query and the instrument information.

#include "InstrumentFixture.h"
#include "TpiFacade.h"

using namespace tps_test;

namespace {

// Checks the settings and state that callers read from the instrument through TPI. A MeasConfigC
// is a working copy: Get fills it from the instrument, the setters change only the copy, and
// Activate hands it over, so the tests read results back through a second object. Hooks make
// single steps fail, and the laser and information tests read the journal and platform.json.
class MeasConfigTest : public InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        SIM::Scene scene = wallScene();
        // EDM type first, then mode: reflectorless with mode 3 is refused, while the same mode
        // stays open to prisms.
        scene.refusedEdmModes = {{3, 3}};
        setScene(scene);
    }
};

TEST_F(MeasConfigTest, ActivatedConfigurationIsWhatTheNextGetReads) {
    TPI::MeasConfigC config;
    ASSERT_TRUE(config.Get());
    EXPECT_TRUE(config.SetSwitch(false));
    EXPECT_TRUE(config.SetEdmType(3));
    EXPECT_TRUE(config.SetEdmMode(1));
    EXPECT_TRUE(config.SetThirdValue(0));
    EXPECT_TRUE(config.SetFifthValue(7));
    EXPECT_TRUE(config.SetReflectorHeight(1.25f, 2));
    EXPECT_TRUE(config.SetReflector(StringC(L"Tape")));
    TPI::MeasConfigC untouched;
    untouched.Get();
    EXPECT_EQ(untouched.GetEdmType(), TPI::EDM_TYPE_PRISM)
        << "nothing reaches the instrument before Activate";
    ASSERT_TRUE(config.Activate());

    TPI::MeasConfigC read;
    ASSERT_TRUE(read.Get());
    // The starting values differ from the expected 3, 1 and 0, so an output that is never written
    // fails the comparison.
    int type = 0;
    int mode = 0;
    int third = -1;
    read.GetFieldValues(type, mode, third);
    EXPECT_EQ(std::make_tuple(type, mode, third), std::make_tuple(3, 1, 0));
    EXPECT_FALSE(read.GetSwitch());
    EXPECT_EQ(read.GetFifthValue(), 7);
    EXPECT_FLOAT_EQ(read.GetReflectorHeight(), 1.25f);
    EXPECT_EQ(read.GetReflectorHeightMode(), 2);
    EXPECT_EQ(read.GetReflector().StdString(), L"Tape");
    TPI::MeasConfigC copy = read; // the measuring base keeps a copy
    EXPECT_EQ(copy.GetReflector().StdString(), L"Tape");
}

TEST_F(MeasConfigTest, RefusalsAndHooksAreVisibleToTheCaller) {
    TPI::MeasConfigC config;
    config.Get();
    // The type has to be set before the mode, because the mode is judged against the type the copy
    // holds at that moment.
    config.SetEdmType(3);
    EXPECT_FALSE(config.SetEdmMode(3)) << "the pair (3, 3) is refused";
    // A refused setter leaves the old value in place, so the caller can go on with another mode.
    EXPECT_EQ(config.GetEdmMode(), 2);
    EXPECT_TRUE(config.SetEdmMode(4)) << "the replacement the measuring base tries";
    config.SetEdmType(2);
    EXPECT_TRUE(config.SetEdmMode(3)) << "with a prism mode 3 is fine";

    SIM::Hooks::failConfigGet(true);
    TPI::MeasConfigC failed;
    // Set before the failing Get to show that a failed read does not overwrite what the copy
    // holds.
    failed.SetReflector(StringC(L"Kept"));
    EXPECT_FALSE(failed.Get());
    EXPECT_EQ(failed.GetReflector().StdString(), L"Kept");
    SIM::Hooks::failConfigGet(false);
    SIM::Hooks::failConfigActivate(true);
    config.SetReflector(StringC(L"Lost"));
    EXPECT_FALSE(config.Activate());
    // Read through a fresh object, since config itself still holds the name that never reached the
    // instrument.
    TPI::MeasConfigC now;
    now.Get();
    EXPECT_NE(now.GetReflector().StdString(), L"Lost");

    SIM::Hooks::removeReflectorless(true);
    // Capability 4 follows the reflectorless EDM: without it the type is refused as well, and it
    // returns with the hook.
    EXPECT_FALSE(TPI::HasCapability(4));
    EXPECT_FALSE(now.SetEdmType(3));
    SIM::Hooks::removeReflectorless(false);
    EXPECT_TRUE(TPI::HasCapability(4));
    EXPECT_FALSE(TPI::HasCapability(5));
}

TEST_F(MeasConfigTest, LaserPointerChangesAreJournalledWithTheirTime) {
    EXPECT_FALSE(TPI::LaserPointer::IsOn());
    TPI::LaserPointer::SwitchOn();
    driver().advance(200);
    TPI::LaserPointer::SwitchOff();
    // Switching off twice separates the two records: the instrument lists real changes only, so
    // two in all, while the journal lists both SwitchOff calls.
    TPI::LaserPointer::SwitchOff();
    EXPECT_FALSE(TPI::LaserPointer::IsOn());
    const std::vector<SIM::LaserChange> changes = SIM::Instrument::laserChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].timeMs - changes[0].timeMs, 200);
    const auto switched = PLT::Journal::calls("LaserPointer::SwitchOff");
    ASSERT_EQ(switched.size(), 2u);
    EXPECT_EQ(switched[0].timeMs, 200);
}

TEST_F(MeasConfigTest, InstrumentInformationComesFromPlatformJson) {
    EXPECT_EQ(TPI::GetInstrumentInfo().GetNumberText().StdString(), L"0");
    writeConfig(R"({"instrument": {"numberText": "1234567", "version": {"major": 3, "minor": 20}}})");
    // The information is asked for again without restarting the instrument, and the new file
    // already counts. The first call, before the file is written, shows the default number.
    const TPI::InstrumentInfoC info = TPI::GetInstrumentInfo();
    EXPECT_EQ(info.GetNumberText().StdString(), L"1234567");
    EXPECT_EQ(info.GetVersion().GetMajor(), 3);
    EXPECT_EQ(info.GetVersion().GetMinor(), 20);
}

} // namespace
