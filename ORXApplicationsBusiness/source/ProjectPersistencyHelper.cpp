/*
 * Finds, loads and deletes project files in one folder below the platform's data directory. Names
 * are appended to the folder unchanged, so callers pass the file name with its extension.
 */
#include "ProjectPersistencyHelper.h"

#include "FileHelper.h"
#include "JsonImportProject.h"
#include "PlatformDataDirectory.h"

namespace ORXApplicationsBusiness {

std::wstring ProjectPersistencyHelper::projectDirectory() {
    std::wstring directory;
    detail::platformDataDirectory(directory);
    return directory + L"ORX\\";
}

std::wstring ProjectPersistencyHelper::projectExtension() {
    return L".qv7mm";
}

std::vector<std::wstring> ProjectPersistencyHelper::loadableProjects() {
    return FileHelper::filesMatchingExtension(projectDirectory(), projectExtension());
}

bool ProjectPersistencyHelper::containsProject(const std::wstring& name) {
    return FileHelper::fileExists(projectDirectory() + name);
}

boost::shared_ptr<Project> ProjectPersistencyHelper::loadProject(const std::wstring& name) {
    return JsonImportProject().readProject(projectDirectory() + name);
}

void ProjectPersistencyHelper::deleteProject(const std::wstring& name) {
    FileHelper::deleteFile(projectDirectory() + name);
}

void ProjectPersistencyHelper::deleteAllProjects() {
    // The list is complete before the first deletion, and files with other extensions stay.
    for (const std::wstring& name : loadableProjects()) {
        deleteProject(name);
    }
}

void ProjectPersistencyHelper::assureProjectDirectoryExists() {
    FileHelper::createDirectory(projectDirectory());
}

bool ProjectPersistencyHelper::projectDirectoryExists() {
    std::wstring directory;
    if (!detail::platformDataDirectory(directory)) {
        return false;
    }
    return FileHelper::fileExists(projectDirectory() + L"*");
}

} // namespace ORXApplicationsBusiness
