// The setting-out model: its records through the platform's settings archive (round trips, records of
// older versions, damaged records) and its two logs. Stored archives are written item by item as the
// stored layout has them, and read back the same way, so the layout is checked independently of the
// records' own code.

#include "AppTestSupport.h"

#include "ORX_MainModel.h"
#include "ORX_QuilletModel.h"
#include "ORX_SetoutModel.h"

#include "CSetoutJobConfig.h"
#include "CpiConfigSetArchive.h"

#include <gmock/gmock.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace app_test {
namespace {

using ORXApplications::CMainModel;
using ORXApplications::CSetoutModel;
using ORXApplications::CSetoutModelData;
using ORXApplicationsBusiness::CSetoutJobConfig;
using namespace ORXApplicationsData;
using Archive = CPI::ConfigSetArchiveC;

// ---- stored records, written as the layout says ----

struct StoredVersions {
    // The defaults are the current versions, so a case spells out only the set it stores: {3, 6,
    // 3} is a data record of version 3 holding a configuration of version 6 and job data of
    // version 3.
    int data = 4;
    int configuration = 6;
    int jobData = 3;
};

// A point has no version or count of its own in the layout. It is three double items in a row,
// which the walk below simply adds to its count of doubles.
void coordinate(Archive& a, double e, double n, double h) {
    a.WriteDouble(e);
    a.WriteDouble(n);
    a.WriteDouble(h);
}

// Configuration: flags and values A to M hold 1 to 13 (flags true, except F false), then N 15, stationing
// mode 1, positioning mode 2, each only as far as the version reaches.
void storedConfiguration(Archive& a, int version) {
    // The version comes first because it alone tells a reader how far the record goes. The blocks
    // that follow are cumulative: version 5 writes the blocks 1 to 5, thirteen values from A to M,
    // and ends there.
    a.WriteInt(version);
    if (version >= 1) {
        a.WriteBool(true);
        a.WriteInt(2);
        a.WriteBool(true);
        a.WriteBool(true);
        a.WriteBool(true);
        a.WriteBool(false);
        a.WriteShort(7);
        a.WriteBool(true);
    }
    if (version >= 2) {
        a.WriteShort(10);
        a.WriteShort(11);
    }
    // K (version 3) and L (version 4) are stored as false and M (version 5) as true. The case of
    // configuration version 5 below expects just these values, so a change here must be made there
    // too.
    if (version >= 3) {
        a.WriteBool(false);
    }
    if (version >= 4) {
        a.WriteBool(false);
    }
    if (version >= 5) {
        a.WriteBool(true);
    }
    // Three fields came together with version 6. A record of version 5 has none of them, and its
    // case expects 0 for N and for both modes.
    if (version >= 6) {
        a.WriteShort(15);
        a.WriteShort(1);
        a.WriteShort(2);
    }
}

// Control point, with the name's length as given (its true length unless forged).
void storedControlPoint(Archive& a, const std::wstring& name, int nameLength) {
    // The count and the text of the name are separate items, so a wrong nameLength changes only
    // the count and leaves the text whole. The name is the last thing written, which lets a test
    // end the record right behind it.
    a.WriteInt(2);
    a.WriteShort(21);
    a.WriteBool(true);
    a.WriteShort(22);
    a.WriteShort(23);
    a.WriteBool(true);
    a.WriteDouble(0.5);
    a.WriteDouble(0.6);
    a.WriteDouble(0.7);
    coordinate(a, 1, 2, 3);
    coordinate(a, 4, 5, 6);
    // Each of the two groups of measured values starts with its own version 1. That is why the
    // version list of the walk has two entries of 1 after the control point's 2.
    a.WriteInt(1);
    coordinate(a, 7, 8, 9);
    a.WriteInt(1);
    coordinate(a, 10, 11, 12);
    // The count leaves out the terminating zero: the walk asks for length + 1 characters when it
    // reads the text.
    a.WriteInt(nameLength);
    a.WriteWString(StringC(name));
}
void storedControlPoint(Archive& a) {
    // 14 is the true length: nine letters, a blank and four letters. It has to be changed together
    // with the text, or the stored record becomes a forged one.
    storedControlPoint(a, L"Ortsbrust Nord", 14);
}

void storedRichtLaser(Archive& a) {
    // Version 2, two shorts, a flag and two points, so six doubles at the end. The first short,
    // 31, is what the case of data version 3 looks for to see that the record was read in its
    // place.
    a.WriteInt(2);
    a.WriteShort(31);
    a.WriteShort(32);
    a.WriteBool(true);
    coordinate(a, 13, 14, 15);
    coordinate(a, 16, 17, 18);
}

CSetoutJobConfig storedJobConfig() {
    // Tolerance, iterations, wait time and operation mode differ from what a fresh model holds
    // (0.02, 2, 5 and manual), so a field the load leaves out can't pass for one that was read.
    CSetoutJobConfig config;
    config.setName(StringC(L"Kalotte 3"));
    config.setControlMode(TControlMode::Passive);
    config.setMeasKind(TEdmKind::Infrared);
    config.setOperationMode(TOperationMode::Automatic);
    config.setNumberOfIterations(4);
    config.setWaitTime(9);
    config.setTolerance(0.015);
    config.setPrismHeight(1.25);
    config.setConfigCPReflector(StringC(L"Mini Prism"));
    return config;
}

// Job data: task type 3, the eleven values 40, 1.5, -2.5, 401.2, 5, 0.5, 0.25, 0.1, 0.2, 0.3, 0.4, the two
// points, then elevation step 0.75 (version 2) and reserved 9.5 (version 3).
void storedJobData(Archive& a, int version) {
    a.WriteInt(version);
    // The job configuration writes its own items here, unlike the records around it. Its layout is
    // therefore checked by the walk, which reads it item by item, and not by this function.
    CSetoutJobConfig config = storedJobConfig();
    config.write(a);
    a.WriteShort(3);
    // The order of the values is the stored order. The last of them, 0.4, is expected as the
    // second line step, so a reader that slips by one item shows up there.
    for (double value : {40.0, 1.5, -2.5, 401.2, 5.0, 0.5, 0.25, 0.1, 0.2, 0.3, 0.4}) {
        a.WriteDouble(value);
    }
    coordinate(a, 2001, 5040, 401);
    coordinate(a, 2002, 5060, 402);
    // The elevation step is stored behind the points and not beside the other steps because it
    // joined the layout later. Adding at the end keeps the items of version 1 where they were.
    if (version >= 2) {
        a.WriteDouble(0.75);
    }
    if (version >= 3) {
        a.WriteDouble(9.5);
    }
}

void storedTaskSelection(Archive& a) {
    // The version is followed by three integers, a double and two integers. The numbers 1, 2, 3,
    // 4.5, 5 and 6 rise in stored order, so two swapped fields can't go unnoticed.
    a.WriteInt(1);
    a.WriteInt(1);
    a.WriteInt(2);
    a.WriteInt(3);
    a.WriteDouble(4.5);
    a.WriteInt(5);
    a.WriteInt(6);
}

void storedModel(Archive& a, const StoredVersions& v) {
    // The data version decides which records exist at all, while each record's own version decides
    // how long it is. Configuration and control point are always there; with data version 3 the
    // archive ends behind the job data, with no item in place of the task selection.
    a.WriteInt(v.data);
    storedConfiguration(a, v.configuration);
    storedControlPoint(a);
    if (v.data >= 2) {
        storedRichtLaser(a);
    }
    if (v.data >= 3) {
        storedJobData(a, v.jobData);
    }
    if (v.data >= 4) {
        storedTaskSelection(a);
    }
}

// ---- the current layout, read item by item ----

// What a walk over a saved record found: the record versions in stream order and the control point's
// name as stored (its count, then the text).
struct Walk {
    // A version that can't be read is entered as 0, so the list also shows about where a walk
    // stopped.
    std::vector<int> versions;
    int nameLength = -1;
    std::wstring name;
    // True only when each item could be read as its kind and nothing was left over in the archive.
    bool whole = false;
};

// Reads the current layout with one typed read for each item. The reads are chained with &&, so
// the first one that fails ends all later reads instead of taking items out of step. Most values
// are thrown away; what counts is the kind and order of the items, the versions and the control
// point's name.
Walk walkCurrentLayout(Archive& a) {
    Walk walk;
    int i = 0;
    short s = 0;
    bool b = false;
    double d = 0.0;
    unsigned int u = 0;
    wchar_t buffer[256] = {};
    // The value is entered before the result is returned, so a failed read leaves its trace in the
    // list too.
    const auto version = [&] {
        int v = 0;
        const bool read = a.ReadInt(v);
        walk.versions.push_back(v);
        return read;
    };
    // After the first failure the && skips the remaining reads, and the caller's chain stops with
    // the false result.
    const auto doubles = [&](int n) {
        bool read = true;
        for (int k = 0; k < n; ++k) {
            read = read && a.ReadDouble(d);
        }
        return read;
    };
    // The length is checked before it is used as a size: 255 characters and the terminating zero
    // just fill the buffer of 256. A count of -1 or 256 ends the walk without touching the buffer.
    const auto textItem = [&](int& length, std::wstring& value) {
        if (!a.ReadInt(length) || length < 0 || length > 255 || !a.ReadWString(buffer, length + 1)) {
            return false;
        }
        value = buffer;
        return true;
    };
    int ignoredLength = 0;
    std::wstring ignoredText;
    // The first two versions stand side by side: the data version has no fields of its own, so the
    // configuration's version follows at once.
    const bool configuration = version() && version() && a.ReadBool(b) && a.ReadInt(i) && a.ReadBool(b) &&
                               a.ReadBool(b) && a.ReadBool(b) && a.ReadBool(b) && a.ReadShort(s) &&
                               a.ReadBool(b) && a.ReadShort(s) && a.ReadShort(s) && a.ReadBool(b) &&
                               a.ReadBool(b) && a.ReadBool(b) && a.ReadShort(s) && a.ReadShort(s) &&
                               a.ReadShort(s);
    // The nine doubles are three single values and two points of three. Each group of measured
    // values then brings a version and three doubles, and the name closes the record.
    const bool controlPoint = configuration && version() && a.ReadShort(s) && a.ReadBool(b) &&
                              a.ReadShort(s) && a.ReadShort(s) && a.ReadBool(b) && doubles(9) && version() &&
                              doubles(3) && version() && doubles(3) && textItem(walk.nameLength, walk.name);
    const bool laser =
        controlPoint && version() && a.ReadShort(s) && a.ReadShort(s) && a.ReadBool(b) && doubles(6);
    // The job configuration's version is stored as an unsigned item, unlike the other versions, so
    // the version lambda can't read it. It is read with ReadUInt and entered by hand, also when
    // the walk has already stopped; u is then still 0.
    bool jobData = laser && version() && a.ReadUInt(u);
    walk.versions.push_back(static_cast<int>(u));
    jobData = jobData && textItem(ignoredLength, ignoredText);
    for (int k = 0; k < 6; ++k) {
        jobData = jobData && a.ReadShort(s);
    }
    // Behind the job configuration and the task type stand 19 doubles: the eleven values, six for
    // the two points, then elevation step and reserved value. Older job data has two or one fewer
    // and would fail here.
    jobData = jobData && a.ReadInt(i) && a.ReadInt(i) && doubles(3) && textItem(ignoredLength, ignoredText) &&
              a.ReadShort(s) && doubles(11 + 6 + 2);
    // The check for remaining bytes catches a record that goes on too long; without it extra items
    // at the end would pass.
    walk.whole = jobData && version() && a.ReadInt(i) && a.ReadInt(i) && a.ReadInt(i) && a.ReadDouble(d) &&
                 a.ReadInt(i) && a.ReadInt(i) && a.RemainingBytes() == 0;
    return walk;
}

// The helpers all open the same archive, 15700 with 0, so what store commits is what load and
// walkStored find. Outside the round trip and the damaged records the archive holds the
// setting-out record alone, with no program data before it.
class SetoutModelTest : public AppTest {
protected:
    // Writes an archive holding only what `write` puts in and commits it.
    static void store(const std::function<void(Archive&)>& write) {
        Archive archive;
        archive.Open(15700, 0);
        write(archive);
        // ASSERT_TRUE leaves only this function when the commit fails; the calling test goes on
        // with its next statement and fails there on what it reads.
        ASSERT_TRUE(archive.Commit());
    }
    // Loads the stored archive into the model; the result of loadSettings.
    static bool load(CSetoutModel& model) {
        // Calls the setting-out model directly and not through the main model, which would expect
        // its own records first.
        Archive archive;
        archive.Open(15700, 0);
        return model.loadSettings(archive);
    }
    static void save(CSetoutModel& model) {
        // Only the setting-out record is written, so the walk may start at the data version and
        // demand that nothing follows the task selection.
        store([&model](Archive& a) { model.saveSettings(a); });
    }
    static Walk walkStored() {
        Archive archive;
        archive.Open(15700, 0);
        return walkCurrentLayout(archive);
    }
};

// Two separate main models are used: one is filled and saved, the other starts from its defaults
// and loads. A field that is not stored or not read therefore shows its default in the second one.
// Negative values and fractions are mixed in to catch a lost sign or a truncated value.
TEST_F(SetoutModelTest, EveryRecordAndTheJobConfigurationRoundTripThroughTheProgramSettings) {
    CMainModel written;
    CSetoutModel& model = *written.getSetoutModel();
    CSetoutModelData& d = *model.getData();
    d.m_configuration.m_bFlagA = true;
    d.m_configuration.m_nValueB = -123456;
    d.m_configuration.m_bFlagF = false;
    d.m_configuration.m_nValueG = -7;
    // The largest value a signed 16-bit item can hold, so it must come back without wrapping.
    d.m_configuration.m_nValueJ = 32767;
    d.m_configuration.m_bFlagL = false;
    d.m_configuration.m_bFlagM = true;
    d.m_configuration.m_nValueN = 9;
    model.setStationingMode(1);
    model.setPositioningMode(2);
    d.m_controlPoint.m_nValueD = -2;
    d.m_controlPoint.m_bFlagE = true;
    d.m_controlPoint.m_dValueH = 0.125;
    d.m_controlPoint.m_point2 = zeplib::CZ3DCoordinate(1.5, -2.5, 3.5);
    d.m_controlPoint.m_measValues2.m_dValue3 = 6.75;
    // Letters outside ASCII, one of them outside the Latin script, show that the name passes
    // through the archive as wide characters.
    d.m_controlPoint.m_name = StringC(L"Étape Ü 北");
    d.m_richtLaser.m_nValueB = 4;
    d.m_richtLaser.m_bFlagC = true;
    d.m_richtLaser.m_laserPoint1 = zeplib::CZ3DCoordinate(600100.25, 5200100.5, 401.75);
    model.setTaskType(5);
    model.setTargetStationing(123.456);
    model.setTargetAxisY(-1.25);
    model.setTargetAxisX(2.5);
    model.setTargetElevation(401.5);
    model.setStationingStep(5.0);
    model.setAxisYStep(0.5);
    model.setAxisXStep(-0.5);
    model.setElevationStep(0.2);
    model.setLineOffsetX(0.3);
    model.setLineOffsetY(-0.4);
    model.setLineStep1(1.5);
    model.setLineStep2(-1.5);
    model.getTargetPoint() = zeplib::CZ3DCoordinate(2001.0, 5040.0, 401.0);
    model.getSecondPoint() = zeplib::CZ3DCoordinate(2002.0, 5060.0, 402.0);
    model.getJobData().m_dReserved = 7.25;
    // The assignment replaces the whole job configuration, prism height 1.25 included. The height
    // of 1.6 has to be set after it; in the other order the check at the end would find 1.25.
    model.getJobConfig() = storedJobConfig();
    model.setPrismHeight(1.6);
    d.m_taskSelection.m_nValue2 = 8;
    d.m_taskSelection.m_dValue4 = -0.5;
    ASSERT_TRUE(written.saveSettings());

    CMainModel read;
    read.loadSettings();
    const CSetoutModel& r = *read.getSetoutModel();
    const CSetoutModelData& e = *r.getData();
    EXPECT_TRUE(e.m_configuration.m_bFlagA);
    EXPECT_EQ(e.m_configuration.m_nValueB, -123456);
    EXPECT_FALSE(e.m_configuration.m_bFlagF);
    EXPECT_EQ(e.m_configuration.m_nValueG, -7);
    EXPECT_EQ(e.m_configuration.m_nValueJ, 32767);
    EXPECT_FALSE(e.m_configuration.m_bFlagL);
    EXPECT_TRUE(e.m_configuration.m_bFlagM);
    EXPECT_EQ(e.m_configuration.m_nValueN, 9);
    EXPECT_EQ(r.getStationingMode(), 1);
    EXPECT_EQ(r.getPositioningMode(), 2);
    EXPECT_EQ(e.m_controlPoint.m_nValueD, -2);
    EXPECT_TRUE(e.m_controlPoint.m_bFlagE);
    // The doubles are compared for equality, without a tolerance, because storing must not change
    // them at all.
    EXPECT_EQ(e.m_controlPoint.m_dValueH, 0.125);
    EXPECT_EQ(e.m_controlPoint.m_point2.North().Double(), -2.5);
    EXPECT_EQ(e.m_controlPoint.m_measValues2.m_dValue3, 6.75);
    EXPECT_EQ(e.m_controlPoint.m_name, StringC(L"Étape Ü 北"));
    EXPECT_EQ(e.m_richtLaser.m_nValueB, 4);
    EXPECT_TRUE(e.m_richtLaser.m_bFlagC);
    EXPECT_EQ(e.m_richtLaser.m_laserPoint1.North().Double(), 5200100.5);
    EXPECT_EQ(r.getTaskType(), 5);
    // The getters are listed in the same order as the numbers they are compared with; a new value
    // has to go into both lists at the same place.
    const std::vector<double> values = {r.getTargetStationing(),   r.getTargetAxisY(),    r.getTargetAxisX(),
                                        r.getTargetElevation(),    r.getStationingStep(), r.getAxisYStep(),
                                        r.getAxisXStep(),          r.getElevationStep(),  r.getLineOffsetX(),
                                        r.getLineOffsetY(),        r.getLineStep1(),      r.getLineStep2(),
                                        r.getJobData().m_dReserved};
    EXPECT_EQ(values, (std::vector<double>{123.456, -1.25, 2.5, 401.5, 5.0, 0.5, -0.5, 0.2, 0.3, -0.4, 1.5,
                                           -1.5, 7.25}));
    EXPECT_EQ(r.getTargetPoint().Elevation().Double(), 401.0);
    EXPECT_EQ(r.getSecondPoint().North().Double(), 5060.0);
    const CSetoutJobConfig& config = r.getJobConfig();
    EXPECT_EQ(config.getName(), StringC(L"Kalotte 3"));
    EXPECT_EQ(config.getControlMode(), TControlMode::Passive);
    EXPECT_EQ(config.getMeasKind(), TEdmKind::Infrared);
    EXPECT_EQ(config.getOperationMode(), TOperationMode::Automatic);
    EXPECT_EQ(config.getNumberOfIterations(), 4);
    EXPECT_EQ(config.getWaitTime(), 9);
    EXPECT_EQ(config.getTolerance(), 0.015);
    EXPECT_EQ(r.getPrismHeight(), 1.6);
    EXPECT_EQ(config.getConfigCPReflector(), StringC(L"Mini Prism"));
    EXPECT_EQ(e.m_taskSelection.m_nValue2, 8);
    EXPECT_EQ(e.m_taskSelection.m_dValue4, -0.5);
}

// Each case stores an older record by hand, loads it into a fresh model, checks the fields, then
// saves and walks the result. The checks also look at a record behind the shortened one, since a
// reader taking one item too many or too few would go wrong there.
TEST_F(SetoutModelTest, OlderRecordsLeaveTheirLaterFieldsAndTheNextSaveWritesTheCurrentLayout) {
    struct Case {
        const char* name;
        StoredVersions versions;
        std::function<void(const CSetoutModel&)> check;
    };
    const Case cases[] = {
        {"data version 3: no task selection",
         {3, 6, 3},
         [](const CSetoutModel& m) {
             // The factor 1.0 turns the integers into doubles so that all six fields fit one
             // vector. The expected -1, -1, -1, 0, 0, -1 are the values a fresh model has, left
             // alone because the archive ended before this record.
             const auto& t = m.getData()->m_taskSelection;
             EXPECT_EQ(std::vector<double>({1.0 * t.m_nValue1, 1.0 * t.m_nValue2, 1.0 * t.m_nValue3,
                                            t.m_dValue4, 1.0 * t.m_nValue5, 1.0 * t.m_nValue6}),
                       std::vector<double>({-1, -1, -1, 0, 0, -1}));
             EXPECT_EQ(m.getTaskType(), 3) << "the job data before it is read";
             EXPECT_EQ(m.getData()->m_richtLaser.m_nValueA, 31);
         }},
        {"configuration version 5",
         {4, 5, 3},
         [](const CSetoutModel& m) {
             const auto& c = m.getData()->m_configuration;
             EXPECT_TRUE(c.m_bFlagA && c.m_bFlagC && c.m_bFlagD && c.m_bFlagE && c.m_bFlagH && c.m_bFlagM);
             EXPECT_FALSE(c.m_bFlagF || c.m_bFlagK || c.m_bFlagL);
             EXPECT_EQ(std::vector<int>({c.m_nValueB, c.m_nValueG, c.m_nValueI, c.m_nValueJ}),
                       std::vector<int>({2, 7, 10, 11}));
             EXPECT_EQ(c.m_nValueN, 0);
             EXPECT_EQ(m.getStationingMode(), 0);
             EXPECT_EQ(m.getPositioningMode(), 0);
             EXPECT_EQ(m.getData()->m_controlPoint.m_name, StringC(L"Ortsbrust Nord"))
                 << "the records after it";
         }},
        {"configuration version 6",
         {4, 6, 3},
         [](const CSetoutModel& m) {
             // The last number of the task selection, 6, is the last item of the whole archive, so
             // finding it shows that the load stayed in step to the end.
             EXPECT_EQ(m.getData()->m_configuration.m_nValueN, 15);
             EXPECT_EQ(m.getStationingMode(), 1);
             EXPECT_EQ(m.getPositioningMode(), 2);
             EXPECT_EQ(m.getData()->m_taskSelection.m_nValue6, 6);
         }},
        {"job data version 1",
         {4, 6, 1},
         [](const CSetoutModel& m) {
             // Both later fields stay at 0, while 0.4 and 402.0, the last of the eleven values and
             // the last coordinate, are still read from their places before the end.
             EXPECT_EQ(m.getElevationStep(), 0.0);
             EXPECT_EQ(m.getJobData().m_dReserved, 0.0);
             EXPECT_EQ(m.getLineStep2(), 0.4);
             EXPECT_EQ(m.getSecondPoint().Elevation().Double(), 402.0);
             EXPECT_EQ(m.getJobConfig().getName(), StringC(L"Kalotte 3"));
             EXPECT_EQ(m.getData()->m_taskSelection.m_nValue1, 1) << "the record after it";
         }},
        {"job data version 2",
         {4, 6, 2},
         [](const CSetoutModel& m) {
             EXPECT_EQ(m.getElevationStep(), 0.75);
             EXPECT_EQ(m.getJobData().m_dReserved, 0.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store([&c](Archive& a) { storedModel(a, c.versions); });
        // A new model for each case, so that a field an older record lacks can't keep a value from
        // the case before.
        CMainModel owner;
        CSetoutModel& model = *owner.getSetoutModel();
        ASSERT_TRUE(load(model));
        c.check(model);
        save(model);
        const Walk walk = walkStored();
        EXPECT_TRUE(walk.whole);
        // The versions no longer depend on what was loaded: a record stored as {3, 6, 3} or {4, 6,
        // 1} is written again with the current ones, the task selection included.
        EXPECT_EQ(walk.versions, (std::vector<int>{4, 6, 2, 1, 1, 2, 3, 3, 1}))
            << "data, configuration, control point, its two measured values, guidance laser, job data, job "
               "configuration, task selection";
    }
}

TEST_F(SetoutModelTest, ShortFieldsAreNarrowedToSixteenBitsWithTheirSign) {
    struct Case {
        int stored;
        int read;
    };
    // The stored item keeps the low 16 bits, read as signed: 70000 - 65536 = 4464 and 40000 -
    // 65536 = -25536. Values from -32768 to 32767 pass unchanged, as -3 and 32767 show.
    const Case cases[] = {{70000, 4464}, {-3, -3}, {40000, -25536}, {32767, 32767}};
    for (const Case& c : cases) {
        CMainModel owner;
        CSetoutModel& model = *owner.getSetoutModel();
        // One field from the configuration and one from the job data, so the narrowing is checked
        // in two records at once.
        model.setPositioningMode(c.stored);
        model.setTaskType(c.stored);
        save(model);
        CMainModel other;
        CSetoutModel& reread = *other.getSetoutModel();
        ASSERT_TRUE(load(reread));
        EXPECT_EQ(reread.getPositioningMode(), c.read) << c.stored;
        EXPECT_EQ(reread.getTaskType(), c.read) << c.stored;
    }
}

TEST_F(SetoutModelTest, TheControlPointNameIsStoredAsItsCountThenItsCharacters) {
    // An empty name is the edge case: it is stored as count 0, and a text item still follows,
    // which the walk reads with room for the terminating zero alone.
    for (const std::wstring& name : {std::wstring(), std::wstring(L"P 12")}) {
        CMainModel owner;
        CSetoutModel& model = *owner.getSetoutModel();
        model.getData()->m_controlPoint.m_name = StringC(name);
        save(model);
        const Walk walk = walkStored();
        EXPECT_TRUE(walk.whole);
        EXPECT_EQ(walk.nameLength, static_cast<int>(name.size()));
        EXPECT_EQ(walk.name, name);
    }
}

TEST_F(SetoutModelTest, AForgedNameLengthIsRefusedBeforeAllocatingAndTheRecordStops) {
    // The bytes from the name's length item on, when it is the last thing stored.
    int bytesLeft = 0;
    // Measures how many bytes the text item takes by storing it alone. In the forged record the
    // same item is all that follows the count, so bytesLeft + 1 is a count that can't fit, however
    // small a character is.
    store([](Archive& a) { a.WriteWString(StringC(L"Ortsbrust Nord")); });
    {
        Archive archive;
        archive.Open(15700, 0);
        bytesLeft = archive.RemainingBytes();
    }
    // Two negative counts, the largest integer and one just beyond the stored bytes. INT_MAX also
    // covers a reader that adds 1 for the terminating zero before it checks, since the sum would
    // overflow.
    for (const int forged : {-1, INT_MIN, INT_MAX, bytesLeft + 1}) {
        SCOPED_TRACE(forged);
        store([forged](Archive& a) {
            a.WriteInt(4);
            storedConfiguration(a, 6);
            storedControlPoint(a, L"Ortsbrust Nord", forged);
        });
        CMainModel owner;
        CSetoutModel& model = *owner.getSetoutModel();
        // The name is set beforehand so that a refused count can be told from one that empties the
        // name.
        model.getData()->m_controlPoint.m_name = StringC(L"Keep");
        EXPECT_FALSE(load(model));
        EXPECT_EQ(model.getData()->m_controlPoint.m_name, StringC(L"Keep"));
        // A failed load does not roll back: fields read before the name keep their new values, and
        // those behind it keep what the model had.
        EXPECT_EQ(model.getData()->m_controlPoint.m_nValueA, 21) << "what came before the name";
        EXPECT_EQ(model.getData()->m_richtLaser.m_nValueA, 0) << "what comes after it";
        EXPECT_EQ(model.getTaskType(), 0);
    }
}

TEST_F(SetoutModelTest, ADamagedRecordKeepsTheDefaultsAndTheProgramSettingsLoadGoesOn) {
    const std::vector<std::function<void(Archive&)>> damaged = {
        [](Archive& a) { a.WriteInt(4); },             // nothing after the data version
        [](Archive& a) { storedConfiguration(a, 6); }, // a record where the version belongs
        [](Archive& a) {
            a.WriteInt(4);
            storedConfiguration(a, 6);
            storedControlPoint(a);
            storedRichtLaser(a);
            a.WriteInt(3);
            a.WriteInt(3); // the job configuration's version as the wrong kind of item
        },
    };
    for (std::size_t k = 0; k < damaged.size(); ++k) {
        SCOPED_TRACE(k);
        // The whole program settings: the records before setting-out as a fresh model writes them, then
        // the damaged setting-out record.
        CMainModel source;
        // The setting-out record comes last, behind the version, the program data and the quillet
        // record. These must be whole and in this order, or the load would stop before it reaches
        // the damage under test.
        store([&](Archive& a) {
            a.WriteVersion(3);
            source.writeProgramData(a);
            source.getQuilletModel()->saveSettings(a);
            damaged[k](a);
        });
        CMainModel model;
        model.loadSettings();
        CSetoutModel& setout = *model.getSetoutModel();
        // Task type 0, tolerance 0.02 and -1 in the task selection are the values of a fresh
        // model. All three lie behind the damage in stored order, so none of them may have
        // changed.
        EXPECT_EQ(setout.getTaskType(), 0);
        EXPECT_EQ(setout.getJobConfig().getTolerance(), 0.02);
        EXPECT_EQ(setout.getData()->m_taskSelection.m_nValue1, -1);
        // The next save writes a whole record again.
        setout.setTaskType(4);
        // Damage must not outlast one save: task type 4, which differs from the default 0, has to
        // come back in a third model.
        ASSERT_TRUE(model.saveSettings());
        CMainModel reread;
        reread.loadSettings();
        EXPECT_EQ(reread.getSetoutModel()->getTaskType(), 4);
    }
}

TEST_F(SetoutModelTest, TheLogsHaveTheirFilesSwitchesAndTag) {
    CMainModel owner;
    CSetoutModel& model = *owner.getSetoutModel();
    // No tag has been set yet, so this line appears in the file with <UNKNOWN>.
    EXPECT_TRUE(model.writeLog("first"));
    model.setLogEnabled(false);
    // With the log switched off, a line and a separator still report success but leave nothing in
    // the file, so callers need not ask for the switch first.
    EXPECT_TRUE(model.writeLog("switched off"));
    EXPECT_TRUE(model.writeLogSeparator());
    model.setLogEnabled(true);
    model.setLogTag("AutoLogin (A)");
    EXPECT_TRUE(model.writeLog("on again"));
    // The whole file is compared, so a stray line or separator would show. One-digit parts of the
    // date and time are padded with a blank, and each line ends with a carriage return and a line
    // feed.
    EXPECT_EQ(readFile("orx/setout.log"), " 5- 3-2020  9: 7: 3 <UNKNOWN> first\r\n"
                                          " 5- 3-2020  9: 7: 3 <AutoLogin (A)> on again\r\n");
    EXPECT_FALSE(fileExists("orx/profiles.log")) << "nothing writes the profiles log";
    // The profiles log takes the text as it is, with neither time nor tag, and its file exists
    // only from this first line on.
    EXPECT_TRUE(model.writeProfilesLog("profile"));
    EXPECT_EQ(readFile("orx/profiles.log"), "profile\r\n") << "write switch only";
}

} // namespace
} // namespace app_test
