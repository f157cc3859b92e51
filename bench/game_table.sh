# The games table (game/menu/game_table.h) for the bench scripts: `games_table ROOT` prints one line a game,
# "scene|manager|starter|title" (starter: true when a round waits on its starter panel). Sourced, not run.
games_table() {
  sed -n 's/^ *{ *[0-9]*, *"\([A-Za-z0-9_]*\)", *engine::ScreenOrientation::[A-Za-z]*, *"\([A-Za-z0-9_]*\)", *"[^"]*", *"[^"]*", *\(true\|false\), *"\([^"]*\)" *},.*/\1|\2|\3|\4/p' \
    "$1/game/menu/game_table.h"
}
