#pragma once

#include <QSize>
#include <QtGlobal>

class QWidget;

// Every fixed size is authored for 320 dpi and scaled by one factor to the real screen.
namespace Density {
inline constexpr int authoredDpi = 320;
// Density of the real screen in dots per inch, where one logical pixel counts as 1/160 inch
// (Android's dp; on a desktop the window stands for a phone screen at the same logical size).
qreal deviceDpi();
// Factor from authored pixels to logical pixels.
qreal scale();
inline qreal px(qreal authored) { return authored * scale(); }
inline int ipx(qreal authored) { return qRound(px(authored)); }
// The "screen" that fractions are taken from: the application window holding the widget.
QSize screenSize(const QWidget *widget);
}
