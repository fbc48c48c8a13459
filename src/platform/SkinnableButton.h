#pragma once

#include "platform/FlatSkin.h"

#include <QAbstractButton>
#include <memory>

// A push button drawn by a named skin for its state ("up", "down", "disabled",
// "upAndSelected", "downAndSelected"), with its label centred over the drawing.
class SkinnableButton : public QAbstractButton
{
    Q_OBJECT

public:
    SkinnableButton(const QString &skinName, const QString &label, QWidget *parent = nullptr);
    ~SkinnableButton() override;

    QString skinName() const { return m_skinName; }
    QString skinState() const;
    void setTextColor(const QColor &color) { m_textColor = color; update(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_skinName;
    std::unique_ptr<Skin> m_skin;
    QColor m_textColor;
};
