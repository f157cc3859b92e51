#!/bin/sh
# The installed player runs on its own: cmake --install into a temporary folder, then a short duel scenario
# and --check from there, with the source tree's content out of reach (hidden under an empty folder in a
# mount namespace where the system allows one). Then the content is moved: the player finds it only when
# told with --content, and without its content it stops with a clear error instead of reaching back into
# the source tree.
# Usage: installed_player.sh CMAKE BUILD_DIR SOURCE_DIR
set -eu
cmake=$1 build=$2 source=$3
tmp=$(mktemp -d /tmp/mythquiz-install-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
player="$prefix/bin/mythquiz"
content="$prefix/share/mythquiz/content"

cat >"$tmp/duel.scn" <<SCN
seed 7
platform android
start Game3
frames 2
click @QuizManager:initGame()
expect log "Loading CSV from path: jar:file://$content/mythquiz.apk!/assets/Question/Ques1.csv"
expect @QuizManager.questions > 0
prefs Game2 1
expect prefs:Game2 == 1
SCN

# Runs the player from the temporary folder; in a mount namespace with the source content hidden when the
# system lets an unprivileged user make one.
hidden=no
if unshare -rm true 2>/dev/null; then hidden=yes; fi
play() {
    if [ "$hidden" = yes ]; then
        unshare -rm sh -c 'mount -t tmpfs none "$1" && shift && cd "$0" && exec "$@"' "$tmp" "$source/content" "$@"
    else
        (cd "$tmp" && "$@")
    fi
}

fail() { echo "installed player: $*" >&2; exit 1; }

play "$player" --headless --script "$tmp/duel.scn" --data-dir "$tmp/data" >"$tmp/trace" || {
    cat "$tmp/trace" >&2
    fail "the scenario failed from the installed copy (source content hidden: $hidden)"
}
play "$player" --check || fail "--check failed from the installed copy (source content hidden: $hidden)"

# Moved away from the player: found with --content, and never by reaching into the source tree.
mv "$content" "$tmp/moved"
sed -i "s|$content/mythquiz.apk|$tmp/moved/mythquiz.apk|" "$tmp/duel.scn"
play "$player" --content "$tmp/moved" --headless --script "$tmp/duel.scn" --data-dir "$tmp/data" >"$tmp/trace" || {
    cat "$tmp/trace" >&2
    fail "the scenario failed with --content"
}
if (cd "$tmp" && "$player" --check) 2>"$tmp/err"; then
    fail "--check passed without its content: it read content from somewhere else"
fi
grep -q "no game content found" "$tmp/err" || { cat "$tmp/err" >&2; fail "no clear error without content"; }
echo "installed player ran from $prefix (source content hidden: $hidden)"
