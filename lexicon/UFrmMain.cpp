#include "UFrmMain.h"

#include "CenterOnScreen.h"
#include "ChoiceInARow.h"
#include "ClickLabel.h"
#include "Contrast.h"
#include "CursorSource.h"
#include "FocusMarks.h"
#include "Fonts.h"
#include "GrowToFitCaption.h"
#include "LinkLauncher.h"
#include "LinkTexts.h"
#include "MeaningPadding.h"
#include "MenuBarLetters.h"
#include "Pictures.h"
#include "QtFaults.h"
#include "Settings.h"
#include "ui_UFrmMain.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kNothingClicked = u"Noch nix angeklickt"_s;

// Each list is filled in one go: the view is told of all its entries at once.
void fill(QListWidget *terms, QListWidget *meanings, LexiconCategory category)
{
    const Lexicon &lexicon = Lexicon::builtIn();
    QStringList termTexts;
    QStringList meaningTexts;
    for (int i = 0; i < lexicon.count(category); ++i) {
        termTexts << lexicon.term(category, i);
        meaningTexts << lexicon.meaning(category, i);
    }
    terms->addItems(termTexts);
    meanings->addItems(meaningTexts);
    // A screen reader reads a term together with its meaning when the term is chosen.
    for (int i = 0; i < terms->count(); ++i)
        terms->item(i)->setData(Qt::AccessibleDescriptionRole, meaningTexts.at(i));
}

enum FontStyle { Plain, Underlined };

// The mail label's font with exactly the given style: no bold, italic or strike-out either way.
QFont withStyle(QFont font, FontStyle style)
{
    font.setBold(false);
    font.setItalic(false);
    font.setStrikeOut(false);
    font.setUnderline(style == Underlined);
    return font;
}

} // namespace

TForm1::TForm1(LinkLauncher &launcher, const CursorSource &cursor, QWidget *parent)
    : FontsAtFirstShow(parent)
    , m_ui(new Ui::TForm1)
    , m_launcher(launcher)
    , m_cursor(cursor)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setUpMeaningBox();
    setUpLinks();

    fill(m_ui->lstSieSuchtLeft, m_ui->lstSieSuchtRight, LexiconCategory::SieSucht);
    fill(m_ui->lstErSuchtLeft, m_ui->lstErSuchtRight, LexiconCategory::ErSucht);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(100);

    connectHandlers();
    FocusMarks::instance().follow(this);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    Timer1->start();
}

TForm1::~TForm1()
{
    // Qt hides the window as it takes it down, after this: the links then lose the focus, and
    // must not tell a window that is no longer whole.
    disconnect(m_ui->Image1, &ClickLabel::focusChanged, this, nullptr);
    disconnect(m_ui->lblMail, &ClickLabel::focusChanged, this, nullptr);
}

void TForm1::setUpMeaningBox()
{
    QTextOption centred = m_ui->memoTranslation->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    m_ui->memoTranslation->document()->setDefaultTextOption(centred);
    // Black text on the light base it was designed on, whatever the colour scheme.
    QPalette memoPalette = m_ui->memoTranslation->palette();
    memoPalette.setColor(QPalette::Text, Qt::black);
    memoPalette.setColor(QPalette::Base, Qt::white);
    m_ui->memoTranslation->setPalette(memoPalette);
}

// The caret stands at the text, below the blank lines that pad it: a screen reader reads the
// line at the caret when the box gets the focus.
void TForm1::placeCaretAtTheText()
{
    const QString text = m_ui->memoTranslation->toPlainText();
    const qsizetype firstLine
        = std::find_if(text.begin(), text.end(), [](QChar c) { return c != u'\n'; }) - text.begin();
    QTextCursor caret = m_ui->memoTranslation->textCursor();
    caret.setPosition(int(firstLine));
    m_ui->memoTranslation->setTextCursor(caret);
}

void TForm1::setUpLinks()
{
    m_ui->Image1->setPixmap(pictures::banner());
    m_ui->Image1->setToolTip(settings::publisherHome());
    m_ui->Image1->setAccessibleDescription(settings::publisherHome());

    m_ui->lblMail->setText(links::letterSpaced(settings::editorsMail()));
    QPalette mailPalette = m_ui->lblMail->palette();
    mailPalette.setColor(
        QPalette::WindowText, readableOn(Qt::blue, m_ui->pnlBase->color(), kTextContrast));
    m_ui->lblMail->setPalette(mailPalette);
    m_ui->lblMail->setAccessibleDescription(settings::editorsMail());
}

void TForm1::connectHandlers()
{
    // F10 opens the menu, as on other desktops' programs.
    auto *openMenu = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(openMenu, &QShortcut::activated, this, &TForm1::openMenuByKeyboard);
    if constexpr (ZW_QT_MENU_BAR_LETTERS)
        new MenuBarLetters(m_ui->mnuMain);

    // A click on an entry that is already selected shows its meaning again, too.
    connect(m_ui->lstSieSuchtLeft, &QListWidget::itemSelectionChanged, this,
        &TForm1::lstSieSuchtLeftClick);
    connect(m_ui->lstSieSuchtLeft, &QListWidget::itemClicked, this, &TForm1::lstSieSuchtLeftClick);
    connect(m_ui->lstErSuchtLeft, &QListWidget::itemSelectionChanged, this,
        &TForm1::lstErSuchtLeftClick);
    connect(m_ui->lstErSuchtLeft, &QListWidget::itemClicked, this, &TForm1::lstErSuchtLeftClick);
    new ChoiceInARow(this, {m_ui->chkSieSucht, m_ui->chkErSucht});
    connect(m_ui->chkSieSucht, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            chkSieSuchtClick();
    });
    connect(m_ui->chkErSucht, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            chkErSuchtClick();
    });
    connect(m_ui->VokabelTrainer1, &QAction::triggered, this, &TForm1::VokabelTrainer1Click);
    connect(
        m_ui->Vokabelnvorschlagen1, &QAction::triggered, this, &TForm1::Vokabelnvorschlagen1Click);
    connect(m_ui->Beenden1, &QAction::triggered, this, &TForm1::Beenden1Click);
    connect(m_ui->Info1, &QAction::triggered, this, &TForm1::Info1Click);
    connect(m_ui->Image1, &ClickLabel::clicked, this, &TForm1::Image1Click);
    connect(m_ui->Image1, &ClickLabel::mouseMoved, this, &TForm1::Image1MouseMove);
    connect(m_ui->lblMail, &ClickLabel::clicked, this, &TForm1::lblMailClick);
    connect(m_ui->lblMail, &ClickLabel::mouseMoved, this, &TForm1::lblMailMouseMove);
    connect(m_ui->Image1, &ClickLabel::focusChanged, this, &TForm1::Image1FocusChanged);
    connect(m_ui->lblMail, &ClickLabel::focusChanged, this, &TForm1::lblMailFocusChanged);
    connect(&FocusMarks::instance(), &FocusMarks::changed, this, &TForm1::Image1FocusChanged);
    connect(&FocusMarks::instance(), &FocusMarks::changed, this, &TForm1::lblMailFocusChanged);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

void TForm1::settleFonts()
{
    setFont(fonts::sansSerif(11));
    m_ui->memoTranslation->setFont(fonts::sansSerif(16));
    m_ui->lblMail->setFont(fonts::sansSerif(11));
    growToFitCaption(m_ui->Label1);
    keepDescendersInside(m_ui->Label1);
    keepDescendersInside(m_ui->lblMail);
    adjustSize();
    centerOnScreen(this);
    // Placing the caret lays the text out, which waits for the first show, too.
    placeCaretAtTheText();
}

// "Datei" opens as it does by its mnemonic: with the menu bar in keyboard mode, as a tap of Alt
// puts it, so the arrow keys step along the bar and Enter on "Info" opens the about window.
void TForm1::openMenuByKeyboard()
{
    // A key event of a modifier key reports that modifier flipped: Alt pressed alone is Alt.
    QKeyEvent altPressed(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &altPressed);
    QKeyEvent altReleased(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &altReleased);
    m_ui->mnuMain->setActiveAction(m_ui->Datei1->menuAction());
}

int TForm1::count(LexiconCategory category) const
{
    return meaningList(category)->count();
}

QString TForm1::term(LexiconCategory category, int position) const
{
    return termList(category)->item(position)->text();
}

QString TForm1::meaning(LexiconCategory category, int position) const
{
    return meaningList(category)->item(position)->text();
}

const QListWidget *TForm1::termList(LexiconCategory category) const
{
    return category == LexiconCategory::ErSucht ? m_ui->lstErSuchtLeft : m_ui->lstSieSuchtLeft;
}

const QListWidget *TForm1::meaningList(LexiconCategory category) const
{
    return category == LexiconCategory::ErSucht ? m_ui->lstErSuchtRight : m_ui->lstSieSuchtRight;
}

void TForm1::showEvent(QShowEvent *event)
{
    FontsAtFirstShow::showEvent(event);
    if (event->spontaneous())
        return;
    // Back from the quiz, the focus is where the user left it. Left to Qt, it came back one
    // control further on each time the window was mapped again (on X, under openbox).
    if (m_focusBeforeTraining) {
        m_focusBeforeTraining->setFocus(Qt::OtherFocusReason);
        m_focusBeforeTraining.clear();
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept(); // the default for a secondary window: it is hidden
}

void TForm1::FormClose()
{
    emit closed();
}

void TForm1::lstSieSuchtLeftClick()
{
    showSelectedMeaning(m_ui->lstSieSuchtLeft, m_ui->lstSieSuchtRight);
}

void TForm1::lstErSuchtLeftClick()
{
    showSelectedMeaning(m_ui->lstErSuchtLeft, m_ui->lstErSuchtRight);
}

void TForm1::showSelectedMeaning(const TermList *terms, const QListWidget *meanings)
{
    const QList<QListWidgetItem *> selected = terms->selectedItems();
    if (selected.isEmpty())
        return;
    m_ui->memoTranslation->setPlainText(meanings->item(terms->row(selected.first()))->text());
    CenterTranslation();
}

void TForm1::chkSieSuchtClick()
{
    showCategory(m_ui->lstSieSuchtLeft, m_ui->lstErSuchtLeft, m_ui->lstSieSuchtRight);
}

void TForm1::chkErSuchtClick()
{
    showCategory(m_ui->lstErSuchtLeft, m_ui->lstSieSuchtLeft, m_ui->lstErSuchtRight);
}

void TForm1::showCategory(TermList *shown, TermList *hidden, const QListWidget *meanings)
{
    shown->show();
    hidden->hide();
    const QList<QListWidgetItem *> selected = shown->selectedItems();
    m_ui->memoTranslation->setPlainText(selected.isEmpty()
            ? kNothingClicked
            : meanings->item(shown->row(selected.first()))->text());
    CenterTranslation();
}

void TForm1::CenterTranslation()
{
    const QString text = m_ui->memoTranslation->toPlainText();
    // The box has no scroll bars, so its text is laid out across the frame's inside, less the
    // document's margin on either side.
    const qreal width = m_ui->memoTranslation->contentsRect().width()
        - 2 * m_ui->memoTranslation->document()->documentMargin();
    const int padding
        = meaningPaddingLines(displayLineCount(text, m_ui->memoTranslation->font(), width));
    if (padding > 0)
        m_ui->memoTranslation->setPlainText(QString(padding, u'\n') + text);
    placeCaretAtTheText();
}

void TForm1::VokabelTrainer1Click()
{
    m_focusBeforeTraining = focusWidget();
    hide();
    emit trainingRequested();
}

void TForm1::Vokabelnvorschlagen1Click()
{
    m_launcher.launch(this, links::suggestionMail(), ShowMode::ShowNormal);
}

void TForm1::Beenden1Click()
{
    close();
}

void TForm1::Info1Click()
{
    emit aboutRequested();
}

void TForm1::Image1Click()
{
    m_launcher.launch(this, links::publisherPage(), ShowMode::Show);
}

void TForm1::lblMailClick()
{
    m_launcher.launch(this, links::editorsMail(), ShowMode::ShowNormal);
}

void TForm1::Image1MouseMove()
{
    if (m_ui->Panel2->color() == palette().color(QPalette::Button))
        m_ui->Panel2->setColor(
            readableOn(QColor(0, 0, 255), m_ui->Panel2->color(), kLargeTextContrast));
}

void TForm1::lblMailMouseMove()
{
    m_ui->lblMail->setFont(withStyle(m_ui->lblMail->font(), Underlined));
}

// A link that shows the focus shows the light the mouse gives it; losing the focus or its mark,
// it goes dark as at a tick, unless the mouse is over it.
void TForm1::Image1FocusChanged()
{
    if (FocusMarks::shownOn(m_ui->Image1))
        Image1MouseMove();
    else
        Timer1Timer();
}

void TForm1::lblMailFocusChanged()
{
    if (FocusMarks::shownOn(m_ui->lblMail))
        lblMailMouseMove();
    else
        Timer1Timer();
}

void TForm1::Timer1Timer()
{
    const QPoint cursor = m_cursor.pos();
    // Bounds count as inside: a pointer exactly at left + width or top + height keeps the light.
    const auto outside = [&cursor](const QWidget *widget) {
        const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
        const bool horizontally
            = cursor.x() < topLeft.x() || cursor.x() > topLeft.x() + widget->width();
        const bool vertically
            = cursor.y() < topLeft.y() || cursor.y() > topLeft.y() + widget->height();
        return horizontally || vertically;
    };
    if (outside(m_ui->Image1) && !FocusMarks::shownOn(m_ui->Image1))
        m_ui->Panel2->setColor(palette().color(QPalette::Button));
    if (outside(m_ui->lblMail) && !FocusMarks::shownOn(m_ui->lblMail))
        m_ui->lblMail->setFont(withStyle(m_ui->lblMail->font(), Plain));
}
