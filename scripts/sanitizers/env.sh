# The sanitizers' settings for every program of the sanitizer build; sourced.
sanitizers=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$sanitizers/ubsan.supp
export LSAN_OPTIONS=suppressions=$sanitizers/lsan.supp:print_suppressions=0
