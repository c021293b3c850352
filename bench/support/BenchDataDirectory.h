#pragma once

// A data directory of its own for a benchmark: a temporary folder with a project file in its product
// folder (orx/), the platform started in it without journal and trace (the texts from the folder given,
// or none); removed, and the platform reset, at the end.

#include "PltJournal.h"
#include "PltRuntime.h"
#include "PltTrace.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace bench_support {

class BenchDataDirectory {
public:
    BenchDataDirectory(const std::string& projectFile, const std::string& projectName,
                       const std::string& textsFolder = "") {
        std::string pattern = (std::filesystem::temp_directory_path() / "orx-bench-XXXXXX").string();
        if (!::mkdtemp(&pattern[0])) {
            throw std::runtime_error("no temporary directory");
        }
        m_path = pattern + "/";
        std::filesystem::create_directories(m_path + "orx");
        std::ifstream in(projectFile, std::ios::binary);
        std::ofstream(m_path + "orx/" + projectName, std::ios::binary) << in.rdbuf();
        PLT::Runtime::start({m_path, textsFolder});
        PLT::Journal::setEnabled(false);
        PLT::Trace::setSink(PLT::TraceSink::None);
    }
    ~BenchDataDirectory() {
        PLT::Runtime::reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    BenchDataDirectory(const BenchDataDirectory&) = delete;
    BenchDataDirectory& operator=(const BenchDataDirectory&) = delete;

private:
    std::string m_path;
};

} // namespace bench_support
