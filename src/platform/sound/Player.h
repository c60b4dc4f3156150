#pragma once
// The alarm's player, as the multimedia commands see it. The player itself lives in a module of
// its own beside the program (module/MediaPlayer.cpp), loaded at the first "open": the multimedia
// libraries it needs (some twenty with theirs) are then not loaded while the program starts.
#include <QString>

namespace mci {

class Player {
public:
    virtual ~Player() = default;
    // The file could not be read as sound.
    virtual bool failed() const = 0;
    // From the start.
    virtual void play() = 0;
    virtual void stop() = 0;
};

// The module's one entry: a player of the file at path (which exists), or nullptr.
using MakePlayer = Player* (*)(const QString& path);
inline constexpr const char* kMakePlayerSymbol = "nestovia_make_player";

}  // namespace mci
