#pragma once
// A logged-in session on the demo database (its three assessments WC1001 to WC1003, the counter at
// 1004), with scripted dialogs and a walk-in patient of the cashier's register.
#include "support/Printing.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"

#include <QPrinterInfo>
#include <gtest/gtest.h>

namespace assess_test {

class AssessTest : public ::testing::Test {
protected:
    AssessTest() : s({}, hospital::Data::Demo) {
        s.exec(QStringLiteral("insert into PATIENT_DATA..tbCashPatient (HospNum, LastName, FirstName, MiddleName, Sex) "
                              "values ('W000017', 'REYES', 'LIZA', 'MORALES', 'F')"));
    }
    QString scalar(const QString& text, const QVariantList& values = {}) { return s.scalar(text, values); }
    QString counter() { return scalar(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")); }
    int linesOf(const QString& number) {
        return scalar(QStringLiteral("select count(*) from BILLING..tbCashAssessment where refnum = ?"), {number}).toInt();
    }

    support::Session s;
    support::ScriptedDialogs dlg;
};

inline bool noPrinter() { return QPrinterInfo::availablePrinters().isEmpty() && QPrinterInfo::defaultPrinter().isNull(); }

}  // namespace assess_test
