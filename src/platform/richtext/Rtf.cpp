/*
 * Reads RTF into a QTextDocument or a plain string, and writes a document back as RTF keeping only
 * bold, italic, underline, font size and paragraph alignment. read and toPlainText find the
 * opening {\rtf, then run a single-pass Reader that keeps group state on a stack and hands
 * formatted runs and paragraph ends to a Sink. DocumentSink inserts them through a cursor inside
 * one edit block, while PlainSink appends them to a string. Text that is not RTF goes to the
 * document as plain text or comes back unchanged. write walks blocks and fragments, emitting
 * control words only where the format differs from the previous run.
 */
#include "richtext/Rtf.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <string_view>

namespace richtext {
namespace {

// Groups nested deeper than this are read as skipped text: no real document comes near it, and
// it keeps the group stack small whatever the input.
constexpr std::size_t MaxDepth = 200;
constexpr int MaxFallbackSkip = 16;
constexpr int DefaultHalfPoints = 24;  // \fs without a value, as RTF defines it
// Sizes are kept in half points, as \fs counts them; the same bounds apply when reading and when
// writing.
constexpr int MinHalfPoints = 2;  // sizes a font can show: 1 to 1638 points
constexpr int MaxHalfPoints = 3276;

enum class Align : quint8 { Left, Center, Right, Justify };

// Compared with == to decide when a run must be flushed, so a change in any field starts a new
// run.
struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0;  // 0: no size of its own (the document's default font)
    bool operator==(const CharFormat&) const = default;
};

// Copied onto the stack at each '{' and restored at the matching '}', so formatting set inside a
// group ends with it.
struct GroupState {
    CharFormat chr;
    Align align = Align::Left;
    int fallbackSkip = 1;  // \ucN: characters that stand in for each \uN
    bool skip = false;     // inside a destination that holds no text of the document
};

// Where the reader's text goes: a document, or a plain string.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void text(const QString& run, const CharFormat& format) = 0;
    virtual void endParagraph(Align align) = 0;  // ends the current paragraph, opens the next
    virtual void finish(Align align) = 0;        // the last paragraph's alignment
};

// ---- Code page 1252 ---------------------------------------------------------------------------

// 0x80..0x9F of code page 1252; 0 where the code page leaves a byte undefined.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// Bytes outside 0x80 to 0x9F keep their value, as the rest of code page 1252 matches Latin-1; an
// undefined byte gives 0, which putChar drops as a control character.
char32_t fromCp1252(int byte) {
    if (byte >= 0x80 && byte <= 0x9F) return Cp1252High[byte - 0x80];
    return char32_t(byte);
}

// Returns -1 for anything but a hex digit, which controlSymbol uses to reject a malformed \'
// escape.
int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Only ASCII letters form a control word's name; any other character ends it.
bool isAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// ---- Control words ----------------------------------------------------------------------------

enum class Word : quint8 {
    Par, Line, Tab, Char, Destination, Bold, Italic, Underline, UnderlineNone, Plain, FontSize,
    ParDefault, AlignLeft, AlignCenter, AlignRight, AlignJustify, FallbackCount, Unicode,
};

struct WordEntry {
    std::string_view name;
    Word word;
    char16_t ch = 0;  // for Word::Char
};

// Sorted by name at first use.
std::vector<WordEntry> makeWordTable() {
    // Several names share one Word: section, page and row ends become paragraph ends, cell ends
    // become tabs, and every underline style becomes plain underline.
    std::vector<WordEntry> t = {
        {"par", Word::Par}, {"sect", Word::Par}, {"page", Word::Par}, {"row", Word::Par},
        {"line", Word::Line},
        {"tab", Word::Tab}, {"cell", Word::Tab}, {"nestcell", Word::Tab},
        {"emdash", Word::Char, 0x2014}, {"endash", Word::Char, 0x2013}, {"lquote", Word::Char, 0x2018},
        {"rquote", Word::Char, 0x2019}, {"ldblquote", Word::Char, 0x201C}, {"rdblquote", Word::Char, 0x201D},
        {"bullet", Word::Char, 0x2022}, {"emspace", Word::Char, 0x2003}, {"enspace", Word::Char, 0x2002},
        {"qmspace", Word::Char, 0x2005},
        {"b", Word::Bold}, {"i", Word::Italic},
        {"ul", Word::Underline}, {"uld", Word::Underline}, {"uldb", Word::Underline}, {"ulw", Word::Underline},
        {"ulth", Word::Underline}, {"uldash", Word::Underline}, {"uldashd", Word::Underline},
        {"uldashdd", Word::Underline}, {"ulwave", Word::Underline}, {"ulhwave", Word::Underline},
        {"ululdbwave", Word::Underline}, {"ulldash", Word::Underline}, {"ulthd", Word::Underline},
        {"ulthdash", Word::Underline}, {"ulthdashd", Word::Underline}, {"ulthdashdd", Word::Underline},
        {"ulthldash", Word::Underline},
        {"ulnone", Word::UnderlineNone}, {"plain", Word::Plain}, {"fs", Word::FontSize},
        {"pard", Word::ParDefault}, {"ql", Word::AlignLeft}, {"qc", Word::AlignCenter},
        {"qr", Word::AlignRight}, {"qj", Word::AlignJustify}, {"qd", Word::AlignJustify},
        {"uc", Word::FallbackCount}, {"u", Word::Unicode},
    };
    // Destinations whose content is not text of the document.
    for (std::string_view d : {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "objdata",
                               "objclass", "header", "headerl", "headerr", "headerf", "footer", "footerl",
                               "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor",
                               "fldinst", "listtable", "listoverridetable", "rsidtbl", "revtbl", "filetbl",
                               "xmlnstbl", "generator", "themedata", "colorschememapping", "latentstyles",
                               "datastore", "pgdsctbl", "mmathPr", "nonshppict", "shppict", "shp", "shpinst",
                               "bkmkstart", "bkmkend", "txe", "xe", "tc", "private", "userprops", "docvar",
                               "template", "background", "pn", "pntxta", "pntxtb", "ftnsep", "ftnsepc",
                               "ftncn", "aftnsep", "aftnsepc", "aftncn", "blipuid", "wgrffmtfilter",
                               "passwordhash", "protusertbl", "formfield", "listpicture", "panose",
                               "falt", "fname", "keycode", "author", "operator", "title", "subject",
                               "keywords", "doccomm", "comment", "company", "category", "manager"}) {
        // Each of these sets skip for the rest of its group, dropping its text.
        t.push_back({d, Word::Destination});
    }
    // Sorted so findWord can binary search with lower_bound.
    std::sort(t.begin(), t.end(), [](const WordEntry& a, const WordEntry& b) { return a.name < b.name; });
    return t;
}

const WordEntry* findWord(QStringView name) {
    // Built on first call; a function-local static is initialised once even with several threads.
    static const std::vector<WordEntry> table = makeWordTable();
    char buffer[32];
    // Names longer than the buffer match no entry and are ignored as unknown; names hold only
    // ASCII letters, so narrowing each to char loses nothing.
    if (name.size() > qsizetype(sizeof buffer)) return nullptr;
    for (qsizetype i = 0; i < name.size(); ++i) buffer[i] = char(name[i].unicode());
    const std::string_view key(buffer, std::size_t(name.size()));
    auto it = std::lower_bound(table.begin(), table.end(), key,
                               [](const WordEntry& e, std::string_view k) { return e.name < k; });
    // lower_bound gives only a position, so the name must also match exactly.
    return (it != table.end() && it->name == key) ? &*it : nullptr;
}

// ---- The reader -------------------------------------------------------------------------------

// One pass over the text: every character is looked at a bounded number of times, and
// nothing the input says (a \bin length, a nesting depth, a parameter) can make it loop.
class Reader {
public:
    // Reads from `start`, the document's opening brace.
    Reader(const QString& text, qsizetype start, Sink& sink)
        : m_p(text.constData() + start), m_end(text.constData() + text.size()), m_sink(sink) {}

    void run() {
        while (m_p < m_end) {
            const QChar c = *m_p++;
            switch (c.unicode()) {
            case '{':
                m_fallbackLeft = 0;
                openGroup();
                break;
            case '}':
                m_fallbackLeft = 0;
                // Closing the outermost group finishes the read; anything after it is ignored.
                if (!closeGroup()) return finish();
                break;
            case '\\':
                controlToken();
                break;
            case '\r':
            case '\n':
                break;  // line ends in RTF source are not text
            default:
                if (m_fallbackLeft > 0) {
                    --m_fallbackLeft;
                } else if (c.isHighSurrogate() && m_p < m_end && m_p->isLowSurrogate()) {
                    putChar(QChar::surrogateToUcs4(c, *m_p++));
                } else {
                    putChar(c.isSurrogate() ? char32_t(QChar::ReplacementCharacter) : char32_t(c.unicode()));
                }
            }
        }
        finish();
    }

private:
    // Text is dropped inside skipped destinations and inside groups past MaxDepth.
    bool dropping() const { return m_overflow > 0 || m_state.skip; }

    void openGroup() {
        // Past MaxDepth nothing is pushed; m_overflow counts the extra opening braces so their
        // closes are used up without popping real state. Example: at depth 200, {{x}} raises it to
        // 2, drops x, and lowers it back to 0.
        if (m_overflow > 0 || m_stack.size() >= MaxDepth) {
            ++m_overflow;
            return;
        }
        m_stack.push_back(m_state);
        // Marks that the document's group has opened, so closeGroup can tell a stray early brace
        // from the final one.
        m_started = true;
    }

    // False when the document's outermost group has closed: what follows is not part of it.
    bool closeGroup() {
        if (m_overflow > 0) {
            --m_overflow;
            return true;
        }
        // A '}' before the first '{' is ignored and reading goes on.
        if (m_stack.empty()) return !m_started;  // a stray brace before the document
        m_state = m_stack.back();
        m_stack.pop_back();
        // Popping the outermost entry leaves the stack empty, which tells run the document is
        // over.
        return !m_stack.empty();
    }

    void controlToken() {
        if (m_p >= m_end) return;  // a lone backslash at the end
        const QChar c = *m_p;
        // A non-letter after the backslash makes a control symbol of exactly one character.
        if (!isAsciiLetter(c)) {
            ++m_p;
            controlSymbol(c);
            return;
        }
        const QChar* nameStart = m_p;
        while (m_p < m_end && isAsciiLetter(*m_p)) ++m_p;
        const QStringView name(nameStart, m_p - nameStart);
        bool negative = false;
        // A '-' is taken as the parameter's sign only when a digit follows; otherwise it stays for
        // the text.
        if (m_p + 1 < m_end && *m_p == u'-' && isDigit(m_p[1])) {
            negative = true;
            ++m_p;
        }
        bool hasParam = false;
        qint64 param = 0;
        while (m_p < m_end && isDigit(*m_p)) {
            hasParam = true;
            // Once the value reaches a hundred million, further digits are read but not added, so
            // it stays within int: eleven 9s give 999999999.
            if (param < 100'000'000) param = param * 10 + (m_p->unicode() - '0');
            ++m_p;
        }
        if (negative) param = -param;
        if (m_p < m_end && *m_p == u' ') ++m_p;  // the delimiter belongs to the word
        controlWord(name, hasParam, int(param));
    }

    void controlSymbol(QChar c) {
        if (c == u'\'') {
            int value = -1;
            // A \' needs two hex digits; without them value stays -1, the escape yields nothing,
            // and the following characters are read as text.
            if (m_p + 1 < m_end && hexValue(m_p[0]) >= 0 && hexValue(m_p[1]) >= 0) {
                value = hexValue(m_p[0]) * 16 + hexValue(m_p[1]);
                m_p += 2;
            }
            if (skipFallback() || dropping() || value < 0) return;
            putChar(fromCp1252(value));
            return;
        }
        if (skipFallback() || dropping()) return;
        switch (c.unicode()) {
        // Escaped backslash and braces are literal text.
        case '\\': case '{': case '}': putChar(c.unicode()); break;
        case '~': putChar(0x00A0); break;
        case '_': putChar(0x2011); break;
        // Everything in a {\* ...} group is dropped, whatever destination follows the star.
        case '*': m_state.skip = true; break;  // {\* ...}: a destination this reader need not know
        // A backslash before a source line end is a paragraph mark.
        case '\r': case '\n': paragraph(); break;
        default: break;  // \- optional hyphen, \: \| and the rest hold no text
        }
    }

    void controlWord(QStringView name, bool hasParam, int param) {
        if (name == u"bin") {
            // \binN: N raw characters follow; they are data, never syntax.
            const qint64 n = std::clamp<qint64>(hasParam ? param : 0, 0, m_end - m_p);
            m_p += n;
            skipFallback();
            return;
        }
        if (skipFallback() || dropping()) return;
        const WordEntry* entry = findWord(name);
        if (!entry) return;  // unknown words are ignored, as RTF asks
        // A toggle turns on without a parameter or with a non-zero one: \b and \b1 set bold, \b0
        // clears it.
        const bool on = !hasParam || param != 0;
        CharFormat& chr = m_state.chr;
        switch (entry->word) {
        case Word::Par: paragraph(); break;
        case Word::Line: putChar(QChar::LineSeparator); break;
        case Word::Tab: putChar('\t'); break;
        case Word::Char: putChar(entry->ch); break;
        case Word::Destination: m_state.skip = true; break;
        case Word::Bold: chr.bold = on; break;
        case Word::Italic: chr.italic = on; break;
        case Word::Underline: chr.underline = on; break;
        case Word::UnderlineNone: chr.underline = false; break;
        case Word::Plain: chr = CharFormat(); break;
        case Word::FontSize:
            // \fs with no value, 0 or a negative value means the RTF default of 24 half points;
            // other values are clamped to the font limits, so \fs5000 becomes 3276.
            chr.halfPoints = (hasParam && param > 0) ? std::clamp(param, MinHalfPoints, MaxHalfPoints) : DefaultHalfPoints;
            break;
        // \pard resets only the alignment here; character formatting stays as it was.
        case Word::ParDefault: m_state.align = Align::Left; break;
        case Word::AlignLeft: m_state.align = Align::Left; break;
        case Word::AlignCenter: m_state.align = Align::Center; break;
        case Word::AlignRight: m_state.align = Align::Right; break;
        case Word::AlignJustify: m_state.align = Align::Justify; break;
        case Word::FallbackCount: m_state.fallbackSkip = std::clamp(hasParam ? param : 1, 0, MaxFallbackSkip); break;
        case Word::Unicode: unicode(hasParam ? param : 0); break;
        }
    }

    // \uN: a UTF-16 unit as a signed 16-bit number; the next \ucN characters are its stand-ins.
    void unicode(int value) {
        if (value < 0) value += 0x10000;
        // Anything outside 16 bits becomes the replacement character.
        if (value < 0 || value > 0xFFFF) value = QChar::ReplacementCharacter;
        const auto unit = char16_t(value);
        if (QChar::isHighSurrogate(unit)) {
            flushSurrogate();
            m_highSurrogate = unit;
        } else if (QChar::isLowSurrogate(unit)) {
            if (m_highSurrogate) {
                const char32_t cp = QChar::surrogateToUcs4(m_highSurrogate, unit);
                m_highSurrogate = 0;
                putChar(cp);
            } else {
                putChar(QChar::ReplacementCharacter);
            }
        } else {
            putChar(unit);
        }
        m_fallbackLeft = m_state.fallbackSkip;
    }

    // Within the stand-ins of a \uN, a token counts as one character and is dropped.
    bool skipFallback() {
        if (m_fallbackLeft == 0) return false;
        --m_fallbackLeft;
        return true;
    }

    // A \uN high surrogate without its low half reads as the replacement character.
    void flushSurrogate() {
        if (!m_highSurrogate) return;
        m_highSurrogate = 0;
        appendChar(QChar::ReplacementCharacter);
    }

    // Every decoded character passes here: a waiting high surrogate is flushed first, U+2029
    // becomes a paragraph end, and control characters other than tab, non-characters and object
    // marks are dropped.
    void putChar(char32_t cp) {
        if (dropping()) return;
        flushSurrogate();
        if (cp == QChar::ParagraphSeparator) return paragraph();
        const bool control = (cp < 0x20 && cp != '\t') || (cp >= 0x7F && cp <= 0x9F);
        // The mask catches the last two code points of each plane: U+FFFF and U+1FFFE both give
        // 0xFFFE.
        const bool nonCharacter = (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
        // U+FFFC stands for an embedded object in a document; there is none to show.
        if (control || nonCharacter || cp == QChar::ObjectReplacementCharacter) return;
        appendChar(cp);
    }

    void appendChar(char32_t cp) {
        // Paragraph ends held back by paragraph() are released only now that text follows them,
        // each with its own alignment.
        if (!m_pendingParagraphs.empty()) {
            for (Align a : m_pendingParagraphs) m_sink.endParagraph(a);
            m_pendingParagraphs.clear();
        }
        // A change of character format closes the current run, so each run sent to the sink has a
        // single format.
        if (!m_run.isEmpty() && !(m_runFormat == m_state.chr)) flushRun();
        if (m_run.isEmpty()) m_runFormat = m_state.chr;
        // Code points above U+FFFF are stored in the UTF-16 run as a surrogate pair.
        if (QChar::requiresSurrogates(cp)) {
            m_run.append(QChar(QChar::highSurrogate(cp)));
            m_run.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            m_run.append(QChar(char16_t(cp)));
        }
    }

    void flushRun() {
        if (m_run.isEmpty()) return;
        m_sink.text(m_run, m_runFormat);
        m_run.clear();
    }

    // Paragraph ends are held back until text follows, so that the mark that ends the last
    // paragraph does not open an empty one after it.
    void paragraph() {
        // The paragraph takes the alignment in force at its mark, captured now because a later
        // \pard or \qc may change it.
        if (dropping()) return;
        flushSurrogate();
        flushRun();
        m_pendingParagraphs.push_back(m_state.align);
    }

    // The last held-back paragraph end is not emitted; its alignment goes to finish, so a trailing
    // \par adds no empty paragraph. Example: text then \par \par at the end gives one
    // endParagraph, then finish.
    void finish() {
        flushSurrogate();
        flushRun();
        // With nothing pending, the current alignment applies to the paragraph holding the last
        // text.
        if (m_pendingParagraphs.empty()) return m_sink.finish(m_state.align);
        for (std::size_t i = 0; i + 1 < m_pendingParagraphs.size(); ++i) m_sink.endParagraph(m_pendingParagraphs[i]);
        m_sink.finish(m_pendingParagraphs.back());
    }

    const QChar* m_p;
    const QChar* m_end;
    Sink& m_sink;
    std::vector<GroupState> m_stack;
    GroupState m_state;
    // Opening braces past MaxDepth that have not yet closed.
    int m_overflow = 0;
    bool m_started = false;
    int m_fallbackLeft = 0;
    char16_t m_highSurrogate = 0;
    QString m_run;
    CharFormat m_runFormat;
    // Alignments of paragraph ends not yet sent to the sink.
    std::vector<Align> m_pendingParagraphs;
};

Qt::Alignment toQt(Align a) {
    switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Justify: return Qt::AlignJustify;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

// Center is tested before justify and right, and AlignTrailing is written as right alignment
// whatever the text direction.
Align fromQt(Qt::Alignment a) {
    if (a & Qt::AlignHCenter) return Align::Center;
    if (a & Qt::AlignJustify) return Align::Justify;
    if (a & (Qt::AlignRight | Qt::AlignTrailing)) return Align::Right;
    return Align::Left;
}

class DocumentSink : public Sink {
public:
    // One edit block: the document lays itself out once, when the reading ends.
    explicit DocumentSink(QTextDocument& doc) : m_cursor(&doc) { m_cursor.beginEditBlock(); }

    // Weight, italic and underline are set on every run, but size only when the RTF gave one, so
    // sizeless runs follow the document's default font.
    void text(const QString& run, const CharFormat& f) override {
        QTextCharFormat format;
        format.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(f.italic);
        format.setFontUnderline(f.underline);
        if (f.halfPoints > 0) format.setFontPointSize(f.halfPoints / 2.0);
        m_cursor.insertText(run, format);
    }
    void endParagraph(Align align) override {
        setAlignment(align);
        // The new block gets empty block and character formats, so the next paragraph starts
        // left-aligned and does not inherit formatting.
        m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    }
    void finish(Align align) override {
        setAlignment(align);
        // Ending the edit block lets the document lay itself out; run calls finish on every path,
        // so the block is always closed.
        m_cursor.endEditBlock();
    }

private:
    void setAlignment(Align align) {
        // Left is a new block's default, so it needs no format change.
        if (align == Align::Left) return;
        QTextBlockFormat format = m_cursor.blockFormat();
        format.setAlignment(toQt(align));
        m_cursor.setBlockFormat(format);
    }
    QTextCursor m_cursor;
};

class PlainSink : public Sink {
public:
    // Line breaks from \line become LF like paragraph ends, so the plain text has one kind of
    // break.
    void text(const QString& run, const CharFormat&) override {
        const qsizetype from = m_text.size();
        m_text += run;
        for (qsizetype i = from; i < m_text.size(); ++i) {
            if (m_text[i] == QChar::LineSeparator) m_text[i] = u'\n';
        }
    }
    void endParagraph(Align) override { m_text += u'\n'; }
    void finish(Align) override {}
    QString m_text;
};

// ---- The writer -------------------------------------------------------------------------------

int halfPoints(double points) { return std::clamp(qRound(points * 2), MinHalfPoints, MaxHalfPoints); }

void writeText(QString& out, const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case '\\': out += QLatin1String("\\\\"); continue;
        case '{': out += QLatin1String("\\{"); continue;
        case '}': out += QLatin1String("\\}"); continue;
        case '\'': out += QLatin1String("\\'27"); continue;
        case '\t': out += QLatin1String("\\tab "); continue;
        case QChar::LineSeparator: out += QLatin1String("\\line "); continue;
        case QChar::Nbsp: out += QLatin1String("\\~"); continue;
        case QChar::ObjectReplacementCharacter: continue;  // pictures and objects are not kept
        default: break;
        }
        if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else if (u >= 0xA0) {
            out += QLatin1String("\\u") + QString::number(qint16(u)) + u'?';
        }  // control characters hold no text
    }
}

// Keeps only printable ASCII that cannot break the font table's syntax; a name left empty falls
// back to a fixed family.
QString fontTableName(const QString& family) {
    QString name;
    for (const QChar c : family) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u';' && c != u'{' && c != u'}' && c != u'\\') name += c;
    }
    return name.isEmpty() ? QStringLiteral("Arial") : name;
}

}  // namespace

namespace {
// Where an RTF text's opening brace stands (blanks before it aside), or -1 for a plain text.
qsizetype rtfStart(const QString& text) {
    // Leading whitespace and byte order marks are skipped; the text is RTF only if {\rtf follows,
    // so an empty string gives -1.
    qsizetype i = 0;
    while (i < text.size() && (text[i].isSpace() || text[i] == QChar::ByteOrderMark)) ++i;
    return QStringView(text).mid(i).startsWith(u"{\\rtf") ? i : -1;
}
}  // namespace

bool isRtf(const QString& text) { return rtfStart(text) >= 0; }

void read(const QString& text, QTextDocument& doc) {
    const qsizetype start = rtfStart(text);
    if (start < 0) {
        // Non-RTF text is shown as plain lines.
        doc.setPlainText(text);
        return;
    }
    // Cleared first, so RTF replaces the content rather than adding to it.
    doc.clear();
    DocumentSink sink(doc);
    Reader(text, start, sink).run();
}

QString toPlainText(const QString& text) {
    const qsizetype start = rtfStart(text);
    // Non-RTF input comes back unchanged.
    if (start < 0) return text;
    PlainSink sink;
    Reader(text, start, sink).run();
    return sink.m_text;
}

QString write(const QTextDocument& doc) {
    const QFont font = doc.defaultFont();
    // A default font without a point size, where pointSizeF returns -1, is written as 12 points.
    const int defaultSize = halfPoints(font.pointSizeF() > 0 ? font.pointSizeF() : 12);
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 %1;}}\r\n"
                                 "\\viewkind4\\uc1\\pard\\f0\\fs%2 ")
                      .arg(fontTableName(font.family()))
                      .arg(defaultSize);
    // current starts at the header's state, so the first run writes only what differs from it.
    CharFormat current;
    current.halfPoints = defaultSize;
    Align align = Align::Left;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const Align blockAlign = fromQt(block.blockFormat().alignment());
        if (blockAlign != align) {
            // Indexed by Align's numeric value, so the order must follow the enum; each entry
            // starts with \pard to clear the previous alignment.
            static const char* const words[] = {"\\pard ", "\\pard\\qc ", "\\pard\\qr ", "\\pard\\qj "};
            out += QLatin1String(words[int(blockAlign)]);
            align = blockAlign;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QTextCharFormat f = fragment.charFormat();
            CharFormat want;
            want.bold = f.fontWeight() >= QFont::DemiBold;
            want.italic = f.fontItalic();
            want.underline = f.fontUnderline();
            // A fragment without a size of its own is written at the default size.
            want.halfPoints = f.fontPointSize() > 0 ? halfPoints(f.fontPointSize()) : defaultSize;
            QString words;
            if (want.bold != current.bold) words += want.bold ? QLatin1String("\\b") : QLatin1String("\\b0");
            if (want.italic != current.italic) words += want.italic ? QLatin1String("\\i") : QLatin1String("\\i0");
            if (want.underline != current.underline)
                words += want.underline ? QLatin1String("\\ul") : QLatin1String("\\ulnone");
            if (want.halfPoints != current.halfPoints) words += QLatin1String("\\fs") + QString::number(want.halfPoints);
            // A space ends the control words, so the text after them is not read as a parameter or
            // as part of a name.
            if (!words.isEmpty()) out += words + u' ';
            current = want;
            writeText(out, fragment.text());
        }
        // Every block, the last included, ends with \par; the reader holds back that final mark,
        // so reloading adds no empty paragraph.
        out += QLatin1String("\\par\r\n");
    }
    out += u'}';
    return out;
}

// The given font becomes the document's default, so the header names that family and size.
QString fromPlainText(const QString& text, const QString& fontFamily, double pointSize) {
    QTextDocument doc;
    QFont font(fontFamily);
    font.setPointSizeF(pointSize);
    doc.setDefaultFont(font);
    doc.setPlainText(text);
    return write(doc);
}

// Decided by the stored text's character count, not by its laid-out size.
bool tooLargeToShow(const QString& stored) { return stored.size() > kLargestShown; }

QString tooLargeNotice(qsizetype characters) {
    // The count is grouped in the English way: 1234567 shows as 1,234,567.
    return QStringLiteral("The text is too large to show here (%1 characters); it is kept whole as it was stored.")
        .arg(QLocale(QLocale::English).toString(characters));
}

}  // namespace richtext
