#include <QApplication>
#include <QLabel>
#include <QTextEdit>
#include <QWidget>

using namespace Qt::StringLiterals;

// What any Qt Widgets program that shows text pays: one window of the lexicon window's size,
// holding a text box and a label, in the application's font.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(644, 445);
    auto *box = new QTextEdit(&window);
    box->setGeometry(8, 8, 313, 120);
    box->setPlainText(u"Noch nix angeklickt"_s);
    auto *label = new QLabel(u"Vorschläge zum Lexikon :"_s, &window);
    label->setGeometry(8, 140, 313, 20);
    window.show();
    return QApplication::exec();
}
