#pragma once

#include <QSvgRenderer>
#include <QWidget>

// A scalable drawing from the resources (":/assets/fxg/<name>.svg"), scaled to the widget's
// size with the aspect of its view box kept and centred.
class VectorImage : public QWidget
{
    Q_OBJECT

public:
    explicit VectorImage(const QString &resourcePath, QWidget *parent = nullptr);

    bool isValid() const { return m_renderer.isValid(); }
    QRectF viewBox() const { return m_renderer.viewBoxF(); }
    // Where the drawing lands inside the widget.
    QRectF drawnRect() const;
    void setOpacity(qreal opacity);
    qreal opacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer m_renderer;
    qreal m_opacity = 1.0;
};
