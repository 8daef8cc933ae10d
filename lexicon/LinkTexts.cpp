#include "LinkTexts.h"

#include "Settings.h"

using namespace Qt::StringLiterals;

namespace links {

QString publisherPage()
{
    return settings::publisherPage();
}

QString editorsMail()
{
    // The body is a single blank.
    return u"mailto:"_s + settings::editorsMail() + u"?subject=Zwinkerbuch&Body= "_s;
}

QString suggestionMail()
{
    return u"mailto:"_s + settings::editorsMail()
        + u"?subject=Neue Vokabeln für's Zwinkerbuch&Body=Du weißt noch Wörter die unbedingt in "
          u"das Lexikon müssen ?! Na dann nix wie her damit !!! Einfach aufschreiben und "
          u"wegschicken... "_s;
}

QString authorMail()
{
    // Nothing after "Body=": the author's mail starts empty.
    return u"mailto:"_s + settings::authorMail() + u"?subject=Zwinkerbuch&Body="_s;
}

QString letterSpaced(const QString &text)
{
    QString spaced;
    spaced.reserve(text.size() * 2);
    for (const QChar c : text) {
        spaced += c;
        spaced += u' ';
    }
    return spaced;
}

} // namespace links
