#pragma once

#include <QCheckBox>

// A tick box with a rounded box that fills green when ticked; the whole row is tappable.
class TickBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit TickBox(const QString &text, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};
