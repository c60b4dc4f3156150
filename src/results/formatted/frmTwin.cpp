/*
 * Builds the description of the twin report sheet, and the constructor passes it to ResultSheet.
 * presetTwinSheet runs first and is given the box count. Two addGrid calls then lay out twin A and
 * twin B side by side: the fetal survey on page 0 and the biometry with weeks on page 1. This
 * function then sets the editors, the remarks editor, the print report and keepEnter.
 */
#include "frmTwin.h"

using namespace results;

SheetDescription frmTwin::description() {
    SheetDescription d;
    d.className = QStringLiteral("frmTwin");
    d.formType = QStringLiteral("8");
    d.title = QStringLiteral("TWIN REPORT");
    d.widthTwips = 9600;
    d.heightTwips = 7900;
    d.pages = {QStringLiteral("Part &1"), QStringLiteral("Part &2"), QStringLiteral("&Others"), QStringLiteral("&Final Impression")};
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    // 47 is one past the highest box index used here, 46.
    presetTwinSheet(d, 47);
    d.headings.push_back({s(" II. FETAL BIOMETRY"), 1, {30, 150, 2595, 315}});
    // Each row gives the twin A box and then the twin B box. Sex uses 45 and 46, numbered after
    // the biometry boxes.
    addGrid(d, 0, {{s("TWIN - A"), s("Twin A"), 2640, 3255}, {s("TWIN - B"), s("Twin B"), 5940, 3315}},
            {{s("  Presentation"), {3, 4}},
             {s("  No. of Fetuses - 2"), {5, 6}},
             {s("  Fetal Heart Beat"), {7, 8}},
             {s("  Amniotic Fluid"), {9, 10}},
             {s("  Placental Grade"), {11, 12}},
             {s("  Placental Position"), {13, 14}},
             {s("  Sex"), {45, 46}}},
            30, 2595, 660);
    // Four columns per row: twin A, its weeks, twin B, its weeks. The last three rows use kSpanned
    // in both weeks places instead of a box index.
    addGrid(d, 1,
            {{s("TWIN - A"), s("Twin A"), 2640, 1845}, {s("WEEKS"), s("Twin A weeks"), 4500, 1395},
             {s("TWIN - B"), s("Twin B"), 5940, 1785}, {s("WEEKS"), s("Twin B weeks"), 7740, 1515}},
            {{s("         BPD"), {15, 33, 16, 39}},
             {s("         HC"), {17, 34, 18, 40}},
             {s("         AC"), {19, 35, 20, 41}},
             {s("         FL"), {21, 36, 22, 42}},
             {s("         BPS"), {23, 37, 24, 43}},
             {s("         OFD"), {25, 38, 26, 44}},
             {s("  Ave. Sonar Age"), {27, kSpanned, 28, kSpanned}},
             {s("  Est. Fetal Weight"), {29, kSpanned, 30, kSpanned}},
             {s("  Exp. Date of Delivery"), {31, kSpanned, 32, kSpanned}}},
            30, 2595, 150);
    d.editors = {{QStringLiteral("rtfOthers"), 2, EditorKind::RichEditor, 8775},
                 {QStringLiteral("rtfDiagnosis"), 3, EditorKind::RichEditor, 8775}};
    d.remarksEditor = QStringLiteral("rtfOthers");
    d.printReport = QStringLiteral("RadioResultTwin.rpt");
    d.keepEnter = {22, 25, 26, 27};
    return d;
}

frmTwin::frmTwin(QWidget* parent) : ResultSheet(description(), parent) {}
