// Quantities typed key by key into the central-supply and laboratory request grids: a text that
// is no number ("1/2", "2..5") is refused by name, never sent as typed nor charged as the number
// it begins with; what reaches the log book is the quantity finally typed, priced for it.
#include "DeptFixture.h"

#include "assessment/frmCSEntry.h"
#include "assessment/frmRequestLab.h"
#include "vb/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace dept_test;
using support::find;

namespace {

// As typed; the box keeps what its length takes ("2..5" is "2.." in a box of three).
const char* const kBadQuantities[] = {"1/2", "2..5", "/", ".", "2/", "..5", "./2"};

// The refusal of `typed` in a box of `maxLength`: a key the full box could not take is named (the
// text left is not what was typed); else the text is no quantity.
QString refusal(const QString& typed, int maxLength) {
    if (typed.size() > maxLength)
        return QStringLiteral("\"%1\" could not be typed into this box, so \"%2\" is not what was typed. Please type the number again.")
            .arg(typed.mid(maxLength), typed.left(maxLength));
    return QStringLiteral("\"%1\" is not a quantity. Please type a number, such as 2 or 1.5.").arg(typed);
}

// The text in the box chosen whole and typed over, as the user does after a refusal.
void typeOver(QWidget* window, const QString& text) {
    QTest::keyClick(support::focused(window), Qt::Key_A, Qt::ControlModifier);
    support::typeKeys(window, text);
}

class CentralSupplyQuantity : public WindowTest<assessment::frmCSEntry>, public ::testing::WithParamInterface<const char*> {};

class LaboratoryQuantity : public WindowTest<assessment::frmRequestLab>, public ::testing::WithParamInterface<const char*> {};

}  // namespace

TEST_P(CentralSupplyQuantity, IsRefusedAndTheQuantityTypedAfterIsTheOneSentAndCharged) {
    findPatient(false, "5001");
    support::typeKeys(&w, "10231\n");
    ASSERT_EQ(grid()->Col(), 4);  // on the quantity
    const QString typed = QString::fromLatin1(GetParam());
    const QString bad = typed.left(box()->maxLength());
    dialogs.answer(vb::vbOK);
    support::typeKeys(&w, typed + "\n");
    EXPECT_EQ(dialogs.lastMessage(), refusal(typed, box()->maxLength()));
    EXPECT_EQ(grid()->Col(), 4) << "the cursor left the refused quantity";
    EXPECT_NE(grid()->TextMatrix(1, 4), bad);
    typeOver(&w, "1.5\n\n");
    EXPECT_EQ(grid()->TextMatrix(1, 4), "1.5");
    EXPECT_EQ(grid()->TextMatrix(1, 5), "18");  // 1.5 x 12
    dialogs.answer(vb::vbOK);
    find<QPushButton>(&w, "cmdMedOption(0)")->click();
    EXPECT_EQ(dialogs.lastMessage(), "1 item was sent to the nursing log book.");
    EXPECT_TRUE(dialogs.allAnswersUsed());
    db::Recordset rows = logBook();
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.text("Quantity"), "1.5");
    EXPECT_EQ(rows.text("Amount"), "18");
}

INSTANTIATE_TEST_SUITE_P(BadQuantities, CentralSupplyQuantity, ::testing::ValuesIn(kBadQuantities));

TEST_P(LaboratoryQuantity, IsRefusedAndTheQuantityTypedAfterIsTheOneSentAndCharged) {
    const QString typed = QString::fromLatin1(GetParam());
    dialogs.onModal([this, typed](QWidget* entry) {
        // Its remarks: the second specimen chosen, nothing typed.
        dialogs.onModal([](QWidget* r) {
            auto* specimens = find<vb::FlexGrid>(r, "mshflexSpecimen");
            specimens->setRow(2);
            Q_EMIT specimens->Click();
            find<QPushButton>(r, "Command1")->click();
        });
        support::typeKeys(entry, "L03\n");
        auto* grid = find<vb::FlexGrid>(entry, "mshflexEntry");
        ASSERT_EQ(grid->Col(), 3);
        const QString bad = typed.left(find<QLineEdit>(entry, "txtEntry")->maxLength());
        dialogs.answer(vb::vbOK);
        support::typeKeys(entry, typed + "\n");
        EXPECT_EQ(dialogs.lastMessage(), refusal(typed, find<QLineEdit>(entry, "txtEntry")->maxLength()));
        EXPECT_EQ(grid->Col(), 3);
        EXPECT_NE(grid->TextMatrix(1, 3), bad);
        typeOver(entry, "2\n");
        EXPECT_EQ(grid->TextMatrix(1, 3), "2");
        EXPECT_EQ(grid->TextMatrix(1, 4), "640");
        find<QPushButton>(entry, "cmdOption(0)")->click();
    });
    findPatient(false, "5001");
    dialogs.answer(vb::vbOK);
    find<QPushButton>(&w, "cmdSave")->click();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    db::Recordset rows = logBook();
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.text("ItemID"), "L03");
    EXPECT_EQ(rows.text("Quantity"), "2");
    EXPECT_EQ(rows.text("Amount"), "640");
}

// The laboratory's quantity box takes two characters.
const char* const kBadLabQuantities[] = {"1/2", "/", ".", "2/", "..", "./", "/5"};
INSTANTIATE_TEST_SUITE_P(BadQuantities, LaboratoryQuantity, ::testing::ValuesIn(kBadLabQuantities));
