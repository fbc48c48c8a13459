#pragma once

#include "platform/Skin.h"
#include "platform/SvgDrawing.h"

#include <memory>

// The action bar: the "topbar" drawing under everything in the bar, always the bar's full
// size, and the title centred. It draws no background of its own.
class ActionBarSkin_Custom : public Skin
{
public:
    void paint(QPainter &painter, const QWidget &host, const QString &state) const override;
    void attach(QWidget &host) override;
    void layout(QWidget &host) override;

    static SvgDrawing::Class topbarClass();
    const SvgDrawing *topbar() const { return m_topbar.get(); }

private:
    std::unique_ptr<SvgDrawing> m_topbar;
    bool m_titleCentred = false;
};
