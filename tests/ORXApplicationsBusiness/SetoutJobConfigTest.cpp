// The setting-out job configuration: defaults, copies, and the record it exchanges with the settings
// archive, including older versions and records that are cut short or carry impossible text lengths.

#include "CSetoutJobConfig.h"
#include "PlatformTest.h"

#include <CpiConfigSetArchive.h>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ORXApplicationsBusiness;
using namespace ORXApplicationsData;

// Stores setting-out configurations in a settings archive and reads them back, comparing whole
// objects or single items. The record is a sequence of typed items: an unsigned version, the
// name's length and text, six 16-bit modes, two integers and two doubles, then the prism height
// from version 2 and the reflector's length and text from version 3. Reading goes item by item and
// stops at the first one that is missing, of another kind or refused. What was read before that
// point stays in the object, and the later fields keep their earlier values.
constexpr int kApplication = 15700;

// Every field through its getter, for comparisons of whole objects.
void expectSameFields(const CSetoutJobConfig& actual, const CSetoutJobConfig& expected) {
    EXPECT_EQ(actual.getName().StdString(), expected.getName().StdString());
    EXPECT_EQ(actual.getControlMode(), expected.getControlMode());
    EXPECT_EQ(actual.getMeasKind(), expected.getMeasKind());
    EXPECT_EQ(actual.getOperationMode(), expected.getOperationMode());
    EXPECT_EQ(actual.getRepeatMode(), expected.getRepeatMode());
    EXPECT_EQ(actual.getVerticalMode(), expected.getVerticalMode());
    EXPECT_EQ(actual.getXSlopeMode(), expected.getXSlopeMode());
    EXPECT_EQ(actual.getNumberOfIterations(), expected.getNumberOfIterations());
    EXPECT_EQ(actual.getWaitTime(), expected.getWaitTime());
    // The doubles are compared exactly, since storing and copying must not change a single bit.
    EXPECT_EQ(actual.getTolerance(), expected.getTolerance());
    EXPECT_EQ(actual.getXManualSlope(), expected.getXManualSlope());
    EXPECT_EQ(actual.getPrismHeight(), expected.getPrismHeight());
    EXPECT_EQ(actual.getConfigCPReflector().StdString(), expected.getConfigCPReflector().StdString());
}

// A configuration with no field at its default.
CSetoutJobConfig changedConfig() {
    CSetoutJobConfig c;
    c.setName(StringC(L"Ortsbrust 7"));
    c.setControlMode(TControlMode::Passive);
    c.setMeasKind(TEdmKind::Infrared);
    c.setOperationMode(TOperationMode::Automatic);
    c.setRepeatMode(TRepeatMode::Reverse);
    c.setVerticalMode(TVerticalMode::Perpendicular);
    c.setXSlopeMode(TSlopeMethod::Manual);
    c.setNumberOfIterations(7);
    c.setWaitTime(12);
    c.setTolerance(0.005);
    c.setXManualSlope(-2.25);
    c.setPrismHeight(1.375);
    c.setConfigCPReflector(StringC(L"Mini Prism"));
    return c;
}

// Both store and load open the same application entry, so load sees what the latest store
// committed. A test can therefore store several records in turn, each replacing the one before.
class SetoutJobConfigTest : public PLT::test::PlatformTest {
protected:
    // A committed archive holding what `write` puts there.
    void store(const std::function<void(CPI::ConfigSetArchiveC&)>& write) {
        CPI::ConfigSetArchiveC archive;
        // A failed ASSERT leaves only this function, not the calling test, which then goes on with
        // whatever the archive held before.
        ASSERT_TRUE(archive.Open(kApplication, 0));
        write(archive);
        ASSERT_TRUE(archive.Commit());
        archive.Close();
    }
    void store(CSetoutJobConfig& config) {
        store([&](CPI::ConfigSetArchiveC& archive) { config.write(archive); });
    }
    // Reads the stored record into the object; the bytes of items it left unread.
    int load(CSetoutJobConfig& config) {
        CPI::ConfigSetArchiveC archive;
        // EXPECT is used here because ASSERT needs a function returning void, and this one returns
        // the byte count.
        EXPECT_TRUE(archive.Open(kApplication, 0));
        config.read(archive);
        return archive.RemainingBytes();
    }

    // The items of a version-1 record of changedConfig(), with the name length given separately.
    static void writeVersionOneItems(CPI::ConfigSetArchiveC& a, int nameLength, const std::wstring& name) {
        a.WriteInt(nameLength);
        a.WriteWString(StringC(name));
        // In record order, starting with control mode, measurement kind and operation mode and
        // ending with the slope method: 0, 0, 1 stand for Passive, Infrared and Automatic, and the
        // last 2 for Manual.
        for (short value : {0, 0, 1, 2, 1, 2}) {
            a.WriteShort(value);
        }
        a.WriteInt(7);
        a.WriteInt(12);
        a.WriteDouble(0.005);
        a.WriteDouble(-2.25);
    }
};

// Reads the items directly instead of through the configuration's own read, so that a change made
// alike to writing and reading, which a round trip would not show, still fails here.
TEST_F(SetoutJobConfigTest, DefaultObjectWritesTheVersionThreeRecordItemByItem) {
    CSetoutJobConfig config;
    store(config);

    CPI::ConfigSetArchiveC a;
    ASSERT_TRUE(a.Open(kApplication, 0));
    unsigned int version = 0;
    ASSERT_TRUE(a.ReadUInt(version)) << "the version is an unsigned item";
    EXPECT_EQ(version, 3u);
    int length = -1;
    ASSERT_TRUE(a.ReadInt(length));
    EXPECT_EQ(length, 0);
    // Filled with a character beforehand, so the check below proves that reading an empty text
    // writes the terminator. The size of 1 is room for that terminator alone.
    wchar_t empty[1] = {L'x'};
    ASSERT_TRUE(a.ReadWString(empty, 1));
    EXPECT_EQ(empty[0], L'\0');
    std::vector<short> modes;
    for (int i = 0; i < 6; ++i) {
        short value = -1;
        ASSERT_TRUE(a.ReadShort(value));
        modes.push_back(value);
    }
    // The defaults differ from the 0, 0, 1, 2, 1, 2 of the changed configuration in each position,
    // so a mode that was skipped in reading shows up.
    EXPECT_EQ(modes, (std::vector<short>{1, 1, 0, 1, 0, 1}));
    int iterations = 0;
    int wait = 0;
    ASSERT_TRUE(a.ReadInt(iterations));
    ASSERT_TRUE(a.ReadInt(wait));
    EXPECT_EQ(iterations, 2);
    EXPECT_EQ(wait, 5);
    double tolerance = -1.0;
    double slope = -1.0;
    double prism = -1.0;
    ASSERT_TRUE(a.ReadDouble(tolerance));
    ASSERT_TRUE(a.ReadDouble(slope));
    ASSERT_TRUE(a.ReadDouble(prism));
    EXPECT_EQ(tolerance, 0.02);
    EXPECT_EQ(slope, 0.0);
    EXPECT_EQ(prism, 0.0);
    ASSERT_TRUE(a.ReadInt(length));
    EXPECT_EQ(length, 16);
    // Sixteen characters and the terminator.
    wchar_t reflector[17];
    ASSERT_TRUE(a.ReadWString(reflector, 17));
    EXPECT_EQ(std::wstring(reflector), L"Rerez Circ Prism");
    EXPECT_EQ(a.RemainingBytes(), 0) << "nothing after the reflector";
}

TEST_F(SetoutJobConfigTest, WriteThenReadGivesAnEqualObject) {
    CSetoutJobConfig changed = changedConfig();
    store(changed);
    CSetoutJobConfig read;
    EXPECT_EQ(load(read), 0);
    expectSameFields(read, changed);

    // An empty name and a default object round trip too, over a changed object.
    CSetoutJobConfig defaults;
    store(defaults);
    // Starts from changed values, so a default that the read failed to assign would leave a
    // visible difference, the empty name included.
    CSetoutJobConfig overwritten = changedConfig();
    load(overwritten);
    expectSameFields(overwritten, defaults);
    EXPECT_TRUE(overwritten.getName().IsEmpty());
}

TEST_F(SetoutJobConfigTest, CopiesCarryEveryField) {
    const CSetoutJobConfig changed = changedConfig();
    CSetoutJobConfig copy(changed);
    expectSameFields(copy, changed);
    CSetoutJobConfig assigned;
    assigned = changed;
    expectSameFields(assigned, changed);
    // Changing the copy must not reach the source, so the two may not share a name that is altered
    // in place.
    assigned.setName(StringC(L"other"));
    EXPECT_EQ(changed.getName().StdString(), L"Ortsbrust 7");
}

TEST_F(SetoutJobConfigTest, OlderVersionsKeepWhatTheirRecordLacks) {
    const CSetoutJobConfig changed = changedConfig();
    struct Case {
        unsigned int version;
        double expectedPrismHeight;
        std::wstring expectedReflector;
    };
    // The object read into has prism height 0.75 and reflector "Keep" before the read.
    const Case cases[] = {{1, 0.75, L"Keep"}, {2, 4.5, L"Keep"}, {3, 4.5, L"Tape"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        store([&](CPI::ConfigSetArchiveC& a) {
            a.WriteUInt(c.version);
            writeVersionOneItems(a, 11, L"Ortsbrust 7");
            if (c.version >= 2) {
                a.WriteDouble(4.5);
            }
            if (c.version >= 3) {
                a.WriteInt(4);
                a.WriteWString(StringC(L"Tape"));
            }
        });
        CSetoutJobConfig config;
        config.setPrismHeight(0.75);
        config.setConfigCPReflector(StringC(L"Keep"));
        // Zero bytes left means that the read took all items its version defines, not just those
        // before some early stop.
        EXPECT_EQ(load(config), 0);
        CSetoutJobConfig expected = changed;
        expected.setPrismHeight(c.expectedPrismHeight);
        expected.setConfigCPReflector(StringC(c.expectedReflector));
        expectSameFields(config, expected);

        // Written again, the object is a version-3 record with what it holds now.
        store(config);
        CPI::ConfigSetArchiveC a;
        ASSERT_TRUE(a.Open(kApplication, 0));
        unsigned int version = 0;
        ASSERT_TRUE(a.ReadUInt(version));
        EXPECT_EQ(version, 3u);
        a.Close();
        CSetoutJobConfig again;
        load(again);
        expectSameFields(again, expected);
    }
}

TEST_F(SetoutJobConfigTest, VersionZeroRecordReadsOnlyItsVersion) {
    // The items that follow are valid version-1 items, so only the version number can be what
    // keeps them from being read.
    store([&](CPI::ConfigSetArchiveC& a) {
        a.WriteUInt(0);
        writeVersionOneItems(a, 11, L"Ortsbrust 7");
    });
    CSetoutJobConfig config;
    EXPECT_GT(load(config), 0) << "the items after the version stay unread";
    expectSameFields(config, CSetoutJobConfig());
}

TEST_F(SetoutJobConfigTest, ImpossibleTextLengthEndsTheReadWithTheFieldKept) {
    const std::wstring longest(4096, L'n');
    const std::wstring tooLong(4097, L'n');
    // The length and text are stored as given and need not agree; accepted tells whether the read
    // takes the text.
    struct Case {
        const char* what;
        int length;
        std::wstring text;
        bool accepted;
    };
    // The limit is 4096 characters, tested on both sides. A declared length of 2 with five
    // characters stored is refused, while 9 with the four of "Kurz" is accepted and yields just
    // those four.
    const Case cases[] = {
        {"negative", -1, L"X", false},
        {"most negative", INT_MIN, L"X", false},
        {"largest int (the buffer size would overflow)", INT_MAX, L"X", false},
        {"one above the limit, with a text that long", 4097, tooLong, false},
        {"a text longer than its length", 2, L"ABCDE", false},
        {"at the limit", 4096, longest, true},
        {"a text shorter than its length", 9, L"Kurz", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name's length.
        store([&](CPI::ConfigSetArchiveC& a) {
            a.WriteUInt(3);
            // The record claims version 3 but ends after the version-1 items. An accepted name is
            // therefore followed by the modes and numbers, and the read then stops at the missing
            // prism height.
            writeVersionOneItems(a, c.length, c.text);
        });
        CSetoutJobConfig config;
        config.setName(StringC(L"Keep"));
        load(config);
        if (c.accepted) {
            EXPECT_EQ(config.getName().StdString(), c.text);
            EXPECT_EQ(config.getControlMode(), TControlMode::Passive) << "the record goes on";
        } else {
            EXPECT_EQ(config.getName().StdString(), L"Keep");
            EXPECT_EQ(config.getControlMode(), TControlMode::Active) << "nothing after the length is read";
            // The record holds 7 iterations, so the default of 2 shows that the read did not
            // resume further on.
            EXPECT_EQ(config.getNumberOfIterations(), 2);
        }

        // The reflector's length: everything before it is read.
        store([&](CPI::ConfigSetArchiveC& a) {
            a.WriteUInt(3);
            writeVersionOneItems(a, 11, L"Ortsbrust 7");
            a.WriteDouble(4.5);
            a.WriteInt(c.length);
            a.WriteWString(StringC(c.text));
        });
        CSetoutJobConfig withReflector;
        load(withReflector);
        EXPECT_EQ(withReflector.getName().StdString(), L"Ortsbrust 7");
        EXPECT_EQ(withReflector.getPrismHeight(), 4.5);
        // A refused reflector leaves the default of the freshly built object, while the name and
        // the prism height of 4.5 before it have already been taken over.
        EXPECT_EQ(withReflector.getConfigCPReflector().StdString(),
                  c.accepted ? c.text : L"Rerez Circ Prism");
    }
}

TEST_F(SetoutJobConfigTest, TruncatedRecordLeavesTheFieldsNotYetReadUnchanged) {
    // The record breaks off after the third of the six modes. Name, control mode, measurement kind
    // and operation mode are taken, and everything from the repeat mode on stays at its default.
    store([&](CPI::ConfigSetArchiveC& a) {
        a.WriteUInt(3);
        a.WriteInt(5);
        a.WriteWString(StringC(L"Stoss"));
        a.WriteShort(0);
        a.WriteShort(0);
        a.WriteShort(1);
    });
    CSetoutJobConfig config;
    load(config);
    CSetoutJobConfig expected;
    expected.setName(StringC(L"Stoss"));
    expected.setControlMode(TControlMode::Passive);
    expected.setMeasKind(TEdmKind::Infrared);
    expected.setOperationMode(TOperationMode::Automatic);
    expectSameFields(config, expected);

    // An item of another kind where a 16-bit item belongs stops the read just the same.
    store([&](CPI::ConfigSetArchiveC& a) {
        a.WriteUInt(3);
        a.WriteInt(0);
        a.WriteWString(StringC(L""));
        // A 32-bit zero stands where the control mode belongs. Its default is 1, so taking this
        // item, or skipping it and using the 16-bit zero behind it, would show as Passive.
        a.WriteInt(0);
        a.WriteShort(0);
    });
    CSetoutJobConfig mismatched;
    load(mismatched);
    expectSameFields(mismatched, CSetoutJobConfig());

    // A version stored as a signed item is no record.
    store([&](CPI::ConfigSetArchiveC& a) {
        // The number and the items after it are those of a readable record; only the signed kind
        // of the version item differs.
        a.WriteInt(3);
        writeVersionOneItems(a, 11, L"Ortsbrust 7");
    });
    CSetoutJobConfig signedVersion;
    load(signedVersion);
    expectSameFields(signedVersion, CSetoutJobConfig());
}

TEST_F(SetoutJobConfigTest, EnumerationValuesOutsideTheirTypeAreKept) {
    store([&](CPI::ConfigSetArchiveC& a) {
        a.WriteUInt(1);
        a.WriteInt(0);
        a.WriteWString(StringC(L""));
        // The first, second and sixth values are checked below. Widening without the sign would
        // turn -3 into 65533, and 300 would not survive being narrowed to a byte.
        for (short value : {-3, 9, 2, 5, 7, 300}) {
            a.WriteShort(value);
        }
        a.WriteInt(1);
        a.WriteInt(1);
        a.WriteDouble(0.1);
        a.WriteDouble(0.2);
    });
    CSetoutJobConfig config;
    load(config);
    EXPECT_EQ(static_cast<int>(config.getControlMode()), -3) << "widened with its sign";
    EXPECT_EQ(static_cast<int>(config.getMeasKind()), 9);
    EXPECT_EQ(static_cast<int>(config.getXSlopeMode()), 300);
}

} // namespace
