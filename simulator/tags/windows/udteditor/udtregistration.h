#pragma once
// The data type editor as the program registers it: the organizer's Open
// and double-click on a data type node and the tag views' Edit "<type>"
// Properties open a stored type (the DataTypeEditor opener: name the type),
// New Data Type an empty one under its proposed caption (the NewDataType
// opener: caption "New UDT1" ...). The editor's Apply refills the
// organizer, its OK gives the ladder the focus, and its focus states drive
// the main window's Edit menu.

namespace varnholt {

struct FeatureContext;

void registerDataTypeEditor(FeatureContext &context);

} // namespace varnholt
