#pragma once
// The department chooser: four choices drawn on its picture (CT scan, X-ray, ultrasound, quit),
// chosen with the arrow keys and Enter or with the mouse; F9 opens the colour scheme editor.
// The program does not show it: it starts with the main window.
#include "vb/Form.h"

#include <array>
#include <functional>

class QLabel;
class frmColorScheme;

class frmIntro : public vb::Form {
    Q_OBJECT
public:
    explicit frmIntro(QWidget* parent = nullptr);

    // The keyboard choice, 0 to 3.
    int SelectedMenu() const { return selected_; }
    // What choosing a department does after the globals are set: show the main window, creating
    // it if needed (replaceable for tests).
    void setShowMainWindow(std::function<void()> show) { showMain_ = std::move(show); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void underline(int index);
    void choose(int index);

    QLabel* picIntro;
    std::array<QLabel*, 4> lblMenu;
    int selected_ = 0;
    frmColorScheme* colorScheme_ = nullptr;
    std::function<void()> showMain_;
};
