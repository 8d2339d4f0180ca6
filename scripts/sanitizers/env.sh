# The sanitizers' settings for every program of the sanitizer build; sourced.
sanitizers=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# intercept_tls_get_addr=0: this runtime misreads this C library's table of dynamic
# thread-local blocks (those of libraries loaded at run time, as the GL driver is) and its
# leak check can crash on the garbage at exit; our own thread-locals are static and still scanned.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$sanitizers/ubsan.supp
export LSAN_OPTIONS=suppressions=$sanitizers/lsan.supp:print_suppressions=0
