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
    // Enter in the box picks the top row; Down moves to it.
    void searchBoxEnter();
    void moveIntoList();
    void runList(const QString& criteria);
    void selectCurrent();
    void onSearchEdited(const QString& text);
    void onRowColChange();
    void goToTopRow();

    QString caption_;
    db::Statement query_;
    QString criteria_;
    int lastRow_ = -1;
};
