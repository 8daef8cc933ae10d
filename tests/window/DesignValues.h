#pragma once

// The design's values for the four windows, written down once as test data: where each control
// stands, what it says at creation and in which font. Tests compare the built windows with these
// numbers and texts, never with the window descriptions (.ui files) the windows are built from.

#include <QList>
#include <QRect>
#include <QSize>

namespace design {

enum class Face { Sans, Serif }; // "MS Sans Serif", "Times New Roman"

enum class Caption {
    None,        // the control shows no text of its own
    Fixed,       // the text given
    EditorsMail, // the editors' address, letter-spaced: each character followed by a blank
    AuthorName,  // a deployment value
    AuthorMail,  // a deployment value
};

struct Control
{
    const char *window;
    const char *name;
    const char *parent; // "window": the window's client area
    QRect geometry;     // left, top within the parent; width x height
    Caption caption;
    const char16_t *text; // with Caption::Fixed
    Face face;
    int pixels;
    bool bold;
    // A one-line label of the default alignment sizes itself to its caption: it keeps its place
    // and height, and may grow to the right where a font needs more room.
    bool growsToCaption;
};

// clang-format off
inline const QList<Control> kControls {
    // The splash.
    {"FrmSplash", "Image1", "window", {0, 0, 329, 197}, Caption::None, nullptr, Face::Sans, 11, false, false},

    // The lexicon window.
    {"Form1", "pnlBase", "window", {1, 2, 639, 415}, Caption::None, nullptr, Face::Sans, 11, false, false},
    {"Form1", "lstSieSuchtLeft", "pnlBase", {8, 9, 281, 400}, Caption::None, nullptr, Face::Sans, 11, false, false},
    {"Form1", "lstErSuchtLeft", "pnlBase", {8, 9, 281, 400}, Caption::None, nullptr, Face::Sans, 11, false, false},
    {"Form1", "lstSieSuchtRight", "pnlBase", {464, 17, 78, 88}, Caption::None, nullptr, Face::Sans, 11, false, false},
    {"Form1", "lstErSuchtRight", "pnlBase", {552, 17, 78, 88}, Caption::None, nullptr, Face::Sans, 11, false, false},
    {"Form1", "memoTranslation", "pnlBase", {297, 9, 333, 120}, Caption::Fixed, u"\n\nNoch nix angeklickt", Face::Sans, 16, false, false},
    {"Form1", "Panel1", "pnlBase", {298, 128, 332, 25}, Caption::None, nullptr, Face::Sans, 11, false, false},
    {"Form1", "chkSieSucht", "Panel1", {20, 3, 102, 20}, Caption::Fixed, u"Sie sucht Ihn", Face::Sans, 11, false, false},
    {"Form1", "chkErSucht", "Panel1", {133, 6, 110, 13}, Caption::Fixed, u"Er sucht Sie", Face::Sans, 11, false, false},
    {"Form1", "Label1", "pnlBase", {507, 174, 121, 13}, Caption::Fixed, u"Vorschläge zum Lexikon :", Face::Sans, 11, false, true},
    {"Form1", "lblMail", "pnlBase", {507, 187, 124, 13}, Caption::EditorsMail, nullptr, Face::Sans, 11, false, false},
    {"Form1", "Panel2", "pnlBase", {296, 202, 337, 206}, Caption::None, nullptr, Face::Sans, 11, false, false},
    {"Form1", "Image1", "Panel2", {4, 4, 329, 197}, Caption::None, nullptr, Face::Sans, 11, false, false},

    // The quiz.
    {"FrmTraining", "pnlVokBox", "window", {1, 1, 401, 385}, Caption::None, nullptr, Face::Sans, 11, false, false},
    {"FrmTraining", "pnlback", "pnlVokBox", {8, 8, 385, 369}, Caption::Fixed, u"", Face::Sans, 11, false, false},
    {"FrmTraining", "Bevel1", "pnlback", {24, 16, 337, 10}, Caption::None, nullptr, Face::Sans, 11, false, false},
    {"FrmTraining", "pnlVok", "pnlback", {32, 42, 321, 25}, Caption::Fixed, u"", Face::Sans, 11, true, false},
    {"FrmTraining", "LblAnzeige", "pnlback", {291, 71, 78, 21}, Caption::Fixed, u"0 / 0", Face::Serif, 19, true, false},
    {"FrmTraining", "Bevel3", "pnlback", {24, 88, 337, 10}, Caption::None, nullptr, Face::Sans, 11, false, false},
    {"FrmTraining", "rbtnSieSucht", "pnlback", {40, 104, 113, 17}, Caption::Fixed, u"Sie sucht Ihn", Face::Sans, 11, false, false},
    {"FrmTraining", "rbtnErSucht", "pnlback", {160, 104, 113, 17}, Caption::Fixed, u"Er sucht Sie", Face::Sans, 11, false, false},
    {"FrmTraining", "ImgHand", "pnlback", {6, 125, 17, 16}, Caption::None, nullptr, Face::Sans, 11, false, false},
    {"FrmTraining", "pnlChkBox", "pnlback", {24, 143, 353, 114}, Caption::None, nullptr, Face::Sans, 11, false, false},
    {"FrmTraining", "RadioButton1", "pnlChkBox", {4, 8, 13, 17}, Caption::Fixed, u"", Face::Sans, 11, false, false},
    {"FrmTraining", "Label1", "pnlChkBox", {24, 8, 321, 30}, Caption::Fixed, u"", Face::Sans, 11, true, false},
    {"FrmTraining", "RadioButton2", "pnlChkBox", {4, 40, 13, 17}, Caption::Fixed, u"", Face::Sans, 11, false, false},
    {"FrmTraining", "Label2", "pnlChkBox", {24, 40, 321, 30}, Caption::Fixed, u"", Face::Sans, 11, true, false},
    {"FrmTraining", "RadioButton3", "pnlChkBox", {5, 72, 13, 17}, Caption::Fixed, u"", Face::Sans, 11, false, false},
    {"FrmTraining", "Label3", "pnlChkBox", {24, 72, 321, 30}, Caption::Fixed, u"", Face::Sans, 11, true, false},
    {"FrmTraining", "Bevel2", "pnlback", {24, 328, 337, 17}, Caption::None, nullptr, Face::Sans, 11, false, false},
    {"FrmTraining", "cmdNext", "window", {101, 306, 81, 26}, Caption::Fixed, u"Weiter", Face::Sans, 11, false, false},
    {"FrmTraining", "cmdEnd", "window", {220, 307, 81, 25}, Caption::Fixed, u"Beenden", Face::Sans, 11, false, false},

    // The about window.
    {"AboutBox", "pnlBase", "window", {8, 8, 249, 133}, Caption::None, nullptr, Face::Sans, 11, false, false},
    {"AboutBox", "pnlPic", "pnlBase", {12, 10, 101, 61}, Caption::None, nullptr, Face::Sans, 11, false, false},
    {"AboutBox", "ProgramIcon", "pnlPic", {1, 1, 99, 60}, Caption::None, nullptr, Face::Sans, 11, false, false},
    {"AboutBox", "ProductName", "pnlBase", {122, 12, 74, 13}, Caption::Fixed, u"ZORVANO - ", Face::Sans, 11, false, true},
    {"AboutBox", "Label6", "pnlBase", {122, 24, 120, 13}, Caption::Fixed, u"Zwinkerbuch", Face::Sans, 11, false, true},
    {"AboutBox", "Label4", "pnlBase", {122, 43, 44, 13}, Caption::Fixed, u"Freeware", Face::Sans, 11, false, true},
    {"AboutBox", "Label1", "pnlBase", {122, 61, 56, 13}, Caption::Fixed, u"Version: 1.0", Face::Sans, 11, false, true},
    {"AboutBox", "AuthorCaption", "pnlBase", {14, 88, 82, 13}, Caption::Fixed, u"Programmiert von", Face::Sans, 11, false, true},
    {"AboutBox", "Label5", "pnlBase", {122, 87, 76, 13}, Caption::AuthorName, nullptr, Face::Sans, 11, false, true},
    {"AboutBox", "Label2", "pnlBase", {14, 103, 35, 13}, Caption::Fixed, u"E-Mail: ", Face::Sans, 11, false, true},
    {"AboutBox", "Label3", "pnlBase", {122, 103, 102, 15}, Caption::AuthorMail, nullptr, Face::Serif, 13, false, true},
    {"AboutBox", "OKButton", "window", {94, 149, 83, 25}, Caption::Fixed, u"OK", Face::Sans, 11, false, false},
};
// clang-format on

struct Window
{
    const char *name;
    const char16_t *caption; // none for the splash, which has no caption bar
    QSize clientArea;
};

inline const QList<Window> kWindows {
    {"FrmSplash", nullptr, {329, 197}},
    {"Form1", u"ZORVANO - Zwinkerbuch", {644, 421}},
    {"FrmTraining", u"ZORVANO - Kontakt Training", {404, 388}},
    {"AboutBox", u"Info", {261, 180}},
};

// The lexicon window's menu, each item in its place among its parent's items.
struct MenuItem
{
    const char *name;
    const char16_t *caption;
    const char *parent; // "mnuMain": the menu bar
    int position;
};

inline const QList<MenuItem> kMenu {
    {"Datei1", u"Datei", "mnuMain", 0},
    {"VokabelTrainer1", u"Vokabeln pauken", "Datei1", 0},
    {"Vokabelnvorschlagen1", u"Wörter vorschlagen", "Datei1", 1},
    {"Beenden1", u"Beenden", "Datei1", 2},
    {"Info1", u"Info", "mnuMain", 1},
};

// The windows' timers and their intervals in milliseconds.
struct Timer
{
    const char *window;
    const char *name;
    int interval;
};

inline const QList<Timer> kTimers {
    {"FrmSplash", "Timer1", 1000}, // the splash's second
    {"Form1", "Timer1", 100},      // the links' hover reset
};

} // namespace design
