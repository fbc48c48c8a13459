#pragma once

#include <QLineEdit>
#include <QString>

class QAbstractButton;
class SkinnableButton;
class View;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The building blocks of the account screens (registration, passwords, help): a scrolling
// column in the screen's content area, cards with a title, and labelled one-line entries.
namespace FormLayout {
// A column inside a scroll area that fills the content area; its margins and gaps follow
// the screen's layout numbers.
QVBoxLayout *screenColumn(View *view);
// A card headed by a title (and a body text when given); returns the card's column.
QVBoxLayout *card(QWidget *parent, QVBoxLayout *into, const QString &title, const QString &body = QString(),
                  QWidget **cardOut = nullptr);
// A frameless scroll area that scrolls its page up and down only, under the finger too, with
// the screen's background showing through and a slim bar.
QScrollArea *pageScroll(QWidget *parent, const QString &objectName);
// A slim vertical scroll bar that only shows where a list or page stands (a style sheet).
QString slimScrollBar();
QLabel *label(const QString &text, const char *role, QWidget *parent);
// A caption over a one-line entry. Secret entries hide what is typed and keep it away from
// the input method's prediction and learning.
enum class Entry { Text, Email, Secret, Code };
QLineEdit *entry(QVBoxLayout *into, QWidget *parent, const QString &caption, const QString &objectName,
                 Entry kind = Entry::Text);
// A row of two buttons: an outlined one for going back at the left, a filled one for the
// screen's action at the right.
void buttonPair(QVBoxLayout *into, QWidget *parent, const QString &actionText, const QString &backText,
                SkinnableButton **action, QAbstractButton **back);
}
