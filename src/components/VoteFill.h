#pragma once

#include <QColor>
#include <QWidget>

// The coloured pill behind a player's vote percentage; green marks the clear winner.
class VoteFill : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit VoteFill(QWidget *parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    static QColor defaultColor();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
