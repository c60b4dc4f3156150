// The main window's entry points to its pending alarm (PendingAlarm): the timers' events and the
// sound. Each builds the window first, as the alarm lives with its controls.
#include "frmMain.h"

#include "PendingAlarm.h"

#include <utility>

void frmMain::tmrTimer_Timer() {
    build();
    alarm_->check();
}
void frmMain::tmrLight_Timer() {
    build();
    alarm_->step();
}
void frmMain::MP3Play(QWidget* /*wndHandle*/, const QString& sFileName) {
    build();
    alarm_->play(sFileName);
}
void frmMain::MP3Stop() {
    build();
    alarm_->silence();
}
void frmMain::setSoundCommand(SoundCommand send) {
    build();
    alarm_->setSoundCommand(std::move(send));
}
