#pragma once
// The outside component Wellumar.clsListDrugs: the supply list (SupplyList). ShowList shows the
// supplies kept at one inventory location in the component's own modal list window and gives
// the code of the chosen item.
#include <QString>

namespace db { class Connection; }

namespace Wellumar {

class clsListDrugs {
public:
    clsListDrugs();
    ~clsListDrugs();
    clsListDrugs(const clsListDrugs&) = delete;
    clsListDrugs& operator=(const clsListDrugs&) = delete;

    // Takes the connection (the login's; not owned) and checks that the supply master can be
    // read on it; false when it cannot.
    bool InitConnection(db::Connection* connection);

    // Title of the list window.
    QString ListTitle() const { return listTitle_; }
    void setListTitle(const QString& v) { listTitle_ = v; }
    // True lists drugs and supplies of every kind; false (what the program sets) lists them all
    // too: the component keeps no other distinction.
    bool DrugsORCSR() const { return drugsOrCsr_; }
    void setDrugsORCSR(bool v) { drugsOrCsr_ = v; }

    // Shows the items kept at locationID whose name begins with searchText (the user may type on in
    // the list); gives the code of the chosen item, or the empty text when the user left the list.
    // `flag` true always shows the list; false gives the code at once when the text names exactly
    // one item.
    QString ShowList(const QString& searchText, bool flag, const QString& locationID);

private:
    db::Connection* connection_ = nullptr;
    QString listTitle_;
    bool drugsOrCsr_ = false;
};

}  // namespace Wellumar
