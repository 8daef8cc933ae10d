#pragma once

// The whole program with its seams fixed: links are recorded instead of opened, the pointer stays
// where the test puts it and the random source hands out the given numbers. A suite derives from
// it (after QObject) and starts a program per test or once for all of them.

#include "FixedCursor.h"
#include "FixedRandom.h"
#include "Program.h"
#include "RecordingLauncher.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <utility>

class ProgramUnderTest
{
protected:
    ProgramUnderTest() = default;
    explicit ProgramUnderTest(QList<qint32> draws)
        : random(std::move(draws))
    { }
    ~ProgramUnderTest() { delete program; }
    ProgramUnderTest(const ProgramUnderTest &) = delete;
    ProgramUnderTest &operator=(const ProgramUnderTest &) = delete;

    // A new program on the fixed seams, in place of the one before.
    void startProgram()
    {
        delete program;
        program = new Program(launcher, cursor, random);
    }
    void endProgram()
    {
        delete program;
        program = nullptr;
    }

    // The program's window of that object name (FrmSplash, Form1, AboutBox, FrmTraining); an
    // unknown name ends the run with it.
    QWidget *window(const QString &name) const
    {
        for (QWidget *w : QList<QWidget *> {
                 &program->FrmSplash, &program->Form1, &program->AboutBox, &program->FrmTraining}) {
            if (w->objectName() == name)
                return w;
        }
        qFatal("no window %s", qPrintable(name));
    }

    RecordingLauncher launcher;
    FixedCursor cursor;
    FixedRandom random;
    Program *program = nullptr;
};
