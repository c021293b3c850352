// File helpers on the platform's data directory: listing, names, folders, whole-file reading and
// writing, and the mapping of the device's backslash paths onto the host.

#include "FileHelper.h"

#include "BusinessFileTest.h"

#include "CpiFileSystem.h"

#include <boost/filesystem.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

using ORXApplicationsBusiness::FileHelper;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// Runs FileHelper against real files below a data directory. The tests prepare and inspect files
// through host paths relative to that directory, and call the helper with device paths that use
// backslashes and differing case. A result is thus checked from the other side of the path
// mapping. Failures show up in several forms: listings come back empty, writing returns false,
// creating a folder throws std::runtime_error, and copying onto an existing file throws Boost's
// filesystem_error.
class FileHelperTest : public business_test::BusinessFileTest {};

// Expects a std::runtime_error with exactly `message`.
template <class Call> void expectRuntimeError(Call call, const std::string& message) {
    // Classes derived from std::runtime_error are caught too, and then the exact message tells
    // them apart. An exception of another kind passes through and fails the test in the framework.
    try {
        call();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

TEST_F(FileHelperTest, ListingTakesExactExtensionsFromTheFolderAndItsSubfolders) {
    copyFixture("projects", "orx");
    // C.qv7mm lies in the subfolder "old", yet it is listed by its bare name; callers don't learn
    // which folder a name came from. The order of a listing isn't fixed, so the check ignores it.
    EXPECT_THAT(FileHelper::filesMatchingExtension(data() + L"ORX\\", L".qv7mm"),
                UnorderedElementsAre(L"A.qv7mm", L"C.qv7mm"));
    EXPECT_THAT(FileHelper::filesMatchingExtension(data() + L"orx\\", L".txt"), ElementsAre(L"notes.txt"));
    EXPECT_THAT(FileHelper::filesMatchingExtension(data() + L"ORX\\old\\", L".qv7mm"),
                ElementsAre(L"C.qv7mm"));

    // The two UTF-8 bytes in the host name must come back as the single wide character U+00C4. The
    // escape ends before "r" because that is no hexadecimal digit.
    writeFile("orx/\xC3\x84rger.qv7mm", "{}");
    EXPECT_THAT(FileHelper::filesMatchingExtension(data() + L"ORX\\", L".qv7mm"),
                UnorderedElementsAre(L"A.qv7mm", L"C.qv7mm", L"\u00C4rger.qv7mm"));
}

TEST_F(FileHelperTest, ListingAFolderThatIsNotThereGivesNothing) {
    writeFile("orx/A.qv7mm", "{}");
    EXPECT_THAT(FileHelper::filesMatchingExtension(data() + L"missing\\", L".qv7mm"), IsEmpty());
    // A path that names a file instead of a folder also gives an empty list, not an error.
    EXPECT_THAT(FileHelper::filesMatchingExtension(data() + L"ORX\\A.qv7mm", L".qv7mm"), IsEmpty());
    EXPECT_THAT(FileHelper::filesInDirectory(data() + L"missing\\"), IsEmpty());
    // A path that would leave the data directory is refused by the platform.
    EXPECT_THAT(FileHelper::filesMatchingExtension(L"orx\\..\\..\\", L".qv7mm"), IsEmpty());
}

TEST_F(FileHelperTest, FilesInDirectoryListsTheNamesWithoutExtension) {
    writeFile("work/data", "1");
    writeFile("work/data.bin", "2");
    writeFile("work/sub/other", "3");
    // Names with an extension are left out altogether, not shortened: "data" stands for the file
    // work/data, while data.bin is missing from the list.
    EXPECT_THAT(FileHelper::filesInDirectory(data() + L"work\\"), UnorderedElementsAre(L"data", L"other"));

    // Names from subfolders are looked for in the folder itself, so only the top one goes.
    FileHelper::deleteAllFiles(data() + L"work\\");
    EXPECT_FALSE(fileExists("work/data"));
    // Survives because deletion goes by the same list, which doesn't contain names with an
    // extension.
    EXPECT_TRUE(fileExists("work/data.bin"));
    EXPECT_TRUE(fileExists("work/sub/other"));
}

TEST_F(FileHelperTest, NamesSplitAtTheLastBackslashAndTheLastDot) {
    struct Case {
        std::wstring name, extension, withoutExtension;
    };
    // The extension keeps its dot, so both parts joined give the name again: "archive.tar.gz"
    // splits into "archive.tar" and ".gz". A leading dot counts like any other, which leaves
    // ".hidden" with an empty stem.
    const std::vector<Case> cases = {
        {L"archive.tar.gz", L".gz", L"archive.tar"},
        {L"README", L"", L"README"},
        {L"A.qv7mm", L".qv7mm", L"A"},
        {L"trailing.", L".", L"trailing"},
        {L".hidden", L".hidden", L""},
        {L"", L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileHelper::extension(c.name), c.extension) << c.name;
        EXPECT_EQ(FileHelper::withoutExtension(c.name), c.withoutExtension) << c.name;
    }

    struct PathCase {
        std::wstring path, name;
    };
    // The backslash is the sole separator. A path written with forward slashes comes back whole,
    // and in a mixed path everything behind the last backslash counts as the name. A path that
    // ends in a backslash has an empty name.
    const std::vector<PathCase> paths = {
        {L"\\Data\\ORX\\A.qv7mm", L"A.qv7mm"},
        {L"/Data/ORX/A.qv7mm", L"/Data/ORX/A.qv7mm"},
        {L"\\Data\\ORX/sub/A.qv7mm", L"ORX/sub/A.qv7mm"},
        {L"A.qv7mm", L"A.qv7mm"},
        {L"\\Data\\ORX\\", L""},
    };
    for (const PathCase& c : paths) {
        EXPECT_EQ(FileHelper::fileNameWithoutDirectory(c.path), c.name) << c.path;
    }
}

TEST_F(FileHelperTest, CreateDirectoryMakesOneFolderAndFailsWhenNoFolderStandsThere) {
    FileHelper::createDirectory(data() + L"ORX\\");
    EXPECT_TRUE(std::filesystem::is_directory(dataPath("orx")));
    FileHelper::createDirectory(data() + L"ORX\\"); // already there
    // Works with and without a backslash at the end of the path.
    FileHelper::createDirectory(data() + L"orx\\a");
    EXPECT_TRUE(std::filesystem::is_directory(dataPath("orx/a")));

    expectRuntimeError([&] { FileHelper::createDirectory(data() + L"missing\\child\\"); },
                       "could not directory.");
    // The missing parent isn't created on the way: one call makes one level.
    EXPECT_FALSE(fileExists("missing"));
}

TEST_F(FileHelperTest, CreateDirectoryOverAFileOrOutsideTheDataDirectoryFails) {
    writeFile("orx/A.qv7mm", "{}");
    // An existing folder is accepted silently, but an existing file of that name is an error, and
    // its content must survive the attempt.
    expectRuntimeError([&] { FileHelper::createDirectory(data() + L"ORX\\A.qv7mm"); },
                       "could not directory.");
    EXPECT_EQ(readFile("orx/A.qv7mm"), "{}");
    expectRuntimeError([&] { FileHelper::createDirectory(L"orx\\..\\..\\escaped"); }, "could not directory.");
}

TEST_F(FileHelperTest, TempDirectoryIsTheDataDirectoryFollowedByTemp) {
    EXPECT_EQ(FileHelper::tempDirectory(), data() + L"Temp\\");
    // The folder has to exist once the path has been handed out, so callers can write into it
    // straight away. Asking again gives the same path.
    EXPECT_TRUE(std::filesystem::is_directory(dataPath("Temp")));
    EXPECT_EQ(FileHelper::tempDirectory(), data() + L"Temp\\");
}

TEST_F(FileHelperTest, DevicePathsOfTheProductFolderResolveUnderOneHostFolder) {
    FileHelper::createDirectory(data() + L"ORX\\");
    ASSERT_TRUE(FileHelper::writeFileContents(data() + L"ORX\\A.qv7mm", "x"));
    // Written as "ORX" on the device side and found as "orx" on the host. Both spellings must
    // reach one folder, even where the host tells upper and lower case apart.
    EXPECT_EQ(readFile("orx/A.qv7mm"), "x");
    FileHelper::createDirectory(data() + L"orx\\a");
    EXPECT_TRUE(std::filesystem::is_directory(dataPath("orx/a")));
    EXPECT_TRUE(FileHelper::fileExists(data() + L"orx\\A.qv7mm"));
    EXPECT_TRUE(FileHelper::fileExists(L"ORX\\A.qv7mm")); // relative: under the data directory
    EXPECT_FALSE(FileHelper::fileExists(data() + L"ORX\\B.qv7mm"));
}

TEST_F(FileHelperTest, ContentsRoundTripByteForByteAndWritingReplaces) {
    FileHelper::createDirectory(data() + L"ORX\\");
    const std::string bytes =
        std::string("line 1\r\nline 2\n\xC3\x84\xE9", 17) + std::string(1, '\0') + "end";
    ASSERT_TRUE(FileHelper::writeFileContents(data() + L"ORX\\blob.bin", bytes));
    // The content mixes both kinds of line end, bytes above 0x7F and a zero byte. Neither
    // direction may convert line ends, decode text or stop at the zero.
    EXPECT_EQ(FileHelper::readFileContents(data() + L"ORX\\blob.bin"), bytes);
    // Shorter than the content before it, so a leftover tail of the old file would show.
    ASSERT_TRUE(FileHelper::writeFileContents(data() + L"ORX\\blob.bin", "short"));
    EXPECT_EQ(readFile("orx/blob.bin"), "short");
    ASSERT_TRUE(FileHelper::writeFileContents(data() + L"ORX\\blob.bin", ""));
    EXPECT_EQ(FileHelper::readFileContents(data() + L"ORX\\blob.bin"), "");
    // A missing file reads the same as an empty one. Callers who need the difference have to ask
    // fileExists().
    EXPECT_EQ(FileHelper::readFileContents(data() + L"ORX\\missing.bin"), "");
}

TEST_F(FileHelperTest, WriteFileContentsReportsWhetherEveryByteWasWritten) {
    // A folder that does not exist: nothing written, and said so.
    EXPECT_FALSE(FileHelper::writeFileContents(data() + L"missing\\A.qv7mm", "{}"));
    EXPECT_FALSE(fileExists("missing"));
    // A folder in the file's place.
    writeFile("orx/folder/.keep", "");
    EXPECT_FALSE(FileHelper::writeFileContents(data() + L"ORX\\folder", "{}"));
    // A refused path.
    EXPECT_FALSE(FileHelper::writeFileContents(L"orx\\..\\..\\escaped.txt", "{}"));
    // A device that takes no byte: the open succeeds, the write does not.
    if (std::filesystem::exists("/dev/full")) {
        // Makes sure that the path really reaches the device. Otherwise the next check could pass
        // merely because the file can't be opened.
        ASSERT_EQ(CPI::ToHostPath(std::wstring(L"\\dev\\full")), "/dev/full");
        // On Linux, writes to /dev/full fail for lack of space. The result must therefore reflect
        // the write itself and not just a successful open.
        EXPECT_FALSE(FileHelper::writeFileContents(L"\\dev\\full", std::string(1 << 16, 'x')));
    }
}

TEST_F(FileHelperTest, CopyRefusesAnExistingTargetAndDeleteToleratesAMissingFile) {
    writeFile("orx/A.qv7mm", "first");
    writeFile("orx/B.qv7mm", "second");
    FileHelper::copyFile(data() + L"ORX\\A.qv7mm", data() + L"ORX\\C.qv7mm");
    EXPECT_EQ(readFile("orx/C.qv7mm"), "first");
    // A copy never replaces a file here: the call throws and the target keeps its content.
    EXPECT_THROW(FileHelper::copyFile(data() + L"ORX\\A.qv7mm", data() + L"ORX\\B.qv7mm"),
                 boost::filesystem::filesystem_error);
    EXPECT_EQ(readFile("orx/B.qv7mm"), "second");

    FileHelper::deleteFile(data() + L"ORX\\C.qv7mm");
    EXPECT_FALSE(fileExists("orx/C.qv7mm"));
    EXPECT_NO_THROW(FileHelper::deleteFile(data() + L"ORX\\C.qv7mm"));
    // A missing folder on the way is tolerated just like a missing file.
    EXPECT_NO_THROW(FileHelper::deleteFile(data() + L"nowhere\\C.qv7mm"));
}

} // namespace
