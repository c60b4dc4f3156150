// The two request pick lists of the film roads.
#include "FilmDriving.h"

#include "films/FilmRoads.h"

using namespace filmtest;

// Drives the two request pick lists directly, without the road that would open them.
class RequestLists : public FilmSession {};

// The list opens searching by last name, with Select disabled until a search finds someone.
TEST_F(RequestLists, ASearchWithoutMatchKeepsTheEarlierPatients) {
    frmRequestMaster w;
    w.show();
    EXPECT_EQ(w.cmbSearch->currentText(), "Last Name");
    EXPECT_EQ(w.grid()->TextMatrix(0, 5), "Request Number");
    EXPECT_FALSE(w.cmdSelect->isEnabled());  // nothing to choose before a search found patients
    support::typeInto(w.txtSearch, QStringLiteral("mala"));
    support::pressKey(w.txtSearch, Qt::Key_Return);
    // The window sends the search text in upper case.
    EXPECT_EQ(db.sent().back(), "RADIOLOGY..spRadio_RequestMaster '1','WC','MALA'");
    // One header row plus the one patient found.
    ASSERT_EQ(w.grid()->Rows(), 2);
    w.txtSearch->setText(QStringLiteral("NOBODY"));
    support::pressKey(w.txtSearch, Qt::Key_Return);
    // A search that finds nobody leaves the earlier patients and Select as they were.
    EXPECT_EQ(w.grid()->Rows(), 2);
    EXPECT_TRUE(w.cmdSelect->isEnabled());
    w.grid()->setRow(1);
    // Return on the grid selects the current row, which fills the results read below.
    support::pressKey(w.grid(), Qt::Key_Return);
    EXPECT_TRUE(w.Valid());
    EXPECT_EQ(w.ResultCode(), "000104513");
    EXPECT_EQ(w.RecordName(), "MALABANAN, JOCELYN REYES");
    EXPECT_EQ(w.RequestCode(), "1003");
}

// Index 0 of the search box searches by admission number, sent as mode '0' with the spaces
// trimmed.
TEST_F(RequestLists, SearchingByAdmissionNumberSendsModeZero) {
    frmRequestMaster w;
    w.show();
    w.cmbSearch->setCurrentIndex(0);
    support::typeInto(w.txtSearch, QStringLiteral(" 2410115 "));
    support::pressKey(w.txtSearch, Qt::Key_Return);
    EXPECT_EQ(db.sent().back(), "RADIOLOGY..spRadio_RequestMaster '0','WC','2410115'");
    EXPECT_EQ(w.grid()->TextMatrix(1, 1), "000104512");
}

TEST_F(RequestLists, APatientWithoutRequestsOffersNothingToChoose) {
    frmRequestFile requests;
    // The hospital number must be set before show, because the request list is queried when the
    // window is shown.
    requests.setHospNum(QStringLiteral("000104519"));  // only a cancelled request
    requests.setPatientName(QStringLiteral("FAJARDO, CRISTINA MENDOZA"));
    requests.show();
    EXPECT_EQ(db.sent().back(), "RADIOLOGY..spRadio_RequestFile '000104519','WC'");
    EXPECT_EQ(requests.lblName->text(), "FAJARDO, CRISTINA MENDOZA");
    // dataRows counts the rows below the header, none here.
    EXPECT_EQ(requests.dataRows(), 0);
    EXPECT_FALSE(requests.cmdSelect->isEnabled());
    // Return and a double-click on the empty grid both leave the window open with nothing chosen.
    support::pressKey(requests.grid(), Qt::Key_Return);
    emit requests.grid()->DblClick();
    EXPECT_TRUE(requests.isVisible());
    requests.cmdClose->click();
    // Closing without a choice leaves Valid false.
    EXPECT_FALSE(requests.Valid());
}
