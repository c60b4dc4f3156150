// The shared routines of the module ModFunc (report printing lives in ModFunc_Report.cpp).
#include "ModFunc.h"

#include "db/Connection.h"
#include "Globals.h"
#include "vb/Capitals.h"
#include "vb/Runtime.h"

#include <QChar>

int UpperCaseKey(int keyAscii) {
    if (keyAscii < 0 || keyAscii > 0xFFFF) return keyAscii;
    return vb::capitalOf(QChar(keyAscii)).unicode();
}

QString ModFunc::GetDoctorTitle(const QString& DoctorID) const {
    const QString fallback = QStringLiteral("M.D.");
    try {
        db::Recordset rs = conn_.open(db::sql(QStringLiteral("select * from BUILD_FILE..tbCoDoctor where DoctorID = ?"), {DoctorID}));
        const QString title = rs.isEmpty() ? QString() : rs.text("Title");
        return title.isEmpty() ? fallback : title;
    } catch (...) {
        // The printed result still needs a title: the database cannot be reached, the column is missing ...
        return fallback;
    }
}

bool FileExists(const QString& path) { return vb::FileExists(path); }
