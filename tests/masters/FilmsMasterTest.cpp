// The films master on the section's own table, and the film picker.
#include "films/FilmSession.h"

#include "masters/FilmsMaster.h"
#include "masters/frmBuildFilms.h"
#include "masters/frmFilmType.h"

#include <QLineEdit>
#include <QPushButton>

using filmtest::FilmSession;
using filmtest::showActive;
using filmtest::rowWith;

class FilmsMaster : public FilmSession {};

TEST_F(FilmsMaster, ListsAndAddsToTheSectionsOwnFilmsThoughTheDepartmentNameIsEmpty) {
    frmBuildFilms w;
    showActive(&w);
    EXPECT_EQ(db.sent().front(), "select * from RADIOLOGY..tbulfilm order by code");
    EXPECT_GT(rowWith(w.grdFilms, 1, QStringLiteral("UL02")), 0);
    EXPECT_EQ(w.grdFilms->TextMatrix(rowWith(w.grdFilms, 1, QStringLiteral("UL02")), 3), "95");
    EXPECT_FALSE(w.cmdSave->isEnabled());

    support::typeInto(w.txtCode, QStringLiteral("ul04"));
    support::pressKey(w.txtCode, Qt::Key_Return);
    support::typeInto(w.txtDescription, QStringLiteral("thermal paper 210mm"));
    support::pressKey(w.txtDescription, Qt::Key_Return);
    support::typeInto(w.txtAmount, QStringLiteral("45.50"));
    EXPECT_TRUE(w.cmdSave->isEnabled());
    dialogs.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "The entry has been saved.");
    EXPECT_FALSE(w.isVisible());
    db::Recordset saved = query("select Description, Amount from RADIOLOGY..tbulfilm where Code = 'UL04'");
    ASSERT_EQ(saved.recordCount(), 1);
    EXPECT_EQ(saved.text("Description"), "THERMAL PAPER 210MM");
    EXPECT_EQ(saved.number("Amount"), 45.5);
}

TEST_F(FilmsMaster, SaveIsOfferedOnlyWithAnAmount) {
    frmBuildFilms w;
    showActive(&w);
    support::typeInto(w.txtAmount, QStringLiteral("1"));
    EXPECT_TRUE(w.cmdSave->isEnabled());
    support::pressKey(w.txtAmount, Qt::Key_Backspace);
    EXPECT_FALSE(w.cmdSave->isEnabled());
}

TEST_F(FilmsMaster, ACodeAlreadyOnTheListIsRefusedWhenLeftAndAtSave) {
    frmBuildFilms w;
    showActive(&w);
    support::typeInto(w.txtCode, QStringLiteral("UL01"));
    dialogs.answer(vb::vbOK);
    support::pressKey(w.txtCode, Qt::Key_Return);  // leaving the code box for the description
    EXPECT_EQ(dialogs.lastMessage(), "Code already exist.");
    EXPECT_EQ(dialogs.shown().back().title, "Message");
    EXPECT_EQ(w.txtCode->text(), "");

    // Another workstation takes the code after it was checked.
    w.txtCode->setText(QStringLiteral("UL09"));
    w.txtDescription->setText(QStringLiteral("FILM"));
    w.txtAmount->setText(QStringLiteral("10"));
    exec("insert into RADIOLOGY..tbulfilm (Code, Description, Amount) values ('UL09', 'OTHER', 1)");
    dialogs.answer(vb::vbOK);
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), "Code already exist.");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(scalar("select Description from RADIOLOGY..tbulfilm where Code = 'UL09'"), "OTHER");
}

struct FilmRefusal {
    const char* code;
    const char* description;
    const char* amount;
    const char* message;
};

inline void PrintTo(const FilmRefusal& r, std::ostream* os) { *os << r.message; }

class FilmsMasterRefusals : public FilmsMaster, public ::testing::WithParamInterface<FilmRefusal> {};

TEST_P(FilmsMasterRefusals, SaveSaysWhatIsMissing) {
    frmBuildFilms w;
    showActive(&w);
    w.txtCode->setText(QString::fromLatin1(GetParam().code));
    w.txtDescription->setText(QString::fromLatin1(GetParam().description));
    w.txtAmount->setText(QString::fromLatin1(GetParam().amount));
    dialogs.answer(vb::vbOK);
    db.clearSent();
    w.cmdSave->click();
    EXPECT_EQ(dialogs.lastMessage(), GetParam().message);
    EXPECT_TRUE(db.sent().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FilmsMasterRefusals,
                         ::testing::Values(FilmRefusal{"", "FILM", "5", "Please enter the film code."},
                                           FilmRefusal{"UL05", " ", "5", "Please enter the film description."},
                                           FilmRefusal{"UL05", "FILM", "five",
                                                       "Amount: please enter an amount from 0.00 to 9,999,999.99."}));

TEST(PickedFilms, CountedFilmsAreJoinedBySemicolons) {
    EXPECT_EQ(masters::PickedFilms({{"2", "X-RAY FILM 8X10"}, {"0", "X-RAY FILM 10X12"}, {"1", "X-RAY FILM 14X17"}}),
              "(2)X-RAY FILM 8X10;(1)X-RAY FILM 14X17");
    EXPECT_EQ(masters::PickedFilms({{"0", "A"}, {"0", "B"}}), "");
    EXPECT_EQ(masters::PickedFilms({}), "");
}

TEST_F(FilmsMaster, ThePickerCountsOneDigitPerFilmAndEnterActsAsOk) {
    ::session().DepartmentName = QStringLiteral("XRAY");
    frmFilmType w;
    w.show();
    ASSERT_EQ(w.grdFilms->Rows(), 4);
    EXPECT_EQ(w.grdFilms->TextMatrix(1, 3), "0");
    w.grdFilms->setRow(1);
    w.grdFilms->setCol(3);
    QTest::keyClicks(w.grdFilms, QStringLiteral("12"));
    EXPECT_EQ(w.grdFilms->TextMatrix(1, 3), "2");
    w.grdFilms->setRow(3);
    QTest::keyClicks(w.grdFilms, QStringLiteral("x1"));
    EXPECT_EQ(w.grdFilms->TextMatrix(3, 3), "1");
    support::pressKey(w.grdFilms, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.Films(), "(2)X-RAY FILM 8X10;(1)X-RAY FILM 14X17");
    ::session().DepartmentName.clear();
}
