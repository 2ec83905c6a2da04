#!/usr/bin/env bash
# Installs what is missing, builds a Debug tree with address and
# undefined-behaviour sanitizers, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
# Line tables (-g1) are all the sanitizers' reports need to name a file and
# line; full debug information would more than double the tree on disk.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARNHOLT_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 >/dev/null
cmake --build build/test
export QT_QPA_PLATFORM=offscreen
# intercept_tls_get_addr=0: this compiler's sanitizer runtime can take a
# dynamic TLS block of a plugin the printing tests load for an old glibc
# layout, and its leak tracer then dies at exit after a passing test.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The browser engine of the courseware viewer cannot sandbox itself as root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
cd build/test
# A virtual X display gives the offscreen platform a GL display to draw on.
xvfb-run -a ctest --output-on-failure -j "$(nproc)" --timeout 300
