// A walk-in registered at the section is a patient of the hospital like any other: registered
// through the walk-in entry (she knows only her age), charged through the cash patients' road, she
// is then found with her name by every window that looks a patient up: the patient lookup, the
// request lists, the charge-slip cancellation and a result sheet.
#include "cash/frmCancelChargeSlip.h"
#include "cash/frmCashPatient.h"
#include "cash/frmCashTrans.h"
#include "cash/frmWalkIn.h"
#include "common/Globals.h"
#include "lookups/clsPatientInfo.h"
#include "lookups/clsRequestSearch.h"
#include "requests/EntryDriving.h"
#include "results/formatted/frmObstetrics.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "vb/FlexGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using requests_test::Typist;
using support::find;
using support::typeInto;

namespace {

// In the request pick list: searches by last name as typed, then picks the row of that request.
std::function<void(QWidget*)> pickHerRequest(const QString& lastName, const QString& requestNum, QStringList* names) {
    return [=](QWidget* list) {
        ASSERT_EQ(list->objectName(), "frmSearchRequest");
        auto* search = find<QLineEdit>(list, QStringLiteral("txtSearch"));
        search->setFocus();
        QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(search, lastName);
        QTest::keyClick(search, Qt::Key_Return);
        auto* g = find<vb::FlexGrid>(list, QStringLiteral("grdTable"));
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == requestNum) {
                *names << g->TextMatrix(r, 4) + QStringLiteral(", ") + g->TextMatrix(r, 5) + QLatin1Char(' ') + g->TextMatrix(r, 6);
                g->setRow(r);
                find<QPushButton>(list, QStringLiteral("cmdSelect"))->click();
                return;
            }
        FAIL() << "her request " << requestNum.toStdString() << " is not listed under " << lastName.toStdString();
    };
}

}  // namespace

TEST(WalkInEverywhere, AWalkInRegisteredAndChargedHereIsFoundByNameEverywhere) {
    support::Session s{{}, hospital::Data::Demo};
    support::ScriptedDialogs dlg;

    // Registered through the window: the names and her age, no birth date, as she gives them.
    frmWalkIn entry;
    entry.show();
    typeInto(entry.txtSname, QStringLiteral("magbanua"));
    typeInto(entry.txtFname, QStringLiteral("rosario"));
    typeInto(entry.txtMname, QStringLiteral("lim"));
    typeInto(entry.txtAge, QStringLiteral("31"));
    entry.optSex[1]->setChecked(true);
    entry.cmdSave->click();
    EXPECT_TRUE(dlg.messages().empty()) << dlg.lastMessage().toStdString();  // nothing to ask
    ASSERT_TRUE(entry.NewEntry());
    const QString number = entry.WalkInNumber();
    ASSERT_FALSE(number.isEmpty());

    // Charged through the cash patients' road: the walk-in search, then the cash request entry.
    frmCashPatient selection;
    dlg.onModal([](QWidget* outPatients) { outPatients->close(); });
    selection.show();
    QLineEdit* searchBy = selection.cboSearchBy->lineEdit();
    searchBy->setFocus();
    QTest::keyClick(searchBy, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(searchBy, QStringLiteral("Walk In"));
    typeInto(selection.txtName, QStringLiteral("MAGBANUA"));
    QTest::keyClick(selection.txtName, Qt::Key_Return);
    ASSERT_EQ(selection.grdOutPatient->Rows(), 2);
    ASSERT_EQ(selection.grdOutPatient->TextMatrix(1, 1), number);
    const QString slip = QStringLiteral("C%1W").arg(s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")));
    dlg.onModal([&](QWidget* window) {
        auto& w = *static_cast<frmCashTrans*>(window);
        EXPECT_EQ(w.txtSname->text(), "MAGBANUA");
        EXPECT_EQ(w.txtAge->text(), "31");
        typeInto(w.txtDoctorID, QStringLiteral("D0214"));
        ASSERT_TRUE(w.txtDoctorID_Validate());
        w.lines().EnterCell();
        Typist{w}.typeLine(QStringLiteral("WC"), QStringLiteral("WC004"), QStringLiteral("1"));
        dlg.answer(vb::vbOK, "Requests have been saved.");
        w.cmdSave->click();
        EXPECT_EQ(dlg.lastMessage(), "Requests have been saved.");
    });
    selection.cmdDisplay->click();
    const QString requestNum =
        s.scalar(QStringLiteral("select RequestNum from RADIOLOGY..tbKRAVRequest where HospNum = ? and RefNum = ?"), {number, slip});
    ASSERT_FALSE(requestNum.isEmpty());

    // The patient lookup.
    clsPatientInfo patient(SQLConnection());
    ASSERT_TRUE(patient.Search(number));
    EXPECT_EQ(patient.LastName(), "MAGBANUA");
    EXPECT_EQ(patient.FirstName(), "ROSARIO");
    EXPECT_EQ(patient.MiddleName(), "LIM");
    EXPECT_EQ(patient.Sex(), "F");
    EXPECT_EQ(patient.Age(), "31");

    // The request list of result entry, searched by her last name.
    QStringList listed;
    clsRequestSearch requests(SQLConnection());
    requests.setRevenueID(::session().DeptRevenueID);
    dlg.onModal(pickHerRequest(QStringLiteral("magbanua"), requestNum, &listed));
    ASSERT_TRUE(requests.Validate(QStringLiteral("MAGBANUA")));
    EXPECT_EQ(requests.RequestNum(), requestNum);
    EXPECT_EQ(requests.HospNum(), number);

    // The charge-slip cancellation: its request list, then the window with her names; closed by Esc.
    bool cancellationShown = false;
    dlg.onModal(pickHerRequest(QStringLiteral("magbanua"), requestNum, &listed));
    dlg.onModal([&](QWidget* window) {
        cancellationShown = true;
        auto& w = *static_cast<frmCancelChargeSlip*>(window);
        EXPECT_EQ(w.txtSname->text(), "MAGBANUA");
        EXPECT_EQ(w.txtFname->text(), "ROSARIO");
        EXPECT_EQ(w.txtMname->text(), "LIM");
        EXPECT_EQ(w.txtCSlip->text(), slip);
        EXPECT_EQ(w.grdExams->TextMatrix(1, 2), "WC004");
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    });
    CancelChargeSlip(nullptr);
    EXPECT_TRUE(cancellationShown);
    EXPECT_EQ(listed, (QStringList{"MAGBANUA, ROSARIO LIM", "MAGBANUA, ROSARIO LIM"}));

    // A result sheet opened on her request.
    frmObstetrics sheet;
    sheet.setResultRequestNum(requestNum);
    sheet.show();
    EXPECT_EQ(sheet.txtSname->text(), "MAGBANUA");
    EXPECT_EQ(sheet.txtFname->text(), "ROSARIO");
    // The cancellation window was left by Esc: her request stands.
    EXPECT_EQ(s.scalar(QStringLiteral("select Status from RADIOLOGY..tbKRAVRequest where RequestNum = ?"), {requestNum}), "W");
}
