#!/usr/bin/env bash
# The example Prometheus alert rules the package carries load in Prometheus (promtool check
# rules) and fire when they should (promtool test rules, with the cases beside this script).
#   check_alert_rules.sh RULES TEST_CASES
# Skipped (status 77) only where promtool is not installed (scripts/test installs it).
set -euo pipefail
rules=${1:?rules file}
cases=${2:?rule test file}
command -v promtool >/dev/null || {
    echo "promtool is missing (Debian package prometheus)"
    exit 77
}
work=$(mktemp -d /tmp/hvn-alert-rules.XXXXXX)
trap 'rm -rf "$work"' EXIT
cp "$rules" "$work/prometheus-alerts.yml"
cp "$cases" "$work/cases.yml"
cd "$work"
promtool check rules prometheus-alerts.yml
promtool test rules cases.yml
