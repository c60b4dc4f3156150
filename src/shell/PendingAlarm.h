#pragma once
// The pending-request alarm of the main window. Every 30 seconds it asks how many nursing requests
// wait for the section; while some do, its panel shows, the marquee runs and the alarm sound starts
// again at each check. A check that fails, or a sound that cannot play, is said quietly in the
// status row and tried again at the next check; a sound failure is said once until a play succeeds.
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QTimer;
class QWidget;

class PendingAlarm : public QObject {
    Q_OBJECT
public:
    // The multimedia command strings go through this (the platform's by default).
    using SoundCommand = std::function<int(const QString&)>;
    // Where a quiet note goes (the status row).
    using Note = std::function<void(const QString&)>;

    // panel shows while requests wait; marquee is the line the text runs along.
    PendingAlarm(QWidget* panel, QLineEdit* marquee, Note note, QObject* parent);

    // The first check, then one every 30 seconds. The first check shows the panel at once but keeps
    // its sound for soundIfDue(): preparing the media player must not hold back the main window.
    void start();
    // The sound the first check kept, if requests still wait for it.
    void soundIfDue();
    // Both timers and the sound stop; the panel stays as it is.
    void stop();
    // Stops the marquee only (the start-up's state before the first check).
    void stopMarquee();

    // One check (the 30-second timer's event): nobody logged in leaves everything as it is.
    void check();
    // One step of the marquee (the 50 ms timer's event).
    void step();

    // The alarm sound: opens fileName under the alias MP3Play and plays it; silence() stops and
    // closes it.
    void play(const QString& fileName);
    void silence();
    void setSoundCommand(SoundCommand send) { soundCommand_ = std::move(send); }

private:
    QWidget* panel_;
    QLineEdit* marquee_;
    Note note_;
    QTimer* pollTimer_;
    QTimer* marqueeTimer_;
    SoundCommand soundCommand_;
    int marqueePosition_ = 0;
    bool holdSound_ = false, soundDue_ = false;
    bool soundFailureSaid_ = false;
};
