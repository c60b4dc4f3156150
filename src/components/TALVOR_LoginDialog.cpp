/*
 * Logs a user in and creates the first account of a new embedded store. LoginDialog's OK checks
 * the user ID and opens the chosen database. It then either offers a first user, when the store
 * has none and was created by this start, or verifies the password. Refusals are counted in
 * namespace-level state shared by every LoginDialog. A growing wait disables OK while a 100 ms
 * timer counts it down. A success resets the count, moves the connection into a clsCurrentUser,
 * adopts it into the caller's user and accepts. NewUserDialog checks its fields in a fixed order
 * and stores the account through UserStore::createFirst.
 */
#include "TALVOR_LoginDialog.h"

#include "db/EmbeddedStore.h"
#include "db/ServerShape.h"
#include "log/Log.h"
#include "TALVOR_UserStore.h"
#include "vb/Capitals.h"
#include "vb/Dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSysInfo>
#include <QTimer>
#include <QVBoxLayout>

namespace TALVOR_User {
namespace {

const QString kLoginTitle = QStringLiteral("Log In");
const QString kRefused = QStringLiteral("Invalid user ID or password.");
const QString kNoUsers = QStringLiteral("No user has been set up on this database. Only a new data folder made by this start "
                                        "can create its first user here; ask whoever keeps the PASSWORD database to add yours.");
// Compared with the untrimmed password length, so spaces count toward the eight.
constexpr int kMinimumPasswordLength = 8;

// Failed tries in a row on this workstation, whichever dialog took them (the lock screen makes a
// new one at each press), and when the next try is allowed (on the retry clock; 0: at once).
int failuresInARow = 0;
qint64 nextTryAllowedAt = 0;

// True while the retry clock has not reached nextTryAllowedAt. A successful login sets that value
// back to 0.
bool waitingToTry() { return clsCurrentUser::retryClockMs() < nextTryAllowedAt; }

QLineEdit* lineEdit(const char* name, QWidget* parent, bool secret = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (secret) e->setEchoMode(QLineEdit::Password);
    return e;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // With auto-default off, a button that takes focus does not become the dialog's default. Enter
    // keeps pressing the one button set as default.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

LoginDialog::LoginDialog(clsCurrentUser& user, QWidget* parent) : vb::Form(parent), user_(user) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(kLoginTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    txtUserID = lineEdit("txtUserID", this);
    txtPassword = lineEdit("txtPassword", this, true);
    optEmbedded = new QRadioButton(QStringLiteral("This computer"), this);
    optEmbedded->setObjectName(QStringLiteral("optEmbedded"));
    optServer = new QRadioButton(QStringLiteral("SQL Server (ODBC)"), this);
    optServer->setObjectName(QStringLiteral("optServer"));
    txtServer = lineEdit("txtServer", this);
    txtServer->setPlaceholderText(QStringLiteral("host, host,port or host\\instance"));
    txtServerUser = lineEdit("txtServerUser", this);
    txtServerPassword = lineEdit("txtServerPassword", this, true);
    // Shows the folder the embedded option opens, read once when the dialog is built.
    lblDataFolder = new QLabel(clsCurrentUser::embeddedDataDir(), this);
    lblDataFolder->setObjectName(QStringLiteral("lblDataFolder"));
    lblDataFolder->setWordWrap(true);
    lblDataFolder->setEnabled(false);
    cmdOK = button("cmdOK", QStringLiteral("&OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel"), this);
    lblWait = new QLabel(this);
    lblWait->setObjectName(QStringLiteral("lblWait"));
    lblWait->hide();
    // Not started here. waitBeforeNextTry starts it and tickWait stops it once the wait is over.
    waitTimer_ = new QTimer(this);
    waitTimer_->setInterval(100);
    connect(waitTimer_, &QTimer::timeout, this, [this] { tickWait(); });

    auto* who = new QFormLayout;
    who->addRow(QStringLiteral("User ID :"), txtUserID);
    who->addRow(QStringLiteral("Password :"), txtPassword);

    auto* database = new QGroupBox(QStringLiteral("Database"), this);
    auto* dbLayout = new QVBoxLayout(database);
    dbLayout->addWidget(optEmbedded);
    dbLayout->addWidget(lblDataFolder);
    dbLayout->addWidget(optServer);
    auto* server = new QFormLayout;
    server->addRow(QStringLiteral("Server :"), txtServer);
    server->addRow(QStringLiteral("Login :"), txtServerUser);
    server->addRow(QStringLiteral("Password :"), txtServerPassword);
    dbLayout->addLayout(server);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(who);
    layout->addWidget(database);
    layout->addWidget(lblWait);
    layout->addLayout(buttons);

    // Checked before the toggled connection exists, so the direct call sets the server boxes'
    // first state, which is disabled. One connection on optEmbedded covers both buttons, since
    // checking either one toggles the other.
    optEmbedded->setChecked(true);
    optDatabase_Click();
    connect(optEmbedded, &QRadioButton::toggled, this, [this] { optDatabase_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Cancel rejects at once, so any connection conn_ still holds stays with the dialog.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in a box logs in: the box passes the key on to the dialog, whose default button is OK
    // (one press, one try; a disabled OK during the wait after failures takes nothing).
    txtUserID->setFocus();
}

LoginDialog::~LoginDialog() = default;

void LoginDialog::showEvent(QShowEvent* e) {
    vb::Form::showEvent(e);
    // A wait started by an earlier dialog (the lock screen's last try) still holds.
    if (waitingToTry() && cmdOK->isEnabled()) waitBeforeNextTry();
}

void LoginDialog::optDatabase_Click() {
    const bool server = optServer->isChecked();
    txtServer->setEnabled(server);
    txtServerUser->setEnabled(server);
    txtServerPassword->setEnabled(server);
}

db::Connection* LoginDialog::openDatabase() {
    const bool server = optServer->isChecked();
    // The embedded database stays open between tries; a server is logged on to afresh at each
    // try, since its login or password may have been corrected.
    const QString key = QStringLiteral("embedded|") + clsCurrentUser::embeddedDataDir();
    // Reused only for the embedded choice, while it is still open and opened for the same data
    // folder. For example, a second try after a wrong password on this computer keeps the store
    // open, while any server try reaches the reset below.
    if (!server && conn_ && conn_->isOpen() && key == connKey_) return conn_.get();
    conn_.reset();
    // Checked after the reset, so an empty server name also drops the previous connection.
    if (server && txtServer->text().trimmed().isEmpty()) {
        vb::MsgBox(QStringLiteral("Please type the name of the SQL Server."), vb::vbExclamation, kLoginTitle);
        txtServer->setFocus();
        return nullptr;
    }
    const bool opened = guarded(
        [&] {
            if (server) {
                db::OdbcOptions o;
                o.server = txtServer->text().trimmed();
                o.userId = txtServerUser->text().trimmed();
                // The server and login are trimmed, the password is sent exactly as typed.
                o.password = txtServerPassword->text();
                conn_ = db::Connection::openOdbc(o);
            } else {
                db::EmbeddedOptions o;
                o.dataDir = clsCurrentUser::embeddedDataDir();
                // A store that cannot be written is told now, not after a clerk typed a whole slip.
                o.mustWrite = true;
                o.serverShaped = db::shape::askedByEnvironment();
                conn_ = db::Connection::openEmbedded(o);
            }
        },
        vb::vbCritical, kLoginTitle);
    // conn_ is emptied again, so a failed open leaves no connection for the next try to reuse.
    if (!opened) {
        conn_.reset();
        return nullptr;
    }
    // A key is kept only for an embedded connection. A server connection never matches it, and it
    // is rebuilt at each try anyway.
    connKey_ = server ? QString() : key;
    return conn_.get();
}

void LoginDialog::cmdOK_Click() {
    // Returns at once while the wait keeps OK disabled, whatever route reached this method.
    if (!cmdOK->isEnabled()) return;
    const QString userId = txtUserID->text().trimmed();
    if (userId.isEmpty()) {
        vb::MsgBox(QStringLiteral("Please type your user ID."), vb::vbExclamation, kLoginTitle);
        txtUserID->setFocus();
        return;
    }
    db::Connection* conn = openDatabase();
    if (!conn) return;

    std::optional<UserStore::Account> account;
    bool firstUserDeclined = false;
    const bool read = guarded(
        [&] {
            // Checked on every try, so a store whose users were all removed is treated like one
            // that never had any.
            if (UserStore::count(*conn) == 0) {
                // Only a store this start created may hand out its first account: an empty user
                // store beside a hospital's records is a lost or emptied file, not a new one.
                if (optServer->isChecked() || !db::store::createdThisRun(clsCurrentUser::embeddedDataDir()))
                    throw db::Error(kNoUsers, db::ErrorKind::MissingObject);
                // The new user is logged in at once with the password just set.
                account = offerFirstUser(*conn);
                // An empty result from the first-user path is not a failed password, whether the
                // user said no, cancelled, or the new account did not verify. It returns without
                // counting a failure.
                firstUserDeclined = !account;
            } else {
                account = UserStore::verify(*conn, userId, txtPassword->text());
            }
        },
        vb::vbCritical, kLoginTitle);
    // An error reported by guarded, such as kNoUsers, also returns without counting a failure or
    // starting a wait.
    if (!read || firstUserDeclined) return;

    if (!account) {
        ++failuresInARow;
        const int waitSeconds = clsCurrentUser::retryDelaySeconds(failuresInARow);
        // The user ID as typed, quoted and escaped (it is anyone's text); never the password.
        qCInfo(logLogin).nospace() << "login refused for user ID " << userId << " (" << failuresInARow << " in a row); the next try waits "
                                   << waitSeconds << " s";
        txtPassword->clear();
        vb::MsgBox(kRefused, vb::vbExclamation, kLoginTitle);
        txtPassword->setFocus();
        // The wait is measured on the retry clock. For example, a delay of 5 seconds allows the
        // next try 5000 ms later. A delay of 0 sets the time to now, so no wait starts and OK
        // stays enabled. The qint64 cast keeps the multiplication from overflowing int.
        nextTryAllowedAt = clsCurrentUser::retryClockMs() + 1000 * qint64(waitSeconds);
        if (waitingToTry()) waitBeforeNextTry();
        return;
    }
    finishLogin(*account);
}

void LoginDialog::finishLogin(const UserStore::Account& account) {
    // Any success clears the shared count, so the next refusal starts the delays again from the
    // first.
    failuresInARow = 0;
    nextTryAllowedAt = 0;
    const bool server = optServer->isChecked();
    // conn_ is moved into the new user object, so the dialog holds no connection afterwards. On a
    // server the user name is the server login, otherwise it is the account's user ID.
    auto user = clsCurrentUser::loggedIn(std::move(conn_), server ? txtServerUser->text().trimmed() : account.userId,
                                         account.employeeCode, account.employeeName, account.initial);
    user->serverName_ = server ? txtServer->text().trimmed() : QStringLiteral("(local)");
    user->serverPassword_ = server ? txtServerPassword->text() : QString();
    // The caller's user object takes over the moved state before the dialog closes with accept.
    user_.adopt(std::move(*user));
    accept();
}

std::optional<UserStore::Account> LoginDialog::offerFirstUser(db::Connection& conn) {
    if (vb::MsgBox(QStringLiteral("No user has been set up on this database yet.\nCreate the first user now?"),
                   vb::vbYesNo | vb::vbQuestion, kLoginTitle) != vb::vbYes)
        return std::nullopt;
    // Starts from the user ID typed on the login dialog, which NewUserDialog shows in upper case.
    NewUserDialog dlg(conn, txtUserID->text().trimmed(), this);
    if (vb::showModal(&dlg) != QDialog::Accepted) return std::nullopt;
    txtUserID->setText(dlg.UserID());
    // The new account is checked with the ID and password just given. The result is what logs the
    // user in, and no second password prompt is shown.
    return UserStore::verify(conn, dlg.UserID(), dlg.Password());
}

void LoginDialog::waitBeforeNextTry() {
    cmdOK->setEnabled(false);
    // Ticked once before the timer starts, so the label and the disabled button show at once
    // rather than 100 ms later.
    tickWait();
    waitTimer_->start();
}

void LoginDialog::tickWait() {
    // Clamped at zero, so a retry clock past the allowed time ends the wait on this tick.
    const qint64 ms = std::max<qint64>(nextTryAllowedAt - clsCurrentUser::retryClockMs(), 0);
    if (ms == 0) {
        waitTimer_->stop();
        lblWait->hide();
        cmdOK->setEnabled(true);
        return;
    }
    // Rounded up to whole seconds. 1001 ms shows as 2 seconds and 1000 ms as 1 second, and the
    // plural "s" is left off only for exactly 1.
    const qint64 seconds = (ms + 999) / 1000;
    lblWait->setText(QStringLiteral("Too many failed tries: wait %1 second%2 before the next one.")
                         .arg(seconds)
                         .arg(seconds == 1 ? QString() : QStringLiteral("s")));
    lblWait->show();
}

NewUserDialog::NewUserDialog(db::Connection& conn, const QString& userId, QWidget* parent) : vb::Form(parent), conn_(conn) {
    setObjectName(QStringLiteral("frmNewUser"));
    setWindowTitle(QStringLiteral("First User"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    txtUserID = lineEdit("txtUserID", this);
    txtUserID->setText(userId.toUpper());
    txtEmployeeName = lineEdit("txtEmployeeName", this);
    txtInitial = lineEdit("txtInitial", this);
    // Five characters at most for the initials.
    txtInitial->setMaxLength(5);
    txtEmployeeCode = lineEdit("txtEmployeeCode", this);
    txtPassword = lineEdit("txtPassword", this, true);
    txtConfirm = lineEdit("txtConfirm", this, true);
    cmdOK = button("cmdOK", QStringLiteral("&OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel"), this);

    auto* intro = new QLabel(QStringLiteral("This user will be able to log in to the program on this database."), this);
    intro->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User ID :"), txtUserID);
    form->addRow(QStringLiteral("Name :"), txtEmployeeName);
    form->addRow(QStringLiteral("Initials :"), txtInitial);
    form->addRow(QStringLiteral("Employee Code :"), txtEmployeeCode);
    form->addRow(QStringLiteral("Password :"), txtPassword);
    form->addRow(QStringLiteral("Confirm Password :"), txtConfirm);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in a box presses the default button, OK, once.
    // Codes and names are kept upper case, as everywhere in the section's records.
    for (QLineEdit* e : {txtUserID, txtEmployeeName, txtInitial, txtEmployeeCode}) vb::typeInCapitals(e);
    (txtUserID->text().isEmpty() ? txtUserID : txtEmployeeName)->setFocus();
}

// Trimmed here. Password is not trimmed, so the verify in LoginDialog gets exactly what
// createFirst stored.
QString NewUserDialog::UserID() const { return txtUserID->text().trimmed(); }
QString NewUserDialog::Password() const { return txtPassword->text(); }

void NewUserDialog::cmdOK_Click() {
    auto refuse = [](QLineEdit* box, const QString& why) {
        vb::MsgBox(why, vb::vbExclamation, QStringLiteral("First User"));
        box->setFocus();
    };
    // The checks run in this order, and only the first one that fails is shown, with focus on its
    // box. return works here because refuse returns void.
    if (UserID().isEmpty()) return refuse(txtUserID, QStringLiteral("Please type the user ID."));
    if (txtEmployeeName->text().trimmed().isEmpty()) return refuse(txtEmployeeName, QStringLiteral("Please type the user's name."));
    if (txtInitial->text().trimmed().isEmpty()) return refuse(txtInitial, QStringLiteral("Please type the user's initials."));
    if (txtPassword->text().size() < kMinimumPasswordLength)
        return refuse(txtPassword, QStringLiteral("The password must have at least %1 characters.").arg(kMinimumPasswordLength));
    if (txtPassword->text() != txtConfirm->text()) {
        // Only the confirmation is cleared; the password typed first stays.
        txtConfirm->clear();
        return refuse(txtConfirm, QStringLiteral("The two passwords are not the same."));
    }
    // Every saved line carries the employee code, and a user's work is cleared by it.
    if (txtEmployeeCode->text().trimmed().isEmpty())
        return refuse(txtEmployeeCode, QStringLiteral("Please type the user's employee code."));
    // On failure the dialog stays open with its fields as typed, so the user can correct them and
    // press OK again.
    const bool created = guarded(
        [this] {
            UserStore::createFirst(conn_, {UserID(), txtEmployeeCode->text().trimmed(), txtEmployeeName->text().trimmed(),
                                           txtInitial->text().trimmed()},
                                   txtPassword->text());
        },
        vb::vbCritical, QStringLiteral("First User"));
    if (created) accept();
}

}  // namespace TALVOR_User
