#pragma once

#include <QFrame>

// A white rounded panel with a soft shadow under it, drawn in its own margins.
class FormCard : public QFrame
{
    Q_OBJECT

public:
    explicit FormCard(QWidget *parent = nullptr);
    // The room around the panel that the shadow takes.
    static int shadowMargin();

protected:
    void paintEvent(QPaintEvent *event) override;
};
