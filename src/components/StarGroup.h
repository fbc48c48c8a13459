#pragma once

#include <QWidget>

class QLabel;
class VectorImage;

// The star "star2" with a number on it: the weeks in which a user was best of the week.
class StarGroup : public QWidget
{
    Q_OBJECT

public:
    explicit StarGroup(QWidget *parent = nullptr);

    VectorImage *star() const { return m_star; }
    QLabel *weekLabel() const { return m_weekLabel; }
    void setCount(int weeks);
    // Width for a given height, after the star's view box.
    int widthForHeight(int height) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();
    VectorImage *m_star;
    QLabel *m_weekLabel;
};
