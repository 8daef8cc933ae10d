#include "LinkLauncher.h"
#include "LinkTexts.h"
#include "RuntimeFolder.h"
#include "SessionBus.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

using namespace Qt::StringLiterals;

// The real launcher starts xdg-open with the link as its one argument; a stand-in xdg-open first
// on PATH records the bytes it receives.
class TestDesktopLauncher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void passesTheTextUnchanged_data();
    void passesTheTextUnchanged();
    void missingProgramIsIgnored();
    void startsWithTheUsersEnvironment();

private:
    QTemporaryDir bin;
    QByteArray originalPath = qgetenv("PATH");
};

void TestDesktopLauncher::initTestCase()
{
    QVERIFY(bin.isValid());
    QVERIFY(QFile::copy(QStringLiteral(STUB_XDG_OPEN), bin.filePath(u"xdg-open"_s)));
    QFile(bin.filePath(u"xdg-open"_s))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + originalPath);
}

void TestDesktopLauncher::passesTheTextUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("suggestion mail")
        << links::suggestionMail(); // blanks, apostrophe, "?!", umlauts, ß, trailing blank
    QTest::newRow("editors' mail, trailing blank") << links::editorsMail();
    QTest::newRow("shell characters stay text") << u"http://x.example/;$(touch pwned)`id`|&>"_s;
    QTest::newRow("leading dash") << u"--help"_s;
}

void TestDesktopLauncher::passesTheTextUnchanged()
{
    QFETCH(QString, text);
    const QString record = bin.filePath(u"record"_s);
    QFile::remove(record);
    qputenv("XDG_OPEN_RECORD", record.toLocal8Bit());

    DesktopLinkLauncher(QProcessEnvironment::systemEnvironment())
        .launch(nullptr, text, ShowMode::ShowNormal);

    QFile file(record);
    QTRY_VERIFY_WITH_TIMEOUT(file.exists() && file.size() > 0, 10000);
    QTest::qWait(100); // the stand-in writes all its arguments in one go
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), text.toUtf8() + '\0');
    QVERIFY(!QFile::exists(QDir::current().filePath(u"pwned"_s)));
}

void TestDesktopLauncher::missingProgramIsIgnored()
{
    const QString record = bin.filePath(u"record"_s);
    QFile::remove(record);
    qputenv("XDG_OPEN_RECORD", record.toLocal8Bit());
    const auto restorePath
        = [this] { qputenv("PATH", bin.path().toLocal8Bit() + ':' + originalPath); };
    const auto restoreOnFailure = qScopeGuard(restorePath);
    qputenv("PATH", bin.filePath(u"nowhere"_s).toLocal8Bit());

    // Without xdg-open the call comes back at once and says nothing, and nothing is opened.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    QElapsedTimer clock;
    clock.start();
    DesktopLinkLauncher(QProcessEnvironment::systemEnvironment())
        .launch(nullptr, links::publisherPage(), ShowMode::Show);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QTest::qWait(200);
    QVERIFY(!QFile::exists(record));

    // The next link, with xdg-open back, is opened as ever.
    restorePath();
    DesktopLinkLauncher(QProcessEnvironment::systemEnvironment())
        .launch(nullptr, links::publisherPage(), ShowMode::Show);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
}

// Where the session has no bus and no runtime folder, the program changes its own environment
// for libdbus and Qt; the program a link starts gets the user's as it was.
void TestDesktopLauncher::startsWithTheUsersEnvironment()
{
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("XDG_RUNTIME_DIR");
    const QByteArray usersTemporaryFolder = bin.path().toLocal8Bit();
    qputenv("TMPDIR", usersTemporaryFolder);
    // As the program does: the user's environment is taken before it changes its own.
    QProcessEnvironment usersEnvironment = QProcessEnvironment::systemEnvironment();
    disableAbsentSessionBus(std::getenv);
    preventRuntimeFolderCreation(std::getenv);
    QVERIFY(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
    QVERIFY(qgetenv("TMPDIR") != usersTemporaryFolder);

    const QString record = bin.filePath(u"environment"_s);
    qputenv("XDG_OPEN_ENVIRONMENT", record.toLocal8Bit());
    qputenv("XDG_OPEN_RECORD", bin.filePath(u"record"_s).toLocal8Bit());
    usersEnvironment.insert(u"XDG_OPEN_ENVIRONMENT"_s, record);
    usersEnvironment.insert(u"XDG_OPEN_RECORD"_s, bin.filePath(u"record"_s));
    DesktopLinkLauncher(usersEnvironment)
        .launch(nullptr, links::publisherPage(), ShowMode::ShowNormal);

    QFile file(record);
    QTRY_VERIFY_WITH_TIMEOUT(file.exists(), 10000);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArrayList variables = file.readAll().split('\n');
    for (const QByteArray &variable : variables) {
        QVERIFY2(!variable.startsWith("DBUS_SESSION_BUS_ADDRESS="), variable.constData());
        QVERIFY2(!variable.startsWith("XDG_RUNTIME_DIR="), variable.constData());
    }
    QVERIFY(variables.contains("TMPDIR=" + usersTemporaryFolder));
}

QTEST_GUILESS_MAIN(TestDesktopLauncher)
#include "tst_desktoplauncher.moc"
