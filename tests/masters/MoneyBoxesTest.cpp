// Every money and rate box of the masters reads what is typed as an amount of money and refuses
// anything else by the box's name; codes are compared as the store compares them.
#include "films/FilmSession.h"

#include "masters/ExamMaster.h"
#include "masters/frmBuildFilms.h"
#include "masters/frmExamBuild.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using filmtest::FilmSession;
using filmtest::rowWith;
using filmtest::showActive;

namespace {

// A master's money box: the window, the box and the caption its refusal names.
struct MoneyBox {
    const char* window;
    const char* box;
    const char* caption;
};

void PrintTo(const MoneyBox& b, std::ostream* os) { *os << b.box; }

const MoneyBox kBoxes[] = {
    {"frmExamBuild", "txtRateA", "Rate A"}, {"frmExamBuild", "txtRateB", "Rate B"}, {"frmExamBuild", "txtRateC", "Rate C"},
    {"frmExamBuild", "txtRateD", "Rate D"}, {"frmExamBuild", "txtRateE", "Rate E"}, {"frmBuildFilms", "txtAmount", "Amount"},
};

// Texts that are no amount of money a master takes: no number, not finite, negative, too
// large, more than centavos, written with an exponent or in other digits.
const char* const kBadAmounts[] = {"inf", "-inf", "INF", "Infinity", "nan", "-100", "-5", "-0.01", "1e3", "abc", "12abc",
                                   "1.005", "10000000", "99999999999999999999", "0x10", "\xef\xbc\x91\xef\xbc\x92", "1,00", "12 34"};

class Masters : public FilmSession {};

// Types the text into the box key by key; characters the test keyboard has no key for (other
// digits) arrive as a paste does.
void typeAmount(QLineEdit* box, const QString& text) {
    box->setFocus();
    for (QChar c : text) {
        if (c.unicode() < 128) QTest::keyClicks(box, QString(c));
        else box->insert(QString(c));
    }
}

class MasterMoneyBoxes : public FilmSession, public ::testing::WithParamInterface<std::tuple<MoneyBox, const char*>> {};

}  // namespace

TEST_P(MasterMoneyBoxes, RefuseWhatIsNoAmountInRangeNamingTheBox) {
    const auto& [where, bad] = GetParam();
    const QString typed = QString::fromUtf8(bad);
    const QString message = QString::fromLatin1(where.caption) + QStringLiteral(": please enter an amount from 0.00 to 9,999,999.99.");
    if (QLatin1String(where.window) == QLatin1String("frmExamBuild")) {
        frmExamBuild w;
        showActive(&w);
        w.cmdNew->click();
        support::typeInto(w.txtExam, QStringLiteral("HYSTEROSONOGRAPHY"));
        typeAmount(support::find<QLineEdit>(&w, QString::fromLatin1(where.box)), typed);
        dialogs.answer(vb::vbOK);
        db.clearSent();
        w.cmdSave->click();
        EXPECT_EQ(dialogs.lastMessage(), message);
        EXPECT_EQ(db.sent().size(), 0u);
        EXPECT_EQ(w.tabBuild->currentIndex(), 1);
    } else {
        frmBuildFilms w;
        showActive(&w);
        support::typeInto(w.txtCode, QStringLiteral("UL05"));
        support::typeInto(w.txtDescription, QStringLiteral("FILM"));
        typeAmount(w.txtAmount, typed);
        dialogs.answer(vb::vbOK);
        w.cmdSave->click();
        EXPECT_EQ(dialogs.lastMessage(), message);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbulfilm where Code = 'UL05'"), "0");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBox, MasterMoneyBoxes, ::testing::Combine(::testing::ValuesIn(kBoxes), ::testing::ValuesIn(kBadAmounts)));

TEST_F(Masters, RatesAreSentAsTheAmountsTheyReadAs) {
    frmExamBuild w;
    showActive(&w);
    w.cmdNew->click();
    support::typeInto(w.txtExam, QStringLiteral("HYSTEROSONOGRAPHY"));
    support::typeInto(w.txtRateA, QStringLiteral("1,250"));
    support::typeInto(w.txtRateB, QStringLiteral(" 9,999,999.99 "));
    support::typeInto(w.txtRateC, QStringLiteral("0"));
    dialogs.answer(vb::vbOK);
    db.clearSent();
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "The entry has been saved.");
    ASSERT_FALSE(db.sent().empty());
    EXPECT_EQ(db.sent().front(), "RADIOLOGY..spRadio_SaveExamBuild 'WC','NEW','HYSTEROSONOGRAPHY','','1250.00','9999999.99','0.00',"
                                 "'','','A','A',''");
    EXPECT_EQ(scalar("select RateA from BUILD_FILE..tbCoOtherRevenue where OtherRevenue = 'HYSTEROSONOGRAPHY'"), "1250");
}

// Another client of the store gets the same refusal from it.
TEST_F(Masters, TheStoreRefusesARateThatIsNoAmount) {
    for (const char* rate : {"inf", "nan", "-100"}) {
        EXPECT_THROW(SQLConnection().execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_SaveExamBuild"),
                                                {"WC", "NEW", "X", "", QString::fromLatin1(rate), "", "", "", "", "A", "A", ""})),
                     db::Error)
            << rate;
    }
    EXPECT_EQ(scalar("select count(*) from BUILD_FILE..tbCoOtherRevenue where OtherRevenue = 'X'"), "0");
}

// A film code that differs from a stored one only by case or blanks is that code.
TEST_F(Masters, AFilmCodeDifferingOnlyByCaseOrBlanksIsTaken) {
    exec("insert into RADIOLOGY..tbulfilm (Code, Description, Amount) values (' ul07 ', 'OLD FILM', 5)");
    frmBuildFilms w;
    showActive(&w);
    support::typeInto(w.txtCode, QStringLiteral("UL07"));
    dialogs.answer(vb::vbOK);
    support::pressKey(w.txtCode, Qt::Key_Return);
    EXPECT_EQ(dialogs.lastMessage(), "Code already exist.");
    EXPECT_EQ(w.txtCode->text(), "");
    // Typed with blanks after the check, it is refused at Save and nothing is written.
    support::typeInto(w.txtDescription, QStringLiteral("FILM"));
    support::typeInto(w.txtAmount, QStringLiteral("10"));
    support::typeInto(w.txtCode, QStringLiteral(" UL01 "));
    dialogs.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "Code already exist.");
    EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbulfilm where upper(trim(Code)) = 'UL01'"), "1");
    // A new code is stored without the blanks typed around it.
    support::typeInto(w.txtCode, QStringLiteral(" UL08 "));
    dialogs.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "The entry has been saved.");
    EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbulfilm where Code = 'UL08'"), "1");
}

// An examination whose status and classification the store holds in small letters or with
// blanks is shown (and saved back) as what they are.
TEST_F(Masters, AnExaminationsStatusAndClassIsReadAsTheStoreComparesThem) {
    exec("update BUILD_FILE..tbCoOtherRevenue set Status = 'a ', Classification = ' b' where OtherRevenueID = 'WC001'");
    frmExamBuild w;
    showActive(&w);
    const int row = rowWith(w.grdTable, 1, QStringLiteral("WC001"));
    ASSERT_GT(row, 0) << "an active examination is on the active list";
    w.optClass[2]->setChecked(true);
    w.grdTable->setRow(row);
    support::pressKey(w.grdTable, Qt::Key_Return);
    EXPECT_TRUE(w.chkActive->isChecked());
    EXPECT_TRUE(w.optClass[1]->isChecked());
    dialogs.answer(vb::vbOK);
    db.clearSent();
    w.cmdSave->click();
    ASSERT_FALSE(db.sent().empty());
    QString save;  // after the record is read again
    for (const QString& s : db.sent())
        if (save.isEmpty() && s.startsWith(QLatin1String("RADIOLOGY..spRadio_SaveExamBuild"))) save = s;
    EXPECT_TRUE(save.contains(QStringLiteral(",'A','B','"))) << save.toStdString();
}
