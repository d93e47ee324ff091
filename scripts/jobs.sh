# Sourced by the scripts that build and test: sets `jobs`, how many compiles or tests run at once.
# One a core, but no more than one a gigabyte of free memory: a compile of the sanitizer build
# takes up to half a gigabyte, and a machine with many cores and little memory would run out.
jobs=$(nproc)
memory_jobs=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo 2>/dev/null)
if [[ "${memory_jobs:-0}" -ge 1 && "$memory_jobs" -lt "$jobs" ]]; then
    jobs=$memory_jobs
fi
unset memory_jobs
