# cli_checks.sh -- the checks the command-line tests share; sourced once WORK (the scratch folder
# holding each run's out and err) is set. A failed check is reported and the test goes on, so
# one run shows every failure; FAILED says whether any did.
FAILED=0

fail() {
    echo "FAIL: $*"
    echo "--- stdout"; cat "$WORK/out"
    echo "--- stderr"; cat "$WORK/err"
    FAILED=1
}

# has FILE TEXT: FILE contains TEXT (fixed string).
has() { grep -qF -- "$2" "$1" || fail "$1 lacks: $2"; }
