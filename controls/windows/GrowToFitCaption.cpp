#include "GrowToFitCaption.h"

#include <QLabel>

void growToFitCaption(QLabel *label)
{
    const int needed = label->sizeHint().width();
    if (needed > label->width())
        label->resize(needed, label->height());
}

void keepDescendersInside(QLabel *label)
{
    const int lacking = label->fontMetrics().height() - label->height();
    if (lacking <= 0)
        return;
    // The text's rectangle reaches above the label by what the line lacks, and no further on
    // the edge the text is aligned to, nor at the bottom: a margin widens it on every side, an
    // indent narrows it again on the aligned edges, the bottom one among them.
    label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignBottom);
    label->setMargin(-lacking);
    label->setIndent(lacking);
}
