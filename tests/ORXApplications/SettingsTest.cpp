// The program settings in the platform's archive of application 15700.

#include "AppTestSupport.h"

#include "ORX_MainModel.h"

#include "CpiConfigSetArchive.h"
#include "PltJournal.h"

#include <gmock/gmock.h>

#include <functional>

using ORXApplications::CMainModel;

namespace app_test {
namespace {

class SettingsTest : public AppTest {
protected:
    // Writes an archive of store version `version` whose records `write` puts in, and commits it.
    static void writeArchive(int version, const std::function<void(CPI::ConfigSetArchiveC&)>& write) {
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
        archive.WriteInt(version);
        archive.WriteInt(version);
        text(archive, L"F");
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
        archive.WriteChar('0');
        archive.WriteInt(0);
        archive.WriteChar('0');
        text(archive, stage);
    }
    // A model with stored names "old.json" and "old stage".
    static void preset(CMainModel& model) {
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
        written.setConstructionStageId(StringC(std::wstring(value) + L"-id"));
        ASSERT_TRUE(written.saveSettings());
        CMainModel read;
        read.loadSettings();
        EXPECT_EQ(read.getProjectFileName(), StringC(value));
        EXPECT_EQ(read.getConstructionStageId(), StringC(std::wstring(value) + L"-id"));
    }
}

TEST_F(SettingsTest, AnOlderStoreIsNotReadAtAll) {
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
    writeArchive(3, [](CPI::ConfigSetArchiveC& archive) { recordStart(archive, 4, false); });
    CMainModel model;
    preset(model);
    model.loadSettings();
    EXPECT_EQ(fileName(model), "old.json");
    EXPECT_EQ(stageId(model), "old stage");
    EXPECT_TRUE(PLT::Journal::calls("ConfigSetArchiveC::ReadBool").size() == 1u);
}

TEST_F(SettingsTest, AnOldPositionListIsReadPastSoTheStageIdFollows) {
    writeArchive(3, [](CPI::ConfigSetArchiveC& archive) {
        recordStart(archive, 10, true);
        text(archive, L"new.json");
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
        EXPECT_NE(stageId(model), "new stage") << c.name;
        EXPECT_EQ(stageId(model), "old stage") << c.name;
        // The next save writes a whole archive again.
        ASSERT_TRUE(model.saveSettings()) << c.name;
        CMainModel reread;
        reread.loadSettings();
        EXPECT_EQ(stageId(reread), "old stage") << c.name;
    }
}

TEST_F(SettingsTest, AFailedCommitIsReportedAndKeepsTheStoredArchive) {
    CMainModel model;
    model.setProjectFileName(StringC(L"kept.json"));
    ASSERT_TRUE(model.saveSettings());
    model.setProjectFileName(StringC(L"lost.json"));
    PLT::ArchiveHooks::setCommitStepHook(
        [](PLT::CommitStep step) { return step != PLT::CommitStep::TempWritten; });
    EXPECT_FALSE(model.saveSettings());
    PLT::ArchiveHooks::reset();
    CMainModel reread;
    reread.loadSettings();
    EXPECT_EQ(fileName(reread), "kept.json");
}

} // namespace
} // namespace app_test
