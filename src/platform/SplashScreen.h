#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>

// A drawn splash that covers the whole window until it is dismissed, and stays at least
// the given time in any case.
class SplashScreen : public QWidget
{
    Q_OBJECT

public:
    SplashScreen(QWidget *window, int minimumMs);
    // Goes once the minimum time has passed (at once if it has).
    void dismiss();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QElapsedTimer m_shown;
    int m_minimumMs;
    QPixmap m_image;
};
