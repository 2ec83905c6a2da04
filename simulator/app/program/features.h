#pragma once
// The features the program is made of, each registered with the main
// window's registry once the window is built: their openers, menu items and
// commands. Adding a window adds its folder's registration and one row of
// the table in features.cpp.

namespace varnholt {

class frmVarnholt;

// Runs every feature's registration on the window; a registration the
// registry refused is told in the status line (and on the log, all of them).
void registerFeatures(frmVarnholt &window);

} // namespace varnholt
