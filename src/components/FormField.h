#pragma once

#include <QLineEdit>

// A one-line input on a rounded, lightly filled field whose border turns green with focus.
class FormField : public QLineEdit
{
    Q_OBJECT

public:
    explicit FormField(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyPalette();
};
