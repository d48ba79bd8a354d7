#!/bin/sh
# Builds the envelope and decryption fuzz target with clang and libFuzzer
# (AddressSanitizer on) in its own build folder and runs it for a bounded
# time. Usage: run_fuzz.sh [seconds=60] [build folder]
# Needs clang and libclang-rt-14-dev. (clang 14 cannot compile our coroutine
# code with the fuzzer instrumentation and UBSan together.)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../../.." && pwd)
seconds=${1:-60}
build=${2:-$src/build-fuzz}
sanitizers="-fsanitize=fuzzer-no-link,address"

for package in clang libclang-rt-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
    break
  fi
done

cmake -S "$src" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" \
  -DMOVRA_FUZZ=ON -DMOVRA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_core_network

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here"/corpus/* "$work"/
# Qt needs no display here; the target never creates an application object.
"$build/tests/core/network/fuzz/fuzz_core_network" \
  -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
  -print_final_stats=1 "$work"
