#pragma once

#include "views/BaseView.h"
#include "views/ShownGate.h"

class PendingCall;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QuestionService;
class Responder;
class _Super_QuestionService;
struct Fault;

// The base of the my-questions and my-answers screens: one fetch when created, then one card
// per question with the community's vote; every alert's close leaves the screen.
class QuestionVotesView : public BaseView
{
    Q_OBJECT

public:
    ~QuestionVotesView() override;

    QuestionService *questionService;
    Responder *getUserQuestionsResult;
    QWidget *questionGroup;
    QPushButton *backButton;
    QLabel *titleLabel;
    // Where the cards would be, when a reply brought none that can be shown.
    QLabel *emptyLabel;

    void creationCompleteHandler();
    void resultHandler(const QVariant &value);
    void faultHandler(const Fault &fault);
    void back_clickHandler();

protected:
    using Operation = PendingCall *(_Super_QuestionService::*)(int userId);
    struct Keys {
        const char *title;
        const char *hint;
        const char *emptyHeader;
        const char *emptyMessage;
        const char *errorMessage;
    };
    QuestionVotesView(Gridsage &app, QWidget *parent, Operation operation, const Keys &keys);

    void onAlertClose() override;
    void activated(const QVariant &returnedObject) override;

private:
    void buildLayout();
    void alert(const char *headerKey, const char *messageKey);
    void leave();

    Operation m_operation;
    Keys m_keys;
    QVBoxLayout *m_cardColumn = nullptr;
    ShownGate m_gate;
};
