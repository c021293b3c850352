#!/usr/bin/env bash
# The data library exports exactly 70 JSON and 122 XML key-word constants: counts the exported
# static members of the two classes in the dynamic symbol table.
set -euo pipefail
lib=$1
count() {
    nm -DC --defined-only "$lib" | grep -E " [BDRV] ORXApplicationsData::$1::[A-Z0-9_]+(\[abi:cxx11\])?$" | wc -l
}
json=$(count JsonProjectConstants)
orx=$(count OrxProjectConstants)
echo "JsonProjectConstants: $json, OrxProjectConstants: $orx"
[ "$json" -eq 70 ] && [ "$orx" -eq 122 ]
