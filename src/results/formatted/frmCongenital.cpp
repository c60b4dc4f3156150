/*
 * Builds the description of the congenital anomaly scan sheet, and the constructor passes it to
 * ResultSheet. After the survey and biometry helper and three labelled dating boxes, two addColumn
 * calls lay the fetal anatomy survey on page 1 in a left and a right column. The store is the
 * obstetric one with only its reload procedure replaced.
 */
#include "frmCongenital.h"

using namespace results;

SheetDescription frmCongenital::description() {
    SheetDescription d;
    d.className = QStringLiteral("frmCongenital");
    d.formType = QStringLiteral("3");
    d.title = QStringLiteral("CONGENITAL ANOMALY SCAN");
    d.widthTwips = 9570;
    d.heightTwips = 7875;
    d.pages = {QStringLiteral("Part &1"), QStringLiteral("F. Ana. Survey"), QStringLiteral("&Others"), QStringLiteral("&Diagnosis")};
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    // 46 boxes, indexes 0 to 45.
    d.boxes.resize(46);
    const auto put = [&d](BoxField b) { d.boxes[size_t(b.index)] = std::move(b); };
    addFetalSurveyAndBiometry(d, {30, 31, 32, {11, 33}, {12, 34}, {13, 35}, {14, 36}, {37, 38}});
    put(labelled(15, s(" Ave. Sonar Age"), 0, 6150, 2490, 3135, 4320, 1755));
    put(labelled(16, s(" Est. Fetal Weight"), 0, 6150, 2820, 3135, 4320, 1755));
    put(labelled(17, s(" Exp. Date of Del."), 0, 6150, 3150, 3135, 4320, 1755));
    // The fetal anatomy survey.
    addColumn(d, 1, {{18, s("  Head")}, {19, s("  Lateral ventricles")}, {20, s("  cisterna magna")},
                     {21, s("  transverse cereb.")}, {22, s("  Face")}, {23, s("  4-Chamber Heart")},
                     {24, s("  Cardiac Axis")}, {25, s("  R. V. Outflow")}, {26, s("  L. V. Outflow")}, {27, s("  Diaphragm")}},
              30, 2100, 2340, 60);
    // Its indexes jump from 29 to 39 because the survey and biometry helper already holds 30 to
    // 38. The column starts at left 4620, beside the first column at 30.
    addColumn(d, 1, {{28, s("  Stomach")}, {29, s("  Liver")}, {39, s("  Cord Insertion")}, {40, s("  3-Vessel Cord")},
                     {41, s("  Spine")}, {42, s("  Kidneys")}, {43, s("  Urinary Bladder")}, {44, s("  Upper Extremities")},
                     {45, s("  Lower Extremities")}},
              4620, 2100, 2340, 60);
    d.editors = {{QStringLiteral("rtfOthers"), 2, EditorKind::RichEditor}, {QStringLiteral("rtfDiagnosis"), 3, EditorKind::RichEditor}};
    d.remarksEditor = QStringLiteral("rtfOthers");
    d.store = obstetricStore();
    // Only reload is replaced. The save and the check stay those of obstetricStore.
    d.store.reload = QStringLiteral("RADIOLOGY..spOB_GetResultWomen_ob");  // its own spelling
    d.storeValue1 = FirstValue::DepartmentNumber;
    d.fileNumValue1 = FirstValue::MammographyOrSection;
    d.presetRadiologist = true;
    d.requestNumber = RequestNumberRoute::KeptInWindow;
    d.reenableOnNo = AllSaveButtons;
    d.printReport = QStringLiteral("CongenitalAnomaly.rpt");
    d.printVerifyReport = QStringLiteral("RadioResultWomens_OB.rpt");
    // The first 18 entries cover boxes 0 to 17 in a fixed order.
    d.tabOrder = {6, 7, 5, 0, 1, 2, 3, 4, 11, 9, 8, 10, 15, 14, 13, 12, 17, 16};
    // Appends 18 to 45 in index order, so the helper's boxes 30 to 38 fall in among the anatomy
    // boxes 29 and 39.
    for (int i = 18; i <= 45; ++i) d.tabOrder.push_back(i);
    d.jumps = {{22, 23}};
    // 45 is the last box in the tab order.
    d.keepEnter = {45};
    return d;
}

frmCongenital::frmCongenital(QWidget* parent) : ResultSheet(description(), parent) {}
