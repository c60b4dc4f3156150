// The file numbers list: the last number and the four display modes.
#include "films/FilmSession.h"

#include "masters/frmFileNumbers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using filmtest::FilmSession;
using filmtest::rowWith;

class FileNumbers : public FilmSession {};

TEST_F(FileNumbers, OpensOnTheRecentIssuanceAndSearchesByPatientOnEnter) {
    frmFileNumbers w;
    w.show();
    EXPECT_EQ(w.lblLastNumber->text(), "10025");
    EXPECT_EQ(db.sent(), (std::vector<QString>{"RADIOLOGY..spRadio_LastFileNum 'WC'", "RADIOLOGY..spRadio_ListFileNum '','0',''"}));
    EXPECT_EQ(w.grid()->TextMatrix(1, 1), "10025");
    EXPECT_FALSE(w.txtSearch->isEnabled());

    db.clearSent();
    w.cmbDisplay->setCurrentIndex(3);
    emit w.cmbDisplay->activated(3);
    EXPECT_TRUE(w.txtSearch->isEnabled());
    EXPECT_TRUE(db.sent().empty());  // choosing a search mode lists nothing
    support::typeInto(w.txtSearch, QStringLiteral("mala"));
    EXPECT_EQ(w.txtSearch->text(), "MALA");
    support::pressKey(w.txtSearch, Qt::Key_Return);
    EXPECT_EQ(db.sent(), (std::vector<QString>{"RADIOLOGY..spRadio_ListFileNum '','3','MALA'"}));
    ASSERT_EQ(w.grid()->Rows(), 2);
    EXPECT_EQ(w.grid()->TextMatrix(1, 1), "10022");
    EXPECT_EQ(w.grid()->TextMatrix(1, 3), "MALABANAN, JOCELYN REYES");

    // Back to the recent issuance: the disabled box still sends its text.
    db.clearSent();
    w.cmbDisplay->setCurrentIndex(0);
    emit w.cmbDisplay->activated(0);
    EXPECT_EQ(db.sent(), (std::vector<QString>{"RADIOLOGY..spRadio_ListFileNum '','0','MALA'"}));
}

TEST_F(FileNumbers, NoNumberIssuedLeavesTheLabelEmptyAndEscapeCloses) {
    exec("delete from RADIOLOGY..tbRadioFileNum where RevenueID = 'WC'");
    frmFileNumbers w;
    w.show();
    EXPECT_EQ(w.lblLastNumber->text(), "");
    support::pressKey(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}
