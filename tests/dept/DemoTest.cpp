// The demo data the program ships with holds what the departmental windows need to be tried.
#include "DeptFixture.h"

#include "assessment/DeptPatient.h"
#include "assessment/ScheduleBook.h"
#include "components/Ostravin.h"
#include "common/Globals.h"

using namespace dept_test;

namespace {

// Builds its database from the demo data instead of the small fixture, because the base
// constructor loads kFixture only for SchemaOnly.
class Demo : public DeptTest {
protected:
    Demo() : DeptTest(hospital::Data::Demo) {}
};

TEST_F(Demo, HoldsSchedulesSuppliesAndPatientsEachRuleRefuses) {
    EXPECT_EQ(assessment::ScheduleBook(SQLConnection()).Day(QDate(2024, 10, 18)).recordCount(), 2);
    ASSERT_TRUE(::session().DrugInfo->Drug().SearchDrug("30101", "21"));
    // The expected price is given in centavos: 19500 centavos is 195.00.
    EXPECT_EQ(::session().DrugInfo->Drug().Invent().SellingPriceOut, Money::fromCentavos(19500));
    ASSERT_TRUE(::session().DrugInfo->Drug().SearchDrug("30299", "21"));
    EXPECT_TRUE(::session().DrugInfo->Drug().Status());
    // Queues one OK for each of the two refusal messages below, in the order they are shown.
    dialogs.answer(vb::vbOK).answer(vb::vbOK);
    const assessment::DeptPatientSearch search(SQLConnection());
    EXPECT_EQ(search.SearchInpatient("2410140", assessment::RequestDepartment::CentralSupply).outcome,
              assessment::PatientOutcome::Refused);
    EXPECT_EQ(dialogs.lastMessage(), "Patient's account has already been closed.");
    EXPECT_TRUE(search.IsDepartmentCleared("2410141", "LB"));
    EXPECT_EQ(search.SearchOutpatient("OPD2410-0455", assessment::RequestDepartment::CentralSupply).outcome,
              assessment::PatientOutcome::Refused);
    EXPECT_EQ(dialogs.lastMessage(), "Patient's Registration is Revoked.");
    // Every laboratory code fits the exam entry's four-character code box.
    EXPECT_EQ(scalar("select count(*) from BUILD_FILE..tbCoLabExam where length(LabexamID) > 4"), "0");
    // A non-zero count keeps the length check above from passing on an empty table.
    EXPECT_NE(scalar("select count(*) from BUILD_FILE..tbCoLabExam"), "0");
}

}  // namespace
