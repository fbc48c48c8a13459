/*
 * Builds the event from the chosen row's id and two fixed flags.
 */
#include "events/MainMenuEvent.h"

const QString MainMenuEvent::SELECTION = QStringLiteral("SELECTION");

MainMenuEvent::MainMenuEvent(const QString &selection, bool bubbles, bool cancelable)
    : selection(selection), m_bubbles(bubbles), m_cancelable(cancelable)
{
}
