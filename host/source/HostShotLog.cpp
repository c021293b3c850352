/*
 * Turns the simulator's shots into CSV text and writes them to a file whose place is checked when
 * the run begins. An empty path is the one sign that no log is wanted or possible: the constructor
 * clears an unusable one, and write() then does nothing. write() fetches the shots at the moment
 * it is called, so it belongs after the last measurement.
 */
#include "HostShotLog.h"

#include "HostCsv.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <ostream>

namespace HOST {
namespace {

// 200 gon are half a circle, so a right angle of pi/2 comes out as 100.
constexpr double kRadiansToGon = 200.0 / 3.141592653589793;

// A number, or an empty field for NaN.
std::string field(double value) {
    return std::isnan(value) ? std::string() : numberText(value);
}

const char* targetName(SIM::ShotTarget target) {
    switch (target) {
        case SIM::ShotTarget::Facet:
            return "facet";
        case SIM::ShotTarget::Prism:
            return "prism";
        case SIM::ShotTarget::Nothing:
            break;
    }
    // Reached for Nothing and for a value outside the enumeration.
    return "nothing";
}

// Why a file cannot be written at the path; empty when it can.
std::string unwritable(const std::string& path) {
    std::error_code error;
    const std::filesystem::path file(path);
    // A bare name such as "shots.csv" has no parent path, so the working directory is checked in
    // its place.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (!std::filesystem::is_directory(folder, error)) {
        return "no folder " + folder.string();
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        return "the folder " + folder.string() + " is not writable";
    }
    if (std::filesystem::is_directory(file, error)) {
        return "it is a folder";
    }
    return {};
}

} // namespace

std::string shotLogCsv(const std::vector<SIM::Shot>& shots) {
    std::string out = "time_ms,edm_type,azimuth_gon,zenith_gon,target,facet,prism,east,north,height,"
                      "true_distance,hz_gon,v_gon,distance,code,fault\n";
    for (const SIM::Shot& s : shots) {
        // The order here must match the 16 names of the heading. The facet index is written for
        // facet hits alone, since a number in another row would read as a triangle that was hit.
        out += std::to_string(s.timeMs) + "," + std::to_string(s.edmType) + "," +
               field(s.azimuth * kRadiansToGon) + "," + field(s.zenith * kRadiansToGon) + "," +
               targetName(s.target) + "," +
               (s.target == SIM::ShotTarget::Facet ? std::to_string(s.facet) : std::string()) + "," +
               csvField(s.prism) + "," + field(s.east) + "," + field(s.north) + "," + field(s.height) + "," +
               field(s.trueDistance) + "," + field(s.hz * kRadiansToGon) + "," + field(s.v * kRadiansToGon) +
               "," + field(s.distance) + "," + std::to_string(s.code) + "," + csvField(s.fault) + "\n";
    }
    return out;
}

ShotLogFile::ShotLogFile(std::string path, std::ostream& err) : m_path(std::move(path)) {
    if (m_path.empty()) {
        return;
    }
    const std::string why = unwritable(m_path);
    if (!why.empty()) {
        err << "orx: the shot log \"" << m_path << "\" cannot be written (" << why
            << "); the run goes on without it\n";
        // From here on write() sees an empty path, so a place refused at the start is not tried
        // again.
        m_path.clear();
    }
}

void ShotLogFile::write(std::ostream& err) const {
    if (m_path.empty()) {
        return;
    }
    std::string error;
    if (!writeFileAtomically(m_path, shotLogCsv(SIM::Instrument::shots()), error)) {
        err << "orx: the shot log \"" << m_path << "\" cannot be written (" << error << ")\n";
    }
}

} // namespace HOST
