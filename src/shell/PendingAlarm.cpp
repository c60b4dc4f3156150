#include "PendingAlarm.h"

#include "common/Globals.h"
#include "common/StoredProcs.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "log/Log.h"
#include "sound/Mci.h"
#include "vb/Runtime.h"

#include <QLineEdit>
#include <QTimer>

namespace {
const QString kMarqueeText = QStringLiteral("There are pending requests issued.");
constexpr int kPollInterval = 30000;
constexpr int kMarqueeInterval = 50;
}  // namespace

PendingAlarm::PendingAlarm(QWidget* panel, QLineEdit* marquee, Note note, QObject* parent)
    : QObject(parent), panel_(panel), marquee_(marquee), note_(std::move(note)), soundCommand_(mci::mciSendString) {
    setObjectName(QStringLiteral("PendingAlarm"));
    pollTimer_ = new QTimer(this);
    pollTimer_->setObjectName(QStringLiteral("tmrTimer"));
    pollTimer_->setInterval(kPollInterval);
    connect(pollTimer_, &QTimer::timeout, this, &PendingAlarm::check);
    marqueeTimer_ = new QTimer(this);
    marqueeTimer_->setObjectName(QStringLiteral("tmrLight"));
    marqueeTimer_->setInterval(kMarqueeInterval);
    connect(marqueeTimer_, &QTimer::timeout, this, &PendingAlarm::step);
}

void PendingAlarm::start() {
    holdSound_ = true;
    check();
    holdSound_ = false;
    pollTimer_->start();
}

void PendingAlarm::soundIfDue() {
    if (!soundDue_) return;
    soundDue_ = false;
    silence();
    play(vb::AppPath() + QStringLiteral("/Dangerous.mp3"));
}

void PendingAlarm::stop() {
    soundDue_ = false;
    pollTimer_->stop();
    marqueeTimer_->stop();
    silence();
}

void PendingAlarm::stopMarquee() { marqueeTimer_->stop(); }

void PendingAlarm::check() {
    // During an unlock nobody is logged in: the panel stays as it was.
    if (!session().CurrentUser || !session().CurrentUser->Connected()) return;
    QVariant total;
    try {
        db::Recordset rs = SQLConnection().open(StoredProcs::PendingRequestsQuery());
        if (!rs.isEmpty()) total = rs.value("TotalPending");
    } catch (const db::Error& e) {
        // A check that fails is said quietly and tried again at the next tick; a message box
        // every 30 seconds would pile up at a desk nobody is watching.
        qCWarning(logFailure) << "pending-request check failed:" << e.message();
        note_(QStringLiteral("The check for pending requests failed: ") + e.message());
        return;
    }
    if (!total.isNull() && db::Recordset::toNumber(total) > 0) {
        marqueeTimer_->start();
        panel_->show();
        soundDue_ = true;
        if (!holdSound_) soundIfDue();
    } else {
        soundDue_ = false;
        silence();
        marqueeTimer_->stop();
        panel_->hide();
    }
}

void PendingAlarm::step() {
    if (marqueePosition_ > kMarqueeText.size()) {
        marqueePosition_ = 1;
        return;
    }
    marquee_->setText(kMarqueeText.left(marqueePosition_));
    ++marqueePosition_;
}

void PendingAlarm::play(const QString& fileName) {
    if (!vb::FileExists(fileName)) return;
    // A path with blanks travels in quotes (there is no short form of a path here).
    const QString path = fileName.contains(QLatin1Char(' ')) ? QLatin1Char('"') + fileName + QLatin1Char('"') : fileName;
    int rc = soundCommand_(QStringLiteral("open ") + path + QStringLiteral(" type MPEGVideo Alias MP3Play"));
    if (rc == 0) rc = soundCommand_(QStringLiteral("play MP3Play"));
    if (rc != 0) {
        // Said once, in the status row; the panel and the marquee go on, the next check tries again.
        if (!soundFailureSaid_) {
            qCWarning(logFailure) << "alarm sound could not be played:" << mci::mciGetErrorString(rc);
            note_(QStringLiteral("The alarm sound could not be played: ") + mci::mciGetErrorString(rc));
        }
        soundFailureSaid_ = true;
        return;
    }
    // The device answers again: a later failure is news and is said again.
    soundFailureSaid_ = false;
}

void PendingAlarm::silence() {
    soundCommand_(QStringLiteral("stop MP3Play"));
    soundCommand_(QStringLiteral("close MP3Play"));
}
