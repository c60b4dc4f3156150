#pragma once
// Templates and rows shared by the report engine's tests.
#include "support/Printing.h"  // readable QStrings in failure messages
#include "support/TestDatabase.h"

#include "report/Document.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

namespace reporttest {

inline QString templateFile(const QString& name) {
    return QStringLiteral(NESTOVIA_SOURCE_DIR "/tests/report/templates/") + name;
}
inline QString goldenFile(const QString& name) {
    return QStringLiteral(NESTOVIA_SOURCE_DIR "/tests/report/golden/") + name;
}

// The charge-slip lines that TestSlip.rpt reads.
inline void createSlipTable(support::TestDatabase& db) {
    db.exec(QStringLiteral(
        "create table if not exists RADIOLOGY.tbTestSlip (RefNum text collate nocase, IDNum text collate nocase, "
        "LineNo integer, Department text collate nocase, Code text collate nocase, Description text collate nocase, "
        "Qty real, Amount real, PatientName text collate nocase, Remarks text collate nocase)"));
}

inline void addSlipLine(support::TestDatabase& db, const QString& ref, const QString& id, int line, const QString& dept,
                        const QString& code, const QString& description, double qty, double amount,
                        const QString& patient, const QString& remarks = QString()) {
    auto q = [](QString s) { return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); };
    db.exec(QStringLiteral("insert into RADIOLOGY.tbTestSlip values (%1,%2,%3,%4,%5,%6,%7,%8,%9,%10)")
                .arg(q(ref), q(id))
                .arg(line)
                .arg(q(dept), q(code), q(description))
                .arg(qty)
                .arg(amount)
                .arg(q(patient), q(remarks)));
}

// A slip of two departments and three lines for the patient DELA CRUZ, MARIA.
inline void addSampleSlip(support::TestDatabase& db) {
    createSlipTable(db);
    addSlipLine(db, "C1042W", "2024-0117", 1, "WC", "US-PELV", "PELVIC ULTRASOUND", 1, 1850, "DELA CRUZ, MARIA");
    addSlipLine(db, "C1042W", "2024-0117", 2, "PF", "DR-0042", "READER'S FEE", 1, 500, "DELA CRUZ, MARIA");
    addSlipLine(db, "C1042W", "2024-0117", 3, "WC", "US-TVS", "TRANSVAGINAL ULTRASOUND", 2, 4300.5, "DELA CRUZ, MARIA");
    // Another slip that must not show.
    addSlipLine(db, "C1043W", "2024-0118", 1, "WC", "US-OB", "OBSTETRIC ULTRASOUND", 1, 1200, "SANTOS, ANA");
}

// The PDF the printer would get, read back page by page by pdftotext (its layout kept); a test
// skips when pdftotext is not installed.
inline bool havePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

inline QStringList pdfPages(const report::Document& doc) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    doc.savePdf(pdf);
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

}  // namespace reporttest
