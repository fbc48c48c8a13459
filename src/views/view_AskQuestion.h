#pragma once

#include "views/BaseView.h"
#include "views/PendingSend.h"
#include "views/ShownGate.h"
#include "valueObjects/Player.h"
#include "valueObjects/Question.h"

class FOR;
class PlayerImage;
class PlayerInfo;
class QGridLayout;
class QLabel;
class QPushButton;
class QuestionService;
class Responder;
class SkinnableButton;
class UsernameTopBar;
class VS;
struct Fault;

// The ask screen: two or three player slots filled through the player search screen, the
// event and the scoring, sent as one question. Stays alive while covered (the search screen
// is pushed over it).
class view_AskQuestion : public BaseView
{
    Q_OBJECT
    Q_PROPERTY(QString currentState READ currentState WRITE setCurrentState NOTIFY currentStateChanged)

public:
    explicit view_AskQuestion(Gridsage &app, QWidget *parent = nullptr);
    ~view_AskQuestion() override;

    // The slots 1..3; none is an empty slot.
    PlayerPtr player(int slot) const;
    void setPlayer(int slot, const PlayerPtr &player);
    PlayerPtr player1() const { return m_players[0]; }
    PlayerPtr player2() const { return m_players[1]; }
    PlayerPtr player3() const { return m_players[2]; }

    // "double" or "triple".
    QString currentState() const { return m_currentState; }
    void setCurrentState(const QString &state);

    // The photo tapped last ("p1", "p2", "p3"): the slot the next returned player fills.
    QString selected;
    // The question of the latest send.
    QuestionPtr question;

    UsernameTopBar *userBar;
    PlayerImage *p1;
    PlayerImage *p2;
    PlayerImage *p3;
    PlayerInfo *player1InfoField;
    PlayerInfo *player2InfoField;
    PlayerInfo *player3InfoField;
    VS *vsGroup;
    FOR *forGroup;
    QPushButton *startBtn;
    QPushButton *pickUpBtn;
    QPushButton *tradeBtn;
    QPushButton *PPRBtn;
    QPushButton *nonPPRBtn;
    QPushButton *addPlayerBtn;
    SkinnableButton *sendButton;
    QPushButton *backButton;
    QuestionService *questionService;
    Responder *questionResponder;

    void addHandler(const QVariant &returnedObject);
    void playerImage_clickHandler(QWidget *photo);
    void addPlayerBtn_clickHandler();
    void event_clickHandler(QPushButton *button);
    void group_clickHandler(QPushButton *button);
    void send_clickHandler();
    void questionResponder_resultHandler(const QVariant &value);
    void questionResponder_faultHandler(const Fault &fault);
    void back_clickHandler();

signals:
    void playerChanged(int slot, const PlayerPtr &player);
    void currentStateChanged(const QString &state);

protected:
    void onAlertClose() override;
    void activated(const QVariant &returnedObject) override;

private:
    void buildLayout();
    QWidget *buildToggles();
    void showTokens();
    void resetForm();
    void showSelectionError(const QString &messageKey);
    void showConnectors(bool vs);
    void applyState();

    PlayerPtr m_players[3];
    QLabel *m_slotHints[3] = {};
    PlayerImage *m_photos[3] = {};
    PlayerInfo *m_infos[3] = {};
    QGridLayout *m_slots = nullptr;
    QString m_currentState;
    bool m_vsShown = true;
    ShownGate m_gate;
    PendingSend m_send;
};
