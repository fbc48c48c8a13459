/*
 * Lays out the signed-in user's profile as a fixed header, a scrolling column of rows and a back
 * button, then fills in the figures. All of it happens in the constructor: small lambdas make the
 * named rows, the layouts put them in order, and showProfile copies the values in last, once every
 * widget exists. The figures are a snapshot, since nothing here listens for later profile changes.
 */
#include "views/view_UserProfile.h"

#include "ApplicationData.h"
#include "components/BackButtonRow.h"
#include "components/MenuTitle.h"
#include "components/MyProfileAnswered.h"
#include "components/MyProfileField.h"
#include "components/MyProfileTopBar.h"
#include "components/TextButton.h"
#include "events/MainMenuEvent.h"
#include "platform/Density.h"
#include "platform/KineticScroll.h"
#include "platform/Theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

view_UserProfile::view_UserProfile(Gridsage &app, QWidget *parent) : BaseView(app, parent)
{
    setObjectName(QStringLiteral("view_UserProfile"));
    QWidget *content = contentArea();
    // The keys are plain ASCII literals, so Latin-1 conversion is enough; the captions themselves
    // come from the resources.
    const auto text = [this](const char *key) { return resourceString(QString::fromLatin1(key)); };

    myProfileTopBar = new MyProfileTopBar(content);
    myProfileTopBar->setObjectName(QStringLiteral("myProfileTopBar"));
    myProfileTopBar->setCaptions(text("text_ProfileRank"), text("text_ProfileSeasonPoints"), text("text_ProfileWeekPoints"));

    // The rows scroll under the header on a short screen.
    auto *scroller = new QScrollArea(content);
    scroller->setFrameShape(QFrame::NoFrame);
    // The rows take the width of the viewport, which is why the horizontal bar can be switched
    // off. Only the height scrolls.
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KineticScroll::enable(scroller);
    auto *rows = new QWidget;
    rows->setAutoFillBackground(false);
    // The scroll area takes ownership of rows here, so it needs no parent above. The row lambdas
    // below use it as the parent of what they make.
    scroller->setWidget(rows);
    scroller->viewport()->setAutoFillBackground(false);
    // setWidget turns on background filling for the widget it takes, so this rule is what lets the
    // screen's own background show through. The child selectors reach from the scroll area through
    // its viewport to rows.
    scroller->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));

    const auto title = [rows](const QString &caption, const char *name) {
        auto *t = new MenuTitle(rows);
        t->setObjectName(QString::fromLatin1(name));
        t->setTitleLabel(caption);
        return t;
    };
    const auto field = [rows](const QString &caption, const char *name) {
        auto *f = new MyProfileField(rows);
        f->setObjectName(QString::fromLatin1(name));
        f->setInfoLabel(caption);
        return f;
    };
    const auto answered = [rows](const QString &caption, const char *name) {
        auto *a = new MyProfileAnswered(rows);
        a->setObjectName(QString::fromLatin1(name));
        a->setHeader(caption);
        return a;
    };
    weekTitle = title(text("text_ProfileThisWeek"), "weekTitle");
    tokensField = field(text("text_ProfileTokens"), "tokensField");
    questionsLeftField = field(text("text_ProfileQuestionsLeft"), "questionsLeftField");
    myProfileAnsweredWeek = answered(text("text_ProfileAskedAnsweredWeek"), "myProfileAnsweredWeek");
    seasonTitle = title(text("text_ProfileSeason"), "seasonTitle");
    myProfileAnsweredSeason = answered(text("text_ProfileAskedAnsweredSeason"), "myProfileAnsweredSeason");
    bestWeeksField = field(text("text_ProfileBestWeeks"), "bestWeeksField");
    scoringField = field(text("text_ProfilePointsPer10"), "scoringField");

    myAnswersLink = new TextButton(TextButton::Look::Link, text("text_ProfileMyAnswers"), rows);
    myAnswersLink->setObjectName(QStringLiteral("myAnswersLink"));
    connect(myAnswersLink, &QAbstractButton::clicked, this,
            [this] { onMenuSelection(MainMenuEvent(QStringLiteral("answers"))); });
    auto *linkRow = new QHBoxLayout;
    const int inset = Density::ipx(24);
    linkRow->setContentsMargins(inset, Density::ipx(8), inset, Density::ipx(8));
    linkRow->addWidget(myAnswersLink, 0, Qt::AlignLeft);

    auto *rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(0, 0, 0, 0);
    rowColumn->setSpacing(0);
    // The rows go in as two groups so that the link row, which is a layout and not a widget, can
    // stand between the week's figures and the season's.
    for (QWidget *w : std::initializer_list<QWidget *>{weekTitle, tokensField, questionsLeftField, myProfileAnsweredWeek})
        rowColumn->addWidget(w);
    rowColumn->addLayout(linkRow);
    for (QWidget *w : std::initializer_list<QWidget *>{seasonTitle, myProfileAnsweredSeason, bestWeeksField, scoringField})
        rowColumn->addWidget(w);
    // Takes the spare height on a tall screen, so the rows stay packed at the top instead of
    // spreading out.
    rowColumn->addStretch(1);

    // Only the button is kept as a member; the row around it is owned by content and reached again
    // below as the button's parent.
    backButton = (new BackButtonRow(*this, resourceString(QStringLiteral("text_Back")), content))->button();

    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(myProfileTopBar);
    // The stretch factor gives the rows all height left over by the header and the back button.
    column->addWidget(scroller, 1);
    column->addWidget(backButton->parentWidget());

    showProfile();
}

view_UserProfile::~view_UserProfile() = default;

void view_UserProfile::showProfile()
{
    const ApplicationData *data = appData();
    const UserProfilePtr me = data ? data->userProfile() : UserProfilePtr();
    // Without application data or a profile the widgets keep the state they were built with.
    if (!me)
        return;
    myProfileTopBar->setUserName(me->name());
    myProfileTopBar->setRank(me->rank());
    myProfileTopBar->setPointsSeason(me->points());
    myProfileTopBar->setPointsWeek(me->pointsThisWeek());
    myProfileTopBar->setPoints(me->points());
    tokensField->setValueDisplay(me->tokens());
    questionsLeftField->setValueDisplay(me->remainingQuestionsAllowedThisWeek());
    // In both the week's and the season's pair, the first value is questions asked and the second
    // is questions answered; the captions name them in that order, so a swap would mislabel the
    // figures.
    myProfileAnsweredWeek->setValue1(me->questionsAskedThisWeek());
    myProfileAnsweredWeek->setValue2(me->questionsAnsweredThisWeek());
    myProfileAnsweredSeason->setValue1(me->questionsAskedToDate());
    myProfileAnsweredSeason->setValue2(me->questionsAnsweredToDate());
    bestWeeksField->setValueDisplay(me->gridsageOfTheWeekCount());
    scoringField->setValueDisplay(me->pointsPer10Correct());
}
