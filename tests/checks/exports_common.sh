# Shared by the export checks of the libraries (sourced, not run).

# The demangled names a shared library exports (dynamic, defined symbols), one a line.
exported_names() {
    nm -D --defined-only "$1" | c++filt | sed -E 's/^[0-9a-f]+ +[A-Za-z] //'
}

# Fails (status=1) for every symbol of the remaining arguments missing from the names in $2.
# $1 is the library's label for the messages.
require_symbols() {
    local label=$1 names=$2 symbol
    shift 2
    for symbol in "$@"; do
        if ! grep -qxF -- "$symbol" <<<"$names"; then
            echo "check_exports: $label lacks: $symbol"
            status=1
        fi
    done
}
