// The assessment patient lookup and its pick list.
#include "DeptFixture.h"

#include "assessment/clsAssessInfo.h"
#include "assessment/frmPatientList.h"
#include "common/Globals.h"
#include "db/Error.h"
#include "db/Procedures.h"
#include "support/ReplacedProcedure.h"

#include <QApplication>
#include <QPushButton>

using namespace dept_test;
using support::find;

namespace {

// The lookup by OPD-1 fills the fields from the first row returned; a lookup that finds nothing
// leaves them, IdNumber included, as they were.
TEST_F(DeptTest, ExactLookupTakesTheFirstRowAndAFailedOneKeepsThePreviousPatient) {
    clsAssessInfo lookup(SQLConnection());
    ASSERT_TRUE(lookup.PatientInformationFound(4, 2, "OPD-1"));
    EXPECT_EQ(lookup.HospNumber, "H7");
    EXPECT_EQ(lookup.LastName, "GARCIA");
    EXPECT_FALSE(lookup.PatientInformationFound(4, 2, "O'NEIL"));
    EXPECT_EQ(lookup.IdNumber, "OPD-1");
    // The quote in O'NEIL is doubled in the sent call, as SQL string literals require.
    EXPECT_EQ(sent("Radiology..spMRI_CashAssessmentInfo").back(), "Radiology..spMRI_CashAssessmentInfo '4','2','O''NEIL'");
}

TEST_F(DeptTest, PickListSearchesAsTypedAndExitKeepsTheEarlierChoice) {
    frmPatientList list;
    list.setListOption(3);
    list.setSearchString("A");
    list.show();
    auto* grid = find<vb::FlexGrid>(&list, "flexMSHList");
    EXPECT_EQ(grid->TextMatrix(1, 0), "5001");  // AQUINO, the one confined name beginning with A
    EXPECT_FALSE(find<QPushButton>(&list, "cmdAddWalkIn")->isEnabled());
    find<QLineEdit>(&list, "txtSearch")->clear();
    // Cleared so that the count below holds only the searches made while typing.
    db.clearSent();
    support::typeInto(find<QLineEdit>(&list, "txtSearch"), "ca");
    // Typed text is upper-cased in the box.
    EXPECT_EQ(find<QLineEdit>(&list, "txtSearch")->text(), "CA");
    EXPECT_EQ(sent("Radiology..spMRI_CashAssessmentInfo").size(), 2u);  // one search per key
    EXPECT_EQ(grid->TextMatrix(1, 0), "5003");  // CASTRO
    // OK takes the top row, 5003; the later Cancel leaves that choice as the list's IdNumber.
    find<QPushButton>(&list, "cmdOK")->click();
    EXPECT_FALSE(list.isCancel());
    EXPECT_EQ(list.IdNumber(), "5003");
    EXPECT_EQ(list.HospNumber(), "H3");

    list.setSearchString("ZZ");
    list.show();
    find<QPushButton>(&list, "cmdCancel")->click();
    EXPECT_TRUE(list.isCancel());
    EXPECT_EQ(list.IdNumber(), "5003");
}

// A list that cannot be read leaves no hourglass behind.
TEST_F(DeptTest, AListThatCannotBeReadTakesItsHourglassBack) {
    frmPatientList list;
    list.setListOption(3);
    list.setSearchString("A");
    list.show();
    // Precondition: no override cursor is set before the failing call.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    // While this object lives, the procedure throws db::Error instead of returning rows.
    const support::ReplacedProcedure failing(QStringLiteral("Radiology..spMRI_CashAssessmentInfo"), 3, 3,
                                             [](db::ProcCall&) -> db::Recordset { throw db::Error(QStringLiteral("the server went away")); });
    EXPECT_THROW(list.PatientList(QStringLiteral("CA"), 3), db::Error);
    // The error still reaches the caller, yet no override cursor remains.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
