#pragma once

#include "views/BaseView.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class SkinnableButton;
class UsernameTopBar;

// The home screen: the user bar, the banner slot and, after it, the group of the current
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
    // The slot of the best-users-of-the-week banner, empty and without height for now.
    QWidget *bannerSlot;
    QWidget *noCreditsGroup;
    QWidget *creditsGroup;
    SkinnableButton *askBtn;
    SkinnableButton *answerBtn;        // in "noCredits"
    QPushButton *creditsAnswerBtn;     // in "credits"
    QPushButton *newsBtn;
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
