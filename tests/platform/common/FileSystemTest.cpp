/*
 * These tests check how device paths become host paths and how files are opened through them. A
 * path is translated by ToHostPath against the runtime's data directory, and OpenFile hands out a
 * C file only if both the path and the mode are accepted. Refusals show as an empty path or a null
 * file, with the trace giving reasons and the journal listing the calls. The data directory and
 * the failure hook are shared state that single tests change on purpose.
 */
#include "PlatformTest.h"

#include "CpiFileSystem.h"
#include "PltJournal.h"
#include "PltTrace.h"

#include <gmock/gmock.h>

#include <cstring>
#include <memory>

namespace {

class FileSystemTest : public PLT::test::PlatformTest {
protected:
    // Reads in blocks until fread delivers nothing, and appends by count, so zero bytes in the
    // file would be kept.
    static std::string slurp(std::FILE* file) {
        std::string text;
        char buffer[256];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            text.append(buffer, n);
        }
        return text;
    }
    // Opens and closes the file on every call, so a second call finds the first line already
    // written.
    static bool append(const std::string& path, const char* line) {
        std::FILE* file = CPI::OpenFile(path, "a+");
        if (!file) {
            return false;
        }
        const bool ok = std::fputs(line, file) >= 0;
        // fclose stands first so that the file is closed even when writing failed. It also reports
        // errors that only appear when the buffer is flushed.
        return std::fclose(file) == 0 && ok;
    }
};

TEST_F(FileSystemTest, GetDirectoryGivesTheDataDirectoryOnlyWhenAskedRight) {
    const std::string data = dataDirectory();
    // The path's length plus one for the terminating zero is the smallest buffer size that
    // succeeds.
    const unsigned fits = static_cast<unsigned>(data.size() + 1);
    struct Case {
        int medium;
        int folder;
        unsigned size;
        bool ok;
    };
    const Case cases[] = {
        {CPI::MEDIUM_INTERNAL, CPI::FOLDER_DATA, 512, true},
        {CPI::MEDIUM_INTERNAL, CPI::FOLDER_DATA, fits, true},
        {CPI::MEDIUM_INTERNAL, CPI::FOLDER_DATA, fits - 1, false}, // no room for the zero
        {CPI::MEDIUM_INTERNAL, CPI::FOLDER_DATA, 0, false},
        {CPI::MEDIUM_INTERNAL + 1, CPI::FOLDER_DATA, 512, false},
        {CPI::MEDIUM_INTERNAL, CPI::FOLDER_DATA + 1, 512, false},
    };
    for (const Case& c : cases) {
        char buffer[512];
        // The filler makes a write by a refused call visible, since the first byte would no longer
        // be 'x'.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(CPI::GetFileSystem()->GetDirectory(c.medium, c.folder, buffer, c.size), c.ok) << c.size;
        if (c.ok) {
            EXPECT_EQ(std::string(buffer), data);
            EXPECT_EQ(data.front(), '/');
            EXPECT_EQ(data.back(), '/');
        } else {
            EXPECT_EQ(buffer[0], 'x'); // untouched
        }
    }
    char buffer[512];
    // The hook makes a call fail whose arguments are otherwise right. It is switched off again
    // before the next check, so that the second failure comes from the empty data directory alone.
    PLT::FileSystemHooks::failGetDirectory(true);
    EXPECT_FALSE(CPI::GetFileSystem()->GetDirectory(CPI::MEDIUM_INTERNAL, CPI::FOLDER_DATA, buffer, 512));
    PLT::FileSystemHooks::failGetDirectory(false);
    PLT::Runtime::setDataDirectory({});
    EXPECT_FALSE(CPI::GetFileSystem()->GetDirectory(CPI::MEDIUM_INTERNAL, CPI::FOLDER_DATA, buffer, 512));
    // Six calls from the table and two after it: failed calls are journaled too.
    EXPECT_EQ(PLT::Journal::calls("FileSystemC::GetDirectory").size(), 8u);
}

TEST_F(FileSystemTest, DevicePathsTranslateUnderTheDataDirectory) {
    const std::string d = dataDirectory();
    struct Case {
        std::string device;
        std::string host;
    };
    // Backslashes become slashes, repeated separators collapse, and dot segments are resolved. The
    // product folder is lowered to "orx" in any case spelling, but only as a whole name and as the
    // first folder below the data directory, so "orxa" and "Temp/ORX" stay as they are. An
    // absolute path elsewhere is only tidied, while climbing out of the data directory with ".."
    // gives an empty path.
    const Case cases[] = {
        {"orx\\setout.log", d + "orx/setout.log"},
        {"ORX\\setout.log", d + "orx/setout.log"},
        {"Orx\\\\sub\\\\A.qv7mm", d + "orx/sub/A.qv7mm"},
        {d + "ORX\\A.qv7mm", d + "orx/A.qv7mm"},
        {d + "ORX\\", d + "orx/"},
        {d + "Temp\\", d + "Temp/"},
        {d + "Temp\\ORX\\x", d + "Temp/ORX/x"}, // only the first folder
        {"orxa\\b", d + "orxa/b"},
        {"./orx/./a/../b.txt", d + "orx/b.txt"},
        {"jobs/../orx/a", d + "orx/a"},
        {"/elsewhere//file", "/elsewhere/file"},
        {"..\\secret", ""},
        {"orx\\..\\..\\secret", ""},
        {d + "..\\secret", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPI::ToHostPath(c.device), c.host) << c.device;
    }
    // The wide overload yields UTF-8: U+00C4 becomes the two bytes C3 84.
    EXPECT_EQ(CPI::ToHostPath(std::wstring(L"ORX\\\u00C4rger.log")), d + "orx/\xC3\x84rger.log");
    // Only the three ".." cases count here. The empty path is refused without this message.
    EXPECT_EQ(PLT::Trace::count("leads out of the data directory"), 3u);
}

TEST_F(FileSystemTest, BothSpellingsOfTheProductFolderAreOneFile) {
    // OpenFile does not create folders, so "orx" has to exist before the first append.
    writeFile("orx/.keep", "");
    ASSERT_TRUE(append("orx\\setout.log", "one\r\n"));
    ASSERT_TRUE(append("ORX\\setout.log", "two\r\n"));
    EXPECT_EQ(readFile("orx/setout.log"), "one\r\ntwo\r\n");
    // On a host with case-sensitive names, a missed translation would have left a second folder
    // here.
    EXPECT_FALSE(fileExists("ORX"));
    // The journal keeps the path as the caller spelled it, not the translated one.
    EXPECT_THAT(PLT::Journal::sequence("OpenFile"),
                ::testing::ElementsAre("OpenFile(\"orx\\setout.log\", \"a+\")",
                                       "OpenFile(\"ORX\\setout.log\", \"a+\")"));
}

TEST_F(FileSystemTest, NonAsciiNamesOpenNarrowAndWide) {
    writeFile("orx/\xC3\x84rger \xE2\x80\x94 Stollen.txt", "12.5\n");
    // The unique_ptr closes the file on every way out, including a failed ASSERT, and does not
    // call fclose for a null file.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> narrow(
        CPI::OpenFile("ORX\\\xC3\x84rger \xE2\x80\x94 Stollen.txt", "rb"), std::fclose);
    ASSERT_TRUE(narrow);
    EXPECT_EQ(slurp(narrow.get()), "12.5\n");
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> wide(
        CPI::OpenFile(L"orx\\\u00C4rger \u2014 Stollen.txt", "rt"), std::fclose);
    ASSERT_TRUE(wide);
    EXPECT_EQ(slurp(wide.get()), "12.5\n");
}

TEST_F(FileSystemTest, RefusedPathsAndModesOpenNothing) {
    // The file exists, so the refusals of "q", "rx", an empty mode and a null mode are due to the
    // mode and not to a missing file.
    writeFile("orx/a.txt", "x");
    const char* noMode = nullptr;
    EXPECT_EQ(CPI::OpenFile("..\\outside.txt", "w"), nullptr);
    EXPECT_EQ(CPI::OpenFile("orx\\a.txt", "q"), nullptr);
    EXPECT_EQ(CPI::OpenFile("orx\\a.txt", "rx"), nullptr);
    EXPECT_EQ(CPI::OpenFile("orx\\a.txt", ""), nullptr);
    EXPECT_EQ(CPI::OpenFile("orx\\a.txt", noMode), nullptr);
    EXPECT_EQ(CPI::OpenFile("missing\\a.txt", "a+"), nullptr); // folders are not created
    // Mode "w" would have created the file, so its absence shows that the refusal came before any
    // opening.
    EXPECT_FALSE(std::filesystem::exists(dataDirectory() + "../outside.txt"));
    EXPECT_FALSE(fileExists("missing"));
    for (const auto& e : PLT::Journal::calls("OpenFile")) {
        EXPECT_EQ(e.result, "failed");
    }
}

TEST_F(FileSystemTest, WithoutDataDirectoryRelativePathsAreRefused) {
    PLT::Runtime::setDataDirectory({});
    EXPECT_EQ(CPI::ToHostPath(std::string("orx\\a.txt")), "");
    EXPECT_EQ(CPI::OpenFile("orx\\a.txt", "w"), nullptr);
    // One record comes from the direct translation and one from OpenFile.
    EXPECT_EQ(PLT::Trace::count("no data directory"), 2u);
}

TEST_F(FileSystemTest, DataDirectoryIsMadeAbsoluteAndNormal) {
    // The doubled slash and the ".." are resolved as the directory is set, and a closing slash is
    // added, so later code can append names directly.
    PLT::Runtime::setDataDirectory(dataDirectory() + "sub//../data");
    EXPECT_EQ(PLT::Runtime::dataDirectory(), dataDirectory() + "data/");
    const std::string cwd = std::filesystem::current_path().string();
    // A relative directory is resolved against the process's working directory.
    PLT::Runtime::setDataDirectory("relative");
    EXPECT_EQ(PLT::Runtime::dataDirectory(), cwd + "/relative/");
}

} // namespace
