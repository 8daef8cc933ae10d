#pragma once

#include <QWidget>

// A panel with a raised or lowered bevel, an optional single border and a centred caption.
// The windows' descriptions (.ui files) create it and set its properties.
class Panel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(Edge outerEdge READ outerEdge WRITE setOuterEdge)
    Q_PROPERTY(Edge innerEdge READ innerEdge WRITE setInnerEdge)
    Q_PROPERTY(bool singleBorder READ singleBorder WRITE setSingleBorder)

public:
    enum class Edge { None, Raised, Lowered };
    Q_ENUM(Edge)

    explicit Panel(QWidget *parent);

    Edge outerEdge() const { return m_outer; }
    void setOuterEdge(Edge edge);
    Edge innerEdge() const { return m_inner; }
    void setInnerEdge(Edge edge);
    bool singleBorder() const { return m_singleBorder; }
    void setSingleBorder(bool on);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QColor color() const;
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Edge m_outer = Edge::Raised;
    Edge m_inner = Edge::None;
    bool m_singleBorder = false;
    QString m_caption;
};
