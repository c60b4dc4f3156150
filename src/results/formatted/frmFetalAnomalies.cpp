/*
 * Builds the description of the fetal anomalies sheet, and the constructor passes it to
 * ResultSheet. Six addColumn calls place every box: two columns of dating and biometry on page 0,
 * two columns of organ checks on page 1, then a fetal survey heading followed by two short rows.
 * No boxes vector is sized here before addColumn is called. The rest sets the store with its own
 * check procedure, the two print reports, a previous-result button and the focus order.
 */
#include "frmFetalAnomalies.h"

using namespace results;

SheetDescription frmFetalAnomalies::description() {
    SheetDescription d;
    d.className = QStringLiteral("frmFetalAnomalies");
    // The code is cleared rather than left at its default, and the next line stops the save from
    // writing a format code at all.
    d.formType.clear();
    d.writesFormType = false;
    d.title = QStringLiteral("FETAL ANOMALY SURVEY");
    d.widthTwips = 9585;
    d.heightTwips = 7710;
    d.pages = {QStringLiteral("Part &1"), QStringLiteral("Part &2"), QStringLiteral("&Impression")};
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    // Left column of page 0: box 0 and boxes 2 to 11. Box 1 goes to the right column.
    addColumn(d, 0, {{0, s("  LMP : ")}, {2, s("  BIOMETRY :")}, {3, s("  BPD :")}, {4, s("  FL    :")}, {5, s("  APD :")},
                     {6, s("  APD :")}, {7, s("  FAC :")}, {8, s("  TCD :")}, {9, s("  DFE :")}, {10, s("  FHB :")},
                     {11, s("  AFI :")}},
              30, 1800, 2640, 60);
    addColumn(d, 0, {{1, s(" AOG by LMP :")}, {12, s("  TIFFA :")}, {13, s("  Cranium :")}, {14, s("  AVHR :")},
                     {15, s("  TCD :")}, {16, s("  BOD :")}, {17, s("  IOD :")}, {18, s("  LO :")}, {19, s("  RO :")},
                     {20, s("  Lens :")}, {21, s("Nuclear Thickness")}},
              4620, 1800, 2640, 60);
    addColumn(d, 1, {{22, s("  TIFFA :")}, {23, s("  Nose :")}, {24, s("  Lips :")}, {25, s("  Spine :")},
                     {26, s("  4-Chamber view of the Heart :")}, {27, s("  TC")}, {28, s("  TC/AC :")},
                     {29, s(" Diagphragm:")}, {30, s(" Gastric Bubble:")}, {31, s(" R Kidney:")}, {32, s(" L Kidney:")}},
              30, 2400, 2040, 60);
    addColumn(d, 1, {{33, s(" Urinary Bladder:")}, {34, s(" Humerus:")}, {35, s(" Iliac Bone:")}, {36, s(" Radius:")},
                     {37, s(" Tibia:")}, {38, s(" Ulna:")}, {39, s(" Fibula:")}, {40, s(" Fingers:")}, {41, s(" Toes:")},
                     {42, s(" Genitalia:")}, {43, s(" Cord Vessels:")}},
              4620, 1800, 2640, 60);
    // Below the eleven 330-twip rows of the page 1 columns: 60 + 3630 + 60 = 3750. The heading
    // sits at 3750, and the two-row columns start one row lower, at 4080.
    const int survey = 60 + 11 * 330 + 60;
    d.headings = {{s(" FETAL SURVEY :"), 1, {30, survey, 9060, 315}}};
    addColumn(d, 1, {{44, s(" AOG(WKS):")}, {46, s(" EFW :")}}, 30, 2400, 2040, survey + 330);
    addColumn(d, 1, {{45, s("  AOF(DAYS):")}, {47, s(" GRAMS :")}}, 4620, 1800, 2640, survey + 330);
    d.editors = {{QStringLiteral("rtfDiagnosis"), 2, EditorKind::RichEditor}};
    d.store = obstetricStore();
    d.store.check = QStringLiteral("RADIOLOGY..spOBo_CheckIfWithResult");  // its own check, by name
    d.storeValue1 = FirstValue::DepartmentNumber;
    d.fileNumValue1 = FirstValue::MammographyOrSection;
    d.presetRadiologist = true;
    d.requestNumber = RequestNumberRoute::KeptInWindow;
    d.admittingDiagnosis = true;
    // No save buttons are listed to be re-enabled.
    d.reenableOnNo = 0;
    d.printReport = QStringLiteral("RadioResultWomens_OB.rpt");
    d.printVerifyReport = QStringLiteral("RadioResultWomens_OB.rpt");
    d.previousButton = QStringLiteral("cmdPrevious");
    d.previousCaption = QStringLiteral("p&revious Result");
    d.apostropheToBacktick = false;
    // Box 1 (AOG by LMP) comes after the left column's 0 and 2 to 11.
    d.tabOrder = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1};
    for (int i = 12; i <= 44; ++i) d.tabOrder.push_back(i);
    // Ends with 47, 45, 46. The list covers all 48 boxes, 0 to 47, once each.
    d.tabOrder.insert(d.tabOrder.end(), {47, 45, 46});
    return d;
}

frmFetalAnomalies::frmFetalAnomalies(QWidget* parent) : ResultSheet(description(), parent) {}
