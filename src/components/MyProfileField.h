#pragma once

#include "components/ProfileRow.h"

// A profile row with one figure: the caption infoLabel and the figure infoValue.
class MyProfileField : public ProfileRow
{
    Q_OBJECT
    Q_PROPERTY(QString infoLabel READ infoLabel WRITE setInfoLabel NOTIFY infoLabelChanged)
    Q_PROPERTY(QString infoValue READ infoValue NOTIFY infoValueChanged)

public:
    explicit MyProfileField(QWidget *parent = nullptr);

    QString infoLabel() const { return m_infoLabel; }
    void setInfoLabel(const QString &caption);
    // Write-only: the figure, shown as its decimal text.
    void setValueDisplay(int value);
    QString infoValue() const { return m_infoValue; }
    QLabel *rightLabel() const { return boxLabel(); }

signals:
    void infoLabelChanged(const QString &caption);
    void infoValueChanged(const QString &text);

private:
    QString m_infoLabel;
    QString m_infoValue = QStringLiteral("0");
};
