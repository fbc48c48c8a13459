/*
 * Keeps two figures as text and rebuilds the joined box text whenever either is set, so they may
 * arrive in any order.
 */
#include "components/MyProfileAnswered.h"

#include <QLabel>

MyProfileAnswered::MyProfileAnswered(QWidget *parent) : ProfileRow(parent)
{
    showValues();
}

void MyProfileAnswered::setHeader(const QString &caption)
{
    if (caption == m_header)
        return;
    m_header = caption;
    leftLabel()->setText(caption);
    emit headerChanged(caption);
}

void MyProfileAnswered::setValue1(int value)
{
    m_value1 = QString::number(value);
    showValues();
}

void MyProfileAnswered::setValue2(int value)
{
    m_value2 = QString::number(value);
    showValues();
}

void MyProfileAnswered::showValues()
{
    // Nothing set yet: an empty box rather than a lone separator.
    const bool none = m_value1.isEmpty() && m_value2.isEmpty();
    // If only the first figure is set, to 12, the box reads "12 / " until the second arrives.
    setBoxText(none ? QString() : m_value1 + QStringLiteral(" / ") + m_value2);
}
