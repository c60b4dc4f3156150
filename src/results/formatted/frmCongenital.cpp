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
    const FieldKind afi = FieldKind::Numeric;
    d.boxes.resize(46);
    const auto put = [&d](BoxField b) { d.boxes[size_t(b.index)] = std::move(b); };
    // Fetal survey down the left, with the two-by-two amniotic fluid block.
    const char* const survey[] = {"  Presentation ", "  No. of Fetuses ", "  FHB ", "  Amn. Fluid Index ", "  Fetal Sex",
                                  "  Placenta Grade", "  Placenta Position"};
    for (int i = 0; i < 7; ++i) put(labelled(i, s(survey[i]), 0, 1920, 480 + 330 * i, 2370, 30, 1875));
    put(labelled(7, s("  TOTAL AFI"), 0, 1920, 2790, 1140, 30, 1875, afi));
    put(labelled(8, QString(), 0, 3090, 2790, 1185, 0, 0, afi));
    put(labelled(9, QString(), 0, 1920, 3120, 1140, 0, 0, afi));
    put(labelled(10, QString(), 0, 3090, 3120, 1185, 0, 0, afi));
    // Dating across the top of the right-hand block, then the biometry with each measure's weeks.
    put(labelled(30, s("  LMP"), 0, 5070, 150, 765, 4320, 750));
    put(labelled(31, s("  G/P"), 0, 6540, 150, 795, 5850, 690));
    put(labelled(32, s("  AOG"), 0, 8130, 150, 1125, 7350, 780));
    const std::tuple<int, const char*, int> biometry[] = {{11, "  BPD", 33}, {12, "  HC", 34}, {13, "  AC", 35},
                                                          {14, "  FL", 36}, {37, "  OFD", 38}};
    int top = 810;
    for (const auto& [measure, caption, weeks] : biometry) {
        put(labelled(measure, s(caption), 0, 5190, top, 1635, 4320, 855));
        put(labelled(weeks, s(" Weeks"), 0, 7770, top, 1515, 6840, 915));
        d.boxes[size_t(weeks)].printCaption = QString(s(caption)).trimmed() + QStringLiteral(" Weeks");
        top += 330;
    }
    put(labelled(15, s(" Ave. Sonar Age"), 0, 6150, 2490, 3135, 4320, 1755));
    put(labelled(16, s(" Est. Fetal Weight"), 0, 6150, 2820, 3135, 4320, 1755));
    put(labelled(17, s(" Exp. Date of Del."), 0, 6150, 3150, 3135, 4320, 1755));
    d.headings = {{s(" FETAL SURVEY"), 0, {30, 150, 4260, 315}}, {s("  FETAL BIOMETRY "), 0, {4320, 480, 4950, 315}}};
    // The fetal anatomy survey.
    addColumn(d, 1, {{18, s("  Head")}, {19, s("  Lateral ventricles")}, {20, s("  cisterna magna")},
                     {21, s("  transverse cereb.")}, {22, s("  Face")}, {23, s("  4-Chamber Heart")},
                     {24, s("  Cardiac Axis")}, {25, s("  R. V. Outflow")}, {26, s("  L. V. Outflow")}, {27, s("  Diaphragm")}},
              30, 2100, 2340, 60);
    addColumn(d, 1, {{28, s("  Stomach")}, {29, s("  Liver")}, {39, s("  Cord Insertion")}, {40, s("  3-Vessel Cord")},
                     {41, s("  Spine")}, {42, s("  Kidneys")}, {43, s("  Urinary Bladder")}, {44, s("  Upper Extremities")},
                     {45, s("  Lower Extremities")}},
              4620, 2100, 2340, 60);
    d.editors = {{QStringLiteral("rtfOthers"), 2, EditorKind::RichEditor}, {QStringLiteral("rtfDiagnosis"), 3, EditorKind::RichEditor}};
    d.remarksEditor = QStringLiteral("rtfOthers");
    d.store = obstetricStore();
    d.store.reload = QStringLiteral("RADIOLOGY..spOB_GetResultWomen_ob");  // its own spelling
    d.storeValue1 = FirstValue::DepartmentNumber;
    d.fileNumValue1 = FirstValue::MammographyOrSection;
    d.presetRadiologist = true;
    d.requestNumber = RequestNumberRoute::KeptInWindow;
    d.reenableOnNo = AllSaveButtons;
    d.printReport = QStringLiteral("CongenitalAnomaly.rpt");
    d.printVerifyReport = QStringLiteral("RadioResultWomens_OB.rpt");
    d.tabOrder = {6, 7, 5, 0, 1, 2, 3, 4, 11, 9, 8, 10, 15, 14, 13, 12, 17, 16};
    for (int i = 18; i <= 45; ++i) d.tabOrder.push_back(i);
    d.jumps = {{22, 23}};
    d.keepEnter = {45};
    nameAfiQuadrants(d, 7);
    return d;
}

frmCongenital::frmCongenital(QWidget* parent) : ResultSheet(description(), parent) {}
