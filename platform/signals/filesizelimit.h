#pragma once
// A write past the file-size limit of the session (ulimit -f) fails with
// EFBIG, so it is told as any failed write is: the system's default for
// SIGXFSZ ends the program at once, in the middle of its tag database's or
// project's write, without a word.

namespace platform {

// Ignores SIGXFSZ for the whole process; the program's main() calls it once
// before it writes any file.
void failWritesPastTheFileSizeLimit();

} // namespace platform
