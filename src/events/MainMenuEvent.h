#pragma once

#include <QString>

// The one event of the main menu: a row was chosen.
class MainMenuEvent
{
public:
    static const QString SELECTION;

    explicit MainMenuEvent(const QString &selection, bool bubbles = false, bool cancelable = false);

    QString type() const { return SELECTION; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }
    // The id of the chosen row.
    QString selection;

private:
    bool m_bubbles;
    bool m_cancelable;
};
