#include "UsableScreen.h"

#include <QTest>

#include <string>

// Without a screen the program says so in one line, and ends.
class TestUsableScreen : public QObject
{
    Q_OBJECT

private slots:
    void refusesAMissingScreen();
};

void TestUsableScreen::refusesAMissingScreen()
{
    const auto problem = unusableScreen(nullptr);
    QVERIFY(problem.has_value());
    QVERIFY(problem->starts_with("zwinkerbuch: "));
    QVERIFY(problem->find('\n') == std::string::npos);
}

QTEST_GUILESS_MAIN(TestUsableScreen)
#include "tst_usablescreen.moc"
