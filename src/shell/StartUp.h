#pragma once
// The start-up of a session, shared by the main window and the tests' logged-in session: the
// outside components, the section's records read into the globals, the supply components loaded.
#include <QString>
#include <functional>

class QWidget;

namespace db { class Connection; }

namespace shell {

// The department whose requests, prices and options this program works with.
inline const QString kSectionRevenueID = QStringLiteral("WC");

// The patient search, supply list and drug components, new and not yet connected (the start-up
// makes them before the login; the code search comes once the hospital record is known).
void createComponents();

// Everything the start-up does once a user is logged in on conn, in its order: the connection's
// settings, the hospital record, the patient search, the section's options, the code search, the
// supply list and drug components, the default radiologist. Gives an empty text, or the message
// for which the program cannot go on ("Cannot load supplies list." ...). A database error is
// thrown as db::Error.
QString startSession(db::Connection& conn);

// The session ends: the login and the outside components go, the login first (they were handed
// its connection), and the section's values with them.
void releaseSession();

// The settings every login's connection gets: command time-out and client-side cursors.
void prepareConnection(db::Connection& conn);

// Hands a new login's connection to the outside components, so that everything done after an
// unlock runs as the user who unlocked. (The shared lookups follow SQLConnection() by themselves.)
void HandConnectionToComponents(db::Connection& connection);

// The start-up's times in the program's log, so that a slow start can be told apart without
// tools. The program's start and the login's acceptance are marked; the first window drawn after
// each is logged as "<window> on the screen: <n> ms after the start" (or "after the login").
void markProgramStart();
void markLoginAccepted();
// Calls then once window has been drawn for the first time (after its first paint, from the
// event loop).
void whenFirstDrawn(QWidget* window, std::function<void()> then);
// Calls then once the next window to be drawn, whichever it is, has been drawn (after the line
// the program's start logs for its first window, when that is the one).
void whenAnyWindowFirstDrawn(std::function<void()> then);

}  // namespace shell
