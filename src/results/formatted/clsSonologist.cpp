/*
 * Looks up a sonologist through one stored procedure used in three modes: mode 1 fetches matching
 * rows, mode 2 counts matches and mode 0 feeds the pick list. Validate copies the chosen row's
 * four fields into the object only when it succeeds.
 */
#include "clsSonologist.h"

#include "db/Connection.h"
#include "lookups/frmSearch.h"
#include "vb/Dialogs.h"

db::Statement clsSonologist::Search(const QString& mode, const QVariant& criteria) {
    // The mode is passed as text ahead of the criteria, as in ("1", code).
    return db::proc(QStringLiteral("radiology..spRadio_SearchSonologists"), {mode, criteria});
}

bool clsSonologist::Validate(const QString& criteria) {
    db::Recordset rs = connection_.open(Search(QStringLiteral("1"), criteria));
    // Anything other than a single row, whether none or several, falls through to the count and
    // the pick list.
    if (rs.recordCount() != 1) {
        const db::Recordset count = connection_.open(Search(QStringLiteral("2"), criteria));
        // An empty count result is treated as no match.
        if (count.isEmpty() || count.number("RecCount") <= 0) {
            vb::MsgBox(QStringLiteral("Item does not exists."), vb::vbExclamation);
            return false;
        }
        frmSearch list;
        list.setSearchCaption(QStringLiteral("Radiologists"));
        list.setCriteria(criteria);
        // The list runs mode 0 with db::slot() in place of the criteria, which are handed to the
        // list separately.
        list.setQuery(Search(QStringLiteral("0"), db::slot()));
        list.setOpenOnCode(listOpensOn_);
        vb::showModal(&list);
        if (!list.Valid()) return false;
        rs = connection_.open(Search(QStringLiteral("1"), list.ResultCode()));
        // The picked sonologist may have gone since the list showed it.
        if (rs.recordCount() != 1) return false;
    }
    // The first row is read, whichever path found it.
    rs.moveFirst();
    doctorId_ = rs.text("DoctorID");
    lastName_ = rs.text("LastName");
    firstName_ = rs.text("FirstName");
    middleName_ = rs.text("MiddleName");
    return true;
}
