#!/bin/sh
# The signed Windows build: scripts/build-windows.sh given a code-signing certificate of a
# throwaway CA made here, and a throwaway timestamp authority. The certificate's checks say what
# is wrong in words. A wrong password, a certificate without code-signing usage, an expired one
# and a timestamp server that does not answer each fail the build with the reason, leaving
# neither the program nor the installer behind. A good certificate signs and timestamps tarvo.exe
# before wixl packs it, then the installer, with SHA-256; both verify against the test's CA, the
# program inside the installer too, with the test's signer, and still after the certificate has
# expired; one changed byte breaks either signature; the signed installer installs, upgrades and
# uninstalls (installer_test.sh), putting the signed program in place byte for byte. The password
# is in no output of any build and in no command's arguments or environment. Without a
# certificate, right after the signed build, the build says once that it is unsigned, and nothing
# of the earlier signature is left. Rebuilds the build folder it is given, so
# scripts/test-windows.sh runs it before ctest; the installer test needs a display.
# Usage: signing_test.sh BUILD   (a Windows build folder made by scripts/build-windows.sh)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
work="$build/signing-test"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
unset TARVO_SIGN_PKCS12 TARVO_SIGN_PASSWORD_FILE TARVO_SIGN_TIMESTAMP_URL TARVO_SIGN_TSA_CERTS \
    TARVO_SIGN_TSA_KEY

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The throwaway CA and its certificates. The password is random, so that finding it in an output
# can mean only that it leaked there.
umask 077
password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
printf '%s\n' "$password" >password
printf 'not the password\n' >wrong-password
cat >ca.cnf <<'EOF'
[ca]
default_ca = test_ca
[test_ca]
database = index.txt
new_certs_dir = .
serial = serial
certificate = ca.pem
private_key = ca.key
default_md = sha256
policy = any
unique_subject = no
[any]
organizationName = optional
commonName = supplied
[code_signing]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
[server]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
[code_signing_without_signatures]
basicConstraints = CA:FALSE
keyUsage = critical, keyEncipherment
extendedKeyUsage = codeSigning
[time_stamping]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, timeStamping
EOF
: >index.txt
echo 1000 >serial
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 30 \
    -subj "/CN=Tarvo signing test CA" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
now=$(date +%s)
at() { date -u -d "@$((now + $1))" +%y%m%d%H%M%SZ; }
hour=3600 day=86400
# issue NAME EXTENSIONS FROM UNTIL SUBJECT: NAME.pem and NAME.key, valid from now + FROM seconds
# to now + UNTIL.
issue() {
    openssl req -new -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.csr" -subj "$5" 2>/dev/null
    openssl ca -batch -config ca.cnf -extensions "$2" -startdate "$(at "$3")" \
        -enddate "$(at "$4")" -in "$1.csr" -out "$1.pem" -notext 2>/dev/null
}
# pkcs12 NAME [openssl pkcs12 options]: NAME.p12 with the key, the certificate and the CA.
pkcs12() {
    name=$1
    shift
    openssl pkcs12 -export "$@" -in "$name.pem" -inkey "$name.key" -certfile ca.pem \
        -passout file:password -out "$name.p12"
}
signer_subject="/O=Tarvo signing test/CN=Tarvo test signer"
issue signer code_signing "-$hour" "$day" "$signer_subject"
issue server server "-$hour" "$day" "/CN=Tarvo test web server"
issue expired code_signing "-$((2 * day))" "-$day" "/CN=Tarvo expired test signer"
issue future code_signing "$day" "$((2 * day))" "/CN=Tarvo future test signer"
issue no_signatures code_signing_without_signatures "-$hour" "$day" "/CN=Tarvo test encipherer"
issue tsa time_stamping "-$hour" "$((30 * day))" "/CN=Tarvo test timestamp authority"
for name in signer server expired future no_signatures; do pkcs12 "$name"; done
# Windows exports a .pfx with older ciphers than openssl's own default.
cp signer.pem legacy.pem
cp signer.key legacy.key
pkcs12 legacy -legacy
echo "not a certificate" >text.p12
signer_expires=$(openssl x509 -in signer.pem -noout -enddate | sed 's/^notAfter=//')
after_expiry=$(($(date -d "$signer_expires" +%s) + day))

program=$(sed -n 's/^TARVO_MSI_STAGE:INTERNAL=//p' "$build/CMakeCache.txt")/tarvo.exe
msi=$(sed -n 's/^TARVO_MSI:INTERNAL=//p' "$build/CMakeCache.txt")
[ -n "$msi" ] || fail "$build is not a Windows build folder"

# build NAME [VARIABLE=VALUE...]: scripts/build-windows.sh with the variables, its standard input
# this function's (a file, not a pipe, so that the function runs in this shell); its output in
# NAME.log, the commands it ran with their arguments and environment in NAME.trace. Leaves the
# build's exit status in status.
build() {
    name=$1
    shift
    status=0
    strace -f -qq --seccomp-bpf -e trace=execve -v -s 65536 -o "$name.trace" \
        env "$@" "$root/scripts/build-windows.sh" "$build" >"$name.log" 2>&1 || status=$?
    grep -q 'execve("[^"]*/cmake"' "$name.trace" || fail "$name: the trace shows no command"
    if grep -qF "$password" "$name.log"; then fail "$name: the build printed the password"; fi
    if grep -qF "$password" "$name.trace"; then
        fail "$name: a command had the password in its arguments or environment"
    fi
}
# verify FILE [osslsigncode verify options]: the file's signature checked against the test's CA,
# its timestamp against the same CA; the report in FILE.verify.
verify() {
    file=$1
    shift
    osslsigncode verify -in "$file" -CAfile ca.pem -TSA-CAfile ca.pem "$@" >"$file.verify" 2>&1
}
# signed_as_built FILE: the signature is good, by the test's signer, SHA-256, named Tarvo (what
# the elevation prompt shows) and timestamped by the test's authority.
signed_as_built() {
    verify "$1" || fail "$1 does not verify: $(grep -i 'error\|fail' "$1.verify" | head -n 3)"
    signer=$(sed -n "/^Signer's certificate:/,/Subject:/s/^[[:space:]]*Subject: //p" "$1.verify")
    [ "$signer" = "$signer_subject" ] || fail "$1 is signed by '$signer'"
    grep -Eq '^Message digest algorithm *: SHA256' "$1.verify" ||
        fail "$1: the digest is not SHA-256"
    grep -q 'Text description: Tarvo$' "$1.verify" || fail "$1: the signature does not name Tarvo"
    grep -q 'Timestamp Server Signature verification: ok' "$1.verify" || fail "$1 has no timestamp"
}
# carries_signature FILE: an Authenticode signature can be taken out of FILE.
carries_signature() {
    rm -f signature
    osslsigncode extract-signature -in "$1" -out signature >/dev/null 2>&1
}
# change_byte FILE OFFSET: the byte at OFFSET becomes another.
change_byte() {
    byte=$(od -An -tu1 -j "$2" -N1 "$1" | tr -d ' ')
    printf '%b' "\\0$(printf '%03o' $(((byte + 1) % 256)))" |
        dd of="$1" bs=1 seek="$2" conv=notrunc 2>/dev/null
}

echo "the certificate's checks, in words"
while IFS='|' read -r p12 password_file expected; do
    result=0
    output=$(TARVO_SIGN_PKCS12=$p12 TARVO_SIGN_PASSWORD_FILE=$password_file \
        "$root/scripts/sign-windows.sh" --check 2>&1 </dev/null) || result=$?
    case $expected in
        ok) [ "$result" -eq 0 ] || fail "$p12 was refused: $output" ;;
        *) [ "$result" -ne 0 ] || fail "$p12 was taken: $output"
           echo "$output" | grep -qF "$expected" ||
               fail "$p12: '$output' does not say '$expected'" ;;
    esac
done <<EOF
signer.p12|password|ok
legacy.p12|password|ok
signer.p12|wrong-password|wrong password for the certificate signer.p12
signer.p12|missing-password|cannot read the password file missing-password
text.p12|password|text.p12 is not a PKCS#12 file
server.p12|password|is not for code signing: its extended key usage is TLS Web Server Authentication
no_signatures.p12|password|is not for code signing: its key usage does not allow digital signatures
expired.p12|password|expired on
future.p12|password|is not valid before
EOF

echo "failed signings fail the build, with the reason"
while IFS='|' read -r name p12 source url reason; do
    if [ "$url" = - ]; then
        set -- TARVO_SIGN_TSA_CERTS="$work/tsa.pem" TARVO_SIGN_TSA_KEY="$work/tsa.key"
    else
        set -- TARVO_SIGN_TIMESTAMP_URL="$url"
    fi
    if [ "$source" = stdin ]; then
        build "$name" TARVO_SIGN_PKCS12="$work/$p12" "$@" <password
    else
        build "$name" TARVO_SIGN_PKCS12="$work/$p12" TARVO_SIGN_PASSWORD_FILE="$work/$source" "$@" \
            </dev/null
    fi
    [ "$status" -ne 0 ] || fail "$name: the build passed"
    grep '^signing failed: ' "$name.log" | grep -qF "$reason" ||
        fail "$name: the build does not say '$reason'"
    [ ! -e "$program" ] || fail "$name: the build left the program behind"
    [ ! -e "$msi" ] || fail "$name: the build left the installer behind"
done <<EOF
wrong-password|signer.p12|wrong-password|-|wrong password
no-code-signing|server.p12|stdin|-|the certificate /CN=Tarvo test web server is not for code signing
expired|expired.p12|password|-|the certificate /CN=Tarvo expired test signer expired on
no-timestamp|signer.p12|stdin|http://127.0.0.1:9/|the timestamp server http://127.0.0.1:9/ gave no
EOF

echo "signed build"
build signed TARVO_SIGN_PKCS12="$work/signer.p12" TARVO_SIGN_TSA_CERTS="$work/tsa.pem" \
    TARVO_SIGN_TSA_KEY="$work/tsa.key" <password
[ "$status" -eq 0 ] || fail "the signed build failed: $(tail -n 5 signed.log)"
grep -q 'execve("[^"]*/osslsigncode"' signed.trace || fail "the signed build ran no osslsigncode"
cp "$program" tarvo.exe
cp "$msi" tarvo.msi
signed_as_built tarvo.exe
signed_as_built tarvo.msi
msiextract -C packed tarvo.msi >/dev/null
cmp -s packed/Tarvo/tarvo.exe tarvo.exe || fail "the installer packs another tarvo.exe"
signed_as_built packed/Tarvo/tarvo.exe
carries_signature tarvo.exe || fail "no signature extracted from tarvo.exe"
carries_signature tarvo.msi || fail "no signature extracted from the installer"

echo "the signatures outlive the certificate through their timestamps"
for file in tarvo.exe tarvo.msi; do
    verify "$file" -time "$after_expiry" ||
        fail "$file does not verify once the certificate has expired"
done
# Without the timestamp the same check fails: it is the timestamp that carries the signature.
osslsigncode remove-signature -in tarvo.exe -out untimestamped.exe >/dev/null
TARVO_SIGN_PKCS12=signer.p12 TARVO_SIGN_PASSWORD_FILE=password \
    "$root/scripts/sign-windows.sh" untimestamped.exe >/dev/null
verify untimestamped.exe || fail "the program signed without a timestamp does not verify"
if verify untimestamped.exe -time "$after_expiry"; then
    fail "a signature without a timestamp verified after its certificate expired"
fi

echo "one changed byte breaks each signature"
cp tarvo.exe changed.exe
change_byte changed.exe $(($(wc -c <changed.exe) / 2))
cp tarvo.msi changed.msi
# A byte of the cabinet that holds tarvo.exe.
change_byte changed.msi $(($(grep -obUa MSCF changed.msi | head -n 1 | cut -d: -f1) + 300))
for file in changed.exe changed.msi; do
    if verify "$file"; then fail "$file verifies after one byte changed"; fi
    grep -q MISMATCH "$file.verify" || fail "$file: the digest mismatch is not what failed"
done

# installer_test.sh holds the installed tarvo.exe against the signed one the build staged.
echo "the signed installer installs, upgrades and uninstalls"
sh "$root/tests/win32/installer_test.sh" "$msi" "$(dirname "$program")" "$work/installer" "$root"

echo "unsigned build"
build unsigned </dev/null
[ "$status" -eq 0 ] || fail "the unsigned build failed: $(tail -n 5 unsigned.log)"
[ "$(grep -c 'Not signed: no code-signing certificate' unsigned.log)" -eq 1 ] ||
    fail "the unsigned build does not say once that it is unsigned"
if grep -q 'execve("[^"]*/osslsigncode"' unsigned.trace; then fail "the unsigned build signed"; fi
for file in "$program" "$msi"; do
    if carries_signature "$file"; then fail "$file still carries a signature"; fi
done
echo "signing test passed"
