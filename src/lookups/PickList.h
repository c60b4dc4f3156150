#pragma once
// What the section's modal pick lists share: the pick they hand back, one loading per showing,
// the keys of the search box and the list, and the habits of the search box.
#include "db/Recordset.h"
#include "db/Statement.h"
#include "vb/Form.h"

class QLineEdit;

class PickList : public vb::Form {
    Q_OBJECT
public:
    // Read after the window has closed.
    QString ResultCode() const { return resultCode_; }
    bool Valid() const { return valid_; }

protected:
    PickList(const QString& objectName, QWidget* parent);

    enum class OnFocus { KeepSelection, SelectAll };
    // Escape in the search box or the list gives up; Enter and Down in the box and Enter in the
    // list go to the handlers below. `onFocus` says whether the box's text is selected each time
    // the box takes the focus.
    void watchKeys(QLineEdit* searchBox, QWidget* list, OnFocus onFocus);
    virtual void searchBoxEnter() = 0;
    virtual void moveIntoList() = 0;
    virtual void listEnter() = 0;

    // Each showing starts without a pick, then loads the list (a window shown again after it
    // closed loads afresh).
    void Form_Load() final;
    virtual void loadList() = 0;
    void acceptPick(const QString& code);
    void giveUp();

    // Writes typed letters back in upper case, as the registers keep names, leaving the cursor
    // where it was; gives the text now in the box.
    static QString upperCased(QLineEdit* box, const QString& typed);
    // Runs a list's statement on the login's connection under the wait cursor.
    static db::Recordset openWaiting(const db::Statement& statement);

    bool eventFilter(QObject* watched, QEvent* e) override;
    // The title-bar button reports no pick, whatever was picked before.
    void closeEvent(QCloseEvent* e) override;

private:
    QLineEdit* searchBox_ = nullptr;
    QWidget* list_ = nullptr;
    OnFocus onFocus_ = OnFocus::KeepSelection;
    QString resultCode_;
    bool valid_ = false;
};
