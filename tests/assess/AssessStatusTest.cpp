// The assessment status list: searching, reprinting a slip in the viewer, revoking, and what the
// revoke says when there is nothing it may do.
#include "AssessFixture.h"

#include "assessment/frmAssessStatus.h"
#include "report/Document.h"
#include "report/ReportViewer.h"
#include "vb/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>

using assess_test::AssessTest;

namespace {

// Each test starts with the status list shown on the demo data.
class AssessStatus : public AssessTest {
protected:
    AssessStatus() { w.show(); }
    // Makes the row of this assessment number current; false when it is not listed.
    bool select(const QString& number) {
        // Row 0 is the header; column 5 holds the assessment number, and the first matching row
        // wins.
        for (int r = 1; r < w.grid()->Rows(); ++r)
            if (w.grid()->TextMatrix(r, 5) == number) {
                w.grid()->setRow(r);
                // Selecting also makes column 2 the current column.
                w.grid()->setCol(2);
                return true;
            }
        return false;
    }
    frmAssessStatus w;
};

}  // namespace

TEST_F(AssessStatus, TheListShowsTheSectionsAssessmentsAndNarrowsByLastName) {
    EXPECT_TRUE(select("WC1001"));
    EXPECT_TRUE(select("WC1002"));
    EXPECT_TRUE(select("WC1003"));
    // Column 1 is hidden by a zero width.
    EXPECT_EQ(w.grid()->ColWidth(1), 0);
    EXPECT_GE(w.grid()->ColWidth(2), 4000) << "at least its width, wider for a longer name";
    // Setting the text alone narrows the list; no button is pressed.
    w.txtSearch->setText(QStringLiteral("DIMA"));
    EXPECT_EQ(w.dataRows(), 1);
    EXPECT_TRUE(select("WC1003"));
    EXPECT_FALSE(select("WC1001"));
    const auto sent = s.sentStarting(QStringLiteral("RADIOLOGY..spMRI_AssessmentStatus_Search"));
    ASSERT_FALSE(sent.empty());
    // The last search sent carries the section code 'WC' and the typed text.
    EXPECT_TRUE(sent.back().contains("'WC','DIMA'")) << sent.back();
}

TEST_F(AssessStatus, ARowWithoutADateOffersNeitherReprintNorRevoke) {
    // No date column is given, so this row is the one left without a date.
    s.exec(QStringLiteral("insert into BILLING..tbCashAssessment (AssessNum, PatientName, HospNum, RevenueID, ItemID, Quantity, "
                          "Amount) values ('WC0999', 'UNDATED, ROW', 'X1', 'WC', 'WC001', 1, 100)"));
    w.txtSearch->setText(QStringLiteral("UNDATED"));
    ASSERT_TRUE(select("WC0999"));
    EXPECT_FALSE(w.cmdReprint->isEnabled());
    EXPECT_FALSE(w.cmdRevoke->isEnabled());
    // Clearing the search restores the full list, and the buttons follow the selected row.
    w.txtSearch->clear();
    ASSERT_TRUE(select("WC1001"));
    EXPECT_TRUE(w.cmdReprint->isEnabled());
    EXPECT_TRUE(w.cmdRevoke->isEnabled());
}

TEST_F(AssessStatus, ReprintShowsTheSavedLinesInTheViewer) {
    ASSERT_TRUE(select("WC1001"));
    QString page, caption;
    // The viewer is modal, so its title and page text are captured while it is open.
    dlg.onModal([&](QWidget* viewer) {
        caption = viewer->windowTitle();
        page = report::lastDocument()->pageTexts().join("\n");
    });
    w.cmdReprint->click();
    EXPECT_EQ(caption, "Assessment Slip WC1001");
    EXPECT_TRUE(page.contains("WOMENS CARE ASSESSMENT NO. WC1001")) << page;
    EXPECT_TRUE(page.contains("MALABANAN, JOCELYN REYES")) << page;
    EXPECT_TRUE(page.contains("WC001\tPELVIC ULTRASOUND (OBSTETRIC)\t1\t1,200.00\t1,200.00")) << page;
    // The total, 1,700.00, is more than the one line checked above because it covers both saved
    // lines of WC1001.
    EXPECT_TRUE(page.contains("Total 1,700.00")) << page;
    EXPECT_TRUE(select("WC1001"));  // the list is as it was
}

TEST_F(AssessStatus, RevokeRemovesAnUnpaidAssessmentAndListsAfresh) {
    w.txtSearch->setText(QStringLiteral("MALA"));
    ASSERT_TRUE(select("WC1001"));
    // Answering No leaves both lines of WC1001 in place.
    dlg.answer(vb::vbNo, "Are you sure to revoke the assessment entry?");
    w.cmdRevoke->click();
    EXPECT_EQ(dlg.lastMessage(), "Are you sure to revoke the assessment entry?");
    EXPECT_EQ(linesOf("WC1001"), 2);
    dlg.clear();
    // Yes confirms the revoke, then OK closes the notice that follows.
    dlg.answer(vb::vbYes, "Are you sure to revoke the assessment entry?").answer(vb::vbOK);
    w.cmdRevoke->click();
    EXPECT_EQ(dlg.messages(), (std::vector<QString>{"Are you sure to revoke the assessment entry?", "Assessment has been revoked."}));
    EXPECT_EQ(linesOf("WC1001"), 0);
    EXPECT_FALSE(select("WC1001"));
    EXPECT_TRUE(select("WC1003"));  // the whole list again, the search no longer applied
    // The list was read again with the unfiltered procedure.
    ASSERT_FALSE(s.sentStarting(QStringLiteral("RADIOLOGY..spMRI_AssessmentStatus 'WC'")).empty());
}

TEST_F(AssessStatus, RevokingAPaidOrVanishedAssessmentSaysWhyNothingHappened) {
    ASSERT_TRUE(select("WC1002"));
    dlg.answer(vb::vbOK);
    w.cmdRevoke->click();
    // Paid assessments are refused with their OR number, and their line stays.
    EXPECT_EQ(dlg.lastMessage(), "Assessment WC1002 is already paid (OR OR0048240): it cannot be revoked.");
    EXPECT_EQ(linesOf("WC1002"), 1);
    // Revoked on another workstation since the list was read.
    ASSERT_TRUE(select("WC1003"));
    // The row is deleted behind the list's back, so the grid still shows it.
    s.exec(QStringLiteral("delete from BILLING..tbCashAssessment where AssessNum = 'WC1003'"));
    dlg.clear();
    dlg.answer(vb::vbOK);
    w.cmdRevoke->click();
    EXPECT_EQ(dlg.messages(), std::vector<QString>{"Assessment WC1003 is not on file: nothing was revoked."});
}

TEST_F(AssessStatus, AnAssessmentPaidAtTheCashierIsNoLongerRevocable) {
    s.exec(QStringLiteral("update BILLING..tbCashAssessment set Ornumber = 'OR0048311', ORDate = getdate() where AssessNum = 'WC1001'"));
    ASSERT_TRUE(select("WC1001"));
    EXPECT_EQ(w.grid()->TextMatrix(w.grid()->Row(), 6), "");  // read before the payment
    dlg.answer(vb::vbOK);
    w.cmdRevoke->click();
    EXPECT_EQ(dlg.lastMessage(), "Assessment WC1001 is already paid (OR OR0048311): it cannot be revoked.");
}
