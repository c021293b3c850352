#pragma once

// The observation record as a row of the observations table, columns in the order of the statements that
// read and write it: header, kind, format, has_coordinate, east, north, height, class, subclass, source,
// flag, quality_json.

#include "TpiObservation.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

namespace ODM::detail {

// Binds the record to parameters first … first + 11.
void bindObservation(SQLite::Statement& statement, int first, const TPI::ObservationC& observation);
// Reads the record from columns first … first + 11.
TPI::ObservationC readObservation(SQLite::Statement& statement, int first);

} // namespace ODM::detail
