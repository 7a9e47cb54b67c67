#!/bin/sh
# Runs a test program with a Secret Service of its own: gnome-keyring on a private session bus,
# its keyring in a throw-away folder, so that tests never read or write the user's own secrets.
set -eu
if [ -z "${FOTOVIA_PRIVATE_BUS:-}" ]; then
    FOTOVIA_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
home=$(mktemp -d)
trap 'kill "${GNOME_KEYRING_PID:-}" 2>/dev/null || true; rm -rf "$home"' EXIT
export XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The password creates the login keyring, unlocked; the daemon prints where it listens.
eval "$(printf 'fotovia-tests' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
# On a busy machine the daemon may take its bus name a moment after it answered: wait for it
# (10 s at most), asking the bus itself so that no second daemon is started on demand.
for _ in $(seq 1 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true' && break
    sleep 0.1
done
status=0
"$@" || status=$?
exit $status
