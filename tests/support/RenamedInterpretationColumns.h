#pragma once
// The coded interpretations on a database whose record names its description and section columns
// otherwise: for the fixture's life the stand-in's RADIOLOGY..tbOBInterpretation calls them
// `ShortName` and `SectionCode`, and its list, insert, update and the pick list's search answer
// from them (each by the place and name it has on the stand-in). The program reads neither column
// by name, so every road of the interpretation master must hold here as it does on the stand-in.
//
//     support::Session session({}, hospital::Data::Demo);
//     support::RenamedInterpretationColumns renamed(session);
//     ... renamed.description("0002") ...   // the stored description, read back for a check
#include "support/ReplacedProcedure.h"
#include "support/Session.h"

namespace support {

class RenamedInterpretationColumns {
public:
    explicit RenamedInterpretationColumns(Session& session) : session_(session) {
        session.exec(QStringLiteral("alter table RADIOLOGY.tbOBInterpretation rename column Description to ShortName;\n"
                                    "alter table RADIOLOGY.tbOBInterpretation rename column SectionID to SectionCode"));
    }

    // The stored description and section of a code, read on the stand-in's own connection.
    QString description(const QString& code) const { return stored(QStringLiteral("ShortName"), code); }
    QString section(const QString& code) const { return stored(QStringLiteral("SectionCode"), code); }

private:
    QString stored(const QString& column, const QString& code) const {
        return session_.scalar(QStringLiteral("select %1 from RADIOLOGY..tbOBInterpretation where Code = ?").arg(column), {code});
    }

    static QString begins(const char* column) { return QStringLiteral("substr(%1, 1, length(?2)) = ?2").arg(QLatin1String(column)); }

    Session& session_;
    // The code, the description, the section: as the stand-in's list gives them.
    ReplacedProcedure list_{QStringLiteral("RADIOLOGY..spOB_ViewInterpretation"), 2, 2, [](db::ProcCall& c) {
        return c.query(QStringLiteral("select Code, ShortName, SectionCode from RADIOLOGY.tbOBInterpretation "
                                      "where (RevenueID = ?1 or ifnull(RevenueID, '') = '') and (") +
                           begins("ShortName") + QStringLiteral(" or ") + begins("Code") + QStringLiteral(") order by ShortName, Code"),
                       {c.trimmed(0), c.trimmed(1)});
    }};
    ReplacedProcedure insert_{QStringLiteral("RADIOLOGY..spOB_InsertInterpret"), 5, 5, [](db::ProcCall& c) {
        const QString code = c.scalar(QStringLiteral("select printf('%04d', ifnull(max(cast(Code as integer)), 0) + 1) "
                                                     "from RADIOLOGY.tbOBInterpretation"))
                                 .toString();
        c.exec(QStringLiteral("insert into RADIOLOGY.tbOBInterpretation (Code, ShortName, SectionCode, Interpretation, RevenueID) "
                              "values (?1, ?2, ?3, ?4, ?5)"),
               {code, c.arg(2), c.trimmed(3), c.arg(4), c.trimmed(0)});
        return c.query(QStringLiteral("select ?1 as Code"), {code});
    }};
    ReplacedProcedure update_{QStringLiteral("RADIOLOGY..spOB_UpdateInterpret"), 5, 5, [](db::ProcCall& c) {
        if (c.exec(QStringLiteral("update RADIOLOGY.tbOBInterpretation set ShortName = ?2, SectionCode = ?3, Interpretation = ?4 "
                                  "where Code = ?1"),
                   {c.trimmed(1), c.arg(2), c.trimmed(3), c.arg(4)}) == 0)
            throw db::Error(QStringLiteral("The interpretation %1 cannot be found.").arg(c.trimmed(1)));
        return db::Recordset();
    }};
    // The pick list's: its own columns, by their names (the outside component's design).
    ReplacedProcedure search_{QStringLiteral("RADIOLOGY..spSearch_Interpretations"), 4, 4, [](db::ProcCall& c) {
        const QString head = QStringLiteral("select ShortName as Description, Code, SectionCode as SectionID, Interpretation "
                                            "from RADIOLOGY.tbOBInterpretation where (?3 = '' or RevenueID = ?3 or "
                                            "ifnull(RevenueID, '') = '') and (?4 = '' or SectionCode = ?4 or ifnull(SectionCode, '') = '') and ");
        const QVariantList values{c.trimmed(3), QVariant(), c.trimmed(0), c.trimmed(1)};
        if (c.trimmed(2) == QLatin1String("=")) return c.query(head + QStringLiteral("Code = ?1"), values);
        const char* column = c.trimmed(2) == QLatin1String("#") ? "Code" : "ShortName";
        return c.query(head + QStringLiteral("substr(%1, 1, length(?1)) = ?1 order by %1").arg(QLatin1String(column)), values);
    }};
};

}  // namespace support
