#!/bin/sh
# Cross-builds the Windows version with mingw-w64: the core library libtarvo_core.a, the program
# tarvo.exe and the tests, statically linked, so the programs need only Windows' own DLLs; and
# the installer tarvo-1.00.msi (by wixl) in the build folder. Installs what it needs with apt-get
# (through sudo when not root). Usage: scripts/build-windows.sh [build-dir]
# (default: build-windows). scripts/test-windows.sh runs the tests under Wine.
# Given the office's code-signing certificate (TARVO_SIGN_PKCS12 and the other variables of
# scripts/sign-windows.sh, its password in a file or on standard input), it signs the stripped
# tarvo.exe before wixl packs it, then the installer; without one it says that both are unsigned.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-windows"}
signing=""
signing_password=""
if [ -n "${TARVO_SIGN_PKCS12:-}" ]; then
    # Read once, first, before anything else takes standard input; handed to each signing
    # through its standard input.
    # shellcheck source=scripts/signing-password.sh
    . "$root/scripts/signing-password.sh"
    read_signing_password
    unset TARVO_SIGN_PASSWORD_FILE
    signing=yes
fi
sign() { printf '%s\n' "$signing_password" | "$root/scripts/sign-windows.sh" "$@"; }

"$root/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
    binutils-mingw-w64-x86-64 wine wine64 fonts-wine xvfb xauth xdotool wixl osslsigncode openssl
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_WERROR=ON

# The stripped program that the installer packs, and the installer, are made anew by every build,
# so that neither keeps the signature of an earlier one; a signing that fails leaves neither.
program=$(sed -n 's/^TARVO_MSI_STAGE:INTERNAL=//p' "$build/CMakeCache.txt")/tarvo.exe
msi=$(sed -n 's/^TARVO_MSI:INTERNAL=//p' "$build/CMakeCache.txt")
rm -f "$program" "$msi"
if [ -z "$signing" ]; then
    cmake --build "$build" --parallel
    echo "Not signed: no code-signing certificate (TARVO_SIGN_PKCS12), so tarvo.exe and" \
        "$(basename "$msi") are unsigned."
    exit 0
fi
trap 'if [ "$signing" != finished ]; then rm -f "$program" "$msi"; fi' EXIT
sign --check
cmake --build "$build" --parallel --target msi_program
sign "$program"
cmake --build "$build" --parallel
sign "$msi"
signing=finished
