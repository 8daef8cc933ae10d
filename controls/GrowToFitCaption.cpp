#include "GrowToFitCaption.h"

#include <QLabel>

void growToFitCaption(QLabel *label)
{
    const int needed = label->sizeHint().width();
    if (needed > label->width())
        label->resize(needed, label->height());
}
