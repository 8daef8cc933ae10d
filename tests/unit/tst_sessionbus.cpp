#include "FixedEnvironment.h"
#include "SessionBus.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Which runtime folder the environment names, and what it holds where libdbus looks for the
// user's bus.
enum class RuntimeFolder { None, Empty, WithBusSocket, WithPlainFile };
Q_DECLARE_METATYPE(RuntimeFolder)

class TestSessionBus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void disabledOnlyWithoutAnyBus_data();
    void disabledOnlyWithoutAnyBus();
};

void TestSessionBus::init()
{
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

void TestSessionBus::disabledOnlyWithoutAnyBus_data()
{
    QTest::addColumn<QByteArrayList>("variables");
    QTest::addColumn<RuntimeFolder>("folder");
    QTest::addColumn<QByteArray>("address"); // the process's address afterwards

    QTest::newRow("no address, no runtime folder")
        << QByteArrayList {} << RuntimeFolder::None << "disabled:"_ba;
    QTest::newRow("no address, no bus in the runtime folder")
        << QByteArrayList {} << RuntimeFolder::Empty << "disabled:"_ba;
    QTest::newRow("empty address")
        << QByteArrayList {"DBUS_SESSION_BUS_ADDRESS="} << RuntimeFolder::Empty << "disabled:"_ba;
    QTest::newRow("a plain file is no bus")
        << QByteArrayList {} << RuntimeFolder::WithPlainFile << "disabled:"_ba;
    QTest::newRow("an address is kept")
        << QByteArrayList {"DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus"}
        << RuntimeFolder::Empty << QByteArray();
    QTest::newRow("the user's bus in the runtime folder is kept")
        << QByteArrayList {} << RuntimeFolder::WithBusSocket << QByteArray();
}

void TestSessionBus::disabledOnlyWithoutAnyBus()
{
    QFETCH(QByteArrayList, variables);
    QFETCH(RuntimeFolder, folder);
    QFETCH(QByteArray, address);

    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    const QByteArray bus = QFile::encodeName(runtime.filePath(u"bus"_s));
    if (folder != RuntimeFolder::None)
        variables << "XDG_RUNTIME_DIR=" + QFile::encodeName(runtime.path());
    if (folder == RuntimeFolder::WithPlainFile) {
        QFile file(QFile::decodeName(bus));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    int listener = -1;
    if (folder == RuntimeFolder::WithBusSocket) {
        listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un where {};
        where.sun_family = AF_UNIX;
        QVERIFY(size_t(bus.size()) < sizeof where.sun_path);
        std::memcpy(where.sun_path, bus.constData(), size_t(bus.size()));
        QVERIFY(::bind(listener, reinterpret_cast<sockaddr *>(&where), sizeof where) == 0);
    }

    disableAbsentSessionBus(FixedEnvironment(variables));
    if (listener >= 0)
        ::close(listener);

    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), address);
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
