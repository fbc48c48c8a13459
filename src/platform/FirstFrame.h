#pragma once

#include <functional>

class QObject;
class QWidget;

// Work that must not hold up the first picture of a window.
namespace FirstFrame {
// Runs `work` on the event-loop pass right after `window` first draws (or, at the latest, after a
// second). A window that is not shown will draw nothing to wait for: the work runs at once then.
// Nothing runs once `context` is gone.
void after(QWidget *window, QObject *context, std::function<void()> work);
}
