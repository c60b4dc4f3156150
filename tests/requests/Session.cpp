#include "Session.h"

#include "common/Globals.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "components/Wellumar.h"
#include "db/Connection.h"

#include <QRegularExpression>

namespace requests_test {

Session::Session(hospital::Data data) : db(data) {
    CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(db.takeConnection(), QStringLiteral("ANAC"), QStringLiteral("E1001"),
                                                        QStringLiteral("CRUZ, ANA"), QStringLiteral("AC"));
    db::Connection* conn = CurrentUser->SQLConnection();
    checker = db.openAnother();
    DeptRevenueID = QStringLiteral("WC");
    NursingRequestFlag = QStringLiteral("0");
    DepartmentName.clear();
    HospitalName = QStringLiteral("SAINT BRENDALE MEDICAL CENTER");
    PatientSearch = std::make_unique<Ferrago::clsFerrago>();
    PatientSearch->Initialize_Classes();
    PatientSearch->setInitConnection(conn);
    PatientSearch->setHospital(HospitalName);
    PatientSearch->setRevenueID(DeptRevenueID);
    CodeSearch = std::make_unique<Morvane::clsCodeSearch>();
    CodeSearch->setMTS_Server(QString());
    CodeSearch->setSearchMode(true);
    CodeSearch->setCompanyName(HospitalName);
    CodeSearch->Initialize_Classes();
    CodeSearch->setConnection(conn);
    SupplyList = std::make_unique<Wellumar::clsListDrugs>();
    SupplyList->InitConnection(conn);
    DrugInfo = std::make_unique<Ostravin::clsDrug>();
    DrugInfo->InitConnect(conn);
}

Session::~Session() {
    PatientSearch.reset();
    CodeSearch.reset();
    SupplyList.reset();
    DrugInfo.reset();
    CurrentUser.reset();
    NursingRequestFlag.clear();
}

void Session::exec(const QString& text) {
    const QStringList parts = text.split(QRegularExpression(QStringLiteral(";\\s*(\\n|$)")), Qt::SkipEmptyParts);
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty()) checker->execute(db::sql(p));
}

db::Recordset Session::query(const QString& text, const QVariantList& values) { return checker->open(db::sql(text, values)); }

QString Session::scalar(const QString& text, const QVariantList& values) {
    db::Recordset rs = query(text, values);
    return rs.eof() ? QString() : rs.text(0);
}

std::vector<QString> Session::sentStarting(const QString& prefix) const {
    std::vector<QString> out;
    for (const QString& s : db.sent())
        if (s.startsWith(prefix, Qt::CaseInsensitive)) out.push_back(s);
    return out;
}

}  // namespace requests_test
