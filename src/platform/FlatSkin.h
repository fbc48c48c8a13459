#pragma once

#include "platform/Skin.h"

#include <QColor>

// The default look of containers until a named skin exists: a flat rounded panel.
class FlatSkin : public Skin
{
public:
    struct Style {
        QColor fill = Qt::transparent;
        QColor fillBottom;             // a vertical gradient from fill to this; invalid is flat
        QColor selectedFill;           // used in "selected" and "down"; invalid keeps fill
        QColor border = Qt::transparent;
        qreal borderWidth = 0;         // authored pixels
        qreal radius = 0;              // authored pixels
        QColor bottomLine;             // a hairline under the panel; invalid draws none
        qreal insetFraction = 0;       // of the window's width and height, as container insets
    };

    explicit FlatSkin(Style style);
    void paint(QPainter &painter, const QWidget &host, const QString &state) const override;
    QMarginsF contentInsets(const QWidget &host) const override;
    const Style &style() const { return m_style; }

private:
    Style m_style;
};
