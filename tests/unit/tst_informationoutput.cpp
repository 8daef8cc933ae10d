#include "CommandLine.h"

#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <stdio_ext.h>
#include <unistd.h>

// --help and --version end with status 0 where their text was written, and with 1 where it could
// not be (a full disk, here /dev/full): a script that reads the text learns that it has none.
class TestInformationOutput : public QObject
{
    Q_OBJECT

private slots:
    void failsWhereTheTextCannotBeWritten_data();
    void failsWhereTheTextCannotBeWritten();
};

void TestInformationOutput::failsWhereTheTextCannotBeWritten_data()
{
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<bool>("full"); // standard output is /dev/full, else a file
    QTest::addColumn<int>("status");

    for (const QByteArray option : {"--help", "-h", "--version", "-V", "-v"}) {
        QTest::addRow("%s to a file", option.constData()) << option << false << 0;
        QTest::addRow("%s to a full disk", option.constData()) << option << true << 1;
    }
}

void TestInformationOutput::failsWhereTheTextCannotBeWritten()
{
    QFETCH(QByteArray, option);
    QFETCH(bool, full);
    QFETCH(int, status);
    QTemporaryFile file;
    QVERIFY(file.open());
    const int target = full ? ::open("/dev/full", O_WRONLY | O_CLOEXEC) : ::dup(file.handle());
    QVERIFY(target >= 0);
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(target, STDOUT_FILENO);
    ::close(target);
    char program[] = "zwinkerbuch";
    QByteArray argument = option;
    char *arguments[] = {program, argument.data(), nullptr};
    const auto answered = answerCommandLine(2, arguments);
    // What a failed write left in the buffer is not for the test's own output.
    __fpurge(stdout);
    std::clearerr(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    QVERIFY(answered.has_value());
    QCOMPARE(*answered, status);
    if (!full) {
        QVERIFY(file.seek(0));
        QVERIFY(file.readAll().startsWith(option.startsWith("-h") || option == "--help"
                ? "Aufruf: zwinkerbuch"
                : "zwinkerbuch "));
    }
}

QTEST_GUILESS_MAIN(TestInformationOutput)
#include "tst_informationoutput.moc"
