#!/usr/bin/env bash
# Every option the program's --help lists is named in the manual page's SYNOPSIS.
#   man_page_synopsis.sh PROGRAM MANPAGE_SOURCE
set -euo pipefail
program=${1:?program}
manpage=${2:?manual page source}

# The SYNOPSIS section with the roff escapes of the dash taken out.
synopsis=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH /p' "$manpage" | sed 's/\\-/-/g')
[ -n "$synopsis" ] || { echo "FAILED: $manpage has no SYNOPSIS" >&2; exit 1; }

mapfile -t options < <(QT_QPA_PLATFORM=offscreen "$program" --help |
    grep -oE '^ +(-[a-zA-Z], )?--[a-z][a-z-]*' | grep -oE -- '--[a-z][a-z-]*')
[ "${#options[@]}" -ge 5 ] || { echo "FAILED: --help listed only: ${options[*]}" >&2; exit 1; }

missing=()
for option in "${options[@]}"; do
    grep -qE -- "${option}([^a-z-]|\$)" <<<"$synopsis" || missing+=("$option")
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "FAILED: the SYNOPSIS of $manpage does not name: ${missing[*]}" >&2
    exit 1
fi
echo "The SYNOPSIS names all ${#options[@]} options."
