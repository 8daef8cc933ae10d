#pragma once

#include "UFrmAbout.h"
#include "UFrmMain.h"
#include "UFrmTraining.h"
#include "USplash.h"

class CursorSource;
class LinkLauncher;
class RandomSource;

// The program's name towards the desktop; it begins with one blank and is no window's caption.
inline constexpr char16_t kApplicationTitle[] = u" ZORVANO - Zwinkerbuch";

// Names the program towards the desktop and lets only the main window's closing end it.
void prepareApplication();

// The program's four windows, created once, hidden, in this order, and kept until it ends; they
// are only shown and hidden, so what they show lasts the whole run.
struct Program
{
    Program(LinkLauncher &launcher, const CursorSource &cursor, RandomSource &random);

    TFrmSplash FrmSplash;
    TForm1 Form1;
    TAboutBox AboutBox;
    TFrmTraining FrmTraining;
};
