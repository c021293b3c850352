// The program settings in the platform's archive of application 15700.

#include "AppTestSupport.h"

#include "ORX_MainModel.h"

#include "CSetoutJobConfig.h"
#include "CpiConfigSetArchive.h"
#include "PltJournal.h"

#include <gmock/gmock.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

using ORXApplications::CMainModel;

namespace app_test {
namespace {

// Writes archives field by field and loads them through the model. The order, type and number of
// the Write calls are the format: one call too many or too few shifts the fields that follow.
class SettingsTest : public AppTest {
protected:
    // Writes an archive of store version `version` whose records `write` puts in, and commits it.
    static void writeArchive(int version, const std::function<void(CPI::ConfigSetArchiveC&)>& write) {
        // The store version goes in ahead of the records. The content has to be committed before a
        // model can load it, so loadSettings comes after this helper.
        CPI::ConfigSetArchiveC archive;
        archive.Open(15700, 0);
        archive.WriteVersion(version);
        write(archive);
        ASSERT_TRUE(archive.Commit());
        archive.Close();
    }
    static void text(CPI::ConfigSetArchiveC& archive, const wchar_t* value) {
        archive.WriteInt(static_cast<int>(std::wstring(value).size()));
        archive.WriteWString(StringC(value));
    }
    // A main data record of `version` up to field 10: first text "F", the position-list switch.
    static void recordStart(CPI::ConfigSetArchiveC& archive, int version, bool positionList) {
        // The record begins with its version written twice, and higher versions add fields:
        // version 2 three integers and a double, versions 3 and 4 one integer each. A version 4
        // record thus has five integers and a double after the switch.
        archive.WriteInt(version);
        archive.WriteInt(version);
        text(archive, L"F");
        // With true, the caller must write the list's count and entries itself, between the
        // project name and recordEnd.
        archive.WriteBool(positionList);
        if (version >= 2) {
            archive.WriteInt(1);
            archive.WriteInt(1);
            archive.WriteInt(1);
            archive.WriteDouble(0.0);
        }
        if (version >= 3) {
            archive.WriteInt(1);
        }
        if (version >= 4) {
            archive.WriteInt(1);
        }
    }
    static void recordEnd(CPI::ConfigSetArchiveC& archive, const wchar_t* stage) {
        // The stage id comes last, so it reads right only if the fields ahead of it were consumed
        // in full.
        archive.WriteChar('0');
        archive.WriteInt(0);
        archive.WriteChar('0');
        text(archive, stage);
    }
    // A model with stored names "old.json" and "old stage".
    static void preset(CMainModel& model) {
        // The handwritten archives do not contain these values, so a name that was kept can be
        // told from one that was read.
        model.setProjectFileName(StringC(L"old.json"));
        model.setConstructionStageId(StringC(L"old stage"));
    }
    static std::string fileName(const CMainModel& model) { return utf8(model.getProjectFileName()); }
    static std::string stageId(const CMainModel& model) { return utf8(model.getConstructionStageId()); }
};

TEST_F(SettingsTest, NoArchiveKeepsTheDefaultsAndTheFirstSaveWritesVersionThree) {
    CMainModel model;
    preset(model);
    model.loadSettings();
    EXPECT_EQ(fileName(model), "old.json");
    EXPECT_TRUE(model.saveSettings());
    // Reads the saved archive directly, since a model would not reveal which versions it wrote.
    // The store version, 3, comes before the record version, 10.
    CPI::ConfigSetArchiveC archive;
    ASSERT_TRUE(archive.Open(15700, 0));
    int version = 0;
    ASSERT_TRUE(archive.ReadVersion(version));
    EXPECT_EQ(version, 3);
    int recordVersion = 0;
    ASSERT_TRUE(archive.ReadInt(recordVersion));
    EXPECT_EQ(recordVersion, 10);
}

TEST_F(SettingsTest, WrittenTextsReadBackTheSame) {
    const wchar_t* const texts[] = {L"", L"tunnel.qv7mm", L"Étape Ü 北"};
    for (const wchar_t* value : texts) {
        CMainModel written;
        written.setProjectFileName(StringC(value));
        // The suffix makes the two fields differ, so swapping file name and stage id cannot go
        // unnoticed.
        written.setConstructionStageId(StringC(std::wstring(value) + L"-id"));
        ASSERT_TRUE(written.saveSettings());
        CMainModel read;
        read.loadSettings();
        EXPECT_EQ(read.getProjectFileName(), StringC(value));
        EXPECT_EQ(read.getConstructionStageId(), StringC(std::wstring(value) + L"-id"));
    }
}

TEST_F(SettingsTest, AnOlderStoreIsNotReadAtAll) {
    // Only the store version is old; the record is a complete version 10, so the kept names show
    // that loading stops at the store version.
    writeArchive(2, [](CPI::ConfigSetArchiveC& archive) {
        recordStart(archive, 10, false);
        text(archive, L"new.json");
        recordEnd(archive, L"new stage");
    });
    CMainModel model;
    preset(model);
    model.loadSettings();
    EXPECT_EQ(fileName(model), "old.json");
    EXPECT_EQ(stageId(model), "old stage");
}

TEST_F(SettingsTest, ARecordOfVersionFourReadsItsFieldsAndKeepsTheNames) {
    // The archive ends after the version 4 fields, as a record of that version carries no names to
    // read.
    writeArchive(3, [](CPI::ConfigSetArchiveC& archive) { recordStart(archive, 4, false); });
    CMainModel model;
    preset(model);
    model.loadSettings();
    EXPECT_EQ(fileName(model), "old.json");
    EXPECT_EQ(stageId(model), "old stage");
    // The names would also be kept if nothing had been read; the single ReadBool, for the
    // position-list switch, shows that the record was.
    EXPECT_TRUE(PLT::Journal::calls("ConfigSetArchiveC::ReadBool").size() == 1u);
}

TEST_F(SettingsTest, AnOldPositionListIsReadPastSoTheStageIdFollows) {
    writeArchive(3, [](CPI::ConfigSetArchiveC& archive) {
        recordStart(archive, 10, true);
        text(archive, L"new.json");
        // Two entries of one bool and three doubles each. Their values are not checked, but the
        // reader must step over exactly these eight fields to find the stage id.
        archive.WriteInt(2);
        for (int i = 0; i < 2; ++i) {
            archive.WriteBool(true);
            archive.WriteDouble(1.0);
            archive.WriteDouble(2.0);
            archive.WriteDouble(3.0);
        }
        recordEnd(archive, L"new stage");
    });
    CMainModel model;
    model.loadSettings();
    EXPECT_EQ(fileName(model), "new.json");
    EXPECT_EQ(stageId(model), "new stage");
}

TEST_F(SettingsTest, ForgedLengthsAndCountsAreRefusedAndLoadingStops) {
    struct Case {
        const char* name;
        std::function<void(CPI::ConfigSetArchiveC&)> write;
    };
    const Case cases[] = {
        {"negative text length",
         [](CPI::ConfigSetArchiveC& a) {
             recordStart(a, 10, false);
             a.WriteInt(-5);
             a.WriteWString(StringC(L"new.json"));
         }},
        {"text length beyond the archive",
         [](CPI::ConfigSetArchiveC& a) {
             recordStart(a, 10, false);
             a.WriteInt(1 << 30);
             a.WriteWString(StringC(L"new.json"));
         }},
        {"list count beyond the archive",
         [](CPI::ConfigSetArchiveC& a) {
             recordStart(a, 10, true);
             text(a, L"new.json");
             a.WriteInt(1 << 30);
         }},
        {"negative list count",
         [](CPI::ConfigSetArchiveC& a) {
             recordStart(a, 10, true);
             text(a, L"new.json");
             // The record goes on properly after the -1: a reader that took it for an empty list
             // would load "new stage", which the checks below rule out.
             a.WriteInt(-1);
             recordEnd(a, L"new stage");
         }},
        {"truncated record", [](CPI::ConfigSetArchiveC& a) { a.WriteInt(10); }},
    };
    for (const Case& c : cases) {
        writeArchive(3, c.write);
        CMainModel model;
        preset(model);
        model.loadSettings();
        // As the last field, an unchanged stage id shows that loading stopped before it. The file
        // name is not checked, because in the list cases it stands ahead of the count.
        EXPECT_NE(stageId(model), "new stage") << c.name;
        EXPECT_EQ(stageId(model), "old stage") << c.name;
        // The next save writes a whole archive again.
        ASSERT_TRUE(model.saveSettings()) << c.name;
        CMainModel reread;
        reread.loadSettings();
        EXPECT_EQ(stageId(reread), "old stage") << c.name;
    }
}

// A record as the items it is written with, and where its text lengths stand.
struct ForgeableRecord {
    using Item = std::function<void(CPI::ConfigSetArchiveC&)>;
    // Each item writes one part of the record, which lets `write` replace a single length and
    // leave the rest alone.
    std::vector<Item> items;
    std::vector<std::size_t> textLengths; // indices of the length items

    void add(Item item) { items.push_back(std::move(item)); }
    void addText(const std::wstring& text) {
        // Noted before the length item is added, so the index points at that item. In the main
        // record below the versions are items 0 and 1, "F" has its length at 2 and its characters
        // at 3, and the list ends up as {2, 5, 8}.
        textLengths.push_back(items.size());
        const int length = static_cast<int>(text.size());
        items.push_back([length](CPI::ConfigSetArchiveC& a) { a.WriteInt(length); });
        items.push_back([text](CPI::ConfigSetArchiveC& a) { a.WriteWString(StringC(text)); });
    }
    // Writes items [from, end), the one at `forged` with the length given instead.
    void write(CPI::ConfigSetArchiveC& a, std::size_t from, std::size_t forged, int length) const {
        // A `from` above 0 writes only the tail of the record; a `forged` index that no item has
        // leaves the record unchanged.
        for (std::size_t i = from; i < items.size(); ++i) {
            if (i == forged) {
                a.WriteInt(length);
            } else {
                items[i](a);
            }
        }
    }
};

// The settings records of the plug-in and the business library read their texts with one bounded reader:
// a forged text length in any of them is refused before a buffer is made, the record stops there and the
// texts from there on keep their values.
TEST_F(SettingsTest, ForgedTextLengthsAreRefusedInEveryRecordFamily) {
    struct Family {
        const char* name;
        bool storeVersion; // written as the whole store (version first) rather than the record alone
        ForgeableRecord record;
        // Texts of the record a reader can see, and how many of them come before each text field.
        std::vector<std::wstring> written;
        std::vector<std::wstring> old;
        // {0, 0, 1} for the main record: "F" is not among the texts read back, so forging it or
        // the file name leaves both texts old, while forging the stage id still lets the file name
        // through.
        std::vector<std::size_t> seenBefore;
        // Reads the stored archive into objects holding `old`; the texts as read.
        std::function<std::vector<std::wstring>()> read;
    };
    // The layout of recordStart and recordEnd for version 10 without a list, rebuilt as items so
    // that its three lengths can be forged one by one.
    ForgeableRecord main;
    main.add([](CPI::ConfigSetArchiveC& a) { a.WriteInt(10); });
    main.add([](CPI::ConfigSetArchiveC& a) { a.WriteInt(10); });
    main.addText(L"F");
    main.add([](CPI::ConfigSetArchiveC& a) {
        a.WriteBool(false);
        for (int i = 0; i < 3; ++i) {
            a.WriteInt(1);
        }
        a.WriteDouble(0.0);
        a.WriteInt(1);
        a.WriteInt(1);
    });
    main.addText(L"new.json");
    main.add([](CPI::ConfigSetArchiveC& a) {
        a.WriteChar('0');
        a.WriteInt(8);
        a.WriteChar('0');
    });
    main.addText(L"new stage");

    ForgeableRecord setout;
    setout.add([](CPI::ConfigSetArchiveC& a) { a.WriteUInt(3); });
    setout.addText(L"Ortsbrust 7");
    setout.add([](CPI::ConfigSetArchiveC& a) {
        for (short mode : {0, 0, 1, 2, 1, 2}) {
            a.WriteShort(mode);
        }
        a.WriteInt(7);
        a.WriteInt(12);
        a.WriteDouble(0.005);
        a.WriteDouble(-2.25);
        a.WriteDouble(4.5);
    });
    setout.addText(L"Mini Prism");

    const Family families[] = {
        {"main data record",
         true,
         main,
         {L"new.json", L"new stage"},
         {L"old.json", L"old stage"},
         {0, 0, 1},
         [] {
             CMainModel model;
             preset(model);
             model.loadSettings();
             return std::vector<std::wstring>{model.getProjectFileName().StdString(),
                                              model.getConstructionStageId().StdString()};
         }},
        {"setting-out job configuration",
         false,
         setout,
         {L"Ortsbrust 7", L"Mini Prism"},
         {L"Keep", L"Keep too"},
         {0, 1},
         [] {
             // A new object for each read, so that texts from one case cannot carry over into the
             // next.
             ORXApplicationsBusiness::CSetoutJobConfig config;
             config.setName(StringC(L"Keep"));
             config.setConfigCPReflector(StringC(L"Keep too"));
             CPI::ConfigSetArchiveC archive;
             archive.Open(15700, 0);
             config.read(archive);
             return std::vector<std::wstring>{config.getName().StdString(),
                                              config.getConfigCPReflector().StdString()};
         }},
    };
    const std::size_t none = SIZE_MAX;
    for (const Family& f : families) {
        auto store = [&f](std::size_t forged, int length) {
            CPI::ConfigSetArchiveC archive;
            archive.Open(15700, 0);
            if (f.storeVersion) {
                archive.WriteVersion(3);
            }
            f.record.write(archive, 0, forged, length);
            ASSERT_TRUE(archive.Commit());
        };
        // The intact record comes first: if it did not read back, kept values below would prove
        // nothing about the lengths.
        store(none, 0);
        ASSERT_EQ(f.read(), f.written) << f.name << ": the record as written reads back";

        for (std::size_t field = 0; field < f.record.textLengths.size(); ++field) {
            const std::size_t at = f.record.textLengths[field];
            // The bytes that follow the length: the text item and the rest of the record.
            int bytesLeft = 0;
            {
                // Stores only what follows the length and reopens it to learn its size in bytes.
                // This replaces the stored archive, but `store` writes a whole record again before
                // the next read.
                CPI::ConfigSetArchiveC tail;
                tail.Open(15700, 0);
                f.record.write(tail, at + 1, none, 0);
                ASSERT_TRUE(tail.Commit());
                tail.Close();
                ASSERT_TRUE(tail.Open(15700, 0));
                bytesLeft = tail.RemainingBytes();
            }
            // Texts ahead of the forged one as written, the others old: for the stage id that is
            // "new.json" and "old stage".
            std::vector<std::wstring> expected(f.written.begin(), f.written.begin() + f.seenBefore[field]);
            expected.insert(expected.end(), f.old.begin() + f.seenBefore[field], f.old.end());
            // Two negative lengths, the largest int, and a length just one above the bytes left,
            // which a bound that is off by one would let through.
            for (const int forged : {-1, INT_MIN, INT_MAX, bytesLeft + 1}) {
                store(at, forged);
                EXPECT_EQ(f.read(), expected) << f.name << ", text " << field << ", length " << forged;
            }
        }
    }
}

TEST_F(SettingsTest, AFailedCommitIsReportedAndKeepsTheStoredArchive) {
    CMainModel model;
    model.setProjectFileName(StringC(L"kept.json"));
    ASSERT_TRUE(model.saveSettings());
    model.setProjectFileName(StringC(L"lost.json"));
    // Returning false makes the commit fail at the step TempWritten; the other steps are let
    // through.
    PLT::ArchiveHooks::setCommitStepHook(
        [](PLT::CommitStep step) { return step != PLT::CommitStep::TempWritten; });
    EXPECT_FALSE(model.saveSettings());
    // The hook is set through a static call rather than on one archive, so it is taken back once
    // the failing save is done.
    PLT::ArchiveHooks::reset();
    // The first model still holds "lost.json", so only a new one shows what is stored.
    CMainModel reread;
    reread.loadSettings();
    EXPECT_EQ(fileName(reread), "kept.json");
}

} // namespace
} // namespace app_test
