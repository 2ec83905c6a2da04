#pragma once
// The windows were laid out in twips; the screen is counted in pixels at
// 96 dots per inch, which makes 15 twips a pixel everywhere in the suite.

namespace platform {

inline constexpr int kTwipsPerPixel = 15;

constexpr double twipsToPixels(double twips) { return twips / kTwipsPerPixel; }
constexpr double pixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

} // namespace platform
