#include "ResultReport.h"

#include "SheetRegistry.h"
#include "ResultStore.h"
#include "SheetFields.h"
#include "common/Globals.h"
#include "common/ModFunc.h"
#include "db/Connection.h"
#include "report/Report.h"
#include "vb/Runtime.h"

#include <algorithm>
#include <vector>

namespace results {

namespace {

struct ReportData {
    std::optional<RequestRecord> request;
    std::optional<SavedResult> result;
    const SheetDescription* form = nullptr;
};

// The request, its form and its saved result, from whichever store holds it. The form is the one
// the request's format code names, else the template's; a result saved with another number of
// boxes (a sheet without a format code) is shown by the sheet of its store that has that many.
ReportData read(db::Connection& conn, const QVariantList& args) {
    ResultStore store(conn);
    ReportData data;
    const QString requestNum = args.value(0).toString();
    data.request = store.loadRequest(requestNum);
    if (data.request)
        data.form = sheetDescription(data.request->FormType.isEmpty() ? store.formTypeOf(requestNum) : data.request->FormType);
    if (!data.form) data.form = sheetDescription(args.value(1).toString());
    std::vector<const StoreProcedures*> stores;
    if (data.form) stores.push_back(&data.form->store);
    for (const SheetDescription& d : describedSheets())
        if (std::none_of(stores.begin(), stores.end(), [&](const StoreProcedures* s) { return s->checkKind == d.store.checkKind; }))
            stores.push_back(&d.store);
    // A store is read for as many boxes as its fullest sheet has.
    const auto boxesOf = [&](const StoreProcedures* s) {
        int most = 0;
        for (const SheetDescription& d : describedSheets())
            if (d.store.checkKind == s->checkKind) most = std::max(most, d.boxCount());
        return most;
    };
    QString kind;
    for (const StoreProcedures* s : stores)
        if ((data.result = store.reload(*s, requestNum, boxesOf(s)))) {
            kind = s->checkKind;
            break;
        }
    // Where the database tells how many boxes the saving sheet sent, a result of another sheet of
    // the store prints with that sheet's boxes.
    if (data.result && data.result->boxCount > 0 && (!data.form || data.form->boxCount() != data.result->boxCount)) {
        for (const SheetDescription& d : describedSheets())
            if (d.store.checkKind == kind && d.boxCount() == data.result->boxCount) data.form = &d;
    }
    return data;
}

QString dateText(const QDateTime& d) { return d.isValid() ? vb::Format(d.date(), QStringLiteral("mm/dd/yyyy")) : QString(); }

// The sheet printing the result it just saved, while it prints.
std::optional<PrintedFromSheet>& printingSheet() {
    static std::optional<PrintedFromSheet> sheet;
    return sheet;
}

db::Recordset header(db::Connection& conn, const QVariantList& args) {
    const ReportData data = read(conn, args);
    RequestRecord r = data.request.value_or(RequestRecord{});
    SavedResult s = data.result.value_or(SavedResult{});
    // The file number, the result date and the co-sonologist of a result just saved are the sheet's.
    if (const std::optional<PrintedFromSheet>& sheet = printingSheet();
        sheet && data.result && sheet->requestNum.trimmed() == args.value(0).toString().trimmed()) {
        r.FileNum = sheet->fileNum;
        s.resultDate = sheet->resultDate;
        s.coSonologist = sheet->coSonologist;
    }
    const QStringList columns{QStringLiteral("FormTitle"), QStringLiteral("PatientName"), QStringLiteral("HospNum"),
                              QStringLiteral("IDNum"), QStringLiteral("Age"), QStringLiteral("Sex"), QStringLiteral("RoomID"),
                              QStringLiteral("RequestNum"), QStringLiteral("Examination"), QStringLiteral("FileNum"),
                              QStringLiteral("Physician"), QStringLiteral("Sonologist"), QStringLiteral("CoSonologist"),
                              QStringLiteral("ResultDate"), QStringLiteral("Interpretation"),
                              QStringLiteral("Remarks"), QStringLiteral("Saved"), QStringLiteral("RemarksCaption"),
                              QStringLiteral("InterpretationCaption")};
    std::vector<QVariant> cells{data.form ? data.form->title : QString(), r.patientName(), r.HospNum, r.IDNum, r.Age,
                                r.Sex == QLatin1String("F") ? QStringLiteral("Female") : r.Sex == QLatin1String("M") ? QStringLiteral("Male") : QString(),
                                r.RoomID, r.RequestNum, r.Description, r.FileNum, r.physicianName(), s.sonologist,
                                s.coSonologist, dateText(s.resultDate), plainTextOfStored(s.interpretation),
                                plainTextOfStored(s.remarks), data.result ? QStringLiteral("Y") : QString(),
                                data.form ? data.form->remarksCaption : QString(),
                                data.form ? data.form->interpretationCaption() : QStringLiteral("Impression")};
    return db::Recordset(columns, std::move(cells));
}

// A box without a caption of its own shares the caption of the box before it (the two-by-two
// amniotic fluid block under "TOTAL AFI").
QString printedCaption(const SheetDescription& form, int index) {
    for (int i = index; i >= 0; --i) {
        const BoxField& b = form.boxes[size_t(i)];
        const QString caption = b.printCaption.isEmpty() ? b.caption.trimmed() : b.printCaption;
        if (!caption.isEmpty()) return caption;
    }
    return {};
}

db::Recordset boxes(db::Connection& conn, const QVariantList& args) {
    const ReportData data = read(conn, args);
    const QStringList columns{QStringLiteral("Heading"), QStringLiteral("Caption"), QStringLiteral("Value")};
    std::vector<QVariant> cells;
    if (!data.form || !data.result) return db::Recordset(columns, std::move(cells));
    // Page by page, each page's boxes in the form's focus order.
    std::vector<int> order = data.form->tabOrder;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return data.form->boxes[size_t(a)].page < data.form->boxes[size_t(b)].page; });
    int page = -1;
    for (int index : order) {
        const BoxField& b = data.form->boxes[size_t(index)];
        if (b.page != page) {
            page = b.page;
            cells.insert(cells.end(), {QString(data.form->pages.value(page)).remove(QLatin1Char('&')).trimmed(), QString(), QString()});
        }
        const QString caption = printedCaption(*data.form, index);
        cells.insert(cells.end(), {QString(), caption, data.result->boxes.value(index)});
    }
    return db::Recordset(columns, std::move(cells));
}

}  // namespace

QString reportOfFormType(const QString& formType) {
    static const std::pair<const char*, const char*> reports[] = {
        {"2", "RadioResultWomens_OB.rpt"}, {"3", "CongenitalAnomaly.rpt"},      {"4", "RadioResultBiophysical.rpt"},
        {"5", "RadioResult1stTrimester.rpt"}, {"6", "RadioResultGynecologic.rpt"}, {"7", "RadioResultHSSG.rpt"},
        {"8", "RadioResultTwin.rpt"},       {"9", "RadioResultTwinFirstTri.rpt"}};
    for (const auto& [code, file] : reports)
        if (formType == QLatin1String(code)) return QString::fromLatin1(file);
    return {};
}

void registerResultReport() {
    static const bool once = [] {
        report::registerSource(QStringLiteral("ResultHeader"), header);
        report::registerSource(QStringLiteral("ResultBoxes"), boxes);
        return true;
    }();
    (void)once;
}

void printResult(const QString& reportFile, const QString& requestNum, const std::optional<PrintedFromSheet>& sheet) {
    struct Printing {
        explicit Printing(const std::optional<PrintedFromSheet>& sheet) { printingSheet() = sheet; }
        ~Printing() { printingSheet().reset(); }
        Printing(const Printing&) = delete;
        Printing& operator=(const Printing&) = delete;
    } printing(sheet);
    ModFunc(SQLConnection()).PrintReport({.ReportFile = reportFile,
                                          .WindowCaption = QStringLiteral("RESULT"),
                                          .Parameters = {{QStringLiteral("RequestNum"), requestNum},
                                                         {QStringLiteral("HospitalName"), session().HospitalName},
                                                         {QStringLiteral("HospitalAddress"), session().HospitalAddress},
                                                         {QStringLiteral("Department"), QStringLiteral("OBSTETRICS & GYNECOLOGY")}},
                                          .HospitalProperties = true,
                                          .AskPrinter = true});
}

}  // namespace results
