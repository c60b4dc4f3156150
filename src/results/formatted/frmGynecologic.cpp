/*
 * Builds the description of the gynaecologic report sheet, and the constructor passes it to
 * ResultSheet. Three labelled boxes on the top row hold the dating. addUnderHeading places each
 * pelvic finding as a multi-line box under its own heading: three on page 0 and two on page 1.
 * Below those sit the remarks editor and, on page 2, the diagnosis editor, both kept in the
 * gynaecologic store.
 */
#include "frmGynecologic.h"

using namespace results;

SheetDescription frmGynecologic::description() {
    SheetDescription d;
    d.className = QStringLiteral("frmGynecologic");
    d.formType = QStringLiteral("6");
    d.title = QStringLiteral("GYNECOLOGIC REPORT");
    d.widthTwips = 9630;
    d.heightTwips = 7890;
    d.pages = {QStringLiteral("Part &1"), QStringLiteral("Part &2"), QStringLiteral("&Diagnosis")};
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    // Eight boxes, 0 to 7. The first three are assigned directly by index.
    d.boxes.resize(8);
    d.boxes[0] = labelled(0, s(" LMP "), 0, 1350, 120, 1665, 30, 1305);
    d.boxes[1] = labelled(1, s(" G/P"), 0, 4350, 120, 1665, 3030, 1305);
    d.boxes[2] = labelled(2, s(" Day of Cycle"), 0, 7350, 120, 1935, 6030, 1305);
    // The heading tops of 780, 1755 and 2730 leave each box's height, 645 or 615, plus a gap
    // before the next heading.
    addUnderHeading(d, 0, 3, s(" I. CERVIX"), {30, 780, 9255, 645}, FieldKind::MultiLine);
    addUnderHeading(d, 0, 4, s(" II. UTERUS"), {30, 1755, 9255, 645}, FieldKind::MultiLine);
    addUnderHeading(d, 0, 5, s(" III. ENDOMETRIUM"), {30, 2730, 9255, 615}, FieldKind::MultiLine);
    addUnderHeading(d, 1, 6, s(" IV. RIGHT OVARY"), {30, 375, 9255, 645}, FieldKind::MultiLine);
    addUnderHeading(d, 1, 7, s(" V. LEFT OVARY"), {30, 1350, 9255, 735}, FieldKind::MultiLine);
    // The remarks box lies under its heading, below the last box of the page.
    d.headings = {{s(" VI. OTHERS"), 1, {30, 2100, 9255, 315}}};
    // The remarks box is a RichTextBox, unlike the RichEditor used for the diagnosis.
    d.editors = {{QStringLiteral("txtOthers"), 1, EditorKind::RichTextBox},
                 {QStringLiteral("rtfDiagnosis"), 2, EditorKind::RichEditor, 8775}};
    d.remarksEditor = QStringLiteral("txtOthers");
    d.store = gynecologicStore();
    d.storeValue1 = FirstValue::DepartmentNumber;
    // The first value of the file number is left empty on this sheet.
    d.fileNumValue1 = FirstValue::Empty;
    d.presetRadiologist = false;
    // The request number comes through the global route rather than from this window.
    d.requestNumber = RequestNumberRoute::Global;
    d.reenableOnNo = AllSaveButtons;
    d.printReport = QStringLiteral("RadioResultGynecologic.rpt");
    d.printVerifyReport = QStringLiteral("RadioResultWomens.rpt");
    // Boxes 0 to 7 in index order.
    d.tabOrder = {0, 1, 2, 3, 4, 5, 6, 7};
    return d;
}

frmGynecologic::frmGynecologic(QWidget* parent) : ResultSheet(description(), parent) {}
