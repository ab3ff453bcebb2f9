// Sanitizer settings built into every test program, so that a test behaves the same under
// ctest, a debugger or a plain shell: undefined behaviour fails the test, and leaks inside
// the system's font, display and printing libraries (not ours) are not reported.
extern "C" {

const char* __asan_default_options() { return "detect_leaks=1"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libQt6\n"
           "leak:libdbus\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libglib\n"
           "leak:libcups\n";
}

}  // extern "C"
