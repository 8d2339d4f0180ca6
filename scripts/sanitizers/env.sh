# The sanitizers' settings for every program of the sanitizer build; sourced.
sanitizers=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$sanitizers/ubsan.supp
export LSAN_OPTIONS=suppressions=$sanitizers/lsan.supp:print_suppressions=0
# The CPU GL driver draws on the calling thread: no pool of driver threads left
# running at exit, where the leak check stops every thread of the process.
export LP_NUM_THREADS=0
