#include "UsableScreen.h"

#include "DisplayHint.h"

#include <QGuiApplication>
#include <QScreen>

std::optional<std::string> unusableScreen(const QScreen *screen)
{
    constexpr int kLeastDepth = 15;
    if (!screen)
        return std::string("zwinkerbuch: kein Bildschirm gefunden (")
            + qPrintable(QGuiApplication::platformName()) + "). " + kDisplayHint;
    if (screen->depth() >= kLeastDepth)
        return std::nullopt;
    return "zwinkerbuch: der Bildschirm hat nur " + std::to_string(screen->depth())
        + "-Bit-Farben; starten Sie es auf einem Bildschirm mit 15 Bit oder mehr (etwa 24 Bit)";
}
