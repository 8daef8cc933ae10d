#!/usr/bin/env bash
# Runs a command under one of the desktop styles the program is tested under, at a screen scale:
#   styled.sh CONFIGURATION SCALE COMMAND [ARGUMENT...]
# CONFIGURATION is one of
#   fusion        Qt's Fusion style, no platform theme
#   breeze        KDE's Breeze style (QT_STYLE_OVERRIDE=breeze), no platform theme
#   kde-light     KDE's platform theme (QT_QPA_PLATFORMTHEME=kde), Breeze Light in kdeglobals
#   kde-dark      KDE's platform theme, Breeze Dark in kdeglobals
#   gtk3-light    the GTK 3 platform theme (QT_QPA_PLATFORMTHEME=gtk3), GTK_THEME=Adwaita
#   gtk3-dark     the GTK 3 platform theme, GTK_THEME=Adwaita:dark
#   adwaita       the Adwaita style (QT_STYLE_OVERRIDE=adwaita), no platform theme
#   adwaita-dark  the Adwaita style, dark (QT_STYLE_OVERRIDE=adwaita-dark)
# and SCALE the screen scale (QT_SCALE_FACTOR): 1, 1.25, 1.5, 2. Every other style setting of the
# caller's session is cleared, so the command sees that configuration alone. The GTK theme needs an
# X display even for offscreen windows: without DISPLAY the command runs beside an Xvfb of its own.
# Exits with 77 (skipped) where the configuration's style or platform theme is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ $# -lt 3 ]; then
  echo "usage: $0 fusion|breeze|kde-light|kde-dark|gtk3-light|gtk3-dark|adwaita|adwaita-dark SCALE COMMAND..." >&2
  exit 2
fi
configuration=$1 scale=$2
shift 2

unset QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME GTK_THEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
  QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI KDE_FULL_SESSION \
  KDE_SESSION_VERSION DESKTOP_SESSION XDG_CURRENT_DESKTOP GTK2_RC_FILES GTK_RC_FILES

# The plugin a configuration needs, in Qt's plugin folders.
plugin=
case "$configuration" in
  fusion) export QT_STYLE_OVERRIDE=fusion ;;
  breeze)
    export QT_STYLE_OVERRIDE=breeze
    plugin=styles/breeze6.so
    ;;
  kde-light | kde-dark)
    export QT_QPA_PLATFORMTHEME=kde
    # KDE's settings are read from every configuration folder, so a command that sets its own
    # XDG_CONFIG_HOME still reads this kdeglobals.
    export XDG_CONFIG_DIRS="$here/$configuration${XDG_CONFIG_DIRS:+:$XDG_CONFIG_DIRS}"
    plugin=platformthemes/KDEPlasmaPlatformTheme6.so
    ;;
  gtk3-light | gtk3-dark)
    export QT_QPA_PLATFORMTHEME=gtk3
    if [ "$configuration" = gtk3-dark ]; then export GTK_THEME=Adwaita:dark; else export GTK_THEME=Adwaita; fi
    plugin=platformthemes/libqgtk3.so
    ;;
  adwaita | adwaita-dark)
    export QT_STYLE_OVERRIDE=$configuration
    plugin=styles/adwaita.so
    ;;
  *)
    echo "$0: no configuration $configuration" >&2
    exit 2
    ;;
esac
case "$scale" in
  1) ;;
  1.25 | 1.5 | 2) export QT_SCALE_FACTOR=$scale ;;
  *)
    echo "$0: no scale $scale (1, 1.25, 1.5 or 2)" >&2
    exit 2
    ;;
esac

if [ -n "$plugin" ]; then
  plugins=${ZW_QT_PLUGINS:-$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)}
  if [ ! -e "$plugins/$plugin" ]; then
    echo "$configuration: $plugins/$plugin is not installed; skipped"
    exit 77
  fi
fi

# What this configuration set, which the real-window harness passes on to the program.
export ZW_STYLED="QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME GTK_THEME XDG_CONFIG_DIRS QT_SCALE_FACTOR"

# The user's own settings (kdeglobals, GTK's settings.ini, qt6ct's) would win over the
# configuration's: the command gets an empty settings folder of its own.
scratch=$(mktemp -d)
server=
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config"
mkdir "$XDG_CONFIG_HOME"

case "$configuration" in
  gtk3-*)
    if [ -z "${DISPLAY:-}" ]; then
      # An X server of its own, on the first free display (Xvfb names it once it listens), so
      # that runs side by side never race for one.
      Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
      server=$!
      for _ in $(seq 200); do
        [ -s "$scratch/display" ] && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.05
      done
      if [ ! -s "$scratch/display" ]; then
        echo "$0: Xvfb did not start" >&2
        exit 1
      fi
      DISPLAY=":$(cat "$scratch/display")"
      export DISPLAY
    fi
    ;;
esac
status=0
"$@" || status=$?
exit "$status"
