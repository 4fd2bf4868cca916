# Sourced by the end-to-end scripts. A private system bus with python3-dbusmock's logind template on it and
# one unlocked session, so that the monitor on Linux reads an unlocked desktop without the machine's own
# bus. The caller's array `pids` gets the two processes; DBUS_SYSTEM_BUS_ADDRESS and XDG_SESSION_ID are
# exported for the programs started afterwards.
# $1: a folder for the bus's socket and the logs.
start_private_logind() {
    local folder="$1"
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$folder/system_bus_socket"
    export XDG_SESSION_ID=e2e
    dbus-daemon --session --nofork --nopidfile --address="$DBUS_SYSTEM_BUS_ADDRESS" >"$folder/bus.log" 2>&1 &
    pids+=("$!")
    local deadline=$((SECONDS + 10))
    until [[ -S "$folder/system_bus_socket" ]]; do
        [[ $SECONDS -lt $deadline ]] || return 1
        sleep 0.05
    done
    # The system's own Python: dbusmock is a Debian package.
    /usr/bin/python3 -m dbusmock --system --template logind >"$folder/logind.log" 2>&1 &
    pids+=("$!")
    /usr/bin/python3 - <<'PYTHON'
import time
import dbus

bus = dbus.SystemBus()
deadline = time.monotonic() + 20
while not bus.name_has_owner("org.freedesktop.login1"):
    if time.monotonic() > deadline:
        raise SystemExit("the stand-in logind did not appear on the private bus")
    time.sleep(0.05)
logind = bus.get_object("org.freedesktop.login1", "/org/freedesktop/login1")
logind.AddSession("e2e", "seat0", dbus.UInt32(1000), "user", True, dbus_interface="org.freedesktop.DBus.Mock")
PYTHON
}
