#pragma once
// The scan's side of the I/O exchange with the worlds: the input words into
// the input tags at every segment start, the present output image out to
// the output words, and the world selection word cleared.

#include <array>

namespace varnholt {

class Simulator;

// The analog input module's scaling of one channel: engineering value =
// (offset + raw - lowSignal) x (highEng - lowEng) / (highSignal - lowSignal)
// + lowEng; 0 when the two signal limits are equal. The default passes the
// raw value through.
struct AnalogScaling {
    double offset = 0;
    double lowSignal = 0;
    double highSignal = 1;
    double lowEng = 0;
    double highEng = 1;

    float scale(float raw) const;
};

// Reads the seven input words and writes "Local:1:I.Data", "Local:3:I.Data",
// "Local:5:I.Data" and the four scaled channels "Local:7:I.Ch0Data" ..
// (a channel word holds the signal times 100).
void ReadWorldInputs(Simulator &sim, const std::array<AnalogScaling, 4> &scaling = {});

// The present output image into the seven output words (O2, O4, O6, the four
// channels), each written and flushed in that order; no zero in between.
void WritePresentOutputs(Simulator &sim);

// No world selected: VarnholtZZ := 0.
void ShutOffZZ(Simulator &sim);

} // namespace varnholt
