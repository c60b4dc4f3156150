/*
 * Turns pages painted through QPainter into the bytes of a PDF file, or returns an empty array
 * when the painting used something it cannot write. write paints each page onto a Page device,
 * whose Engine turns drawing calls into PDF content operators in layout pixels, under a per-page
 * matrix that scales to points and turns y upward. Text is shaped again with QTextLayout and
 * written as two-byte glyph numbers of a subset kept per font in the Engine's fonts list, which
 * lives across all pages of one file. Font tables are read once per process into a shared cache.
 * After the pages, write numbers the objects, writes each subset as a Type0 font with its own
 * TrueType program and ToUnicode map, and ends with the cross-reference table and trailer.
 */
#include "PdfFile.h"

#include <QGlyphRun>
#include <QHash>
#include <QMutex>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace report::pdf {

namespace {

// ---- Numbers and text as PDF writes them -----------------------------------------------------

void putNumber(QByteArray& out, qreal v) {
    if (std::abs(v) < 0.0005) v = 0;
    const qlonglong whole = qRound64(v);
    // A value within 0.0005 of a whole number is written without a point, so 12.0004 becomes "12".
    if (std::abs(v - qreal(whole)) < 0.0005) {
        out += QByteArray::number(whole);
        return;
    }
    // Other values get three decimals with trailing zeros trimmed: 1.25 is written "1.25", 0.33333
    // as "0.333".
    QByteArray text = QByteArray::number(v, 'f', 3);
    while (text.endsWith('0')) text.chop(1);
    // A value that rounds to a whole number only at three places, such as 2.0005 written "2.000",
    // loses its bare point here and is written "2".
    if (text.endsWith('.')) text.chop(1);
    out += text;
}

// The same text as putNumber in an array of its own, for building object bodies by concatenation.
QByteArray num(qreal v) {
    QByteArray out;
    putNumber(out, v);
    return out;
}

// A text string of the document information: UTF-16 with its byte-order mark, in hexadecimal.
QByteArray textString(const QString& s) {
    // Each UTF-16 unit becomes four upper-case hex digits, so "Ab" is written "<FEFF00410062>".
    QByteArray out = "<FEFF";
    for (const QChar c : s) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

// Four upper-case hex digits, so 300 becomes "012C"; glyph numbers and UTF-16 units both fit.
QByteArray hex4(uint v) { return QByteArray::number(v, 16).rightJustified(4, '0').toUpper(); }

// The stream compressed as a PDF reader inflates it (zlib, without the length qCompress puts first).
QByteArray deflated(const QByteArray& data) { return qCompress(data, 6).mid(4); }

// ---- Fonts ------------------------------------------------------------------------------------

quint16 u16(const QByteArray& t, qsizetype at) {
    // Reads big-endian; a read past either end of the table gives 0 instead of failing, so a short
    // table reads as zeros.
    return at >= 0 && at + 2 <= t.size() ? quint16(uchar(t.at(at)) << 8 | uchar(t.at(at + 1))) : 0;
}
qint16 s16(const QByteArray& t, qsizetype at) { return qint16(u16(t, at)); }
quint32 u32(const QByteArray& t, qsizetype at) { return quint32(u16(t, at)) << 16 | u16(t, at + 2); }
// Writes outside the table are dropped.
void set16(QByteArray& t, qsizetype at, quint16 v) {
    if (at < 0 || at + 2 > t.size()) return;
    t[at] = char(v >> 8);
    t[at + 1] = char(v & 0xff);
}
void put16(QByteArray& out, quint16 v) {
    out += char(v >> 8);
    out += char(v & 0xff);
}
void put32(QByteArray& out, quint32 v) {
    put16(out, quint16(v >> 16));
    put16(out, quint16(v & 0xffff));
}

// A TrueType font's tables as the writer needs them, read once per process.
struct FontFile {
    // True only when head, hhea and maxp are long enough and glyf and loca are present; other
    // tables may be empty.
    bool usable = false;
    QByteArray head, hhea, maxp, glyf, cvt, fpgm, prep, os2;
    std::vector<quint32> offsets;   // of each glyph in glyf, numGlyphs + 1
    std::vector<quint16> advances;  // of each glyph, in font units
    int unitsPerEm = 1000;
    QByteArray name;                // the PostScript name, letters and digits only

    // Empty for a number past the glyph count or offsets out of order or past glyf; an empty glyph
    // (equal offsets) is also how TrueType stores an outline-less glyph such as a space.
    QByteArray glyph(quint32 g) const {
        if (g + 1 >= offsets.size() || offsets[g + 1] < offsets[g] || offsets[g + 1] > quint32(glyf.size())) return {};
        return glyf.mid(offsets[g], offsets[g + 1] - offsets[g]);
    }
};

QByteArray postScriptName(const QRawFont& font) {
    QByteArray out;
    const QString style = font.styleName();
    // The style is joined with a hyphen unless it is empty, "Book" or "Regular"; family "My Sans"
    // with style "Bold Italic" becomes "MySans-BoldItalic" after the filter below.
    const QString whole = font.familyName() + (style.isEmpty() || style == QLatin1String("Book") || style == QLatin1String("Regular")
                                                   ? QString()
                                                   : QLatin1Char('-') + style);
    for (const QChar c : whole)
        if (c.isLetterOrNumber() && c.unicode() < 128) out += char(c.unicode());
        else if (c == QLatin1Char('-')) out += '-';
    // A name with no ASCII letters or digits falls back to "Font".
    return out.isEmpty() ? QByteArray("Font") : out;
}

std::shared_ptr<const FontFile> readFont(const QRawFont& font) {
    auto f = std::make_shared<FontFile>();
    f->head = font.fontTable("head");
    f->hhea = font.fontTable("hhea");
    f->maxp = font.fontTable("maxp");
    f->glyf = font.fontTable("glyf");
    const QByteArray loca = font.fontTable("loca");
    const QByteArray hmtx = font.fontTable("hmtx");
    f->cvt = font.fontTable("cvt ");
    f->fpgm = font.fontTable("fpgm");
    f->prep = font.fontTable("prep");
    f->os2 = font.fontTable("OS/2");
    // A font missing these tables is still returned and cached, with usable false, so it is not
    // read again and usedFont marks the output unwritten.
    if (f->head.size() < 54 || f->hhea.size() < 36 || f->maxp.size() < 6 || f->glyf.isEmpty() || loca.isEmpty()) return f;
    // Offsets follow the TrueType layout: numGlyphs in maxp at 4, indexToLocFormat in head at 50,
    // numberOfHMetrics in hhea at 34, unitsPerEm in head at 18.
    const int glyphs = u16(f->maxp, 4);
    const bool longOffsets = s16(f->head, 50) == 1;
    f->offsets.resize(size_t(glyphs) + 1);
    for (int g = 0; g <= glyphs; ++g)
        f->offsets[size_t(g)] = longOffsets ? u32(loca, qsizetype(g) * 4) : quint32(u16(loca, qsizetype(g) * 2)) * 2;
    const int metrics = std::max(1, int(u16(f->hhea, 34)));
    f->advances.resize(size_t(glyphs));
    // hmtx pairs are four bytes (advance, side bearing); glyphs past numberOfHMetrics repeat the
    // last advance, and the max(1, ...) above keeps that index from going negative.
    for (int g = 0; g < glyphs; ++g) f->advances[size_t(g)] = u16(hmtx, qsizetype(std::min(g, metrics - 1)) * 4);
    // At least 16 so the divisions by unitsPerEm never divide by zero.
    f->unitsPerEm = std::max(16, int(u16(f->head, 18)));
    f->name = postScriptName(font);
    f->usable = true;
    return f;
}

// Pixel size is not part of the key because the tables do not depend on it; fonts equal in all
// four values share one cache entry.
QString fontKey(const QRawFont& font) {
    return font.familyName() + QLatin1Char('|') + font.styleName() + QLatin1Char('|') + QString::number(font.weight()) +
           QLatin1Char('|') + QString::number(int(font.style()));
}

// The cache is process-wide and never emptied; the lock covers reading too, so a font is read by
// one thread only.
std::shared_ptr<const FontFile> fontFile(const QRawFont& font) {
    static QMutex guard;
    static QHash<QString, std::shared_ptr<const FontFile>> files;
    const QString key = fontKey(font);
    QMutexLocker lock(&guard);
    // operator[] inserts a null entry for a new key, which the next line fills.
    auto& f = files[key];
    if (!f) f = readFont(font);
    return f;
}

// A font as one file uses it: the glyphs printed get numbers of the subset in the order first
// printed (0 is the font's own .notdef), with the text each one stands for.
struct UsedFont {
    std::shared_ptr<const FontFile> file;
    QByteArray resource;            // /F1, /F2 ...
    std::map<quint32, quint16> ids; // font glyph -> subset glyph
    std::vector<quint32> glyphs;    // subset glyph -> font glyph
    std::vector<QString> texts;     // subset glyph -> what it stands for

    // A glyph's first use takes the next number and keeps its text; later uses get the same number
    // and their text is ignored. After usedFont gives .notdef number 0, a first glyph 70 becomes
    // 1.
    quint16 id(quint32 glyph, const QString& text) {
        auto [it, added] = ids.emplace(glyph, quint16(glyphs.size()));
        if (added) {
            glyphs.push_back(glyph);
            texts.push_back(text);
        }
        return it->second;
    }
};

// Gives the components of a composite glyph their subset numbers.
QByteArray renumbered(QByteArray g, UsedFont& font) {
    // Only composite glyphs (negative contour count) carry component references; the components
    // start after the 10-byte header.
    if (g.size() < 10 || s16(g, 0) >= 0) return g;
    qsizetype at = 10;
    for (;;) {
        const quint16 flags = u16(g, at);
        // Parts get numbers with no text, appending them to the subset so subsetFile's loop also
        // writes them.
        set16(g, at + 2, font.id(u16(g, at + 2), QString()));
        // Component layout per TrueType: flags and glyph index, then two arguments of two bytes
        // each with flag 0x0001 or one byte each otherwise, then one scale (0x0008), two scales
        // (0x0040) or a 2x2 matrix (0x0080).
        at += 4 + ((flags & 0x0001) ? 4 : 2);
        if (flags & 0x0008) at += 2;
        else if (flags & 0x0040) at += 4;
        else if (flags & 0x0080) at += 8;
        // 0x0020 says more components follow; the size check stops a malformed glyph from running
        // off its end.
        if (!(flags & 0x0020) || at >= g.size()) break;
    }
    return g;
}

// Sum of big-endian 32-bit words over the zero-padded table, wrapping modulo 2^32.
quint32 checksum(const QByteArray& table) {
    quint32 sum = 0;
    QByteArray padded = table;
    while (padded.size() % 4) padded += '\0';
    for (qsizetype i = 0; i < padded.size(); i += 4) sum += u32(padded, i);
    return sum;
}

// The subset as a TrueType file of its own: the glyphs printed and those they are made of, the
// hinting programs as they are.
QByteArray subsetFile(UsedFont& font) {
    const FontFile& f = *font.file;
    QByteArray glyf;
    std::vector<quint32> loca;
    // Indexed rather than iterated because renumbered appends parts to font.glyphs while this loop
    // runs.
    for (size_t i = 0; i < font.glyphs.size(); ++i) {  // grows while composites name their parts
        loca.push_back(quint32(glyf.size()));
        glyf += renumbered(f.glyph(font.glyphs[i]), font);
        while (glyf.size() % 4) glyf += '\0';
    }
    loca.push_back(quint32(glyf.size()));
    const int count = int(font.glyphs.size());
    QByteArray locaTable, hmtx;
    for (const quint32 o : loca) put32(locaTable, o);
    for (const quint32 g : font.glyphs) {
        // Every subset glyph gets a full metric pair, which is why numberOfHMetrics below equals
        // the glyph count.
        put16(hmtx, g < f.advances.size() ? f.advances[g] : 0);
        const QByteArray data = f.glyph(g);
        put16(hmtx, data.size() >= 10 ? u16(data, 2) : 0);  // the left side bearing: the glyph's xMin
    }
    QByteArray head = f.head;
    // The new loca is written with 32-bit entries, so head must say so.
    set16(head, 50, 1);                           // long offsets
    set16(head, 8, 0);  // the checksum adjustment
    set16(head, 10, 0);
    QByteArray hhea = f.hhea;
    set16(hhea, 34, quint16(count));
    QByteArray maxp = f.maxp;
    set16(maxp, 4, quint16(count));
    // Tags in ascending byte order, as the table directory needs. No character map goes in: the
    // PDF addresses glyphs by subset number directly.
    std::vector<std::pair<QByteArray, QByteArray>> tables = {
        {"cvt ", f.cvt}, {"fpgm", f.fpgm}, {"glyf", glyf}, {"head", head}, {"hhea", hhea},
        {"hmtx", hmtx},  {"loca", locaTable}, {"maxp", maxp}, {"prep", f.prep}};
    // cvt, fpgm and prep are absent from some fonts; only the tables that have data are counted
    // and listed.
    tables.erase(std::remove_if(tables.begin(), tables.end(), [](const auto& t) { return t.second.isEmpty(); }), tables.end());
    const auto n = quint16(tables.size());
    // Binary-search fields of the header: for 9 tables power is 8 and log 3, giving searchRange
    // 128, entrySelector 3 and rangeShift 16.
    quint16 power = 1, log = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log;
    }
    QByteArray out;
    put32(out, 0x00010000);
    put16(out, n);
    put16(out, quint16(power * 16));
    put16(out, log);
    put16(out, quint16(n * 16 - power * 16));
    // Data begins after the 12-byte header and one 16-byte entry per table, 156 bytes for 9
    // tables; each offset then grows by the table size rounded up to 4, matching the padding of
    // the second loop.
    quint32 offset = 12 + 16 * quint32(n);
    for (const auto& [tag, data] : tables) {
        out += tag;
        put32(out, checksum(data));
        put32(out, offset);
        put32(out, quint32(data.size()));
        offset += quint32((data.size() + 3) & ~qsizetype(3));
    }
    for (const auto& [tag, data] : tables) {
        out += data;
        while (out.size() % 4) out += '\0';
    }
    return out;
}

// ---- The paint engine ---------------------------------------------------------------------------

// What each glyph of a run stands for in its text: the character the font's map gives that glyph,
// or the characters up to the next glyph's for a glyph that joins several (a ligature such as
// "fi"). Empty when the run cannot be matched to its text so (glyphs reordered or split).
std::vector<QString> standsFor(const QList<quint32>& glyphs, const QString& text, const QRawFont& font) {
    // One glyph per character as the font's map gives it, with no shaping; a count unequal to the
    // text's length gives up.
    const QList<quint32> plain = font.glyphIndexesForString(text);
    const qsizetype n = text.size();
    if (plain.size() != n) return {};
    std::vector<QString> out(size_t(glyphs.size()));
    qsizetype j = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (j >= n) return {};
        qsizetype k = j + 1;
        // For "fit" with plain glyphs f, i, t and shaped glyphs fi, t, the first glyph differs, k
        // moves to the plain t, and the ligature stands for "fi"; t then stands for "t" and j ends
        // at 3.
        if (glyphs[i] != plain[j]) {
            // A last glyph that differs takes the rest of the text.
            if (i + 1 == glyphs.size()) k = n;
            else
                while (k < n && plain[k] != glyphs[i + 1]) ++k;
            if (k >= n && i + 1 < glyphs.size()) return {};
        }
        out[size_t(i)] = text.mid(j, k - j);
        j = k;
    }
    if (j != n) return {};
    return out;
}

class Engine : public QPaintEngine {
public:
    explicit Engine(QPaintDevice* device) : QPaintEngine(QPaintEngine::AllFeatures), device_(device) {}

    // Sticky: once set, no later drawing is written and write gives up the whole file.
    bool unwritten = false;
    QByteArray content;
    // Subsets shared by all pages of the file, in the order first used; the index gives each its
    // /F number.
    std::vector<std::unique_ptr<UsedFont>> fonts;

    // Only per-page painter state is reset; content, fonts and unwritten belong to write.
    bool begin(QPaintDevice*) override {
        open_ = false;
        clip_ = QPainterPath();
        clipped_ = false;
        transform_ = QTransform();
        return true;
    }
    bool end() override {
        closeState();
        return true;
    }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& changed) override {
        const QPaintEngine::DirtyFlags dirty = changed.state();
        if (dirty & DirtyPen) pen_ = changed.pen();
        if (dirty & DirtyBrush) brush_ = changed.brush();
        // The writer has no transparency, so any opacity other than 1 gives up on the file.
        if (dirty & DirtyOpacity && !qFuzzyCompare(changed.opacity(), 1.0)) unwritten = true;
        if (dirty & DirtyTransform) {
            // A new transform or clip closes the current q group so the next drawing opens one
            // with the new values.
            closeState();
            transform_ = changed.transform();
        }
        if (dirty & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) {
            closeState();
            clipped_ = painter()->hasClipping();
            // The clip is kept in device pixels because openState writes it before the cm of the
            // transform.
            clip_ = clipped_ ? painter()->transform().map(painter()->clipPath()) : QPainterPath();
        }
    }

    void drawRects(const QRectF* rects, int count) override {
        if (!paintable()) return;
        QByteArray& o = content;
        for (int i = 0; i < count; ++i) {
            const QRectF& r = rects[i];
            putNumber(o, r.x());
            o += ' ';
            putNumber(o, r.y());
            o += ' ';
            putNumber(o, r.width());
            o += ' ';
            putNumber(o, r.height());
            o += " re\n";
        }
        // Each rectangle is a closed subpath, so all are filled and stroked at once.
        paint(false, true);
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }
    void drawLines(const QLineF* lines, int count) override {
        // Lines are only stroked; the brush plays no part.
        if (!stroking()) return;
        // The group is opened before any operator so the clip and transform apply to these lines.
        openState();
        setPen();
        QByteArray& o = content;
        for (int i = 0; i < count; ++i) {
            point(lines[i].p1());
            o += " m ";
            point(lines[i].p2());
            o += " l\n";
        }
        o += "S\n";
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QLineF l(lines[i]);
            drawLines(&l, 1);
        }
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count < 2 || !paintable()) return;
        for (int i = 0; i < count; ++i) {
            point(points[i]);
            content += i ? " l\n" : " m\n";
        }
        if (mode == PolylineMode) {
            // A polyline is never filled; a path written without a pen to stroke it is ended with
            // n so it is not painted by a later operator.
            if (!stroking()) {
                content += "n\n";
                return;
            }
            setPen();
            content += "S\n";
            return;
        }
        content += "h\n";
        paint(mode == OddEvenMode, mode != PolylineMode);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        std::vector<QPointF> f(points, points + count);
        drawPolygon(f.data(), count, mode);
    }
    void drawPath(const QPainterPath& path) override {
        if (path.isEmpty() || !paintable()) return;
        pathOps(path);
        paint(path.fillRule() == Qt::OddEvenFill, true);
    }
    // Images of any kind cannot be written, so the file is given up.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { unwritten = true; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { unwritten = true; }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { unwritten = true; }

    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const QString text = item.text();
        // Once unwritten nothing more of the page matters.
        if (text.isEmpty() || unwritten) return;
        if (pen_.style() == Qt::NoPen && pen_.brush().style() == Qt::NoBrush) return;
        if (!solid(pen_.brush())) return;
        // The item's glyphs as the font lays the text out on this device: the same shaping the
        // page's layout did; an item laid out otherwise (justified, spaced) is left to the toolkit.
        QTextLayout layout(text, item.font(), device_);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection((item.renderFlags() & QTextItem::RightToLeft) ? Qt::RightToLeft : Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        // A width more than half a pixel off means the item was laid out differently from this
        // plain line, so its glyph positions cannot be trusted.
        if (!line.isValid() || std::abs(line.horizontalAdvance() - item.width()) > 0.5) {
            unwritten = true;
            return;
        }
        const QList<QGlyphRun> runs = layout.glyphRuns();
        // More than one run comes from mixed fonts or directions; no runs means nothing to draw.
        if (runs.size() != 1) {
            if (!runs.isEmpty()) unwritten = true;
            return;
        }
        const QGlyphRun& run = runs.constFirst();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const QRawFont raw = run.rawFont();
        const std::vector<QString> texts = standsFor(glyphs, text, raw);
        // Decorations are not drawn by this writer, so decorated text gives up too.
        if (texts.empty() || positions.size() != glyphs.size() || run.overline() || run.underline() || run.strikeOut()) {
            unwritten = true;
            return;
        }
        UsedFont* font = usedFont(raw);
        if (!font) return;
        openState();
        const qreal size = raw.pixelSize();
        // Glyph positions are measured from the line's top and already include the ascent, so
        // subtracting it here puts each glyph's y back on at's baseline.
        const qreal baseline = at.y() - line.ascent();
        QByteArray& o = content;
        setColor(pen_.color(), "rg");
        o += "BT\n" + font->resource + ' ';
        putNumber(o, size);
        // The page matrix turns y upward; this text matrix turns it back so glyphs stand upright
        // at the pixel size set by Tf.
        o += " Tf\n1 0 0 -1 ";
        putNumber(o, at.x() + positions[0].x());
        o += ' ';
        putNumber(o, baseline + positions[0].y());
        o += " Tm\n[<";
        const FontFile& file = *font->file;
        qreal x = positions[0].x();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            if (i > 0) {
                // Where the reader puts the glyph after the previous one's width, and where the
                // layout put it: the difference in thousandths of the size.
                const qreal shift = (x - positions[i].x()) * 1000 / size;
                // A change of baseline starts a new text matrix at the glyph's own place instead
                // of a shift.
                if (std::abs(positions[i].y() - positions[i - 1].y()) > 0.01) {
                    o += ">] TJ\n1 0 0 -1 ";
                    putNumber(o, at.x() + positions[i].x());
                    o += ' ';
                    putNumber(o, baseline + positions[i].y());
                    o += " Tm\n[<";
                } else if (std::abs(shift) >= 0.05) {
                    o += "> ";
                    putNumber(o, shift);
                    o += " <";
                }
                x = positions[i].x();
            }
            // Identity-H reads each glyph as two bytes, its subset number.
            o += hex4(font->id(glyphs[i], texts[size_t(i)]));
            // The reader's own advance, in pixels: 1229 units of a 2048-unit em at size 12 is
            // about 7.2.
            x += (glyphs[i] < file.advances.size() ? file.advances[glyphs[i]] : 0) * size / file.unitsPerEm;
        }
        o += ">] TJ\nET\n";
    }

private:
    // Fonts are matched by their shared FontFile, so one face at several sizes uses one subset; a
    // new subset reserves number 0 for .notdef with no text.
    UsedFont* usedFont(const QRawFont& raw) {
        auto file = fontFile(raw);
        for (const auto& f : fonts)
            if (f->file == file) return f.get();
        if (!file->usable) {
            unwritten = true;
            return nullptr;
        }
        auto f = std::make_unique<UsedFont>();
        f->file = std::move(file);
        f->resource = "/F" + QByteArray::number(qsizetype(fonts.size()) + 1);
        f->id(0, QString());
        fonts.push_back(std::move(f));
        return fonts.back().get();
    }

    static bool solid(const QBrush& b) { return b.style() == Qt::SolidPattern; }

    // No pen or a fully transparent colour draws nothing without failing; a non-solid brush or
    // partial transparency gives up the file.
    bool stroking() {
        if (pen_.style() == Qt::NoPen) return false;
        if (!solid(pen_.brush())) {
            if (pen_.brush().style() != Qt::NoBrush) unwritten = true;
            return false;
        }
        if (pen_.color().alpha() == 0) return false;
        if (pen_.color().alpha() != 255) {
            unwritten = true;
            return false;
        }
        return true;
    }
    bool filling() {
        // Like stroking: nothing to fill is silent, a pattern, gradient or partial transparency
        // gives up.
        if (brush_.style() == Qt::NoBrush || brush_.color().alpha() == 0) return false;
        if (!solid(brush_) || brush_.color().alpha() != 255) {
            unwritten = true;
            return false;
        }
        return true;
    }
    bool paintable() {
        if (unwritten) return false;
        // The group is opened before the caller writes path operators so they fall inside it; the
        // final check catches stroking having set unwritten while filling still answered true.
        const bool any = stroking() || filling();
        if (any) openState();
        return any && !unwritten;
    }

    void point(const QPointF& p) {
        putNumber(content, p.x());
        content += ' ';
        putNumber(content, p.y());
    }
    void pathOps(const QPainterPath& path) {
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element& e = path.elementAt(i);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                point(e);
                content += " m\n";
                break;
            case QPainterPath::LineToElement:
                point(e);
                content += " l\n";
                break;
            // A curve element is followed by its two data elements; the three points make one c
            // and the index skips the data elements.
            case QPainterPath::CurveToElement:
                point(e);
                content += ' ';
                point(path.elementAt(i + 1));
                content += ' ';
                point(path.elementAt(i + 2));
                content += " c\n";
                i += 2;
                break;
            default:
                break;
            }
        }
    }
    // Components as fractions from 0 to 1; "rg" sets the fill colour, "RG" the stroke colour.
    void setColor(const QColor& c, const char* op) {
        putNumber(content, c.redF());
        content += ' ';
        putNumber(content, c.greenF());
        content += ' ';
        putNumber(content, c.blueF());
        content += ' ';
        content += op;
        content += '\n';
    }
    void setPen() {
        setColor(pen_.color(), "RG");
        // A width of 0 (Qt's cosmetic pen) is written as 0, the thinnest line the reader can draw.
        putNumber(content, pen_.widthF());
        content += " w ";
        // Square caps become projecting caps (2); miter joins of either kind become 0.
        content += pen_.capStyle() == Qt::FlatCap ? "0 J " : pen_.capStyle() == Qt::RoundCap ? "1 J " : "2 J ";
        content += pen_.joinStyle() == Qt::RoundJoin ? "1 j" : pen_.joinStyle() == Qt::BevelJoin ? "2 j" : "0 j";
        if (pen_.style() != Qt::SolidLine) {
            // Qt's dash lengths are in pen widths: a dash line of 0.5 width with pattern 4, 2 is
            // written [2 1]; a cosmetic pen counts as width 1.
            const qreal w = pen_.widthF() > 0 ? pen_.widthF() : 1;
            content += " [";
            for (const qreal d : pen_.dashPattern()) {
                putNumber(content, d * w);
                content += ' ';
            }
            content += "] 0 d";
        } else {
            // A solid pen clears any dash an earlier pen set within the same group.
            content += " [] 0 d";
        }
        content += '\n';
    }
    // Fills and strokes the path just written, as the brush and pen say.
    void paint(bool oddEven, bool closed) {
        // Asked again so a pen or brush that cannot be written also marks unwritten here; n ends a
        // path neither painted.
        const bool fill = filling(), stroke = stroking() && closed;
        if (fill) setColor(brush_.color(), "rg");
        if (stroke) setPen();
        if (fill && stroke) content += oddEven ? "B*\n" : "B\n";
        else if (fill) content += oddEven ? "f*\n" : "f\n";
        else if (stroke) content += "S\n";
        else content += "n\n";
    }

    // A clip and a transformation hold from `q` to `Q`.
    void openState() {
        // One group serves every drawing until the transform or clip changes or the page ends.
        if (open_) return;
        content += "q\n";
        if (clipped_) {
            if (clip_.isEmpty()) {
                // Clipping with an empty path leaves nothing visible, written as a zero-size clip
                // rectangle.
                content += "0 0 0 0 re W n\n";
            } else {
                pathOps(clip_);
                content += clip_.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
            }
        }
        // The clip goes first, in device pixels, so this matrix does not move it.
        if (!transform_.isIdentity()) {
            putNumber(content, transform_.m11());
            content += ' ';
            putNumber(content, transform_.m12());
            content += ' ';
            putNumber(content, transform_.m21());
            content += ' ';
            putNumber(content, transform_.m22());
            content += ' ';
            putNumber(content, transform_.dx());
            content += ' ';
            putNumber(content, transform_.dy());
            content += " cm\n";
        }
        open_ = true;
    }
    void closeState() {
        if (!open_) return;
        content += "Q\n";
        open_ = false;
    }

    QPaintDevice* device_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    QPainterPath clip_;
    bool clipped_ = false;
    bool open_ = false;
};

// A page of the file as the pages are drawn on it: pixels of the layout's resolution.
class Page : public QPaintDevice {
public:
    // The device reports the layout's resolution so fonts and QTextLayout measure in the same
    // pixels as the page's layout.
    Page(QSizeF pixels, qreal dpi) : pixels_(pixels), dpi_(dpi), engine_(this) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    Engine& engine() const { return engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return qRound(pixels_.width());
        case PdmHeight: return qRound(pixels_.height());
        case PdmWidthMM: return qRound(pixels_.width() * 25.4 / dpi_);
        case PdmHeightMM: return qRound(pixels_.height() * 25.4 / dpi_);
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return qRound(dpi_);
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSizeF pixels_;
    qreal dpi_;
    // Mutable because paintEngine is const yet must hand out the engine.
    mutable Engine engine_;
};

// The objects of the file, numbered from 1, and where each begins.
struct Objects {
    // The second line is a comment of high bytes marking the file as binary.
    QByteArray out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<qsizetype> offsets;

    // Numbers are handed out before the objects are written, so objects can refer to ones written
    // later.
    int reserve() {
        offsets.push_back(-1);
        return int(offsets.size());
    }
    void put(int number, const QByteArray& body) {
        offsets[size_t(number - 1)] = out.size();
        out += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    }
    // Length is the size of the data as stored, after any filter.
    void stream(int number, const QByteArray& dictionary, const QByteArray& data) {
        offsets[size_t(number - 1)] = out.size();
        out += QByteArray::number(number) + " 0 obj\n<<" + dictionary + " /Length " + QByteArray::number(data.size()) +
               ">>\nstream\n" + data + "\nendstream\nendobj\n";
    }
};

QByteArray ref(int number) { return QByteArray::number(number) + " 0 R"; }

// Glyphs with no text, such as .notdef and composite parts, are left out of the map.
QByteArray toUnicode(const UsedFont& font) {
    QByteArray map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::pair<quint16, QString>> entries;
    for (size_t i = 0; i < font.texts.size(); ++i)
        if (!font.texts[i].isEmpty()) entries.emplace_back(quint16(i), font.texts[i]);
    // Entries go in blocks of at most 100, as a bfchar block allows; each text is written as
    // UTF-16 units, four hex digits each.
    for (size_t from = 0; from < entries.size(); from += 100) {
        const size_t to = std::min(entries.size(), from + 100);
        map += QByteArray::number(qsizetype(to - from)) + " beginbfchar\n";
        for (size_t i = from; i < to; ++i) {
            map += '<' + hex4(entries[i].first) + "> <";
            for (const QChar c : entries[i].second) map += hex4(c.unicode());
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// The subset's name: six capitals of its own before the font's name, as the format asks.
QByteArray subsetTag(const UsedFont& font, int index) {
    // A multiplicative hash of the font's index and its glyph list read as six base-26 letters;
    // the same subset at the same index always gets the same tag.
    quint32 h = quint32(index + 1) * 2654435761u;
    for (const quint32 g : font.glyphs) h = (h ^ g) * 16777619u;
    QByteArray tag;
    for (int i = 0; i < 6; ++i) {
        tag += char('A' + h % 26);
        h /= 26;
    }
    return tag;
}

void putFont(Objects& objects, UsedFont& font, int index, int type0) {
    const FontFile& f = *font.file;
    // The widths and the tag below need that full glyph list, so this must run first.
    const QByteArray file = subsetFile(font);  // after this every glyph (composite parts too) has its number
    const int cid = objects.reserve(), descriptor = objects.reserve(), program = objects.reserve(), unicode = objects.reserve();
    const QByteArray name = subsetTag(font, index) + '+' + f.name;
    const qreal scale = 1000.0 / f.unitsPerEm;
    // type0 was reserved by write so the shared resource dictionary could name it before the font
    // was written.
    objects.put(type0, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" + ref(cid) +
                           "] /ToUnicode " + ref(unicode) + " >>");
    // One width list from CID 0 in subset order, in thousandths of the em.
    QByteArray widths = "[0 [";
    for (const quint32 g : font.glyphs) widths += num((g < f.advances.size() ? f.advances[g] : 0) * scale) + ' ';
    widths += "]]";
    objects.put(cid, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                         " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                         ref(descriptor) + " /DW 0 /W " + widths + " /CIDToGIDMap /Identity >>");
    const qreal ascent = s16(f.hhea, 4) * scale, descent = s16(f.hhea, 6) * scale;
    // Cap height comes from OS/2 version 2 or later; otherwise the ascent stands in.
    const qreal capHeight = f.os2.size() >= 90 && u16(f.os2, 0) >= 2 ? s16(f.os2, 88) * scale : ascent;
    const bool italic = f.head.size() >= 46 && (u16(f.head, 44) & 0x2);
    // Flags 32 is non-symbolic, 96 adds italic from head's macStyle bit; the bounding box is
    // head's xMin, yMin, xMax, yMax.
    objects.put(descriptor, "<< /Type /FontDescriptor /FontName /" + name + " /Flags " + QByteArray(italic ? "96" : "32") +
                                " /FontBBox [" + num(s16(f.head, 36) * scale) + ' ' + num(s16(f.head, 38) * scale) + ' ' +
                                num(s16(f.head, 40) * scale) + ' ' + num(s16(f.head, 42) * scale) + "] /ItalicAngle " +
                                QByteArray(italic ? "-12" : "0") + " /Ascent " + num(ascent) + " /Descent " + num(descent) +
                                " /CapHeight " + num(capHeight) + " /StemV 80 /FontFile2 " + ref(program) + " >>");
    // Length1 is the size of the font program before compression.
    objects.stream(program, " /Length1 " + QByteArray::number(file.size()) + " /Filter /FlateDecode", deflated(file));
    objects.stream(unicode, " /Filter /FlateDecode", deflated(toUnicode(font)));
}

}  // namespace

// paint is called once per page with the page index; dpi gives the pixel size of the layout the
// pages were laid out in.
QByteArray write(const QPageLayout& layout, qreal dpi, int pages, const std::function<void(QPainter&, int)>& paint, const Info& info) {
    const QRectF full = layout.fullRectPoints();
    const QRectF area = layout.paintRectPoints();
    // At 96 dpi this is 0.75 points per pixel.
    const qreal toPoints = 72.0 / dpi;
    Page page(QSizeF(area.width() / toPoints, area.height() / toPoints), dpi);
    Engine& engine = page.engine();
    std::vector<QByteArray> contents;
    for (int i = 0; i < pages; ++i) {
        // Scales pixels to points with y turned upward and moves the origin to the paint area's
        // top-left: on an 842-point page with a 36-point top margin, y starts at 806.
        engine.content = "q\n" + num(toPoints) + " 0 0 " + num(-toPoints) + ' ' + num(area.left()) + ' ' +
                         num(full.height() - area.top()) + " cm\n";
        QPainter painter;
        if (!painter.begin(&page)) return {};
        paint(painter, i);
        painter.end();
        // unwritten is never reset, so failing on one page fails the whole file.
        if (engine.unwritten) return {};
        // Closes the q of the page matrix; the engine's own group was closed by end.
        contents.push_back(engine.content + "Q\n");
    }

    Objects objects;
    // Catalog, page tree, info and resources are 1 to 4, the fonts next; one resource dictionary
    // lists every font for all pages.
    const int catalog = objects.reserve(), tree = objects.reserve(), infoObject = objects.reserve(), resources = objects.reserve();
    std::vector<int> fontObjects;
    for (size_t i = 0; i < engine.fonts.size(); ++i) fontObjects.push_back(objects.reserve());
    objects.put(catalog, "<< /Type /Catalog /Pages " + ref(tree) + " >>");
    objects.put(infoObject, "<< /Title " + textString(info.title) + " /Creator " + textString(info.creator) + " >>");
    QByteArray fontDictionary;
    for (size_t i = 0; i < engine.fonts.size(); ++i) fontDictionary += engine.fonts[i]->resource + ' ' + ref(fontObjects[i]) + ' ';
    objects.put(resources, "<< /ProcSet [/PDF /Text] /Font << " + fontDictionary + ">> >>");
    QByteArray kids;
    const QByteArray box = "[0 0 " + num(full.width()) + ' ' + num(full.height()) + ']';
    for (const QByteArray& content : contents) {
        const int pageObject = objects.reserve(), stream = objects.reserve();
        objects.put(pageObject, "<< /Type /Page /Parent " + ref(tree) + " /MediaBox " + box + " /Resources " + ref(resources) +
                                    " /Contents " + ref(stream) + " >>");
        objects.stream(stream, " /Filter /FlateDecode", deflated(content));
        kids += ref(pageObject) + ' ';
    }
    objects.put(tree, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    // Fonts are written last, after all pages have added their glyphs.
    for (size_t i = 0; i < engine.fonts.size(); ++i) putFont(objects, *engine.fonts[i], int(i), fontObjects[i]);

    // The offset of the table itself, for startxref.
    const qsizetype xref = objects.out.size();
    QByteArray& out = objects.out;
    // Entry 0 is the head of the free list; each line is 20 bytes, and Size counts it with the
    // objects.
    out += "xref\n0 " + QByteArray::number(qsizetype(objects.offsets.size()) + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype at : objects.offsets) out += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(qsizetype(objects.offsets.size()) + 1) + " /Root " + ref(catalog) +
           " /Info " + ref(infoObject) + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

}  // namespace report::pdf
