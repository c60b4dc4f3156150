#pragma once
// The generic pick list: shows the rows of a query whose "##" slot takes the text typed in the
// search box, and hands back the code (second column) of the chosen row.
#include "db/Statement.h"
#include "vb/ListForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QCheckBox;
namespace vb { class FlexGrid; }

class frmSearch : public ListForm {
    Q_OBJECT
public:
    explicit frmSearch(QWidget* parent = nullptr);
    ~frmSearch() override;

    // Set before showing; reading them back gives empty values, as the callers expect nothing there.
    void setSearchCaption(const QString& caption) { caption_ = caption; }
    QString SearchCaption() const { return {}; }
    // A statement whose db::slot() values take the typed criteria, e.g.
    // db::proc("radiology..spRadio_SearchRevenueCodes", {"WC", "0", db::slot()}). Its first column is
    // the description, its second the code. A statement without a slot runs unchanged.
    void setQuery(const db::Statement& query) { query_ = query; }
    db::Statement Query() const { return {}; }
    void setCriteria(const QString& criteria) { criteria_ = criteria; }
    QString Criteria() const { return {}; }
    // The code the user already has in hand (typed in the box the list serves): the list opens with
    // its row chosen, where it lists it, so that Enter takes that row and not the first one. Set
    // before showing; ignored when the list does not hold it.
    void setOpenOnCode(const QString& code) { openOnCode_ = code; }

    // Controls.
    QLabel* lblHospital = nullptr;
    QLabel* lblSTitle = nullptr;
    QLabel* lblTitle = nullptr;
    QLineEdit* txtSearchStr = nullptr;
    vb::FlexGrid* grdDispWindow = nullptr;
    QLabel* lblTotal = nullptr;
    QCheckBox* chkAutoSearch = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void Form_Load() override;

private:
    // Enter in the box picks the top row (the row opened on, while it is chosen); Down moves to it.
    void searchBoxEnter();
    void moveIntoList();
    void runList(const QString& criteria);
    void selectCurrent();
    void onSearchEdited(const QString& text);
    void onRowColChange();
    void goToTopRow();
    // Makes the row of openOnCode_ the chosen one, at the top of the list; -1 when none lists it.
    int chooseOpenOnRow();

    QString caption_;
    db::Statement query_;
    QString criteria_;
    QString openOnCode_;
    int lastRow_ = -1;
    int openedOnRow_ = -1;  // the row of openOnCode_ while it stays chosen and the list unchanged
};
