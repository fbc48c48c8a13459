/*
 * Builds a row with one button whose click pops the given screen off its navigator. The margins
 * are computed once in the constructor and again each time the screen announces new layout
 * numbers.
 */
#include "components/BackButtonRow.h"

#include "components/FormStyle.h"
#include "platform/View.h"
#include "platform/ViewNavigator.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QPointer>

BackButtonRow::BackButtonRow(View &view, const QString &label, QWidget *parent) : QWidget(parent)
{
    // The outlined second-choice look, as on the other screens' back buttons.
    FormStyle::apply(this);
    QPushButton *button = FormStyle::secondaryButton(label, this);
    button->setObjectName(QStringLiteral("backButton"));
    m_button = button;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->addWidget(button);

    // Becomes null when the screen is destroyed, so a click that comes after that finds no
    // navigator and does nothing.
    QPointer<View> screen(&view);
    auto applyNumbers = [row, screen] {
        const View::LayoutNumbers &numbers = screen->layoutNumbers();
        const int h = qRound(numbers.hpadding);
        row->setContentsMargins(h, qRound(numbers.vspacing), h, qRound(numbers.vpadding));
    };
    applyNumbers();
    // The row is the connection's context, so the link ends with whichever of row and screen goes
    // first.
    connect(&view, &View::layoutNumbersChanged, this, applyNumbers);
    connect(button, &QAbstractButton::clicked, this, [screen] {
        if (ViewNavigator *nav = screen ? screen->navigator() : nullptr)
            nav->popView(screen);
    });
}
