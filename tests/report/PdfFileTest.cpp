// The engine's own PDF output: what a reader finds in it is what the toolkit's PDF writer gave for
// the same pages, and the fonts embedded hold the very glyphs printed.
#include "ReportFixtures.h"
#include "report/PdfFile.h"
#include "report/Report.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

using namespace reporttest;

namespace {

std::shared_ptr<report::Document> fillTestSlip(support::TestDatabase& db, const QString& ref, const QString& id) {
    auto rpt = report::Report::open(templateFile("TestSlip.rpt"));
    rpt->setInstitutionName("ST. BRIGID GENERAL HOSPITAL");
    rpt->setInstitutionAddress("12 Mabini Street, San Isidro");
    rpt->logOnTables("RADIOLOGY");
    rpt->setParameterValues({ref, id, "03/15/2024"});
    return rpt->fill(db.conn(), "CHARGESLIP");
}

QByteArray toolkitPdf(const report::Document& doc) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    doc.render(writer);
    return out;
}

QString pdfText(const QByteArray& pdf) {
    QTemporaryDir dir;
    QFile f(dir.filePath("x.pdf"));
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(pdf);
    f.close();
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {f.fileName(), QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A little reader of the files this writer makes: objects by number through the cross-reference
// table, streams inflated.
struct PdfReader {
    QByteArray data;
    std::map<int, qsizetype> offsets;

    explicit PdfReader(QByteArray pdf) : data(std::move(pdf)) {
        const qsizetype xref = data.lastIndexOf("\nxref\n") + 1;
        const QList<QByteArray> lines = data.mid(xref).split('\n');
        const int count = lines.size() > 1 ? lines[1].split(' ').value(1).toInt() : 0;
        for (int i = 1; i < count && i + 2 < lines.size(); ++i) offsets[i] = lines[i + 2].left(10).toLongLong();
    }
    QByteArray object(int n) const {
        const auto it = offsets.find(n);
        if (it == offsets.end()) return {};
        const qsizetype end = data.indexOf("endobj", it->second);
        return data.mid(it->second, end - it->second);
    }
    QByteArray stream(int n) const {
        const QByteArray o = object(n);
        const qsizetype from = o.indexOf("stream\n") + 7;
        const int length = QRegularExpression(" /Length (\\d+)").match(QString::fromLatin1(o)).captured(1).toInt();
        QByteArray zipped = o.mid(from, length);
        zipped.prepend(QByteArray("\x00\x10\x00\x00", 4));  // qUncompress's size hint
        return qUncompress(zipped);
    }
    static int ref(const QByteArray& body, const char* key) {
        return QRegularExpression(QString::fromLatin1(key) + " \\[?(\\d+) 0 R").match(QString::fromLatin1(body)).captured(1).toInt();
    }
};

QByteArray drawnWith(const std::function<void(QPainter&)>& paint) {
    const QPageLayout page(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    return report::pdf::write(page, 600, 1, [&](QPainter& p, int) { paint(p); }, {"Test", "Nestovia"});
}

}  // namespace

// A reader takes the same text from the engine's PDF as from the toolkit's, for a slip laid out by
// the toolkit's rich text and for a long one laid out by the engine's own layout over pages.
TEST(PdfFile, ReadersFindTheTextTheToolkitsWriterGives) {
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    support::TestDatabase db;
    addSampleSlip(db);
    for (int i = 1; i <= 200; ++i)
        addSlipLine(db, "C2000W", "2024-0200", i, i % 2 ? "WC" : "PF", QString("US-%1").arg(i),
                    QString("PELVIC ULTRASOUND, VIEW %1 — PEÑA").arg(i), 1, 1250.5 * i, "PEÑA, MARÍA");
    for (const auto& [ref, id] : {std::pair{"C1042W", "2024-0117"}, std::pair{"C2000W", "2024-0200"}}) {
        auto doc = fillTestSlip(db, ref, id);
        const QByteArray ours = doc->pdf();
        ASSERT_TRUE(ours.startsWith("%PDF-"));
        EXPECT_FALSE(ours.contains("/Producer")) << "the engine wrote it, not the toolkit's writer";
        EXPECT_EQ(PdfReader(ours).object(1).left(8), "1 0 obj\n") << "the cross-reference table points at the objects";
        EXPECT_EQ(pdfText(ours), pdfText(toolkitPdf(*doc))) << ref;
    }
}

// Every glyph of the subsets embedded has the outline and width of the font's own glyph for the
// text it stands for: accented letters (made of parts) and two faces in one file.
TEST(PdfFile, EmbeddedSubsetsHoldTheFontsGlyphs) {
    QFont regular("DejaVu Sans");
    regular.setPointSizeF(9);
    QFont bold = regular;
    bold.setBold(true);
    const QString text = QString::fromUtf8("PEÑA, María Ülla — 1,250.50 fiñé");
    const QByteArray pdf = drawnWith([&](QPainter& p) {
        p.setFont(regular);
        p.drawText(QPointF(100, 200), text);
        p.setFont(bold);
        p.drawText(QPointF(100, 400), text);
        p.drawLine(QPointF(0, 450), QPointF(1000, 450));
    });
    ASSERT_FALSE(pdf.isEmpty());
    const PdfReader reader(pdf);
    int fonts = 0;
    for (const auto& [n, at] : reader.offsets) {
        const QByteArray body = reader.object(n);
        if (!body.contains("/Subtype /Type0")) continue;
        ++fonts;
        const QByteArray program = reader.stream(PdfReader::ref(reader.object(PdfReader::ref(reader.object(PdfReader::ref(body, "/DescendantFonts")),
                                                                                               "/FontDescriptor")),
                                                                "/FontFile2"));
        const QRawFont embedded(program, 48);
        ASSERT_TRUE(embedded.isValid()) << body.constData();
        QFont face = body.contains("-Bold") ? bold : regular;
        face.setPixelSize(48);
        const QRawFont original = QRawFont::fromFont(face);
        const QString cmap = QString::fromLatin1(reader.stream(PdfReader::ref(body, "/ToUnicode")));
        QString mapped;
        for (const auto& m : QRegularExpression("<([0-9A-F]{4})> <((?:[0-9A-F]{4})+)>").globalMatch(cmap)) {
            const quint32 subset = m.captured(1).toUInt(nullptr, 16);
            QString stands;
            for (qsizetype c = 0; c < m.captured(2).size(); c += 4) stands += QChar(char16_t(m.captured(2).mid(c, 4).toUInt(nullptr, 16)));
            mapped += stands;
            if (stands.size() != 1) continue;  // a ligature: drawn from several characters
            const quint32 own = original.glyphIndexesForString(stands).value(0);
            const QPainterPath a = embedded.pathForGlyph(subset), b = original.pathForGlyph(own);
            EXPECT_EQ(a.elementCount(), b.elementCount()) << stands;
            for (int e = 0; e < std::min(a.elementCount(), b.elementCount()); ++e)
                EXPECT_LT(QLineF(a.elementAt(e), b.elementAt(e)).length(), 0.01) << stands << " element " << e;
            EXPECT_NEAR(embedded.advancesForGlyphIndexes(QList<quint32>{subset}).value(0).x(),
                        original.advancesForGlyphIndexes(QList<quint32>{own}).value(0).x(), 0.01)
                << stands;
        }
        for (const QChar c : text) EXPECT_TRUE(mapped.contains(c)) << QString(c) << " is in the font's text map";
    }
    EXPECT_EQ(fonts, 2);
}

// What the writer does not write gives no file, so that the report goes to the toolkit's writer.
TEST(PdfFile, AnImageLeavesTheFileToTheToolkitsWriter) {
    EXPECT_FALSE(drawnWith([](QPainter& p) { p.drawText(QPointF(10, 100), "TEXT"); }).isEmpty());
    QImage logo(20, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    EXPECT_TRUE(drawnWith([&](QPainter& p) {
                    p.drawText(QPointF(10, 100), "TEXT");
                    p.drawImage(QPointF(0, 0), logo);
                }).isEmpty());
    EXPECT_TRUE(drawnWith([](QPainter& p) { p.fillRect(QRectF(0, 0, 10, 10), QColor(255, 0, 0, 128)); }).isEmpty());
}
