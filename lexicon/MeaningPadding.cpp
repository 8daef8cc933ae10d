#include "MeaningPadding.h"

#include <QFont>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

int meaningPaddingLines(int displayLines)
{
    // (4 - lines) / 2 truncated toward zero, which is what integer division does: five lines
    // give -0.5, truncated to 0, and still get one empty line.
    const int n = (4 - displayLines) / 2;
    return n < 0 ? 0 : n + 1;
}

int displayLineCount(const QString &text, const QFont &font, qreal width)
{
    QStringList paragraphs = text.split(u'\n');
    if (paragraphs.last().isEmpty())
        paragraphs.removeLast();

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int lines = 0;
    for (const QString &paragraph : paragraphs) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        lines += qMax(1, layout.lineCount());
    }
    return lines;
}
