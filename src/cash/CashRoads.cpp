/*
 * Runs the cash patient entry road inside vb::guarded: a modal cash list, then, only for a chosen
 * item, a modal cash patient window filled from that row.
 */
#include "cash/CashRoads.h"

#include "cash/frmCashList.h"
#include "cash/frmCashPatient.h"
#include "vb/Dialogs.h"
#include "vb/Form.h"
#include "vb/Runtime.h"

#include <QLineEdit>

namespace cash {

void RunCashPatientEntry(QWidget* parent) {
    vb::guarded([parent] {
        frmCashList list(parent);
        vb::showModal(&list);
        // A chosen row of 0 means the list closed with nothing picked, so the patient window never
        // opens.
        if (list.chosenRow() == 0) return;
        frmCashPatient patient(parent);
        patient.setPatientName(list.chosen(QStringLiteral("PatientName")));
        patient.setCashListRead(list.chosenNamesItems());
        patient.txtAssessNum->setText(list.chosen(QStringLiteral("Number")));
        patient.txtItemID->setText(list.chosen(QStringLiteral("ItemID")));
        patient.txtDescription->setText(list.chosen(QStringLiteral("Description")));
        patient.txtAmount->setText(list.chosen(QStringLiteral("Amount")));
        vb::showModal(&patient);
    });
}

}  // namespace cash
