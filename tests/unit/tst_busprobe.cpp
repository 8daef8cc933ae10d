#include "FakeBus.h"
#include "FixedEnvironment.h"
#include "SessionBus.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(FakeBus::Behaviour)

// Before Qt connects, the session bus and the accessibility bus are asked whether they answer
// in time: one that does not (absent, refusing, silent, its queue full) is done without, for this
// process; one that answers, slowly too, is kept.
class TestBusProbe : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void silentBusesDoneWithout_data();
    void silentBusesDoneWithout();
};

namespace {

constexpr auto kPatience = 500ms;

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
        folder.filePath(u"a11y"_s).toStdString(), {accessibility, {}, false, {}});
    std::optional<FakeBus> sessionBus;
    if (sessionThere) {
        sessionBus.emplace(folder.filePath(u"bus"_s).toStdString(),
            FakeBus::Script {session, std::chrono::milliseconds(sessionDelay), accessibilityOwned,
                accessibilityAddress.toStdString()});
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

QTEST_GUILESS_MAIN(TestBusProbe)
#include "tst_busprobe.moc"
