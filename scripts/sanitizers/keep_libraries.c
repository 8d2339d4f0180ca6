/* Linked into every program of the sanitizer build: shared libraries stay
   mapped until the process ends, so a leak report can still name the graphics
   driver or system library that leaked, and the suppressions can match it. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
