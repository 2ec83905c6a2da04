#pragma once
// The controller properties listing: two fixed pages under fourteen shaded
// section bands describing the simulated controller, with the project's
// controller name, path and creation and edit dates.

#include "simulator/files/printing/printframe.h"

namespace varnholt::printing {

PrintResult PrintContrProps(PrintContext &ctx, bool endJob);

} // namespace varnholt::printing
