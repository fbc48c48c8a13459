/*
 * Covers a window with an image, or with a drawn gradient, wordmark and tagline when the image
 * cannot be loaded. The constructor shows the cover and starts a clock, against which dismiss()
 * measures the minimum time before the widget deletes itself. An event filter on the window keeps
 * the cover at the window's size.
 */
#include "platform/SplashScreen.h"

#include "platform/Density.h"
#include "platform/Theme.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

SplashScreen::SplashScreen(QWidget *window, int minimumMs)
    : QWidget(window), m_minimumMs(minimumMs), m_image(QStringLiteral(":/assets/splash.png"))
{
    // The window is used unchecked, so it must not be null. A child widget is not resized along
    // with its parent by itself, hence the filter.
    window->installEventFilter(this);
    setGeometry(window->rect());
    raise();
    show();
    m_shown.start();
}

void SplashScreen::dismiss()
{
    // With a minimum of 2000 ms and 1500 ms gone, the timer runs for 500 ms. The splash is the
    // timer's context, so nothing fires if the window destroys it earlier.
    const qint64 left = m_minimumMs - m_shown.elapsed();
    if (left <= 0)
        deleteLater();
    else
        QTimer::singleShot(int(left), this, &QObject::deleteLater);
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!m_image.isNull()) {
        // Stretched to fill the screen, whatever its proportions: nothing of the image is cut off.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRectF(rect()), m_image, QRectF(m_image.rect()));
        return;
    }
    QLinearGradient bg(0, 0, 0, height());
    bg.setColorAt(0, Theme::barTop);
    bg.setColorAt(1, Theme::barBottom);
    p.fillRect(rect(), bg);
    QFont f = Theme::font(72, QFont::Black);
    f.setLetterSpacing(QFont::PercentageSpacing, 108);
    p.setFont(f);
    p.setPen(Theme::textOnDark);
    const QRectF wordmark(0, height() * 0.42, width(), Density::px(100));
    p.drawText(wordmark, Qt::AlignCenter, QStringLiteral("GRIDSAGE"));
    // Half of 72 is 36, which centres the bar; starting 28 above the wordmark with a height of 8
    // leaves a gap of 20.
    const QRectF bar(width() / 2.0 - Density::px(36), wordmark.top() - Density::px(28), Density::px(72), Density::px(8));
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::highlight);
    p.drawRoundedRect(bar, bar.height() / 2, bar.height() / 2);
    p.setFont(Theme::font(28));
    p.setPen(Theme::textOnDarkMuted);
    p.drawText(QRectF(0, wordmark.bottom(), width(), Density::px(60)), Qt::AlignCenter,
               QStringLiteral("Fantasy football, decided together"));
}

bool SplashScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
