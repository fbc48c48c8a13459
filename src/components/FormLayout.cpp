/*
 * Assembles form screens from nested layouts. screenColumn() fills a view's content area with a
 * scrolling page and returns the page's column; card() adds a panel to such a column and returns
 * an inner one, and entry() and buttonPair() append their rows to whichever column they are given.
 * Widgets belong to the parent passed in, so callers keep only the pointers they need.
 */
#include "components/FormLayout.h"

#include "components/FormCard.h"
#include "components/FormField.h"
#include "components/FormStyle.h"
#include "components/TextButton.h"
#include "platform/Density.h"
#include "platform/KineticScroll.h"
#include "platform/SkinnableButton.h"
#include "platform/Theme.h"
#include "platform/View.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace FormLayout {

QVBoxLayout *screenColumn(View *view)
{
    QWidget *content = view->contentArea();
    content->setFont(Theme::font(28));

    QScrollArea *scroll = pageScroll(content, QStringLiteral("formScroll"));

    // Created without a parent because the scroll area takes ownership in setWidget(). The layout
    // is installed before that call, as QScrollArea expects.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("formPage"));
    auto *column = new QVBoxLayout(page);
    scroll->setWidget(page);

    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(scroll);

    auto applyNumbers = [view, column] {
        const View::LayoutNumbers &numbers = view->layoutNumbers();
        const int h = qRound(numbers.hpadding);
        const int v = qRound(numbers.vpadding);
        column->setContentsMargins(h, v, h, v);
        column->setSpacing(qRound(numbers.vspacing * 1.5));
    };
    applyNumbers();
    // The column is the context object, so the connection ends with it and the lambda cannot touch
    // a deleted layout.
    QObject::connect(view, &View::layoutNumbersChanged, column, applyNumbers);
    return column;
}

QScrollArea *pageScroll(QWidget *parent, const QString &objectName)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(objectName);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page takes the viewport's width, so its texts wrap instead of running off the side,
    // where no scroll bar is offered.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KineticScroll::enable(scroll);
    // The screen's background shows through the page.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }")
                          + slimScrollBar());
    return scroll;
}

QString slimScrollBar()
{
    // A radius of half the bar's width rounds the handle's ends, and the minimum height keeps the
    // handle from shrinking to a sliver on long pages.
    return QStringLiteral("QScrollBar:vertical { background: transparent; width: %1px; margin: 0; }"
                          "QScrollBar::handle:vertical { background: #C5CDD9; border-radius: %2px; min-height: %3px; }"
                          "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                          "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
        .arg(Density::ipx(12))
        .arg(Density::ipx(6))
        .arg(Density::ipx(60));
}

// Turns wrapping on for every role, also for those that FormStyle::label() leaves on one line. A
// role name that is not known gives the body look.
QLabel *label(const QString &text, const char *role, QWidget *parent)
{
    QLabel *l = FormStyle::label(text, FormStyle::roleNamed(role), parent);
    l->setWordWrap(true);
    return l;
}

QVBoxLayout *card(QWidget *parent, QVBoxLayout *into, const QString &title, const QString &body, QWidget **cardOut)
{
    auto *frame = new FormCard(parent);
    auto *column = new QVBoxLayout(frame);
    // The frame includes its shadow, so the contents must clear that first: at one pixel per unit,
    // 16 for the shadow plus 40 inside the panel makes 56.
    const int inset = Density::ipx(40) + FormCard::shadowMargin();
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(Density::ipx(14));
    column->addWidget(label(title, "cardTitle", frame));
    if (!body.isEmpty())
        column->addWidget(label(body, "body", frame));
    into->addWidget(frame);
    // The out pointer is optional here; pass it to reach the whole panel, for example to hide it,
    // as the returned column cannot do that.
    if (cardOut)
        *cardOut = frame;
    return column;
}

QLineEdit *entry(QVBoxLayout *into, QWidget *parent, const QString &caption, const QString &objectName, Entry kind)
{
    // Has no owner until addLayout() below hands it to the target column.
    auto *box = new QVBoxLayout;
    box->setSpacing(Density::ipx(8));
    QLabel *captionLabel = label(caption, "fieldLabel", parent);
    auto *edit = new FormField(parent);
    edit->setObjectName(objectName);
    captionLabel->setBuddy(edit);
    // The hints only steer the on-screen keyboard and check nothing: a Code entry prefers digits
    // but still accepts letters. Only Secret also changes what is displayed.
    switch (kind) {
    case Entry::Text:
        edit->setInputMethodHints(Qt::ImhNoAutoUppercase);
        break;
    case Entry::Email:
        edit->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
        break;
    case Entry::Secret:
        edit->setEchoMode(QLineEdit::Password);
        edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase
                                  | Qt::ImhNoPredictiveText);
        break;
    case Entry::Code:
        edit->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
        break;
    }
    box->addWidget(captionLabel);
    box->addWidget(edit);
    into->addLayout(box);
    return edit;
}

// Both out pointers are written without a test, so callers must pass real addresses, unlike the
// optional one in card().
void buttonPair(QVBoxLayout *into, QWidget *parent, const QString &actionText, const QString &backText,
                SkinnableButton **action, QAbstractButton **back)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(Density::ipx(20));
    *back = new TextButton(TextButton::Look::Outline, backText, parent);
    *action = new SkinnableButton(QStringLiteral("ButtonSkin_Blue"), actionText, parent);
    (*action)->setFont(Theme::font(30, QFont::Bold));
    // Stretch 1 to 2: in a row 620 wide with a gap of 20, going back gets 200 and the action 400,
    // as long as both texts fit.
    row->addWidget(*back, 1);
    row->addWidget(*action, 2);
    into->addSpacing(Density::ipx(8));
    into->addLayout(row);
}

}
