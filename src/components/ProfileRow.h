#pragma once

#include "components/ProfileUnit.h"
#include "platform/SkinnableContainer.h"

class QLabel;

// A row of the profile screen: a caption on the left and a figure in a box on the right.
// Paddings come from the row's own width (ProfileUnit).
class ProfileRow : public SkinnableContainer
{
    Q_OBJECT

public:
    explicit ProfileRow(QWidget *parent = nullptr);

    QLabel *leftLabel() const { return m_leftLabel; }
    QWidget *valueBox() const { return m_valueBox; }
    ProfileUnit unit() const { return ProfileUnit::forWidth(width()); }
    QSize sizeHint() const override;

protected:
    // The label inside the value box.
    QLabel *boxLabel() const { return m_boxLabel; }
    void setBoxText(const QString &text);
    void layoutParts() override;

private:
    QLabel *m_leftLabel;
    QWidget *m_valueBox;
    QLabel *m_boxLabel;
};
