# Sourced by the build scripts.
#
# kld_jobs <megabytes per compile job> prints how many compile jobs this
# machine can run at once, from its cores and the memory available now
# (MemAvailable of /proc/meminfo), or JOBS when it is given. More jobs than the
# memory holds make the machine thrash, which costs more than it gains.
#
# kld_heavy_jobs <jobs> <light megabytes> <heavy megabytes> [<kept megabytes>]
# prints how many of <jobs> may be heavy units at once (the build's heavy
# compile pool) when the others take up to <light megabytes> each and
# <kept megabytes> stay for something else: under the sanitizers a unit of the
# data layer or of a screen's test (a batch of six sources) takes up to about 2.2 GB, most others under 1 GB.
_kld_available_mb() {
  awk '/^MemAvailable:/ { printf "%d", $2 / 1024 }' /proc/meminfo 2>/dev/null || true
}

kld_jobs() {
  if [ -n "${JOBS:-}" ]; then
    echo "$JOBS"
    return
  fi
  local cores available_mb by_memory
  cores=$(nproc)
  available_mb=$(_kld_available_mb)
  if [ -z "$available_mb" ]; then
    echo "$cores"
    return
  fi
  by_memory=$(( available_mb / $1 ))
  if [ "$by_memory" -lt 1 ]; then by_memory=1; fi
  if [ "$by_memory" -lt "$cores" ]; then echo "$by_memory"; else echo "$cores"; fi
}

kld_heavy_jobs() {
  local jobs=$1 light_mb=$2 heavy_mb=$3 kept_mb=${4:-0} available_mb heavy
  available_mb=$(_kld_available_mb)
  if [ -z "$available_mb" ]; then
    echo "$jobs"
    return
  fi
  heavy=$(( (available_mb - kept_mb - jobs * light_mb) / (heavy_mb - light_mb) ))
  if [ "$heavy" -lt 1 ]; then heavy=1; fi
  if [ "$heavy" -gt "$jobs" ]; then heavy=$jobs; fi
  echo "$heavy"
}

# kld_test_jobs <compile jobs> <megabytes kept for tests> <megabytes per test>
# prints how many tests may run at once: two a compile job as far as the kept
# memory holds them, never fewer than one a compile job.
kld_test_jobs() {
  local tests=$(( 2 * $1 )) by_memory=$(( $2 / $3 ))
  if [ "$by_memory" -lt "$1" ]; then by_memory=$1; fi
  if [ "$by_memory" -lt "$tests" ]; then tests=$by_memory; fi
  echo "$tests"
}

# kld_describe_jobs <jobs> <what> [<heavy jobs>]: one line on standard error saying what was chosen and why.
kld_describe_jobs() {
  local available_mb heavy=""
  available_mb=$(_kld_available_mb)
  if [ -n "${3:-}" ]; then heavy=", at most $3 of them heavy units"; fi
  if [ -n "${JOBS:-}" ]; then
    echo "$2: $1 compile jobs (JOBS)$heavy" >&2
  else
    echo "$2: $1 compile jobs ($(nproc) cores, ${available_mb:-?} MB of memory available)$heavy" >&2
  fi
}
