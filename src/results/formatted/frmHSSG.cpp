/*
 * Builds the description of the HSSG gynaecologic sheet, and the constructor passes it to
 * ResultSheet. Pages 0 and 1 hold the dating and six pelvic findings under their headings. Page 2
 * holds the tube grid, built by addGrid, followed by an Others box. Two rich editors on pages 3
 * and 4 hold the final impression and the HSSG findings.
 */
#include "frmHSSG.h"

using namespace results;

SheetDescription frmHSSG::description() {
    SheetDescription d;
    d.className = QStringLiteral("frmHSSG");
    d.formType = QStringLiteral("7");
    d.title = QStringLiteral("GYNECOLOGIC REPORT (HSSG)");
    d.widthTwips = 9630;
    d.heightTwips = 7905;
    d.pages = {QStringLiteral("Part &1"), QStringLiteral("Part &2"), QStringLiteral("Part &3"),
               QStringLiteral(" &Final Impression"), QStringLiteral("HSSG Findings")};
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    // 16 boxes, 0 to 15.
    d.boxes.resize(16);
    d.boxes[0] = labelled(0, s(" LMP "), 0, 1350, 120, 1665, 30, 1305);
    d.boxes[1] = labelled(1, s(" G/P"), 0, 4350, 120, 1665, 3030, 1305);
    d.boxes[2] = labelled(2, s(" Day of Cycle"), 0, 7350, 120, 1935, 6030, 1305);
    addUnderHeading(d, 0, 3, s(" I. CERVIX"), {30, 780, 9135, 525}, FieldKind::MultiLine);
    addUnderHeading(d, 0, 4, s(" II. UTERUS"), {30, 1635, 9135, 525}, FieldKind::MultiLine);
    addUnderHeading(d, 0, 5, s(" III. ENDOMETRIUM"), {30, 2490, 9135, 495}, FieldKind::MultiLine);
    addUnderHeading(d, 1, 6, s(" IV. RIGHT OVARY"), {30, 375, 9135, 615}, FieldKind::MultiLine);
    addUnderHeading(d, 1, 7, s(" V. LEFT OVARY"), {30, 1320, 9135, 705}, FieldKind::MultiLine);
    addUnderHeading(d, 1, 8, s(" VI. ADNEXAE"), {30, 2355, 9135, 735}, FieldKind::MultiLine);
    // The tubal patency grid: one free-text cell per tube and finding.
    d.headings = {{s(" VII. HSSG"), 2, {30, 60, 9135, 315}}};
    // Two columns, right tube then left tube. Each row gives its two boxes in that order, with row
    // tops of 810, 1245 and 1680, 435 twips apart.
    addGrid(d, 2, {{s("Right Tube"), s("Right Tube"), 2340, 2385}, {s("Left Tube"), s("Left Tube"), 4755, 2385}},
            {{s(" Patent"), {9, 10}, 810}, {s(" Partial filling"), {11, 12}, 1245}, {s(" Block"), {13, 14}, 1680}},
            30, 2280, 420);
    // Runs after addGrid so that it overrides the heights the grid gave boxes 9 to 14.
    for (int i = 9; i <= 14; ++i) d.boxes[size_t(i)].box.height = 405;
    // 2475 lies below the last grid row: 1680 + 405 = 2085.
    addUnderHeading(d, 2, 15, s(" VIII. OTHERS"), {30, 2475, 9165, 1065}, FieldKind::MultiLine);
    d.editors = {{QStringLiteral("rtfRemarks"), 3, EditorKind::RichEditor, 8565},
                 {QStringLiteral("rtfDiagnosis"), 4, EditorKind::RichEditor, 8595}};
    d.remarksEditor = QStringLiteral("rtfRemarks");
    // The remarks editor is shown under the caption Final Impression rather than a remarks
    // caption.
    d.remarksCaption = QStringLiteral("Final Impression");
    d.store = gynecologicStore();
    // Unlike frmGynecologic, the first store value is the section code and not the department
    // number.
    d.storeValue1 = FirstValue::SectionCode;
    d.fileNumValue1 = FirstValue::Empty;
    d.presetRadiologist = false;
    d.requestNumber = RequestNumberRoute::Global;
    // No save buttons are listed to be re-enabled.
    d.reenableOnNo = 0;
    d.printReport = QStringLiteral("RadioResultHSSG.rpt");
    d.printVerifyReport = QStringLiteral("RadioResultWomens.rpt");
    // The cervix stands before the last menstrual period in the focus order.
    d.tabOrder = {3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    return d;
}

frmHSSG::frmHSSG(QWidget* parent) : ResultSheet(description(), parent) {}
