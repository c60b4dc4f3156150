/*
 * The inpatient census dialog: two radio buttons laid out by LayOutOptions with no frame label.
 * The first is checked on load. View prints the alphabetical or the by-station template, depending
 * on which button is checked.
 */
#include "reports/frmCensus.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "reports/ReportDialogLayout.h"

#include <QPushButton>
#include <QRadioButton>

frmCensus::frmCensus(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmCensus"));
    setWindowTitle(QStringLiteral("Inpatient Census"));
    optCensus[0] = new QRadioButton(QStringLiteral("All patients arranged alphabetically"), this);
    optCensus[1] = new QRadioButton(QStringLiteral("All patients grouped by station"), this);
    // The buttons get the names "optCensus0" and "optCensus1".
    for (int i = 0; i < 2; ++i) optCensus[size_t(i)]->setObjectName(QStringLiteral("optCensus%1").arg(i));
    const reports::DialogButtons buttons = reports::LayOutOptions(this, QStringLiteral("Inpatient Census     "), QString(),
                                                          {optCensus[0], optCensus[1]});
    cmdView = buttons.first;
    cmdClose = buttons.second;
    connectGuarded(cmdView, &QPushButton::clicked, &frmCensus::ViewCensus);
}

void frmCensus::Form_Load() { optCensus[0]->setChecked(true); }

void frmCensus::ViewCensus() {
    NamedReport print;
    // Only a checked first button picks CensusAll. Every other state, including neither checked,
    // picks CensusStation.
    print.ReportFile = optCensus[0]->isChecked() ? QStringLiteral("CensusAll.rpt") : QStringLiteral("CensusStation.rpt");
    print.WindowCaption = QStringLiteral("Census Report");
    print.FindBox = true;
    ModFunc(SQLConnection()).PrintReport(print);
}
