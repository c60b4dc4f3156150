#pragma once
// A session with one charge slip saved through the charge entry's posting: an examination of the
// section, a doctor's fee and a supply taken from the central supply's stock; and what the store
// holds of its lines, their reversals and the stock afterwards.
#include "charges/ChargePosting.h"
#include "common/Globals.h"
#include "db/Connection.h"
#include "support/ScriptedDialogs.h"
#include "support/Session.h"
#include "support/Widgets.h"

#include <vector>
#include <gtest/gtest.h>

namespace slips {

// The departments, doctor and supply the slip's lines need, besides the named fixtures.
inline void arrangeCodes(support::Session& s) {
    s.exec(QStringLiteral(
        "insert into BUILD_FILE.tbCoRevenueCode (RevenueID, ItemName, WithItems, SearchInventory, LocationID, OBActive) values "
        "('MD', 'PROFESSIONAL FEES', 'N', 0, NULL, 'Y'), ('CS', 'CENTRAL SUPPLY', 'Y', 1, '233', 'Y'), "
        "('XR', 'X-RAY', 'Y', 0, NULL, 'N');\n"
        "insert into BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName) values ('D0210', 'BUENCAMINO', 'RAFAEL');\n"
        "insert into BUILD_FILE.tbInvMaster (ItemID, ItemName, Unit, ItemKind) values ('100232', 'PROBE COVER, LATEX-FREE', 'PC', 'S');\n"
        "insert into BUILD_FILE.tbInvStock (LocationID, ItemID, OnHand, SellingPriceIn) values ('233', '100232', 10, 35)"));
}

// One patient of the fixtures "patients".
struct Patient {
    QString admission, hospital;
};
inline Patient outPatient() { return {QStringLiteral("OPD2500-0001"), QStringLiteral("000200002")}; }
inline Patient inPatient() { return {QStringLiteral("2500001"), QStringLiteral("000200001")}; }

// A line of a slip as the charge entry hands it to the posting.
inline charges::ChargeItem slipLine(const char* department, const char* code, const char* description, Decimal quantity,
                                     Money amount, charges::ChargeKind kind = charges::ChargeKind::Exam,
                                     const QString& location = QString()) {
    charges::ChargeItem line{QString::fromLatin1(department), QString::fromLatin1(code), QString::fromLatin1(description), quantity,
                              amount, QString(), location, Money(), QString(), QStringList(7, QString())};
    line.kind = kind;
    return line;
}

// Saves lines on one new charge slip as the charge entry saves them; gives its number.
inline QString saveSlipWith(db::Connection& conn, const Patient& p, const std::vector<charges::ChargeItem>& lines) {
    using namespace charges;
    ChargeTarget t;
    t.patient = p.admission.front().isDigit() ? ChargeTarget::Patient::In : ChargeTarget::Patient::Out;
    t.patientNumber = p.admission;
    t.hospitalNumber = p.hospital;
    t.doctorID = QStringLiteral("D0210");
    t.user = QStringLiteral("E0001");
    t.section = QStringLiteral("WC");
    ChargePosting posting(conn, t);
    if (t.patient == ChargeTarget::Patient::In) return posting.saveInPatientLines(lines, false);
    return posting.saveOutPatientLines(lines);
}

// Saves the three lines on one new charge slip as the charge entry saves them; gives its number.
inline QString saveSlip(db::Connection& conn, const Patient& p, const QString& examAmount = QStringLiteral("100.00"),
                        const QString& fee = QStringLiteral("150.50")) {
    using charges::ChargeKind;
    return saveSlipWith(conn, p,
                        {slipLine("WC", "WC901", "TEST SCAN ONE", Decimal::whole(1), Money::fromText(examAmount)),
                         slipLine("MD", "D0210", "DR. BUENCAMINO", Decimal::whole(1), Money::fromText(fee), ChargeKind::DoctorFee),
                         slipLine("CS", "100232", "PROBE COVER, LATEX-FREE", Decimal::whole(2), Money::fromCentavos(7000),
                                  ChargeKind::Supply, QStringLiteral("233"))});
}

// What the store holds of a slip after cancelling.
struct SlipState {
    int standing = 0;     // lines not cancelled
    int reversals = 0;    // reversing entries written
    int stockCards = 0;   // stock-card movements of the supply
    double onHand = 0;    // the supply's stock at the central supply
};

inline SlipState stateOf(support::Session& s, const QString& ref) {
    SlipState st;
    st.standing = s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest where RefNum = ? and Status <> 'C'"), {ref}).toInt();
    st.reversals = s.scalar(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVCancellation where RefNum = ?"), {ref}).toInt();
    st.stockCards = s.scalar(QStringLiteral("select count(*) from BUILD_FILE..tbInvStockCard where RefNum = ?"), {ref}).toInt();
    st.onHand = s.scalar(QStringLiteral("select OnHand from BUILD_FILE..tbInvStock where LocationID = '233' and ItemID = '100232'")).toDouble();
    return st;
}

class SlipsTest : public support::SessionTest {
protected:
    SlipsTest() : support::SessionTest({QStringLiteral("hospital"), QStringLiteral("patients"), QStringLiteral("exam-prices")}) {
        arrangeCodes(session);
    }
};

}  // namespace slips
