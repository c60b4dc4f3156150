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

// Saves the three lines on one new charge slip as the charge entry saves them; gives its number.
inline QString saveSlip(db::Connection& conn, const Patient& p, const QString& examAmount = QStringLiteral("100.00"),
                        const QString& fee = QStringLiteral("150.50")) {
    using namespace requests;
    ChargeTarget t;
    t.patient = p.admission.front().isDigit() ? ChargeTarget::Patient::In : ChargeTarget::Patient::Out;
    t.patientNumber = p.admission;
    t.hospitalNumber = p.hospital;
    t.doctorID = QStringLiteral("D0210");
    t.user = QStringLiteral("E0001");
    t.section = QStringLiteral("WC");
    const QStringList noFilms(7, QString());
    ChargeItem exam{QStringLiteral("WC"), QStringLiteral("WC901"), QStringLiteral("TEST SCAN ONE"), Decimal::whole(1),
                    Money::fromText(examAmount), QString(), QString(), Money(), QString(), noFilms};
    ChargeItem doctor{QStringLiteral("MD"), QStringLiteral("D0210"), QStringLiteral("DR. BUENCAMINO"), Decimal::whole(1),
                      Money::fromText(fee), QString(), QString(), Money(), QString(), noFilms};
    doctor.kind = ChargeKind::DoctorFee;
    ChargeItem supply{QStringLiteral("CS"), QStringLiteral("100232"), QStringLiteral("PROBE COVER, LATEX-FREE"), Decimal::whole(2),
                      Money::fromCentavos(7000), QString(), QStringLiteral("233"), Money(), QString(), noFilms};
    supply.kind = ChargeKind::Supply;
    ChargePosting posting(conn, t);
    if (t.patient == ChargeTarget::Patient::In) return posting.saveInPatientLines({exam, doctor, supply}, false);
    return posting.saveOutPatientLines({exam, doctor, supply});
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
