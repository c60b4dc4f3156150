#pragma once
// The request pick list: pending requests of the section searched by last name or charge-slip
// number.
#include "db/Statement.h"
#include "vb/ListForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSearchRequest : public ListForm {
    Q_OBJECT
public:
    explicit frmSearchRequest(QWidget* parent = nullptr);
    ~frmSearchRequest() override;

    void setFormTitle(const QString& v) { formTitle_ = v; }
    QString FormTitle() const { return formTitle_; }
    void setCriteria(const QString& v) { criteria_ = v; }
    QString Criteria() const { return criteria_; }
    // The statement template: its db::slot("@A") value takes the search mode (1 last name,
    // 2 slip number), its db::slot("@B") value the search text.
    void setQuery(const db::Statement& v) { query_ = v; }
    db::Statement Query() const { return query_; }

    // Controls.
    QLabel* lblCaption = nullptr;
    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    vb::FlexGrid* grdTable = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;

    // Lists the requests for the kind of search and the text now chosen.
    void runSearch();

protected:
    void Form_Load() override;

private:
    void selectCurrent();

    QString formTitle_, criteria_;
    db::Statement query_;
};
