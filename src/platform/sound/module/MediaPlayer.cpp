// The alarm's player over QtMultimedia, built as a module of its own (see Player.h).
#include "sound/Player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace {

class MediaPlayer final : public mci::Player {
public:
    explicit MediaPlayer(const QString& path) {
        player_.setAudioOutput(&output_);
        player_.setSource(QUrl::fromLocalFile(path));
    }
    bool failed() const override { return player_.error() != QMediaPlayer::NoError; }
    void play() override {
        player_.setPosition(0);
        player_.play();
    }
    void stop() override { player_.stop(); }

private:
    QAudioOutput output_;
    QMediaPlayer player_;
};

}  // namespace

extern "C" Q_DECL_EXPORT mci::Player* nestovia_make_player(const QString& path) { return new MediaPlayer(path); }
