// The cash list's incremental search and the patient selection's reading of the chosen name.
#include "cash/frmCashList.h"
#include "cash/frmCashPatient.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "vb/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Three pending paid items of ALPHA, CHARLIE and ROMEO, listed by name.
class CashListSearch : public support::SessionTest {
protected:
    CashListSearch() {
        session.exec(QStringLiteral(
            "insert into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) values ('H1', 'ROMEO', 'R'), ('H2', 'ALPHA', 'A'), "
            "('H3', 'CHARLIE', 'C');\n"
            "insert into BILLING..tbCashAssessment (AssessNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount, Ornumber) "
            "values ('A1', 'H1', 'WC', 'WC001', 'ONE', 1, 100, 'OR1'), ('A2', 'H2', 'WC', 'WC001', 'ONE', 1, 100, 'OR2'), "
            "('A3', 'H3', 'WC', 'WC001', 'ONE', 1, 100, NULL)"));
    }
    support::ScriptedDialogs dlg;
};

}  // namespace

TEST_F(CashListSearch, TypingPositionsTheListWithoutFilteringIt) {
    frmCashList list;
    list.show();
    vb::FlexGrid* g = list.grid();
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(1, 2), "ALPHA, A");
    EXPECT_EQ(g->TextMatrix(2, 1), "A3");  // the assessment number while unpaid
    struct Case {
        const char* typed;
        const char* shown;
        int row;
    };
    for (const Case& c : {Case{"ch", "CH", 2}, Case{"cz", "CZ", 3}, Case{"z", "Z", 3}, Case{"", "", 1}, Case{"alpha", "ALPHA", 1}}) {
        SCOPED_TRACE(c.typed);
        list.txtSearch->clear();
        QTest::keyClicks(list.txtSearch, QString::fromLatin1(c.typed));
        EXPECT_EQ(list.txtSearch->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(g->Row(), c.row);
        EXPECT_EQ(g->Rows(), 4);
    }
    // Enter hands over the row the search made current.
    QTest::keyClicks(list.txtSearch, QStringLiteral("ch"));
    QTest::keyClick(list.txtSearch, Qt::Key_Return);
    EXPECT_EQ(list.chosenRow(), 2);
    EXPECT_EQ(list.chosen(QStringLiteral("Number")), "A3");
    EXPECT_EQ(list.chosen(QStringLiteral("PatientName")), "CHARLIE, C");
}

TEST_F(CashListSearch, AnEmptyListHandsNothingOver) {
    session.exec(QStringLiteral("delete from BILLING..tbCashAssessment"));
    frmCashList list;
    list.show();
    QTest::keyClicks(list.txtSearch, QStringLiteral("a"));
    QTest::keyClick(list.txtSearch, Qt::Key_Return);
    EXPECT_EQ(list.chosenRow(), 0);
    EXPECT_TRUE(list.isVisible());
}

// The name box takes the last name: before the first comma, else before the first blank.
TEST_F(CashListSearch, TheNameBoxTakesTheLastName) {
    struct Case {
        const char* name;
        const char* box;
    };
    for (const Case& c : {Case{"ALPHA, BRAVO CHARLIE", "ALPHA"}, Case{"BRAVO ALPHA", "BRAVO"}, Case{"ALPHA", "ALPHA"},
                          Case{"DELA PAZ, LIGAYA", "DELA PAZ"}}) {
        SCOPED_TRACE(c.name);
        frmCashPatient selection;
        selection.setPatientName(QString::fromLatin1(c.name) + QStringLiteral(" "));
        dlg.onModal([](QWidget* outPatients) { outPatients->close(); });  // the out-patient list opens at loading
        selection.show();
        EXPECT_EQ(selection.txtName->text(), QString::fromLatin1(c.box));
        EXPECT_EQ(selection.lblPatientName->text(), QString::fromLatin1(c.name));
        EXPECT_TRUE(dlg.allAnswersUsed());
    }
}
