#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

// The look of the question screens (ask, answer, my questions, my answers): titles, choice
// toggles, outlined buttons and the scrolling list of cards. Sizes are authored for 320 dpi.
namespace QuestionStyle {
void apply(QWidget *root);
// Label roles: "title", "subtitle", "section", "hint".
QLabel *label(const QString &text, const char *role, QWidget *parent);
// An outlined button (back) beside a filled one.
QPushButton *secondaryButton(const QString &text, QWidget *parent);
// A pill that stays selected when tapped (event and scoring choices).
QPushButton *toggleButton(const QString &text, QWidget *parent);
// A frameless vertical scroller over the light background holding content.
QScrollArea *scroller(QWidget *content, QWidget *parent);
}
