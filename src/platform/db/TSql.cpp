/*
 * Rewrites a query text in three steps: it lifts each quoted literal out and puts one mark
 * character in its place, rewrites the rest with regular expressions, then puts the literals back
 * in order. Because of this, a pattern can never match inside a string. singleTableOf uses the
 * same split, so keywords inside a literal never count against the query's shape.
 */
#include "TSql.h"

#include <QRegularExpression>
#include <QStringList>

namespace db {
namespace {

constexpr QChar kMark(0xE000);  // stands for a quoted literal while the rest is rewritten

struct Split {
    QString code;          // the text with each literal replaced by kMark
    QStringList literals;  // the literals, quotes included
};

// A doubled quote stays inside its literal, and a literal with no closing quote runs to the end of
// the text; for example "a = N'it''s'" gives the code "a = " plus a mark, and the literal
// "'it''s'". The N prefix is dropped only when no letter or digit comes just before it, so the N
// in "IN'x'" stays.
Split splitLiterals(const QString& text) {
    Split s;
    s.code.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == QLatin1Char('\'')) {
            // N'...' is a plain literal here.
            if (!s.code.isEmpty() && (s.code.back() == QLatin1Char('N') || s.code.back() == QLatin1Char('n')) &&
                (s.code.size() == 1 || !s.code[s.code.size() - 2].isLetterOrNumber()))
                s.code.chop(1);
            int j = i + 1;
            while (j < text.size()) {
                if (text[j] == QLatin1Char('\'')) {
                    if (j + 1 < text.size() && text[j + 1] == QLatin1Char('\'')) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            s.literals << text.mid(i, j - i + 1);
            s.code += kMark;
            i = j;
            continue;
        }
        s.code += c;
    }
    return s;
}

// Marks are filled in the order the literals were found; value() gives an empty string once the
// literals run out.
QString join(const Split& s) {
    QString out;
    out.reserve(s.code.size() + 32);
    int next = 0;
    for (QChar c : s.code) {
        if (c == kMark) out += s.literals.value(next++);
        else out += c;
    }
    return out;
}

using RX = QRegularExpression;
const RX::PatternOptions CI = RX::CaseInsensitiveOption;

}  // namespace

// Brackets are rewritten first, so "[RADIOLOGY]..[tb]" is already "\"RADIOLOGY\"..\"tb\"" when
// dotdot, which accepts a quote on either side, turns it into "\"RADIOLOGY\".\"tb\"".
QString rewriteTSql(const QString& text) {
    Split s = splitLiterals(text);
    QString& c = s.code;
    static const RX brackets(QStringLiteral("\\[([^\\]]*)\\]"));
    c.replace(brackets, QStringLiteral("\"\\1\""));
    static const RX dotdot(QStringLiteral("(\\w|\")\\s*\\.\\s*(?:dbo\\s*)?\\.\\s*(\\w|\")"), CI);
    c.replace(dotdot, QStringLiteral("\\1.\\2"));
    static const RX isnull(QStringLiteral("\\bisnull\\s*\\("), CI);
    c.replace(isnull, QStringLiteral("ifnull("));
    // The target type and its length are dropped: "convert(varchar(10), x, 101)" becomes
    // "nestovia_convert( x, 101)".
    static const RX convertChar(QStringLiteral("\\bconvert\\s*\\(\\s*n?(?:var)?char\\s*(?:\\(\\s*\\d+\\s*\\))?\\s*,"), CI);
    c.replace(convertChar, QStringLiteral("nestovia_convert("));
    static const RX convertDate(QStringLiteral("\\bconvert\\s*\\(\\s*(?:small)?datetime\\s*,"), CI);
    c.replace(convertDate, QStringLiteral("nestovia_datetime("));
    static const RX substring(QStringLiteral("\\bsubstring\\s*\\("), CI);
    c.replace(substring, QStringLiteral("substr("));
    // The ^ anchors only at the start of the whole text, so only a statement that begins with
    // delete is changed.
    static const RX deleteNoFrom(QStringLiteral("^(\\s*delete)\\s+(?!from\\b)"), CI);
    c.replace(deleteNoFrom, QStringLiteral("\\1 from "));
    static const RX top(QStringLiteral("^(\\s*select\\s+(?:distinct\\s+)?)top\\s+(\\d+)\\s+"), CI);
    QRegularExpressionMatch m = top.match(c);
    if (m.hasMatch()) {
        QString n = m.captured(2);
        c.replace(m.capturedStart(), m.capturedLength(), m.captured(1));
        while (!c.isEmpty() && (c.back().isSpace() || c.back() == QLatin1Char(';'))) c.chop(1);
        c += QStringLiteral(" limit ") + n;
    }
    return join(s);
}

QString singleTableOf(const QString& rewrittenSelect) {
    Split s = splitLiterals(rewrittenSelect);
    static const RX shape(QStringLiteral("^\\s*select\\s+(.+?)\\s+from\\s+([\\w\".]+)(?:\\s+(?:as\\s+)?\\w+)?\\s*(?:(?:where|order\\s+by)\\b.*)?$"),
                          CI | RX::DotMatchesEverythingOption);
    QRegularExpressionMatch m = shape.match(s.code);
    if (!m.hasMatch()) return {};
    // The forbidden words are looked for anywhere in the masked code, including a subquery written
    // as "( select".
    static const RX forbidden(QStringLiteral("\\b(join|group\\s+by|union|having|distinct)\\b|\\(\\s*select\\b"), CI);
    if (forbidden.match(s.code).hasMatch()) return {};
    QString table = m.captured(2);
    // An alias word that is really a keyword was taken by the optional alias group.
    return table;
}

}  // namespace db
