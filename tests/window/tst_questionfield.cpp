#include "Contrast.h"
#include "DrawnColours.h"
#include "FindControl.h"
#include "FixedRandom.h"
#include "Lexicon.h"
#include "Panel.h"
#include "UFrmTraining.h"

#include <QApplication>
#include <QHash>
#include <QTest>

using namespace Qt::StringLiterals;

// The quiz's question field under the stock colour schemes of qt6ct: it is drawn in the scheme's
// highlighted-text colour where that is light, as the classic schemes have it (white), and stays
// a light field with dark, readable text where a scheme's highlighted text is dark ("airy").
class TestQuestionField : public QObject
{
    Q_OBJECT

private slots:
    void lightAndReadable_data();
    void lightAndReadable();
};

namespace {

// A scheme's first fourteen colours, in the order of QPalette's roles from WindowText to
// HighlightedText, as qt6ct's scheme files list them.
QPalette scheme(const QString &colours)
{
    QPalette palette;
    const QStringList values = colours.split(u", "_s);
    for (int role = 0; role < values.size(); ++role)
        palette.setColor(QPalette::ColorRole(role), QColor(values[role]));
    return palette;
}

// What the inside of a control (less its frame) shows.
std::pair<QColor, double> drawn(QWidget *control, int frame)
{
    const DrawnColours colours = drawnColours(
        control->grab().toImage().copy(control->rect().adjusted(frame, frame, -frame, -frame)));
    return {colours.background, colours.contrast};
}

} // namespace

void TestQuestionField::lightAndReadable_data()
{
    QTest::addColumn<QString>("colours");
    QTest::addColumn<bool>("keepsHighlightedText");
    // WindowText, Button, Light, Midlight, Dark, Mid, Text, BrightText, ButtonText, Base,
    // Window, Shadow, Highlight, HighlightedText.
    QTest::newRow("classic") << u"#000000, #c0c0c0, #ffffff, #dfdfdf, #808080, #a0a0a0, #000000, "
                                "#ffffff, #000000, #ffffff, #c0c0c0, #000000, #000080, #ffffff"_s
                             << true;
    QTest::newRow("airy") << u"#000000, #dcdcdc, #dcdcdc, #5e5c5b, #646464, #e1e1e1, #000000, "
                             "#0a0a0a, #0a0a0a, #c8c8c8, #ffffff, #e7e4e0, #0986d3, #0a0a0a"_s
                          << false;
    QTest::newRow("darker") << u"#ffffff, #424245, #979797, #5e5c5b, #302f2e, #4a4947, #ffffff, "
                               "#ffffff, #ffffff, #3d3d3d, #222020, #e7e4e0, #12608a, #f9f9f9"_s
                            << true;
    QTest::newRow("dusk") << u"#000000, #7f7f7f, #ffffff, #cbc7c4, #7f7f7f, #b8b5b2, #000000, "
                             "#ffffff, #000000, #7f7f7f, #7f7f7f, #707070, #308cc6, #ffffff"_s
                          << true;
    QTest::newRow("ia_ora") << u"#000000, #eff3f7, #ffffff, #e9e7e3, #c7cbce, #a0a0a4, #000000, "
                               "#ffffff, #000000, #eff3f7, #eff3f7, #b8bbbe, #4965ae, #ffffff"_s
                            << true;
    QTest::newRow("sand") << u"#000000, #ffffdc, #979797, #5e5c5b, #302f2e, #4a4947, #000000, "
                             "#000000, #000000, #ffffdc, #ffffdc, #e7e4e0, #5f5b5d, #f9f9f9"_s
                          << true;
    QTest::newRow("simple") << u"#000000, #efebe7, #ffffff, #cbc7c4, #9f9d9a, #b8b5b2, #000000, "
                               "#ffffff, #000000, #ffffff, #efebe7, #b1aeab, #308cc6, #ffffff"_s
                            << true;
    QTest::newRow("waves") << u"#b0b0b0, #010b2c, #979797, #5e5c5b, #302f2e, #4a4947, #b0b0b0, "
                              "#b0b0b0, #b0b0b0, #010b2c, #010b2c, #b0b0b0, #302f2e, #b0b0b0"_s
                           << true;
}

void TestQuestionField::lightAndReadable()
{
    QFETCH(QString, colours);
    QFETCH(bool, keepsHighlightedText);
    const QPalette palette = scheme(colours);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(palette);
    FixedRandom random({0, 1, 2, 0});
    TFrmTraining training(Lexicon::builtIn(), random);
    training.show();
    QVERIFY(QTest::qWaitForWindowExposed(&training));
    auto *question = findControl<Panel>(training, "pnlVok");
    question->setCaption(u"gebildet"_s);

    const QColor field = question->color();
    const QColor highlightedText = palette.color(QPalette::HighlightedText);
    if (keepsHighlightedText)
        QCOMPARE(field, highlightedText);
    // A light field: black stands out from it more than white does, and by 4.5 : 1 at least.
    QVERIFY2(contrastRatio(field, Qt::black) > contrastRatio(field, Qt::white),
        qPrintable(field.name()));
    QVERIFY2(contrastRatio(field, Qt::black) >= 4.5, qPrintable(field.name()));

    const auto [background, text] = drawn(question, 3);
    QCOMPARE(background, field);
    QVERIFY2(text >= 4.5, qPrintable(u"%1 : 1 on %2"_s.arg(text).arg(field.name())));
    QApplication::setPalette(before);
}

QTEST_MAIN(TestQuestionField)

#include "tst_questionfield.moc"
