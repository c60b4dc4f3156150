#pragma once
// The request lookup: finds one request of the section by its request number or, when that finds
// nothing, through the pick list frmSearchRequest.
#include <QString>

namespace db { class Connection; }

class clsRequestSearch {
public:
    explicit clsRequestSearch(db::Connection& connection) : connection_(connection) {}

    // True when a request was found or picked; its columns then fill the members. False when the
    // list was closed without a pick (or the pick no longer exists): nothing changes.
    bool Validate(const QString& criteria);

    QString RevenueID() const { return revenueId_; }
    void setRevenueID(const QString& v) { revenueId_ = v; }
    bool CancelMode() const { return cancelMode_; }
    void setCancelMode(bool v) { cancelMode_ = v; }

    QString RequestNum() const { return requestNum_; }
    QString RefNum() const { return refNum_; }
    QString HospNum() const { return hospNum_; }
    QString IDNum() const { return idNum_; }
    QString ExamID() const { return examId_; }
    QString Exam() const { return exam_; }
    QString SectionID() const { return sectionId_; }  // never filled: always empty
    QString DoctorID() const { return doctorId_; }
    QString Status() const { return status_; }
    QString TransDate() const { return transDate_; }  // "MM/dd/yyyy", empty when Null
    QString TransTime() const { return transTime_; }  // "hh:mm AM/PM", empty when Null

    // The name of the exact and list procedure of the current mode.
    QString procedureName() const;

private:
    db::Connection& connection_;
    QString revenueId_;
    bool cancelMode_ = false;
    QString requestNum_, refNum_, hospNum_, idNum_, examId_, exam_, sectionId_, doctorId_, status_, transDate_,
        transTime_;
};
