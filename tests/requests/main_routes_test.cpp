// The main window's roads into the request entry.
#include "EntryFixtures.h"

#include "requests/frmInPatient.h"
#include "requests/frmOutPatient.h"
#include "shell/frmMain.h"
#include "support/ScriptedDialogs.h"

#include <QLabel>
#include <QToolButton>

using requests_test::pickRow;

namespace {

// The main window shown to a logged-in user.
class MainWindowRoutes : public requests_test::SessionTest {
protected:
    // The window is shown before each test so that its buttons can be clicked and so that the
    // isVisible checks on its panels mean something.
    void SetUp() override { w.show(); }
    // Each test gets a fresh main window, built with the fixture and destroyed after it.
    frmMain w;
};

}  // namespace

// Modal handlers run in the order they are registered: the first modal is the patient search list,
// and the second is the entry window it leads to.
TEST_F(MainWindowRoutes, ChargePatientEntryPicksTheOutPatientAndOpensTheEntry) {
    QString opened, opd;
    dlg.onModal([](QWidget* list) { pickRow(list, QStringLiteral("OPD2410-0454")); });
    dlg.onModal([&](QWidget* entry) {
        opened = entry->objectName();
        // The qobject_cast leaves opd empty if some other window opens, so the check fails instead
        // of crashing.
        if (auto* out = qobject_cast<frmOutPatient*>(entry)) opd = out->txtOPDNo->text();
    });
    support::find<QToolButton>(&w, QStringLiteral("btnOutRequest"))->click();
    // After this click returns, the entry has already closed, because the handlers ran inside its
    // modal loop.
    support::find<QPushButton>(&w, QStringLiteral("cmdCharge"))->click();
    EXPECT_EQ(opened, "frmOutPatient");
    EXPECT_EQ(opd, "OPD2410-0454");
    // The type panel is expected hidden and the main menu usable again once the entry closes.
    EXPECT_FALSE(support::find<QWidget>(&w, QStringLiteral("pctOutType"))->isVisible());
    EXPECT_TRUE(support::find<QWidget>(&w, QStringLiteral("pctMainMenu"))->isEnabled());
}

TEST_F(MainWindowRoutes, InPatientRequestOpensAnEmptyEntry) {
    QString opened, lastName;
    dlg.onModal([&](QWidget* entry) {
        opened = entry->objectName();
        if (auto* in = qobject_cast<frmInPatient*>(entry)) lastName = in->txtSname->text();
    });
    support::find<QToolButton>(&w, QStringLiteral("btnInRequest"))->click();
    EXPECT_EQ(opened, "frmInPatient");
    // No patient has been picked, so the in-patient entry opens with its last-name box empty.
    EXPECT_EQ(lastName, "");
}

// The whole save runs inside the handler, because the entry is modal and the button click below
// returns only after it closes.
TEST_F(MainWindowRoutes, ASavedSlipRefreshesTheNextNumberOnTheMainWindow) {
    dlg.onModal([&](QWidget* entry) {
        // This assumes the modal is the in-patient entry.
        auto* in = static_cast<frmInPatient*>(entry);
        in->txtHospNo->setText(QStringLiteral("000104512"));
        in->txtAdmNo->setText(QStringLiteral("2410115"));
        in->grdTable->setTextMatrix(1, charges::colDepartment, QStringLiteral("WC"));
        in->grdTable->setTextMatrix(1, charges::colCode, QStringLiteral("WC004"));
        in->grdTable->setTextMatrix(1, charges::colExam, QStringLiteral("FIRST TRIMESTER ULTRASOUND"));
        in->grdTable->setTextMatrix(1, charges::colPrice, QStringLiteral("1300.00"));
        in->grdTable->setTextMatrix(1, charges::colQuantity, QStringLiteral("1"));
        in->grdTable->setTextMatrix(1, charges::colAmount, QStringLiteral("1300.00"));
        // The answer is queued before the click, because the save's message is itself modal.
        dlg.answer(vb::vbOK);
        in->cmdSave->click();
        EXPECT_FALSE(in->isVisible());
    });
    support::find<QToolButton>(&w, QStringLiteral("btnInRequest"))->click();
    EXPECT_EQ(dlg.lastMessage(), "Saving completed...");
    // The label is read after the entry has closed, so it shows the number left after the save.
    EXPECT_EQ(support::find<QLabel>(&w, QStringLiteral("lblChargeslip"))->text(), "1222");
}
