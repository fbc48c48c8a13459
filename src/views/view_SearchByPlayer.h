#pragma once

#include "remoting/Fault.h"
#include "valueObjects/Player.h"
#include "views/BaseView.h"

#include <QVariant>

class PlayerService;
class QLabel;
class QLineEdit;
class QTimer;
class RecycledList;
class Responder;
class QPushButton;
class UsernameTopBar;

// Finds a player by last name as the user types (one search per 750 ms pause) and hands the
// chosen Player back to the screen below as the popped screen's return value.
class view_SearchByPlayer : public BaseView
{
    Q_OBJECT

public:
    static constexpr int searchDelayMs = 750;

    explicit view_SearchByPlayer(Gridsage &app, QWidget *parent = nullptr);
    ~view_SearchByPlayer() override;

    // The chosen Player (a RecordPtr in the QVariant), or nothing.
    QVariant createReturnObject() const override;

    UsernameTopBar *userBar = nullptr;
    QLineEdit *searchText = nullptr;
    RecycledList *playerList = nullptr;
    QPushButton *backButton = nullptr;
    QLabel *hintLabel = nullptr;
    Responder *playerResponder = nullptr;
    PlayerService *playerService = nullptr;
    // Made at the first change of the search text.
    QTimer *delayTimer = nullptr;

protected:
    void onAlertClose() override;
    void activated(const QVariant &returnedObject) override;
    void deactivated() override;

private:
    void buildLayout();
    void doSearch();
    void delayTimeout();
    void searchText_enterHandler();
    void playerList_changeHandler(int row, const QVariant &item);
    void back_clickHandler();
    void resultResponder_resultHandler(const QVariant &value);
    void faultHandler(const Fault &fault);
    void updateHint();
    // Pops the screen handing back chosen (a Player or nothing).
    void leave(const QVariant &chosen);
    void stopWaiting();

    QVariant m_chosen;
    QString m_lastSearch;
    bool m_searched = false;
    // Left: late replies and faults change nothing.
    bool m_left = false;
};
