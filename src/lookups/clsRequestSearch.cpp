/*
 * Finds one request of the section with spOB_SearchRequest, or its cancellation variant when
 * cancelMode_ is set. When the request number finds nothing, frmSearchRequest opens with the same
 * procedure, whose slots it fills with the search kind and text. The first row found is copied
 * into the members, and its TransDate is split into date and time strings.
 */
#include "clsRequestSearch.h"

#include "db/Connection.h"
#include "frmSearchRequest.h"
#include "vb/Dialogs.h"

QString clsRequestSearch::procedureName() const {
    // The mode switches both the exact query and the list's query.
    return cancelMode_ ? QStringLiteral("RADIOLOGY..spOB_SearchRequestCancel") : QStringLiteral("RADIOLOGY..spOB_SearchRequest");
}

bool clsRequestSearch::Validate(const QString& criteria) {
    db::Recordset rs = connection_.open(db::proc(procedureName(), {QStringLiteral("0"), revenueId_, criteria}));
    // Only an empty result opens the list; several rows simply take the first.
    if (rs.isEmpty()) {
        frmSearchRequest list;
        list.setFormTitle(cancelMode_ ? QStringLiteral("Requests for Cancellation") : QStringLiteral("Requests for Result Entry"));
        list.setCriteria(criteria);
        // The revenue ID stays fixed; the list fills "@A" and "@B" on each search.
        list.setQuery(db::proc(procedureName(), {db::slot(QStringLiteral("@A")), revenueId_, db::slot(QStringLiteral("@B"))}));
        vb::showModal(&list);
        if (!list.Valid()) return false;
        rs = connection_.open(db::proc(procedureName(), {QStringLiteral("0"), revenueId_, list.ResultCode()}));
        if (rs.isEmpty()) return false;
    }
    // One or more rows: the first one is the request.
    rs.moveFirst();
    requestNum_ = rs.text("RequestNum");
    refNum_ = rs.text("RefNum");
    hospNum_ = rs.text("HospNum");
    idNum_ = rs.text("IDNum");
    examId_ = rs.text("ExamID");
    exam_ = rs.text("Exam");
    doctorId_ = rs.text("DoctorID");
    status_ = rs.text("Status");
    // A Null date gives an invalid QDateTime, so both strings come out empty.
    const QDateTime when = rs.isNull("TransDate") ? QDateTime() : rs.dateTime("TransDate");
    transDate_ = when.isValid() ? when.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    // The space before AP gives e.g. "02:30 PM", unlike the out-patient times.
    transTime_ = when.isValid() ? when.toString(QStringLiteral("hh:mm AP")) : QString();
    return true;
}
