/*
 * Builds the description of the obstetric report sheet, and the constructor passes it to
 * ResultSheet. Every box is written out in one list through the local helper at. The list sits in
 * index order, so each box's place in the vector equals its index. After the boxes come the
 * printed captions for the weeks boxes, two headings, the editors, the store settings and the
 * focus order. nameAfiQuadrants runs last, once the boxes exist.
 */
#include "frmObstetrics.h"

using namespace results;

namespace {

// A box of the first page with its label to the left, places in twips inside the page.
BoxField at(int index, const QString& caption, int left, int top, int width, int labelLeft, int labelWidth,
            FieldKind kind = FieldKind::Text) {
    // An empty caption gives an all-zero label rectangle. Otherwise the label shares the box's top
    // and uses the fixed 315 height.
    const Twips label = caption.isEmpty() ? Twips{0, 0, 0, 0} : Twips{labelLeft, top, labelWidth, 315};
    // Every box made here is on page 0 and is 315 twips high.
    return box(index, caption, 0, {left, top, width, 315}, label, kind);
}

}  // namespace

SheetDescription frmObstetrics::description() {
    SheetDescription d;
    d.className = QStringLiteral("frmObstetrics");
    d.formType = QStringLiteral("2");
    d.title = QStringLiteral("OBSTETRIC REPORT");
    d.widthTwips = 9630;
    d.heightTwips = 7665;
    d.pages = {QStringLiteral("Part &1"), QStringLiteral("Part &2"), QStringLiteral("&Diagnosis")};
    const FieldKind afi = FieldKind::Numeric;
    // 27 boxes, 0 to 26, listed in index order so that d.boxes[i] holds box i.
    d.boxes = {
        at(0, QStringLiteral("  Presentation "), 1920, 480, 2370, 30, 1875),
        at(1, QStringLiteral("  No. of Fetuses "), 1920, 810, 2370, 30, 1875),
        at(2, QStringLiteral("  FHB "), 1920, 1140, 2370, 30, 1875),
        at(3, QStringLiteral("  Amn. Fluid Index "), 1920, 1485, 2370, 30, 1875),
        at(4, QStringLiteral("  Fetal Sex"), 1920, 1815, 2370, 30, 1875),
        at(5, QStringLiteral("  Placenta Grade"), 1920, 2160, 2370, 30, 1875),
        at(6, QStringLiteral("  Placenta Position"), 1920, 2490, 2370, 30, 1875),
        at(7, QStringLiteral("  TOTAL AFI"), 1920, 2820, 1140, 30, 1875, afi),
        at(8, QString(), 3090, 2820, 1185, 0, 0, afi),
        at(9, QString(), 1920, 3150, 1140, 0, 0, afi),
        at(10, QString(), 3090, 3150, 1185, 0, 0, afi),
        at(11, QStringLiteral("  BPD"), 5190, 810, 1635, 4320, 855),
        at(12, QStringLiteral("  HC"), 5190, 1140, 1635, 4320, 855),
        at(13, QStringLiteral("  AC"), 5190, 1470, 1635, 4320, 855),
        at(14, QStringLiteral("  FL"), 5190, 1815, 1635, 4320, 855),
        at(15, QStringLiteral(" Ave. Sonar Age"), 6150, 2490, 3135, 4320, 1755),
        at(16, QStringLiteral(" Est. Fetal Weight"), 6150, 2820, 3135, 4320, 1755),
        at(17, QStringLiteral(" Exp. Date of Del."), 6150, 3150, 3135, 4320, 1755),
        at(18, QStringLiteral("  LMP"), 5070, 150, 765, 4320, 750),
        at(19, QStringLiteral("  GP"), 6540, 150, 795, 5850, 690),
        at(20, QStringLiteral("   AOG"), 8130, 150, 1125, 7350, 780),
        at(21, QStringLiteral(" Weeks"), 7770, 810, 1515, 6840, 915),
        at(22, QStringLiteral(" Weeks"), 7770, 1140, 1515, 6840, 915),
        at(23, QStringLiteral(" Weeks"), 7770, 1470, 1515, 6840, 915),
        at(24, QStringLiteral(" Weeks"), 7770, 1815, 1515, 6840, 915),
        at(25, QStringLiteral(" Weeks"), 7770, 2145, 1515, 6840, 915),
        at(26, QStringLiteral("  OFD"), 5190, 2145, 1635, 4320, 855),
    };
    // On screen all five weeks boxes read " Weeks". The printed captions tell them apart. Box 25
    // shares the 2145 row with OFD, box 26.
    const std::pair<int, const char*> printed[] = {{21, "BPD Weeks"}, {22, "HC Weeks"}, {23, "AC Weeks"},
                                                   {24, "FL Weeks"}, {25, "OFD Weeks"}};
    for (const auto& [index, caption] : printed) d.boxes[size_t(index)].printCaption = QString::fromLatin1(caption);
    d.headings = {{QStringLiteral(" FETAL SURVEY"), 0, {30, 150, 4260, 315}},
                  {QStringLiteral("  FETAL BIOMETRY "), 0, {4320, 480, 4950, 315}}};
    d.editors = {{QStringLiteral("txtOthers"), 1, EditorKind::RichEditor, 8760},
                 {QStringLiteral("rtfDiagnosis"), 2, EditorKind::RichEditor, 8835}};
    d.remarksEditor = QStringLiteral("txtOthers");
    d.store = obstetricStore();
    d.storeValue1 = FirstValue::SectionCode;
    d.fileNumValue1 = FirstValue::SectionCode;
    d.presetRadiologist = true;
    d.requestNumber = RequestNumberRoute::KeptInWindow;
    d.admittingDiagnosis = true;
    d.reenableOnNo = AllSaveButtons;
    d.printReport = QStringLiteral("RadioResultWomens_OB.rpt");
    d.printVerifyReport = QStringLiteral("RadioResultWomens_OB.rpt");
    // The window does not preview its controls' keys: a typed apostrophe stays one.
    d.apostropheToBacktick = false;
    // Top row, fetal survey down the left, then the biometry with each measure's weeks.
    d.tabOrder = {18, 19, 20, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 21, 12, 22, 13, 23, 14, 24, 26, 25, 15, 16, 17};
    d.jumps = {{22, 23}};
    d.keepEnter = {45};  // names no box of this sheet: Enter moves on everywhere
    // Given 7, the first of the four numeric boxes 7 to 10.
    nameAfiQuadrants(d, 7);
    return d;
}

frmObstetrics::frmObstetrics(QWidget* parent) : ResultSheet(description(), parent) {}
