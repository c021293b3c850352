#!/usr/bin/env bash
# Fails when a deliverable needs (ELF NEEDED entry) a library of the system that its place in the
# layering does not allow. Arguments: name=path for every library built by the project.
set -euo pipefail

declare -A allowed=(
    [zeplib]=""
    [zepmath]="zeplib"
    [calculations]=""
    [ORXApplicationsData]="zeplib zepmath calculations platform"
    [ORXApplicationsBusiness]="ORXApplicationsData calculations zeplib platform"
    [ORXApplications]="ORXApplicationsBusiness calculations zepmath zeplib platform"
    [platform]=""
)

declare -A path_of=()
declare -A name_of_soname=()
for arg in "$@"; do
    name=${arg%%=*}
    path=${arg#*=}
    path_of[$name]=$path
    name_of_soname[$(basename "$path")]=$name
done

status=0
for name in "${!path_of[@]}"; do
    path=${path_of[$name]}
    if [ ! -f "$path" ]; then
        echo "link_rules: $name: $path not built"
        status=1
        continue
    fi
    while read -r soname; do
        dep=${name_of_soname[$soname]:-}
        [ -n "$dep" ] || continue # not one of ours
        case " ${allowed[$name]} " in
            *" $dep "*) ;;
            *)
                echo "link_rules: $name must not need $dep ($soname)"
                status=1
                ;;
        esac
    done < <(readelf -d "$path" | sed -n 's/.*(NEEDED).*\[\(.*\)\].*/\1/p')
done

if [ $status -eq 0 ]; then
    echo "link_rules: every deliverable needs only what it may"
fi
exit $status
