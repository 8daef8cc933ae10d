#include "FixedEnvironment.h"
#include "RuntimeFolder.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Qt creates a runtime folder of its own where the one XDG_RUNTIME_DIR names is missing or not
// this user's alone: only a folder of this user with mode 0700 is left to Qt; for any other, Qt's
// temporary folder becomes one in which nothing can be made.
class TestRuntimeFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void onlyAPrivateFolderIsUsed_data();
    void onlyAPrivateFolderIsUsed();
};

namespace {

QByteArray testsTemporaryFolder;

} // namespace

void TestRuntimeFolder::initTestCase()
{
    testsTemporaryFolder = qgetenv("TMPDIR");
}

// Each row changes the process's TMPDIR.
void TestRuntimeFolder::init()
{
    if (testsTemporaryFolder.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", testsTemporaryFolder);
}

void TestRuntimeFolder::onlyAPrivateFolderIsUsed_data()
{
    QTest::addColumn<int>("mode"); // of the folder XDG_RUNTIME_DIR names; -1: it does not exist
    QTest::addColumn<bool>("used");

    QTest::newRow("0700") << 0700 << true;
    QTest::newRow("0755") << 0755 << false;
    QTest::newRow("0777") << 0777 << false;
    QTest::newRow("0750") << 0750 << false;
    QTest::newRow("0701") << 0701 << false;
    QTest::newRow("0711") << 0711 << false;
    QTest::newRow("0500") << 0500 << false;
    QTest::newRow("1700") << 01700 << false;
    QTest::newRow("missing") << -1 << false;
}

void TestRuntimeFolder::onlyAPrivateFolderIsUsed()
{
    QFETCH(int, mode);
    QFETCH(bool, used);
    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    const QByteArray folder = QFile::encodeName(parent.filePath(u"runtime"_s));
    if (mode >= 0) {
        QVERIFY(::mkdir(folder.constData(), 0700) == 0);
        QVERIFY(::chmod(folder.constData(), mode_t(mode)) == 0);
    }
    const QByteArray usersTemporaryFolder = QFile::encodeName(parent.path());
    qputenv("TMPDIR", usersTemporaryFolder);
    qputenv("XDG_RUNTIME_DIR", folder);

    preventRuntimeFolderCreation(FixedEnvironment({"XDG_RUNTIME_DIR=" + folder}));

    QCOMPARE(qgetenv("TMPDIR"), used ? usersTemporaryFolder : "/dev/null"_ba);
    // A folder that is there stays named (Qt then only declines it); a missing one is not.
    QCOMPARE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"), mode >= 0);
}

QTEST_GUILESS_MAIN(TestRuntimeFolder)
#include "tst_runtimefolder.moc"
