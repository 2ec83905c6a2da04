#pragma once
// The controller organizer listing: the organizer's tree as indented lines
// with their icons - the controller, its tasks with their programs and
// routines and the unscheduled programs, the motion folder, the Add-On
// Instructions with their routines, the data types by family, the trends and
// the I/O configuration - under shaded bands for the top-level folders.

#include "simulator/files/printing/printframe.h"

namespace varnholt::printing {

PrintResult PrintCOListing(PrintContext &ctx, bool endJob);

} // namespace varnholt::printing
