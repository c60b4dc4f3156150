#pragma once
#include <QDialog>

namespace vb {

// A window as the classic forms had it: Form_Load runs when the window is shown, once for each
// showing (a window shown again after it was closed loads again), before the user can act on it.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

protected:
    virtual void Form_Load() {}
    void showEvent(QShowEvent* e) override;

private:
    bool loaded_ = false;
};

}  // namespace vb
