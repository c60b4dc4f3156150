#include "films/FilmRoads.h"

#include "common/Globals.h"
#include "films/frmBorrow.h"
#include "films/frmFilmsUsedEntry.h"
#include "films/frmFilmsWasteEntry.h"
#include "films/frmRequestFile.h"
#include "films/frmRequestMaster.h"
#include "vb/Dialogs.h"
#include "vb/Form.h"

namespace films {

QString PickRequest(QWidget* parent) {
    frmRequestMaster patients(parent);
    vb::showModal(&patients);
    if (!patients.Valid()) return {};
    frmRequestFile requests(parent);
    requests.setHospNum(patients.ResultCode());
    requests.setPatientName(patients.RecordName());
    vb::showModal(&requests);
    return requests.Valid() ? requests.ResultCode() : QString();
}

void FilmAdjustment(int filmAdjustOrWaste, QWidget* parent) {
    const QString requestNum = PickRequest(parent);
    if (requestNum.isEmpty()) return;
    const FilmRecord kind = filmAdjustOrWaste == 1 ? FilmRecord::Used : FilmRecord::Wasted;
    std::unique_ptr<FilmCountDialog> dialog;
    if (kind == FilmRecord::Used) dialog = std::make_unique<frmFilmsUsedEntry>(parent);
    else dialog = std::make_unique<frmFilmsWasteEntry>(parent);
    dialog->setRequestNum(requestNum);
    vb::showModal(dialog.get());
    if (!dialog->Valid()) return;
    vb::guarded([&] { FilmRecords(SQLConnection()).post(kind, requestNum, dialog->Films()); });
}

void BorrowFilm(QWidget* parent) {
    const QString requestNum = PickRequest(parent);
    if (requestNum.isEmpty()) return;
    frmBorrow window(parent);
    window.setRequestNum(requestNum);
    vb::showModal(&window);
}

}  // namespace films
