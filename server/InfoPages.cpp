/*
 * Builds two small HTML pages as UTF-8 bytes. help() and news() each fill the numbers into their
 * own body text and pass it to page(), which adds the shared head, style and header. The rules in
 * help() take their numbers from the GameData constants that QuestionOperations also scores with,
 * so the two stay in step.
 */
#include "InfoPages.h"

#include "GameData.h"

#include <QString>

namespace {
// Title and body go in as they are, without escaping, so callers have to pass valid HTML. The
// title appears twice, in the browser's title and under the heading.
QByteArray page(const QString &title, const QString &body)
{
    static const char *const kStyle =
        "body{font-family:'DejaVu Sans',Helvetica,Arial,sans-serif;margin:0;background:#eef1f5;color:#1d2733}"
        "header{background:linear-gradient(#1f4e8c,#143563);color:#fff;padding:18px 20px}"
        "header h1{margin:0;font-size:1.5em}header p{margin:4px 0 0;opacity:.8}"
        "main{max-width:640px;margin:0 auto;padding:12px 20px 32px}"
        "section{background:#fff;border-radius:10px;box-shadow:0 1px 3px rgba(0,0,0,.15);"
        "padding:12px 18px;margin:14px 0}h2{color:#1f4e8c;font-size:1.15em;margin:.4em 0}"
        "li{margin:.3em 0}.date{color:#6b7785;font-size:.85em}";
    // The three texts are filled in by one arg() call, which does not look for markers inside the
    // inserted text. With chained calls, a "%1" or "%2" in the style or body would be replaced
    // too.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                          "<title>%1</title><style>%2</style></head><body>"
                          "<header><h1>Gridsage</h1><p>%1</p></header><main>%3</main></body></html>\n")
        .arg(title, QString::fromLatin1(kStyle), body)
        .toUtf8();
}
}

// Each arg() fills the lowest marker left, so the constants have to follow the order %1 to %6: the
// set size goes to %1, the tokens earned to %2, and so on. The price of one token for a question
// is plain text and has to be edited by hand if submitQuestion() changes.
QByteArray InfoPages::help()
{
    return page(QStringLiteral("Help"), QStringLiteral(
        "<section><h2>How the game works</h2><p>Ask the community which of two or three players to "
        "start, pick up or trade for, and help others by answering their questions.</p></section>"
        "<section><h2>Tokens</h2><ul>"
        "<li>Asking a question costs one token.</li>"
        "<li>Answering a set of %1 questions earns %2 token.</li>"
        "<li>You may ask up to %3 questions a week.</li></ul></section>"
        "<section><h2>Points</h2><ul>"
        "<li>%4 points for every answer that agrees with the community's favourite.</li>"
        "<li>%5 points for every complete set you answer.</li>"
        "<li>%6 bonus points when a whole set agrees with the community.</li></ul></section>"
        "<section><h2>Best of the week</h2><p>The players with the most points this week appear in the "
        "banner on the home screen.</p></section>")
        .arg(GameData::kQuestionsPerSet).arg(GameData::kTokensPerAnswerSet)
        .arg(GameData::kWeeklyQuestionAllowance).arg(GameData::kPointsPerCorrectAnswer)
        .arg(GameData::kPointsAnswerAllQuestions).arg(GameData::kPerfectSetPoints));
}

// Only the first heading depends on week. The "set of five" is plain text and does not follow
// kQuestionsPerSet.
QByteArray InfoPages::news(int week)
{
    return page(QStringLiteral("News"), QStringLiteral(
        "<section><h2>Week %1 is open</h2><p class=\"date\">This week</p><p>New questions are waiting. "
        "Answer a set of five to earn a token and climb the ranking.</p></section>"
        "<section><h2>Bye weeks ahead</h2><p class=\"date\">Last week</p><p>Check your lineup: several "
        "teams rest in the coming weeks. Ask the community before you set your starters.</p></section>"
        "<section><h2>Welcome to Gridsage</h2><p class=\"date\">Season start</p><p>Every player, team "
        "roster and user on this sample server is made up.</p></section>").arg(week));
}
