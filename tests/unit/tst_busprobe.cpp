#include "FakeBus.h"
#include "FixedEnvironment.h"
#include "SessionBus.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <string>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(FakeBus::Behaviour)

// Before Qt connects, the session bus and the accessibility bus are asked whether they answer
// in time: one that does not (absent, refusing, silent, its queue full) is done without, for this
// process; one that answers, slowly too, is kept. An address libdbus would refuse, and a bus that
// answers outside the protocol, count as no bus.
class TestBusProbe : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void silentBusesDoneWithout_data();
    void silentBusesDoneWithout();
    void addressesRead_data();
    void addressesRead();
    void answersRead_data();
    void answersRead();
};

namespace {

constexpr auto kPatience = 500ms;

// text with "{dir}" replaced by the folder's path.
std::string inFolder(const QByteArray &text, const QTemporaryDir &folder)
{
    QByteArray replaced = text;
    return replaced.replace("{dir}", QFile::encodeName(folder.path())).toStdString();
}

// A bus that behaves so, and otherwise as a bus does.
FakeBus::Script behaving(FakeBus::Behaviour behaviour)
{
    FakeBus::Script script;
    script.behaviour = behaviour;
    return script;
}

// A socket path of exactly that many bytes in the folder.
QByteArray pathOfLength(int length)
{
    return "{dir}/" + QByteArray(length - 1 - qsizetype(std::strlen("/tmp/zw-XXXXXX")), 'b');
}

} // namespace

void TestBusProbe::init()
{
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("AT_SPI_BUS_ADDRESS");
}

void TestBusProbe::silentBusesDoneWithout_data()
{
    QTest::addColumn<bool>("sessionThere"); // a socket at the session bus's address
    QTest::addColumn<FakeBus::Behaviour>("session");
    QTest::addColumn<int>("sessionDelay");        // milliseconds before each answer
    QTest::addColumn<bool>("accessibilityOwned"); // on the session bus
    QTest::addColumn<bool>("accessibilityNamed"); // in AT_SPI_BUS_ADDRESS, else by the session bus
    QTest::addColumn<FakeBus::Behaviour>("accessibility");
    QTest::addColumn<QByteArray>("sessionAfter"); // the process's address afterwards
    QTest::addColumn<QByteArray>("accessibilityAfter");

    using enum FakeBus::Behaviour;
    const QByteArray kept; // the row's own address, or unset
    QTest::newRow("session bus absent")
        << false << Answers << 0 << false << false << Answers << "disabled:"_ba << QByteArray();
    QTest::newRow("session bus refusing")
        << true << Refuses << 0 << false << false << Answers << "disabled:"_ba << QByteArray();
    QTest::newRow("session bus silent")
        << true << Silent << 0 << false << false << Answers << "disabled:"_ba << QByteArray();
    QTest::newRow("session bus with its queue full")
        << true << FullQueue << 0 << false << false << Answers << "disabled:"_ba << QByteArray();
    QTest::newRow("session bus answering, no accessibility bus")
        << true << Answers << 0 << false << false << Answers << kept << QByteArray();
    QTest::newRow("session bus answering slowly")
        << true << Answers << 60 << false << false << Answers << kept << QByteArray();
    QTest::newRow("accessibility bus answering")
        << true << Answers << 0 << true << false << Answers << kept << QByteArray();
    QTest::newRow("accessibility bus silent")
        << true << Answers << 0 << true << false << Silent << kept << "disabled:"_ba;
    QTest::newRow("accessibility bus refusing")
        << true << Answers << 0 << true << false << Refuses << kept << "disabled:"_ba;
    QTest::newRow("accessibility bus named, answering")
        << true << Answers << 0 << false << true << Answers << kept << kept;
    QTest::newRow("accessibility bus named, silent")
        << true << Answers << 0 << false << true << Silent << kept << "disabled:"_ba;
    QTest::newRow("accessibility bus named, its queue full")
        << true << Answers << 0 << false << true << FullQueue << kept << "disabled:"_ba;
    QTest::newRow("accessibility bus named, the session bus silent")
        << true << Silent << 0 << false << true << Silent << "disabled:"_ba
        << "disabled:"_ba;
}

void TestBusProbe::silentBusesDoneWithout()
{
    QFETCH(bool, sessionThere);
    QFETCH(FakeBus::Behaviour, session);
    QFETCH(int, sessionDelay);
    QFETCH(bool, accessibilityOwned);
    QFETCH(bool, accessibilityNamed);
    QFETCH(FakeBus::Behaviour, accessibility);
    QFETCH(QByteArray, sessionAfter);
    QFETCH(QByteArray, accessibilityAfter);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray accessibilityAddress
        = "unix:path=" + QFile::encodeName(folder.filePath(u"a11y"_s));
    const QByteArray sessionAddress = "unix:path=" + QFile::encodeName(folder.filePath(u"bus"_s));
    const FakeBus accessibilityBus(
        folder.filePath(u"a11y"_s).toStdString(), behaving(accessibility));
    std::optional<FakeBus> sessionBus;
    if (sessionThere) {
        FakeBus::Script script = behaving(session);
        script.delay = std::chrono::milliseconds(sessionDelay);
        script.accessibilityOwned = accessibilityOwned;
        script.accessibilityAddress = accessibilityAddress.toStdString();
        sessionBus.emplace(folder.filePath(u"bus"_s).toStdString(), script);
    }
    QByteArrayList variables {"DBUS_SESSION_BUS_ADDRESS=" + sessionAddress};
    if (accessibilityNamed)
        variables << "AT_SPI_BUS_ADDRESS=" + accessibilityAddress;
    QElapsedTimer timer;
    timer.start();

    disableSilentBuses(FixedEnvironment(variables), kPatience);

    // Each bus its patience, and as long again for a slow machine.
    QCOMPARE_LT(timer.elapsed(), 4 * kPatience.count());
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), sessionAfter);
    QCOMPARE(qgetenv("AT_SPI_BUS_ADDRESS"), accessibilityAfter);
}

void TestBusProbe::addressesRead_data()
{
    QTest::addColumn<QByteArray>("variable"); // the bus's address is given in
    QTest::addColumn<QByteArray>("address");  // with "{dir}" for the folder's path
    QTest::addColumn<QByteArray>("socket");   // where the bus listens; a leading zero: abstract
    QTest::addColumn<FakeBus::Behaviour>("behaviour");
    QTest::addColumn<bool>("kept");

    using enum FakeBus::Behaviour;
    const QByteArray session = "DBUS_SESSION_BUS_ADDRESS";
    const QByteArray accessibility = "AT_SPI_BUS_ADDRESS";
    const QByteArray path = "{dir}/bus";
    const QByteArray abstract("\0{dir}/bus", 10);
    QTest::newRow("a path, answering")
        << session << "unix:path={dir}/bus"_ba << path << Answers << true;
    QTest::newRow("a path, silent")
        << session << "unix:path={dir}/bus"_ba << path << Silent << false;
    QTest::newRow("an abstract name, answering")
        << session << "unix:abstract={dir}/bus"_ba << abstract << Answers << true;
    QTest::newRow("an abstract name, silent")
        << session << "unix:abstract={dir}/bus"_ba << abstract << Silent << false;
    QTest::newRow("an escape at the very end, answering")
        << session << "unix:path={dir}/bu%73"_ba << path << Answers << true;
    QTest::newRow("an escape at the very end, silent")
        << session << "unix:path={dir}/bu%73"_ba << path << Silent << false;
    QTest::newRow("an escape in capitals, answering")
        << session << "unix:path={dir}%2Fbus"_ba << path << Answers << true;
    // sun_path holds 108 bytes, a path's closing zero among them, as libwayland counts too.
    QTest::newRow("a path of 107 bytes, answering")
        << session << "unix:path=" + pathOfLength(107) << pathOfLength(107) << Answers << true;
    QTest::newRow("a path of 108 bytes, answering")
        << session << "unix:path=" + pathOfLength(108) << pathOfLength(108) << Answers << false;
    // A '%' not followed by two hex digits makes the whole list one libdbus refuses.
    QTest::newRow("session: an escape of no hex digits")
        << session << "unix:path={dir}/bus%zz"_ba << path << Answers << false;
    QTest::newRow("session: an escape of one hex digit at the end")
        << session << "unix:path={dir}/bus%7"_ba << path << Answers << false;
    QTest::newRow("session: a '%' at the end")
        << session << "unix:path={dir}/bus%"_ba << path << Answers << false;
    QTest::newRow("session: an escape with a sign")
        << session << "unix:path={dir}/bu%+7"_ba << path << Answers << false;
    QTest::newRow("session: a bad escape after the address that answers")
        << session << "unix:path={dir}/bus;unix:path=/run/x%zz"_ba << path << Answers << false;
    QTest::newRow("session: a bad escape in another transport")
        << session << "tcp:host=local%zz,port=1"_ba << path << Answers << false;
    QTest::newRow("accessibility: an escape of no hex digits")
        << accessibility << "unix:path={dir}/bus%zz"_ba << path << Answers << false;
    QTest::newRow("accessibility: an escape with a blank")
        << accessibility << "unix:path={dir}/bus% 7"_ba << path << Answers << false;
}

void TestBusProbe::addressesRead()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, socket);
    QFETCH(FakeBus::Behaviour, behaviour);
    QFETCH(bool, kept);
    QTemporaryDir folder(u"/tmp/zw"_s);
    QVERIFY(folder.isValid());
    const FakeBus bus(inFolder(socket, folder), behaving(behaviour));
    QVERIFY(bus.bound());

    disableSilentBuses(
        FixedEnvironment({variable + '=' + inFolder(address, folder).c_str()}), kPatience);

    QCOMPARE(qgetenv(variable), kept ? QByteArray() : "disabled:"_ba);
}

void TestBusProbe::answersRead_data()
{
    QTest::addColumn<QByteArray>("authentication"); // the bus's answer to it
    QTest::addColumn<bool>("helloFails");
    QTest::addColumn<int>("overlongDestination");         // none: -1
    QTest::addColumn<QByteArray>("accessibilityAddress"); // GetAddress's answer, "{dir}" the folder
    QTest::addColumn<QByteArray>("sessionAfter");
    QTest::addColumn<QByteArray>("accessibilityAfter");

    const QByteArray ok = "OK 0123456789abcdef0123456789abcdef\r\n";
    const QByteArray a11y = "unix:path={dir}/a11y";
    const QByteArray kept;
    const QByteArray disabled = "disabled:";
    QTest::newRow("OK and a reply to each call") << ok << false << -1 << a11y << kept << kept;
    QTest::newRow("the authentication rejected")
        << "REJECTED EXTERNAL\r\n"_ba << false << -1 << a11y << disabled << QByteArray();
    QTest::newRow("an error for the authentication")
        << "ERROR\r\n"_ba << false << -1 << a11y << disabled << QByteArray();
    QTest::newRow("the authentication answered in lower case")
        << "ok 0123456789abcdef0123456789abcdef\r\n"_ba << false << -1 << a11y << disabled
        << QByteArray();
    QTest::newRow("an error in answer to Hello")
        << ok << true << -1 << a11y << disabled << QByteArray();
    // The last field ends 7, 6, 5 or 4 bytes before the header's end, the reply at the last
    // byte received.
    for (const int characters : {0, 1, 2, 3}) {
        QTest::addRow("header fields declared 4 bytes longer, a destination of %d", characters)
            << ok << false << characters << a11y << disabled << QByteArray();
    }
    QTest::newRow("an accessibility bus at an address with an escape")
        << ok << false << -1 << "unix:path={dir}/a11%79"_ba << kept << kept;
    QTest::newRow("an accessibility bus at an address with a bad escape")
        << ok << false << -1 << "unix:path={dir}/a11y%zz"_ba << kept << disabled;
    QTest::newRow("an accessibility bus at an address with a '%' at the end")
        << ok << false << -1 << "unix:path={dir}/a11y%"_ba << kept << disabled;
}

void TestBusProbe::answersRead()
{
    QFETCH(QByteArray, authentication);
    QFETCH(bool, helloFails);
    QFETCH(int, overlongDestination);
    QFETCH(QByteArray, accessibilityAddress);
    QFETCH(QByteArray, sessionAfter);
    QFETCH(QByteArray, accessibilityAfter);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const FakeBus accessibilityBus(folder.filePath(u"a11y"_s).toStdString(), {});
    FakeBus::Script script;
    script.accessibilityOwned = true;
    script.accessibilityAddress = inFolder(accessibilityAddress, folder);
    script.authentication = authentication.toStdString();
    script.helloFails = helloFails;
    if (overlongDestination >= 0)
        script.helloOverlongDestination = std::size_t(overlongDestination);
    const FakeBus sessionBus(folder.filePath(u"bus"_s).toStdString(), script);

    disableSilentBuses(FixedEnvironment({"DBUS_SESSION_BUS_ADDRESS=unix:path="
                           + QFile::encodeName(folder.filePath(u"bus"_s))}),
        kPatience);

    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), sessionAfter);
    QCOMPARE(qgetenv("AT_SPI_BUS_ADDRESS"), accessibilityAfter);
}

QTEST_GUILESS_MAIN(TestBusProbe)
#include "tst_busprobe.moc"
