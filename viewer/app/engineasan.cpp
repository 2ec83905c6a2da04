// Built into sanitizer builds of programs that hold the browser engine: the
// engine's own teardown deletes through a base of another size, which is
// the library's affair, not ours. Options the run gives in ASAN_OPTIONS
// come on top of these.
extern "C" const char *__asan_default_options() { return "new_delete_type_mismatch=0"; }
