// Rich text of any size, as a result sheet opens and prints it: a stored interpretation of 10,000,
// 100,000 and 1,000,000 formatting runs in one paragraph, and of as many paragraphs. "Open" is the
// editor taking the stored text and laying it out for its window; "print" is what the printed
// result sets of it. Past richtext::kLargestShown characters both show a notice and keep the text
// whole, so the time grows with the text only as far as reading its length; below it, with the
// text itself. Compare the three sizes of one benchmark for the growth.
#include "BenchSupport.h"
#include "components/Quenbry_Textbox.h"
#include "report/Document.h"
#include "results/formatted/SheetFields.h"
#include "richtext/Rtf.h"

#include <QAbstractTextDocumentLayout>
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

// What the printed result sets of the stored text, laid out on a page's width as the report does.
void print(benchmark::State& state, bool paragraphs) {
    const QString text = stored(int(state.range(0)), paragraphs);
    for (auto _ : state) {
        QTextDocument page;
        page.setTextWidth(700);
        page.setPlainText(results::plainTextOfStored(text));
        benchmark::DoNotOptimize(page.documentLayout()->documentSize());
    }
    state.SetLabel(richtext::tooLargeToShow(text) ? "notice" : "printed");
    state.counters["characters"] = double(text.size());
}

void BM_OpenRuns(benchmark::State& state) { open(state, false); }
void BM_OpenParagraphs(benchmark::State& state) { open(state, true); }
void BM_PrintRuns(benchmark::State& state) { print(state, false); }
void BM_PrintParagraphs(benchmark::State& state) { print(state, true); }

BENCHMARK(BM_OpenRuns)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenParagraphs)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintRuns)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintParagraphs)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QApplication> app = bench::offscreenApplication();
    return bench::runBenchmarks(argc, argv);
}
