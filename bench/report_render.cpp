// What a print costs: a one-page charge slip (eight lines, grouped, totalled) from opening its
// template to the finished PDF, and a long list of many pages for scale; and the fill alone (rows
// to layout text) of the monthly transaction report over a month of 30,000 lines.
#include "BenchSupport.h"
#include "db/Connection.h"
#include "hospital/Hospital.h"
#include "report/Report.h"
#include "vb/Runtime.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <algorithm>
#include <vector>
#include <benchmark/benchmark.h>

namespace {

const char* kSlip = R"(# A charge slip of one reference.
[report]
page = A5 landscape
margins = 10
font = DejaVu Sans 9
patient = {{slip.PatientName}}

[parameters]
RefNum = text
IDNum = text

[table slip]
table = RADIOLOGY.dbo.tbBenchSlip
where = RefNum = {RefNum} and IDNum = {IDNum}
order = LineNo
group = Department
totals = Amount

[formats]
Amount = #,##0.00

[page header]
<p align="center"><b>{{institution.name}}</b><br/>{{institution.address}}</p>
<p align="center"><b>CHARGE SLIP</b> {{RefNum}}</p>

[body]
<p>Admission: {{IDNum}}</p>
<table width="100%" cellspacing="0" cellpadding="2" border="1">
<tr><th>Code</th><th>Description</th><th>Qty</th><th>Amount</th></tr>
{{#slip.groups}}
<tr><td colspan="4"><b>{{Department}}</b></td></tr>
{{#rows}}
<tr><td>{{Code}}</td><td>{{Description}}</td><td align="right">{{Qty}}</td><td align="right">{{Amount}}</td></tr>
{{/rows}}
<tr><td colspan="3" align="right">Subtotal</td><td align="right">{{sum.Amount}}</td></tr>
{{/slip.groups}}
</table>
<p align="right"><b>Total {{slip.sum.Amount}}</b></p>
)";

constexpr int kListRows = 3000;
constexpr int kMonthLines = 30000;

struct Setup {
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    QString slip, list;
    Setup() {
        hospital::install(hospital::Data::SchemaOnly);
        conn = db::Connection::openEmbedded({dir.path(), 5000});
        conn->execute(db::sql(QStringLiteral(
            "create table RADIOLOGY.tbBenchSlip (RefNum text collate nocase, IDNum text collate nocase, LineNo integer, "
            "Department text collate nocase, Code text, Description text, Qty real, Amount real, PatientName text)")));
        for (int i = 1; i <= 8; ++i)
            conn->execute(db::sql(QStringLiteral("insert into RADIOLOGY.tbBenchSlip values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                  {QStringLiteral("C1042W"), QStringLiteral("2024-0117"), i, i % 3 ? QStringLiteral("WC") : QStringLiteral("PF"),
                                   QStringLiteral("US-%1").arg(i), QStringLiteral("PELVIC ULTRASOUND, VIEW %1").arg(i), 1, 1250.5 * i,
                                   QStringLiteral("DELA CRUZ, MARIA")}));
        conn->execute(db::sql(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
            "insert into RADIOLOGY.tbBenchSlip select 'LIST', 'LIST', i, printf('WARD %d', i % 12), printf('US-%d', i), "
            "printf('OBSTETRIC ULTRASOUND %d', i % 40), 1, (i % 500) * 2.5, printf('PATIENT %d', i) from n")));
        month();
        slip = write("BenchSlip.rpt", kSlip);
        QString listText = QString::fromUtf8(kSlip);
        listText.replace(QStringLiteral("patient = {{slip.PatientName}}\n"), QString());
        listText.replace(QStringLiteral("page = A5 landscape"), QStringLiteral("page = A4 portrait"));
        list = write("BenchList.rpt", listText.toUtf8());
    }
    // October 2024 of a busy section: 30,000 request lines of 2,000 patients over the day's hours.
    void month() {
        auto run = [&](const char* text) { conn->execute(db::sql(QString::fromLatin1(text))); };
        run("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
            "insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
            "select printf('%09d', i), printf('PATIENT%05d', i), 'MARIA', 'CRUZ', 'F' from n");
        run("with recursive n(i) as (select 1 union all select i + 1 from n where i < 200) "
            "insert into PATIENT_DATA.tbPatient2 (IdNum, HospNum, AdmDate, RoomID) "
            "select printf('%07d', i), printf('%09d', i), '2024-01-01 08:00:00', '301' from n");
        run("with recursive n(i) as (select 1 union all select i + 1 from n where i < 30000) "
            "insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, ItemType, ExamID, Description, "
            "Quantity, Price, Amount, DoctorID, DoctorName, TransDate, Status, Film1) "
            "select printf('C%dW', i / 3), printf('%09d', 1 + i % 2000), "
            "case when 1 + i % 2000 <= 200 then printf('%07d', 1 + i % 2000) else printf('OPD%07d', 1 + i % 2000) end, "
            "'WC', 'WC', 'E', printf('WC00%d', 1 + i % 5), 'PELVIC ULTRASOUND (OBSTETRIC)', 1, 1200.0 + i % 5 * 150, "
            "1200.0 + i % 5 * 150, printf('D%04d', i % 40), printf('DOCTOR %d', i % 40), "
            "datetime('2024-10-01 07:00:00', printf('+%d seconds', (i * 88400) / 1000)), 'W', i % 3 from n");
    }
    QString write(const char* name, const QByteArray& text) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return f.fileName();
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

std::shared_ptr<report::Document> fill(const QString& path, const QString& ref) {
    auto rpt = report::Report::open(path);
    rpt->setInstitutionName(QStringLiteral("ST. BRIGID GENERAL HOSPITAL"));
    rpt->setInstitutionAddress(QStringLiteral("12 Mabini Street, San Isidro"));
    rpt->logOnTables(QStringLiteral("RADIOLOGY"));
    rpt->setParameterValues({ref, ref == QLatin1String("LIST") ? ref : QStringLiteral("2024-0117")});
    return rpt->fill(*setup().conn, QStringLiteral("CHARGESLIP"));
}

// The report's PDF as the program saves it (Qt's PDF writer, every page laid out by the engine).
qint64 toPdf(const report::Document& doc) { return doc.pdf().size(); }

// The whole print of a slip: open the template, read its rows, fill, lay out, draw the PDF.
void BM_ChargeSlipToPdf(benchmark::State& state) {
    setup();
    for (auto _ : state) {
        auto doc = fill(setup().slip, QStringLiteral("C1042W"));
        benchmark::DoNotOptimize(toPdf(*doc));
        if (doc->pageCount() != 1) state.SkipWithError("the slip is not one page");
    }
}
BENCHMARK(BM_ChargeSlipToPdf)->Unit(benchmark::kMillisecond);

// The part before any drawing: template, rows and layout text.
void BM_ChargeSlipFill(benchmark::State& state) {
    setup();
    for (auto _ : state) benchmark::DoNotOptimize(fill(setup().slip, QStringLiteral("C1042W")));
}
BENCHMARK(BM_ChargeSlipFill)->Unit(benchmark::kMillisecond);

// Drawing alone, the slip already filled and laid out: most of it is the PDF writer embedding the
// two fonts of the slip.
void BM_ChargeSlipDrawOnly(benchmark::State& state) {
    setup();
    auto doc = fill(setup().slip, QStringLiteral("C1042W"));
    doc->pageCount();
    for (auto _ : state) benchmark::DoNotOptimize(toPdf(*doc));
}
BENCHMARK(BM_ChargeSlipDrawOnly)->Unit(benchmark::kMillisecond);

// The slip's PDF beside its floor: the same page (its filled header and body, in the slip's font
// and page) drawn by Qt alone, a QTextDocument onto a new QPdfWriter, alternately in one run. The
// time is the program's; the counters give both medians and their ratio, which is the slip's PDF
// figure (what the engine's layout and bands cost over Qt's writer itself).
qint64 plainQtPdf(const QString& html) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QTextDocument text;
    text.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    text.setHtml(html);
    QPainter painter(&writer);
    text.setPageSize(QSizeF(writer.width(), writer.height()));
    text.drawContents(&painter);
    painter.end();
    return out.size();
}

void BM_ChargeSlipToPdfVsPlainQt(benchmark::State& state) {
    setup();
    auto doc = fill(setup().slip, QStringLiteral("C1042W"));
    doc->pageCount();
    const QString page = doc->headerHtml() + doc->bodyHtml();
    std::vector<double> ours, floor;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(toPdf(*doc));
        ours.push_back(double(t.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        t.restart();
        benchmark::DoNotOptimize(plainQtPdf(page));
        floor.push_back(double(t.nsecsElapsed()) / 1e6);
        state.ResumeTiming();
    }
    state.counters["ours_ms"] = bench::median(ours);
    state.counters["qt_ms"] = bench::median(floor);
    state.counters["ratio"] = bench::median(floor) > 0 ? bench::median(ours) / bench::median(floor) : 0;
}
BENCHMARK(BM_ChargeSlipToPdfVsPlainQt)->Unit(benchmark::kMillisecond);

// A list of 3000 rows over many pages, to PDF.
void BM_ListOf3000RowsToPdf(benchmark::State& state) {
    setup();
    int pages = 0;
    for (auto _ : state) {
        auto doc = fill(setup().list, QStringLiteral("LIST"));
        benchmark::DoNotOptimize(toPdf(*doc));
        pages = doc->pageCount();
    }
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * kListRows);
}
BENCHMARK(BM_ListOf3000RowsToPdf)->Unit(benchmark::kMillisecond);

// The monthly transaction report's fill over a month of 30,000 lines: the rows read, grouped by
// day and made into the layout text, before any layout.
void BM_MonthOf30000LinesFill(benchmark::State& state) {
    setup();
    for (auto _ : state) {
        auto rpt = report::Report::open(vb::AppPath() + QStringLiteral("/Report/MonthlyReport.rpt"));
        rpt->logOnTables(QStringLiteral("RADIOLOGY"));
        rpt->setParameterValues({QStringLiteral("10/01/2024"), QStringLiteral("10/31/2024"), QStringLiteral("ST. BRIGID GENERAL HOSPITAL"),
                                 QStringLiteral("12 Mabini Street, San Isidro")});
        auto doc = rpt->fill(*setup().conn, QStringLiteral("MonthlyReport"));
        if (doc->bodyHtml().lastIndexOf(QLatin1String("Transactions: 30000")) < 0)
            state.SkipWithError("the month does not have its 30,000 lines");
    }
    state.SetItemsProcessed(state.iterations() * kMonthLines);
}
BENCHMARK(BM_MonthOf30000LinesFill)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

}  // namespace

int main(int argc, char** argv) {
    const auto app = bench::offscreenApplication();
    return bench::runBenchmarks(argc, argv);
}
