/*
 * Runs the film roads from the main window. PickRequest chains the patient list into that
 * patient's request list. FilmAdjustment opens a used or waste count dialog and posts through
 * FilmRecords, showing the dialog again while a post is refused. BorrowFilm opens the loan window.
 */
#include "films/FilmRoads.h"

#include "common/AsShown.h"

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
    // Leaving the patient list without a choice skips the request list and gives an empty number.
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
    // Shows the same dialog again until it ends without Save or its counts are posted; after a
    // refused post it comes back with the stored counts loaded.
    for (;;) {
        vb::showModal(dialog.get());
        if (!dialog->Valid() || PostCounts(kind, *dialog)) return;
    }
}

bool FilmRoads::PostCounts(FilmRecord kind, FilmCountDialog& dialog) const {
    const QString record = (kind == FilmRecord::Used ? QStringLiteral("The count of films used of request %1")
                                                     : QStringLiteral("The count of films wasted of request %1"))
                               .arg(dialog.RequestNum().trimmed());
    db::ShownRecord shown = FilmRecords::Shown(dialog.LoadedFilms(), dialog.Films());
    // These are copied before the save, so the post uses the counts as the dialog ended, even
    // after ShowStored refills the dialog.
    const LoadedCounts loaded = dialog.LoadedFilms();
    const FilmCounts entered = dialog.Films();
    db::WriteBack done;
    const bool posted = vb::guarded([&] {
        done = asShown::save(
            record, shown,
            [&](const db::ShownRecord& expected) { return FilmRecords(conn_).post(kind, dialog.RequestNum(), loaded, entered, expected); },
            [&](const db::ShownRecord&) { dialog.ShowStored(); });
    });
    // When the guarded save reports false, true is still returned so the dialog is not shown
    // again.
    return !posted || done.written();
}

void FilmRoads::BorrowFilm(QWidget* parent) const {
    const QString requestNum = PickRequest(parent);
    if (requestNum.isEmpty()) return;
    frmBorrow window(parent);
    window.setRequestNum(requestNum);
    vb::showModal(&window);
}

}  // namespace films
