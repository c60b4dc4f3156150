// The patient search component: its listings, records and list window.
#include "ComponentFixture.h"
#include "components/Ferrago.h"

namespace {

// Each test starts from the same rows: four patients, four outpatient registrations (one
// discharged, one revoked), two admissions (one discharged), radiology file numbers under revenue
// codes WC and XM, three interpretations, two sections and three employees (one inactive).
class FerragoTest : public ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        // Account ACC-1 belongs to a company. OPD-453 and admission 2410121 carry the patient's
        // own hospital number as their account, which the tests read as a personal account.
        // Missing middle names, civil status and addresses are NULL on purpose.
        exec("insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, HouseStreet, "
             "Barangay, Town, Province) values "
             "('H1', 'MALABANAN', 'JOCELYN', 'REYES', 'F', '1988-11-02 00:00:00', '2', '45 Acacia Road', 'Poblacion', 'MARISOL CITY', 'ISLA VERDE'), "
             "('H2', 'SANTOS', 'BEATRIZ', NULL, 'F', '1999-09-09 00:00:00', NULL, NULL, NULL, 'PUERTO LUNA', NULL), "
             "('H3', 'O''CONNOR', 'MARY ANN', 'DELOS REYES', 'F', NULL, '1', NULL, NULL, NULL, NULL), "
             "('H4', 'OCAMPO', 'TERESA', 'LIM', 'F', '1977-05-18 00:00:00', '3', NULL, NULL, NULL, NULL);\n"
             "insert into PATIENT_DATA.tbCompany (AccountNum, Company, CompanyClassID) values ('ACC-1', 'LUNAMAR HEALTH COOPERATIVE', 'H');\n"
             "insert into PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum, OPDStatus) values "
             "('OPD-451', 'H1', '2024-10-16 09:15:00', NULL, '2024-10-16 09:50:00', 'ACC-1', 'A'), "
             "('OPD-318', 'H1', '2024-09-20 08:30:00', '2024-09-20 12:00:00', NULL, 'ACC-1', 'A'), "
             "('OPD-453', 'H2', '2024-10-16 10:05:00', NULL, NULL, 'H2', 'A'), "
             "('OPD-454', 'H3', '2024-10-16 13:30:00', NULL, NULL, 'ACC-1', 'R');\n"
             "insert into BUILD_FILE.tbCoRoom (RoomID, RoomClassID) values ('305', 'B');\n"
             "insert into BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) values ('D0214', 'ILUSTRE', 'MARISSA', 'DELA PAZ');\n"
             "insert into PATIENT_DATA.tbPatient2 (IdNum, HospNum, AdmDate, DcrDate, RoomID, AttendingDrID, AccountNum) values "
             "('2410121', 'H4', '2024-10-15 22:05:00', NULL, '305', 'D0214', 'H4'), "
             "('2409087', 'H2', '2024-09-02 14:00:00', '2024-09-06 11:30:00', '305', 'D0214', 'ACC-1');\n"
             "insert into RADIOLOGY.tbRadioFileNum (RevenueID, FileNum, HospNum, LastName, FirstName, MiddleName, ControlNum) values "
             "('WC', '10022', 'H1', 'MALABANAN', 'JOCELYN', 'REYES', 2), ('WC', '10023', 'H2', 'SANTOS', 'BEATRIZ', NULL, 3), "
             "('XM', '20411', 'H4', 'OCAMPO', 'TERESA', 'LIM', 1);\n"
             "insert into RADIOLOGY.tbOBInterpretation (Code, Description, SectionID, Interpretation, RevenueID) values "
             "('0001', 'NORMAL SINGLETON PREGNANCY', 'OBU', 'SINGLE LIVE INTRAUTERINE PREGNANCY.', 'WC'), "
             "('0003', 'MYOMA UTERI', 'GYU', 'ENLARGED UTERUS, MYOMA UTERI.', 'WC'), "
             "('0005', 'BIRADS 1', 'IXM', 'NEGATIVE MAMMOGRAM.', 'XR');\n"
             "insert into BUILD_FILE.tbCoSection (SectionID, SectionName) values ('OBU', 'OBSTETRIC ULTRASOUND'), ('GYU', 'GYNECOLOGIC ULTRASOUND');\n"
             "insert into BUILD_FILE.tbCoEmployee (EmployeeID, LastName, FirstName, MiddleName, Status) values "
             "('E1021', 'PADILLA', 'NORMA', 'ESPIRITU', 'A'), ('E1022', 'PANGILINAN', 'SHIELA', NULL, 'A'), ('E0999', 'PAREDES', 'OLD', NULL, 'I')");
        // The component is set up in this order before any listing: classes, then the open
        // connection, then the hospital name, then the revenue code WC that file-number and
        // interpretation searches filter on.
        search.Initialize_Classes();
        search.setInitConnection(&db.conn());
        search.setHospital(QStringLiteral("SAINT BRENDALE MEDICAL CENTER"));
        search.setRevenueID(QStringLiteral("WC"));
    }
    // One component serves each test. The records it fills stay in it between calls, and the tests
    // on leaving the list and on file numbers rely on that.
    Ferrago::clsFerrago search;
};

TEST_F(FerragoTest, OutpatientListShowsCurrentRegistrationsAndThePickFillsTheRecord) {
    support::ScriptedDialogs dlg;
    // The scripted callback stands in for the user while the modal list is open, so its
    // expectations run inside the list.
    dlg.onModal([](QWidget* w) {
        auto* l = list(w);
        EXPECT_EQ(w->objectName(), "FerragoList");
        EXPECT_EQ(l->rowCount(), 2);  // OPD-451, OPD-453: the discharged and the revoked are not listed
        support::typeInto(l->txtSearch, QStringLiteral("mal"));
        // The search box turns typed text into capitals, and the rows narrow at each keystroke to
        // the one MALABANAN registration.
        EXPECT_EQ(l->txtSearch->text(), "MAL");
        EXPECT_EQ(l->rowCount(), 1);
        // Return in the search box picks the highlighted row, which is what makes PatientListing
        // answer true.
        support::pressKey(l->txtSearch, Qt::Key_Return);
    });
    // An empty criterion opens the whole current outpatient list instead of settling on a code.
    ASSERT_TRUE(search.PatientListing(QString(), Ferrago::ListOutpatients, true));
    const Ferrago::OutpatientRecord& r = search.Outpatient();
    EXPECT_EQ(r.HospitalNumber, "H1");
    EXPECT_EQ(r.IdNumber, "OPD-451");
    EXPECT_EQ(r.LastName, "MALABANAN");
    EXPECT_EQ(r.MiddleName, "REYES");
    // Dates come back as MM/DD/YYYY texts.
    EXPECT_EQ(r.BirthDate, "11/02/1988");
    // An age of 35 from a 11/02/1988 birth date means the age is counted on a day from 11/02/2023
    // to 11/01/2024.
    EXPECT_EQ(r.Age, "35");
    EXPECT_EQ(r.Sex, "F");
    EXPECT_EQ(r.CivilStatus, "2");
    EXPECT_EQ(r.HouseStreet, "45 Acacia Road");
    EXPECT_EQ(r.Town, "MARISOL CITY");
    // Company and its class come from tbCompany through the registration's account ACC-1.
    EXPECT_EQ(r.Company, "LUNAMAR HEALTH COOPERATIVE");
    EXPECT_EQ(r.CompanyClassID, "H");
    EXPECT_EQ(r.AccountNum, "ACC-1");
    // Only the date part of the billing time 2024-10-16 09:50 is kept.
    EXPECT_EQ(r.BillingDate, "10/16/2024");
}

TEST_F(FerragoTest, APersonalAccountAndMissingValuesReadAsTexts) {
    support::ScriptedDialogs dlg;
    ASSERT_TRUE(search.PatientListing(QStringLiteral("OPD-453"), Ferrago::ListOutpatients, true));  // settled without the list
    EXPECT_EQ(search.Outpatient().AccountNum, search.Outpatient().HospitalNumber);
    // NULL billing date, civil status and province read as empty texts, not as errors.
    EXPECT_EQ(search.Outpatient().BillingDate, "");
    EXPECT_EQ(search.Outpatient().CivilStatus, "");
    EXPECT_EQ(search.Outpatient().Province, "");
}

TEST_F(FerragoTest, LeavingTheListAnswersFalseAndKeepsTheRecord) {
    // A first pick by code fills the record that the later listings, left without a pick, must not
    // change.
    ASSERT_TRUE(search.PatientListing(QStringLiteral("OPD-451"), Ferrago::ListOutpatients, true));
    // Three ways out of the list: the close button, Escape in the search box, and closing the
    // window itself.
    const std::vector<std::function<void(components::ListWindow*)>> leave = {
        [](components::ListWindow* l) { l->cmdClose->click(); },
        [](components::ListWindow* l) { support::pressKey(l->txtSearch, Qt::Key_Escape); },
        [](components::ListWindow* l) { l->close(); },
    };
    for (const auto& how : leave) {
        // A fresh script on each pass, so each way out is tried on its own list.
        support::ScriptedDialogs dlg;
        dlg.onModal([&](QWidget* w) { how(list(w)); });
        EXPECT_FALSE(search.PatientListing(QString(), Ferrago::ListOutpatients, true));
        EXPECT_EQ(search.Outpatient().IdNumber, "OPD-451");
    }
}

TEST_F(FerragoTest, InpatientListGivesAdmittedPatientsWithRoomClassAndAttendingDoctor) {
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) {
        auto* l = list(w);
        EXPECT_EQ(l->rowCount(), 1);  // the discharged admission is not listed
        // Select takes the highlighted row; with one row listed that is 2410121.
        l->cmdSelect->click();
    });
    ASSERT_TRUE(search.PatientListing(QString(), Ferrago::ListInpatients, true));
    const Ferrago::InpatientRecord& r = search.Inpatient();
    EXPECT_EQ(r.IdNumber, "2410121");
    EXPECT_EQ(r.HospitalNumber, "H4");
    EXPECT_EQ(r.RoomID, "305");
    EXPECT_EQ(r.RoomClassID, "B");
    // Only the date of the 22:05 admission time shows.
    EXPECT_EQ(r.AdmDate, "10/15/2024");
    EXPECT_EQ(r.AttendingDrID, "D0214");
    // The doctor's name is built first, middle, last from tbCoDoctor by AttendingDrID D0214.
    EXPECT_EQ(r.AttendingDr, "MARISSA DELA PAZ ILUSTRE");
    // Account H4 equals the patient's hospital number, so the company reads PERSONAL rather than a
    // company name.
    EXPECT_EQ(r.Company, "PERSONAL");
}

TEST_F(FerragoTest, FileNumbersAreKeptPerRevenueCode) {
    // Under revenue code WC, 10022 is MALABANAN's file.
    EXPECT_TRUE(search.FileNumFound(QStringLiteral("10022")));
    EXPECT_EQ(search.FileNum().HospNum, "H1");
    EXPECT_EQ(search.FileNum().LastName, "MALABANAN");
    // ControlNum is numeric and is compared as a double.
    EXPECT_DOUBLE_EQ(search.FileNum().ControlNum, 2);
    // 20411 is filed under XM, so with WC set it is not found, and the previous record stays, as
    // the next line checks.
    EXPECT_FALSE(search.FileNumFound(QStringLiteral("20411")));
    EXPECT_EQ(search.FileNum().FileNum, "10022");
    // An empty number finds nothing.
    EXPECT_FALSE(search.FileNumFound(QString()));
    search.setRevenueID(QStringLiteral("XM"));
    // After switching to XM, the spaces around the number are ignored.
    EXPECT_TRUE(search.FileNumFound(QStringLiteral(" 20411 ")));
    EXPECT_EQ(search.FileNum().FirstName, "TERESA");

    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) {
        // With the revenue code now XM, only XM's one file number is listed.
        EXPECT_EQ(list(w)->rowCount(), 1);
        list(w)->cmdSelect->click();
    });
    ASSERT_TRUE(search.PatientListing(QString(), Ferrago::ListFileNumbers, true));
    EXPECT_EQ(search.FileNum().FileNum, "20411");
}

TEST_F(FerragoTest, FileNumberListSearchesNumbersOrOwnersNames) {
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) {
        auto* l = list(w);
        EXPECT_EQ(l->rowCount(), 0);  // nothing begins with 1003
        // The list opens with the criterion already in its search box, so it is cleared before
        // typing.
        l->txtSearch->clear();
        support::typeInto(l->txtSearch, QStringLiteral("san"));
        // "san" matches the owner's last name SANTOS, not a file number.
        EXPECT_EQ(l->rowCount(), 1);
        // Down moves from the search box into the grid, where Return picks the row.
        support::pressKey(l->txtSearch, Qt::Key_Down);
        support::pressKey(l->grdList, Qt::Key_Return);
    });
    ASSERT_TRUE(search.PatientListing(QStringLiteral("1003"), Ferrago::ListFileNumbers, true));
    EXPECT_EQ(search.FileNum().FileNum, "10023");
}

TEST_F(FerragoTest, InterpretationsFollowRevenueCodeAndSection) {
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) {
        EXPECT_EQ(list(w)->rowCount(), 2);  // the two of "WC"
        // "my" narrows to MYOMA UTERI. Both WC rows were listed though their sections differ,
        // because no section has been set yet.
        support::typeInto(list(w)->txtSearch, QStringLiteral("my"));
        list(w)->cmdSelect->click();
    });
    ASSERT_TRUE(search.SearchListing(QString(), Ferrago::ListInterpretations, true));
    EXPECT_EQ(search.Interpretation().Interpretation, "ENLARGED UTERUS, MYOMA UTERI.");

    // Now both the revenue code and the section filter, and only code 0005 is XR and IXM.
    search.setRevenueID(QStringLiteral("XR"));
    search.setSectionID(QStringLiteral("IXM"));
    dlg.onModal([](QWidget* w) {
        EXPECT_EQ(list(w)->rowCount(), 1);
        list(w)->cmdSelect->click();
    });
    ASSERT_TRUE(search.SearchListing(QString(), Ferrago::ListInterpretations, true));
    EXPECT_EQ(search.Interpretation().Interpretation, "NEGATIVE MAMMOGRAM.");
}

TEST_F(FerragoTest, SectionsAndEmployees) {
    // A typed section code settles at once.
    support::ScriptedDialogs dlg;
    // GYU matches a section code exactly, so no list opens and the name comes from tbCoSection.
    ASSERT_TRUE(search.SearchListing(QStringLiteral("GYU"), Ferrago::ListSections, true));
    EXPECT_EQ(search.Section().SectionName, "GYNECOLOGIC ULTRASOUND");
    dlg.onModal([](QWidget* w) {
        EXPECT_EQ(list(w)->rowCount(), 2);  // the inactive employee is not listed
        // Row 0 is the heading, so row 2 is the second employee: PANGILINAN, after PADILLA.
        list(w)->grdList->setRow(2);
        list(w)->cmdSelect->click();
    });
    ASSERT_TRUE(search.SearchListing(QString(), Ferrago::ListEmployees, true));
    EXPECT_EQ(search.Employee().LastName, "PANGILINAN");
    EXPECT_EQ(search.Employee().FirstName, "SHIELA");
    // A NULL middle name reads as an empty text.
    EXPECT_EQ(search.Employee().MiddleName, "");
}

TEST_F(FerragoTest, WithoutTheListFlagOnlyAnExactCodeAnswers) {
    support::ScriptedDialogs dlg;  // no list may show
    // With the list flag off, only an exact code answers true; the partial OB fails without
    // opening a list.
    EXPECT_TRUE(search.SearchListing(QStringLiteral("OBU"), Ferrago::ListSections, false));
    EXPECT_FALSE(search.SearchListing(QStringLiteral("OB"), Ferrago::ListSections, false));
    // An unknown listing kind answers false even with the list flag set.
    EXPECT_FALSE(search.SearchListing(QString(), 999, true));
}

TEST_F(FerragoTest, TypedQuotesAndWildcardsFindOnlyWhatTheySay) {
    // Each typed text is matched as written. A quote, the SQL wildcards % and _, and a quote-built
    // condition each list nothing; MAL lists one row, and an empty text lists both current
    // registrations.
    const std::vector<std::pair<QString, int>> cases = {
        {"O'C", 0},  // O'CONNOR's registration is revoked: not current
        {"%", 0}, {"_", 0}, {"' OR ''='", 0}, {"MAL", 1}, {"", 2},
    };
    for (const auto& [typed, rows] : cases) {
        support::ScriptedDialogs dlg;
        dlg.onModal([&](QWidget* w) { EXPECT_EQ(list(w)->rowCount(), rows) << typed.toStdString(); });
        // Every case leaves the list without a pick, so each listing answers false.
        EXPECT_FALSE(search.PatientListing(typed, Ferrago::ListOutpatients, true));
    }
    // Making OPD-454 current shows that the name O'CONNOR is found by the typed apostrophe.
    exec("update PATIENT_DATA.tbOutPatient set OPDStatus = 'A' where IdNum = 'OPD-454'");
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) {
        EXPECT_EQ(list(w)->rowCount(), 1);
        list(w)->cmdSelect->click();
    });
    ASSERT_TRUE(search.PatientListing(QStringLiteral("O'C"), Ferrago::ListOutpatients, true));
    EXPECT_EQ(search.Outpatient().LastName, "O'CONNOR");
}

TEST_F(FerragoTest, WithoutAConnectionTheComponentSaysSo) {
    Ferrago::clsFerrago unconnected;
    // A component never given a connection throws db::Error rather than answering false.
    EXPECT_THROW(unconnected.PatientListing(QString(), Ferrago::ListOutpatients, true), db::Error);
}

}  // namespace
