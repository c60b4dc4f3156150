#pragma once
#include <QString>

// The multimedia command strings the alarm is written with, played by a program of its own over
// QtMultimedia (the program never loads the multimedia libraries itself):
//   open <path> type MPEGVideo Alias <alias>   play <alias>   stop <alias>   close <alias>
// Each gives 0 on success or an error code that mciGetErrorString turns into a text.
namespace mci {

enum ErrorCode : int {
    kOk = 0,
    kUnrecognizedCommand = 261,
    kFileNotFound = 275,
    kAliasInUse = 289,
    kUnknownAlias = 263,
    kCannotPlay = 277,
};

int mciSendString(const QString& command);
QString mciGetErrorString(int code);
// For tests: the aliases open now, and whether one is playing.
bool isOpen(const QString& alias);
bool isPlaying(const QString& alias);

}  // namespace mci
