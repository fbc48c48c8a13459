/*
 * Checks how key and value text is parsed into a ResourceBundle, what a lookup gives when the key
 * or the bundle is absent, and that the main bundle has a usable text for each listed key. A
 * lookup never signals a missing key, since it returns the key itself, so the tests pair getString
 * with contains or size where the difference matters.
 */
#include "platform/ResourceBundle.h"

#include <QtTest>

class tst_resourcebundle : public QObject
{
    Q_OBJECT

private slots:
    void parse();
    void missingKeyShowsTheKey();
    void shippedBundleHasEveryKey_data();
    void shippedBundleHasEveryKey();
};

void tst_resourcebundle::parse()
{
    // Doubled backslashes reach the parser as escapes, while \xc3\xa9 is already the UTF-8 for é,
    // so text_C mixes both forms. In text_E the trailing backslash joins the lines: the space
    // before it stays and the next line's indent goes. text_F splits at its first separator,
    // leaving a=b: c, and loses the carriage return.
    const ResourceBundle b = ResourceBundle::parse(QByteArrayLiteral(
        "# comment\n"
        "! also a comment\n"
        "text_A=Plain text\n"
        "  text_B = spaced around  \n"
        "text_C=Caf\xc3\xa9 \xe2\x80\x94 \\u00e9t\xc3\xa9\n"
        "text_D=first line\\nsecond line\n"
        "text_E=joined \\\n"
        "    across lines\n"
        "text_F=a=b: c\r\n"
        "text_G:colon separated\n"
        "text_Empty=\n"
        "no separator here\n"));
    QCOMPARE(b.getString("text_A"), QStringLiteral("Plain text"));
    QCOMPARE(b.getString("text_B"), QStringLiteral("spaced around"));
    QCOMPARE(b.getString("text_C"), QStringLiteral("Café — été"));
    QCOMPARE(b.getString("text_D"), QStringLiteral("first line\nsecond line"));
    QCOMPARE(b.getString("text_E"), QStringLiteral("joined across lines"));
    QCOMPARE(b.getString("text_F"), QStringLiteral("a=b: c"));
    QCOMPARE(b.getString("text_G"), QStringLiteral("colon separated"));
    // A key with nothing after its separator still counts as present.
    QVERIFY(b.contains("text_Empty"));
    QCOMPARE(b.getString("text_Empty"), QString(""));
    // Seven keys from text_A to text_G and text_Empty make 8. The two comment lines and the line
    // without a separator add none.
    QCOMPARE(b.size(), 8);
}

void tst_resourcebundle::missingKeyShowsTheKey()
{
    const ResourceBundle b = ResourceBundle::load("main");
    // Shows that the bundle really loaded, so the fallback below is due to the key and not to an
    // empty bundle.
    QVERIFY(b.size() > 0);
    QCOMPARE(b.getString("text_NoSuchKey"), QStringLiteral("text_NoSuchKey"));
    // An unknown bundle name still gives an object that can be asked. The key used here exists in
    // main, so getting it back also shows that main was not used instead.
    QCOMPARE(ResourceBundle::load("nosuchbundle").getString("text_PleaseWait"), QStringLiteral("text_PleaseWait"));
}

void tst_resourcebundle::shippedBundleHasEveryKey_data()
{
    QTest::addColumn<QString>("key");
    // Every key that the screens look up.
    const char *keys[] = {
        "text_AccountCreated", "text_AccountCreatedMessage", "text_AnswersSubmitted",
        "text_AnswersSubmittedMessage", "text_CacheCleared", "text_CacheClearedText", "text_ConnectionError",
        "text_ConnectionErrorHeader", "text_EntryError", "text_ErrorAnswerRetrieval", "text_ErrorQuestionRetrieval",
        "text_InvalidAccountEntry", "text_InvalidAnswers", "text_InvalidCredentials", "text_InvalidEmail",
        "text_InvalidEventSelection", "text_InvalidPPRSelection", "text_InvalidPassword",
        "text_InvalidPasswordEntered", "text_InvalidPlayerSelection", "text_InvalidPlayers", "text_InvalidTeamName",
        "text_InvalidUsername", "text_InvalidZipCode", "text_MakeYourChoice", "text_MyAnswers", "text_MyQuestions",
        "text_NoAnswers", "text_NoQuestions", "text_NoQuestionsAvailable", "text_NotAvailabelForSelection",
        "text_PasswordChangeError", "text_PasswordChanged", "text_PleaseWait", "text_QuestionSubmitted",
        "text_QuestionSubmittedSuccessfully", "text_RetrievalError", "text_SelectionError", "text_SendError",
        "text_ServerErrorResponse", "text_SignInError", "text_Version"};
    // One row for each key, named after it, so a failure says which text is absent.
    for (const char *key : keys)
        QTest::newRow(key) << QString::fromLatin1(key);
}

void tst_resourcebundle::shippedBundleHasEveryKey()
{
    QFETCH(QString, key);
    const ResourceBundle b = ResourceBundle::load("main");
    // This has to come first: for a missing key getString returns the key, which would pass the
    // check for a non-blank text.
    QVERIFY(b.contains(key));
    QVERIFY(!b.getString(key).trimmed().isEmpty());
}

QTEST_GUILESS_MAIN(tst_resourcebundle)
#include "tst_resourcebundle.moc"
