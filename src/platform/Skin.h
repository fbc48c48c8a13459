#pragma once

#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

class QPainter;
class QWidget;

// A drawing of a host for a named state ("normal", "disabled", "selected", "up", "down" ...).
// Skins hold no behaviour: the host decides its state and asks the skin to paint it.
// A skin may keep parts of its own (drawings it sizes to the host); the host tells it when it
// is put on the host, when the state changes and when the host is laid out.
class Skin
{
public:
    // A fade the skin asks for when its host goes from one state to another.
    struct Fade {
        QString fromState;
        QString toState;
        int durationMs = 0;
        qreal fromAlpha = 1;
        qreal toAlpha = 1;
    };

    virtual ~Skin() = default;
    virtual void paint(QPainter &painter, const QWidget &host, const QString &state) const = 0;
    // Room the skin keeps around the host's content, for the host's current size and window.
    virtual QMarginsF contentInsets(const QWidget &host) const;
    // The host's default measured size in authored pixels; empty when the skin has none.
    virtual QSizeF defaultSize() const { return {}; }
    // The skin's fades between states; none by default.
    virtual QList<Fade> fades() const { return {}; }

    // The skin became the host's skin (once, before the first state and layout pass).
    virtual void attach(QWidget &host);
    // The host committed a new state; a layout pass follows at once.
    virtual void stateChanged(QWidget &host, const QString &state);
    // A layout pass of the host, after the host's own layout (on every resize and state change).
    virtual void layout(QWidget &host);
};
