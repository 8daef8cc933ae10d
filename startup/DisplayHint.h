#pragma once

// What every line about an unusable display ends with: where the program can be started instead.
inline constexpr const char *kDisplayHint
    = "Starten Sie es in einer Desktop-Sitzung oder ohne Anzeige unter einem virtuellen X-Server "
      "(Paket xvfb): xvfb-run -a zwinkerbuch";
