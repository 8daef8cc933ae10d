#include "HeldQtMessages.h"

#include <QStringList>
#include <QTest>

#ifndef Q_OS_WIN
#include "HeldErrorOutput.h"

#include <QTemporaryFile>

#include <cstdio>

#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

// Qt's messages while the platform starts are held, then passed on as Qt gave them, but for its
// failed look-ups of a runtime folder, which the program provokes on purpose; a program that ends
// with its own line passes none.
// On Linux, what libraries write to standard error meanwhile is held as well.
class TestHeldMessages : public QObject
{
    Q_OBJECT

private slots:
    void passedOnButTheRuntimeFolderLookUps_data();
    void passedOnButTheRuntimeFolderLookUps();
#ifndef Q_OS_WIN
    void heldErrorOutputIsWrittenOutMadeSafe_data();
    void heldErrorOutputIsWrittenOutMadeSafe();
#endif
};

namespace {

QStringList passed;

void record(QtMsgType, const QMessageLogContext &, const QString &text)
{
    passed.append(text);
}

} // namespace

void TestHeldMessages::passedOnButTheRuntimeFolderLookUps_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("released"); // else discarded
    QTest::addColumn<bool>("shown");

    // Qt 6.4, 6.8 and 6.11's wordings of a runtime folder unset, missing or not the user's.
    const QStringList lookUps {
        u"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'"_s,
        u"QStandardPaths: wrong permissions on runtime directory /run/user/1000, 0755 instead of "
        "0700"_s,
        u"QStandardPaths: runtime directory '/run/user/1000' is not owned by UID 1000, but a "
        "directory permissions 0700 owned by UID 0 GID 0"_s,
        u"QStandardPaths: runtime directory '/x' is not a directory, but a symlink to '/y'"_s,
    };
    for (const QString &lookUp : lookUps) {
        QTest::addRow("released: %s", qPrintable(lookUp.left(60))) << lookUp << true << false;
        QTest::addRow("discarded: %s", qPrintable(lookUp.left(60))) << lookUp << false << false;
    }
    const QStringList others {
        u"qt.qpa.xcb: could not connect to display :9"_s,
        u"QStandardPaths: error creating cache folder"_s,
        u"a runtime library could not be loaded"_s,
    };
    for (const QString &other : others) {
        QTest::addRow("released: %s", qPrintable(other)) << other << true << true;
        QTest::addRow("discarded: %s", qPrintable(other)) << other << false << false;
    }
}

void TestHeldMessages::passedOnButTheRuntimeFolderLookUps()
{
    QFETCH(QString, message);
    QFETCH(bool, released);
    QFETCH(bool, shown);
    passed.clear();
    const QtMessageHandler before = qInstallMessageHandler(record);
    {
        HeldQtMessages held("zwinkerbuch: die Anzeige lässt sich nicht öffnen");
        qWarning("%s", qPrintable(message));
        QVERIFY(passed.isEmpty());
        if (released)
            held.release();
        else
            held.discard();
    }
    qInstallMessageHandler(before);
    QCOMPARE(passed, shown ? QStringList {message} : QStringList {});
}

#ifndef Q_OS_WIN
// What a library writes to standard error while the platform starts (Xlib: an X server's own
// refusal) reaches the terminal with its control characters shown as "?", or, when the program
// ends with its own line, not at all.
void TestHeldMessages::heldErrorOutputIsWrittenOutMadeSafe_data()
{
    QTest::addColumn<bool>("released");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("shown");
    const QByteArray refusal = "Xlib: \x1b]0;Titel\x07"
                               "abgelehnt \xc2\x9b"
                               "31m \x1b[2J\tgr\xc3\xbc\xc3\x9f"
                               "e\n";
    QTest::newRow("released") << true << refusal
                              << QByteArray(
                                     "Xlib: ?]0;Titel?abgelehnt ?31m ?[2J\tgr\xc3\xbc\xc3\x9f"
                                     "e\n");
    QTest::newRow("dropped") << false << refusal << QByteArray();
}

void TestHeldMessages::heldErrorOutputIsWrittenOutMadeSafe()
{
    QFETCH(bool, released);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, shown);
    QTemporaryFile terminal;
    QVERIFY(terminal.open());
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(terminal.handle(), STDERR_FILENO);
    held_error_output::hold();
    const bool wrote
        = ::write(STDERR_FILENO, written.constData(), written.size()) == written.size();
    if (released)
        held_error_output::release();
    else
        held_error_output::drop();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    QVERIFY(wrote);
    terminal.seek(0);
    QCOMPARE(terminal.readAll(), shown);
}
#endif

QTEST_GUILESS_MAIN(TestHeldMessages)
#include "tst_heldmessages.moc"
