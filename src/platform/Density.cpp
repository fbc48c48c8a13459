/*
 * Works out the scale for authored sizes from the platform's density, and finds a widget's window
 * size.
 */
#include "platform/Density.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Density {

qreal deviceDpi()
{
#ifdef Q_OS_ANDROID
    // Qt's logical pixels on Android are already density-independent pixels.
    return 160.0;
#else
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal logical = screen ? screen->logicalDotsPerInch() : 96.0;
    // 96 logical dpi gives 160, a scale of 0.5: 104 authored pixels become 52.
    return 160.0 * logical / 96.0;
#endif
}

qreal scale()
{
    return deviceDpi() / authoredDpi;
}

QSize screenSize(const QWidget *widget)
{
    if (!widget)
        return {};
    return widget->window()->size();
}

}
