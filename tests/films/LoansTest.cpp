// Borrowed and returned films: the road through the request lists into frmBorrow, which lends the
// films or takes them back as the database says.
#include "FilmDriving.h"

#include "components/ListWindow.h"
#include "films/FilmLoans.h"
#include "films/FilmRoads.h"
#include "films/frmBorrow.h"

#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>

using namespace filmtest;

// Each test works on one request at a time, opening frmBorrow directly or through the main
// window's road.
class Loans : public FilmSession {
protected:
    // Opens frmBorrow for the request and runs `act` while it is shown.
    void borrowWindow(const QString& requestNum, const std::function<void(frmBorrow*)>& act) {
        // The request number is set before the window is shown, because the window reads the
        // request and its loan when it is shown.
        frmBorrow w;
        w.setRequestNum(requestNum);
        // The handler is queued before showModal because showModal blocks until the window closes;
        // every act below ends with Save or Close, which lets it return.
        dialogs.onModal([&](QWidget* shown) {
            // Making the window active lets focus, the status bar hint and key handling behave as
            // they do for a user.
            filmtest::showActive(shown);
            act(static_cast<frmBorrow*>(shown));
        });
        vb::showModal(&w);
    }
};

// The three queued handlers are used in order by the three modal windows BorrowFilm opens: the
// patient list, the request list, then frmBorrow.
TEST_F(Loans, ALoanAndItsReturn) {
    // Lent through the main window's road: the request is picked, the window opens to lend.
    dialogs.onModal([](QWidget* w) { pickPatient(w, QStringLiteral("DIMA"), QStringLiteral("000104512")); });
    dialogs.onModal([](QWidget* w) { pickRequest(w, QStringLiteral("1001")); });
    // With no open loan on the request, the window opens to lend: the request's details are filled
    // in and the return frame is disabled.
    dialogs.onModal([this](QWidget* shown) {
        auto* w = static_cast<frmBorrow*>(shown);
        EXPECT_FALSE(w->ReturnMode());
        EXPECT_EQ(w->txtName->text(), "DIMACULANGAN, ROSALINDA PANGANIBAN");
        EXPECT_EQ(w->txtIDNum->text(), "2410115");
        EXPECT_EQ(w->txtExam->text(), "PELVIC ULTRASOUND (OBSTETRIC)");
        EXPECT_EQ(w->txtRequestDate->text(), "10/14/2024");
        EXPECT_EQ(w->txtRequestTime->text(), "10:05 AM");
        EXPECT_EQ(w->txtRequestNum->text(), "1001");
        EXPECT_EQ(w->lblFileNum->text(), "File #:");  // the section's own revenue code names no file number
        EXPECT_EQ(w->txtFileNum->text(), "");
        EXPECT_FALSE(w->fraReturn->isEnabled());
        // The workstation's clock.
        EXPECT_EQ(w->txtBorrowedDate->text(), "10/16/2024");
        EXPECT_EQ(w->txtBorrowedTime->text(), "10:30 AM");
        // The apostrophe typed here is saved and shown again as a backquote, as the sent statement
        // and the second showing prove.
        support::typeInto(w->txtBorrowedBy, QStringLiteral("DR. O'HARA"));
        support::typeInto(w->txtLocation, QStringLiteral("OB CLINIC"));
        // Queues the OK answer for the message Save shows once it has saved.
        dialogs.answer(vb::vbOK);
        w->cmdSave->click();
        EXPECT_FALSE(w->isVisible());
    });
    // BorrowFilm returns only after frmBorrow has closed, so the message and the statement can be
    // checked after it.
    films::FilmRoads(SQLConnection()).BorrowFilm();
    EXPECT_EQ(dialogs.lastMessage(), "Borrowed film information has been saved.");
    // Lending sends flag '0', the request, the borrower, the location and the logged-in user's
    // employee ID from FilmSession.
    EXPECT_EQ(sentStarting("RADIOLOGY..spRadio_SaveBorrowedFilm"),
              std::vector<QString>{"RADIOLOGY..spRadio_SaveBorrowedFilm 'WC','0','1001','DR. O`HARA','OB CLINIC','E1021'"});

    // The next showing finds the loan open and takes the films back.
    borrowWindow(QStringLiteral("1001"), [this](frmBorrow* w) {
        EXPECT_TRUE(w->ReturnMode());
        EXPECT_EQ(w->txtBorrowedBy->text(), "DR. O`HARA");
        EXPECT_EQ(w->txtLocation->text(), "OB CLINIC");
        EXPECT_FALSE(w->fraBorrow->isEnabled());
        EXPECT_TRUE(w->fraReturn->isEnabled());
        support::typeInto(w->txtReturnedBy, QStringLiteral("PADILLA, NORMA"));
        dialogs.answer(vb::vbOK);
        w->cmdSave->click();
    });
    EXPECT_EQ(dialogs.lastMessage(), "Returned film information has been saved.");
    // A return sends flag '1' with the returned-by name where the borrower goes and an empty
    // location.
    EXPECT_EQ(sentStarting("RADIOLOGY..spRadio_SaveBorrowedFilm").back(),
              "RADIOLOGY..spRadio_SaveBorrowedFilm 'WC','1','1001','PADILLA, NORMA','','E1021'");
    db::Recordset loan = query("select BorrowedBy, Location, ReturnedBy, ReturnedDate from RADIOLOGY..tbRadioBorrowedFilm "
                               "where RequestNum = '1001'");
    // The return updated the loan's own row instead of adding one: still a single row, now with
    // ReturnedBy and ReturnedDate set.
    ASSERT_EQ(loan.recordCount(), 1);
    EXPECT_EQ(loan.text("ReturnedBy"), "PADILLA, NORMA");
    EXPECT_FALSE(loan.isNull("ReturnedDate"));

    // Back in the section: the films can be lent again.
    borrowWindow(QStringLiteral("1001"), [](frmBorrow* w) {
        EXPECT_FALSE(w->ReturnMode());
        EXPECT_EQ(w->txtBorrowedBy->text(), "");
        w->cmdClose->click();
    });
}

// Save checks the borrower before the location and, while either is missing, keeps the window open
// and sends no save statement.
TEST_F(Loans, ALoanNeedsABorrowerAndALocation) {
    borrowWindow(QStringLiteral("1002"), [this](frmBorrow* w) {
        dialogs.answer(vb::vbOK);
        w->cmdSave->click();
        EXPECT_EQ(dialogs.lastMessage(), "Please enter the name of the borrower.");
        support::typeInto(w->txtBorrowedBy, QStringLiteral("ILUSTRE, MARISSA"));
        dialogs.answer(vb::vbOK);
        w->cmdSave->click();
        EXPECT_EQ(dialogs.lastMessage(), "Please enter the location of the borrowed films.");
        EXPECT_TRUE(w->isVisible());
        w->cmdClose->click();
    });
    EXPECT_TRUE(sentStarting("RADIOLOGY..spRadio_SaveBorrowedFilm").empty());
    EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbRadioBorrowedFilm where RequestNum = '1002'"), "0");
    // The stand-in refuses such a loan too.
    EXPECT_THROW(films::FilmLoans(SQLConnection()).lend(QStringLiteral("1002"), QStringLiteral("X"), QStringLiteral(" ")),
                 db::Error);
}

// The request number with spaces is trimmed before the loan is read, as the sent load statement
// shows; the borrowed date and time come from the stored loan, while the return date and time come
// from the workstation clock.
TEST_F(Loans, TheOpenLoanIsReadWithTheTrimmedRequestNumberAndShowsItsDate) {
    borrowWindow(QStringLiteral(" 1003 "), [](frmBorrow* w) {
        EXPECT_TRUE(w->ReturnMode());
        EXPECT_EQ(w->txtBorrowedBy->text(), "BUENCAMINO, RAFAEL TOLENTINO");
        EXPECT_EQ(w->txtBorrowedDate->text(), "10/17/2024");
        EXPECT_EQ(w->txtBorrowedTime->text(), "08:40 AM");
        EXPECT_EQ(w->txtReturnDate->text(), "10/16/2024");
        EXPECT_EQ(w->txtReturnTime->text(), "10:30 AM");
        w->cmdClose->click();
    });
    EXPECT_FALSE(sentStarting("RADIOLOGY..spRadio_LoadBorrowedFilm 'WC','1003'").empty());
}

// The borrower box shows its key hint in the status bar; F3 opens the user list as a modal window.
TEST_F(Loans, PersonBoxesOfferTheDoctorAndEmployeeListsAndEscapeDoesNotClose) {
    borrowWindow(QStringLiteral("1002"), [this](frmBorrow* w) {
        support::typeInto(w->txtBorrowedBy, QStringLiteral("typed"));
        EXPECT_EQ(w->sbar->currentMessage(),
                  "Press <F2> for list of doctors, <F3> for list of Talvor Users, or type name.");
        // F3 closed without a pick keeps the typed text and the focus.
        dialogs.onModal([](QWidget* list) { list->close(); });
        support::pressKey(w->txtBorrowedBy, Qt::Key_F3);
        EXPECT_EQ(w->txtBorrowedBy->text(), "typed");
        // Escape is pressed on the window itself and the window stays open, so only Close ends it.
        support::pressKey(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        w->cmdClose->click();
    });
}

// Two workstations: the window shows X's loan; meanwhile the other workstation takes X's films
// back and lends them to Y. The return typed for X must not close Y's loan.
TEST_F(Loans, AReturnClosesOnlyTheLoanItShowed) {
    // A second connection plays the other workstation; what it executes is committed while
    // frmBorrow is still showing the old loan.
    const auto other = db.openAnother();
    borrowWindow(QStringLiteral("1003"), [&](frmBorrow* w) {
        ASSERT_TRUE(w->ReturnMode());
        EXPECT_EQ(w->txtBorrowedBy->text(), "BUENCAMINO, RAFAEL TOLENTINO");
        // The first statement returns the shown loan; the second opens a new loan on the same
        // request, so an open loan exists again but it is not the one on screen.
        other->execute(films::FilmLoans::saveStatement(true, QStringLiteral("1003"), QStringLiteral("BUENCAMINO, RAFAEL"), {}));
        other->execute(films::FilmLoans::saveStatement(false, QStringLiteral("1003"), QStringLiteral("YSMAEL, YOLANDA"),
                                                       QStringLiteral("WARD 3")));
        w->txtReturnedBy->setFocus();
        QTest::keyClicks(w->txtReturnedBy, QStringLiteral("RETURNED FOR X"));
        dialogs.answer(vb::vbOK);
        w->cmdSave->click();
        // Save finds that the loan it showed is no longer open: nothing is saved, the message
        // names both borrowers, and the window reloads the loan as it now stands and clears the
        // returned-by box.
        EXPECT_EQ(dialogs.lastMessage(),
                  "The loan of the films of request 1003 to BUENCAMINO, RAFAEL TOLENTINO was closed at another workstation "
                  "meanwhile. The films are now lent to YSMAEL, YOLANDA. Nothing was saved.");
        // The window stays, showing the loan as it stands now.
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->ReturnMode());
        EXPECT_EQ(w->txtBorrowedBy->text(), "YSMAEL, YOLANDA");
        EXPECT_EQ(w->txtLocation->text(), "WARD 3");
        EXPECT_EQ(w->txtReturnedBy->text(), "");
        w->cmdClose->click();
    });
    // Y's loan is still open and no row got the name typed for X's return.
    EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbRadioBorrowedFilm where RequestNum = '1003' and ReturnedDate is null "
                     "and BorrowedBy = 'YSMAEL, YOLANDA'"),
              "1");
    EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbRadioBorrowedFilm where ReturnedBy = 'RETURNED FOR X'"), "0");

    // Shown Y's loan now, the return is saved on it.
    borrowWindow(QStringLiteral("1003"), [this](frmBorrow* w) {
        w->txtReturnedBy->setFocus();
        QTest::keyClicks(w->txtReturnedBy, QStringLiteral("YSMAEL, YOLANDA"));
        dialogs.answer(vb::vbOK);
        w->cmdSave->click();
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(dialogs.lastMessage(), "Returned film information has been saved.");
    EXPECT_EQ(scalar("select ReturnedBy from RADIOLOGY..tbRadioBorrowedFilm where BorrowedBy = 'YSMAEL, YOLANDA'"), "YSMAEL, YOLANDA");
}

// The window opened to lend; the other workstation lent the films meanwhile.
TEST_F(Loans, ALendingSaysTheFilmsWereLentMeanwhile) {
    // The window opens to lend; the other workstation then opens a loan on the same request before
    // Save.
    const auto other = db.openAnother();
    borrowWindow(QStringLiteral("1002"), [&](frmBorrow* w) {
        ASSERT_FALSE(w->ReturnMode());
        other->execute(films::FilmLoans::saveStatement(false, QStringLiteral("1002"), QStringLiteral("DR. REYES"),
                                                       QStringLiteral("OPD")));
        w->txtBorrowedBy->setFocus();
        QTest::keyClicks(w->txtBorrowedBy, QStringLiteral("DR. SANTOS"));
        // Return in the borrower box moves the focus to the location box, which is why the next
        // keys land there.
        support::pressKey(w->txtBorrowedBy, Qt::Key_Return);
        QTest::keyClicks(w->txtLocation, QStringLiteral("ER"));
        dialogs.answer(vb::vbOK);
        w->cmdSave->click();
        EXPECT_EQ(dialogs.lastMessage(), "The films of request 1002 were lent to DR. REYES at another workstation meanwhile. "
                                         "Nothing was saved.");
        // After the refusal the window stays and turns to return mode for the loan the other
        // workstation made.
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->ReturnMode());
        EXPECT_EQ(w->txtBorrowedBy->text(), "DR. REYES");
        w->cmdClose->click();
    });
    // Only the other workstation's loan exists; the refused lending wrote no row.
    EXPECT_EQ(scalar("select count(*) from RADIOLOGY..tbRadioBorrowedFilm where RequestNum = '1002'"), "1");
}

// The row of a list window holding `text` in any column; -1 when none.
static int rowHolding(vb::FlexGrid* grid, const QString& text) {
    // Every column is searched, so the match does not depend on where the list puts the doctor ID;
    // the fixed header rows are skipped.
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        for (int c = 0; c < grid->Cols(); ++c)
            if (grid->TextMatrix(r, c) == text) return r;
    return -1;
}

// A name picked from a list is stored whole even past 50 characters, while typed text is cut at
// 50.
TEST_F(Loans, ANamePickedFromAListIsTakenWholeWhileTypingStopsAtFifty) {
    // A doctor is added whose "LAST, FIRST MIDDLE" name, the form shown in `whole`, is longer than
    // 50 characters.
    exec("insert into BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Title, Specialty, IsSonologist) values "
         "('D0999', 'SANTIAGO-VILLAFUERTE Y DE LOS REYES', 'MARIA ANTONIETTA CONCEPCION', 'BUENAVENTURA', 'M.D.', 'OB-GYN', 0)");
    const QString whole = QStringLiteral("SANTIAGO-VILLAFUERTE Y DE LOS REYES, MARIA ANTONIETTA CONCEPCION BUENAVENTURA");
    ASSERT_GT(whole.size(), 50);
    borrowWindow(QStringLiteral("1002"), [&](frmBorrow* w) {
        // In lending mode the borrower box has the focus when the window opens, so F2 goes to it.
        EXPECT_TRUE(w->txtBorrowedBy->hasFocus());
        // F2 opens the doctor list as a modal window; this handler picks the added doctor's row
        // and selects it.
        dialogs.onModal([](QWidget* shown) {
            auto* list = qobject_cast<components::ListWindow*>(shown);
            ASSERT_NE(list, nullptr);
            const int row = rowHolding(list->grdList, QStringLiteral("D0999"));
            ASSERT_GT(row, 0);
            list->grdList->setRow(row);
            list->cmdSelect->click();
        });
        QTest::keyClick(w->txtBorrowedBy, Qt::Key_F2);
        EXPECT_EQ(w->txtBorrowedBy->text(), whole);
        // A pick moves the focus on to the location box.
        EXPECT_TRUE(w->txtLocation->hasFocus());
        // Typing into the picked name adds nothing to it.
        w->txtBorrowedBy->setFocus();
        QTest::keyClick(w->txtBorrowedBy, Qt::Key_End);
        QTest::keyClicks(w->txtBorrowedBy, QStringLiteral("XYZ"));
        // Keys typed after the picked name leave it unchanged.
        EXPECT_EQ(w->txtBorrowedBy->text(), whole);
        // A typed location stops at fifty characters.
        w->txtLocation->setFocus();
        QTest::keyClicks(w->txtLocation, QString(60, QLatin1Char('L')));
        // Of 60 typed characters the location keeps only the first 50.
        EXPECT_EQ(w->txtLocation->text(), QString(50, QLatin1Char('L')));
        dialogs.answer(vb::vbOK);
        w->cmdSave->click();
    });
    EXPECT_EQ(dialogs.lastMessage(), "Borrowed film information has been saved.");
    // The whole picked name reaches the database, not a 50-character cut.
    EXPECT_EQ(scalar("select BorrowedBy from RADIOLOGY..tbRadioBorrowedFilm where RequestNum = '1002'"), whole);
    // Shown whole when the loan is read back for its return.
    borrowWindow(QStringLiteral("1002"), [&](frmBorrow* w) {
        EXPECT_EQ(w->txtBorrowedBy->text(), whole);
        w->cmdClose->click();
    });
}
