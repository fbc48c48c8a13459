#pragma once

#include <QMarginsF>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QSvgRenderer>

class QPainter;

// One scalable drawing from the resources, placed by its skin and stretched to its geometry.
// A drawing with slice margins (left and right, in view-box units) keeps its ends, scaled by the
// height, and stretches only the middle, so a rounded border stays round at any width.
class SvgDrawing
{
public:
    // What a skin names to make drawings: the drawing's name, resource and slice margins.
    struct Class {
        QString name;
        QString resource;
        QMarginsF slices;
        bool operator==(const Class &other) const { return name == other.name && resource == other.resource; }
        bool operator!=(const Class &other) const { return !(*this == other); }
    };

    explicit SvgDrawing(Class drawingClass);

    const Class &drawingClass() const { return m_class; }
    bool isValid() const { return m_renderer.isValid(); }
    QRectF viewBox() const { return m_renderer.viewBoxF(); }
    QRectF geometry() const { return m_geometry; }
    void setGeometry(const QRectF &geometry) { m_geometry = geometry; }

    void paint(QPainter &painter) const;

private:
    QImage renderSliced(const QSize &target) const;
    Class m_class;
    mutable QSvgRenderer m_renderer;
    QRectF m_geometry;
    mutable QPixmap m_cache;
};
