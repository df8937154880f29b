# shellcheck shell=sh
# Sourced by scripts/build-windows.sh and scripts/sign-windows.sh. read_signing_password sets
# signing_password to the password of the PKCS#12 file that TARVO_SIGN_PKCS12 names: the first
# line of the file that TARVO_SIGN_PASSWORD_FILE names, or else the first line of standard input,
# typed without echo when that is a terminal. The scripts keep it in their own memory and hand it
# on through standard input only: never as an argument (which any user sees in ps), never in the
# environment, a file of theirs or their output.
read_signing_password() {
    signing_password=""
    if [ -n "${TARVO_SIGN_PASSWORD_FILE:-}" ]; then
        if [ ! -r "$TARVO_SIGN_PASSWORD_FILE" ]; then
            echo "signing: cannot read the password file $TARVO_SIGN_PASSWORD_FILE" \
                "(TARVO_SIGN_PASSWORD_FILE)" >&2
            return 1
        fi
        IFS= read -r signing_password <"$TARVO_SIGN_PASSWORD_FILE" || [ -n "$signing_password" ] ||
            { echo "signing: the password file $TARVO_SIGN_PASSWORD_FILE is empty" >&2; return 1; }
        return 0
    fi
    if [ -t 0 ]; then
        printf 'Password of %s: ' "$TARVO_SIGN_PKCS12" >&2
        trap 'stty echo' INT TERM
        stty -echo
        IFS= read -r signing_password || true
        stty echo
        trap - INT TERM
        echo >&2
    else
        IFS= read -r signing_password || true
    fi
    [ -n "$signing_password" ] || {
        echo "signing: no password for $TARVO_SIGN_PKCS12: give it on standard input or in the" \
            "file that TARVO_SIGN_PASSWORD_FILE names" >&2
        return 1
    }
}
