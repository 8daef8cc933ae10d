#include "DesignColours.h"
#include "LinkTexts.h"
#include "Panel.h"
#include "RecordingLauncher.h"
#include "Settings.h"
#include "UFrmAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class TestFrmAbout : public QObject
{
    Q_OBJECT

private slots:
    void showsProductAndAuthor();
    void closingKeys_data();
    void closingKeys();
    void authorMailOpensWithTheLexiconWindowAsOwner();
};

void TestFrmAbout::showsProductAndAuthor()
{
    RecordingLauncher launcher;
    QWidget owner;
    TAboutBox about(launcher, &owner);
    about.show(); // the window takes its fonts when it is first shown
    QCOMPARE(about.windowTitle(), u"Info"_s);
    QVERIFY(!about.isModal());
    const QList<std::pair<const char *, QString>> captions {
        {"ProductName", u"ZORVANO - "_s},
        {"Label6", u"Zwinkerbuch"_s},
        {"Label4", u"Freeware"_s},
        {"Label1", u"Version: "_s + settings::version()},
        {"AuthorCaption", u"Programmiert von"_s},
        {"Label5", settings::authorName()},
        {"Label2", u"E-Mail: "_s},
        {"Label3", settings::authorMail()},
    };
    for (const auto &[name, caption] : captions)
        QCOMPARE(about.findChild<QLabel *>(QString::fromLatin1(name))->text(), caption);
    auto *mail = about.findChild<QLabel *>(u"Label3"_s);
    const QString wrong = wrongColour(mail->palette().color(QPalette::WindowText),
        QColor(0, 0, 255), about.findChild<Panel *>(u"pnlBase"_s)->color(), 4.5);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(mail->font().pixelSize(), 13);
    QCOMPARE(mail->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!about.findChild<QLabel *>(u"ProgramIcon"_s)->pixmap().isNull());
    QVERIFY(about.findChild<QPushButton *>(u"OKButton"_s)->isDefault());
}

void TestFrmAbout::closingKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("click");
    QTest::newRow("Enter presses OK") << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false;
    QTest::newRow("click on OK") << 0 << true;
}

void TestFrmAbout::closingKeys()
{
    QFETCH(int, key);
    QFETCH(bool, click);
    RecordingLauncher launcher;
    QWidget owner;
    TAboutBox about(launcher, &owner);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto *ok = about.findChild<QPushButton *>(u"OKButton"_s);
    if (click)
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        QTest::keyClick(&about, Qt::Key(key));
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
    about.show(); // hidden, not destroyed: it can be shown again
    QVERIFY(about.isVisible());
}

void TestFrmAbout::authorMailOpensWithTheLexiconWindowAsOwner()
{
    RecordingLauncher launcher;
    QWidget owner;
    TAboutBox about(launcher, &owner);
    about.show();
    QTest::mouseClick(about.findChild<QLabel *>(u"Label3"_s), Qt::LeftButton);
    QCOMPARE(launcher.launched.size(), 1);
    QCOMPARE(launcher.launched.first().owner, &owner);
    QCOMPARE(launcher.launched.first().text, links::authorMail());
    QCOMPARE(launcher.launched.first().mode, ShowMode::ShowNormal);
    QVERIFY(about.isVisible());
}

QTEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
