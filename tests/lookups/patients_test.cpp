// The patient record and the registered out-patient lookup with its pick list.
#include "LookupFixture.h"
#include "db/Procedures.h"
#include "lookups/clsOutpatientSearch.h"
#include "lookups/clsPatientInfo.h"
#include "lookups/frmRegisteredOPD.h"
#include "vb/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

class PatientTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        db::setServerClock([] { return QDateTime(QDate(2024, 10, 16), QTime(10, 0)); });
        exec("insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, "
             "Barangay, ZipCode, Town, Province, TelNum, XRayNum, UltraNum, CTNum) values "
             "('H1', 'MALABANAN', 'JOCELYN', 'REYES', 'F', '1988-11-02 00:00:00', '2', '45 Acacia Road', 'Poblacion', '6001', "
             "'MARISOL CITY', 'ISLA VERDE', '555-0102', 'X-1', '10022', 'CT-9'), "
             "('H2', 'MALONZO', 'PILAR', NULL, 'F', '1990-10-16 00:00:00', '', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
             "('H3', 'GATCHALIAN', 'EDITHA', 'RAMOS', 'F', NULL, NULL, NULL, NULL, NULL, 'MARISOL CITY', NULL, NULL, NULL, NULL, NULL);\n"
             "insert into PATIENT_DATA.tbCompany (AccountNum, Company, CompanyClassID) values ('ACC-1', 'LUNAMAR HEALTH COOPERATIVE', 'H');\n"
             "insert into PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum, OPDStatus) values "
             "('OPD-451', 'H1', '2024-10-16 09:15:00', NULL, NULL, 'ACC-1', 'A'), "
             "('OPD-318', 'H1', '2024-09-20 14:30:00', '2024-09-20 17:05:00', '2024-09-20 16:45:00', 'ACC-1', 'A'), "
             "('OPD-452', 'H2', '2024-10-16 00:40:00', NULL, NULL, 'H2', 'A'), "
             "('OPD-455', 'H3', '2024-10-16 11:00:00', NULL, NULL, 'ACC-1', 'R');\n"
             "insert into PATIENT_DATA.tbPatient2 (IdNum, HospNum, AdmDate) values ('2410115', 'H3', '2024-10-14 08:20:00')");
    }
    void TearDown() override {
        db::setServerClock({});
        LookupTest::TearDown();
    }
};

TEST_F(PatientTest, SearchFillsTheWholePatientRecord) {
    clsPatientInfo p(*conn);
    ASSERT_TRUE(p.Search(QStringLiteral("H1")));
    EXPECT_EQ(p.HospNum(), "H1");
    EXPECT_EQ(p.LastName(), "MALABANAN");
    EXPECT_EQ(p.FirstName(), "JOCELYN");
    EXPECT_EQ(p.MiddleName(), "REYES");
    EXPECT_EQ(p.CivilStatus(), "2");
    EXPECT_EQ(p.Sex(), "F");
    EXPECT_EQ(p.BirthDate(), "11/02/1988");
    EXPECT_EQ(p.Age(), "35");
    EXPECT_EQ(p.XRayNum(), "X-1");
    EXPECT_EQ(p.UltraNum(), "10022");
    EXPECT_EQ(p.CTNum(), "CT-9");
    EXPECT_EQ(p.TelNum(), "555-0102");
    EXPECT_EQ(p.HouseStreet(), "45 Acacia Road");
    EXPECT_EQ(p.Barangay(), "Poblacion");
    EXPECT_EQ(p.ZipCode(), "6001");
    EXPECT_EQ(p.Town(), "MARISOL CITY");
    EXPECT_EQ(p.Province(), "ISLA VERDE");
    EXPECT_EQ(db.sent().back(), "RADIOLOGY..spRadio_PatientInfo 'H1'");
}

TEST_F(PatientTest, AgeCountsWholeYearsOnTheServersDateAndNullsReadEmpty) {
    clsPatientInfo p(*conn);
    ASSERT_TRUE(p.Search(QStringLiteral("H2")));
    EXPECT_EQ(p.Age(), "34");  // birthday today
    ASSERT_TRUE(p.Search(QStringLiteral("H3")));
    EXPECT_EQ(p.Age(), "");
    EXPECT_EQ(p.BirthDate(), "");
    EXPECT_EQ(p.Province(), "");
    EXPECT_EQ(p.MiddleName(), "RAMOS");
}

TEST_F(PatientTest, AnUnknownPatientFailsAndKeepsThePreviousOne) {
    clsPatientInfo p(*conn);
    ASSERT_TRUE(p.Search(QStringLiteral("H1")));
    EXPECT_FALSE(p.Search(QStringLiteral("NOBODY")));
    EXPECT_EQ(p.LastName(), "MALABANAN");
}

TEST_F(PatientTest, GetHospnumGivesTheAdmissionsPatientOrCash) {
    clsPatientInfo p(*conn);
    EXPECT_EQ(p.GetHospnum(QStringLiteral("2410115")), "H3");
    EXPECT_EQ(p.GetHospnum(QStringLiteral("OPD-452")), "H2");
    EXPECT_EQ(p.GetHospnum(QStringLiteral("NOSUCH")), "CASH");
    EXPECT_EQ(db.sent().front(), "Radiology.dbo.spRadio_GetHospitalNumber '2410115'");
}

// A second workstation: the lookups run on the connection they were made on, the login's not
// being needed (nobody is logged in here, so the login's connection cannot be reached).
TEST_F(PatientTest, TheLookupsRunOnTheConnectionTheyWereMadeOn) {
    auto workstation = db.openAnother();
    ::session().CurrentUser.reset();
    support::ScriptedDialogs dlg;  // no list may open
    clsPatientInfo patient(*workstation);
    EXPECT_EQ(patient.GetHospnum(QStringLiteral("2410115")), "H3");
    ASSERT_TRUE(patient.Search(QStringLiteral("H2")));
    EXPECT_EQ(patient.LastName(), "MALONZO");
    clsOutpatientSearch outpatient(*workstation);
    ASSERT_TRUE(outpatient.ValidatePatient(QStringLiteral("OPD-318")));
    EXPECT_EQ(outpatient.HospitalNumber(), "H1");
}

TEST_F(PatientTest, AnAdmissionNumberOfOneRegistrationFillsTheMembersWithoutTheList) {
    support::ScriptedDialogs dlg;
    clsOutpatientSearch o(*conn);
    ASSERT_TRUE(o.ValidatePatient(QStringLiteral("OPD-318")));
    EXPECT_EQ(o.IdNumber(), "OPD-318");
    EXPECT_EQ(o.HospitalNumber(), "H1");
    EXPECT_EQ(o.LastName(), "MALABANAN");
    EXPECT_EQ(o.AccountNum(), "ACC-1");
    EXPECT_EQ(o.Company(), "LUNAMAR HEALTH COOPERATIVE");
    EXPECT_EQ(o.AdmDate(), "09/20/2024");
    EXPECT_EQ(o.AdmTime(), "02:30PM");
    EXPECT_EQ(o.DcrDate(), "09/20/2024");
    EXPECT_EQ(o.DcrTime(), "05:05PM");
    EXPECT_EQ(o.BillingDate(), "09/20/2024");
    EXPECT_EQ(o.BirthDate(), "11/02/1988");
    EXPECT_EQ(o.Age(), "35");
    EXPECT_EQ(o.CivilStatus(), "2");
    EXPECT_EQ(db.sent(), std::vector<QString>{"RADIOLOGY..spGlobal_RegisteredOPD '0','1','OPD-318'"});
}

TEST_F(PatientTest, ARegistrationWithoutDatesOrCivilStatusReadsEmptyAndSingle) {
    clsOutpatientSearch o(*conn);
    ASSERT_TRUE(o.ValidatePatient(QStringLiteral("OPD-452")));
    EXPECT_EQ(o.DcrDate(), "");
    EXPECT_EQ(o.DcrTime(), "");
    EXPECT_EQ(o.BillingDate(), "");
    EXPECT_EQ(o.AdmTime(), "12:40AM");
    EXPECT_EQ(o.CivilStatus(), "1");
    EXPECT_EQ(o.Province(), "");
    EXPECT_EQ(o.Company(), "PERSONAL");
}

// "MAL" is not an admission number, so the list opens. It is prefilled with that text, in
// last-name mode, with the current box ticked. The request flags read as current-only then search
// mode: '1','0' is current by last name, '0','0' is all by last name and '0','1' is all by
// admission number. OPD-318 turns up only once the tick is cleared. Enter on the grid picks the
// highlighted row, and ValidatePatient takes its admission number.
TEST_F(PatientTest, NoMatchOpensTheListOnCurrentLastNamesAndItsSearchesFollowTheControls) {
    support::ScriptedDialogs dlg;
    dlg.onModal([this](QWidget* w) {
        auto* list = qobject_cast<frmRegisteredOPD*>(w);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->txtSearch->text(), "MAL");
        EXPECT_EQ(list->cmbSearch->currentText(), "Last Name");
        EXPECT_TRUE(list->chkCurrent->isChecked());
        EXPECT_EQ(list->grdTable->Rows(), 3);  // OPD-451, OPD-452: current only
        EXPECT_EQ(list->grdTable->Cols(), 6);
        EXPECT_EQ(list->grdTable->TextMatrix(0, 1), "Adm #");
        EXPECT_EQ(list->grdTable->TextMatrix(0, 5), "Adm. Date");
        EXPECT_EQ(sentTo("RADIOLOGY..spGlobal_RegisteredOPD").back(), "RADIOLOGY..spGlobal_RegisteredOPD '1','0','MAL'");
        // Unticking lists all registrations at once.
        list->chkCurrent->click();
        EXPECT_EQ(sentTo("RADIOLOGY..spGlobal_RegisteredOPD").back(), "RADIOLOGY..spGlobal_RegisteredOPD '0','0','MAL'");
        EXPECT_EQ(list->grdTable->Rows(), 4);
        // Changing the combo alone runs nothing; Enter searches admission numbers.
        const size_t runs = sentTo("RADIOLOGY..spGlobal_RegisteredOPD").size();
        list->cmbSearch->setCurrentIndex(1);
        EXPECT_EQ(sentTo("RADIOLOGY..spGlobal_RegisteredOPD").size(), runs);
        list->txtSearch->setText(QStringLiteral("OPD-318"));
        support::pressKey(list->txtSearch, Qt::Key_Return);
        EXPECT_EQ(sentTo("RADIOLOGY..spGlobal_RegisteredOPD").back(), "RADIOLOGY..spGlobal_RegisteredOPD '0','1','OPD-318'");
        EXPECT_EQ(list->grdTable->Rows(), 2);
        support::pressKey(list->txtSearch, Qt::Key_Down);
        EXPECT_EQ(list->grdTable->Row(), 1);
        support::pressKey(list->grdTable, Qt::Key_Return);
    });
    clsOutpatientSearch o(*conn);
    ASSERT_TRUE(o.ValidatePatient(QStringLiteral("MAL")));
    EXPECT_EQ(o.IdNumber(), "OPD-318");
}

TEST_F(PatientTest, AnEmptySearchShowsAnEmptyListThatCannotBeSelected) {
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) {
        auto* list = qobject_cast<frmRegisteredOPD*>(w);
        EXPECT_EQ(list->grdTable->Rows(), 2);
        EXPECT_EQ(list->grdTable->TextMatrix(1, 1), "");
        EXPECT_FALSE(list->cmdSelect->isEnabled());
        Q_EMIT list->grdTable->DblClick();
        support::pressKey(list->grdTable, Qt::Key_Return);
        EXPECT_TRUE(list->isVisible());
        support::pressKey(list->txtSearch, Qt::Key_Escape);
    });
    clsOutpatientSearch o(*conn);
    EXPECT_FALSE(o.ValidatePatient(QStringLiteral("ZZZ")));
    EXPECT_EQ(o.IdNumber(), "");
}

TEST_F(PatientTest, ACancelledListChangesNothing) {
    clsOutpatientSearch o(*conn);
    ASSERT_TRUE(o.ValidatePatient(QStringLiteral("OPD-452")));
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) { qobject_cast<frmRegisteredOPD*>(w)->cmdClose->click(); });
    EXPECT_FALSE(o.ValidatePatient(QStringLiteral("MAL")));
    EXPECT_EQ(o.IdNumber(), "OPD-452");
    EXPECT_EQ(o.LastName(), "MALONZO");
}

TEST_F(PatientTest, TheListLoadsAfreshEachShowingAndTabGoesFromTheBoxToTheTickBoxAndTheRows) {
    frmRegisteredOPD list;
    list.setPatientRecord(QStringLiteral("MAL"));
    const auto runs = [this] { return sentTo("RADIOLOGY..spGlobal_RegisteredOPD").size(); };
    support::ScriptedDialogs dlg;
    dlg.onModal([&](QWidget*) {
        list.txtSearch->setFocus();
        support::pressKey(list.txtSearch, Qt::Key_Tab);
        EXPECT_TRUE(list.chkCurrent->hasFocus());
        support::pressKey(list.chkCurrent, Qt::Key_Tab);
        EXPECT_TRUE(list.grdTable->hasFocus());
        list.txtSearch->setText(QStringLiteral("GAT"));
        list.cmbSearch->setCurrentIndex(1);
        list.grdTable->setRow(2);
        list.cmdSelect->click();
    });
    vb::showModal(&list);
    ASSERT_TRUE(list.Valid());
    EXPECT_EQ(list.ResultCode(), "OPD-452");
    const size_t before = runs();
    dlg.onModal([&](QWidget*) {
        EXPECT_FALSE(list.Valid());
        EXPECT_EQ(list.ResultCode(), "");
        EXPECT_EQ(list.txtSearch->text(), "MAL");
        EXPECT_EQ(list.cmbSearch->currentText(), "Last Name");
        EXPECT_EQ(runs(), before + 1);
        list.cmdClose->click();
    });
    vb::showModal(&list);
    EXPECT_FALSE(list.Valid());
}

}  // namespace
