#pragma once
// The main window's Build File roads and the hidden master buttons: each shows its master window
// modally; nothing is handed in or read back.
class QWidget;

namespace masters {

void ShowInterpretBuild(QWidget* parent = nullptr);
void ShowDefaultRadio(QWidget* parent = nullptr);
void ShowExamBuild(QWidget* parent = nullptr);
void ShowBuildFilms(QWidget* parent = nullptr);
void ShowFileNumbers(QWidget* parent = nullptr);

}  // namespace masters
