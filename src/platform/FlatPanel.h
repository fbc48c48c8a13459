#pragma once

#include "platform/FlatSkin.h"

#include <QWidget>

// A plain widget that paints one flat style: boxes and fills inside larger parts.
class FlatPanel : public QWidget
{
public:
    FlatPanel(const FlatSkin::Style &style, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FlatSkin m_skin;
};
