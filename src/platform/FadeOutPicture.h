#pragma once

#include <QPixmap>
#include <QWidget>

// The last picture of something that has gone, fading out over the window where it stood.
// It takes no presses, so the window beneath is usable at once, and goes when the fade ends.
class FadeOutPicture : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    // Shows `picture` at `geometry` of `window`, from opacity 1 to 0 over `durationMs`.
    static FadeOutPicture *play(QWidget *window, const QRect &geometry, const QPixmap &picture, int durationMs);

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FadeOutPicture(QWidget *window, const QPixmap &picture);
    QPixmap m_picture;
    qreal m_opacity = 1;
};
