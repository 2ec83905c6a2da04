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

// When the controller starts running (the prescan): an OTE's bit is
// cleared, as every output coil starts from off; ONS and OSR take their
// rung as already true (storage bit set) and OSF as already false (storage
// bit cleared), so a rung held through the start does not fire them; the
// output bits of OSR and OSF are cleared.
ExecStatus PrescanOTE(ExecFrame &f);
ExecStatus PrescanONS(ExecFrame &f);
ExecStatus PrescanOSR(ExecFrame &f);
ExecStatus PrescanOSF(ExecFrame &f);

} // namespace varnholt
