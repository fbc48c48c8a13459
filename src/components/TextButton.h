#pragma once

#include <QPushButton>

// A button drawn as text only (a link) or as an outlined pill (the second choice beside a
// filled button).
class TextButton : public QPushButton
{
    Q_OBJECT

public:
    enum class Look { Link, Outline };
    TextButton(Look look, const QString &text, QWidget *parent = nullptr);
    Look look() const { return m_look; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
};
