#pragma once

// The project folder of the controller: the data directory followed by "ORX\", holding the project
// files with the extension ".qv7mm". Project names handed in and out are file names with their
// extension and without folder; they are joined to the folder by plain concatenation.

#include "ORXBusinessApi.h"
#include "ProjectModel.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API ProjectPersistencyHelper {
public:
    static std::wstring projectDirectory();
    static std::wstring projectExtension();

    // The names of the project files in the project folder and its subfolders. A name found in a
    // subfolder is still joined to the project folder itself by the other operations.
    static std::vector<std::wstring> loadableProjects();
    static bool containsProject(const std::wstring& name);
    // The project of the file with that name in the project folder; empty when it cannot be read
    // (JsonImportProject::readProject).
    static boost::shared_ptr<Project> loadProject(const std::wstring& name);
    // A name that does not exist is no error.
    static void deleteProject(const std::wstring& name);
    // deleteProject for each name of loadableProjects(), in that order.
    static void deleteAllProjects();
    // Throws std::runtime_error "could not directory." when the folder cannot be made.
    static void assureProjectDirectoryExists();
    // False when the platform gives no data directory; otherwise whether an entry named by the
    // project folder followed by "*" exists.
    static bool projectDirectoryExists();
};

} // namespace ORXApplicationsBusiness
