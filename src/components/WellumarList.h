#pragma once
// The list window of the supply list.
#include "ListWindow.h"

namespace Wellumar {

class WellumarList : public components::ListWindow {
    Q_OBJECT
public:
    WellumarList(db::Connection& connection, StatementFor statementFor, QWidget* parent = nullptr);
};

}  // namespace Wellumar
