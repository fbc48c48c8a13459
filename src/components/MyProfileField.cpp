/*
 * Shows a caption and one figure, updating the row and signalling only when the text differs.
 */
#include "components/MyProfileField.h"

#include <QLabel>

MyProfileField::MyProfileField(QWidget *parent) : ProfileRow(parent)
{
    setBoxText(m_infoValue);
}

void MyProfileField::setInfoLabel(const QString &caption)
{
    if (caption == m_infoLabel)
        return;
    m_infoLabel = caption;
    leftLabel()->setText(caption);
    emit infoLabelChanged(caption);
}

void MyProfileField::setValueDisplay(int value)
{
    const QString text = QString::number(value);
    // The figure starts as "0", so a first call with 0 changes nothing and emits no signal.
    if (text == m_infoValue)
        return;
    m_infoValue = text;
    setBoxText(text);
    emit infoValueChanged(text);
}
