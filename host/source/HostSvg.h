#pragma once

// Drawings of the recording canvas for the host: as SVG (the headless `svg` command) and as Unicode braille
// cells for the terminal (U+2800 + dots, 2 × 4 dots a cell; '#' for a cell with dots where the terminal
// has no UTF-8).

#include "PltCanvas.h"

#include <string>
#include <vector>

namespace HOST {

// A standalone SVG of the canvas's size, in the order recorded: lines that follow each other end to start
// in one pen and width joined into one <polyline> (a closed outline repeats its first point at the end),
// a line that joins none as a <line>, and one <text> per text.
std::string canvasToSvg(const PLT::Canvas& canvas);

// The lines of the canvas scaled to fit `columns` × `rows` cells (aspect kept, top left aligned), one text
// per row. Texts of the canvas are not drawn.
std::vector<std::string> canvasToBraille(const PLT::Canvas& canvas, int columns, int rows, bool utf8);

} // namespace HOST
