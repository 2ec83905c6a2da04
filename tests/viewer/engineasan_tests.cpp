// Built into sanitizer builds of the viewer's test programs, which hold the
// browser engine: the engine's teardown deletes through a base of another
// size (the library's affair), and its start-up keeps an allocation that
// only a full stack walk ties to the engine's library and so to the leak
// rule naming it. The viewer program itself keeps frame-pointer walks: a
// full walk inside the graphics driver's code generator deadlocks.
extern "C" const char *__asan_default_options() { return "new_delete_type_mismatch=0:fast_unwind_on_malloc=0"; }
