#pragma once

#include "components/SkinnableContainer_Selectable.h"

class QLabel;

// One row of the main menu: a caption, an optional number in a box, pressed look while held.
class MeunField : public SkinnableContainer_Selectable
{
    Q_OBJECT
    Q_PROPERTY(QString labelField READ labelField WRITE setLabelField)
    Q_PROPERTY(int labelValue READ labelValue WRITE setLabelValue)

public:
    // The row's insets for a width w, with u = 0.015 w.
    struct Insets {
        qreal u;
        qreal leftLabelLeft;
        qreal rightLabelLeft;
        qreal rightLabelRight;
        qreal rightLabelTop;
        int rightLabelBottom;
        qreal decoratorLeft;
        qreal valueBoxWidth;
    };
    static Insets insetsFor(qreal width);
    Insets insets() const { return insetsFor(width()); }

    explicit MeunField(QWidget *parent = nullptr);

    QString labelField() const { return m_labelField; }
    void setLabelField(const QString &text);
    int labelValue() const { return m_labelValue; }
    // -1: no number; the value box is not shown.
    void setLabelValue(int value);
    // A row with nothing behind it yet: a muted caption and the note in the box instead of a
    // number, no bullet. It still taps like any row.
    void setComingSoon(const QString &note);
    bool isComingSoon() const { return !m_comingSoon.isEmpty(); }

    QLabel *leftLabel() const { return m_leftLabel; }
    QLabel *rightLabel() const { return m_rightLabel; }
    QLabel *decorator() const { return m_decorator; }
    QWidget *valueBox() const { return m_valueBox; }
    QWidget *fill() const { return m_fill; }

    QSize sizeHint() const override;

signals:
    // A tap: pressed and lifted on the row.
    void clicked();

protected:
    void layoutParts() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_labelField;
    int m_labelValue = -1;
    QString m_comingSoon;
    QLabel *m_leftLabel;
    QLabel *m_rightLabel;
    QLabel *m_decorator;
    QWidget *m_valueBox;
    QWidget *m_fill;
    bool m_pressed = false;
};
