/*
 * Builds the description of the biophysical profile sheet, and the constructor hands it to
 * ResultSheet. The boxes vector is sized first so that put can store each box at its own index.
 * The fetal survey and biometry helper places most boxes, labelled adds the four dating and weight
 * boxes, and addColumn adds the four profile observations under their heading. The tab order,
 * jumps and keepEnter lists then refer to those box indexes, 0 to 31.
 */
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
    // Every index given to put or to the helpers must be below 32, because put writes into this
    // vector by the box's own index.
    d.boxes.resize(32);
    const auto put = [&d](BoxField b) { d.boxes[size_t(b.index)] = std::move(b); };
    // The OFD row alone has its value in box 31 and its weeks in box 30.
    addFetalSurveyAndBiometry(d, {23, 24, 25, {11, 15}, {12, 16}, {13, 17}, {14, 18}, {31, 30}});
    put(labelled(19, s(" Ave. Sonar Age"), 0, 6150, 2490, 3135, 4320, 1755));
    put(labelled(20, s(" Est. Fetal Weight"), 0, 6150, 2820, 3135, 4320, 1755));
    put(labelled(21, s(" Average EDD"), 0, 5610, 3150, 1350, 4320, 1260));
    put(labelled(22, s(" DFE"), 0, 7650, 3150, 1635, 6990, 630));
    d.headings.push_back({s("  BIOPHYSICAL PROFILE"), 1, {30, 60, 9255, 315}});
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
    // Names each of the 32 boxes once. Each biometry measure is followed by its weeks box, so 11
    // comes before 15, 12 before 16, 13 before 17 and 14 before 18.
    d.tabOrder = {23, 24, 25, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 12, 16, 13, 17, 14, 18, 19, 20, 21, 22,
                  26, 27, 28, 29, 30, 31};
    // Enter in the average sonar age goes on to the estimated weight, with its own page in front.
    d.jumps = {{19, 20}};
    d.keepEnter = {22, 25, 26, 27};
    return d;
}

// The description is rebuilt for each window from the static function, so no state is shared
// between open sheets.
frmBiophysical::frmBiophysical(QWidget* parent) : ResultSheet(description(), parent) {}
