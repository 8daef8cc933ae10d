#include "ScaleFactors.h"

#include <QByteArray>
#include <QByteArrayList>

#include <cmath>
#include <vector>

namespace {

// The largest factor at which the largest window, 644 pixels wide, still fits in X's 32767
// pixels; the smallest at which a window keeps more than a few pixels.
constexpr double kLeastScaleFactor = 0.1;
constexpr double kGreatestScaleFactor = 50;

// The factor Qt reads from a variable's text, or nothing where it reads none.
std::optional<double> factorIn(const QByteArray &text)
{
    bool isNumber = false;
    const double factor = text.toDouble(&isNumber);
    return isNumber ? std::optional(factor) : std::nullopt;
}

// Qt multiplies the factors it is given, each of them usable alone: a screen's windows by
// QT_SCALE_FACTOR and the screen's own factor, its text by both and QT_FONT_DPI's share of 96.
std::optional<std::string> multipliedScale(const Environment &environment)
{
    const auto read = [&environment](const char *name) {
        return isSet(environment, name) ? factorIn(environment(name)) : std::nullopt;
    };
    const std::optional<double> global = read("QT_SCALE_FACTOR");
    // The screens' factors, each alone or after the screen's name; entries Qt ignores left out.
    std::vector<double> screens;
    if (isSet(environment, "QT_SCREEN_SCALE_FACTORS")) {
        for (const QByteArray &entry :
            QByteArray(environment("QT_SCREEN_SCALE_FACTORS")).split(';')) {
            if (const auto factor = factorIn(entry.mid(entry.lastIndexOf('=') + 1)))
                screens.push_back(*factor);
        }
    }
    std::optional<double> dpiShare;
    if (isSet(environment, "QT_FONT_DPI")) {
        bool isNumber = false;
        const int dpi = QByteArray(environment("QT_FONT_DPI")).toInt(&isNumber, 0);
        if (isNumber && dpi != 0)
            dpiShare = dpi / 96.0;
    }
    const auto usable = [](double factor) {
        return factor >= kLeastScaleFactor && factor <= kGreatestScaleFactor;
    };
    // "A=1, B=2 und C=3 ergeben zusammen 6, ...".
    const auto refusal
        = [&environment](const std::vector<const char *> &names, double product, const char *what) {
              std::string line = "zwinkerbuch:";
              for (std::size_t i = 0; i < names.size(); ++i) {
                  const char *separator = i == 0 ? " " : i + 1 == names.size() ? " und " : ", ";
                  line += separator + std::string(names[i]) + '=' + environment(names[i]);
              }
              return line + " ergeben zusammen " + QByteArray::number(product, 'g', 4).toStdString()
                  + ", keinen brauchbaren Maßstab " + what
                  + "; erlaubt ist ein Produkt von 0.1 bis 50, etwa 2";
          };
    std::vector<const char *> names;
    if (global)
        names.push_back("QT_SCALE_FACTOR");
    if (!screens.empty())
        names.push_back("QT_SCREEN_SCALE_FACTORS");
    else
        screens.push_back(1);
    for (const double screen : screens) {
        const double windows = global.value_or(1) * screen;
        if (names.size() > 1 && !usable(windows))
            return refusal(names, windows, "der Fenster");
        if (dpiShare && !names.empty() && !usable(windows * *dpiShare)) {
            names.push_back("QT_FONT_DPI");
            return refusal(names, windows * *dpiShare, "der Schrift");
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> unusableScaleFactor(const Environment &environment)
{
    // A number Qt takes as a factor and that no window can be drawn at; no number, Qt ignores.
    const auto unusable = [](const QByteArray &text) {
        bool isNumber = false;
        const double factor = text.toDouble(&isNumber);
        return isNumber
            && !(std::isfinite(factor) && factor >= kLeastScaleFactor
                && factor <= kGreatestScaleFactor);
    };
    const auto refusal = [&](const char *name, const char *examples) {
        return "zwinkerbuch: " + std::string(name) + '=' + environment(name)
            + " ist kein brauchbarer Maßstab der Fenster; erlaubt sind Zahlen von 0.1 bis 50, "
            + examples;
    };
    if (isSet(environment, "QT_SCALE_FACTOR") && unusable(environment("QT_SCALE_FACTOR")))
        return refusal("QT_SCALE_FACTOR", "etwa 1 oder 2");
    // One factor a screen, each alone or after the screen's name and "=", separated by ";".
    if (isSet(environment, "QT_SCREEN_SCALE_FACTORS")) {
        for (const QByteArray &entry :
            QByteArray(environment("QT_SCREEN_SCALE_FACTORS")).split(';')) {
            if (unusable(entry.mid(entry.lastIndexOf('=') + 1)))
                return refusal("QT_SCREEN_SCALE_FACTORS", "etwa 2 oder HDMI-1=1;DP-1=2");
        }
    }
    // Dots per inch, 96 at a scale of 1; Qt reads a whole number (also in octal or hexadecimal),
    // and ignores 0 and what is none.
    if (isSet(environment, "QT_FONT_DPI")) {
        bool isNumber = false;
        const int dpi = QByteArray(environment("QT_FONT_DPI")).toInt(&isNumber, 0);
        if (isNumber && dpi != 0
            && !(dpi >= kLeastScaleFactor * 96 && dpi <= kGreatestScaleFactor * 96)) {
            return "zwinkerbuch: QT_FONT_DPI=" + std::string(environment("QT_FONT_DPI"))
                + " ist keine brauchbare Schriftauflösung; erlaubt sind ganze Zahlen von 10 bis "
                  "4800, etwa 96 oder 192";
        }
    }
    return multipliedScale(environment);
}
