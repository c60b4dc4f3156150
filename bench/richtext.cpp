// Rich text of any size, as a result sheet opens and prints it: a stored interpretation of 10,000,
// 100,000 and 1,000,000 formatting runs in one paragraph, and of as many paragraphs. "Open" is the
// editor taking the stored text and laying it out for its window; "print" is what the printed
// result sets of it. Past richtext::kLargestShown characters both show a notice and keep the text
// whole, so the time grows with the text only as far as reading its length; below it, with the
// text itself. A free-typed result opens and prints its plain text whole, of any size: both are
// timed at 10,000, 100,000 and 1,000,000 lines. Every print goes through the report engine as a
// result's print does: fill, lay out every page, draw every page into a PDF. Compare the three
// sizes of one benchmark for the growth.
#include "BenchSupport.h"
#include "components/Quenbry_Textbox.h"
#include "report/Document.h"
#include "results/formatted/SheetFields.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "hospital/Hospital.h"
#include "report/Report.h"
#include "richtext/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// A stored interpretation: `count` runs alternating italic and bold in one paragraph, or `count`
// short paragraphs.
QString stored(int count, bool paragraphs) {
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    rtf.reserve(rtf.size() + qsizetype(count) * 12);
    for (int i = 0; i < count; ++i) {
        if (paragraphs) rtf += QStringLiteral("Line %1.\\par ").arg(i % 100);
        else rtf += (i % 2 ? QStringLiteral("{\\b w}") : QStringLiteral("{\\i x}"));
    }
    return rtf + QStringLiteral("\\par}");
}

void open(benchmark::State& state, bool paragraphs) {
    const QString text = stored(int(state.range(0)), paragraphs);
    Quenbry::Textbox editor;
    editor.resize(600, 300);
    for (auto _ : state) {
        results::setRichText(&editor, text);
        // The layout the window needs before it shows the text.
        benchmark::DoNotOptimize(editor.document()->documentLayout()->documentSize());
        if (results::richTextOf(&editor).size() != text.size()) state.SkipWithError("the stored text did not stay whole");
    }
    state.SetLabel(editor.TooLargeToShow() ? "notice" : "laid out");
    state.counters["characters"] = double(text.size());
}

// The printed interpretation of a result: the text in one paragraph under a heading, as the result
// reports print it, on A4 pages.
const char* kPrinted = R"(# The interpretation of a result, as the result reports print it.
[report]
page = A4 portrait
margins = 15
font = DejaVu Sans 10

[table result]
source = BenchInterpretation

[body]
<p><b>Impression</b></p>
{{#result.rows}}<p>{{Interpretation}}</p>{{/result.rows}}
)";

QString printedInterpretation;

struct PrintSetup {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("BenchInterpretation.rpt"));
    std::unique_ptr<db::Connection> conn;
    PrintSetup() {
        hospital::install(hospital::Data::SchemaOnly);
        conn = db::Connection::openEmbedded({dir.path(), 5000});
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(kPrinted);
        f.close();
        report::registerSource(QStringLiteral("BenchInterpretation"), [](db::Connection&, const QVariantList&) {
            return db::Recordset({QStringLiteral("Interpretation")}, {QVariant(printedInterpretation)});
        });
    }
};

// Fills the report with the text, lays out every page and draws every page into a PDF; gives the
// number of pages.
int printToPdf(const QString& text) {
    static PrintSetup setup;
    printedInterpretation = text;
    auto rpt = report::Report::open(setup.path);
    auto doc = rpt->fill(*setup.conn, QStringLiteral("RESULT"));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    doc->render(writer);
    benchmark::DoNotOptimize(out.size());
    return doc->pageCount();
}

// What the printed formatted result makes of the stored text: its plain text, whole at any size
// (a long text is laid out in parts).
void print(benchmark::State& state, bool paragraphs) {
    const QString text = stored(int(state.range(0)), paragraphs);
    int pages = 0;
    for (auto _ : state) pages = printToPdf(results::plainTextOfStored(text));
    state.SetLabel(richtext::tooLargeToShow(text) ? "past what a sheet shows" : "printed");
    state.counters["characters"] = double(text.size());
    state.counters["pages"] = pages;
}

// A free-typed result's interpretation of `count` typed lines.
QString typedLines(int count) {
    QString text;
    text.reserve(qsizetype(count) * 40);
    for (int i = 0; i < count; ++i) text += QStringLiteral("Line %1 of the findings, as typed.\n").arg(i % 100);
    return text;
}

// The interpretation box of a free-typed result window taking a stored text and laying it out for
// its window.
void BM_OpenFreeTypedLines(benchmark::State& state) {
    const QString text = typedLines(int(state.range(0)));
    QTextEdit box;
    box.setAcceptRichText(false);
    box.setFont(QFont(QStringLiteral("Courier New"), 9));
    box.resize(600, 300);
    for (auto _ : state) {
        box.setPlainText(text);
        benchmark::DoNotOptimize(box.document()->documentLayout()->documentSize());
    }
    state.counters["characters"] = double(text.size());
}

// A free-typed result's interpretation of `count` typed lines, printed whole.
void BM_PrintFreeTypedLines(benchmark::State& state) {
    const QString text = typedLines(int(state.range(0)));
    int pages = 0;
    for (auto _ : state) pages = printToPdf(text);
    state.counters["characters"] = double(text.size());
    state.counters["pages"] = pages;
}

void BM_OpenRuns(benchmark::State& state) { open(state, false); }
void BM_OpenParagraphs(benchmark::State& state) { open(state, true); }
void BM_PrintRuns(benchmark::State& state) { print(state, false); }
void BM_PrintParagraphs(benchmark::State& state) { print(state, true); }

BENCHMARK(BM_OpenRuns)->Arg(bench::sized(10000))->Arg(bench::sized(100000))->Arg(bench::sized(1000000))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenParagraphs)->Arg(bench::sized(10000))->Arg(bench::sized(100000))->Arg(bench::sized(1000000))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintRuns)->Arg(bench::sized(10000))->Arg(bench::sized(100000))->Arg(bench::sized(1000000))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintParagraphs)->Arg(bench::sized(10000))->Arg(bench::sized(100000))->Arg(bench::sized(1000000))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFreeTypedLines)->Arg(bench::sized(10000))->Arg(bench::sized(100000))->Arg(bench::sized(1000000))->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK(BM_PrintFreeTypedLines)->Arg(bench::sized(10000))->Arg(bench::sized(100000))->Arg(bench::sized(1000000))->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QApplication> app = bench::offscreenApplication();
    return bench::runBenchmarks(argc, argv);
}
