/*
 * Lists one patient's requests of the section, under a frame that shows the patient's name. The
 * caller sets the hospital number and the name before showing the window. Loading fills the list
 * from the request file query for that number. Select stays off unless the list then has data
 * rows.
 */
#include "films/frmRequestFile.h"

#include "common/Globals.h"
#include "db/Connection.h"
#include "films/FilmRecords.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Five columns: a narrow unnamed first one, then the request number, the transaction date, the
// reference and the examination.
std::vector<ListColumn> requestColumns() {
    return {{QString(), QString(), 300, false, QString()},
            {QStringLiteral("RequestNum"), QString(), 1100, false, QString()},
            {QStringLiteral("TransDate"), QString(), 1500, false, QString()},
            {QStringLiteral("RefNum"), QString(), 1500, false, QString()},
            {QStringLiteral("Exam"), QString(), 4000, false, QString()}};
}

}  // namespace

frmRequestFile::frmRequestFile(QWidget* parent)
    : RequestPickList(QStringLiteral("frmRequestFile"), QStringLiteral("Requests File"),
                      QStringLiteral("Patient's Requests File    "), requestColumns(), parent) {
    auto* frame = new QGroupBox(this);
    lblName = new QLabel(frame);
    lblName->setObjectName(QStringLiteral("lblName"));
    (new QHBoxLayout(frame))->addWidget(lblName);
    addAboveList(frame);
}

void frmRequestFile::Form_Load() {
    RequestPickList::Form_Load();
    lblName->setText(patientName_);
    // Select is switched off before the guarded query and back on only when rows came, so a failed
    // or empty query leaves nothing to choose.
    cmdSelect->setEnabled(false);
    guarded([this] { showRows(SQLConnection().open(films::RequestFileQuery(hospNum_))); });
    cmdSelect->setEnabled(dataRows() > 0);
}
