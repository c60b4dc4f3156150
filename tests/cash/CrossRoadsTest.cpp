// Roads that cross windows built apart: a walk-in registered at the section and charged through
// the cash patient selection and the cash request entry; the assessments, paid at the cashier's,
// reaching the cash list.
#include "assessment/Assessments.h"
#include "cash/CashRequests.h"
#include "cash/WalkInPatients.h"
#include "cash/frmCashList.h"
#include "cash/frmCashPatient.h"
#include "cash/frmCashTrans.h"
#include "db/Connection.h"
#include "db/Statement.h"
#include "requests/EntryDriving.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "vb/FlexGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using charges::colAmount;
using requests_test::Typist;

namespace {

class CrossRoads : public ::testing::Test {
protected:
    QString slipCounter() { return s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")); }

    support::Session s{{}, hospital::Data::Demo};
    support::ScriptedDialogs dlg;
};

// One cash list row: number, patient name, code, description, amount.
struct ListRow {
    QString number, name, code, description, amount;
    bool operator==(const ListRow&) const = default;
};
std::ostream& operator<<(std::ostream& os, const ListRow& r) {
    return os << '{' << r.number.toStdString() << ", " << r.name.toStdString() << ", " << r.code.toStdString() << ", "
              << r.description.toStdString() << ", " << r.amount.toStdString() << '}';
}

// The cash list's rows of a patient name, as the window shows them.
std::vector<ListRow> listedFor(const QString& name) {
    frmCashList list;
    list.show();
    vb::FlexGrid* g = list.grid();
    std::vector<ListRow> rows;
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 2) == name)
            rows.push_back({g->TextMatrix(r, 1), g->TextMatrix(r, 2), g->TextMatrix(r, 3), g->TextMatrix(r, 4),
                            QString::number(g->TextMatrix(r, 5).toDouble(), 'f', 2)});
    return rows;
}

}  // namespace

// A walk-in registered at the section is found by the cash patient selection's walk-in search,
// charged an examination in the cash request entry, and saved under a new charge-slip number with
// her walk-in number.
TEST_F(CrossRoads, AWalkInRegisteredAndCharged) {
    cash::WalkInRecord r;
    r.LastName = QStringLiteral("MAGBANUA");
    r.FirstName = QStringLiteral("ROSARIO");
    r.MiddleName = QStringLiteral("LIM");
    r.BirthDate = QStringLiteral("07/21/1993");
    r.Sex = QStringLiteral("F");
    r.CivilStatusId = QStringLiteral("1");
    r.Address1 = QStringLiteral("3 ACACIA ST.");
    r.Address2 = QStringLiteral("BAYBAY");
    const QString number = cash::WalkInPatients(s.conn()).Register(r);
    ASSERT_FALSE(number.isEmpty());

    frmCashPatient selection;
    dlg.onModal([](QWidget* outPatients) { outPatients->close(); });
    selection.show();
    selection.cboSearchBy->setEditText(QStringLiteral("Walk In"));
    selection.txtName->setText(QStringLiteral("MAGBANUA"));
    selection.cmdSearch->click();
    ASSERT_EQ(selection.grdOutPatient->Rows(), 2);
    EXPECT_EQ(selection.grdOutPatient->TextMatrix(1, 1), number);

    const QString slip = slipCounter();
    bool entered = false;
    QString patientNumber;
    dlg.onModal([&](QWidget* window) {
        entered = true;
        auto& w = *static_cast<frmCashTrans*>(window);
        patientNumber = w.txtOPDNo->text();
        EXPECT_EQ(w.txtHospNo->text(), number);
        EXPECT_EQ(w.txtSname->text(), "MAGBANUA");
        EXPECT_EQ(w.txtBirth->text(), "07/21/1993");
        EXPECT_EQ(w.txtRoomNo->text(), "OPD");
        EXPECT_TRUE(w.txtORNo->text().isEmpty());
        // A walk-in comes with no requesting doctor: the user gives one.
        w.txtDoctorID->setText(QStringLiteral("D0214"));
        ASSERT_TRUE(w.txtDoctorID_Validate());
        EXPECT_EQ(w.txtDoctor->text(), "DR. ILUSTRE,MARISSA DELA PAZ");
        w.lines().EnterCell();
        Typist t{w};
        t.typeLine(QStringLiteral("WC"), QStringLiteral("WC004"), QStringLiteral("2"));
        EXPECT_EQ(t.cell(1, colAmount), "2600.00");  // the first rate
        dlg.answer(vb::vbOK);
        w.cmdSave->click();
        EXPECT_EQ(dlg.lastMessage(), "Requests have been saved.");
        EXPECT_FALSE(w.isVisible());
    });
    selection.cmdDisplay->click();
    ASSERT_TRUE(entered);
    EXPECT_FALSE(selection.isVisible());

    db::Recordset rows = s.query(QStringLiteral("select RefNum, IDNum, ExamID, Quantity, Price, Amount, DoctorID, RoomID, Status, PatientType "
                                                "from RADIOLOGY..tbKRAVRequest where HospNum = ?"),
                                 {number});
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.text("RefNum"), QStringLiteral("C%1W").arg(slip));
    EXPECT_EQ(rows.text("IDNum"), patientNumber.trimmed());  // the number her slip is printed by
    EXPECT_EQ(rows.text("ExamID"), "WC004");
    EXPECT_EQ(rows.number("Quantity"), 2);
    EXPECT_EQ(rows.number("Price"), 1300);
    EXPECT_EQ(rows.number("Amount"), 2600);
    EXPECT_EQ(rows.text("DoctorID"), "D0214");
    EXPECT_EQ(rows.text("RoomID"), "OPD");
    EXPECT_EQ(rows.text("Status"), "W");
    EXPECT_EQ(rows.text("PatientType"), "O");
    EXPECT_EQ(slipCounter(), QString::number(slip.toInt() + 1));

    // Her charge slip names her, as the slip's statement reads the saved lines.
    db::Recordset printed = s.conn().open(
        db::proc(QStringLiteral("RADIOLOGY..spOB_ChargeSlip"), {rows.text("RefNum"), rows.text("IDNum")}));
    ASSERT_EQ(printed.recordCount(), 1);
    EXPECT_EQ(printed.text("PatientName"), "MAGBANUA, ROSARIO LIM");
    EXPECT_EQ(printed.text("Code"), "WC004");
}

// Assessments saved at the section reach the cash list: a paid one under its OR number, line by
// line; an unpaid one under its assessment number; a paid one whose lines were taken over leaves.
TEST_F(CrossRoads, TheAssessmentsPaidLinesReachTheCashList) {
    s.exec(QStringLiteral("insert into PATIENT_DATA..tbCashPatient (HospNum, IdNum, LastName, FirstName, MiddleName, Sex) values "
                          "('W000201', 'CASH', 'QUIAMBAO', 'TERESITA', 'SY', 'F'), ('W000202', 'CASH', 'QUIJANO', 'MARILOU', 'GO', 'F')"));
    assessment::Assessments assessments(s.conn());
    const auto patient = [](const char* hospNum, const char* last, const char* first, const char* middle) {
        return assessment::AssessmentPatient{QString::fromLatin1(last), QString::fromLatin1(first), QString::fromLatin1(middle),
                                             QStringLiteral("CASH"), QString::fromLatin1(hospNum), QStringLiteral("D0210"),
                                             QStringLiteral("DR. RAFAEL BUENCAMINO")};
    };
    const QString paid = assessments.save(patient("W000201", "QUIAMBAO", "TERESITA", "SY"),
                                          {{"WC", "WC001", "PELVIC ULTRASOUND (OBSTETRIC)", "1200.00", "1", "1200.00"},
                                           {"WC", "WC004", "FIRST TRIMESTER ULTRASOUND", "1450.00", "2", "2900.00"}});
    const QString unpaid = assessments.save(patient("W000202", "QUIJANO", "MARILOU", "GO"),
                                            {{"WC", "WC006", "PELVIC ULTRASOUND (GYNECOLOGIC)", "1200.00", "1", "1200.00"}});
    ASSERT_NE(paid, unpaid);

    // Unpaid, both are listed under their assessment numbers.
    EXPECT_EQ(listedFor(QStringLiteral("QUIAMBAO, TERESITA SY")),
              (std::vector<ListRow>{{paid, "QUIAMBAO, TERESITA SY", "WC001", "PELVIC ULTRASOUND (OBSTETRIC)", "1200.00"},
                                    {paid, "QUIAMBAO, TERESITA SY", "WC004", "FIRST TRIMESTER ULTRASOUND", "2900.00"}}));

    // The cashier takes the payment.
    s.exec(QStringLiteral("update BILLING..tbCashAssessment set Ornumber = 'OR0048400', ORDate = getdate() where AssessNum = '%1'")
               .arg(paid));
    EXPECT_EQ(listedFor(QStringLiteral("QUIAMBAO, TERESITA SY")),
              (std::vector<ListRow>{{"OR0048400", "QUIAMBAO, TERESITA SY", "WC001", "PELVIC ULTRASOUND (OBSTETRIC)", "1200.00"},
                                    {"OR0048400", "QUIAMBAO, TERESITA SY", "WC004", "FIRST TRIMESTER ULTRASOUND", "2900.00"}}));
    EXPECT_EQ(listedFor(QStringLiteral("QUIJANO, MARILOU GO")),
              (std::vector<ListRow>{{unpaid, "QUIJANO, MARILOU GO", "WC006", "PELVIC ULTRASOUND (GYNECOLOGIC)", "1200.00"}}));

    // The paid lines are handed to the cash request entry under the OR number, by either number,
    // through the walk-in road's list.
    cash::CashRequests requests(s.conn());
    for (const QString& byNumber : {QStringLiteral("OR0048400"), paid}) {
        SCOPED_TRACE(byNumber.toStdString());
        db::Recordset lines = requests.Lines(byNumber, 0);
        const std::vector<charges::ChargeItem> handed = requests.handOverLines(lines);
        ASSERT_EQ(handed.size(), 2u);
        EXPECT_EQ(handed[1].code, "WC004");
        EXPECT_EQ(handed[1].price, Money::fromCentavos(145000));
        EXPECT_EQ(handed[1].quantity, Decimal::whole(2));
        EXPECT_EQ(handed[1].amount, Money::fromCentavos(290000));
    }

    // One line taken over under the OR leaves the list; the other stays.
    s.exec(QStringLiteral("insert into RADIOLOGY..tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, ExamID, Status) values "
                          "('OR0048400', 'W000201', 'CASH', 'WC', 'WC001', 'W')"));
    EXPECT_EQ(listedFor(QStringLiteral("QUIAMBAO, TERESITA SY")),
              (std::vector<ListRow>{{"OR0048400", "QUIAMBAO, TERESITA SY", "WC004", "FIRST TRIMESTER ULTRASOUND", "2900.00"}}));
}
