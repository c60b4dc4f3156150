#pragma once
// What the films-used and films-wasted dialogs share: the request's header, a grid of the seven
// film sizes with one count column edited through a floating box, Save and Close. The dialogs
// only collect counts, read through the connection they are made on; their callers store them.
#include "films/FilmRecords.h"
#include "vb/Form.h"

class FilmCountGrid;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db { class Connection; }
namespace vb { class FlexGrid; }

namespace films {

class FilmCountDialog : public vb::Form {
    Q_OBJECT
public:
    // Set before showing: the request whose counts are shown.
    QString RequestNum() const { return requestNum_; }
    void setRequestNum(const QString& v) { requestNum_ = v; }
    // Read after the dialog closed: true when the showing ended with Save; the counts are then
    // the saved ones, by film size "1" to "7".
    bool Valid() const { return valid_; }
    short Film1() const { return counts_[0]; }
    short Film2() const { return counts_[1]; }
    short Film3() const { return counts_[2]; }
    short Film4() const { return counts_[3]; }
    short Film5() const { return counts_[4]; }
    short Film6() const { return counts_[5]; }
    short Film7() const { return counts_[6]; }
    const FilmCounts& Films() const { return counts_; }
    // The counts this showing loaded, which the saved ones were made on.
    const LoadedCounts& LoadedFilms() const { return loaded_; }

    QLabel* lblTitle;
    QLabel* lblLastName;
    QLabel* lblFirstName;
    QLabel* lblMiddleName;
    QLabel* lblRequest;
    QLabel* lblHospital;
    QLabel* lblAdmission;
    QLabel* lblExamID;
    QLabel* lblExam;
    vb::FlexGrid* grdTable;
    QLineEdit* txtEntry;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    void cmdSave_Click();
    void cmdClose_Click();
    // Shows the request's counts as they are stored now (a save that kept another workstation's).
    void ShowStored() { Form_Load(); }

protected:
    FilmCountDialog(db::Connection& connection, FilmRecord kind, const QString& objectName, const QString& title,
                    const QString& countHeading, QWidget* parent);
    void Form_Load() override;
    void reject() override;  // Escape and the close box: Close

private:
    void showRequest(const RequestFilms& request);

    db::Connection& conn_;
    FilmRecord kind_;
    FilmCountGrid* countGrid_;
    QString requestNum_;
    FilmCounts counts_{};
    LoadedCounts loaded_{};
    bool valid_ = false;
    bool editing_ = false;
};

}  // namespace films
