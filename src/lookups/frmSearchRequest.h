#pragma once
// The request pick list: pending requests of the section searched by last name or charge-slip
// number.
#include "db/Statement.h"
#include "lookups/SearchListForm.h"

class QLabel;
class QPushButton;

class frmSearchRequest : public SearchListForm {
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

    // Controls besides the search list's own.
    QLabel* lblCaption = nullptr;
    QPushButton* cmdSearch = nullptr;

    // Lists the requests for the kind of search and the text now chosen.
    void runSearch() override;

protected:
    void Form_Load() override;

private:
    QString formTitle_, criteria_;
    db::Statement query_;
};
