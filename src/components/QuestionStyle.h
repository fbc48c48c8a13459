#pragma once

#include "platform/FlatSkin.h"

#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class SkinnableButton;
class UsernameTopBar;
class QWidget;

// The look of the question screens (ask, answer, my questions, my answers): the form look with
// choice toggles and the scrolling list of cards on top. Sizes are authored for 320 dpi.
namespace QuestionStyle {
void apply(QWidget *root);
// Label roles: those of FormStyle, and "section", "hint".
QLabel *label(const QString &text, const char *role, QWidget *parent);
// The screen's blue main button (send).
SkinnableButton *primaryButton(const QString &text, QWidget *parent);
// The foot of the ask and answer screens: back beside the wider send button.
QHBoxLayout *buttonRow(QWidget *back, QWidget *send);
// The user bar of the ask and answer screens: the user's name and the token count.
UsernameTopBar *userBar(const QString &name, const QString &caption, QWidget *parent);
// A pill that stays selected when tapped (event and scoring choices).
QPushButton *toggleButton(const QString &text, QWidget *parent);
// A frameless vertical scroller over the light background holding content.
QScrollArea *scroller(QWidget *content, QWidget *parent);
}
