#pragma once
// The examination record with its five rates, and the fixed-rate test of an item.
#include <QString>

namespace db { class Connection; }

class clsLoadExam {
public:
    explicit clsLoadExam(db::Connection& connection) : connection_(connection) {}

    // Found tells whether the examination exists; when it does not, the other members keep the
    // previous examination.
    void LoadExam(const QString& examCode);
    // True when the item's rate is fixed; false lets the price of the line be typed.
    bool ISExamFixRate(const QString& revenueCode, const QString& itemCode);

    QString RevenueID() const { return revenueId_; }
    void setRevenueID(const QString& v) { revenueId_ = v; }
    QString ExamID() const { return ExamID_; }
    QString Exam() const { return Exam_; }
    // The examination's section, report group and classification, from the same row: the
    // examination master edits them through this lookup and would otherwise save them empty.
    QString SectionID() const { return SectionID_; }
    QString Section() const { return Section_; }
    double RateA() const { return RateA_; }
    double RateB() const { return RateB_; }
    double RateC() const { return RateC_; }
    double RateD() const { return RateD_; }
    double RateE() const { return RateE_; }
    QString Status() const { return Status_; }
    QString ReportGroup() const { return ReportGroup_; }
    QString ReportGroupName() const { return ReportGroupName_; }
    bool Found() const { return Found_; }
    QString Classification() const { return Classification_; }

private:
    db::Connection& connection_;
    QString revenueId_, ExamID_, Exam_, Status_, SectionID_, Section_, ReportGroup_, ReportGroupName_, Classification_;
    double RateA_ = 0, RateB_ = 0, RateC_ = 0, RateD_ = 0, RateE_ = 0;
    bool Found_ = false;
};
