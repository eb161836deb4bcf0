#!/usr/bin/env bash
# run-client.sh [options]: the client in one command. Installs what is missing,
# configures the `default` preset when it is not yet configured, builds only the
# client and the local service double, and runs the client with the options given
# (see `tools/run-client.sh --help`). Its exit code is the client's.
set -euo pipefail
cd "$(dirname "$0")/.."

. tools/jobs.sh
tools/setup.sh
if [ ! -f build/default/build.ninja ]; then
  cmake --preset default >/dev/null
fi
# Quiet when it builds; the compiler's messages (on the build's standard output) when it does not.
jobs=$(kld_jobs 1536)
kld_describe_jobs "$jobs" "Client build"
if ! built=$(cmake --build build/default -j "$jobs" --target kld_client kld_local_service 2>&1); then
  printf '%s\n' "$built" >&2
  exit 1
fi
exec build/default/game/app/kld_client "$@"
