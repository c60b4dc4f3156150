#include "Form.h"

namespace vb {

Form::Form(QWidget* parent) : QDialog(parent) {
    connect(this, &QDialog::finished, this, [this] { loaded_ = false; });
}

void Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (loaded_) return;
    loaded_ = true;
    Form_Load();
}

}  // namespace vb
