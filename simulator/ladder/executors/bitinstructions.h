#pragma once
// XIC, XIO, ONS, AFI, OTE, OTL, OTU, OSR, OSF and NOP. A bit reads as set
// only when its value text is exactly "1"; anything else ("??", "-1", "")
// is clear. NOP does nothing and passes the power flow on.

#include "simulator/ladder/scan/execframe.h"

namespace varnholt {

ExecStatus ExecXIC(ExecFrame &f);
ExecStatus ExecXIO(ExecFrame &f);
ExecStatus ExecONS(ExecFrame &f);
ExecStatus ExecAFI(ExecFrame &f);
ExecStatus ExecOTE(ExecFrame &f);
ExecStatus ExecOTL(ExecFrame &f);
ExecStatus ExecOTU(ExecFrame &f);
ExecStatus ExecOSR(ExecFrame &f);
ExecStatus ExecOSF(ExecFrame &f);
ExecStatus ExecNOP(ExecFrame &f);

} // namespace varnholt
