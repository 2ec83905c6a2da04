#pragma once
// The scan's side of the I/O exchange with the worlds: the input words into
// the input tags at every segment start, the present output image out to
// the output words, and the world selection word cleared.

namespace varnholt {

class Simulator;

// Reads the seven input words and writes "Local:1:I.Data", "Local:3:I.Data",
// "Local:5:I.Data" and the four channels "Local:7:I.Ch0Data" .. scaled with
// the input module's channel settings (a channel word holds the signal
// times 100). A channel whose word or scaled value is not finite keeps its
// value: any program of the user can write the words.
void ReadWorldInputs(Simulator &sim);

// The present output image into the seven output words (O2, O4, O6, the four
// channels), each written and flushed in that order; no zero in between.
void WritePresentOutputs(Simulator &sim);

// No world selected: VarnholtZZ := 0.
void ShutOffZZ(Simulator &sim);

} // namespace varnholt
