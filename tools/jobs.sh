# Sourced by the build scripts: kld_jobs <megabytes per compile job> prints how
# many compile jobs this machine can run at once, from its cores and the memory
# available now (MemAvailable of /proc/meminfo), or JOBS when it is given. A
# sanitizer job of the largest translation units needs about 2.5 GB; more jobs
# than the memory holds make the machine thrash, which costs more than it gains.
kld_jobs() {
  local per_job_mb=$1
  if [ -n "${JOBS:-}" ]; then
    echo "$JOBS"
    return
  fi
  local cores available_kb by_memory
  cores=$(nproc)
  available_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
  if [ -z "$available_kb" ]; then
    echo "$cores"
    return
  fi
  by_memory=$(( available_kb / 1024 / per_job_mb ))
  if [ "$by_memory" -lt 1 ]; then by_memory=1; fi
  if [ "$by_memory" -lt "$cores" ]; then echo "$by_memory"; else echo "$cores"; fi
}

# kld_describe_jobs <jobs> <what>: one line on standard error saying what was chosen and why.
kld_describe_jobs() {
  local available_mb
  available_mb=$(awk '/^MemAvailable:/ { printf "%d", $2 / 1024 }' /proc/meminfo 2>/dev/null || echo "?")
  if [ -n "${JOBS:-}" ]; then
    echo "$2: $1 compile jobs (JOBS)" >&2
  else
    echo "$2: $1 compile jobs ($(nproc) cores, ${available_mb} MB of memory available)" >&2
  fi
}
