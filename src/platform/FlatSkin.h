#pragma once

#include "platform/Skin.h"

#include <QColor>
#include <QPainterPath>

// A flat rounded panel: the default look of containers until a named skin exists, and the
// drawing under the container skins. Disabled states draw at half opacity; the closed states
// of a pop-up draw nothing.
class FlatSkin : public Skin
{
public:
    struct Style {
        QColor fill = Qt::transparent;
        QColor fillBottom;             // a vertical gradient from fill to this; invalid is flat
        QColor selectedFill;           // used in "selected" and "down"; invalid keeps fill
        QColor selectedFillBottom;     // the gradient's second colour in "selected" and "down"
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
    // The outer edge of what paint() draws for the host, border included: for drawing more
    // within the same rounded shape.
    QPainterPath outline(const QWidget &host) const;
    // The state group "closedGroup" of a pop-up, in which nothing of its frame shows.
    static bool isClosedState(const QString &state);

    // The app's two card looks: a white rounded card (pop-ups), and the same with a hairline border.
    static Style card();
    static Style outlinedCard();

private:
    Style m_style;
};
