// Fontconfig keeps its caches for the life of the process once a form has
// been created, and the platform's colour dialog leaves D-Bus connection
// buffers behind; those are not leaks of the code under test.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libdbus-1.so\n";
}
