#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <functional>

// A square icon button of the action bar. Shows its icon, or a drawn glyph while the icon
// image is missing.
class ActionBarButton : public QAbstractButton
{
    Q_OBJECT

public:
    using GlyphPainter = std::function<void(QPainter &, const QRectF &)>;
    explicit ActionBarButton(QWidget *parent = nullptr);

    void setIconPixmap(const QPixmap &pixmap);
    void setGlyph(GlyphPainter glyph);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
    GlyphPainter m_glyph;
};
