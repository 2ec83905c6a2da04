#pragma once
// The descriptions of the members of Add-On Instruction tags, given while a
// project is read, before its staging records go into the tag database.

namespace varnholt {

class Simulator;

// Every member record of a tag whose data type is an instruction gets the
// tag's description, a blank and the description of the parameter of its
// name; EnableIn and EnableOut get their fixed texts, which the definition's
// own two parameters take as well once a tag of it exists. The members below
// the elements of an array tag get none, as a tag made in the tag views. InOut parameters
// hold no data and have no member. Members are paired with parameters by
// name within the tag's own records, so a tag without member records takes
// nothing from the next tag.
void AddParDescrs(Simulator &sim);

} // namespace varnholt
