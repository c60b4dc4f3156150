#include "frmBiophysical.h"

using namespace results;

SheetDescription frmBiophysical::description() {
    SheetDescription d;
    d.className = QStringLiteral("frmBiophysical");
    d.formType = QStringLiteral("4");
    d.title = QStringLiteral("BIOPHYSICAL PROFILE");
    d.widthTwips = 9525;
    d.heightTwips = 8085;
    d.movesOnLoad = true;
    d.loadLeft = 2300;
    d.loadTop = 1200;
    d.pages = {QStringLiteral("Part &1"), QStringLiteral("&Others"), QStringLiteral("&Final Impression")};
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    const FieldKind afi = FieldKind::Numeric;
    d.boxes.resize(32);
    const auto put = [&d](BoxField b) { d.boxes[size_t(b.index)] = std::move(b); };
    const char* const survey[] = {"  Presentation ", "  No. of Fetuses ", "  FHB ", "  Amn. Fluid Index ", "  Fetal Sex",
                                  "  Placenta Grade", "  Placenta Position"};
    for (int i = 0; i < 7; ++i) put(labelled(i, s(survey[i]), 0, 1920, 480 + 330 * i, 2370, 30, 1875));
    put(labelled(7, s("  TOTAL AFI"), 0, 1920, 2790, 1140, 30, 1875, afi));
    put(labelled(8, QString(), 0, 3090, 2790, 1185, 0, 0, afi));
    put(labelled(9, QString(), 0, 1920, 3120, 1140, 0, 0, afi));
    put(labelled(10, QString(), 0, 3090, 3120, 1185, 0, 0, afi));
    put(labelled(23, s("  LMP"), 0, 5070, 150, 765, 4320, 750));
    put(labelled(24, s("  G/P"), 0, 6540, 150, 795, 5850, 690));
    put(labelled(25, s("  AOG"), 0, 8130, 150, 1125, 7350, 780));
    // The OFD row alone has its value in box 31 and its weeks in box 30.
    const std::tuple<int, const char*, int> biometry[] = {{11, "  BPD", 15}, {12, "  HC", 16}, {13, "  AC", 17},
                                                          {14, "  FL", 18}, {31, "  OFD", 30}};
    int top = 810;
    for (const auto& [measure, caption, weeks] : biometry) {
        put(labelled(measure, s(caption), 0, 5190, top, 1635, 4320, 855));
        put(labelled(weeks, s(" Weeks"), 0, 7770, top, 1515, 6840, 915));
        d.boxes[size_t(weeks)].printCaption = QString(s(caption)).trimmed() + QStringLiteral(" Weeks");
        top += 330;
    }
    put(labelled(19, s(" Ave. Sonar Age"), 0, 6150, 2490, 3135, 4320, 1755));
    put(labelled(20, s(" Est. Fetal Weight"), 0, 6150, 2820, 3135, 4320, 1755));
    put(labelled(21, s(" Average EDD"), 0, 5610, 3150, 1350, 4320, 1260));
    put(labelled(22, s(" DFE"), 0, 7650, 3150, 1635, 6990, 630));
    d.headings = {{s(" FETAL SURVEY"), 0, {30, 150, 4260, 315}},
                  {s("  FETAL BIOMETRY "), 0, {4320, 480, 4950, 315}},
                  {s("  BIOPHYSICAL PROFILE"), 1, {30, 60, 9255, 315}}};
    addColumn(d, 1, {{26, s("  Fetal Breathing")}, {27, s("  Fetal Movement")}, {28, s("  Fetal Tone")}, {29, s("  AFI")}},
              30, 2100, 7125, 390);
    d.editors = {{QStringLiteral("txtOthers"), 1, EditorKind::RichEditor, 8730},
                 {QStringLiteral("rtfDiagnosis"), 2, EditorKind::RichEditor}};
    d.remarksEditor = QStringLiteral("txtOthers");
    d.store = obstetricStore();
    d.storeValue1 = FirstValue::DepartmentNumber;
    d.fileNumValue1 = FirstValue::MammographyOrSection;
    d.presetRadiologist = false;
    d.requestNumber = RequestNumberRoute::KeptInWindow;
    // An in-patient's admitting diagnosis starts the impression, as on the other sheets.
    d.admittingDiagnosis = true;
    d.closeAfterSave = true;
    d.reenableOnNo = AllSaveButtons;
    d.printReport = QStringLiteral("RadioResultBiophysical.rpt");
    d.printVerifyReport = QStringLiteral("RadioResultWomens.rpt");
    d.tabOrder = {23, 24, 25, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 12, 16, 13, 17, 14, 18, 19, 20, 21, 22,
                  26, 27, 28, 29, 30, 31};
    // Enter in the average sonar age goes on to the estimated weight, with its own page in front.
    d.jumps = {{19, 20}};
    d.keepEnter = {22, 25, 26, 27};
    nameAfiQuadrants(d, 7);
    return d;
}

frmBiophysical::frmBiophysical(QWidget* parent) : ResultSheet(description(), parent) {}
