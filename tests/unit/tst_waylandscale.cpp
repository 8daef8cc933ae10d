#include "FakeCompositor.h"
#include "FixedEnvironment.h"
#include "WaylandScale.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

using Outputs = std::vector<FakeCompositor::Output>;
Q_DECLARE_METATYPE(Outputs)
Q_DECLARE_METATYPE(FakeCompositor::Behaviour)

using namespace Qt::StringLiterals;

// The scale probe against a compositor scripted to list its outputs, or to stall: it asks for
// every output's scale and takes the largest, and gives 1 within its half second wherever the
// compositor cannot be reached or does not answer.
class TestWaylandScale : public QObject
{
    Q_OBJECT

private slots:
    void largestOfEveryOutput_data();
    void largestOfEveryOutput();
    void oneWithinHalfASecondWhereNoAnswer_data();
    void oneWithinHalfASecondWhereNoAnswer();
    void compositorGivenSocketLeftAlone_data();
    void compositorGivenSocketLeftAlone();
    void scaleIsOneWithoutCompositor_data();
    void scaleIsOneWithoutCompositor();
};

namespace {

// A socket path of exactly that many bytes in the folder.
std::string pathOfLength(const QTemporaryDir &folder, std::size_t length)
{
    std::string path = folder.path().toStdString() + '/';
    path.append(length - path.size(), 'w');
    return path;
}

} // namespace

void TestWaylandScale::largestOfEveryOutput_data()
{
    QTest::addColumn<Outputs>("outputs"); // each output's version and scale, in the listed order
    QTest::addColumn<int>("scale");

    QTest::newRow("one output at 1") << Outputs {{2, 1}} << 1;
    QTest::newRow("one output at 2") << Outputs {{2, 2}} << 2;
    QTest::newRow("the scaled output listed first") << Outputs {{2, 2}, {2, 1}} << 2;
    QTest::newRow("the scaled output listed last") << Outputs {{2, 1}, {2, 2}} << 2;
    QTest::newRow("the largest in the middle") << Outputs {{4, 1}, {4, 3}, {4, 2}} << 3;
    QTest::newRow("an output too old to tell its scale") << Outputs {{1, 2}, {2, 1}} << 1;
    QTest::newRow("no output") << Outputs {} << 1;
}

void TestWaylandScale::largestOfEveryOutput()
{
    QFETCH(Outputs, outputs);
    QFETCH(int, scale);
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    const FakeCompositor compositor(runtime.filePath(u"wayland-0"_s).toStdString(),
        FakeCompositor::Behaviour::Answers, outputs);
    QVERIFY(compositor.bound());
    const FixedEnvironment environment(
        {"WAYLAND_DISPLAY=wayland-0", "XDG_RUNTIME_DIR=" + runtime.path().toLocal8Bit()});
    QCOMPARE(largestWaylandScale(environment), scale);
}

void TestWaylandScale::oneWithinHalfASecondWhereNoAnswer_data()
{
    QTest::addColumn<FakeCompositor::Behaviour>("behaviour");
    QTest::addColumn<int>("outputs");    // each at scale 2
    QTest::addColumn<int>("pathLength"); // of the socket's path, absolute in WAYLAND_DISPLAY
    QTest::addColumn<int>("scale");

    using enum FakeCompositor::Behaviour;
    QTest::newRow("answers (the row the others are measured against)") << Answers << 1 << 60 << 2;
    QTest::newRow("never answers") << Silent << 1 << 60 << 1;
    QTest::newRow("its queue of connections full") << FullQueue << 1 << 60 << 1;
    QTest::newRow("100,000 outputs, then it stops reading") << StopsReading << 100000 << 60 << 1;
    // A path needs its closing zero in sun_path's 108 bytes: libwayland refuses a longer one,
    // and so does the probe, where copying it would overflow the address by that zero.
    QTest::newRow("a path of 107 bytes") << Answers << 1 << 107 << 2;
    QTest::newRow("a path of 108 bytes") << Answers << 1 << 108 << 1;
}

void TestWaylandScale::oneWithinHalfASecondWhereNoAnswer()
{
    QFETCH(FakeCompositor::Behaviour, behaviour);
    QFETCH(int, outputs);
    QFETCH(int, pathLength);
    QFETCH(int, scale);
    QTemporaryDir runtime(u"/tmp/zw"_s);
    QVERIFY(runtime.isValid());
    const std::string path = pathOfLength(runtime, std::size_t(pathLength));
    const FakeCompositor compositor(path, behaviour, Outputs(std::size_t(outputs), {2, 2}));
    QVERIFY(compositor.bound());
    const FixedEnvironment environment({"WAYLAND_DISPLAY=" + QByteArray::fromStdString(path)});
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(largestWaylandScale(environment), scale);
    // Half a second, and as long again for a slow machine.
    QCOMPARE_LT(timer.elapsed(), 1000);
}

void TestWaylandScale::compositorGivenSocketLeftAlone_data()
{
    QTest::addColumn<bool>("socketGiven"); // in WAYLAND_SOCKET, beside WAYLAND_DISPLAY
    QTest::addColumn<int>("scale");

    QTest::newRow("WAYLAND_DISPLAY alone") << false << 2;
    QTest::newRow("a socket given in WAYLAND_SOCKET") << true << 1;
}

void TestWaylandScale::compositorGivenSocketLeftAlone()
{
    QFETCH(bool, socketGiven);
    QFETCH(int, scale);
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    const FakeCompositor compositor(runtime.filePath(u"wayland-0"_s).toStdString(),
        FakeCompositor::Behaviour::Answers, {{2, 2}});
    QVERIFY(compositor.bound());
    int given[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, given), 0);
    QByteArrayList variables {
        "WAYLAND_DISPLAY=wayland-0", "XDG_RUNTIME_DIR=" + runtime.path().toLocal8Bit()};
    if (socketGiven)
        variables << "WAYLAND_SOCKET=" + QByteArray::number(given[0]);

    QCOMPARE(largestWaylandScale(FixedEnvironment(variables)), scale);

    // The socket serves one connection, Qt's: still open, nothing sent on it nor read from it.
    QCOMPARE_NE(::fcntl(given[0], F_GETFD), -1);
    char byte = 0;
    QCOMPARE(::recv(given[1], &byte, 1, MSG_DONTWAIT), -1);
    QCOMPARE(::send(given[1], "x", 1, MSG_NOSIGNAL), 1);
    QCOMPARE(::recv(given[0], &byte, 1, MSG_DONTWAIT), 1);
    ::close(given[0]);
    ::close(given[1]);
}

void TestWaylandScale::scaleIsOneWithoutCompositor_data()
{
    QTest::addColumn<QByteArrayList>("variables");
    QTest::newRow("no WAYLAND_DISPLAY") << QByteArrayList {"XDG_RUNTIME_DIR=/"};
    QTest::newRow("no socket by that name")
        << QByteArrayList {"XDG_RUNTIME_DIR=/", "WAYLAND_DISPLAY=zw-no-such-compositor"};
    QTest::newRow("a relative name without a runtime folder")
        << QByteArrayList {"WAYLAND_DISPLAY=zw-no-such-compositor"};
    // That socket is handed to one client, Qt.
    QTest::newRow("WAYLAND_SOCKET") << QByteArrayList {"WAYLAND_DISPLAY=/", "WAYLAND_SOCKET=3"};
    QTest::newRow("a path that is no socket") << QByteArrayList {"WAYLAND_DISPLAY=/"};
}

void TestWaylandScale::scaleIsOneWithoutCompositor()
{
    QFETCH(QByteArrayList, variables);
    QCOMPARE(largestWaylandScale(FixedEnvironment(variables)), 1);
}

QTEST_GUILESS_MAIN(TestWaylandScale)
#include "tst_waylandscale.moc"
