#pragma once

class QGraphicsDropShadowEffect;
class QWidget;

// The drop shadow the layouts put under texts.
namespace TextShadow {
// Installs a new shadow on the widget (the widget owns it) and returns it.
QGraphicsDropShadowEffect *apply(QWidget *target);
}
