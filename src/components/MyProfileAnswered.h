#pragma once

#include "components/ProfileRow.h"

// A profile row with two figures on answered questions, joined in one box.
class MyProfileAnswered : public ProfileRow
{
    Q_OBJECT
    Q_PROPERTY(QString header READ header WRITE setHeader NOTIFY headerChanged)

public:
    explicit MyProfileAnswered(QWidget *parent = nullptr);

    QString header() const { return m_header; }
    void setHeader(const QString &caption);
    // Write-only: the figures, shown as their decimal texts (empty until set).
    void setValue1(int value);
    void setValue2(int value);
    QString value1Text() const { return m_value1; }
    QString value2Text() const { return m_value2; }
    QLabel *valueLabel() const { return boxLabel(); }

signals:
    void headerChanged(const QString &caption);

private:
    void showValues();
    QString m_header;
    QString m_value1;
    QString m_value2;
};
