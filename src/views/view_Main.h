#pragma once

#include "views/BaseView.h"

class GridsageOfWeek;
class QLabel;
class QAbstractButton;
class QVBoxLayout;
class SkinnableButton;
class UsernameTopBar;

// The home screen: the user bar, the best-of-the-week banner and, after it, the group of the current
// state ("noCredits" or "credits", by the signed-in user's tokens), plus the news button.
class view_Main : public BaseView
{
    Q_OBJECT
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)

public:
    explicit view_Main(Gridsage &app, QWidget *parent = nullptr);
    ~view_Main() override;

    QString currentState() const { return m_currentState; }
    void setCurrentState(const QString &state);

    UsernameTopBar *userBar;
    // The best users of the week; it fetches and shows itself.
    GridsageOfWeek *banner;
    QWidget *noCreditsGroup;
    QWidget *creditsGroup;
    SkinnableButton *askBtn;
    SkinnableButton *answerBtn;        // in "noCredits"
    QAbstractButton *creditsAnswerBtn; // in "credits"
    QAbstractButton *newsBtn;
    QLabel *noCreditsTitle;
    QLabel *noCreditsText;
    QLabel *creditsTitle;
    QLabel *creditsText;

    void onAddHandler();
    void askBtn_clickHandler();
    void answerBtn_clickHandler();
    void news_clickHandler();

signals:
    void currentStateChanged(const QString &state);

protected:
    void activated(const QVariant &returnedObject) override;

private:
    void buildLayout();
    QWidget *groupOf(const QString &state) const;

    QVBoxLayout *m_mainColumn = nullptr;
    QString m_currentState;
};
