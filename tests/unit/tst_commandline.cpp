#include "CommandLine.h"

#include <QTest>

#ifndef Q_OS_WIN
#include <QTemporaryFile>

#include <cstdio>
#include <fcntl.h>
#include <stdio_ext.h>
#include <unistd.h>
#endif

#include <vector>

Q_DECLARE_METATYPE(std::optional<InformationRequest>)

using namespace Qt::StringLiterals;

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void requests_data();
    void requests();
    void optionsEndAtTheDoubleDash_data();
    void optionsEndAtTheDoubleDash();
#ifndef Q_OS_WIN
    void failsWhereTheTextCannotBeWritten_data();
    void failsWhereTheTextCannotBeWritten();
#endif
};

void TestCommandLine::requests_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::optional<InformationRequest>>("request");
    const std::optional<InformationRequest> none;
    const auto help = std::optional(InformationRequest::Help);
    const auto version = std::optional(InformationRequest::Version);
    QTest::newRow("no arguments") << QStringList {} << none;
    QTest::newRow("help") << QStringList {u"--help"_s} << help;
    QTest::newRow("version") << QStringList {u"--version"_s} << version;
    QTest::newRow("the first of both") << QStringList {u"--version"_s, u"--help"_s} << version;
    QTest::newRow("after Qt's options")
        << QStringList {u"-platform"_s, u"xcb"_s, u"--help"_s} << help;
    QTest::newRow("other arguments are ignored") << QStringList {u"--verbose"_s, u"-x"_s} << none;
    QTest::newRow("only whole words") << QStringList {u"--helpme"_s, u"--version=2"_s} << none;
    QTest::newRow("-h") << QStringList {u"-h"_s} << help;
    QTest::newRow("-V") << QStringList {u"-V"_s} << version;
    QTest::newRow("-v") << QStringList {u"-v"_s} << version;
    QTest::newRow("short options are not bundled") << QStringList {u"-hV"_s} << none;
    QTest::newRow("nothing after --") << QStringList {u"--"_s, u"--help"_s, u"-V"_s} << none;
    QTest::newRow("before --") << QStringList {u"-V"_s, u"--"_s, u"--help"_s} << version;
}

void TestCommandLine::optionsEndAtTheDoubleDash_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("options"); // after the program's name
    QTest::newRow("no arguments") << QStringList {} << QStringList {};
    QTest::newRow("no --") << QStringList {u"-platform"_s, u"xcb"_s}
                           << QStringList {u"-platform"_s, u"xcb"_s};
    QTest::newRow("Qt's options after -- are not Qt's") << QStringList {u"-reverse"_s, u"--"_s,
        u"-platform"_s, u"offscreen"_s} << QStringList {u"-reverse"_s};
    QTest::newRow("a second -- is an argument after the first")
        << QStringList {u"--"_s, u"--"_s} << QStringList {};
}

void TestCommandLine::optionsEndAtTheDoubleDash()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, options);
    // The program's name is kept whatever it is.
    std::vector<QByteArray> bytes {"--"};
    for (const QString &argument : arguments)
        bytes.push_back(argument.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    std::vector<std::string> expected {"--"};
    for (const QString &option : options)
        expected.push_back(option.toStdString());
    QCOMPARE(optionArguments(argv), expected);
}

void TestCommandLine::requests()
{
    QFETCH(QStringList, arguments);
    QFETCH(std::optional<InformationRequest>, request);
    // The program's own name comes first and is never read as a request.
    std::vector<QByteArray> bytes {"--help"};
    for (const QString &argument : arguments)
        bytes.push_back(argument.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    QCOMPARE(informationRequest(argv), request);
}

#ifndef Q_OS_WIN
// --help and --version end with status 0 where their text was written, and with 1 where it could
// not be (a full disk, here /dev/full): a script that reads the text learns that it has none.
// Linux only: glibc's output buffer (stdio_ext.h) and POSIX file descriptors.
void TestCommandLine::failsWhereTheTextCannotBeWritten_data()
{
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<bool>("full"); // standard output is /dev/full, else a file
    QTest::addColumn<int>("status");

    for (const QByteArray option : {"--help", "-h", "--version", "-V", "-v"}) {
        QTest::addRow("%s to a file", option.constData()) << option << false << 0;
        QTest::addRow("%s to a full disk", option.constData()) << option << true << 1;
    }
}

void TestCommandLine::failsWhereTheTextCannotBeWritten()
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
#endif

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
