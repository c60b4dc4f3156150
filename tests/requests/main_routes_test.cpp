// The main window's roads into the request entry.
#include "EntryDriving.h"
#include "Session.h"

#include "requests/frmInPatient.h"
#include "requests/frmOutPatient.h"
#include "shell/frmMain.h"
#include "support/ScriptedDialogs.h"

#include <QLabel>
#include <QToolButton>

using requests_test::pickRow;
using requests_test::Session;

TEST(MainWindowRoutes, ChargePatientEntryPicksTheOutPatientAndOpensTheEntry) {
    Session s;
    support::ScriptedDialogs dlg;
    frmMain w;
    w.show();
    QString opened, opd;
    dlg.onModal([](QWidget* list) { pickRow(list, QStringLiteral("OPD2410-0454")); });
    dlg.onModal([&](QWidget* entry) {
        opened = entry->objectName();
        if (auto* out = qobject_cast<frmOutPatient*>(entry)) opd = out->txtOPDNo->text();
    });
    support::find<QToolButton>(&w, QStringLiteral("btnOutRequest"))->click();
    support::find<QPushButton>(&w, QStringLiteral("cmdCharge"))->click();
    EXPECT_EQ(opened, "frmOutPatient");
    EXPECT_EQ(opd, "OPD2410-0454");
    EXPECT_FALSE(support::find<QWidget>(&w, QStringLiteral("pctOutType"))->isVisible());
    EXPECT_TRUE(support::find<QWidget>(&w, QStringLiteral("pctMainMenu"))->isEnabled());
}

TEST(MainWindowRoutes, InPatientRequestOpensAnEmptyEntry) {
    Session s;
    support::ScriptedDialogs dlg;
    frmMain w;
    w.show();
    QString opened, lastName;
    dlg.onModal([&](QWidget* entry) {
        opened = entry->objectName();
        if (auto* in = qobject_cast<frmInPatient*>(entry)) lastName = in->txtSname->text();
    });
    support::find<QToolButton>(&w, QStringLiteral("btnInRequest"))->click();
    EXPECT_EQ(opened, "frmInPatient");
    EXPECT_EQ(lastName, "");
}

TEST(MainWindowRoutes, ASavedSlipRefreshesTheNextNumberOnTheMainWindow) {
    Session s;
    support::ScriptedDialogs dlg;
    frmMain w;
    w.show();
    dlg.onModal([&](QWidget* entry) {
        auto* in = static_cast<frmInPatient*>(entry);
        in->txtHospNo->setText(QStringLiteral("000104512"));
        in->txtAdmNo->setText(QStringLiteral("2410115"));
        in->grdTable->setTextMatrix(1, requests::colDepartment, QStringLiteral("WC"));
        in->grdTable->setTextMatrix(1, requests::colCode, QStringLiteral("WC004"));
        in->grdTable->setTextMatrix(1, requests::colExam, QStringLiteral("FIRST TRIMESTER ULTRASOUND"));
        in->grdTable->setTextMatrix(1, requests::colQuantity, QStringLiteral("1"));
        in->grdTable->setTextMatrix(1, requests::colAmount, QStringLiteral("1300.00"));
        dlg.answer(vb::vbOK);
        in->cmdSave->click();
        EXPECT_FALSE(in->isVisible());
    });
    support::find<QToolButton>(&w, QStringLiteral("btnInRequest"))->click();
    EXPECT_EQ(dlg.lastMessage(), "Saving completed...");
    EXPECT_EQ(support::find<QLabel>(&w, QStringLiteral("lblChargeslip"))->text(), "1222");
}
