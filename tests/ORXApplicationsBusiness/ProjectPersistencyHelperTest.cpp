// The project folder: its place under the data directory and the operations on its files.

#include "ProjectPersistencyHelper.h"

#include "BusinessFileTest.h"

#include "CpiFileSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using ORXApplicationsBusiness::ProjectPersistencyHelper;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// The base class supplies the data directory, the fixture copies and the file checks. The tests
// count on starting without a project folder: AMissingFolderListsNothing creates none and expects
// an empty listing.
class ProjectFolder : public business_test::BusinessFileTest {};

TEST_F(ProjectFolder, IsTheDataDirectoryFollowedByTheProductFolder) {
    // The path ends in a separator, so a file name can be appended as it is.
    EXPECT_EQ(ProjectPersistencyHelper::projectDirectory(), data() + L"ORX\\");
    EXPECT_EQ(ProjectPersistencyHelper::projectExtension(), L".qv7mm");
    // On the host the ORX part becomes orx/, which is why the tests below place their files there.
    EXPECT_EQ(CPI::ToHostPath(ProjectPersistencyHelper::projectDirectory()), dataPath("orx/"));
}

TEST_F(ProjectFolder, ListsTheProjectFilesOfTheFolderAndItsSubfolders) {
    copyFixture("projects", "orx");
    // The order of the listing is left open. C.qv7mm lies in the subfolder old but is listed by
    // its bare name, and b.QV7MM is missing because the extension is matched by case.
    EXPECT_THAT(ProjectPersistencyHelper::loadableProjects(), UnorderedElementsAre(L"A.qv7mm", L"C.qv7mm"));
    EXPECT_TRUE(ProjectPersistencyHelper::containsProject(L"A.qv7mm"));
    // A listed name from a subfolder is looked for in the project folder itself.
    EXPECT_FALSE(ProjectPersistencyHelper::containsProject(L"C.qv7mm"));
    EXPECT_FALSE(ProjectPersistencyHelper::containsProject(L"D.qv7mm"));
}

TEST_F(ProjectFolder, AMissingFolderListsNothing) {
    EXPECT_THAT(ProjectPersistencyHelper::loadableProjects(), IsEmpty());
    EXPECT_FALSE(ProjectPersistencyHelper::containsProject(L"A.qv7mm"));
    EXPECT_NO_THROW(ProjectPersistencyHelper::deleteAllProjects());
}

TEST_F(ProjectFolder, DeletingRemovesOnlyProjectFilesOfTheFolderItself) {
    copyFixture("projects", "orx");
    ProjectPersistencyHelper::deleteProject(L"A.qv7mm");
    EXPECT_FALSE(fileExists("orx/A.qv7mm"));
    // Deleting a project that is already gone passes quietly.
    EXPECT_NO_THROW(ProjectPersistencyHelper::deleteProject(L"A.qv7mm"));

    // A.qv7mm has just been deleted, so a new project file is needed for deleteAllProjects to have
    // something to remove.
    writeFile("orx/E.qv7mm", "{}");
    ProjectPersistencyHelper::deleteAllProjects();
    EXPECT_FALSE(fileExists("orx/E.qv7mm"));
    EXPECT_TRUE(fileExists("orx/b.QV7MM"));
    EXPECT_TRUE(fileExists("orx/notes.txt"));
    EXPECT_TRUE(fileExists("orx/old/C.qv7mm")); // listed, but joined to the project folder
}

TEST_F(ProjectFolder, AssureCreatesTheFolderOnce) {
    ProjectPersistencyHelper::assureProjectDirectoryExists();
    EXPECT_TRUE(std::filesystem::is_directory(dataPath("orx")));
    EXPECT_NO_THROW(ProjectPersistencyHelper::assureProjectDirectoryExists());

    // std::filesystem::remove takes a directory only when it is empty, as it is here. The plain
    // file written next then occupies the name, so the folder cannot be created.
    std::filesystem::remove(dataPath("orx"));
    writeFile("orx", "a file where the folder belongs");
    try {
        ProjectPersistencyHelper::assureProjectDirectoryExists();
        // Reached only when nothing was thrown. The try block is there to check the message as
        // well as the type.
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "could not directory.");
    }
}

TEST_F(ProjectFolder, DirectoryExistsIsFalseWithoutADataDirectory) {
    // The folder does exist, so the first false below can only come from the failing data
    // directory.
    ProjectPersistencyHelper::assureProjectDirectoryExists();
    // The hook stays on until it is switched off again, so it is reset before the next check.
    PLT::FileSystemHooks::failGetDirectory(true);
    EXPECT_FALSE(ProjectPersistencyHelper::projectDirectoryExists());
    PLT::FileSystemHooks::failGetDirectory(false);
    // With one, the test is on the folder followed by "*", a name no folder gets here.
    EXPECT_FALSE(ProjectPersistencyHelper::projectDirectoryExists());
    writeFile("orx/*", "");
    EXPECT_TRUE(ProjectPersistencyHelper::projectDirectoryExists());
}

TEST_F(ProjectFolder, LoadsAProjectByItsNameFromTheFolderItself) {
    copyFixture("projects", "orx");
    std::filesystem::copy_file(std::filesystem::path(ORX_BUSINESS_HELPERS_FIXTURES) / "json" / "full.json",
                               dataPath("orx/Full.qv7mm"));
    const boost::shared_ptr<ORXApplicationsBusiness::Project> project =
        ProjectPersistencyHelper::loadProject(L"Full.qv7mm");
    // An empty pointer must stop the test here, since the next lines dereference it.
    ASSERT_TRUE(project);
    EXPECT_EQ(project->fileName(), L"Full.qv7mm");
    EXPECT_EQ(project->sites().size(), 2u);

    // Listed from a subfolder, but looked for in the folder itself; "{}" is no project.
    EXPECT_FALSE(ProjectPersistencyHelper::loadProject(L"C.qv7mm"));
    EXPECT_FALSE(ProjectPersistencyHelper::loadProject(L"A.qv7mm"));
    // This name is not in the listing at all. As in the two cases above, the answer is an empty
    // pointer rather than an exception.
    EXPECT_FALSE(ProjectPersistencyHelper::loadProject(L"D.qv7mm"));
}

} // namespace
