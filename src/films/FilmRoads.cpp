#include "films/FilmRoads.h"

#include "films/frmBorrow.h"
#include "films/frmFilmsUsedEntry.h"
#include "films/frmFilmsWasteEntry.h"
#include "films/frmRequestFile.h"
#include "films/frmRequestMaster.h"
#include "vb/Dialogs.h"
#include "vb/Form.h"

namespace films {

QString FilmRoads::PickRequest(QWidget* parent) const {
    frmRequestMaster patients(parent);
    vb::showModal(&patients);
    if (!patients.Valid()) return {};
    frmRequestFile requests(parent);
    requests.setHospNum(patients.ResultCode());
    requests.setPatientName(patients.RecordName());
    vb::showModal(&requests);
    return requests.Valid() ? requests.ResultCode() : QString();
}

void FilmRoads::FilmAdjustment(int filmAdjustOrWaste, QWidget* parent) const {
    const QString requestNum = PickRequest(parent);
    if (requestNum.isEmpty()) return;
    const FilmRecord kind = filmAdjustOrWaste == 1 ? FilmRecord::Used : FilmRecord::Wasted;
    std::unique_ptr<FilmCountDialog> dialog;
    if (kind == FilmRecord::Used) dialog = std::make_unique<frmFilmsUsedEntry>(conn_, parent);
    else dialog = std::make_unique<frmFilmsWasteEntry>(conn_, parent);
    dialog->setRequestNum(requestNum);
    // An edit refused because another workstation changed the same sizes meanwhile is said, and
    // the dialog shows the counts stored now.
    for (;;) {
        vb::showModal(dialog.get());
        if (!dialog->Valid()) return;
        PostOutcome outcome = PostOutcome::Posted;
        const bool posted =
            vb::guarded([&] { outcome = FilmRecords(conn_).post(kind, requestNum, dialog->LoadedFilms(), dialog->Films()); });
        if (!posted) return;
        if (outcome == PostOutcome::Posted) return;
        vb::MsgBox(QStringLiteral("The films of request %1 were changed at another workstation while they were being edited. "
                                  "The counts stored now are shown again.")
                       .arg(requestNum),
                   vb::vbExclamation);
    }
}

void FilmRoads::BorrowFilm(QWidget* parent) const {
    const QString requestNum = PickRequest(parent);
    if (requestNum.isEmpty()) return;
    frmBorrow window(parent);
    window.setRequestNum(requestNum);
    vb::showModal(&window);
}

}  // namespace films
