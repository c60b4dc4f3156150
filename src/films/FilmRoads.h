#pragma once
// The main window's film roads: a request picked through its patient, then its films used or
// wasted corrected and posted, or its films lent and taken back.
#include "films/FilmRecords.h"

#include <QString>

class QWidget;
namespace db { class Connection; }

namespace films {

class FilmCountDialog;

// The roads on the connection they are given: the film dialogs read, and the counts are posted,
// through it.
class FilmRoads {
public:
    explicit FilmRoads(db::Connection& connection) : conn_(connection) {}

    // The patient list, then that patient's requests: the request number chosen, "" when the user
    // left either list without choosing.
    QString PickRequest(QWidget* parent = nullptr) const;

    // Films used (filmAdjustOrWaste 1) or wasted (any other value) of a picked request, posted when
    // the dialog ends with Save.
    void FilmAdjustment(int filmAdjustOrWaste, QWidget* parent = nullptr) const;

    // Posts the counts a `kind` dialog ended with by Save, over the counts it showed. When another
    // workstation changed a size this edit changed too, the user is told what changed and asked
    // whether the entry replaces it. False when nothing was saved because the user kept the other
    // workstation's counts (or they changed again): the dialog is then shown again with the counts
    // stored now, to go on from there or close.
    bool PostCounts(FilmRecord kind, FilmCountDialog& dialog) const;

    // The loan or the return of a picked request's films.
    void BorrowFilm(QWidget* parent = nullptr) const;

private:
    db::Connection& conn_;
};

}  // namespace films
