/*
 * Declares a widget whose timer advances a step that its painting turns into spoke brightness.
 */
#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// An activity spinner: twelve spokes turning while it is visible.
class BusySpinner : public QWidget
{
    Q_OBJECT

public:
    explicit BusySpinner(QWidget *parent = nullptr);
    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer m_timer;
    // Painting replaces its alpha for each spoke.
    QColor m_color = Qt::white;
    // Index of the brightest spoke, 0 to 11.
    int m_step = 0;
};
