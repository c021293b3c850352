#!/usr/bin/env bash
# Checks (or with --fix rewrites) the project's own C++ sources against .clang-format.
set -euo pipefail

fix=0
if [ "${1:-}" = "--fix" ]; then
    fix=1
    shift
fi
root=${1:-.}
clang_format=${CLANG_FORMAT:-clang-format}

cd "$root"
folders=(zeplib zepmath calculations ORXApplicationsData ORXApplicationsBusiness ORXApplications platform host tests bench examples)
mapfile -t files < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) \
    -not -path '*/fixtures/*' 2>/dev/null | sort)

if [ ${#files[@]} -eq 0 ]; then
    echo "format: no sources"
    exit 0
fi
if [ $fix -eq 1 ]; then
    "$clang_format" -i "${files[@]}"
    echo "format: rewrote ${#files[@]} files"
else
    "$clang_format" --dry-run --Werror "${files[@]}"
    echo "format: ${#files[@]} files in style"
fi
