#include "frmTwinFirstTri.h"

using namespace results;

// Builds the description of the twin first-trimester sheet, and the constructor passes it to
// ResultSheet. After presetTwinSheet, one addGrid call on page 0 puts twin A and twin B measures
// side by side, with weeks for GS and CRL only. A loop writes the six maternal findings onto page
// 1 directly by index. Only the diagnosis editor is added, and the print report is set.
SheetDescription frmTwinFirstTri::description() {
    SheetDescription d;
    d.className = QStringLiteral("frmTwinFirstTri");
    d.formType = QStringLiteral("9");
    d.title = QStringLiteral("TWIN FIRST TRIMESTER REPORT");
    d.widthTwips = 9570;
    d.heightTwips = 7890;
    d.pages = {QStringLiteral("Part &1"), QStringLiteral("Part &2"), QStringLiteral("&Final Impression")};
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    // 27 is one past the highest box index used, 26.
    presetTwinSheet(d, 27);
    // Each row here carries its own top. Most are 330 twips apart, but 480 lies between Yolk Sac
    // at 1650 and the sonar age at 2130.
    addGrid(d, 0,
            {{s("TWIN - A"), s("Twin A"), 2640, 1845}, {s("WEEKS"), s("Twin A weeks"), 4500, 1395},
             {s("TWIN - B"), s("Twin B"), 5940, 1785}, {s("WEEKS"), s("Twin B weeks"), 7740, 1515}},
            {{s("  I. GS"), {3, 21, 4, 23}, 990},
             {s("  II. CRL"), {5, 22, 6, 24}, 1320},
             {s("  III. Yolk Sac"), {7, kSpanned, 8, kSpanned}, 1650},
             {s("  Ave. Sonar Ave."), {9, kSpanned, 10, kSpanned}, 2130},
             {s("  Exp. Date of Delivery"), {11, kSpanned, 12, kSpanned}, 2460},
             {s("  Fetal Heart Beat"), {13, kSpanned, 14, kSpanned}, 2790},
             {s("  Sex"), {25, kSpanned, 26, kSpanned}, 3120}},
            30, 2595, 660);
    // The maternal findings, each caption at the left of its box.
    const std::tuple<int, const char*, int, int> findings[] = {
        {15, "  IV. Subchrionic Hemorrhage", 150, 525}, {16, "  V. CERVIX", 690, 495}, {17, "  VI. Uterus", 1200, 555},
        {18, "  VII. Right Ovary", 1770, 525},           {19, "  VIII. Left Ovary", 2310, 525}, {20, "  IX. Others", 2850, 555}};
    // Each box sits at left 3210 and is 6015 wide. Its caption sits at left 30, is 3165 wide and
    // 315 high, and shares the box's top.
    for (const auto& [index, caption, top, height] : findings)
        d.boxes[size_t(index)] = box(index, s(caption), 1, {3210, top, 6015, height}, {30, top, 3165, 315}, FieldKind::MultiLine);
    // No remarks editor is named on this sheet.
    d.editors = {{QStringLiteral("rtfDiagnosis"), 2, EditorKind::RichEditor}};
    // One store for the save, the check and the reload (the preset's): the obstetric store, which
    // keeps the 27 boxes the save sends, so a saved result comes back.
    d.printReport = QStringLiteral("RadioResultTwinFirstTri.rpt");
    d.keepEnter = {22, 25, 26};
    return d;
}

frmTwinFirstTri::frmTwinFirstTri(QWidget* parent) : ResultSheet(description(), parent) {}
