#pragma once
// OpenGL in tests. Mesa loads its driver with dlopen and unloads it at
// exit; LeakSanitizer then cannot name the frames of what the driver kept,
// and cannot match them against the suppressions by library name. Pinning
// the driver keeps it loaded to the end.

#include <dlfcn.h>

namespace testsupport {

inline void pinMesaDriver()
{
    for (const char *library : {"libGLX_mesa.so.0", "swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        (void)dlopen(library, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
}

} // namespace testsupport
