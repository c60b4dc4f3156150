#pragma once
// A logged-in session with an address list, the walk-in counter standing on W0099 and, where a
// test asks for them, three walk-ins on file.
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "support/Widgets.h"

#include "db/Connection.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace walkin_test {

class WalkInTest : public ::testing::Test {
protected:
    WalkInTest() : session({QStringLiteral("hospital")}) {
        session.exec(QStringLiteral(
            "insert into BUILD_FILE..tbCoAddress (ZipCode, Town, Province) values ('6001', 'MARISOL CITY', 'ISLA VERDE');\n"
            "update PATIENT_DATA..tbLastWalkInNum set lastopd = 'W0099', transnum = '0099';"));
    }

    // Three walk-ins: one complete, one without birth date, civil status, age or a sex of M/F, one
    // whose last name does not begin with BA.
    void threeWalkIns() {
        session.exec(QStringLiteral(
            "insert into PATIENT_DATA..tbCashPatient (HospNum, LastName, FirstName, MiddleName, Address1, Address2, ZipCode, "
            "BirthDate, CivilStatusId, Sex, Address3, Age) values "
            "('W0050', 'BAUTISTA', 'CORAZON', 'REYES', '12 MABINI ST.', 'SAN ROQUE', '6001', '1988-03-14 00:00:00', '2', 'F', "
            "'MARISOL CITY, ISLA VERDE', '36'), "
            "('W0051', 'BALMORES', 'LILIA', NULL, NULL, NULL, NULL, NULL, NULL, 'X', NULL, NULL), "
            "('W0052', 'VILLANUEVA', 'JOCELYN', NULL, NULL, 'POBLACION', NULL, '1995-11-02 00:00:00', '1', 'F', NULL, '29');"));
    }
    // A walk-in's stored record in the walk-ins' register.
    db::Recordset stored(const QString& hospNum) {
        return session.query(QStringLiteral("select * from PATIENT_DATA..tbCashPatient where HospNum = ?"), {hospNum});
    }

    QString counter() { return session.scalar(QStringLiteral("select lastopd from PATIENT_DATA..tbLastWalkInNum")); }
    int walkIns() { return session.scalar(QStringLiteral("select count(*) from PATIENT_DATA..tbCashPatient")).toInt(); }

    static void showActive(QWidget* w) {
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // Pastes `text` with the keys at the end of `box`, its last character cut in two (a paste of a
    // copy that ended in the middle of one): a lone half cannot be typed key by key.
    static void pasteCutInTwo(QLineEdit* box, const QString& text) {
        QApplication::clipboard()->setText(text + QChar(0xD83D));
        box->end(false);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    // Save is pressed with `box` holding a lone half: refused naming the box by `caption`, the
    // focus back in it with its text selected, nothing sent.
    void expectRefusedNaming(QPushButton* save, QLineEdit* box, const QString& caption) {
        save->setFocus();
        session.clearSent();
        dialogs.clear();
        dialogs.answer(vb::vbOK, QStringLiteral("The ") + caption + QStringLiteral(" holds half"));
        save->click();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("The ") + caption +
                                             QStringLiteral(" holds half of a character that is written in two parts, which "
                                                            "cannot be stored. Type it again without it."));
        EXPECT_EQ(dialogs.shown().back().style & 0x70, vb::vbExclamation);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), box->text());
        EXPECT_TRUE(session.sent().empty()) << session.sent().front().toStdString();
    }

    support::Session session;
    support::ScriptedDialogs dialogs;
};

// In the address list of the code search: the top row is taken.
inline void pickTopAddress(QWidget* list) { support::pressKey(support::find<QLineEdit>(list, QStringLiteral("txtSearch")), Qt::Key_Return); }

}  // namespace walkin_test
