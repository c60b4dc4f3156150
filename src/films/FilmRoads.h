#pragma once
// The main window's film roads: a request picked through its patient, then its films used or
// wasted corrected and posted, or its films lent and taken back.
#include <QString>

class QWidget;
namespace db { class Connection; }

namespace films {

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

    // The loan or the return of a picked request's films.
    void BorrowFilm(QWidget* parent = nullptr) const;

private:
    db::Connection& conn_;
};

}  // namespace films
