#pragma once
// "Charge Slip Verification": the lines recorded under one charge-slip number.
#include "db/Recordset.h"
#include "vb/ListForm.h"

#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;
namespace vb { class FlexGrid; }

class frmVerifySlip : public ListForm {
    Q_OBJECT
public:
    explicit frmVerifySlip(QWidget* parent = nullptr);

    QLineEdit* txtRefNum;
    QToolButton* cmdSearch;
    vb::FlexGrid* grdSlip;
    QPushButton* cmdClose;

    // Runs the verification of the typed charge-slip number (Enter in a filled box, or "...").
    void SearchSlip();
    // The message for a number without standing lines: the slip's cancellation when its lines were
    // cancelled, otherwise that it does not exist.
    QString NotFoundMessage(const QString& typed);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::optional<db::Recordset> slip_;  // the result of the last verification
};
