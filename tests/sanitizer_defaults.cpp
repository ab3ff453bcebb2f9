// Sanitizer settings built into every test program (and the sanitized program), so that a test
// behaves the same under ctest, a debugger or a plain shell: undefined behaviour fails the test,
// and every leak shows but the few that the system's libraries make once and keep till exit.
//
// Suppressions name the library function that allocates, never a whole library: a leak in one
// of our handlers has Qt's frames below it, and must still show.
extern "C" {

// The program's short smoke run records whole stacks at each allocation (several times slower):
// the fast unwinder stops one frame into libdbus, which keeps no frame pointers, where the
// frame has no name a suppression could match. The test programs never open D-Bus.
const char* __asan_default_options() {
#ifdef HAKORUNE_FULL_MALLOC_STACKS
    return "detect_leaks=1:fast_unwind_on_malloc=0";
#else
    return "detect_leaks=1";
#endif
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

const char* __lsan_default_suppressions() {
    // The read buffer of the bus connection that Qt's D-Bus thread opens when the program starts
    // on X11 and never closes: 1032 bytes, once.
    return "leak:_dbus_read\n";
}

}  // extern "C"
