#pragma once

#include "platform/Skin.h"

#include <QPixmap>

// Every screen's background: the packaged 320-dpi image behind the content. No state changes
// it; a disabled screen looks like an enabled one.
class ViewSkin_MainBackground : public Skin
{
public:
    ViewSkin_MainBackground();
    void paint(QPainter &painter, const QWidget &host, const QString &state) const override;

    static QString imagePath() { return QStringLiteral(":/assets/320/background.png"); }
    const QPixmap &image() const { return m_image; }

private:
    QPixmap m_image;
};
