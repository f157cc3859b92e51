// Linked into every program of the sanitizer build only. SDL loads the GL driver at run time and unloads it
// when the window closes; what the driver still held then shows up in LeakSanitizer's report at exit as
// leaks from "<unknown module>" (the code is gone, so no suppression can name it). Keeping every library
// mapped until exit lets the report say which library a block came from, and what a loaded library still
// points to is not a leak. Nothing in the game relies on a library going away.
extern "C" int dlclose(void*) { return 0; }
