#!/usr/bin/env bash
# The application plug-in must not need the data library, and its only exported function is
# Start15700. Argument: the plug-in's file.
set -euo pipefail
plugin=$1
status=0
if readelf -d "$plugin" | grep -q 'NEEDED.*libORXApplicationsData'; then
    echo "check_plugin: the plug-in needs the data library"
    status=1
fi
exports=$(nm -D --defined-only "$plugin" | awk '$2 ~ /^[TDBR]$/ {print $3}' | sort)
if [ "$exports" != "Start15700" ]; then
    echo "check_plugin: exported: $exports"
    status=1
fi
[ $status -eq 0 ] && echo "check_plugin: needs no data library, exports Start15700 alone"
exit $status
