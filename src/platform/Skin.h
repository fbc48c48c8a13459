#pragma once

#include <QMarginsF>
#include <QString>

class QPainter;
class QWidget;

// A drawing of a host for a named state ("normal", "disabled", "selected", "up", "down" ...).
// Skins hold no behaviour: the host decides its state and asks the skin to paint it.
class Skin
{
public:
    virtual ~Skin() = default;
    virtual void paint(QPainter &painter, const QWidget &host, const QString &state) const = 0;
    // Room the skin keeps around the host's content, for the host's current size and window.
    virtual QMarginsF contentInsets(const QWidget &host) const;
};
