// A charged request is answered only once a result is saved for it: charged through the charge
// roads, answered through a result sheet, then followed into the result inquiry's lists.
#include "RoadsFixture.h"

#include "charges/ChargePosting.h"
#include "common/Globals.h"
#include "results/formatted/ResultSheets.h"
#include "results/roads/frmResultMaster.h"
#include "results/roads/frmResultsFile.h"

#include <QLineEdit>
#include <QPushButton>

using roads_test::RoadsTest;

namespace {

class Answered : public RoadsTest {
protected:
    // Charges one examination line for LUNA (H003) through the out-patient or the cash road;
    // gives its request number.
    QString charge(bool cash) {
        charges::ChargeTarget t;
        t.patient = charges::ChargeTarget::Patient::Out;
        t.patientNumber = "OPD2501-0099";
        t.hospitalNumber = "H003";
        t.user = "E1001";
        t.section = "WC";
        t.room = "OPD";
        charges::ChargeItem line;
        line.department = "WC";
        line.code = "WC001";
        line.exam = "PELVIC ULTRASOUND (OBSTETRIC)";
        line.quantity = Decimal::whole(1);
        line.amount = Money::fromCentavos(150000);
        line.films = QStringList(7, QString());
        if (cash) t.orNumber = QStringLiteral("OR0077");
        charges::ChargePosting posting(SQLConnection(), t);
        const QString ref = cash ? posting.saveCashLines({line}) : posting.saveOutPatientLines({line});
        return scalar("select max(RequestNum) from RADIOLOGY..tbKRAVRequest where RefNum = ?", {ref});
    }
    // LUNA's rows in the results list (request number, format name), or nothing when the
    // patient list does not offer her.
    QStringList lunasResults() {
        support::ScriptedDialogs dlg;
        QStringList rows;
        frmResultMaster master;
        dlg.onModal([&](QWidget*) {
            support::typeInto(master.txtSearch, "LUNA");
            support::pressKey(master.txtSearch, Qt::Key_Return);
            if (column(master.grdTable, 1).contains("H003")) {
                roads_test::goToRowOf(master.grdTable, 1, "H003");
                master.cmdSelect->click();
            } else {
                master.cmdClose->click();
            }
        });
        vb::showModal(&master);
        if (!master.Valid()) return rows;
        frmResultsFile file;
        file.setHospNum(master.ResultCode());
        file.setPatientName(master.RecordName());
        dlg.onModal([&](QWidget*) {
            for (int r = 1; r < file.grdTable->Rows(); ++r)
                if (!file.grdTable->TextMatrix(r, 1).isEmpty())
                    rows << file.grdTable->TextMatrix(r, 1) + '|' + file.grdTable->TextMatrix(r, 8);
            file.cmdClose->click();
        });
        vb::showModal(&file);
        return rows;
    }
};

TEST_F(Answered, ChargedRequestsAreListedForInquiryOnlyOnceAResultIsSaved) {
    const QString outPatient = charge(false);
    const QString cash = charge(true);
    ASSERT_NE(outPatient, cash);
    EXPECT_TRUE(lunasResults().isEmpty());  // charged, nobody answered

    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* sheet) { support::find<QPushButton>(sheet, "cmdSave")->click(); });
    ASSERT_TRUE(results::showResultSheet("2", outPatient));
    EXPECT_EQ(lunasResults(), QStringList{outPatient + "|OBSTETRIC REPORT"});

    // A free-typed result answers the cash request.
    SQLConnection().execute(db::proc(
        "RADIOLOGY..spOB_SaveResult", {"H003", "OPD2501-0099", cash, "WC001", "", "", "", "R01", "NORMAL.", "OPD", "E1001", "",
                                       "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(lunasResults().size(), 2);
    EXPECT_TRUE(lunasResults().contains(cash + "|FREE TYPED RESULT"));
}

}  // namespace
