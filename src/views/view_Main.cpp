/*
 * Builds the home screen and keeps one of two cards under the banner, one for a user with tokens
 * and one for a user without. The constructor builds the controls, wires them, fills the user bar
 * and enters the no-tokens state; each activation then reads the profile in onAddHandler and
 * switches through setCurrentState. A profile change in between updates the user bar alone. Both
 * cards live as long as the screen, and m_currentState names the one now in m_mainColumn, so
 * moving a card anywhere but in setCurrentState would break that match.
 */
#include "views/view_Main.h"

#include "ApplicationData.h"
#include "Gridsage.h"
#include "components/FormCard.h"
#include "components/FormLayout.h"
#include "components/FormStyle.h"
#include "components/GridsageOfWeek.h"
#include "components/TextButton.h"
#include "components/UsernameTopBar.h"
#include "platform/Density.h"
#include "platform/Pages.h"
#include "platform/SkinnableButton.h"
#include "platform/Theme.h"
#include "platform/ViewNavigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QString noCreditsState = QStringLiteral("noCredits");
const QString creditsState = QStringLiteral("credits");

// A card's column, headed by its badge beside its title.
QVBoxLayout *cardColumn(QWidget *card, const QPixmap &badge, QLabel *title)
{
    // The card's panel stands a shadow's width inside its widget, so the inset adds that width to
    // the padding; otherwise the content would sit too near the visible edge.
    auto *column = new QVBoxLayout(card);
    const int inset = Density::ipx(40) + FormCard::shadowMargin();
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(Density::ipx(16));
    auto *head = new QHBoxLayout;
    head->setSpacing(Density::ipx(24));
    auto *icon = new QLabel(card);
    const qreal ratio = card->devicePixelRatioF();
    // Scales to device pixels and then records the ratio, which keeps the badge sharp at its
    // layout size: if px(88) gives 44 and the ratio is 2, the image is 88 pixels wide and shows 44
    // wide.
    QPixmap scaled = badge.scaledToWidth(qRound(Density::px(88) * ratio), Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    icon->setPixmap(scaled);
    head->addWidget(icon, 0, Qt::AlignVCenter);
    head->addWidget(title, 1);
    column->addLayout(head);
    return column;
}
}

view_Main::view_Main(Gridsage &app, QWidget *parent) : BaseView(app, parent)
{
    setObjectName(QStringLiteral("view_Main"));
    // Comes before the connections because they use the button pointers it sets.
    buildLayout();

    connect(askBtn, &QAbstractButton::clicked, this, &view_Main::askBtn_clickHandler);
    connect(answerBtn, &QAbstractButton::clicked, this, &view_Main::answerBtn_clickHandler);
    // Both cards carry an answer button, and the two share one handler.
    connect(creditsAnswerBtn, &QAbstractButton::clicked, this, &view_Main::answerBtn_clickHandler);
    connect(newsBtn, &QAbstractButton::clicked, this, &view_Main::news_clickHandler);

    // The user bar shows the signed-in user as the session state holds it.
    auto showUser = [this](const UserProfilePtr &profile) {
        // A null profile shows as an empty name and 0 tokens.
        userBar->setUserName(profile ? profile->name() : QString());
        userBar->setInputValue(profile ? profile->tokens() : 0);
    };
    if (ApplicationData *data = appData()) {
        // The signal reports later changes only, so the present profile is shown by hand first.
        showUser(data->userProfile());
        connect(data, &ApplicationData::userProfileChanged, this, showUser);
    }

    // m_currentState is still empty here, so this call passes the guard in setCurrentState and
    // puts the first card into the column.
    setCurrentState(noCreditsState);
}

view_Main::~view_Main() = default;

void view_Main::buildLayout()
{
    QWidget *content = contentArea();
    using FormStyle::Role;

    userBar = new UsernameTopBar(content);
    userBar->setObjectName(QStringLiteral("userBar"));
    userBar->setLabelField(resourceString(QStringLiteral("text_TokensCaption")));

    banner = new GridsageOfWeek(application().endpoint(), content);
    banner->titleLabel()->setText(resourceString(QStringLiteral("text_BestOfWeekTitle")));

    noCreditsGroup = new FormCard(content);
    noCreditsGroup->setObjectName(QStringLiteral("noCreditsGroup"));
    noCreditsTitle = FormStyle::label(resourceString(QStringLiteral("text_NoTokensTitle")), Role::CardTitle, noCreditsGroup);
    noCreditsText = FormStyle::label(resourceString(QStringLiteral("text_NoTokensText")), Role::Body, noCreditsGroup);
    answerBtn = new SkinnableButton(QStringLiteral("ButtonSkin_Blue"),
                                    resourceString(QStringLiteral("text_AnswerQuestions")), noCreditsGroup);
    answerBtn->setObjectName(QStringLiteral("answerBtn"));
    answerBtn->setFont(Theme::font(30, QFont::Bold));
    QVBoxLayout *noCreditsColumn = cardColumn(noCreditsGroup, loadImage(QStringLiteral("badge_answer")), noCreditsTitle);
    noCreditsColumn->addWidget(noCreditsText);
    noCreditsColumn->addSpacing(Density::ipx(8));
    noCreditsColumn->addWidget(answerBtn);

    creditsGroup = new FormCard(content);
    creditsGroup->setObjectName(QStringLiteral("creditsGroup"));
    creditsTitle = FormStyle::label(resourceString(QStringLiteral("text_TokensTitle")), Role::CardTitle, creditsGroup);
    creditsText = FormStyle::label(resourceString(QStringLiteral("text_TokensText")), Role::Body, creditsGroup);
    askBtn = new SkinnableButton(QStringLiteral("ButtonSkin_Blue"),
                                 resourceString(QStringLiteral("text_AskQuestion")), creditsGroup);
    askBtn->setObjectName(QStringLiteral("askBtn"));
    askBtn->setFont(Theme::font(30, QFont::Bold));
    creditsAnswerBtn = new TextButton(TextButton::Look::Outline, resourceString(QStringLiteral("text_AnswerQuestions")),
                                      creditsGroup);
    creditsAnswerBtn->setObjectName(QStringLiteral("creditsAnswerBtn"));
    QVBoxLayout *creditsColumn = cardColumn(creditsGroup, loadImage(QStringLiteral("badge_ask")), creditsTitle);
    creditsColumn->addWidget(creditsText);
    creditsColumn->addSpacing(Density::ipx(8));
    creditsColumn->addWidget(askBtn);
    creditsColumn->addWidget(creditsAnswerBtn);

    // Both groups start outside the column; the state puts one in.
    noCreditsGroup->hide();
    creditsGroup->hide();

    newsBtn = new TextButton(TextButton::Look::Outline, resourceString(QStringLiteral("text_News")), content);
    newsBtn->setObjectName(QStringLiteral("newsBtn"));

    m_mainColumn = new QVBoxLayout;
    m_mainColumn->setSpacing(0);
    m_mainColumn->addWidget(banner);
    // The stretch takes the spare height and holds the news button at the bottom; the current card
    // goes in above it.
    m_mainColumn->addStretch(1);
    // The cards' shadows reach into the margins; the news button keeps clear of them.
    const int shadow = FormCard::shadowMargin();
    auto *newsRow = new QHBoxLayout;
    newsRow->setContentsMargins(shadow, 0, shadow, shadow);
    newsRow->addWidget(newsBtn);
    m_mainColumn->addLayout(newsRow);

    // Below the user bar a small window scrolls rather than squeezing the cards.
    QScrollArea *scroll = FormLayout::pageScroll(content, QStringLiteral("homeScroll"));
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("homePage"));
    // Setting the layout makes the banner and the news button children of the page instead of
    // content. QScrollArea wants the layout in place before setWidget.
    page->setLayout(m_mainColumn);
    scroll->setWidget(page);

    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(userBar);
    outer->addWidget(scroll, 1);

    // Margins and gaps follow the screen's layout numbers.
    auto applyNumbers = [this, shadow] {
        // The cards' panels stand a shadow's width inside the layout numbers.
        const int h = qRound(HPADDING());
        // A vertical padding of 20 with a shadow of 8 gives a margin of 12; a padding of 5 gives
        // 0, as the floor keeps the margin from going negative.
        const int v = qMax(0, qRound(VPADDING()) - shadow);
        m_mainColumn->setContentsMargins(h, v, h, v);
        m_mainColumn->setSpacing(qRound(VSPACING()));
    };
    // Applies the present numbers once, then again at each change. The lambda holds its own copy
    // of shadow because that local is gone by then.
    applyNumbers();
    connect(this, &BaseView::layoutNumbersChanged, this, applyNumbers);
}

QWidget *view_Main::groupOf(const QString &state) const
{
    // Any name other than creditsState gives the no-tokens card, so setCurrentState sorts out
    // unknown names before it asks.
    return state == creditsState ? creditsGroup : noCreditsGroup;
}

void view_Main::setCurrentState(const QString &state)
{
    // Repeated and unknown states are dropped before anything moves, so the signal goes out for
    // real changes only.
    if (state == m_currentState || (state != creditsState && state != noCreditsState))
        return;
    if (!m_currentState.isEmpty()) {
        QWidget *leaving = groupOf(m_currentState);
        // removeWidget only ends the layout's hold: the card stays a child of the page and would
        // remain visible at its old place without the hide.
        m_mainColumn->removeWidget(leaving);
        leaving->hide();
    }
    m_currentState = state;
    QWidget *entering = groupOf(state);
    // Right after the banner.
    m_mainColumn->insertWidget(m_mainColumn->indexOf(banner) + 1, entering);
    // The cards were hidden explicitly, so joining the layout does not reveal them. With the
    // banner at index 0 the card lands at 1, ahead of the stretch.
    entering->show();
    emit currentStateChanged(state);
}

void view_Main::activated(const QVariant &returnedObject)
{
    BaseView::activated(returnedObject);
    onAddHandler();
}

void view_Main::onAddHandler()
{
    const ApplicationData *data = appData();
    const UserProfilePtr profile = data ? data->userProfile() : UserProfilePtr();
    // One token is enough for the credits state; 0 tokens, no profile or no application data all
    // give the no-tokens state.
    setCurrentState(profile && profile->tokens() > 0 ? creditsState : noCreditsState);
}

void view_Main::askBtn_clickHandler()
{
    // Pushes nothing until the ask screen is part of the client.
    if (ViewNavigator *nav = navigator())
        nav->pushView(QStringLiteral("view_AskQuestion"), this);
}

void view_Main::answerBtn_clickHandler()
{
    if (ViewNavigator *nav = navigator())
        nav->pushView(QStringLiteral("view_AnswerQuestions"), this);
}

void view_Main::news_clickHandler()
{
    Pages::open(QStringLiteral("/news.html"));
}
