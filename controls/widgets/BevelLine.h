#pragma once

#include <QWidget>

// A horizontal line with a sunken look along the bottom of its rectangle.
// The windows' descriptions (.ui files) create it and set its properties.
class BevelLine : public QWidget
{
    Q_OBJECT

public:
    explicit BevelLine(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
