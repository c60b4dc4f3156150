// The code search component: doctors, items of a department, addresses, dosages, laboratory exams.
#include "ComponentFixture.h"
#include "components/Morvane.h"

namespace {

// Each test starts from three doctors (one inactive), four items of two departments with rates A
// to H (one inactive), three addresses, two dosages and one laboratory exam.
class MorvaneTest : public ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        // HYSTEROSONOGRAPHY keeps NULL rates B to H while other items hold zeros, so the tests can
        // tell a NULL rate from zero.
        exec("insert into BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) values "
             "('D0210', 'BUENCAMINO', 'RAFAEL', 'TOLENTINO', 'A'), ('D0214', 'ILUSTRE', 'MARISSA', 'DELA PAZ', 'A'), "
             "('D0299', 'BUENAFE', 'RETIRED', NULL, 'I');\n"
             "insert into BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, Fixrate, RateA, RateB, RateC, RateD, "
             "RateE, RateF, Rateg, RateH, Status) values "
             "('WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 'WC', 'Y', 1200, 1350, 1500, 1650, 1800, 1900, 2000, 2100, 'A'), "
             "('WC007', 'HYSTEROSONOGRAPHY (HSSG)', 'WC', 'N', 4500, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'A'), "
             "('WC010', 'PELVIC FOLLICLE MONITORING', 'WC', 'Y', 800, 0, 0, 0, 0, 0, 0, 0, 'I'), "
             "('OX001', 'PELVIC AMNIOCENTESIS', 'OX', 'N', 6500, 0, 0, 0, 0, 0, 0, 0, 'A');\n"
             "insert into BUILD_FILE.tbCoAddress (ZipCode, Town, Province) values "
             "('6001', 'MARISOL CITY', 'ISLA VERDE'), ('6004', 'SAN LORENZO', 'ISLA VERDE'), ('6010', 'SAN LORENZO', 'BAYBAYIN DEL SUR');\n"
             "insert into BUILD_FILE.tbCoDosage (DosageID, Dosage, Frequency) values ('BID', 'TWICE A DAY', 'BID'), ('PRN', 'AS NEEDED', 'PRN');\n"
             "insert into BUILD_FILE.tbCoLabExam (LabexamID, LabExam, LabSectionID, RateA, RateB, RateC, RateD, RateE, RateF) values "
             "('L0101', 'COMPLETE BLOOD COUNT', 'HEM', 250, 275, 300, 325, 350, 375)");
        // Search mode on keeps inactive codes out of the lists until a test turns it off.
        codes.setMTS_Server(QString());
        codes.setSearchMode(true);
        codes.setCompanyName(QStringLiteral("SAINT BRENDALE MEDICAL CENTER"));
        codes.Initialize_Classes();
        // The connection is handed over last, after the classes are initialized.
        codes.setConnection(&db.conn());
    }
    Morvane::clsCodeSearch codes;
};

TEST_F(MorvaneTest, ADoctorCodeIsFoundWithoutTheList) {
    support::ScriptedDialogs dlg;
    // An exact doctor code settles at once: no modal is scripted, so no list may show.
    ASSERT_TRUE(codes.SearchListing(QStringLiteral("D0214"), Morvane::ListDoctors));
    EXPECT_EQ(codes.DoctorRecord().ResultCode, "D0214");
    EXPECT_EQ(codes.DoctorRecord().LastName, "ILUSTRE");
    EXPECT_EQ(codes.DoctorRecord().FirstName, "MARISSA");
    EXPECT_EQ(codes.DoctorRecord().MiddleName, "DELA PAZ");
}

TEST_F(MorvaneTest, AnEmptyOrUnknownCriteriaOpensTheDoctorsListWhichKeepsInactiveOnesOutInSearchMode) {
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) {
        auto* l = list(w);
        EXPECT_EQ(w->objectName(), "MorvaneList");
        EXPECT_EQ(l->rowCount(), 1);  // BUENCAMINO; BUENAFE is inactive
        // The list opens with the typed criterion in its search box.
        EXPECT_EQ(l->txtSearch->text(), "BUEN");
        support::pressKey(l->txtSearch, Qt::Key_Return);
    });
    // BUEN is not a code, so the doctors list opens on it.
    ASSERT_TRUE(codes.SearchListing(QStringLiteral("BUEN"), Morvane::ListDoctors));
    EXPECT_EQ(codes.DoctorRecord().ResultCode, "D0210");

    // With search mode off, the inactive BUENAFE is listed too.
    codes.setSearchMode(false);
    dlg.onModal([](QWidget* w) {
        EXPECT_EQ(list(w)->rowCount(), 2);
        list(w)->cmdClose->click();
    });
    // Closing answers false and leaves the D0210 record from the earlier pick.
    EXPECT_FALSE(codes.SearchListing(QStringLiteral("BUEN"), Morvane::ListDoctors));
    EXPECT_EQ(codes.DoctorRecord().ResultCode, "D0210");
}

TEST_F(MorvaneTest, ItemsComeFromTheDepartmentSetInOtherSectionID) {
    // Items are searched only within the department set here.
    codes.setOtherSectionID(QStringLiteral("WC"));
    support::ScriptedDialogs dlg;
    ASSERT_TRUE(codes.SearchListing(QStringLiteral("WC007"), Morvane::ListOtherRevenue));
    const Morvane::clsOtherRevenueRecord& r = codes.OtherRevenueRecord();
    EXPECT_EQ(r.ResultCode, "WC007");
    EXPECT_EQ(r.OtherRevenue, "HYSTEROSONOGRAPHY (HSSG)");
    EXPECT_EQ(r.Fixrate, "N");
    // A rate of 4500 is 450000 centavos.
    EXPECT_EQ(r.RateA, Money::fromCentavos(450000));
    EXPECT_EQ(r.RateB, Money());  // Null
    // Another department's code is not an item of "WC": the list opens on it.
    dlg.onModal([](QWidget* w) {
        // OX001 belongs to OX, so the WC list opened on it is empty.
        EXPECT_EQ(list(w)->rowCount(), 0);
        list(w)->txtSearch->clear();
        support::typeInto(list(w)->txtSearch, QStringLiteral("pel"));
        EXPECT_EQ(list(w)->rowCount(), 1);  // the inactive one is not listed
        list(w)->cmdSelect->click();
    });
    ASSERT_TRUE(codes.SearchListing(QStringLiteral("OX001"), Morvane::ListOtherRevenue));
    // WC001 has all eight rates filled: Rateg 2000 and RateH 2100, given here in centavos.
    EXPECT_EQ(codes.OtherRevenueRecord().ResultCode, "WC001");
    EXPECT_EQ(codes.OtherRevenueRecord().Rateg, Money::fromCentavos(200000));
    EXPECT_EQ(codes.OtherRevenueRecord().RateH, Money::fromCentavos(210000));
    codes.setOtherSectionID(QStringLiteral("OX"));
    // With the department set to OX, the same code now settles without a list.
    ASSERT_TRUE(codes.SearchListing(QStringLiteral("OX001"), Morvane::ListOtherRevenue));
}

TEST_F(MorvaneTest, AddressesDosagesAndLaboratoryExams) {
    support::ScriptedDialogs dlg;
    dlg.onModal([](QWidget* w) {
        // All three addresses are listed before anything is typed.
        EXPECT_EQ(list(w)->rowCount(), 3);
        support::typeInto(list(w)->txtSearch, QStringLiteral("san"));
        EXPECT_EQ(list(w)->rowCount(), 2);
        // Of the two SAN LORENZO rows, row 2 is zip 6010 in BAYBAYIN DEL SUR.
        list(w)->grdList->setRow(2);
        support::pressKey(list(w)->grdList, Qt::Key_Return);
    });
    ASSERT_TRUE(codes.SearchListing(QString(), Morvane::ListAddresses));
    EXPECT_EQ(codes.AddressRecord().Town, "SAN LORENZO");
    EXPECT_EQ(codes.AddressRecord().ResultCode, "6010");
    EXPECT_EQ(codes.AddressRecord().Province, "BAYBAYIN DEL SUR");

    // A dosage code found exactly gives its frequency without a list.
    ASSERT_TRUE(codes.SearchListing(QStringLiteral("PRN"), Morvane::ListDosages));
    EXPECT_EQ(codes.DosageRecord().ResultCode, "PRN");
    EXPECT_EQ(codes.DosageRecord().Frequency, "PRN");

    ASSERT_TRUE(codes.SearchListing(QStringLiteral("L0101"), Morvane::ListLabExams));
    EXPECT_EQ(codes.LABExamRecord().LabExam, "COMPLETE BLOOD COUNT");
    EXPECT_EQ(codes.LABExamRecord().LabSectionID, "HEM");
    // RateF 375 is 37500 centavos.
    EXPECT_EQ(codes.LABExamRecord().RateF, Money::fromCentavos(37500));
}

TEST_F(MorvaneTest, AnUnknownListingAnswersFalse) {
    support::ScriptedDialogs dlg;
    // 77 is not a listing kind, so the search answers false without a list.
    EXPECT_FALSE(codes.SearchListing(QStringLiteral("X"), 77));
}

}  // namespace
