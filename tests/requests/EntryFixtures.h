#pragma once
// Fixtures of the request-entry tests: a logged-in session on the demo database, the scripted
// dialogs, and an entry window built after them (it reads its legend when it is built).
#include "EntryDriving.h"
#include "Session.h"

#include "requests/frmInPatient.h"
#include "requests/frmOutPatient.h"
#include "support/ScriptedDialogs.h"
#include "support/DemoPatients.h"

#include <QGroupBox>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

namespace requests_test {

class SessionTest : public ::testing::Test {
protected:
    Session s;
    support::ScriptedDialogs dlg;
};

template <class Window>
class EntryTest : public SessionTest {
protected:
    Window w;
};

// Either entry window, for the behaviours of the entry base that both windows must show.
struct EntryKind {
    const char* name;
    std::function<std::unique_ptr<charges::ChargeEntryWindow>()> make;
    // Rosalinda Dimaculangan in the in-patient window (admission 2410115, room class A),
    // Jocelyn Malabanan in the out-patient one (OPD2410-0451), with a requesting doctor.
    charges::PatientDetails patient;
    QString patientNumber;  // what the saved lines carry as IDNum
};

inline std::ostream& operator<<(std::ostream& os, const EntryKind& kind) { return os << kind.name; }

inline std::vector<EntryKind> bothEntries() {
    // The doctor as the entries' doctor box names him.
    charges::PatientDetails in = support::demo::dimaculangan();
    in.doctorName = QStringLiteral("RAFAEL TOLENTINO BUENCAMINO");
    charges::PatientDetails out = support::demo::malabanan();
    out.doctorName = in.doctorName;
    return {
        {"InPatient",
         [] {
             auto w = std::make_unique<frmInPatient>();
             w->setRoomClassID(QStringLiteral("A"));
             w->Frame2->setEnabled(true);  // as an accepted patient leaves it
             return std::unique_ptr<charges::ChargeEntryWindow>(std::move(w));
         },
         in, in.patientNumber},
        {"OutPatient", [] { return std::unique_ptr<charges::ChargeEntryWindow>(std::make_unique<frmOutPatient>()); }, out,
         out.patientNumber},
    };
}

class BothEntries : public ::testing::TestWithParam<EntryKind> {
protected:
    void SetUp() override {
        window = GetParam().make();
        window->setPatient(GetParam().patient);
        window->show();
    }

    // An examination of the section and two probe covers of the central supply.
    void enterExamAndSupply() {
        Typist t{*window};
        window->lines().EnterCell();
        t.enter();
        t.typeEnter(QStringLiteral("WC004"));
        t.enter();
        ASSERT_EQ(t.row(), 2);
        t.typeEnter(QStringLiteral("CS"));
        t.typeEnter(QStringLiteral("100232"));
        ASSERT_EQ(t.col(), charges::colQuantity);
        t.typeEnter(QStringLiteral("2"));
    }

    QString counter() { return s.scalar(QStringLiteral("select CSlip from RADIOLOGY..tbKRAVOPD")); }

    Session s;
    support::ScriptedDialogs dlg;
    std::unique_ptr<charges::ChargeEntryWindow> window;
};

}  // namespace requests_test
