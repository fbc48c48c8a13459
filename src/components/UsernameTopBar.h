#pragma once

#include "platform/SkinnableContainer.h"

class QLabel;

// The bar with the user's name, a caption and a boxed number (the token count).
class UsernameTopBar : public SkinnableContainer
{
    Q_OBJECT
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString labelField READ labelField WRITE setLabelField NOTIFY labelFieldChanged)

public:
    explicit UsernameTopBar(QWidget *parent = nullptr);

    // The bar's and the value box's looks until a skin draws them; the profile bar shares them.
    static FlatSkin::Style barStyle();
    static FlatSkin::Style valueBoxStyle();

    QString userName() const { return m_userName; }
    void setUserName(const QString &name);
    QString labelField() const { return m_labelField; }
    void setLabelField(const QString &caption);
    // Shown in the value box as its decimal text.
    void setInputValue(int value);
    QString valueText() const { return m_valueText; }

    QLabel *leftLabel() const { return m_leftLabel; }
    QLabel *rightLabel() const { return m_rightLabel; }
    QWidget *valueBox() const { return m_valueBox; }
    QSize sizeHint() const override;

signals:
    void userNameChanged(const QString &name);
    void labelFieldChanged(const QString &caption);
    void valueTextChanged(const QString &text);

protected:
    void layoutParts() override;

private:
    QString m_userName;
    QString m_labelField;
    QString m_valueText;
    QLabel *m_leftLabel;
    QLabel *m_rightLabel;
    QWidget *m_valueBox;
    QLabel *m_valueLabel;
};
