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
    const Skin *skin() const { return m_skin.get(); }
    void setSkin(std::unique_ptr<Skin> skin);
    // The state of the button now (it may be newer than the last committed one).
    QString skinState() const;
    // The state the skin was last told of.
    QString committedSkinState() const { return m_committedState; }
    void setTextColor(const QColor &color) { m_textColor = color; update(); }
    QSize sizeHint() const override;

signals:
    void skinStateChanged(const QString &state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Tells the skin of a state that differs from the committed one.
    void commitSkinState();
    void startSkin();
    QString m_skinName;
    std::unique_ptr<Skin> m_skin;
    QString m_committedState;
    QColor m_textColor;
};
