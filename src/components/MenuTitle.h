#pragma once

#include "platform/SkinnableContainer.h"

class QLabel;

// A section title of the main menu (and of the profile screen).
class MenuTitle : public SkinnableContainer
{
    Q_OBJECT
    Q_PROPERTY(QString titleLabel READ titleLabel WRITE setTitleLabel NOTIFY titleLabelChanged)
    Q_PROPERTY(bool centered READ centered WRITE setCentered NOTIFY centeredChanged)

public:
    explicit MenuTitle(QWidget *parent = nullptr);

    QString titleLabel() const { return m_titleLabel; }
    void setTitleLabel(const QString &text);
    bool centered() const { return m_centered; }
    void setCentered(bool centered);
    QLabel *label() const { return m_label; }
    // Left inset of the text when it is not centred: 0.015 of the title's width.
    qreal labelLeftInset() const { return m_centered ? 0 : 0.015 * width(); }
    QSize sizeHint() const override;

signals:
    void titleLabelChanged(const QString &text);
    void centeredChanged(bool centered);

protected:
    void layoutParts() override;

private:
    QString m_titleLabel = QStringLiteral("Title");
    bool m_centered = false;
    QLabel *m_label;
};
