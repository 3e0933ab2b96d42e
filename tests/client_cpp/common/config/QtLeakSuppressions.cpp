// Qt 5's offscreen platform plugin, which the tests run under, never frees
// the screen it creates for a GUI application. That leak is Qt's, not ours:
// keep LeakSanitizer quiet about allocations made through that plugin only.
extern "C" const char* __lsan_default_suppressions() { return "leak:libqoffscreen.so\n"; }
