#!/usr/bin/env bash
# Installs what is missing, makes a product build without tests and
# benchmarks in build-package/ and packs its install tree as a Debian
# package there (cmake/Package.cmake), then checks the package with lintian
# (an error fails, a warning is shown).
# Prints the package's path as its last line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export MOVRA_BUILD_DIR=${MOVRA_PACKAGE_BUILD_DIR:-$root/build-package}
build=$MOVRA_BUILD_DIR

"$root/tools/install-deps.sh" package
"$root/tools/build.sh" -DMOVRA_BUILD_TESTS=OFF -DMOVRA_BUILD_BENCH=OFF -DMOVRA_ENV=product \
  -DMOVRA_API_BASE_URL= -DMOVRA_STATIC_RESOURCE_BASE_URL=
rm -f "$build"/movra_*.deb
(cd "$build" && cpack -G DEB > /dev/null)
package=$(ls "$build"/movra_*.deb)
lintian --tag-display-limit 0 --fail-on error "$package" >&2
echo "$package"
