# Sourced by the end-to-end scripts that drive the built programs on an X display. The caller sets `mode`
# (linux or wine), `bin` (the programs' folder), `work` (a temporary folder), the array `pids`, and the
# output files `monitor_output` and `settings_output`.

windows_path() { local path="Z:$1"; echo "${path//\//\\}"; }

fail() {
    echo "FAILED: $*" >&2
    echo "--- monitor output" >&2
    cat "$monitor_output" >&2 || true
    echo "--- settings program output" >&2
    cat "$settings_output" >&2 || true
    exit 1
}

# Starts a program of the build in the background on the temporary data folder. $1 program, $2 output
# file, $3 Qt platform ("" for the system's own), then the arguments.
start_program() {
    local program="$1" output="$2" platform="$3"
    shift 3
    if [[ "$mode" == linux ]]; then
        LOCALAPPDATA="$work/local" XDG_CONFIG_HOME="$work/config" PATH="$work/stand-ins:$PATH" \
            QT_QPA_PLATFORM="${platform:-xcb}" "$bin/$program" "$@" >"$output" 2>&1 &
    else
        # Wine sets LOCALAPPDATA itself: it is set again from inside Wine.
        wine cmd /c "set LOCALAPPDATA=$(windows_path "$work/local")&& set QT_QPA_PLATFORM=$platform&& $(
            windows_path "$bin/$program.exe") $*" >"$output" 2>&1 &
    fi
    pids+=("$!")
}

# The settings document in its written form: 4-space indent, CRLF line ends, no line end after the last
# brace. $1 auto_start, $2 countdown_seconds; $3 "none" for no rules (default: two rules that together
# cover every minute of every day); $4 action_type (default lock), $5 and $6 the custom target and
# arguments as JSON string contents (default empty).
settings_document() {
    local days='' rules='' id start end action="${4:-lock}" target="${5:-}" arguments="${6:-}"
    for day in sun mon tue wed thu fri sat hol; do
        days+="                \"$day\": true,"$'\n'
    done
    days="${days%,$'\n'}"
    local ids=(1 2)
    [[ "${3:-}" == none ]] && ids=()
    for id in "${ids[@]}"; do
        start=$([[ $id == 1 ]] && echo 00:00 || echo 12:00)
        end=$([[ $id == 1 ]] && echo 12:00 || echo 00:00)
        rules+="        {
            \"id\": $id,
            \"name\": \"rule $id\",
            \"active\": true,
            \"start_time\": \"$start\",
            \"end_time\": \"$end\",
            \"days\": {
$days
            }
        },"$'\n'
    done
    rules="${rules%,$'\n'}"
    local text="{
    \"auto_start\": $1,
    \"holiday_file\": \"syukujitsu.csv\",
    \"countdown_seconds\": $2,
    \"login_grace_enabled\": false,
    \"login_grace_seconds\": 60,
    \"available_time\": {
        \"enabled\": false,
        \"minutes_by_day\": {
            \"sun\": 60,
            \"mon\": 60,
            \"tue\": 60,
            \"wed\": 60,
            \"thu\": 60,
            \"fri\": 60,
            \"sat\": 60,
            \"hol\": 60
        }
    },
    \"lock_action\": {
        \"action_type\": \"$action\",
        \"custom_target\": \"$target\",
        \"custom_arguments\": \"$arguments\"
    },
    \"rules\": $([[ -z "$rules" ]] && echo '[]' || printf '[\n%s\n    ]' "$rules")
}"
    printf '%s' "${text//$'\n'/$'\r\n'}"
}

