#pragma once
// CPT, DTR and XPY. CPT keeps its expression's tokens and names with the
// compiled instruction and tells an index outside its list through
// ScanRegisters::IndexFault; a DTR that cannot read its operands never
// passes power.

#include "simulator/ladder/scan/execframe.h"

namespace varnholt {

ExecStatus ExecCPT(ExecFrame &f);
ExecStatus ExecDTR(ExecFrame &f);
ExecStatus ExecXPY(ExecFrame &f);

} // namespace varnholt
