/*
 * Parses .properties text into a hash of keys and texts. The bytes are decoded as UTF-8, joined
 * into logical lines, cleared of blank lines and comments, split at the first unescaped separator
 * and only then unescaped. A file that cannot be opened gives an empty bundle, so getString()
 * answers with the keys themselves.
 */
#include "platform/ResourceBundle.h"

#include <QFile>
#include <QStringList>

namespace {

QString unescape(const QString &raw)
{
    QString out;
    out.reserve(raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= raw.size()) {
            out += c;
            continue;
        }
        const QChar n = raw.at(++i);
        switch (n.unicode()) {
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 'u': {
            bool ok = false;
            const uint code = raw.mid(i + 1, 4).toUInt(&ok, 16);
            if (ok && i + 4 < raw.size()) {
                out += QChar(char16_t(code));
                i += 4;
            } else {
                out += n;
            }
            break;
        }
        default: out += n; break;
        }
    }
    return out;
}

// Joins lines that end in an odd number of backslashes with the next one.
QStringList logicalLines(const QString &text)
{
    QStringList result;
    QString pending;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!pending.isEmpty())
            line = line.trimmed();
        int slashes = 0;
        for (int i = line.size() - 1; i >= 0 && line.at(i) == QLatin1Char('\\'); --i)
            ++slashes;
        // An even run consists of escaped backslashes and ends the line: two stand for one
        // backslash, three for one backslash and a continuation.
        if (slashes % 2 == 1) {
            line.chop(1);
            pending += line;
            continue;
        }
        result << pending + line;
        pending.clear();
    }
    if (!pending.isEmpty())
        result << pending;
    return result;
}

}

ResourceBundle ResourceBundle::load(const QString &name, const QString &locale)
{
    return fromFile(QStringLiteral(":/assets/locale/%1/%2.properties").arg(locale, name));
}

ResourceBundle ResourceBundle::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

ResourceBundle ResourceBundle::parse(const QByteArray &utf8)
{
    ResourceBundle bundle;
    for (const QString &raw : logicalLines(QString::fromUtf8(utf8))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('!')))
            continue;
        int sep = -1;
        // A backslash hides the character after it, so a\:b=c splits at the equals sign into the
        // key a:b and the text c.
        for (int i = 0; i < line.size(); ++i) {
            if (line.at(i) == QLatin1Char('\\')) {
                ++i;
                continue;
            }
            if (line.at(i) == QLatin1Char('=') || line.at(i) == QLatin1Char(':')) {
                sep = i;
                break;
            }
        }
        if (sep <= 0)
            continue;
        // Trimming comes before unescaping, so a line break written as \n at the end of a text
        // survives. A key that occurs twice keeps its last text.
        bundle.m_texts.insert(unescape(line.left(sep).trimmed()), unescape(line.mid(sep + 1).trimmed()));
    }
    return bundle;
}

QString ResourceBundle::getString(const QString &key) const
{
    return m_texts.value(key, key);
}
