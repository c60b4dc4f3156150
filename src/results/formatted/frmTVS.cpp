/*
 * Builds the description of the first-trimester sheet, and the constructor passes it to
 * ResultSheet. A top row of three dating boxes comes first. A loop then places three measure rows,
 * each with a measure box, a CM box that gets its own printed caption, and a dating value at the
 * right. addUnderHeading places the six multi-line findings on pages 0 and 1. The sheet uses the
 * gynaecologic store and takes its request number from the RequestNum property.
 */
#include "frmTVS.h"

using namespace results;

SheetDescription frmTVS::description() {
    SheetDescription d;
    d.className = QStringLiteral("frmTVS");
    d.formType = QStringLiteral("5");
    d.title = QStringLiteral("FIRST TRIMESTER REPORT");
    d.widthTwips = 9645;
    d.heightTwips = 7665;
    d.pages = {QStringLiteral("Part &1"), QStringLiteral("Part &2"), QStringLiteral("&Diagnosis")};
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    // 18 boxes, 0 to 17.
    d.boxes.resize(18);
    const auto put = [&d](BoxField b) { d.boxes[size_t(b.index)] = std::move(b); };
    put(labelled(0, s(" LMP "), 0, 1350, 120, 1665, 30, 1305));
    put(labelled(1, s(" G/P"), 0, 4350, 120, 1665, 3030, 1305));
    put(labelled(2, s(" AOG"), 0, 7350, 120, 1935, 6030, 1305));
    // Three rows: a measure, " CM", a second box, and a dating value at the right.
    const std::tuple<int, const char*, int, int, const char*> rows[] = {
        {3, " I. GS", 15, 6, " Average Sonar Age"},
        {4, " II. CRL", 16, 7, " Adjusted EDD"},
        {5, " III. Yolk Sac", 17, 8, " Fetal Heart Rate"}};
    // Rows fall at tops 450, 780 and 1110, 330 twips apart.
    int top = 450;
    for (const auto& [measure, caption, cm, right, rightCaption] : rows) {
        put(labelled(measure, s(caption), 0, 1350, top, 1905, 30, 1305));
        put(labelled(cm, s(" CM"), 0, 3750, top, 1605, 3270, 465));
        // For example, " I. GS" is trimmed and " CM" is added, giving "I. GS CM", so each printed
        // CM box names its measure.
        d.boxes[size_t(cm)].printCaption = QString(s(caption)).trimmed() + QStringLiteral(" CM");
        put(labelled(right, s(rightCaption), 0, 7350, top, 1935, 5370, 1965));
        top += 330;
    }
    const FieldKind lines = FieldKind::MultiLine;
    // 1770 lies below the last row, which ends at 1110 + 315 = 1425.
    addUnderHeading(d, 0, 9, s(" IV. SUBCHORIONIC HEMORRHAGE"), {30, 1770, 9255, 675}, lines);
    addUnderHeading(d, 0, 10, s("  V. CERVIX"), {30, 2790, 9255, 615}, lines);
    addUnderHeading(d, 1, 11, s(" VI. UTERUS"), {30, 375, 9255, 555}, lines);
    addUnderHeading(d, 1, 12, s(" VII. RIGHT OVARY"), {30, 1260, 9255, 585}, lines);
    addUnderHeading(d, 1, 13, s(" VIII. LEFT OVARY"), {30, 2175, 9255, 555}, lines);
    addUnderHeading(d, 1, 14, s(" IX. OTHERS"), {30, 3060, 9255, 585}, lines);
    d.editors = {{QStringLiteral("rtfDiagnosis"), 2, EditorKind::RichEditor, 8775}};
    d.store = gynecologicStore();
    d.storeValue1 = FirstValue::SectionCode;
    d.fileNumValue1 = FirstValue::Empty;
    d.presetRadiologist = false;
    d.requestNumber = RequestNumberRoute::RequestNumProperty;
    // Only the print button is listed for re-enabling.
    d.reenableOnNo = ButtonPrint;
    d.printReport = QStringLiteral("RadioResult1stTrimester.rpt");
    d.printVerifyReport = QStringLiteral("RadioResultWomens.rpt");
    // The focus follows index order, 0 to 17.
    for (int i = 0; i <= 17; ++i) d.tabOrder.push_back(i);
    return d;
}

frmTVS::frmTVS(QWidget* parent) : ResultSheet(description(), parent) {}
