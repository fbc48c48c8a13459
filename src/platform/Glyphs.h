#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// Simple drawn stand-ins for packaged images that are not there.
namespace Glyphs {
void menu(QPainter &painter, const QRectF &box, const QColor &color);
void home(QPainter &painter, const QRectF &box, const QColor &color);
void help(QPainter &painter, const QRectF &box, const QColor &color);
// A text wordmark as an image of the given logical height.
QPixmap wordmark(const QString &text, int height, const QColor &color, qreal devicePixelRatio);
}
