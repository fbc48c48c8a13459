#pragma once

class QAbstractScrollArea;

// Finger scrolling as on a phone, for every scroll area of the client: a drag moves the
// content with the finger, a flick carries it on with momentum until it comes to rest or
// reaches an end, and a drag that began on a row or a button does not tap it. The mouse keeps
// its desktop behaviour (wheel and scroll bar), so clicks reach the widgets at once.
namespace KineticScroll {
void enable(QAbstractScrollArea *area);
}
