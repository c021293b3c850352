#pragma once

// The simulator's shot log as the headless run writes it (--shots FILE): one CSV row per distance the
// instrument measured or failed, the scene's truth beside what it reported, so a run's truth can be laid
// beside what the application stored. Columns:
//
//   time_ms            virtual clock when the distance ended
//   edm_type           2 prism, 3 reflectorless
//   azimuth_gon,       the true line of sight from the instrument axis (azimuth clockwise from grid north,
//   zenith_gon           zenith angle from the vertical)
//   target             nothing | facet | prism
//   facet, prism       the mesh triangle's index or the prism's id, else empty
//   east, north,       the true point hit and its distance from the instrument axis; empty when nothing
//   height,              was hit
//   true_distance
//   hz_gon, v_gon      the reported angles (as displayed, with noise)
//   distance           the reported distance after noise and faults; empty when it failed
//   code               the error code, 0 when measured
//   fault              the kind of the scripted fault that acted, else empty

#include "SimInstrument.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace HOST {

std::string shotLogCsv(const std::vector<SIM::Shot>& shots);

// The file a run's shot log goes to. A file that cannot be written is reported when the run starts and
// when it ends; the run goes on either way and its exit code stays what the script made it.
class ShotLogFile {
public:
    // Checks the place: an existing, writable folder and not a folder itself. An empty path: no log.
    ShotLogFile(std::string path, std::ostream& err);
    // Writes the instrument's shots as a whole file.
    void write(std::ostream& err) const;

private:
    std::string m_path; // empty when nothing is written
};

} // namespace HOST
