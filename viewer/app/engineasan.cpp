// Built into sanitizer builds of programs that hold the browser engine: the
// engine's own teardown deletes through a base of another size, which is
// the library's affair, not ours. Its start-up also keeps an allocation
// that only a full stack walk ties to the engine's library (and so to the
// leak rule that names it): frame-pointer walks stop in its code. Options
// the run gives in ASAN_OPTIONS come on top of these.
extern "C" const char *__asan_default_options() { return "new_delete_type_mismatch=0:fast_unwind_on_malloc=0"; }
