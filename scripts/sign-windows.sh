#!/bin/sh
# Signs Windows programs and installers (PE and MSI files) in place with Authenticode and SHA-256
# digests, by osslsigncode, with the office's code-signing certificate; scripts/build-windows.sh
# calls it for tarvo.exe before wixl packs it, then for the MSI. The certificate is checked first,
# and what is wrong with it said in words: a wrong password, a file that is no PKCS#12, no
# code-signing usage, expired or not yet valid. A file is replaced only by its signed copy: when
# signing fails, it is left as it was and the script fails.
# Usage: scripts/sign-windows.sh [--check] FILE...   (--check: check the certificate, sign nothing)
# Environment:
#   TARVO_SIGN_PKCS12         the PKCS#12 file (.pfx, .p12): the certificate, its key and its chain
#   TARVO_SIGN_PASSWORD_FILE  a file whose first line is the password; without it the password is
#                             the first line of standard input
#   TARVO_SIGN_TIMESTAMP_URL  an RFC 3161 timestamp server, whose countersignature keeps the
#                             signature valid after the certificate expires
#   TARVO_SIGN_TSA_CERTS, TARVO_SIGN_TSA_KEY
#                             instead of a server, a timestamp authority's own certificate (PEM,
#                             with its chain) and key, with which osslsigncode stamps the time here
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
check_only=""
if [ "${1:-}" = "--check" ]; then
    check_only=yes
    shift
fi
fail() {
    echo "signing failed: $*" >&2
    exit 1
}
[ -n "$check_only" ] || [ $# -gt 0 ] ||
    fail "no file to sign (usage: sign-windows.sh [--check] FILE...)"
pkcs12=${TARVO_SIGN_PKCS12:-}
[ -n "$pkcs12" ] || fail "no certificate: set TARVO_SIGN_PKCS12 to the office's PKCS#12 file"
[ -r "$pkcs12" ] || fail "cannot read the certificate file $pkcs12 (TARVO_SIGN_PKCS12)"

url=${TARVO_SIGN_TIMESTAMP_URL:-}
tsa_certs=${TARVO_SIGN_TSA_CERTS:-}
tsa_key=${TARVO_SIGN_TSA_KEY:-}
if [ -n "$tsa_certs" ] || [ -n "$tsa_key" ]; then
    [ -z "$url" ] || fail "give either a timestamp server (TARVO_SIGN_TIMESTAMP_URL) or a" \
        "timestamp authority's certificate and key (TARVO_SIGN_TSA_CERTS, TARVO_SIGN_TSA_KEY)," \
        "not both"
    if [ ! -r "$tsa_certs" ] || [ ! -r "$tsa_key" ]; then
        fail "cannot read the timestamp authority's certificate and key: TARVO_SIGN_TSA_CERTS" \
            "and TARVO_SIGN_TSA_KEY must both name files"
    fi
fi

signing_password=""
# shellcheck source=scripts/signing-password.sh
. "$root/scripts/signing-password.sh"
read_signing_password || exit 1

# The signer's certificate: the one the PKCS#12 file holds with its key. -legacy also reads files
# exported with the older ciphers (RC2, 3DES) that Windows still offers. openssl's messages name
# neither the password nor anything of the key.
if ! certificate=$(printf '%s\n' "$signing_password" |
    openssl pkcs12 -legacy -in "$pkcs12" -passin stdin -nokeys -clcerts 2>&1); then
    case $certificate in
        *"invalid password"* | *"mac verify"*) fail "wrong password for the certificate $pkcs12" ;;
        *asn1* | *"not enough data"*) fail "$pkcs12 is not a PKCS#12 file (.pfx, .p12)" ;;
        *) fail "cannot read the certificate $pkcs12: $(echo "$certificate" | head -n 1)" ;;
    esac
fi
x509() { printf '%s\n' "$certificate" | openssl x509 -noout "$@"; }
x509 >/dev/null 2>&1 || fail "$pkcs12 holds no certificate with its private key"
subject=$(x509 -subject -nameopt compat | sed 's/^subject=//')
not_before=$(x509 -startdate | sed 's/^notBefore=//')
not_after=$(x509 -enddate | sed 's/^notAfter=//')
[ "$(date -d "$not_before" +%s)" -le "$(date +%s)" ] ||
    fail "the certificate $subject is not valid before $not_before"
x509 -checkend 0 >/dev/null || fail "the certificate $subject expired on $not_after"
# Windows takes a signature only from a certificate made for signing code: its extended key
# usage names Code Signing, and its key usage, where it has one, allows digital signatures.
usage=$(x509 -ext extendedKeyUsage 2>/dev/null | sed -n '2,$p' | sed 's/^ *//' | tr '\n' ' ')
case $usage in
    *"Code Signing"*) ;;
    "" | " ") fail "the certificate $subject is not for code signing: it has no extended key" \
        "usage Code Signing" ;;
    *) fail "the certificate $subject is not for code signing: its extended key usage is" \
        "${usage% }, without Code Signing" ;;
esac
key_usage=$(x509 -ext keyUsage 2>/dev/null | sed -n '2,$p')
case $key_usage in
    "" | *"Digital Signature"*) ;;
    *) fail "the certificate $subject is not for code signing: its key usage does not allow" \
        "digital signatures" ;;
esac
if [ -n "$check_only" ]; then
    echo "signing certificate: $subject, for code signing, valid until $not_after"
    exit 0
fi

if [ -n "$url" ]; then
    stamped="timestamped by $url"
elif [ -n "$tsa_certs" ]; then
    stamped="timestamped by the timestamp authority $tsa_certs"
else
    stamped="not timestamped: the signature ends with the certificate, on $not_after"
fi

# Signs $1 into $2. The program name "Tarvo" is what Windows' elevation prompt shows for a signed
# installer, rather than the name of the copy it runs.
sign() {
    unsigned=$1 signed=$2
    set -- sign -pkcs12 "$pkcs12" -readpass - -h sha256 -n Tarvo
    if [ -n "$url" ]; then
        set -- "$@" -ts "$url"
    elif [ -n "$tsa_certs" ]; then
        set -- "$@" -TSA-certs "$tsa_certs" -TSA-key "$tsa_key"
    fi
    printf '%s\n' "$signing_password" | osslsigncode "$@" -in "$unsigned" -out "$signed" 2>&1
}
for file in "$@"; do
    [ -f "$file" ] || fail "no file $file to sign"
done
for file in "$@"; do
    rm -f "$file.signing"
    if ! output=$(sign "$file" "$file.signing"); then
        rm -f "$file.signing"
        case $output in
            *"Wrong password"*) fail "wrong password for the certificate $pkcs12" ;;
            *"timestamping failed"* | *"HTTP failure"*)
                fail "$file: the timestamp server $url gave no timestamp" ;;
            *"unsupported input file type"*)
                fail "$file is neither a Windows program nor an installer" ;;
            *) fail "osslsigncode could not sign $file:
$(echo "$output" | sed 's/^/    /')" ;;
        esac
    fi
    mv -f "$file.signing" "$file"
    echo "signed $file (SHA-256, $subject, $stamped)"
done
