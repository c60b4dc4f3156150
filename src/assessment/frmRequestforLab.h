#pragma once
// The laboratory exam entry of a laboratory request: exams typed into the order grid, priced by
// the patient's room class, checked against the dialog's other lines and the nursing log book,
// each given its order details in the remarks dialog. Accept hands the lines back.
#include "assessment/NursingLogBook.h"
#include "assessment/OrderGrid.h"
#include "vb/Form.h"

#include <QStringList>
#include <vector>

class QPushButton;
class QLineEdit;
namespace vb { class FlexGrid; }

namespace assessment {

// One accepted exam line.
struct LabOrderLine {
    QString code, description, quantity, amount, section, stat, remarks;
    QString specimen, transplant, dialysis, pickUp, portable;
    LogBookFindings known;  // what the log book showed of the exam when it was entered
};

class frmRequestforLab : public vb::Form {
    Q_OBJECT
public:
    explicit frmRequestforLab(QWidget* parent = nullptr);

    QString Department() const { return department_; }
    void setDepartment(const QString& v) { department_ = v; }
    // The patient of the request: admission or out-patient number and the in-patient's room class.
    void setPatient(const QString& idNum, const QString& roomClass);
    // The exams the request already orders (from earlier uses of this entry): refused here as
    // the dialog's own lines are.
    void setOrderedCodes(const QStringList& codes) { ordered_ = codes; }
    // The lines of the last Accept (empty after Exit).
    const std::vector<LabOrderLine>& Accepted() const { return accepted_; }

    OrderGrid& orders() { return *grid_; }

protected:
    void Form_Load() override;

private:
    OrderGrid::Commit commitCode(int row, QLineEdit& box);
    OrderGrid::Commit commitQuantity(int row, QLineEdit& box);
    void skipByMaxQty(double maxQty);
    void cmdAccept_Click();

    OrderGrid* grid_;
    vb::FlexGrid* mshflexProfileList;
    QLineEdit* txtDept;
    QPushButton *cmdAccept, *cmdExit, *cmdDelete;
    QString department_, idNum_, roomClass_;
    std::vector<LabOrderLine> accepted_;
    KnownFindings known_;
    QStringList ordered_;
};

}  // namespace assessment
