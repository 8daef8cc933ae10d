#include "HeldQtMessages.h"

#include <QStringList>
#include <QTest>

using namespace Qt::StringLiterals;

// Qt's messages while the platform starts are held, then passed on as Qt gave them, but for its
// failed look-ups of a runtime folder, which the program provokes on purpose; a program that ends
// with its own line passes none.
class TestHeldMessages : public QObject
{
    Q_OBJECT

private slots:
    void passedOnButTheRuntimeFolderLookUps_data();
    void passedOnButTheRuntimeFolderLookUps();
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

QTEST_GUILESS_MAIN(TestHeldMessages)
#include "tst_heldmessages.moc"
